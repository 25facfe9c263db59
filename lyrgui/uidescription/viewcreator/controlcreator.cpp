/*
 * Makes a plain control for "CControl" and moves the shared control attributes between text and
 * any CControl. The four numbers pass through readFloat(), which drops values a float cannot hold.
 * The control tag is resolved through the description, which maps names to tags and listeners,
 * with a numeric text as the second choice.
 */
#include "lyrgui/uidescription/viewcreator/controlcreator.h"

#include "lyrgui/uidescription/iuidescription.h"
#include "lyrgui/uidescription/uiattributes.h"
#include "lyrgui/uidescription/uiviewfactory.h"
#include "lyrgui/uidescription/viewcreator/creatorsupport.h"

namespace LYRGUI::UIViewCreator {

CControlCreatorDummyControl::CControlCreatorDummyControl() : CControl(CRect(0, 0, 40, 40), nullptr, -1) {}

void CControlCreatorDummyControl::draw(CDrawContext* context)
{
    // The qualified call goes straight to CView's drawing and bypasses any that CControl has.
    CView::draw(context);
}

ControlCreator::ControlCreator()
{
    UIViewFactory::registerCreator(*this);
}

const char* ControlCreator::viewClassName() const
{
    return "CControl";
}

const char* ControlCreator::baseClassName() const
{
    return "CView";
}

const char* ControlCreator::displayName() const
{
    return "Control";
}

CView* ControlCreator::create(const UIAttributes&, const IUIDescription*) const
{
    return new CControlCreatorDummyControl();
}

bool ControlCreator::applyAttributes(CView* view, const UIAttributes& attributes,
                                     const IUIDescription* description) const
{
    auto* control = dynamic_cast<CControl*>(view);
    if (!control)
        return false;
    // Reused by the four reads; each setter runs only when its own read succeeds. For example,
    // 1e39 is above FLT_MAX (about 3.4e38), so that attribute is ignored.
    float number = 0.f;
    if (readFloat(attributes, "default-value", number))
        control->setDefaultValue(number);
    if (readFloat(attributes, "min-value", number))
        control->setMin(number);
    if (readFloat(attributes, "max-value", number))
        control->setMax(number);
    if (readFloat(attributes, "wheel-inc-value", number))
        control->setWheelInc(number);

    // An empty text clears tag and listener. Otherwise a tag name known to the description wins,
    // then a number: "42" with no tag of that name gives tag 42, and "12ab" gives 12.
    if (const std::string* text = attributes.findValue("control-tag")) {
        if (text->empty()) {
            control->setTag(-1);
            control->setListener(nullptr);
        } else if (const int32_t tag = description ? description->controlTagByName(*text) : -1; tag != -1) {
            // No null check is needed here: without a description the tag is -1 and this branch is
            // not taken.
            control->setListener(description->controlListenerByName(*text));
            control->setTag(tag);
        } else if (int32_t number = 0; readLong32(text, number)) {
            control->setListener(description ? description->controlListenerByName(*text) : nullptr);
            control->setTag(number);
        } else {
            // Neither a known name nor a number, so the control ends up with no tag.
            control->setTag(-1);
        }
    }
    return true;
}

bool ControlCreator::listAttributeNames(std::vector<std::string>& names) const
{
    names.insert(names.end(), {"control-tag", "default-value", "min-value", "max-value", "wheel-inc-value"});
    return true;
}

AttributeValueType ControlCreator::attributeTypeOf(const std::string& name) const
{
    if (name == "control-tag")
        return Tag;
    if (name == "default-value" || name == "min-value" || name == "max-value" || name == "wheel-inc-value")
        return Float;
    return Unknown;
}

bool ControlCreator::readAttributeValue(CView* view, const std::string& name, std::string& value,
                                        const IUIDescription* description) const
{
    auto* control = dynamic_cast<CControl*>(view);
    if (!control)
        return false;
    if (name == "control-tag") {
        // -1 stands for no tag, so there is nothing to report. A tag the description has no name
        // for also returns false; its number is not written out instead.
        if (control->getTag() == -1)
            return false;
        const char* tagName = description ? description->nameOfControlTag(control->getTag()) : nullptr;
        if (!tagName)
            return false;
        value = tagName;
    } else if (name == "default-value") {
        value = numberText(control->getDefaultValue());
    } else if (name == "min-value") {
        value = numberText(control->getMin());
    } else if (name == "max-value") {
        value = numberText(control->getMax());
    } else if (name == "wheel-inc-value") {
        // Passes 5 digits where the other numbers use the default of 6.
        value = numberText(control->getWheelInc(), 5);
    } else {
        return false;
    }
    return true;
}

} // namespace LYRGUI::UIViewCreator
