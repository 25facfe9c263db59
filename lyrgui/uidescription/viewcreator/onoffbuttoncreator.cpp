/*
 * Builds an on/off button 20 units square, with no bitmap, ignoring the attributes and the
 * description.
 */
#include "lyrgui/uidescription/viewcreator/onoffbuttoncreator.h"

#include "lyrgui/lib/controls/conoffbutton.h"

namespace LYRGUI::UIViewCreator {

CView* OnOffButtonCreator::create(const UIAttributes&, const IUIDescription*) const
{
    return new COnOffButton(CRect(0, 0, 20, 20), nullptr, -1, nullptr, 0);
}

} // namespace LYRGUI::UIViewCreator
