#include "lyrgui/uidescription/viewcreator/textbuttoncreator.h"

#include "lyrgui/lib/assertion.h"
#include "lyrgui/lib/cbitmap.h"
#include "lyrgui/lib/cfontdesc.h"
#include "lyrgui/lib/cgradient.h"
#include "lyrgui/lib/controls/ctextbutton.h"
#include "lyrgui/lib/drawdefs.h"
#include "lyrgui/lib/textfitting.h"
#include "lyrgui/uidescription/iuidescription.h"
#include "lyrgui/uidescription/viewcreator/colorattributes.h"
#include "lyrgui/uidescription/viewcreator/creatorsupport.h"
#include "lyrgui/uidescription/viewcreator/uiviewcreator.h"

namespace LYRGUI::UIViewCreator {
namespace {

constexpr AttributeSpec kAttributes[] = {
    {"kick-style", Boolean},
    {"title", String},
    {"font", Font},
    {"text-color", Color},
    {"text-color-highlighted", Color},
    {"gradient", Gradient},
    {"gradient-highlighted", Gradient},
    {"frame-color", Color},
    {"frame-color-highlighted", Color},
    {"round-radius", Float},
    {"frame-width", Float},
    {"icon-text-margin", Float},
    {"text-alignment", String},
    {"icon", Bitmap},
    {"icon-highlighted", Bitmap},
    {"icon-position", List},
};

const ListTexts& getPositionStrings()
{
    static const ListTexts texts{"left", "center above text", "center below text", "right"};
    return texts;
}

const ColorAttribute<CTextButton> kColors[] = {
    {"text-color", &CTextButton::setTextColor, &CTextButton::getTextColor},
    {"text-color-highlighted", &CTextButton::setTextColorHighlighted, &CTextButton::getTextColorHighlighted},
    {"frame-color", &CTextButton::setFrameColor, &CTextButton::getFrameColor},
    {"frame-color-highlighted", &CTextButton::setFrameColorHighlighted, &CTextButton::getFrameColorHighlighted},
};

// The two-colour form of older documents: all four colours or nothing.
void applyOlderGradients(CTextButton& button, const UIAttributes& attributes, const IUIDescription* description)
{
    CColor start, startHighlighted, end, endHighlighted;
    if (!textToColor(attributes.findValue("gradient-start-color"), start, description) ||
        !textToColor(attributes.findValue("gradient-start-color-highlighted"), startHighlighted, description) ||
        !textToColor(attributes.findValue("gradient-end-color"), end, description) ||
        !textToColor(attributes.findValue("gradient-end-color-highlighted"), endHighlighted, description))
        return;
    if (auto gradient = CGradient::create(0., 1., start, end)) {
        button.setGradient(gradient);
        ensureGradientName(description, gradient, "TextButton");
    }
    if (auto gradient = CGradient::create(0., 1., startHighlighted, endHighlighted)) {
        button.setGradientHighlighted(gradient);
        ensureGradientName(description, gradient, "TextButton Highlighted");
    }
}

} // namespace

CView* TextButtonCreator::create(const UIAttributes&, const IUIDescription* description) const
{
    auto* button = new CTextButton(CRect(0, 0, 100, 20), nullptr, -1, "", CTextButton::kKickStyle);
    ensureGradientName(description, button->getGradient(), "Default TextButton Gradient");
    ensureGradientName(description, button->getGradientHighlighted(), "Default TextButton Gradient Highlighted");
    return button;
}

bool TextButtonCreator::applyAttributes(CView* view, const UIAttributes& attributes,
                                        const IUIDescription* description) const
{
    auto* button = dynamic_cast<CTextButton*>(view);
    if (!button)
        return false;
    if (const std::string* title = attributes.findValue("title"))
        button->setTitle(Utf8Text(*title));
    if (CFontDesc* font = nullptr; textToFont(attributes.findValue("font"), font, description))
        button->setFont(font);
    applyColorAttributes(*button, kColors, attributes, description);
    double number = 0.;
    if (attributes.readDouble("frame-width", number))
        button->setFrameWidth(number);
    if (attributes.readDouble("round-radius", number))
        button->setRoundRadius(number);
    if (attributes.readDouble("icon-text-margin", number))
        button->setTextMargin(number);
    if (const std::string* text = attributes.findValue("kick-style"))
        button->setStyle(*text == "true" ? CTextButton::kKickStyle : CTextButton::kOnOffStyle);
    if (CBitmap* bitmap = nullptr; textToBitmap(attributes.findValue("icon"), bitmap, description))
        button->setIcon(bitmap);
    if (CBitmap* bitmap = nullptr; textToBitmap(attributes.findValue("icon-highlighted"), bitmap, description))
        button->setIconHighlighted(bitmap);
    if (const int32_t index = listIndexOf(getPositionStrings(), attributes.findValue("icon-position")); index >= 0)
        button->setIconPosition(static_cast<IconPosition>(index));
    if (const std::string* text = attributes.findValue("text-alignment"))
        button->setTextAlignment(textToAlignment(*text));
    const std::string* gradient = attributes.findValue("gradient");
    const std::string* highlighted = attributes.findValue("gradient-highlighted");
    if (gradient)
        button->setGradient(gradientNamed(*gradient, description));
    if (highlighted)
        button->setGradientHighlighted(gradientNamed(*highlighted, description));
    if (!gradient && !highlighted)
        applyOlderGradients(*button, attributes, description);
    return true;
}

bool TextButtonCreator::listAttributeNames(std::vector<std::string>& names) const
{
    return appendNames(kAttributes, names);
}

AttributeValueType TextButtonCreator::attributeTypeOf(const std::string& name) const
{
    return typeIn(kAttributes, name);
}

bool TextButtonCreator::readAttributeValue(CView* view, const std::string& name, std::string& value,
                                           const IUIDescription* description) const
{
    auto* button = dynamic_cast<CTextButton*>(view);
    if (!button)
        return false;
    if (const auto* entry = findColorAttribute(kColors, name))
        return colorToText((button->*entry->get)(), value, description);
    if (name == "kick-style") {
        value = boolText(button->getStyle() == CTextButton::kKickStyle);
    } else if (name == "title") {
        value = button->getTitle().getString();
    } else if (name == "font") {
        return fontToText(button->getFont(), value, description);
    } else if (name == "gradient") {
        value = gradientName(button->getGradient(), description);
    } else if (name == "gradient-highlighted") {
        value = gradientName(button->getGradientHighlighted(), description);
    } else if (name == "round-radius") {
        value = numberText(button->getRoundRadius());
    } else if (name == "frame-width") {
        value = numberText(button->getFrameWidth());
    } else if (name == "icon-text-margin") {
        value = numberText(button->getTextMargin());
    } else if (name == "text-alignment") {
        if (const char* text = alignmentText(button->getTextAlignment()))
            value = text;
    } else if (name == "icon" || name == "icon-highlighted") {
        CBitmap* icon = name == "icon" ? button->getIcon() : button->getIconHighlighted();
        return icon && bitmapToText(icon, value, description);
    } else if (name == "icon-position") {
        const auto pos = static_cast<size_t>(button->getIconPosition());
        LYRGUI_ASSERT_TEXT(pos < getPositionStrings().size(), "pos < getPositionStrings ().size ()", nullptr);
        return listTextAt(getPositionStrings(), static_cast<int64_t>(pos), value);
    } else {
        return false;
    }
    return true;
}

bool TextButtonCreator::listPossibleValues(const std::string& name, std::vector<const std::string*>& values) const
{
    if (name != "icon-position")
        return false;
    appendListTexts(getPositionStrings(), values);
    return true;
}

} // namespace LYRGUI::UIViewCreator
