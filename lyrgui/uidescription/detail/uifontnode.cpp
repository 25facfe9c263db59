/*
 * Turns a font entry's attributes into a CFontDesc and back. getFont builds the description once
 * and keeps it in font; later calls return that object without looking at the attributes again.
 * setFont goes the other way and rewrites the attributes from the font it is given.
 * freePlatformResources drops only the kept object, so the next getFont builds it anew from the
 * attributes.
 */
#include "lyrgui/uidescription/detail/uifontnode.h"

#include <algorithm>
#include <vector>

#include "lyrgui/lib/platform/iplatformfactory.h"
#include "lyrgui/lib/platform/platformfactory.h"
#include "lyrgui/lib/utf8codepoints.h"
#include "lyrgui/uidescription/detail/numbertext.h"

namespace LYRGUI::Detail {
namespace {

struct StyleWord {
    const char* attribute;
    int32_t bit;
};
// getFont and setFont both walk this table, so a style added here is read and written alike.
constexpr StyleWord kStyleWords[] = {
    {"bold", kFontStyleBold},
    {"italic", kFontStyleItalic},
    {"underline", kFontStyleUnderline},
    {"strike-through", kFontStyleStrikethrough},
};

std::vector<std::string> platformFamilies()
{
    // Without a factory the list stays empty: no alternative then counts as installed and getFont
    // keeps "font-name".
    std::vector<std::string> families;
    if (IPlatformFactory* factory = getPlatformFactory()) {
        factory->getAllFontFamilies([&](const Utf8Text& family) {
            families.push_back(family.getString());
            return true;
        });
    }
    return families;
}

} // namespace

UIFontNode::UIFontNode(std::string_view name, const SharedPointer<UIAttributes>& attributes)
    : UINode(name, attributes)
{
}

UIFontNode::~UIFontNode() noexcept = default;

CFontDesc* UIFontNode::getFont()
{
    if (font)
        return font;
    const std::string* fontName = attributes()->findValue("font-name");
    if (!fontName)
        return nullptr;
    int32_t size = 12;
    if (const std::string* sizeText = attributes()->findValue("size"))
        readCLong32(sizeText->data(), sizeText->data() + sizeText->size(), size);
    int32_t style = 0;
    // Only the exact text "true" sets a bit; "True" or "1" count as off.
    for (const StyleWord& word : kStyleWords) {
        const std::string* text = attributes()->findValue(word.attribute);
        if (text && *text == "true")
            style |= word.bit;
    }
    std::string family = *fontName;
    if (attributes()->containsKey("alternative-font-names")) {
        const auto families = platformFamilies();
        const auto installed = [&](const std::string& name) {
            return std::find(families.begin(), families.end(), name) != families.end();
        };
        // With "font-name" A and the alternatives B and C, of which only C is installed, the loop
        // passes B and takes C. If none is installed, A stays.
        if (!installed(family)) {
            UIAttributes::StringList alternatives;
            attributes()->readStringList("alternative-font-names", alternatives);
            TrimSettings trimming;
            trimming.predicate = isUnicodeWhitespace;
            for (const std::string& alternative : alternatives) {
                const std::string trimmed = trim(Utf8Text(alternative), trimming).getString();
                if (installed(trimmed)) {
                    family = trimmed;
                    break;
                }
            }
        }
    }
    font = adoptNew<CFontDesc>(Utf8Text(family), static_cast<double>(size), style);
    return font;
}

void UIFontNode::setFont(CFontDesc* newFont)
{
    // The font may be this node's own: the new reference is taken first.
    font = newFont;
    // After a null the attributes are untouched, so getFont can still build a font from them.
    if (!font)
        return;
    // The name and the alternatives are copied before removeAll, which discards the strings that
    // findValue points to.
    const std::string* nameText = attributes()->findValue("name");
    const std::string name = nameText ? *nameText : std::string();
    const bool named = nameText != nullptr;
    std::string alternatives;
    alternativeFontNames(alternatives);
    attributes()->removeAll();
    if (named)
        attributes()->storeValue("name", name);
    attributes()->storeValue("font-name", font->getName().getString());
    attributes()->storeValue("size", formatGeneral(font->getSize(), 6));
    // Only set bits are written; words of the former style went with removeAll.
    for (const StyleWord& word : kStyleWords) {
        if (font->getStyle() & word.bit)
            attributes()->storeValue(word.attribute, "true");
    }
    setAlternativeFontNames(alternatives.c_str());
}

bool UIFontNode::alternativeFontNames(std::string& names) const
{
    const std::string* text = attributes()->findValue("alternative-font-names");
    if (!text)
        return false;
    names = *text;
    return true;
}

void UIFontNode::setAlternativeFontNames(const char* names)
{
    if (names && *names)
        attributes()->storeValue("alternative-font-names", names);
    else
        attributes()->removeValue("alternative-font-names");
}

void UIFontNode::freePlatformResources() { font = nullptr; }

} // namespace LYRGUI::Detail
