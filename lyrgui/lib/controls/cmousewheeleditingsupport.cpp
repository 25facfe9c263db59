#include "lyrgui/lib/controls/cmousewheeleditingsupport.h"

#include "lyrgui/lib/controls/ccontrol.h"

namespace LYRGUI {

void CMouseWheelEditingSupport::onMouseWheelEditing(CControl* control)
{
    if (!control)
        return;
    if (!control->isEditing())
        control->startEdit();
    // Replacing the stored timer releases (and so stops) the previous one.
    wheelEditTimer = SharedPointer<CLYRGUITimer>::adopt(new CLYRGUITimer(
        [control](CLYRGUITimer* timer) {
            control->finishEdit();
            timer->stop();
        },
        kWheelEditEndTime, true));
}

void CMouseWheelEditingSupport::endWheelEdit(CControl* control)
{
    if (wheelEditTimer)
        wheelEditTimer.reset();
    if (control && control->isEditing())
        control->finishEdit();
}

} // namespace LYRGUI
