#include "lyrgui/uidescription/viewcreator/stringlistcontrolcreator.h"

#include "lyrgui/lib/cfontdesc.h"
#include "lyrgui/lib/drawdefs.h"
#include "lyrgui/uidescription/iuidescription.h"
#include "lyrgui/uidescription/viewcreator/colorattributes.h"
#include "lyrgui/uidescription/viewcreator/creatorsupport.h"
#include "lyrgui/uidescription/viewcreator/uiviewcreator.h"

namespace LYRGUI::UIViewCreator {
namespace {

constexpr AttributeSpec kAttributes[] = {
    {"style-hover", Boolean},       {"font", Font},           {"font-color", Color},
    {"font-color-selected", Color}, {"back-color", Color},    {"back-color-selected", Color},
    {"hover-color", Color},         {"line-color", Color},    {"line-width", Float},
    {"text-inset", Float},          {"row-height", Float},    {"text-alignment", String},
};

const ColorAttribute<StringListControlDrawer> kColors[] = {
    {"font-color", &StringListControlDrawer::setFontColor, &StringListControlDrawer::getFontColor},
    {"font-color-selected", &StringListControlDrawer::setSelectedFontColor,
     &StringListControlDrawer::getSelectedFontColor},
    {"back-color", &StringListControlDrawer::setBackColor, &StringListControlDrawer::getBackColor},
    {"back-color-selected", &StringListControlDrawer::setSelectedBackColor,
     &StringListControlDrawer::getSelectedBackColor},
    {"hover-color", &StringListControlDrawer::setHoverColor, &StringListControlDrawer::getHoverColor},
    {"line-color", &StringListControlDrawer::setLineColor, &StringListControlDrawer::getLineColor},
};

constexpr uint32_t kHoverFlags = ListControlRowDesc::Selectable | ListControlRowDesc::Hoverable;

struct Parts {
    CListControl* list{nullptr};
    StringListControlDrawer* drawer{nullptr};
    StaticListControlConfigurator* configurator{nullptr};
};

// All three, or none: another kind of drawer or configurator is application code's.
Parts partsOf(CView* view)
{
    Parts parts;
    auto* list = dynamic_cast<CListControl*>(view);
    if (!list)
        return {};
    parts.drawer = dynamic_cast<StringListControlDrawer*>(list->getDrawer());
    parts.configurator = dynamic_cast<StaticListControlConfigurator*>(list->getConfigurator());
    if (!parts.drawer || !parts.configurator)
        return {};
    parts.list = list;
    return parts;
}

} // namespace

CView* StringListControlCreator::create(const UIAttributes&, const IUIDescription*) const
{
    auto* list = new CListControl(CRect(0, 0, 100, 200), nullptr, -1);
    auto drawer = adoptNew<StringListControlDrawer>();
    list->setDrawer(drawer);
    auto configurator = adoptNew<StaticListControlConfigurator>(12., kHoverFlags);
    list->setConfigurator(configurator);
    return list;
}

bool StringListControlCreator::applyAttributes(CView* view, const UIAttributes& attributes,
                                               const IUIDescription* description) const
{
    const Parts parts = partsOf(view);
    if (!parts.list)
        return false;
    if (CFontDesc* font = nullptr; textToFont(attributes.findValue("font"), font, description))
        parts.drawer->setFont(font);
    if (const std::string* text = attributes.findValue("text-alignment"))
        parts.drawer->setTextAlign(textToAlignment(*text));
    applyColorAttributes(*parts.drawer, kColors, attributes, description);
    double number = 0.;
    if (attributes.readDouble("line-width", number))
        parts.drawer->setLineWidth(number);
    if (attributes.readDouble("text-inset", number))
        parts.drawer->setTextInset(number);
    if (attributes.readDouble("row-height", number))
        parts.configurator->rowHeight = number;
    if (bool hover = false; attributes.readBool("style-hover", hover))
        parts.configurator->rowFlags = hover ? kHoverFlags : ListControlRowDesc::Selectable;
    parts.list->setDirty(false);
    parts.list->invalidateRect(parts.list->getViewRect());
    parts.list->recalculateLayout();
    return true;
}

bool StringListControlCreator::listAttributeNames(std::vector<std::string>& names) const
{
    return appendNames(kAttributes, names);
}

AttributeValueType StringListControlCreator::attributeTypeOf(const std::string& name) const
{
    return typeIn(kAttributes, name);
}

bool StringListControlCreator::readAttributeValue(CView* view, const std::string& name, std::string& value,
                                                  const IUIDescription* description) const
{
    const Parts parts = partsOf(view);
    if (!parts.list)
        return false;
    if (const auto* entry = findColorAttribute(kColors, name))
        return colorToText((parts.drawer->*entry->get)(), value, description);
    if (name == "style-hover") {
        value = boolText((parts.configurator->rowFlags & ListControlRowDesc::Hoverable) != 0);
    } else if (name == "font") {
        return fontToText(parts.drawer->getFont(), value, description);
    } else if (name == "line-width") {
        value = numberText(parts.drawer->getLineWidth());
    } else if (name == "text-inset") {
        value = numberText(parts.drawer->getTextInset());
    } else if (name == "row-height") {
        value = numberText(parts.configurator->rowHeight);
    } else if (name == "text-alignment") {
        const char* text = alignmentText(parts.drawer->getTextAlign());
        value = text ? text : "center";
    } else {
        return false;
    }
    return true;
}

} // namespace LYRGUI::UIViewCreator
