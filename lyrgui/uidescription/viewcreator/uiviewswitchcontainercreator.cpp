#include "lyrgui/uidescription/viewcreator/uiviewswitchcontainercreator.h"

#include "lyrgui/uidescription/iuidescription.h"
#include "lyrgui/uidescription/uidescriptionviewswitchcontroller.h"
#include "lyrgui/uidescription/uiviewswitchcontainer.h"
#include "lyrgui/uidescription/viewcreator/creatorsupport.h"

namespace LYRGUI::UIViewCreator {
namespace {

constexpr AttributeSpec kAttributes[] = {
    {"template-names", String},  {"template-switch-control", Tag}, {"animation-style", List},
    {"animation-timing-function", List}, {"animation-time", Integer},
};

const ListTexts& styleTexts()
{
    static const ListTexts texts{"fade", "move", "push"};
    return texts;
}

const ListTexts& timingTexts()
{
    static const ListTexts texts{"linear", "easy-in", "easy-out", "easy-in-out", "easy"};
    return texts;
}

UIDescriptionViewSwitchController* descriptionController(UIViewSwitchContainer& container)
{
    return dynamic_cast<UIDescriptionViewSwitchController*>(container.getController());
}

} // namespace

CView* UIViewSwitchContainerCreator::create(const UIAttributes&, const IUIDescription* description) const
{
    auto* container = new UIViewSwitchContainer(CRect(0, 0, 100, 100));
    // It installs itself as the container's controller.
    new UIDescriptionViewSwitchController(container, description, description ? description->controller() : nullptr);
    return container;
}

bool UIViewSwitchContainerCreator::applyAttributes(CView* view, const UIAttributes& attributes,
                                                   const IUIDescription* description) const
{
    auto* container = dynamic_cast<UIViewSwitchContainer*>(view);
    if (!container)
        return false;
    if (UIDescriptionViewSwitchController* controller = descriptionController(*container)) {
        if (const std::string* names = attributes.findValue("template-names"))
            controller->setTemplateNames(names->c_str());
        if (const std::string* name = attributes.findValue("template-switch-control"))
            controller->setSwitchControlTag(description ? description->controlTagByName(*name) : -1);
    }
    if (const int32_t index = listIndexOf(styleTexts(), attributes.findValue("animation-style")); index >= 0)
        container->setAnimationStyle(index);
    if (const int32_t index = listIndexOf(timingTexts(), attributes.findValue("animation-timing-function"));
        index >= 0)
        container->setTimingFunction(index);
    if (int32_t time = 0; attributes.readInteger("animation-time", time))
        container->setAnimationTime(static_cast<uint32_t>(time));
    return true;
}

bool UIViewSwitchContainerCreator::listAttributeNames(std::vector<std::string>& names) const
{
    return appendNames(kAttributes, names);
}

AttributeValueType UIViewSwitchContainerCreator::attributeTypeOf(const std::string& name) const
{
    return typeIn(kAttributes, name);
}

bool UIViewSwitchContainerCreator::readAttributeValue(CView* view, const std::string& name, std::string& value,
                                                      const IUIDescription* description) const
{
    auto* container = dynamic_cast<UIViewSwitchContainer*>(view);
    if (!container)
        return false;
    if (name == "template-names") {
        UIDescriptionViewSwitchController* controller = descriptionController(*container);
        if (!controller)
            return false;
        controller->templateNamesText(value);
    } else if (name == "template-switch-control") {
        UIDescriptionViewSwitchController* controller = descriptionController(*container);
        if (!controller)
            return false;
        if (const char* tagName = description ? description->nameOfControlTag(controller->getSwitchControlTag())
                                              : nullptr)
            value = tagName;
    } else if (name == "animation-style") {
        return listTextAt(styleTexts(), container->getAnimationStyle(), value);
    } else if (name == "animation-timing-function") {
        return listTextAt(timingTexts(), container->getTimingFunction(), value);
    } else if (name == "animation-time") {
        value = std::to_string(static_cast<int32_t>(container->getAnimationTime()));
    } else {
        return false;
    }
    return true;
}

bool UIViewSwitchContainerCreator::listPossibleValues(const std::string& name,
                                                      std::vector<const std::string*>& values) const
{
    if (name == "animation-style") {
        appendListTexts(styleTexts(), values);
        return true;
    }
    if (name == "animation-timing-function") {
        appendListTexts(timingTexts(), values);
        return true;
    }
    return false;
}

} // namespace LYRGUI::UIViewCreator
