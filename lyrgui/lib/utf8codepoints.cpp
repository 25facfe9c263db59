/*
 * Decodes UTF-8 one sequence at a time; the forward walk and the trimming both rest on that
 * decoder. The lead byte alone fixes how far a step goes, and a step covers at least one byte
 * while bytes are left, so the loops come to an end. Trimming walks forward from the front, then
 * backward through what is left, and copies the remaining bytes into a new text.
 */
#include "lyrgui/lib/utf8codepoints.h"

#include <cstdlib>
#include <cstring>

namespace LYRGUI {

// Tests the bits from the top down: 0xE2 (1110 0010) falls through the first two tests and gives
// 3. Bit 0x40 is not looked at, so a stray continuation byte such as 0x85 gives 2 and is not
// rejected.
uint32_t utf8SequenceLength(uint8_t b)
{
    if ((b & 0x80) == 0)
        return 1;
    if ((b & 0x20) == 0)
        return 2;
    if ((b & 0x10) == 0)
        return 3;
    return 4;
}

const char* decodeUtf8(const char* pos, const char* end, uint32_t& codePoint)
{
    const auto byteAt = [&](uint32_t i) -> uint32_t {
        return pos + i < end ? static_cast<uint8_t>(pos[i]) : 0u;
    };
    const uint32_t b = byteAt(0);
    const uint32_t length = utf8SequenceLength(static_cast<uint8_t>(b));
    switch (length) {
    case 1: codePoint = b; break;
    case 2: codePoint = ((b & 0x1F) << 6) | (byteAt(1) & 0x3F); break;
    case 3: codePoint = ((b & 0x0F) << 12) | ((byteAt(1) & 0x3F) << 6) | (byteAt(2) & 0x3F); break;
    default:
        codePoint = ((b & 0x07) << 18) | ((byteAt(1) & 0x3F) << 12) | ((byteAt(2) & 0x3F) << 6) |
                    (byteAt(3) & 0x3F);
        break;
    }
    // Compares lengths so that no pointer beyond end is ever formed; a sequence cut short by the
    // end is used up whole.
    return end - pos > static_cast<std::ptrdiff_t>(length) ? pos + length : end;
}

const char* forEachCodePoint(const char* begin, const char* end,
                             const std::function<bool(uint32_t)>& proc)
{
    const char* pos = begin;
    while (pos < end) {
        uint32_t codePoint = 0;
        const char* next = decodeUtf8(pos, end, codePoint);
        if (!proc(codePoint))
            return pos;
        pos = next;
    }
    return end;
}

Utf8Text trim(const Utf8Text& text, const TrimSettings& settings)
{
    const char* begin = text.begin();
    const char* end = text.end();
    if (!settings.predicate)
        return Utf8Text(std::string(begin, end));
    if (settings.mode & TrimSettings::kLeft)
        begin = forEachCodePoint(begin, end, settings.predicate);
    if (settings.mode & TrimSettings::kRight) {
        // With U+00A0 at the end (C2 A0), start steps from A0 back to C2, and both bytes go in one
        // pass.
        while (end > begin) {
            // Step back to the lead byte of the last sequence: at most four bytes in
            // all, never before the first byte.
            const char* start = end - 1;
            if (static_cast<uint8_t>(*start) & 0x80) {
                while (start > begin && end - start < 4 &&
                       (static_cast<uint8_t>(*start) & 0xC0) == 0x80)
                    --start;
            }
            uint32_t codePoint = 0;
            decodeUtf8(start, end, codePoint);
            if (!settings.predicate(codePoint))
                break;
            end = start;
        }
    }
    return Utf8Text(std::string(begin, end));
}

bool isUnicodeWhitespace(uint32_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 ||
           (c >= 0x2000 && c <= 0x200B) || c == 0x202F || c == 0x205F || c == 0x3000 ||
           c == 0xFEFF;
}

// The terminator is part of the copied size. The block comes from malloc, so it has to go back
// through releaseDuplicatedCString, not through delete.
char* duplicateCString(const char* str)
{
    if (!str)
        return nullptr;
    const std::size_t size = std::strlen(str) + 1;
    auto* copy = static_cast<char*>(std::malloc(size));
    if (copy)
        std::memcpy(copy, str, size);
    return copy;
}

void releaseDuplicatedCString(char* str) { std::free(str); }

} // namespace LYRGUI
