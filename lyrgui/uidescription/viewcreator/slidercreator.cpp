#include "lyrgui/uidescription/viewcreator/slidercreator.h"

#include "lyrgui/lib/cbitmap.h"
#include "lyrgui/lib/controls/cslider.h"
#include "lyrgui/uidescription/viewcreator/colorattributes.h"
#include "lyrgui/uidescription/viewcreator/creatorsupport.h"
#include "lyrgui/uidescription/viewcreator/uiviewcreator.h"

namespace LYRGUI::UIViewCreator {
namespace {

constexpr AttributeSpec kAttributes[] = {
    {"handle-bitmap", Bitmap},
    {"bitmap-offset", Point},
    {"draw-frame", Boolean},
    {"draw-back", Boolean},
    {"draw-value", Boolean},
    {"draw-value-from-center", Boolean},
    {"draw-value-inverted", Boolean},
    {"frame-width", Float},
    {"draw-frame-color", Color},
    {"draw-back-color", Color},
    {"draw-value-color", Color},
};

constexpr std::pair<const char*, uint32_t> kDrawStyleFlags[] = {
    {"draw-frame", CSlider::kDrawFrame},
    {"draw-back", CSlider::kDrawBack},
    {"draw-value", CSlider::kDrawValue},
    {"draw-value-from-center", CSlider::kDrawValueFromCenter},
    {"draw-value-inverted", CSlider::kDrawInverted},
};

const ColorAttribute<CSlider> kColors[] = {
    {"draw-frame-color", &CSlider::setFrameColor, &CSlider::getFrameColor},
    {"draw-back-color", &CSlider::setBackColor, &CSlider::getBackColor},
    {"draw-value-color", &CSlider::setValueColor, &CSlider::getValueColor},
};

} // namespace

CView* SliderCreator::create(const UIAttributes&, const IUIDescription*) const
{
    return new CSlider(CRect(), nullptr, -1, 0, 0, nullptr, nullptr, CPoint(),
                       CSliderBase::kLeft | CSliderBase::kHorizontal);
}

bool SliderCreator::applyAttributes(CView* view, const UIAttributes& attributes,
                                    const IUIDescription* description) const
{
    auto* slider = dynamic_cast<CSlider*>(view);
    if (!slider)
        return false;
    if (CBitmap* bitmap = nullptr; textToBitmap(attributes.findValue("handle-bitmap"), bitmap, description))
        slider->setHandleBitmap(bitmap);
    if (CPoint offset; attributes.readPoint("bitmap-offset", offset))
        slider->setBackgroundOffset(offset);
    uint32_t style = static_cast<uint32_t>(slider->getDrawStyle());
    for (const auto& [name, bit] : kDrawStyleFlags)
        setFlagFromBoolText(attributes.findValue(name), bit, style);
    slider->setDrawStyle(static_cast<int32_t>(style));
    if (double width = 0.; attributes.readDouble("frame-width", width))
        slider->setFrameWidth(width);
    applyColorAttributes(*slider, kColors, attributes, description);
    return SliderBaseCreator::applyAttributes(view, attributes, description);
}

bool SliderCreator::listAttributeNames(std::vector<std::string>& names) const
{
    SliderBaseCreator::listAttributeNames(names);
    return appendNames(kAttributes, names);
}

AttributeValueType SliderCreator::attributeTypeOf(const std::string& name) const
{
    const AttributeValueType type = typeIn(kAttributes, name);
    return type != Unknown ? type : SliderBaseCreator::attributeTypeOf(name);
}

bool SliderCreator::readAttributeValue(CView* view, const std::string& name, std::string& value,
                                       const IUIDescription* description) const
{
    auto* slider = dynamic_cast<CSlider*>(view);
    if (!slider)
        return false;
    for (const auto& [flagName, bit] : kDrawStyleFlags) {
        if (name == flagName) {
            value = boolText((static_cast<uint32_t>(slider->getDrawStyle()) & bit) != 0);
            return true;
        }
    }
    if (const auto* entry = findColorAttribute(kColors, name))
        return colorToText((slider->*entry->get)(), value, description);
    if (name == "handle-bitmap") {
        // Without a handle the answer is true and the output stays as it was.
        if (slider->getHandleBitmap())
            bitmapToText(slider->getHandleBitmap(), value, description);
    } else if (name == "bitmap-offset") {
        value = UIAttributes::pointToText(slider->getBackgroundOffset());
    } else if (name == "frame-width") {
        value = numberText(slider->getFrameWidth());
    } else {
        return SliderBaseCreator::readAttributeValue(view, name, value, description);
    }
    return true;
}

} // namespace LYRGUI::UIViewCreator
