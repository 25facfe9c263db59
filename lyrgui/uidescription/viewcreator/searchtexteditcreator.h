#pragma once
// The creator of search fields: the clear mark's inset.
#include "lyrgui/uidescription/iviewcreator.h"
#include "lyrgui/uidescription/uiviewfactory.h"

namespace LYRGUI::UIViewCreator {

class SearchTextEditCreator final : public ViewCreatorAdapter {
public:
    SearchTextEditCreator() { UIViewFactory::registerCreator(*this); }
    const char* viewClassName() const override { return "CSearchTextEdit"; }
    const char* baseClassName() const override { return "CTextEdit"; }
    const char* displayName() const override { return "Search Text Edit"; }
    CView* create(const UIAttributes& attributes, const IUIDescription* description) const override;
    bool applyAttributes(CView* view, const UIAttributes& attributes,
                         const IUIDescription* description) const override;
    bool listAttributeNames(std::vector<std::string>& names) const override;
    AttributeValueType attributeTypeOf(const std::string& name) const override;
    bool readAttributeValue(CView* view, const std::string& name, std::string& value,
                            const IUIDescription* description) const override;
};

} // namespace LYRGUI::UIViewCreator
