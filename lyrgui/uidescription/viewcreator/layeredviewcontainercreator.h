/*
 * Registers itself with the view factory on construction and supplies CLayeredViewContainer views.
 * The overrides add one attribute to the creator interface.
 */
#pragma once
// The creator of layered containers: their z-index.
#include "lyrgui/uidescription/iviewcreator.h"
#include "lyrgui/uidescription/uiviewfactory.h"

namespace LYRGUI::UIViewCreator {

class LayeredViewContainerCreator final : public ViewCreatorAdapter {
public:
    LayeredViewContainerCreator() { UIViewFactory::registerCreator(*this); }
    const char* viewClassName() const override { return "CLayeredViewContainer"; }
    // Says which view class this one builds on; the creator itself derives from ViewCreatorAdapter
    // and makes no call to a container creator, so listAttributeNames gives just the layered
    // container's own attribute.
    const char* baseClassName() const override { return "CViewContainer"; }
    const char* displayName() const override { return "Layered View Container"; }
    CView* create(const UIAttributes& attributes, const IUIDescription* description) const override;
    bool applyAttributes(CView* view, const UIAttributes& attributes,
                         const IUIDescription* description) const override;
    bool listAttributeNames(std::vector<std::string>& names) const override;
    AttributeValueType attributeTypeOf(const std::string& name) const override;
    bool readAttributeValue(CView* view, const std::string& name, std::string& value,
                            const IUIDescription* description) const override;
};

} // namespace LYRGUI::UIViewCreator
