/*
 * Moves the attributes shared by knobs between document text and a CKnobBase. Applying converts
 * angles from degrees to radians and reading converts them back, while the other values keep their
 * unit. A derived creator calls these methods for names it doesn't handle itself.
 */
#include "lyrgui/uidescription/viewcreator/knobbasecreator.h"

#include "lyrgui/lib/controls/cknob.h"
#include "lyrgui/uidescription/viewcreator/creatorsupport.h"

namespace LYRGUI::UIViewCreator {
namespace {

// Listing and type lookup both use this table. A new attribute needs a row here and a branch in
// both applyAttributes and readAttributeValue.
constexpr AttributeSpec kAttributes[] = {
    {"angle-start", Float}, {"angle-range", Float}, {"knob-range", Float},
    {"value-inset", Float}, {"zoom-factor", Float},
};

// Documents were written with these two values of pi, so only about 7 digits of an
// angle survive a round trip.
constexpr double kPiReading = static_cast<double>(3.1415927f);
constexpr double kPiWriting = 3.141592653589793;

// Returns false and leaves radians untouched when the attribute can't be read or the result
// doesn't fit a float. For example, 270 degrees becomes 270 / 180 * 3.1415927, about 4.712389.
bool readAngle(const UIAttributes& attributes, std::string_view key, float& radians)
{
    double degrees = 0.;
    if (!attributes.readDouble(key, degrees))
        return false;
    const double value = degrees / 180. * kPiReading;
    // The test comes before the narrowing cast, because converting a double beyond the float range
    // is undefined behaviour.
    if (!std::isfinite(value) || std::fabs(value) > FLT_MAX)
        return false;
    radians = static_cast<float>(value);
    return true;
}

// A stored 3.1415927f gives about 180.000005 before numberText formats it, because the divisor is
// the more exact pi.
std::string angleText(float radians)
{
    return numberText(radians / kPiWriting * 180., 5);
}

} // namespace

bool KnobBaseCreator::applyAttributes(CView* view, const UIAttributes& attributes, const IUIDescription*) const
{
    auto* knob = dynamic_cast<CKnobBase*>(view);
    if (!knob)
        return false;
    // Shared by the reads below; each setter is guarded by its own read, so a value left from an
    // earlier attribute isn't passed on.
    float number = 0.f;
    if (readAngle(attributes, "angle-start", number))
        knob->setStartAngle(number);
    if (readAngle(attributes, "angle-range", number))
        knob->setRangeAngle(number);
    if (readFloat(attributes, "knob-range", number))
        knob->setKnobRange(number);
    if (double inset = 0.; attributes.readDouble("value-inset", inset))
        knob->setInsetValue(inset);
    if (readFloat(attributes, "zoom-factor", number))
        knob->setZoomFactor(number);
    // True means the view is a knob, even if no attribute was present.
    return true;
}

bool KnobBaseCreator::listAttributeNames(std::vector<std::string>& names) const
{
    return appendNames(kAttributes, names);
}

AttributeValueType KnobBaseCreator::attributeTypeOf(const std::string& name) const
{
    return typeIn(kAttributes, name);
}

bool KnobBaseCreator::readAttributeValue(CView* view, const std::string& name, std::string& value,
                                         const IUIDescription*) const
{
    auto* knob = dynamic_cast<CKnobBase*>(view);
    if (!knob)
        return false;
    if (name == "angle-start")
        value = angleText(knob->getStartAngle());
    else if (name == "angle-range")
        value = angleText(knob->getRangeAngle());
    else if (name == "knob-range")
        value = numberText(knob->getKnobRange(), 5);
    else if (name == "value-inset")
        value = numberText(knob->getInsetValue());
    else if (name == "zoom-factor")
        value = numberText(knob->getZoomFactor());
    else
        return false;
    return true;
}

} // namespace LYRGUI::UIViewCreator
