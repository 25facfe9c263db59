#pragma once
// The part of the switch creators: the inverse-bitmap flag and the multi-bitmap
// attributes.
#include "lyrgui/uidescription/iviewcreator.h"

namespace LYRGUI::UIViewCreator {

class SwitchBaseCreator : public ViewCreatorAdapter {
public:
    bool applyAttributes(CView* view, const UIAttributes& attributes,
                         const IUIDescription* description) const override;
    bool listAttributeNames(std::vector<std::string>& names) const override;
    AttributeValueType attributeTypeOf(const std::string& name) const override;
    bool readAttributeValue(CView* view, const std::string& name, std::string& value,
                            const IUIDescription* description) const override;
};

} // namespace LYRGUI::UIViewCreator
