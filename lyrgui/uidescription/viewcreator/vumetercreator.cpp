/*
 * Creates VU meters and carries their own four attributes between description text and the
 * control. One table supplies the names and types, while applyAttributes and readAttributeValue
 * compare the same names as literals, so a renamed attribute must change in all these places. Both
 * methods refuse a view that is not a CVuMeter.
 */
#include "lyrgui/uidescription/viewcreator/vumetercreator.h"

#include "lyrgui/lib/cbitmap.h"
#include "lyrgui/lib/controls/cvumeter.h"
#include "lyrgui/uidescription/viewcreator/creatorsupport.h"
#include "lyrgui/uidescription/viewcreator/uiviewcreator.h"

namespace LYRGUI::UIViewCreator {
namespace {

constexpr AttributeSpec kAttributes[] = {
    {"off-bitmap", Bitmap}, {"num-led", Integer}, {"orientation", List}, {"decrease-step-value", Float},
};

} // namespace

// The meter starts vertical, without bitmaps and with a default rectangle; position and size come
// from the attributes of the base classes.
CView* VuMeterCreator::create(const UIAttributes&, const IUIDescription*) const
{
    return new CVuMeter(CRect(), nullptr, nullptr, 100, CVuMeter::kVertical);
}

bool VuMeterCreator::applyAttributes(CView* view, const UIAttributes& attributes,
                                     const IUIDescription* description) const
{
    auto* meter = dynamic_cast<CVuMeter*>(view);
    if (!meter)
        return false;
    if (CBitmap* bitmap = nullptr; textToBitmap(attributes.findValue("off-bitmap"), bitmap, description))
        meter->setOffBitmap(bitmap);
    if (const std::string* text = attributes.findValue("orientation")) {
        // Only the exact text "vertical" selects the vertical style; any other text, an empty one
        // included, gives horizontal.
        meter->setStyle(*text == "vertical" ? CVuMeter::kVertical : CVuMeter::kHorizontal);
        meter->invalid();
    }
    if (int32_t count = 0; attributes.readInteger("num-led", count)) {
        meter->setNbLed(count);
        // Style and LED count each call invalid() after the setter, so the meter is drawn again
        // with the new value.
        meter->invalid();
    }
    if (float step = 0.f; readFloat(attributes, "decrease-step-value", step))
        meter->setDecreaseStepValue(step);
    return true;
}

bool VuMeterCreator::listAttributeNames(std::vector<std::string>& names) const
{
    return appendNames(kAttributes, names);
}

AttributeValueType VuMeterCreator::attributeTypeOf(const std::string& name) const
{
    return typeIn(kAttributes, name);
}

bool VuMeterCreator::readAttributeValue(CView* view, const std::string& name, std::string& value,
                                        const IUIDescription* description) const
{
    auto* meter = dynamic_cast<CVuMeter*>(view);
    if (!meter)
        return false;
    if (name == "off-bitmap") {
        // Without an off-bitmap the answer is true and the output stays as it was.
        if (meter->getOffBitmap())
            bitmapToText(meter->getOffBitmap(), value, description);
    } else if (name == "num-led") {
        value = std::to_string(meter->getNbLed());
    } else if (name == "orientation") {
        // Tests the vertical bit alone, so other bits in the style do not affect the answer.
        value = meter->getStyle() & CVuMeter::kVertical ? "vertical" : "horizontal";
    } else if (name == "decrease-step-value") {
        value = numberText(meter->getDecreaseStepValue());
    } else {
        return false;
    }
    return true;
}

bool VuMeterCreator::listPossibleValues(const std::string& name, std::vector<const std::string*>& values) const
{
    // The name is checked first, so the shared lists are never asked about another attribute and
    // values stays untouched for it.
    return name == "orientation" && collectSharedListValues(name, values);
}

} // namespace LYRGUI::UIViewCreator
