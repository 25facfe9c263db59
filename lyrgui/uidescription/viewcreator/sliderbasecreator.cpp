#include "lyrgui/uidescription/viewcreator/sliderbasecreator.h"

#include "lyrgui/lib/controls/cslider.h"
#include "lyrgui/uidescription/viewcreator/creatorsupport.h"
#include "lyrgui/uidescription/viewcreator/uiviewcreator.h"

namespace LYRGUI::UIViewCreator {
namespace {

constexpr AttributeSpec kAttributes[] = {
    {"mode", List}, {"orientation", List}, {"reverse-orientation", Boolean}, {"handle-offset", Point},
    {"zoom-factor", Float},
};

const ListTexts& modeTexts()
{
    static const ListTexts texts{"touch", "relative touch", "free click", "ramp", "use global"};
    return texts;
}

} // namespace

bool SliderBaseCreator::applyAttributes(CView* view, const UIAttributes& attributes, const IUIDescription*) const
{
    auto* slider = dynamic_cast<CSliderBase*>(view);
    if (!slider)
        return false;
    if (const std::string* text = attributes.findValue("free-click"))
        slider->setSliderMode(*text == "true" ? CSliderMode::FreeClick : CSliderMode::Touch);
    if (const int32_t index = listIndexOf(modeTexts(), attributes.findValue("mode")); index >= 0)
        slider->setSliderMode(static_cast<CSliderMode>(index));
    if (CPoint offset; attributes.readPoint("handle-offset", offset))
        slider->setOffsetHandle(offset);
    if (float zoom = 0.f; readFloat(attributes, "zoom-factor", zoom))
        slider->setZoomFactor(zoom);
    if (const std::string* text = attributes.findValue("orientation")) {
        int32_t style = slider->getStyle();
        if (*text == "vertical")
            style = (style & ~CSliderBase::kHorizontal) | CSliderBase::kVertical;
        else
            style = (style & ~CSliderBase::kVertical) | CSliderBase::kHorizontal;
        slider->setStyle(style);
    }
    if (const std::string* text = attributes.findValue("reverse-orientation")) {
        int32_t style = slider->getStyle();
        const bool reverse = *text == "true";
        if (style & CSliderBase::kVertical) {
            style &= reverse ? ~CSliderBase::kBottom : ~CSliderBase::kTop;
            style |= reverse ? CSliderBase::kTop : CSliderBase::kBottom;
        } else if (style & CSliderBase::kHorizontal) {
            style &= reverse ? ~CSliderBase::kLeft : ~CSliderBase::kRight;
            style |= reverse ? CSliderBase::kRight : CSliderBase::kLeft;
        }
        slider->setStyle(style);
    }
    return true;
}

bool SliderBaseCreator::listAttributeNames(std::vector<std::string>& names) const
{
    return appendNames(kAttributes, names);
}

AttributeValueType SliderBaseCreator::attributeTypeOf(const std::string& name) const
{
    return typeIn(kAttributes, name);
}

bool SliderBaseCreator::readAttributeValue(CView* view, const std::string& name, std::string& value,
                                           const IUIDescription*) const
{
    auto* slider = dynamic_cast<CSliderBase*>(view);
    if (!slider)
        return false;
    const int32_t style = slider->getStyle();
    if (name == "mode") {
        return listTextAt(modeTexts(), static_cast<int32_t>(slider->getSliderMode()), value);
    } else if (name == "orientation") {
        value = style & CSliderBase::kVertical ? "vertical" : "horizontal";
    } else if (name == "reverse-orientation") {
        const bool reversed =
            ((style & CSliderBase::kVertical) && (style & CSliderBase::kTop)) ||
            ((style & CSliderBase::kHorizontal) && (style & CSliderBase::kRight));
        value = boolText(reversed);
    } else if (name == "handle-offset") {
        value = UIAttributes::pointToText(slider->getOffsetHandle());
    } else if (name == "zoom-factor") {
        value = numberText(slider->getZoomFactor());
    } else {
        return false;
    }
    return true;
}

bool SliderBaseCreator::listPossibleValues(const std::string& name, std::vector<const std::string*>& values) const
{
    if (name == "orientation")
        return collectSharedListValues(name, values);
    if (name != "mode")
        return false;
    appendListTexts(modeTexts(), values);
    return true;
}

} // namespace LYRGUI::UIViewCreator
