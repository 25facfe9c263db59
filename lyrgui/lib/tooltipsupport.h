#pragma once
// Shows the tooltip text of the view under the mouse after the mouse has rested on
// it, and hides it when the mouse leaves, moves away or is pressed. One per frame;
// all timing runs on one timer.
#include <cstdint>

#include "lyrgui/lib/cbaseobject.h"
#include "lyrgui/lib/cpoint.h"
#include "lyrgui/lib/sharedpointer.h"

namespace LYRGUI {

class CFrame;
class CLYRGUITimer;
class CView;

class CTooltipSupport : public CBaseObject {
public:
    enum State : int32_t {
        kHidden = 0,
        kShown = 1,
        kHiding = 2,
        kWaitingToShow = 3,
        kJustShown = 4,
    };

    CTooltipSupport(CFrame* frame, uint32_t delay = 1000);
    ~CTooltipSupport() noexcept override;
    CTooltipSupport(const CTooltipSupport&) = delete;
    CTooltipSupport& operator=(const CTooltipSupport&) = delete;

    void onMouseEntered(CView* view);
    void onMouseExited(CView* view);
    void onMouseMoved(const CPoint& where);
    void onMouseDown(const CPoint& where);
    void hideTooltip();

    MessageResult notify(CBaseObject* sender, MessageId message) override;
    CBaseObject* clone() const override { return nullptr; }

    State getState() const { return state; }
    CView* getCurrentView() const { return currentView; }

private:
    // The frame's platform frame may be gone (a closed frame): then nothing shows.
    void hidePlatformTooltip();
    // Hidden, the timer stopped and back at the delay.
    void reset();

    SharedPointer<CLYRGUITimer> timer;
    CFrame* frame;
    SharedPointer<CView> currentView;
    uint32_t delay;
    State state{kHidden};
    CPoint lastMousePosition;
};

} // namespace LYRGUI
