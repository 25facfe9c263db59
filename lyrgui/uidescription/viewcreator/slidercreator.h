#pragma once
// The creator of sliders: handle bitmap, offsets, draw-style flags, frame width and
// colours, then the slider part.
#include "lyrgui/uidescription/uiviewfactory.h"
#include "lyrgui/uidescription/viewcreator/sliderbasecreator.h"

namespace LYRGUI::UIViewCreator {

class SliderCreator final : public SliderBaseCreator {
public:
    SliderCreator() { UIViewFactory::registerCreator(*this); }
    const char* viewClassName() const override { return "CSlider"; }
    const char* baseClassName() const override { return "CControl"; }
    const char* displayName() const override { return "Slider"; }
    CView* create(const UIAttributes& attributes, const IUIDescription* description) const override;
    bool applyAttributes(CView* view, const UIAttributes& attributes,
                         const IUIDescription* description) const override;
    bool listAttributeNames(std::vector<std::string>& names) const override;
    AttributeValueType attributeTypeOf(const std::string& name) const override;
    bool readAttributeValue(CView* view, const std::string& name, std::string& value,
                            const IUIDescription* description) const override;
};

} // namespace LYRGUI::UIViewCreator
