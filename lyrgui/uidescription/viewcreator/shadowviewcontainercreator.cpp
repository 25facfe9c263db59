#include "lyrgui/uidescription/viewcreator/shadowviewcontainercreator.h"

#include "lyrgui/lib/cshadowviewcontainer.h"
#include "lyrgui/uidescription/viewcreator/creatorsupport.h"

namespace LYRGUI::UIViewCreator {
namespace {

constexpr AttributeSpec kAttributes[] = {
    {"shadow-intensity", Float},
    {"shadow-offset", Point},
    {"shadow-blur-size", Float},
};

} // namespace

CView* ShadowViewContainerCreator::create(const UIAttributes&, const IUIDescription*) const
{
    return new CShadowViewContainer(CRect(0, 0, 200, 200));
}

bool ShadowViewContainerCreator::applyAttributes(CView* view, const UIAttributes& attributes,
                                                 const IUIDescription*) const
{
    auto* shadow = dynamic_cast<CShadowViewContainer*>(view);
    if (!shadow)
        return false;
    if (float intensity = 0.f; readFloat(attributes, "shadow-intensity", intensity))
        shadow->setShadowIntensity(intensity);
    if (double blur = 0.; attributes.readDouble("shadow-blur-size", blur))
        shadow->setShadowBlurSize(blur);
    if (CPoint offset; attributes.readPoint("shadow-offset", offset))
        shadow->setShadowOffset(offset);
    return true;
}

bool ShadowViewContainerCreator::listAttributeNames(std::vector<std::string>& names) const
{
    return appendNames(kAttributes, names);
}

AttributeValueType ShadowViewContainerCreator::attributeTypeOf(const std::string& name) const
{
    return typeIn(kAttributes, name);
}

bool ShadowViewContainerCreator::readAttributeValue(CView* view, const std::string& name, std::string& value,
                                                    const IUIDescription*) const
{
    auto* shadow = dynamic_cast<CShadowViewContainer*>(view);
    if (!shadow)
        return false;
    if (name == "shadow-intensity")
        value = numberText(shadow->getShadowIntensity());
    else if (name == "shadow-offset")
        value = UIAttributes::pointToText(shadow->getShadowOffset());
    else if (name == "shadow-blur-size")
        value = numberText(shadow->getShadowBlurSize());
    else
        return false;
    return true;
}

bool ShadowViewContainerCreator::valueRange(const std::string& name, double& minimum, double& maximum) const
{
    if (name == "shadow-intensity") {
        minimum = 0.;
        maximum = 1.;
        return true;
    }
    if (name == "shadow-blur-size") {
        minimum = 0.8;
        maximum = 20.;
        return true;
    }
    return false;
}

} // namespace LYRGUI::UIViewCreator
