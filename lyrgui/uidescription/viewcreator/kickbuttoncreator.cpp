/*
 * Builds a kick button with an empty rectangle and no bitmap, whatever the attributes and
 * description hold.
 */
#include "lyrgui/uidescription/viewcreator/kickbuttoncreator.h"

#include "lyrgui/lib/controls/ckickbutton.h"

namespace LYRGUI::UIViewCreator {

CView* KickButtonCreator::create(const UIAttributes&, const IUIDescription*) const
{
    return new CKickButton(CRect(), nullptr, -1, static_cast<CBitmap*>(nullptr));
}

} // namespace LYRGUI::UIViewCreator
