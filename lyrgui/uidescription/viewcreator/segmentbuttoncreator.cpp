#include "lyrgui/uidescription/viewcreator/segmentbuttoncreator.h"

#include <algorithm>

#include "lyrgui/lib/cfontdesc.h"
#include "lyrgui/lib/cgradient.h"
#include "lyrgui/lib/controls/csegmentbutton.h"
#include "lyrgui/lib/drawdefs.h"
#include "lyrgui/uidescription/iuidescription.h"
#include "lyrgui/uidescription/uidescription.h"
#include "lyrgui/uidescription/viewcreator/colorattributes.h"
#include "lyrgui/uidescription/viewcreator/creatorsupport.h"
#include "lyrgui/uidescription/viewcreator/uiviewcreator.h"

namespace LYRGUI::UIViewCreator {
namespace {

constexpr AttributeSpec kAttributes[] = {
    {"style", List},
    {"selection-mode", List},
    {"segment-names", String},
    {"font", Font},
    {"text-color", Color},
    {"text-color-highlighted", Color},
    {"gradient", Gradient},
    {"gradient-highlighted", Gradient},
    {"frame-color", Color},
    {"round-radius", Float},
    {"frame-width", Float},
    {"icon-text-margin", Float},
    {"text-alignment", String},
    {"truncate-mode", List},
};

const ListTexts& styleTexts()
{
    static const ListTexts texts{"horizontal", "vertical", "horizontal-inverse", "vertical-inverse"};
    return texts;
}

const ListTexts& selectionModeTexts()
{
    static const ListTexts texts{"Single", "Single-Toggle", "Multiple"};
    return texts;
}

const ColorAttribute<CSegmentButton> kColors[] = {
    {"text-color", &CSegmentButton::setTextColor, &CSegmentButton::getTextColor},
    {"text-color-highlighted", &CSegmentButton::setTextColorHighlighted, &CSegmentButton::getTextColorHighlighted},
    {"frame-color", &CSegmentButton::setFrameColor, &CSegmentButton::getFrameColor},
};

void appendSegment(CSegmentButton& button, std::string title)
{
    CSegmentButton::Segment segment;
    segment.title = Utf8Text(std::move(title));
    button.addSegment(std::move(segment));
}

// What the segments of a names text cost the button beside the text itself; a
// button in the multiple mode takes no more than it can hold.
uint64_t segmentsCost(const std::string& names, const CSegmentButton& button)
{
    uint64_t count = static_cast<uint64_t>(std::count(names.begin(), names.end(), ','));
    if (!names.empty() && names.back() != ',')
        ++count;
    if (button.getSelectionMode() == CSegmentButton::SelectionMode::kMultiple)
        count = std::min<uint64_t>(count, CSegmentButton::kMaxMultipleSegments);
    return count * sizeof(CSegmentButton::Segment) + names.size();
}

// Without a gradient the output stays as it was.
void gradientText(const CGradient* gradient, std::string& value, const IUIDescription* description)
{
    if (gradient)
        value = gradientName(gradient, description);
}

} // namespace

CView* SegmentButtonCreator::create(const UIAttributes&, const IUIDescription*) const
{
    auto* button = new CSegmentButton(CRect(0, 0, 200, 20), nullptr, -1);
    if (button->getSegments().size() != 4) {
        button->removeAllSegments();
        for (int i = 1; i <= 4; ++i)
            appendSegment(*button, "Segment " + std::to_string(i));
    }
    return button;
}

bool SegmentButtonCreator::applyAttributes(CView* view, const UIAttributes& attributes,
                                           const IUIDescription* description) const
{
    auto* button = dynamic_cast<CSegmentButton*>(view);
    if (!button)
        return false;
    if (CFontDesc* font = nullptr; textToFont(attributes.findValue("font"), font, description))
        button->setFont(font);
    if (const int32_t index = listIndexOf(styleTexts(), attributes.findValue("style")); index >= 0)
        button->setStyle(index);
    applyColorAttributes(*button, kColors, attributes, description);
    double number = 0.;
    if (attributes.readDouble("frame-width", number))
        button->setFrameWidth(number);
    if (attributes.readDouble("round-radius", number))
        button->setRoundRadius(number);
    if (attributes.readDouble("icon-text-margin", number))
        button->setTextMargin(number);
    if (const std::string* text = attributes.findValue("text-alignment"))
        button->setTextAlignment(textToAlignment(*text));
    if (const std::string* name = attributes.findValue("gradient"))
        button->setGradient(gradientNamed(*name, description));
    if (const std::string* name = attributes.findValue("gradient-highlighted"))
        button->setGradientHighlighted(gradientNamed(*name, description));
    // The build pays for the segments before they are made: one short value under many
    // buttons would otherwise make far more than it holds.
    const std::string* namesText = attributes.findValue("segment-names");
    const auto* ours = dynamic_cast<const UIDescription*>(description);
    if (namesText && ours && !ours->chargeBuild(segmentsCost(*namesText, *button)))
        namesText = nullptr;
    if (UIAttributes::StringList names; namesText && attributes.readStringList("segment-names", names)) {
        button->removeAllSegments();
        // The button refuses segments past what its selection mode can hold.
        for (std::string& name : names)
            appendSegment(*button, std::move(name));
    }
    if (const std::string* text = attributes.findValue("truncate-mode"))
        button->setTextTruncateMode(textToTruncateMode(*text));
    if (const int32_t index = listIndexOf(selectionModeTexts(), attributes.findValue("selection-mode")); index >= 0)
        button->setSelectionMode(static_cast<CSegmentButton::SelectionMode>(index));
    return true;
}

bool SegmentButtonCreator::listAttributeNames(std::vector<std::string>& names) const
{
    return appendNames(kAttributes, names);
}

AttributeValueType SegmentButtonCreator::attributeTypeOf(const std::string& name) const
{
    return typeIn(kAttributes, name);
}

bool SegmentButtonCreator::readAttributeValue(CView* view, const std::string& name, std::string& value,
                                              const IUIDescription* description) const
{
    auto* button = dynamic_cast<CSegmentButton*>(view);
    if (!button)
        return false;
    if (const auto* entry = findColorAttribute(kColors, name))
        return colorToText((button->*entry->get)(), value, description);
    if (name == "style") {
        return listTextAt(styleTexts(), button->getStyle(), value);
    } else if (name == "selection-mode") {
        return listTextAt(selectionModeTexts(), static_cast<int32_t>(button->getSelectionMode()), value);
    } else if (name == "segment-names") {
        UIAttributes::StringList titles;
        for (const CSegmentButton::Segment& segment : button->getSegments())
            titles.push_back(segment.title.getString());
        value = UIAttributes::stringListToText(titles);
    } else if (name == "font") {
        return fontToText(button->getFont(), value, description);
    } else if (name == "gradient") {
        gradientText(button->getGradient(), value, description);
    } else if (name == "gradient-highlighted") {
        gradientText(button->getGradientHighlighted(), value, description);
    } else if (name == "round-radius") {
        value = numberText(button->getRoundRadius());
    } else if (name == "frame-width") {
        value = numberText(button->getFrameWidth());
    } else if (name == "icon-text-margin") {
        value = numberText(button->getTextMargin());
    } else if (name == "text-alignment") {
        if (const char* text = alignmentText(button->getTextAlignment()))
            value = text;
    } else if (name == "truncate-mode") {
        if (const char* text = truncateModeText(button->getTextTruncateMode()))
            value = text;
    } else {
        return false;
    }
    return true;
}

bool SegmentButtonCreator::listPossibleValues(const std::string& name, std::vector<const std::string*>& values) const
{
    if (name == "style") {
        collectSharedListValues("orientation", values);
        values.push_back(&styleTexts()[2]);
        values.push_back(&styleTexts()[3]);
        return true;
    }
    if (name == "selection-mode") {
        appendListTexts(selectionModeTexts(), values);
        return true;
    }
    if (name == "truncate-mode")
        return collectSharedListValues(name, values);
    return false;
}

} // namespace LYRGUI::UIViewCreator
