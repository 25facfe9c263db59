#pragma once
// UTF-8 and UTF-16 into each other for the library's own editing. Nothing throws:
// an invalid sequence, an overlong form or a lone surrogate becomes U+FFFD.
#include <string>
#include <string_view>

namespace LYRGUI {

std::u16string utf8ToUtf16(std::string_view text);
std::string utf16ToUtf8(std::u16string_view text);

} // namespace LYRGUI
