/*
 * Makes gradient views and carries their attributes between document text and the view. A new view
 * starts with the description's first gradient, if there is one; applyAttributes() then replaces
 * it with the named gradient or, when no name is given, with one built from the older two-colour
 * attributes. Reading back gives a gradient name, never the older form. The style is kept as a
 * number that doubles as an index into styleTexts().
 */
#include "lyrgui/uidescription/viewcreator/gradientviewcreator.h"

#include "lyrgui/lib/cgradient.h"
#include "lyrgui/lib/cgradientview.h"
#include "lyrgui/uidescription/iuidescription.h"
#include "lyrgui/uidescription/uidescription.h"
#include "lyrgui/uidescription/viewcreator/creatorsupport.h"
#include "lyrgui/uidescription/viewcreator/uiviewcreator.h"

namespace LYRGUI::UIViewCreator {
namespace {

// The older gradient-start and gradient-end attributes are applied but left out here, so they are
// not listed and their type is Unknown.
constexpr AttributeSpec kAttributes[] = {
    {"gradient-style", List},      {"gradient", Gradient},      {"gradient-angle", Float},
    {"radial-center", Point},      {"radial-radius", Float},    {"frame-color", Color},
    {"round-rect-radius", Float},  {"frame-width", Float},      {"draw-antialiased", Boolean},
};

// Order matters: an entry's index is the style number, 0 for linear and 1 for radial, as
// applyAttributes() sets it. The list is static because listPossibleValues() hands out pointers to
// its strings.
const ListTexts& styleTexts()
{
    static const ListTexts texts{"linear", "radial"};
    return texts;
}

// The two-stop form that older documents give instead of a named gradient.
void applyOlderForm(CGradientView& view, const UIAttributes& attributes, const IUIDescription* description)
{
    CColor start, end;
    double startOffset = 0., endOffset = 0.;
    // All four attributes are required; if one is missing or unreadable, the view keeps the
    // gradient it had, such as the one from create().
    if (!textToColor(attributes.findValue("gradient-start-color"), start, description) ||
        !textToColor(attributes.findValue("gradient-end-color"), end, description) ||
        !attributes.readDouble("gradient-start-color-offset", startOffset) ||
        !attributes.readDouble("gradient-end-color-offset", endOffset))
        return;
    // The end offset is measured back from the far end: a start of 0.1 and an end of 0.25 put the
    // stops at 0.1 and 0.75.
    auto gradient = CGradient::create(startOffset, 1. - endOffset, start, end);
    if (!gradient)
        return;
    view.setGradient(gradient);
    ensureGradientName(description, gradient, "GradientView");
}

// The first of the gradient names, without listing them all when the description
// can answer it directly: a view made per gradient view would walk the section each.
const std::string* firstGradientName(const IUIDescription& description)
{
    // The cast finds the description type with a direct answer; any other implementation takes the
    // slower route of collecting all names.
    if (const auto* own = dynamic_cast<const UIDescription*>(&description))
        return own->firstGradientName();
    UIDescriptionNameList names;
    description.collectGradientNames(names);
    // The list is local but holds pointers, so the string returned belongs to the description and
    // outlives the list. Null means there are no gradients.
    return names.empty() ? nullptr : names.front();
}

} // namespace

CView* GradientViewCreator::create(const UIAttributes&, const IUIDescription* description) const
{
    auto* view = new CGradientView(CRect(0, 0, 100, 100));
    // With no description, or one without gradients, the view is returned with no gradient set.
    if (description) {
        if (const std::string* first = firstGradientName(*description))
            view->setGradient(description->gradientByName(*first));
    }
    return view;
}

bool GradientViewCreator::applyAttributes(CView* view, const UIAttributes& attributes,
                                          const IUIDescription* description) const
{
    auto* gradientView = dynamic_cast<CGradientView*>(view);
    if (!gradientView)
        return false;
    if (CColor color; textToColor(attributes.findValue("frame-color"), color, description))
        gradientView->setFrameColor(color);
    // One variable serves the four numeric reads; a failed read skips its setter, so a value left
    // from an earlier read is never applied.
    double number = 0.;
    if (attributes.readDouble("gradient-angle", number))
        gradientView->setGradientAngle(number);
    if (attributes.readDouble("round-rect-radius", number))
        gradientView->setRoundRectRadius(number);
    if (attributes.readDouble("frame-width", number))
        gradientView->setFrameWidth(number);
    if (bool flag = false; attributes.readBool("draw-antialiased", flag))
        gradientView->setDrawAntialiased(flag);
    // Any text other than "radial" selects linear, so a misspelt style gives 0 and not an error.
    if (const std::string* text = attributes.findValue("gradient-style"))
        gradientView->setGradientStyle(*text == "radial" ? 1 : 0);
    if (CPoint center; attributes.readPoint("radial-center", center))
        gradientView->setRadialCenter(center);
    if (attributes.readDouble("radial-radius", number))
        gradientView->setRadialRadius(number);
    // The presence of the name decides, not whether it resolves: once "gradient" is given, the
    // older attributes are not looked at.
    if (const std::string* name = attributes.findValue("gradient"))
        gradientView->setGradient(gradientNamed(*name, description));
    else
        applyOlderForm(*gradientView, attributes, description);
    return true;
}

bool GradientViewCreator::listAttributeNames(std::vector<std::string>& names) const
{
    return appendNames(kAttributes, names);
}

AttributeValueType GradientViewCreator::attributeTypeOf(const std::string& name) const
{
    return typeIn(kAttributes, name);
}

bool GradientViewCreator::readAttributeValue(CView* view, const std::string& name, std::string& value,
                                             const IUIDescription* description) const
{
    auto* gradientView = dynamic_cast<CGradientView*>(view);
    if (!gradientView)
        return false;
    if (name == "gradient-style") {
        // False for a style number outside the table, that is, anything but 0 or 1.
        return listTextAt(styleTexts(), gradientView->getGradientStyle(), value);
    } else if (name == "gradient") {
        value = gradientName(gradientView->getGradient(), description);
    } else if (name == "gradient-angle") {
        value = numberText(gradientView->getGradientAngle());
    } else if (name == "radial-center") {
        value = UIAttributes::pointToText(gradientView->getRadialCenter());
    } else if (name == "radial-radius") {
        value = numberText(gradientView->getRadialRadius());
    } else if (name == "frame-color") {
        return colorToText(gradientView->getFrameColor(), value, description);
    } else if (name == "round-rect-radius") {
        value = numberText(gradientView->getRoundRectRadius());
    } else if (name == "frame-width") {
        value = numberText(gradientView->getFrameWidth());
    } else if (name == "draw-antialiased") {
        value = boolText(gradientView->getDrawAntialiased());
    } else {
        return false;
    }
    return true;
}

bool GradientViewCreator::listPossibleValues(const std::string& name, std::vector<const std::string*>& values) const
{
    // The only attribute here of type List, so the only one with a fixed set of texts. The
    // pointers added refer to the static table and must not be freed.
    if (name != "gradient-style")
        return false;
    appendListTexts(styleTexts(), values);
    return true;
}

bool GradientViewCreator::valueRange(const std::string& name, double& minimum, double& maximum) const
{
    // For other names both outputs stay untouched. The range is only reported: applyAttributes()
    // hands the angle to the view as read, without clamping it to 0 to 360.
    if (name != "gradient-angle")
        return false;
    minimum = 0.;
    maximum = 360.;
    return true;
}

} // namespace LYRGUI::UIViewCreator
