#pragma once
// The creator of scroll views: container size, style flags, scrollbar colours and width.
#include "lyrgui/uidescription/iviewcreator.h"
#include "lyrgui/uidescription/uiviewfactory.h"

namespace LYRGUI::UIViewCreator {

class ScrollViewCreator final : public ViewCreatorAdapter {
public:
    ScrollViewCreator() { UIViewFactory::registerCreator(*this); }
    const char* viewClassName() const override { return "CScrollView"; }
    const char* baseClassName() const override { return "CViewContainer"; }
    const char* displayName() const override { return "Scroll View"; }
    CView* create(const UIAttributes& attributes, const IUIDescription* description) const override;
    bool applyAttributes(CView* view, const UIAttributes& attributes,
                         const IUIDescription* description) const override;
    bool listAttributeNames(std::vector<std::string>& names) const override;
    AttributeValueType attributeTypeOf(const std::string& name) const override;
    bool readAttributeValue(CView* view, const std::string& name, std::string& value,
                            const IUIDescription* description) const override;
};

} // namespace LYRGUI::UIViewCreator
