#pragma once
// The part of the knob creators: angles, knob range, value inset and zoom factor of
// every knob. Angles are degrees in a document and radians in the knob.
#include "lyrgui/uidescription/iviewcreator.h"

namespace LYRGUI::UIViewCreator {

class KnobBaseCreator : public ViewCreatorAdapter {
public:
    bool applyAttributes(CView* view, const UIAttributes& attributes,
                         const IUIDescription* description) const override;
    bool listAttributeNames(std::vector<std::string>& names) const override;
    AttributeValueType attributeTypeOf(const std::string& name) const override;
    bool readAttributeValue(CView* view, const std::string& name, std::string& value,
                            const IUIDescription* description) const override;
};

} // namespace LYRGUI::UIViewCreator
