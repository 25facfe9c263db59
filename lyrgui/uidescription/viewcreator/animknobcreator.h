/*
 * Declares a creator that layers bitmap-strip attributes over KnobBaseCreator, overriding its
 * methods and calling them for the knob attributes. Constructing one registers it with the view
 * factory under "CAnimKnob".
 */
#pragma once
// The creator of bitmap-strip knobs: the inverse flag, the multi-bitmap attributes and
// the knob part.
#include "lyrgui/uidescription/uiviewfactory.h"
#include "lyrgui/uidescription/viewcreator/knobbasecreator.h"

namespace LYRGUI::UIViewCreator {

class AnimKnobCreator final : public KnobBaseCreator {
public:
    AnimKnobCreator() { UIViewFactory::registerCreator(*this); }
    const char* viewClassName() const override { return "CAnimKnob"; }
    // Names the parent view class, not the C++ base: KnobBaseCreator lends its code by
    // inheritance, and its attributes are reached by direct calls.
    const char* baseClassName() const override { return "CControl"; }
    const char* displayName() const override { return "Animation Knob"; }
    CView* create(const UIAttributes& attributes, const IUIDescription* description) const override;
    bool applyAttributes(CView* view, const UIAttributes& attributes,
                         const IUIDescription* description) const override;
    bool listAttributeNames(std::vector<std::string>& names) const override;
    AttributeValueType attributeTypeOf(const std::string& name) const override;
    bool readAttributeValue(CView* view, const std::string& name, std::string& value,
                            const IUIDescription* description) const override;
};

} // namespace LYRGUI::UIViewCreator
