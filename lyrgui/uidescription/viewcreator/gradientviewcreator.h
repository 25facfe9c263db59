/*
 * Lets UI descriptions build and edit gradient views. Constructing the object registers it with
 * the factory, after which its overrides supply the view, apply and read back its attributes, and
 * report attribute types, permitted texts and numeric ranges by attribute name.
 */
#pragma once
// The creator of gradient views; the older two-colour form becomes a named gradient of
// the description.
#include "lyrgui/uidescription/iviewcreator.h"
#include "lyrgui/uidescription/uiviewfactory.h"

namespace LYRGUI::UIViewCreator {

class GradientViewCreator final : public ViewCreatorAdapter {
public:
    // The class is final, so virtual calls made through this reference already reach its own
    // overrides while the constructor body runs.
    GradientViewCreator() { UIViewFactory::registerCreator(*this); }
    const char* viewClassName() const override { return "CGradientView"; }
    const char* baseClassName() const override { return "CView"; }
    const char* displayName() const override { return "Gradient View"; }
    CView* create(const UIAttributes& attributes, const IUIDescription* description) const override;
    bool applyAttributes(CView* view, const UIAttributes& attributes,
                         const IUIDescription* description) const override;
    bool listAttributeNames(std::vector<std::string>& names) const override;
    AttributeValueType attributeTypeOf(const std::string& name) const override;
    bool readAttributeValue(CView* view, const std::string& name, std::string& value,
                            const IUIDescription* description) const override;
    bool listPossibleValues(const std::string& name, std::vector<const std::string*>& values) const override;
    bool valueRange(const std::string& name, double& minimum, double& maximum) const override;
};

} // namespace LYRGUI::UIViewCreator
