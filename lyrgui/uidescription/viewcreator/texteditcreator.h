#pragma once
// The creator of text edits: secure style, immediate change, double-click style and
// placeholder.
#include "lyrgui/uidescription/iviewcreator.h"
#include "lyrgui/uidescription/uiviewfactory.h"

namespace LYRGUI::UIViewCreator {

class TextEditCreator final : public ViewCreatorAdapter {
public:
    TextEditCreator() { UIViewFactory::registerCreator(*this); }
    const char* viewClassName() const override { return "CTextEdit"; }
    const char* baseClassName() const override { return "CTextLabel"; }
    const char* displayName() const override { return "Text Edit"; }
    CView* create(const UIAttributes& attributes, const IUIDescription* description) const override;
    bool applyAttributes(CView* view, const UIAttributes& attributes,
                         const IUIDescription* description) const override;
    bool listAttributeNames(std::vector<std::string>& names) const override;
    AttributeValueType attributeTypeOf(const std::string& name) const override;
    bool readAttributeValue(CView* view, const std::string& name, std::string& value,
                            const IUIDescription* description) const override;
};

} // namespace LYRGUI::UIViewCreator
