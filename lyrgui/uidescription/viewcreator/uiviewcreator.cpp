#include "lyrgui/uidescription/viewcreator/uiviewcreator.h"

#include <cstdio>

#include "lyrgui/lib/cbitmap.h"
#include "lyrgui/uidescription/uidescription.h"

namespace LYRGUI::UIViewCreator {

bool colorToText(const CColor& color, std::string& text, const IUIDescription* description)
{
    if (description) {
        if (const char* name = description->nameOfColor(color)) {
            text = name;
            return true;
        }
    }
    char code[10];
    std::snprintf(code, sizeof(code), "#%02x%02x%02x%02x", color.red, color.green, color.blue, color.alpha);
    text = code;
    return true;
}

bool textToColor(const std::string* text, CColor& color, const IUIDescription* description)
{
    if (!text)
        return false;
    if (text->empty()) {
        color = CColor(255, 255, 255, 0);
        return true;
    }
    return description && description->colorByName(*text, color);
}

bool textToBitmap(const std::string* text, CBitmap*& bitmap, const IUIDescription* description)
{
    if (!text)
        return false;
    bitmap = text->empty() || !description ? nullptr : description->bitmapByName(*text);
    return true;
}

bool bitmapToText(const CBitmap* bitmap, std::string& text, const IUIDescription* description)
{
    if (!bitmap)
        return false;
    if (description) {
        if (const char* name = description->nameOfBitmap(bitmap)) {
            text = name;
            return true;
        }
    }
    const ResourceDescription& resource = bitmap->getResourceDescription();
    if (resource.type == ResourceDescription::kByName && resource.u.name)
        text = resource.u.name;
    else
        text = std::to_string(resource.u.id);
    return true;
}

bool textToFont(const std::string* text, CFontDesc*& font, const IUIDescription* description)
{
    CFontDesc* named = text && description ? description->fontByName(*text) : nullptr;
    if (!named)
        return false;
    font = named;
    return true;
}

bool fontToText(const CFontDesc* font, std::string& text, const IUIDescription* description)
{
    const char* name = font && description ? description->nameOfFont(font) : nullptr;
    if (!name)
        return false;
    text = name;
    return true;
}

CGradient* gradientNamed(const std::string& name, const IUIDescription* description)
{
    return description ? description->gradientByName(name) : nullptr;
}

std::string gradientName(const CGradient* gradient, const IUIDescription* description)
{
    const char* name = gradient && description ? description->nameOfGradient(gradient) : nullptr;
    return name ? name : "";
}

void ensureGradientName(const IUIDescription* description, CGradient* gradient, const std::string& baseName)
{
    if (!description || !gradient || description->nameOfGradient(gradient))
        return;
    auto* owner = dynamic_cast<UIDescription*>(const_cast<IUIDescription*>(description));
    if (!owner)
        return;
    owner->changeGradient(owner->unusedGradientName(baseName), gradient);
}

void setFlagFromBoolText(const std::string* text, uint32_t mask, uint32_t& flags)
{
    if (!text)
        return;
    if (*text == "true")
        flags |= mask;
    else
        flags &= ~mask;
}

bool collectSharedListValues(const std::string& name, std::vector<const std::string*>& values)
{
    static const std::string kOrientation[] = {"horizontal", "vertical"};
    static const std::string kTruncate[] = {"none", "head", "tail"};
    if (name == "orientation") {
        for (const std::string& text : kOrientation)
            values.push_back(&text);
        return true;
    }
    if (name == "truncate-mode") {
        for (const std::string& text : kTruncate)
            values.push_back(&text);
        return true;
    }
    return false;
}

} // namespace LYRGUI::UIViewCreator
