#pragma once
// The creator of parameter displays: font, colours, insets, alignment, precision,
// rotation and the style flags, shared by every text control.
#include "lyrgui/uidescription/iviewcreator.h"
#include "lyrgui/uidescription/uiviewfactory.h"

namespace LYRGUI::UIViewCreator {

class ParamDisplayCreator final : public ViewCreatorAdapter {
public:
    ParamDisplayCreator() { UIViewFactory::registerCreator(*this); }
    const char* viewClassName() const override { return "CParamDisplay"; }
    const char* baseClassName() const override { return "CControl"; }
    const char* displayName() const override { return "Parameter Display"; }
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
