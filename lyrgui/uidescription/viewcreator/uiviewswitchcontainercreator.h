#pragma once
// The creator of view-switch containers: the container with its description controller,
// the templates it switches between, the control that chooses, and the animation.
#include "lyrgui/uidescription/iviewcreator.h"
#include "lyrgui/uidescription/uiviewfactory.h"

namespace LYRGUI::UIViewCreator {

class UIViewSwitchContainerCreator final : public ViewCreatorAdapter {
public:
    UIViewSwitchContainerCreator() { UIViewFactory::registerCreator(*this); }
    const char* viewClassName() const override { return "UIViewSwitchContainer"; }
    const char* baseClassName() const override { return "CViewContainer"; }
    const char* displayName() const override { return "View Switch Container"; }
    CView* create(const UIAttributes& attributes, const IUIDescription* description) const override;
    bool applyAttributes(CView* view, const UIAttributes& attributes,
                         const IUIDescription* description) const override;
    bool listAttributeNames(std::vector<std::string>& names) const override;
    AttributeValueType attributeTypeOf(const std::string& name) const override;
    bool readAttributeValue(CView* view, const std::string& name, std::string& value,
                            const IUIDescription* description) const override;
    bool listPossibleValues(const std::string& name, std::vector<const std::string*>& values) const override;
};

} // namespace LYRGUI::UIViewCreator
