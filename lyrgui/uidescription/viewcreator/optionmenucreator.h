#pragma once
// The creator of option menus: the pop-up and check styles.
#include "lyrgui/uidescription/iviewcreator.h"
#include "lyrgui/uidescription/uiviewfactory.h"

namespace LYRGUI::UIViewCreator {

class OptionMenuCreator final : public ViewCreatorAdapter {
public:
    OptionMenuCreator() { UIViewFactory::registerCreator(*this); }
    const char* viewClassName() const override { return "COptionMenu"; }
    const char* baseClassName() const override { return "CParamDisplay"; }
    const char* displayName() const override { return "Option Menu"; }
    CView* create(const UIAttributes& attributes, const IUIDescription* description) const override;
    bool applyAttributes(CView* view, const UIAttributes& attributes,
                         const IUIDescription* description) const override;
    bool listAttributeNames(std::vector<std::string>& names) const override;
    AttributeValueType attributeTypeOf(const std::string& name) const override;
    bool readAttributeValue(CView* view, const std::string& name, std::string& value,
                            const IUIDescription* description) const override;
};

} // namespace LYRGUI::UIViewCreator
