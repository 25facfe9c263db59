/*
 * Builds a horizontal switch with an empty rectangle and no bitmap, ignoring both the attributes
 * and the description.
 */
#include "lyrgui/uidescription/viewcreator/horizontalswitchcreator.h"

#include "lyrgui/lib/controls/cswitch.h"

namespace LYRGUI::UIViewCreator {

CView* HorizontalSwitchCreator::create(const UIAttributes&, const IUIDescription*) const
{
    return new CHorizontalSwitch(CRect(), nullptr, -1, static_cast<CBitmap*>(nullptr));
}

} // namespace LYRGUI::UIViewCreator
