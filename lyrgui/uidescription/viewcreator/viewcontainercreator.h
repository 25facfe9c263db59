#pragma once
// The creator of "CViewContainer": containers that a template does not name, and the
// background colour and its draw style of every container.
#include "lyrgui/uidescription/iviewcreator.h"

namespace LYRGUI::UIViewCreator {

class ViewContainerCreator final : public ViewCreatorAdapter {
public:
    ViewContainerCreator();
    const char* viewClassName() const override;
    const char* baseClassName() const override;
    const char* displayName() const override;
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
