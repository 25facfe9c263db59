#include "lyrgui/uidescription/viewcreator/optionmenucreator.h"

#include "lyrgui/lib/controls/coptionmenu.h"
#include "lyrgui/uidescription/viewcreator/creatorsupport.h"
#include "lyrgui/uidescription/viewcreator/uiviewcreator.h"

namespace LYRGUI::UIViewCreator {
namespace {

constexpr AttributeSpec kAttributes[] = {{"menu-popup-style", Boolean}, {"menu-check-style", Boolean}};

constexpr std::pair<const char*, uint32_t> kStyleFlags[] = {
    {"menu-popup-style", COptionMenu::kPopupStyle},
    {"menu-check-style", COptionMenu::kCheckStyle},
};

} // namespace

CView* OptionMenuCreator::create(const UIAttributes&, const IUIDescription*) const
{
    return new COptionMenu(CRect(0, 0, 100, 20), nullptr, -1, nullptr, nullptr, 0);
}

bool OptionMenuCreator::applyAttributes(CView* view, const UIAttributes& attributes, const IUIDescription*) const
{
    auto* menu = dynamic_cast<COptionMenu*>(view);
    if (!menu)
        return false;
    uint32_t style = static_cast<uint32_t>(menu->getStyle());
    for (const auto& [name, bit] : kStyleFlags)
        setFlagFromBoolText(attributes.findValue(name), bit, style);
    menu->setStyle(static_cast<int32_t>(style));
    return true;
}

bool OptionMenuCreator::listAttributeNames(std::vector<std::string>& names) const
{
    return appendNames(kAttributes, names);
}

AttributeValueType OptionMenuCreator::attributeTypeOf(const std::string& name) const
{
    return typeIn(kAttributes, name);
}

bool OptionMenuCreator::readAttributeValue(CView* view, const std::string& name, std::string& value,
                                           const IUIDescription*) const
{
    auto* menu = dynamic_cast<COptionMenu*>(view);
    if (!menu)
        return false;
    for (const auto& [flagName, bit] : kStyleFlags) {
        if (name == flagName) {
            value = boolText((static_cast<uint32_t>(menu->getStyle()) & bit) != 0);
            return true;
        }
    }
    return false;
}

} // namespace LYRGUI::UIViewCreator
