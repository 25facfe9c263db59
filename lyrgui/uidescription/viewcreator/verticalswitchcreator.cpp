#include "lyrgui/uidescription/viewcreator/verticalswitchcreator.h"

#include "lyrgui/lib/controls/cswitch.h"

namespace LYRGUI::UIViewCreator {

CView* VerticalSwitchCreator::create(const UIAttributes&, const IUIDescription*) const
{
    return new CVerticalSwitch(CRect(), nullptr, -1, static_cast<CBitmap*>(nullptr));
}

} // namespace LYRGUI::UIViewCreator
