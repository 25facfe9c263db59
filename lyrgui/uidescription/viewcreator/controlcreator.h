#pragma once
// The creator of "CControl": a plain control for that class, and the five
// attributes every control has, applied after the control's own creators.
#include "lyrgui/lib/controls/ccontrol.h"
#include "lyrgui/uidescription/iviewcreator.h"

namespace LYRGUI::UIViewCreator {

// A control that draws like a plain view.
class CControlCreatorDummyControl : public CControl {
public:
    CControlCreatorDummyControl();
    CControlCreatorDummyControl(const CControlCreatorDummyControl& other) = default;
    void draw(CDrawContext* context) override;
    CBaseObject* clone() const override { return newCopy(); }
    CControlCreatorDummyControl* newCopy() const { return new CControlCreatorDummyControl(*this); }
};

class ControlCreator final : public ViewCreatorAdapter {
public:
    ControlCreator();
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
};

} // namespace LYRGUI::UIViewCreator
