/*
 * Declares a creator that registers itself with the view factory on construction under
 * "CCheckBox". It handles only what is particular to a check box and names "CControl" as its base
 * class, the class whose creator deals with tag, range and default value.
 */
#pragma once
// The creator of check boxes: title, font, colours, frame and the two style flags.
#include "lyrgui/uidescription/iviewcreator.h"
#include "lyrgui/uidescription/uiviewfactory.h"

namespace LYRGUI::UIViewCreator {

class CheckBoxCreator final : public ViewCreatorAdapter {
public:
    // Registration passes this object itself, so it must not be a short-lived temporary.
    CheckBoxCreator() { UIViewFactory::registerCreator(*this); }
    const char* viewClassName() const override { return "CCheckBox"; }
    const char* baseClassName() const override { return "CControl"; }
    const char* displayName() const override { return "Checkbox"; }
    CView* create(const UIAttributes& attributes, const IUIDescription* description) const override;
    bool applyAttributes(CView* view, const UIAttributes& attributes,
                         const IUIDescription* description) const override;
    bool listAttributeNames(std::vector<std::string>& names) const override;
    AttributeValueType attributeTypeOf(const std::string& name) const override;
    bool readAttributeValue(CView* view, const std::string& name, std::string& value,
                            const IUIDescription* description) const override;
};

} // namespace LYRGUI::UIViewCreator
