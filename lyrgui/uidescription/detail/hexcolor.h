#pragma once
// Colour texts of the UI description: "#rrggbb" (opaque) or "#rrggbbaa".
#include <string_view>

#include "lyrgui/lib/ccolor.h"

namespace LYRGUI::Detail {

// Each channel reads its two characters as base 16 up to the first other character
// ("1z" is 1); false, the colour untouched, for any other length or first character.
bool parseHexColorString(std::string_view text, CColor& color);

} // namespace LYRGUI::Detail
