#pragma once
// Keeps a wheel gesture inside one edit bracket: the first wheel event opens it and
// the bracket closes 500 ms after the last one, or at once when a click follows.
// Only a level the wheel itself opened is ever closed by it, so a wheel turn during
// a drag leaves the drag's bracket alone.
#include "lyrgui/lib/clyrguitimer.h"
#include "lyrgui/lib/sharedpointer.h"

namespace LYRGUI {

class CControl;

class CMouseWheelEditingSupport {
public:
    CMouseWheelEditingSupport() = default;
    // A copy has no open gesture: the timer belongs to the original control.
    CMouseWheelEditingSupport(const CMouseWheelEditingSupport&) noexcept {}
    CMouseWheelEditingSupport& operator=(const CMouseWheelEditingSupport&) = delete;
    ~CMouseWheelEditingSupport() noexcept = default;

    // Before each wheel event changes the value.
    void onMouseWheelEditing(CControl* control);
    // At the start of a left-button mouse-down.
    void endWheelEdit(CControl* control);
    // Forgets the gesture without closing anything: the control closes its whole
    // bracket itself (on removal).
    void abandonWheelEdit();

    static constexpr uint32_t kWheelEditEndTime = 500;

private:
    SharedPointer<CLYRGUITimer> wheelEditTimer;
    bool wheelOpenedEdit{false};
};

} // namespace LYRGUI
