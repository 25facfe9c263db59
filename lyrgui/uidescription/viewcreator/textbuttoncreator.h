#pragma once
// The creator of text buttons: title, font, colours, gradients, icons and style. The one
// creator that writes into the description: gradients it does not name yet get names.
#include "lyrgui/uidescription/iviewcreator.h"
#include "lyrgui/uidescription/uiviewfactory.h"

namespace LYRGUI::UIViewCreator {

class TextButtonCreator final : public ViewCreatorAdapter {
public:
    TextButtonCreator() { UIViewFactory::registerCreator(*this); }
    const char* viewClassName() const override { return "CTextButton"; }
    const char* baseClassName() const override { return "CControl"; }
    const char* displayName() const override { return "Text Button"; }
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
