#include "lyrgui/uidescription/viewcreator/rockerswitchcreator.h"

#include "lyrgui/lib/controls/crockerswitch.h"

namespace LYRGUI::UIViewCreator {

CView* RockerSwitchCreator::create(const UIAttributes&, const IUIDescription*) const
{
    return new CRockerSwitch(CRect(), nullptr, -1, static_cast<CBitmap*>(nullptr), CRockerSwitch::kHorizontal);
}

} // namespace LYRGUI::UIViewCreator
