#pragma once
// The bar a scroll view puts along its bottom and right edges: its value, 0 to 1, is
// the scroll position, and its scroller's length shows the visible part of the
// content. Dragged, clicked beside the scroller to step page-wise while held, or
// turned with the wheel; in overlay style it fades in and out.
#include <cstdint>

#include "lyrgui/lib/ccolor.h"
#include "lyrgui/lib/clyrguitimer.h"
#include "lyrgui/lib/controls/ccontrol.h"

namespace LYRGUI {

class CScrollbar;

// With a drawer the bar draws nothing itself.
class IScrollbarDrawer {
public:
    virtual ~IScrollbarDrawer() noexcept = default;
    virtual void drawScrollbarBackground(CDrawContext* context, const CRect& size,
                                         int32_t direction, CScrollbar* bar) = 0;
    virtual void drawScrollbarScroller(CDrawContext* context, const CRect& size,
                                       int32_t direction, CScrollbar* bar) = 0;
};

class CScrollbar : public CControl {
public:
    enum ScrollbarDirection : int32_t {
        kHorizontal = 0,
        kVertical = 1,
    };

    CScrollbar(const CRect& size, IControlListener* listener, int32_t tag, int32_t direction,
               const CRect& scrollSize);
    CScrollbar(const CScrollbar& other);
    ~CScrollbar() noexcept override;

    MessageResult notify(CBaseObject* sender, MessageId message) override;
    CBaseObject* clone() const override;
    void draw(CDrawContext* context) override;
    void onMouseWheelEvent(MouseWheelEvent& event) override;
    MouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    MouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    MouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    MouseEventResult onMouseCancel() override;
    MouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons) override;
    MouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
    void setViewRect(const CRect& rect, bool invalidate = true) override;

    virtual void setDrawer(IScrollbarDrawer* drawer);
    virtual void setScrollSize(const CRect& scrollSize);
    virtual void setStepValue(float value);
    // The colour setters do not redraw.
    virtual void setFrameColor(const CColor& color);
    virtual void setScrollerColor(const CColor& color);
    virtual void setBackgroundColor(const CColor& color);
    virtual void setOverlayStyle(bool state);
    // Shows an overlay bar for a second after a change of value or size.
    virtual void onVisualChange();

    int32_t getDirection() const { return direction; }
    const CRect& getScrollSize() const { return scrollSize; }
    float getStepValue() const { return stepValue; }
    double getScrollerLength() const { return scrollerLength; }
    const CRect& getScrollerArea() const { return scrollerArea; }
    const CColor& getFrameColor() const { return frameColor; }
    const CColor& getScrollerColor() const { return scrollerColor; }
    const CColor& getBackgroundColor() const { return backgroundColor; }
    bool getOverlayStyle() const { return overlayStyle; }
    IScrollbarDrawer* getDrawer() const { return drawer; }
    // The scroller at the current value.
    CRect getScrollerRect() const;

private:
    void calculateScrollerLength();
    void doStepping();
    double trackLength() const;

    int32_t direction;
    CRect scrollSize;
    CRect scrollerArea;
    float stepValue{0.1f};
    double scrollerLength{0.};
    CColor frameColor{0, 0, 0, 255};
    CColor scrollerColor{0, 0, 255, 255};
    CColor backgroundColor{255, 255, 255, 200};
    bool overlayStyle{false};
    bool mouseIsInside{false};
    IScrollbarDrawer* drawer{nullptr};
    SharedPointer<CLYRGUITimer> timer;
    CPoint startPoint;
    CRect scrollerRect;
    bool scrolling{false};
};

} // namespace LYRGUI
