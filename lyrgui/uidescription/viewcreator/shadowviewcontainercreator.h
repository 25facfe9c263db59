#pragma once
// The creator of shadow containers: intensity, blur size and offset.
#include "lyrgui/uidescription/iviewcreator.h"
#include "lyrgui/uidescription/uiviewfactory.h"

namespace LYRGUI::UIViewCreator {

class ShadowViewContainerCreator final : public ViewCreatorAdapter {
public:
    ShadowViewContainerCreator() { UIViewFactory::registerCreator(*this); }
    const char* viewClassName() const override { return "CShadowViewContainer"; }
    const char* baseClassName() const override { return "CViewContainer"; }
    const char* displayName() const override { return "Shadow View Container"; }
    CView* create(const UIAttributes& attributes, const IUIDescription* description) const override;
    bool applyAttributes(CView* view, const UIAttributes& attributes,
                         const IUIDescription* description) const override;
    bool listAttributeNames(std::vector<std::string>& names) const override;
    AttributeValueType attributeTypeOf(const std::string& name) const override;
    bool readAttributeValue(CView* view, const std::string& name, std::string& value,
                            const IUIDescription* description) const override;
    bool valueRange(const std::string& name, double& minimum, double& maximum) const override;
};

} // namespace LYRGUI::UIViewCreator
