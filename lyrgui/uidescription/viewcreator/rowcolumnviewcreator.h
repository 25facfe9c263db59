#pragma once
// The creator of row-column containers: style, spacing, margin, layout and resizing.
#include "lyrgui/uidescription/iviewcreator.h"
#include "lyrgui/uidescription/uiviewfactory.h"

namespace LYRGUI::UIViewCreator {

class RowColumnViewCreator final : public ViewCreatorAdapter {
public:
    RowColumnViewCreator() { UIViewFactory::registerCreator(*this); }
    const char* viewClassName() const override { return "CRowColumnView"; }
    const char* baseClassName() const override { return "CViewContainer"; }
    const char* displayName() const override { return "Row Column View Container"; }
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
