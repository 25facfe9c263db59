/*
 * Declares the creator for CVuMeter, which registers itself with the view factory when
 * constructed. It handles only the meter's own attributes and names CControl as its base, leaving
 * the rest to the creators further down the chain.
 */
#pragma once
// The creator of VU meters: off-bitmap, LED count, orientation and decrease step.
#include "lyrgui/uidescription/iviewcreator.h"
#include "lyrgui/uidescription/uiviewfactory.h"

namespace LYRGUI::UIViewCreator {

class VuMeterCreator final : public ViewCreatorAdapter {
public:
    VuMeterCreator() { UIViewFactory::registerCreator(*this); }
    const char* viewClassName() const override { return "CVuMeter"; }
    // Must match the viewClassName of another creator, since the link between creators is made by
    // name.
    const char* baseClassName() const override { return "CControl"; }
    const char* displayName() const override { return "VU Meter"; }
    CView* create(const UIAttributes& attributes, const IUIDescription* description) const override;
    bool applyAttributes(CView* view, const UIAttributes& attributes,
                         const IUIDescription* description) const override;
    bool listAttributeNames(std::vector<std::string>& names) const override;
    AttributeValueType attributeTypeOf(const std::string& name) const override;
    bool readAttributeValue(CView* view, const std::string& name, std::string& value,
                            const IUIDescription* description) const override;
    // Offers choices for "orientation" only, the one attribute of type List.
    bool listPossibleValues(const std::string& name, std::vector<const std::string*>& values) const override;
};

} // namespace LYRGUI::UIViewCreator
