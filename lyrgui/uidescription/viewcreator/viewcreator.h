/*
 * Declares the creator that ends the chain of base classes, since its own base name is null. Its
 * methods work on any non-null CView and need no cast to a narrower class. Constructing an object
 * registers it with the view factory.
 */
#pragma once
// The creator of "CView": plain views, and the attributes every view has, applied
// last in every chain.
#include "lyrgui/uidescription/iviewcreator.h"

namespace LYRGUI::UIViewCreator {

class ViewCreator final : public ViewCreatorAdapter {
public:
    ViewCreator();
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
    // Answers true for "opacity" alone, with the limits 0 and 1.
    bool valueRange(const std::string& name, double& minimum, double& maximum) const override;
};

} // namespace LYRGUI::UIViewCreator
