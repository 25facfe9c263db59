/*
 * Reads the colour from the entry's attributes once, at construction; setColor later replaces the
 * attributes and the kept value together.
 */
#include "lyrgui/uidescription/detail/uicolornode.h"

#include <string>

#include "lyrgui/uidescription/detail/hexcolor.h"
#include "lyrgui/uidescription/detail/numbertext.h"

namespace LYRGUI::Detail {

UIColorNode::UIColorNode(std::string_view name, const SharedPointer<UIAttributes>& attributes)
    : UINode(name, attributes)
{
    uint8_t* channels[] = {&value.red, &value.green, &value.blue, &value.alpha};
    const char* names[] = {"red", "green", "blue", "alpha"};
    for (int i = 0; i < 4; ++i) {
        if (const std::string* text = this->attributes()->findValue(names[i])) {
            int32_t channel = 0;
            // Only the low byte is kept below: "256" gives 0 and "-1" gives 255.
            readCLong32(text->data(), text->data() + text->size(), channel);
            *channels[i] = static_cast<uint8_t>(static_cast<uint32_t>(channel) & 0xFF);
        }
    }
    // Read after the single channels and so stronger than them, with "rgba" last. A text that does
    // not parse leaves the colour as it stands.
    for (const char* key : {"rgb", "rgba"}) {
        if (const std::string* text = this->attributes()->findValue(key))
            parseHexColorString(*text, value);
    }
}

void UIColorNode::setColor(const CColor& color)
{
    const std::string* nameText = attributes()->findValue("name");
    const bool named = nameText != nullptr;
    // Copied before removeAll, which would take away the text that nameText points to.
    const std::string name = named ? *nameText : std::string();
    attributes()->removeAll();
    if (named)
        attributes()->storeValue("name", name);
    attributes()->storeValue("rgba", colorToString(color));
    value = color;
}

} // namespace LYRGUI::Detail
