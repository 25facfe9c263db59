#pragma once
// Walking UTF-8 by code points, trimming code points off a text's ends, and the
// Unicode white-space test. Malformed input is decoded by the lead byte's bits
// alone, and nothing ever reads past the end of the range.
#include <cstdint>
#include <functional>

#include "lyrgui/lib/utf8text.h"

namespace LYRGUI {

// The length of a sequence from its lead byte: 1 to 4.
uint32_t utf8SequenceLength(uint8_t leadByte);

// Decodes the sequence at pos (missing continuation bytes count as 0) and answers
// the position after it, never past end.
const char* decodeUtf8(const char* pos, const char* end, uint32_t& codePoint);

// Hands each code point to proc until proc answers false; answers the position of
// that code point, or end.
const char* forEachCodePoint(const char* begin, const char* end,
                             const std::function<bool(uint32_t)>& proc);

struct TrimSettings {
    enum Mode : uint8_t { kLeft = 1 << 0, kRight = 1 << 1, kBoth = kLeft | kRight };

    uint8_t mode{kBoth};
    // True for a code point that is to be trimmed.
    std::function<bool(uint32_t)> predicate;
};

// A new text (no cached platform string) less its leading and/or trailing code
// points for which the predicate holds.
Utf8Text trim(const Utf8Text& text, const TrimSettings& settings);

bool isUnicodeWhitespace(uint32_t codePoint);

// A heap copy with the C allocator; null for null or when allocation fails.
char* duplicateCString(const char* str);
// Frees a copy made by duplicateCString; null is ignored.
void releaseDuplicatedCString(char* str);

} // namespace LYRGUI
