/*
 * Creates XY pads and converts their single own attribute, the handle bitmap, in both directions.
 * Applying and reading both check that the view really is a CXYPad before touching it.
 */
#include "lyrgui/uidescription/viewcreator/xypadcreator.h"

#include "lyrgui/lib/cbitmap.h"
#include "lyrgui/lib/controls/cxypad.h"
#include "lyrgui/uidescription/viewcreator/creatorsupport.h"
#include "lyrgui/uidescription/viewcreator/uiviewcreator.h"

namespace LYRGUI::UIViewCreator {

// The 60 by 60 rectangle stands until the base attributes give another origin or size.
CView* XYPadCreator::create(const UIAttributes&, const IUIDescription*) const
{
    return new CXYPad(CRect(0, 0, 60, 60));
}

bool XYPadCreator::applyAttributes(CView* view, const UIAttributes& attributes,
                                   const IUIDescription* description) const
{
    auto* pad = dynamic_cast<CXYPad*>(view);
    if (!pad)
        return false;
    if (CBitmap* bitmap = nullptr; textToBitmap(attributes.findValue("handle-bitmap"), bitmap, description))
        pad->setHandleBitmap(bitmap);
    return true;
}

bool XYPadCreator::listAttributeNames(std::vector<std::string>& names) const
{
    names.emplace_back("handle-bitmap");
    return true;
}

// Unknown tells the caller that the name is not one of this creator's own.
AttributeValueType XYPadCreator::attributeTypeOf(const std::string& name) const
{
    return name == "handle-bitmap" ? Bitmap : Unknown;
}

bool XYPadCreator::readAttributeValue(CView* view, const std::string& name, std::string& value,
                                      const IUIDescription* description) const
{
    auto* pad = dynamic_cast<CXYPad*>(view);
    // A pad without a handle bitmap answers false, just as a foreign view or an unknown name does,
    // and value stays untouched.
    if (!pad || name != "handle-bitmap" || !pad->getHandleBitmap())
        return false;
    return bitmapToText(pad->getHandleBitmap(), value, description);
}

} // namespace LYRGUI::UIViewCreator
