#include "framework/base/textconvert.h"

namespace LYR3 {
namespace {

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

} // namespace

std::optional<std::u16string> utf8ToUtf16(StringView text) {
    std::u16string out;
    out.reserve(text.size());
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        char32_t cp;
        size_t len;
        char32_t minimum;
        if (c < 0x80) {
            out.push_back(char16_t(c));
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            len = 2;
            minimum = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            len = 3;
            minimum = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            len = 4;
            minimum = 0x10000;
        } else {
            return std::nullopt;
        }
        if (n - i < len)
            return std::nullopt;
        for (size_t k = 1; k < len; ++k) {
            if (!isContinuation(p[i + k]))
                return std::nullopt;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return std::nullopt;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(char16_t(0xD800 + (cp >> 10)));
            out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(char16_t(cp));
        }
        i += len;
    }
    return out;
}

std::optional<std::string> utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            if (i + 1 >= text.size())
                return std::nullopt;
            const char32_t lo = text[i + 1];
            if (lo < 0xDC00 || lo > 0xDFFF)
                return std::nullopt;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
            ++i;
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            return std::nullopt;
        }
        if (cp < 0x80) {
            out.push_back(char(cp));
        } else if (cp < 0x800) {
            out.push_back(char(0xC0 | (cp >> 6)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(char(0xE0 | (cp >> 12)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (cp >> 18)));
            out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

std::optional<std::string> utf16ToUtf8(const char16_t* zeroTerminated) {
    if (!zeroTerminated)
        return std::string();
    return utf16ToUtf8(std::u16string_view(zeroTerminated));
}

size_t boundedLength(const char16_t* buffer, size_t maxUnits) {
    if (!buffer)
        return 0;
    size_t n = 0;
    while (n < maxUnits && buffer[n] != 0)
        ++n;
    return n;
}

std::optional<std::string> utf16ToUtf8(const char16_t* buffer, size_t maxUnits) {
    return utf16ToUtf8(std::u16string_view(buffer ? buffer : u"", boundedLength(buffer, maxUnits)));
}

} // namespace LYR3
