#include "lyrgui/uidescription/detail/uicontroltagnode.h"

#include <string>

#include "lyrgui/uidescription/detail/numbertext.h"

namespace LYRGUI::Detail {

UIControlTagNode::UIControlTagNode(std::string_view name, const SharedPointer<UIAttributes>& attributes)
    : UINode(name, attributes)
{
}

int32_t UIControlTagNode::tagValue()
{
    if (cachedTag != kUnknownTag)
        return cachedTag;
    const std::string* text = tagText();
    if (!text)
        return kUnknownTag;
    int32_t tag = kUnknownTag;
    if (text->size() == 6 && text->front() == '\'' && text->back() == '\'') {
        uint32_t code = 0;
        for (size_t i = 1; i < 5; ++i)
            code = (code << 8) | static_cast<uint8_t>((*text)[i]);
        tag = static_cast<int32_t>(code);
    } else {
        int32_t number = 0;
        const char* end = text->data() + text->size();
        const char* stop = readCLong32(text->data(), end, number);
        // The empty text is read whole and gives 0.
        if (stop == end)
            tag = number;
    }
    cachedTag = tag;
    return tag;
}

void UIControlTagNode::setTagText(std::string_view text)
{
    const std::string copy(text);
    attributes()->storeValue("tag", copy);
    cachedTag = kUnknownTag;
}

} // namespace LYRGUI::Detail
