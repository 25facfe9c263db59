#pragma once
// The creator of segment buttons: style, selection mode, segment titles, font,
// colours, gradients, geometry, alignment and truncation.
#include "lyrgui/uidescription/iviewcreator.h"
#include "lyrgui/uidescription/uiviewfactory.h"

namespace LYRGUI::UIViewCreator {

class SegmentButtonCreator final : public ViewCreatorAdapter {
public:
    SegmentButtonCreator() { UIViewFactory::registerCreator(*this); }
    const char* viewClassName() const override { return "CSegmentButton"; }
    const char* baseClassName() const override { return "CControl"; }
    const char* displayName() const override { return "Segment Button"; }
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
