/*
 * Makes auto animations and carries their two attributes to and from text. The kAttributes table
 * drives both listing and type lookup, while applyAttributes() and readAttributeValue() match
 * names by hand, so a new attribute needs a table entry and a branch in each of those two.
 */
#include "lyrgui/uidescription/viewcreator/autoanimationcreator.h"

#include "lyrgui/lib/controls/cautoanimation.h"
#include "lyrgui/uidescription/viewcreator/creatorsupport.h"

namespace LYRGUI::UIViewCreator {
namespace {

constexpr AttributeSpec kAttributes[] = {{"animation-time", Integer}, {"bitmap-offset", Point}};

} // namespace

CView* AutoAnimationCreator::create(const UIAttributes&, const IUIDescription*) const
{
    return new CAutoAnimation(CRect(), nullptr, -1, nullptr);
}

bool AutoAnimationCreator::applyAttributes(CView* view, const UIAttributes& attributes,
                                           const IUIDescription*) const
{
    auto* animation = dynamic_cast<CAutoAnimation*>(view);
    if (!animation)
        return false;
    // The setter runs only after a successful read, so an attribute that is absent or does not
    // parse leaves the view's present value.
    if (int32_t time = 0; attributes.readInteger("animation-time", time))
        animation->setAnimationTime(time);
    if (CPoint offset; attributes.readPoint("bitmap-offset", offset))
        animation->setBitmapOffset(offset);
    return true;
}

bool AutoAnimationCreator::listAttributeNames(std::vector<std::string>& names) const
{
    return appendNames(kAttributes, names);
}

AttributeValueType AutoAnimationCreator::attributeTypeOf(const std::string& name) const
{
    return typeIn(kAttributes, name);
}

bool AutoAnimationCreator::readAttributeValue(CView* view, const std::string& name, std::string& value,
                                              const IUIDescription*) const
{
    auto* animation = dynamic_cast<CAutoAnimation*>(view);
    if (!animation)
        return false;
    // A time of 50 reads back as "50"; a name outside the table returns false with value
    // untouched.
    if (name == "animation-time")
        value = std::to_string(animation->getAnimationTime());
    else if (name == "bitmap-offset")
        value = UIAttributes::pointToText(animation->getBitmapOffset());
    else
        return false;
    return true;
}

} // namespace LYRGUI::UIViewCreator
