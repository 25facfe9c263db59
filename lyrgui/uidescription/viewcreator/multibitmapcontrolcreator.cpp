/*
 * Transfers the image height and image count between a document and a control that implements
 * IMultiBitmapControl. The static parts do the work and the virtual methods forward to them, so a
 * change to a part reaches derived creators and direct callers alike.
 */
#include "lyrgui/uidescription/viewcreator/multibitmapcontrolcreator.h"

#include "lyrgui/lib/controls/imultibitmapcontrol.h"
#include "lyrgui/lib/cview.h"
#include "lyrgui/uidescription/viewcreator/creatorsupport.h"

namespace LYRGUI::UIViewCreator {
namespace {

constexpr AttributeSpec kAttributes[] = {{"height-of-one-image", Integer}, {"sub-pixmaps", Integer}};

} // namespace

bool MultiBitmapControlCreator::applyPart(CView* view, const UIAttributes& attributes)
{
    // A cast from the view to an interface it may also implement; null means this view has no such
    // side.
    auto* control = dynamic_cast<IMultiBitmapControl*>(view);
    if (!control)
        return false;
    // A missing height isn't left alone as a missing count is: it is taken from the view instead.
    // Applying a set without this attribute can therefore replace a height given earlier.
    if (int32_t height = 0; attributes.readInteger("height-of-one-image", height))
        control->setHeightOfOneImage(height);
    else
        control->takeHeightOfOneImageFromView();
    if (int32_t count = 0; attributes.readInteger("sub-pixmaps", count))
        control->setSubPixmaps(count);
    return true;
}

void MultiBitmapControlCreator::listPart(std::vector<std::string>& names)
{
    appendNames(kAttributes, names);
}

AttributeValueType MultiBitmapControlCreator::typeOfPart(const std::string& name)
{
    return typeIn(kAttributes, name);
}

bool MultiBitmapControlCreator::readPart(CView* view, const std::string& name, std::string& value)
{
    auto* control = dynamic_cast<IMultiBitmapControl*>(view);
    if (!control)
        return false;
    if (name == "height-of-one-image")
        value = truncatedText(control->getHeightOfOneImage());
    else if (name == "sub-pixmaps")
        value = std::to_string(control->getSubPixmaps());
    else
        return false;
    return true;
}

bool MultiBitmapControlCreator::applyAttributes(CView* view, const UIAttributes& attributes,
                                                const IUIDescription*) const
{
    return applyPart(view, attributes);
}

// The true is fixed here, because listPart returns nothing.
bool MultiBitmapControlCreator::listAttributeNames(std::vector<std::string>& names) const
{
    listPart(names);
    return true;
}

AttributeValueType MultiBitmapControlCreator::attributeTypeOf(const std::string& name) const
{
    return typeOfPart(name);
}

bool MultiBitmapControlCreator::readAttributeValue(CView* view, const std::string& name, std::string& value,
                                                   const IUIDescription*) const
{
    return readPart(view, name, value);
}

} // namespace LYRGUI::UIViewCreator
