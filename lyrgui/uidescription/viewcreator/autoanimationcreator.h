#pragma once
// The creator of auto animations: frame time and bitmap offset. It stands on the
// multi-bitmap part but answers only for its own two attributes.
#include "lyrgui/uidescription/uiviewfactory.h"
#include "lyrgui/uidescription/viewcreator/multibitmapcontrolcreator.h"

namespace LYRGUI::UIViewCreator {

class AutoAnimationCreator final : public MultiBitmapControlCreator {
public:
    AutoAnimationCreator() { UIViewFactory::registerCreator(*this); }
    const char* viewClassName() const override { return "CAutoAnimation"; }
    const char* baseClassName() const override { return "CControl"; }
    const char* displayName() const override { return "Auto Animation"; }
    CView* create(const UIAttributes& attributes, const IUIDescription* description) const override;
    bool applyAttributes(CView* view, const UIAttributes& attributes,
                         const IUIDescription* description) const override;
    bool listAttributeNames(std::vector<std::string>& names) const override;
    AttributeValueType attributeTypeOf(const std::string& name) const override;
    bool readAttributeValue(CView* view, const std::string& name, std::string& value,
                            const IUIDescription* description) const override;
};

} // namespace LYRGUI::UIViewCreator
