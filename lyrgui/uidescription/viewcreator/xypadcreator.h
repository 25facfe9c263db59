/*
 * Declares the creator for CXYPad, which registers itself with the view factory on construction
 * and names CParamDisplay as its base. Only the handle bitmap is dealt with here.
 */
#pragma once
// The creator of XY pads: the handle bitmap; the display attributes follow.
#include "lyrgui/uidescription/iviewcreator.h"
#include "lyrgui/uidescription/uiviewfactory.h"

namespace LYRGUI::UIViewCreator {

class XYPadCreator final : public ViewCreatorAdapter {
public:
    XYPadCreator() { UIViewFactory::registerCreator(*this); }
    const char* viewClassName() const override { return "CXYPad"; }
    const char* baseClassName() const override { return "CParamDisplay"; }
    const char* displayName() const override { return "XY Pad"; }
    CView* create(const UIAttributes& attributes, const IUIDescription* description) const override;
    bool applyAttributes(CView* view, const UIAttributes& attributes,
                         const IUIDescription* description) const override;
    bool listAttributeNames(std::vector<std::string>& names) const override;
    AttributeValueType attributeTypeOf(const std::string& name) const override;
    // Answers false when the pad has no handle bitmap, so false does not by itself mean that the
    // name is unknown.
    bool readAttributeValue(CView* view, const std::string& name, std::string& value,
                            const IUIDescription* description) const override;
};

} // namespace LYRGUI::UIViewCreator
