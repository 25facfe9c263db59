/*
 * Creates vector-drawn knobs and maps their attributes to CKnob setters and getters. Boolean
 * attributes are bits of one draw-style word, translated through a single table in both
 * directions. Numbers, colours, dash lengths and the handle bitmap have their own branches.
 * Whatever is left goes to KnobBaseCreator, which applyAttributes calls last because setting the
 * bitmap can change the inset.
 */
#include "lyrgui/uidescription/viewcreator/knobcreator.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "lyrgui/lib/cbitmap.h"
#include "lyrgui/lib/controls/cknob.h"
#include "lyrgui/uidescription/uidescription.h"
#include "lyrgui/uidescription/viewcreator/creatorsupport.h"
#include "lyrgui/uidescription/viewcreator/uiviewcreator.h"

namespace LYRGUI::UIViewCreator {
namespace {

// The Boolean rows need a partner in kDrawStyleFlags, which is what applies and reads them; a row
// here alone would be listed and typed but have no effect.
constexpr AttributeSpec kAttributes[] = {
    {"circle-drawing", Boolean},
    {"corona-drawing", Boolean},
    {"corona-outline", Boolean},
    {"corona-from-center", Boolean},
    {"corona-inverted", Boolean},
    {"corona-dash-dot", Boolean},
    {"corona-line-cap-butt", Boolean},
    {"skip-handle-drawing", Boolean},
    {"corona-inset", Float},
    {"corona-color", Color},
    {"handle-shadow-color", Color},
    {"handle-color", Color},
    {"handle-line-width", Float},
    {"corona-outline-width-add", Float},
    {"corona-dash-dot-lengths", String},
    {"handle-bitmap", Bitmap},
};

// In the order they are applied.
constexpr std::pair<const char*, uint32_t> kDrawStyleFlags[] = {
    {"circle-drawing", CKnob::kHandleCircleDrawing},
    {"corona-drawing", CKnob::kCoronaDrawing},
    {"corona-from-center", CKnob::kCoronaFromCenter},
    {"corona-inverted", CKnob::kCoronaInverted},
    {"corona-dash-dot", CKnob::kCoronaLineDashDot},
    {"corona-outline", CKnob::kCoronaOutline},
    {"corona-line-cap-butt", CKnob::kCoronaLineCapButt},
    {"skip-handle-drawing", CKnob::kSkipHandleDrawing},
};

// The bytes of the lengths a list text gives, one a piece between commas.
uint64_t dashLengthsCost(const std::string& text)
{
    // Commas are counted without splitting the text, so nothing is allocated for the list yet.
    // "1.26,0.1" has one comma and a last piece, giving 2 lengths; "1,2," also gives 2, since the
    // trailing comma opens no further piece; empty text costs 0.
    uint64_t count = static_cast<uint64_t>(std::count(text.begin(), text.end(), ','));
    if (!text.empty() && text.back() != ',')
        ++count;
    return count * sizeof(LineStyle::DashLengths::value_type);
}

} // namespace

// Gives the knob a visible starting look, which applyAttributes then changes attribute by
// attribute. A value not mentioned in the document keeps what is set here.
CView* KnobCreator::create(const UIAttributes&, const IUIDescription*) const
{
    auto* knob = new CKnob(CRect(0, 0, 70, 70), nullptr, -1, nullptr, nullptr, CPoint());
    // The circle, from-center and inverted bits start cleared; the five named here start set.
    knob->setDrawStyle(CKnob::kCoronaDrawing | CKnob::kCoronaLineDashDot | CKnob::kCoronaOutline |
                       CKnob::kCoronaLineCapButt | CKnob::kSkipHandleDrawing);
    knob->setCoronaColor(CColor(255, 0, 0, 255));
    knob->setColorShadowHandle(CColor(0, 0, 0, 255));
    knob->setHandleLineWidth(8.);
    knob->setCoronaInset(12.);
    knob->setCoronaOutlineWidthAdd(2.);
    knob->setCoronaDashDotLengths({1.26, 0.1});
    knob->setValue(1.f);
    return knob;
}

// Returns false without touching anything if the view isn't a CKnob. Otherwise attributes that are
// absent or can't be read leave the knob's present values alone.
bool KnobCreator::applyAttributes(CView* view, const UIAttributes& attributes,
                                  const IUIDescription* description) const
{
    auto* knob = dynamic_cast<CKnob*>(view);
    if (!knob)
        return false;
    double number = 0.;
    if (attributes.readDouble("corona-inset", number))
        knob->setCoronaInset(number);
    if (attributes.readDouble("handle-line-width", number))
        knob->setHandleLineWidth(number);
    if (attributes.readDouble("corona-outline-width-add", number))
        knob->setCoronaOutlineWidthAdd(number);
    // Reused for the three colours; each setter runs only after its own conversion succeeded.
    CColor color;
    if (textToColor(attributes.findValue("corona-color"), color, description))
        knob->setCoronaColor(color);
    if (textToColor(attributes.findValue("handle-shadow-color"), color, description))
        knob->setColorShadowHandle(color);
    if (textToColor(attributes.findValue("handle-color"), color, description))
        knob->setColorHandle(color);
    // The build pays for the lengths the knob keeps before they are made: two bytes of
    // text make eight, under every knob of a fan-out.
    const std::string* dashText = attributes.findValue("corona-dash-dot-lengths");
    // A description of another type yields null here, and the lengths are then applied without a
    // charge.
    const auto* ours = dynamic_cast<const UIDescription*>(description);
    // The order of the tests matters: nothing is charged unless the attribute is present. A
    // refused charge clears dashText, which skips the block below, so the knob keeps its earlier
    // lengths while the remaining attributes are still applied.
    if (dashText && ours && !ours->chargeBuild(dashLengthsCost(*dashText)))
        dashText = nullptr;
    if (UIAttributes::StringList items; dashText && attributes.readStringList("corona-dash-dot-lengths", items)) {
        LineStyle::DashLengths lengths;
        // Pieces that aren't numbers are dropped rather than failing the list. The charge was for
        // the pieces in the text, so it can cover more lengths than are stored.
        for (const std::string& item : items)
            if (double length = 0.; UIAttributes::textToDouble(item, length))
                lengths.push_back(length);
        // Replaces the whole list; if no piece was a number, the knob gets an empty one.
        knob->setCoronaDashDotLengths(lengths);
    }
    if (CBitmap* bitmap = nullptr; textToBitmap(attributes.findValue("handle-bitmap"), bitmap, description))
        knob->setHandleBitmap(bitmap);

    // Starts from the present style, so bits without a row in the table survive. The word is
    // unsigned for the bit work and converted back when stored.
    uint32_t style = static_cast<uint32_t>(knob->getDrawStyle());
    for (const auto& [name, bit] : kDrawStyleFlags)
        setFlagFromBoolText(attributes.findValue(name), bit, style);
    knob->setDrawStyle(static_cast<int32_t>(style));

    // After the handle bitmap, so that an explicit inset wins over the computed one.
    return KnobBaseCreator::applyAttributes(view, attributes, description);
}

// Own names come first, then those of the knob part, both appended to the caller's vector.
bool KnobCreator::listAttributeNames(std::vector<std::string>& names) const
{
    appendNames(kAttributes, names);
    return KnobBaseCreator::listAttributeNames(names);
}

AttributeValueType KnobCreator::attributeTypeOf(const std::string& name) const
{
    // Unknown means the name has no row in this table, so the knob part gets the question.
    const AttributeValueType type = typeIn(kAttributes, name);
    return type != Unknown ? type : KnobBaseCreator::attributeTypeOf(name);
}

// Tries the flag table first, then the separate values, then the knob part. False means there is
// no text for this name on this view.
bool KnobCreator::readAttributeValue(CView* view, const std::string& name, std::string& value,
                                     const IUIDescription* description) const
{
    auto* knob = dynamic_cast<CKnob*>(view);
    if (!knob)
        return false;
    for (const auto& [flagName, bit] : kDrawStyleFlags) {
        if (name == flagName) {
            // For instance, corona-drawing reads as true when the kCoronaDrawing bit is set,
            // whatever the other bits are.
            value = boolText((static_cast<uint32_t>(knob->getDrawStyle()) & bit) != 0);
            return true;
        }
    }
    if (name == "corona-inset") {
        value = numberText(knob->getCoronaInset());
    } else if (name == "corona-color") {
        // The conversion can fail, so its result is the answer, as it is for the other colours.
        return colorToText(knob->getCoronaColor(), value, description);
    } else if (name == "handle-shadow-color") {
        return colorToText(knob->getColorShadowHandle(), value, description);
    } else if (name == "handle-color") {
        return colorToText(knob->getColorHandle(), value, description);
    } else if (name == "handle-line-width") {
        value = numberText(knob->getHandleLineWidth());
    } else if (name == "corona-outline-width-add") {
        value = numberText(knob->getCoronaOutlineWidthAdd());
    } else if (name == "corona-dash-dot-lengths") {
        // Each length becomes its own text before joining, the reverse of the split in
        // applyAttributes.
        UIAttributes::StringList items;
        for (double length : knob->getCoronaDashDotLengths())
            items.push_back(numberText(length));
        value = UIAttributes::stringListToText(items);
    } else if (name == "handle-bitmap") {
        // A knob without a handle bitmap reports false, so the null pointer never reaches the
        // conversion.
        return knob->getHandleBitmap() && bitmapToText(knob->getHandleBitmap(), value, description);
    } else {
        // The knob part casts the view again itself and returns false for names it doesn't know
        // either.
        return KnobBaseCreator::readAttributeValue(view, name, value, description);
    }
    return true;
}

} // namespace LYRGUI::UIViewCreator
