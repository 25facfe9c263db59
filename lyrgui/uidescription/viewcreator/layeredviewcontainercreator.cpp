/*
 * Creates layered containers and carries their single own attribute, z-index, between the document
 * and the view. The document uses a signed integer and the container an unsigned one, so both
 * directions cast.
 */
#include "lyrgui/uidescription/viewcreator/layeredviewcontainercreator.h"

#include "lyrgui/lib/clayeredviewcontainer.h"
#include "lyrgui/uidescription/viewcreator/creatorsupport.h"

namespace LYRGUI::UIViewCreator {
namespace {

constexpr AttributeSpec kAttributes[] = {{"z-index", Integer}};

} // namespace

CView* LayeredViewContainerCreator::create(const UIAttributes&, const IUIDescription*) const
{
    return new CLayeredViewContainer(CRect(0, 0, 100, 100));
}

bool LayeredViewContainerCreator::applyAttributes(CView* view, const UIAttributes& attributes,
                                                  const IUIDescription*) const
{
    auto* container = dynamic_cast<CLayeredViewContainer*>(view);
    // Any other kind of view is refused before an attribute is read.
    if (!container)
        return false;
    // A negative index wraps on the cast: -1 is stored as 4294967295, and readAttributeValue casts
    // it back to -1. Without the attribute the index stays as it was.
    if (int32_t index = 0; attributes.readInteger("z-index", index))
        container->setZIndex(static_cast<uint32_t>(index));
    return true;
}

bool LayeredViewContainerCreator::listAttributeNames(std::vector<std::string>& names) const
{
    return appendNames(kAttributes, names);
}

AttributeValueType LayeredViewContainerCreator::attributeTypeOf(const std::string& name) const
{
    return typeIn(kAttributes, name);
}

bool LayeredViewContainerCreator::readAttributeValue(CView* view, const std::string& name, std::string& value,
                                                     const IUIDescription*) const
{
    auto* container = dynamic_cast<CLayeredViewContainer*>(view);
    // Value is left untouched for a wrong view or name.
    if (!container || name != "z-index")
        return false;
    // The document's form is a signed integer.
    value = std::to_string(static_cast<int32_t>(container->getZIndex()));
    return true;
}

} // namespace LYRGUI::UIViewCreator
