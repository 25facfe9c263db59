#include "lyrgui/lib/controls/cmousewheeleditingsupport.h"

#include "lyrgui/lib/controls/ccontrol.h"

namespace LYRGUI {

void CMouseWheelEditingSupport::onMouseWheelEditing(CControl* control)
{
    if (!control)
        return;
    if (!control->isEditing()) {
        control->startEdit();
        wheelOpenedEdit = true;
    }
    // Replacing the stored timer releases (and so stops) the previous one. The timer
    // lives inside this object, so the captured pointer is valid whenever it fires;
    // nothing of this object is touched after the end of the edit.
    wheelEditTimer = SharedPointer<CLYRGUITimer>::adopt(new CLYRGUITimer(
        [this, control](CLYRGUITimer* timer) {
            timer->stop();
            if (wheelOpenedEdit) {
                wheelOpenedEdit = false;
                // No event dispatch holds the control during a timer call, and a
                // listener told of the end may remove it.
                SharedPointer<CControl> hold(control);
                control->finishEdit();
            }
        },
        kWheelEditEndTime, true));
}

void CMouseWheelEditingSupport::endWheelEdit(CControl* control)
{
    if (wheelEditTimer)
        wheelEditTimer.reset();
    const bool opened = wheelOpenedEdit;
    wheelOpenedEdit = false;
    if (opened && control && control->isEditing())
        control->finishEdit();
}

void CMouseWheelEditingSupport::abandonWheelEdit()
{
    wheelEditTimer.reset();
    wheelOpenedEdit = false;
}

} // namespace LYRGUI
