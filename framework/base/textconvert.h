#pragma once
// UTF-8 <-> UTF-16 conversion. Inside the bundle text is UTF-8; across the host
// boundary it is UTF-16. Malformed input (invalid or overlong UTF-8, encoded
// surrogates, code points above U+10FFFF, unpaired UTF-16 surrogates) answers
// nullopt: nothing throws, so nothing can escape into the host. The functions keep
// no state and may run on several threads at once.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "framework/base/stringview.h"

namespace LYR3 {

std::optional<std::u16string> utf8ToUtf16(StringView text);
std::optional<std::string> utf16ToUtf8(std::u16string_view text);
// The units before the first zero unit; null gives an empty text.
std::optional<std::string> utf16ToUtf8(const char16_t* zeroTerminated);
// Text in a fixed buffer of maxUnits: read up to the first zero unit or the buffer's
// end, whichever comes first, so a missing terminator never reads past it.
std::optional<std::string> utf16ToUtf8(const char16_t* buffer, size_t maxUnits);

// Number of units before the first zero unit, at most maxUnits.
size_t boundedLength(const char16_t* buffer, size_t maxUnits);

} // namespace LYR3
