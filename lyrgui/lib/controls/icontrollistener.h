#pragma once
// What a control tells its listeners: value changes, the outermost begin and end
// of an edit, a click with modifiers, and a change of its tag.
#include <cstdint>

#include "lyrgui/lib/cbuttonstate.h"

namespace LYRGUI {

class CControl;

class IControlListener {
public:
    virtual ~IControlListener() noexcept = default;
    virtual void onValueChanged(CControl* control) = 0;
    // Not 0: the listener took the click and the control does not see it.
    virtual int32_t onModifierClick(CControl* control, CButtonState buttons)
    {
        (void)control;
        (void)buttons;
        return 0;
    }
    virtual void onBeginEdit(CControl* control) { (void)control; }
    virtual void onEndEdit(CControl* control) { (void)control; }
    virtual void onTagWillChange(CControl* control) { (void)control; }
    virtual void onTagDidChange(CControl* control) { (void)control; }
};

} // namespace LYRGUI
