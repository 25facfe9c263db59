#pragma once
// The creator of one-line labels: the title and its truncation.
#include "lyrgui/uidescription/iviewcreator.h"
#include "lyrgui/uidescription/uiviewfactory.h"

namespace LYRGUI::UIViewCreator {

class TextLabelCreator final : public ViewCreatorAdapter {
public:
    TextLabelCreator() { UIViewFactory::registerCreator(*this); }
    const char* viewClassName() const override { return "CTextLabel"; }
    const char* baseClassName() const override { return "CParamDisplay"; }
    const char* displayName() const override { return "Label"; }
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
