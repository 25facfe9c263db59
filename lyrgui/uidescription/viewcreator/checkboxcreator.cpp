/*
 * Makes check boxes and carries their attributes between document text and the view. Colours go
 * through the kColors table in both directions, and the two style flags are packed into the box's
 * single style number; the other attributes have a branch each. Listing and type lookup use only
 * kAttributes, so its names must match those in the branches and in kColors.
 */
#include "lyrgui/uidescription/viewcreator/checkboxcreator.h"

#include "lyrgui/lib/cfontdesc.h"
#include "lyrgui/lib/controls/ccheckbox.h"
#include "lyrgui/uidescription/iuidescription.h"
#include "lyrgui/uidescription/viewcreator/colorattributes.h"
#include "lyrgui/uidescription/viewcreator/creatorsupport.h"
#include "lyrgui/uidescription/viewcreator/uiviewcreator.h"

namespace LYRGUI::UIViewCreator {
namespace {

// The four colours appear here for their type and again in kColors for their accessors; a colour
// missing from kColors would be listed but neither applied nor read.
constexpr AttributeSpec kAttributes[] = {
    {"title", String},         {"font", Font},           {"font-color", Color},
    {"boxframe-color", Color}, {"boxfill-color", Color}, {"checkmark-color", Color},
    {"frame-width", Float},    {"round-rect-radius", Float}, {"autosize-to-fit", Boolean},
    {"draw-crossbox", Boolean},
};

const ColorAttribute<CCheckBox> kColors[] = {
    {"font-color", &CCheckBox::setFontColor, &CCheckBox::getFontColor},
    {"boxframe-color", &CCheckBox::setBoxFrameColor, &CCheckBox::getBoxFrameColor},
    {"boxfill-color", &CCheckBox::setBoxFillColor, &CCheckBox::getBoxFillColor},
    {"checkmark-color", &CCheckBox::setCheckMarkColor, &CCheckBox::getCheckMarkColor},
};

} // namespace

CView* CheckBoxCreator::create(const UIAttributes&, const IUIDescription*) const
{
    // Starting values for a box whose document gives no attributes: 100 by 20 with a placeholder
    // title.
    return new CCheckBox(CRect(0, 0, 100, 20), nullptr, -1, "Title", nullptr, 0);
}

bool CheckBoxCreator::applyAttributes(CView* view, const UIAttributes& attributes,
                                      const IUIDescription* description) const
{
    auto* box = dynamic_cast<CCheckBox*>(view);
    if (!box)
        return false;
    // A title that is present but empty is still set and replaces the placeholder; only an absent
    // one leaves it.
    if (const std::string* title = attributes.findValue("title"))
        box->setTitle(Utf8Text(*title));
    if (CFontDesc* font = nullptr; textToFont(attributes.findValue("font"), font, description))
        box->setFont(font);
    applyColorAttributes(*box, kColors, attributes, description);
    // Starts from the present style so that bits other than these two flags survive, and writes
    // both back with one setStyle() call.
    uint32_t style = static_cast<uint32_t>(box->getStyle());
    setFlagFromBoolText(attributes.findValue("draw-crossbox"), CCheckBox::kDrawCrossBox, style);
    setFlagFromBoolText(attributes.findValue("autosize-to-fit"), CCheckBox::kAutoSizeToFit, style);
    box->setStyle(static_cast<int32_t>(style));
    // Shared by both reads below, but used only after a read succeeds, so a frame width never ends
    // up as the radius.
    double number = 0.;
    if (attributes.readDouble("frame-width", number))
        box->setFrameWidth(number);
    if (attributes.readDouble("round-rect-radius", number))
        box->setRoundRectRadius(number);
    return true;
}

bool CheckBoxCreator::listAttributeNames(std::vector<std::string>& names) const
{
    return appendNames(kAttributes, names);
}

AttributeValueType CheckBoxCreator::attributeTypeOf(const std::string& name) const
{
    return typeIn(kAttributes, name);
}

bool CheckBoxCreator::readAttributeValue(CView* view, const std::string& name, std::string& value,
                                         const IUIDescription* description) const
{
    auto* box = dynamic_cast<CCheckBox*>(view);
    if (!box)
        return false;
    // Colours are looked up first, so the chain below has no branch for them. The parentheses are
    // needed because a call binds tighter than the ->* operator.
    if (const auto* entry = findColorAttribute(kColors, name))
        return colorToText((box->*entry->get)(), value, description);
    const uint32_t style = static_cast<uint32_t>(box->getStyle());
    if (name == "title") {
        value = box->getTitle().getString();
    } else if (name == "font") {
        return fontToText(box->getFont(), value, description);
    } else if (name == "frame-width") {
        value = numberText(box->getFrameWidth());
    } else if (name == "round-rect-radius") {
        value = numberText(box->getRoundRectRadius());
    } else if (name == "autosize-to-fit") {
        value = boolText((style & CCheckBox::kAutoSizeToFit) != 0);
    } else if (name == "draw-crossbox") {
        value = boolText((style & CCheckBox::kDrawCrossBox) != 0);
    } else {
        // Reached for a name that is in neither kColors nor the chain; value is left as the caller
        // passed it.
        return false;
    }
    return true;
}

} // namespace LYRGUI::UIViewCreator
