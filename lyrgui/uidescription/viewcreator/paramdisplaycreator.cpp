#include "lyrgui/uidescription/viewcreator/paramdisplaycreator.h"

#include "lyrgui/lib/cfontdesc.h"
#include "lyrgui/lib/controls/cparamdisplay.h"
#include "lyrgui/lib/drawdefs.h"
#include "lyrgui/uidescription/iuidescription.h"
#include "lyrgui/uidescription/viewcreator/colorattributes.h"
#include "lyrgui/uidescription/viewcreator/creatorsupport.h"
#include "lyrgui/uidescription/viewcreator/uiviewcreator.h"

namespace LYRGUI::UIViewCreator {
namespace {

constexpr AttributeSpec kAttributes[] = {
    {"font", Font},
    {"font-color", Color},
    {"back-color", Color},
    {"frame-color", Color},
    {"shadow-color", Color},
    {"round-rect-radius", Float},
    {"frame-width", Float},
    {"text-alignment", String},
    {"text-inset", Point},
    {"text-shadow-offset", Point},
    {"value-precision", Integer},
    {"background-offset", Point},
    {"font-antialias", Boolean},
    {"style-3D-in", Boolean},
    {"style-3D-out", Boolean},
    {"style-no-frame", Boolean},
    {"style-no-text", Boolean},
    {"style-no-draw", Boolean},
    {"style-shadow-text", Boolean},
    {"style-round-rect", Boolean},
    {"text-rotation", Float},
};

// In the order they are applied.
constexpr std::pair<const char*, uint32_t> kStyleFlags[] = {
    {"style-3D-in", CParamDisplay::k3DIn},
    {"style-3D-out", CParamDisplay::k3DOut},
    {"style-no-frame", CParamDisplay::kNoFrame},
    {"style-no-draw", CParamDisplay::kNoDrawStyle},
    {"style-no-text", CParamDisplay::kNoTextStyle},
    {"style-shadow-text", CParamDisplay::kShadowText},
    {"style-round-rect", CParamDisplay::kRoundRectStyle},
};

const ColorAttribute<CParamDisplay> kColors[] = {
    {"font-color", &CParamDisplay::setFontColor, &CParamDisplay::getFontColor},
    {"back-color", &CParamDisplay::setBackColor, &CParamDisplay::getBackColor},
    {"frame-color", &CParamDisplay::setFrameColor, &CParamDisplay::getFrameColor},
    {"shadow-color", &CParamDisplay::setShadowColor, &CParamDisplay::getShadowColor},
};

} // namespace

CView* ParamDisplayCreator::create(const UIAttributes&, const IUIDescription*) const
{
    return new CParamDisplay(CRect(0, 0, 100, 20), nullptr, 0);
}

bool ParamDisplayCreator::applyAttributes(CView* view, const UIAttributes& attributes,
                                          const IUIDescription* description) const
{
    auto* display = dynamic_cast<CParamDisplay*>(view);
    if (!display)
        return false;
    if (CFontDesc* font = nullptr; textToFont(attributes.findValue("font"), font, description))
        display->setFont(font);
    applyColorAttributes(*display, kColors, attributes, description);
    CPoint point;
    if (attributes.readPoint("text-inset", point))
        display->setTextInset(point);
    if (attributes.readPoint("text-shadow-offset", point))
        display->setTextShadowOffset(point);
    if (attributes.readPoint("background-offset", point))
        display->setBackgroundOffset(point);
    if (bool flag = false; attributes.readBool("font-antialias", flag))
        display->setFontAntialias(flag);
    if (const std::string* text = attributes.findValue("text-alignment"))
        display->setTextAlignment(textToAlignment(*text));
    double number = 0.;
    if (attributes.readDouble("round-rect-radius", number))
        display->setRoundRectRadius(number);
    if (attributes.readDouble("frame-width", number))
        display->setFrameWidth(number);
    if (attributes.readDouble("text-rotation", number))
        display->setTextRotation(number);

    uint32_t style = static_cast<uint32_t>(display->getStyle());
    for (const auto& [name, bit] : kStyleFlags)
        setFlagFromBoolText(attributes.findValue(name), bit, style);
    display->setStyle(static_cast<int32_t>(style));

    if (const std::string* text = attributes.findValue("value-precision")) {
        int32_t precision = 0;
        readLong32(text, precision);
        // Documents rely on the low 8 bits being kept.
        display->setValuePrecision(static_cast<uint8_t>(static_cast<uint32_t>(precision) & 0xffu));
    }
    return true;
}

bool ParamDisplayCreator::listAttributeNames(std::vector<std::string>& names) const
{
    return appendNames(kAttributes, names);
}

AttributeValueType ParamDisplayCreator::attributeTypeOf(const std::string& name) const
{
    return typeIn(kAttributes, name);
}

bool ParamDisplayCreator::readAttributeValue(CView* view, const std::string& name, std::string& value,
                                             const IUIDescription* description) const
{
    auto* display = dynamic_cast<CParamDisplay*>(view);
    if (!display)
        return false;
    if (const auto* entry = findColorAttribute(kColors, name))
        return colorToText((display->*entry->get)(), value, description);
    for (const auto& [flagName, bit] : kStyleFlags) {
        if (name == flagName) {
            value = boolText((static_cast<uint32_t>(display->getStyle()) & bit) != 0);
            return true;
        }
    }
    if (name == "font") {
        return fontToText(display->getFont(), value, description);
    } else if (name == "round-rect-radius") {
        value = numberText(display->getRoundRectRadius());
    } else if (name == "frame-width") {
        value = numberText(display->getFrameWidth());
    } else if (name == "text-alignment") {
        const char* text = alignmentText(display->getTextAlignment());
        value = text ? text : "center";
    } else if (name == "text-inset") {
        value = UIAttributes::pointToText(display->getTextInset());
    } else if (name == "text-shadow-offset") {
        value = UIAttributes::pointToText(display->getTextShadowOffset());
    } else if (name == "value-precision") {
        value = std::to_string(display->getValuePrecision());
    } else if (name == "background-offset") {
        value = UIAttributes::pointToText(display->getBackgroundOffset());
    } else if (name == "font-antialias") {
        value = boolText(display->getAntialias());
    } else if (name == "text-rotation") {
        value = numberText(display->getTextRotation());
    } else {
        return false;
    }
    return true;
}

bool ParamDisplayCreator::valueRange(const std::string& name, double& minimum, double& maximum) const
{
    if (name != "text-rotation")
        return false;
    minimum = 0.;
    maximum = 360.;
    return true;
}

} // namespace LYRGUI::UIViewCreator
