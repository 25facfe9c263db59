#pragma once
// The view creators of the effects' own controls. They hold no attributes of their own
// (but the six-state button's two): the factory applies those of the library class each
// names as its base. All five register while the library starts, in this order and
// before the library's own creators, and stay registered.
#include "lyrgui/uidescription/iviewcreator.h"

namespace LYRGUI {

class KnobControlCreator : public ViewCreatorAdapter {
public:
    const char* viewClassName() const override { return "KnobControl"; }
    const char* baseClassName() const override { return "CAnimKnob"; }
    const char* displayName() const override { return "Knob Control"; }
    CView* create(const UIAttributes& attributes, const IUIDescription* description) const override;
};

class SegmentButtonControlCreator : public ViewCreatorAdapter {
public:
    const char* viewClassName() const override { return "SegmentButtonControl"; }
    const char* baseClassName() const override { return "CSegmentButton"; }
    const char* displayName() const override { return "SegmentButton Control"; }
    CView* create(const UIAttributes& attributes, const IUIDescription* description) const override;
};

class SliderControlCreator : public ViewCreatorAdapter {
public:
    const char* viewClassName() const override { return "SliderControl"; }
    const char* baseClassName() const override { return "CSlider"; }
    const char* displayName() const override { return "Slider Control"; }
    CView* create(const UIAttributes& attributes, const IUIDescription* description) const override;
};

class GlowControlCreator : public ViewCreatorAdapter {
public:
    const char* viewClassName() const override { return "GlowControl"; }
    const char* baseClassName() const override { return "CControl"; }
    const char* displayName() const override { return "Glow Control"; }
    CView* create(const UIAttributes& attributes, const IUIDescription* description) const override;
};

class SixStateButtonCreator : public ViewCreatorAdapter {
public:
    const char* viewClassName() const override { return "SixStateButton"; }
    const char* baseClassName() const override { return "COnOffButton"; }
    const char* displayName() const override { return "SixState Button"; }
    CView* create(const UIAttributes& attributes, const IUIDescription* description) const override;
    bool applyAttributes(CView* view, const UIAttributes& attributes, const IUIDescription* description) const override;
    bool listAttributeNames(std::vector<std::string>& names) const override;
    AttributeValueType attributeTypeOf(const std::string& name) const override;
    bool readAttributeValue(CView* view, const std::string& name, std::string& value,
                            const IUIDescription* description) const override;
};

} // namespace LYRGUI
