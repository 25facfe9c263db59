/*
 * Registers itself with the view factory on construction and supplies CKnob views. Its attribute
 * overrides handle the names particular to this knob and pass the others to KnobBaseCreator.
 */
#pragma once
// The creator of vector-drawn knobs: draw-style flags, corona, handle and the knob part.
#include "lyrgui/uidescription/uiviewfactory.h"
#include "lyrgui/uidescription/viewcreator/knobbasecreator.h"

namespace LYRGUI::UIViewCreator {

class KnobCreator final : public KnobBaseCreator {
public:
    KnobCreator() { UIViewFactory::registerCreator(*this); }
    const char* viewClassName() const override { return "CKnob"; }
    // This names a view class, not the C++ base of the creator. The knob part is reached by direct
    // calls from the overrides below.
    const char* baseClassName() const override { return "CControl"; }
    const char* displayName() const override { return "Knob"; }
    CView* create(const UIAttributes& attributes, const IUIDescription* description) const override;
    bool applyAttributes(CView* view, const UIAttributes& attributes,
                         const IUIDescription* description) const override;
    bool listAttributeNames(std::vector<std::string>& names) const override;
    AttributeValueType attributeTypeOf(const std::string& name) const override;
    bool readAttributeValue(CView* view, const std::string& name, std::string& value,
                            const IUIDescription* description) const override;
};

} // namespace LYRGUI::UIViewCreator
