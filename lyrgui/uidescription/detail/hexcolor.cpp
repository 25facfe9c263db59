/*
 * Turns a hex colour text into four channel bytes; the length and the '#' are checked first, so
 * that channel can read two characters at fixed offsets without a bounds check of its own.
 */
#include "lyrgui/uidescription/detail/hexcolor.h"

#include <cstdint>

namespace LYRGUI::Detail {
namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

uint8_t channel(std::string_view text, size_t pos)
{
    const int high = hexValue(text[pos]);
    if (high < 0)
        return 0;
    const int low = hexValue(text[pos + 1]);
    // A lone first digit is the value itself, not the high half: "f?" gives 15, not 240.
    return static_cast<uint8_t>(low < 0 ? high : high * 16 + low);
}

} // namespace

bool parseHexColorString(std::string_view text, CColor& color)
{
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        return false;
    color.red = channel(text, 1);
    color.green = channel(text, 3);
    color.blue = channel(text, 5);
    color.alpha = text.size() == 9 ? channel(text, 7) : 255;
    return true;
}

} // namespace LYRGUI::Detail
