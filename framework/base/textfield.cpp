#include "framework/base/textfield.h"

#include <algorithm>
#include <cstring>

#include "framework/base/textconvert.h"

namespace LYR3 {

bool copyToString64(StringView text, char16_t* field, size_t n) {
    if (!field || n == 0)
        return false;
    const auto converted = utf8ToUtf16(text);
    if (!converted || converted->size() >= n)
        return false;
    std::copy(converted->begin(), converted->end(), field);
    field[converted->size()] = 0;
    return true;
}

bool copyToString128(StringView text, char16_t* field) { return copyToString64(text, field, kString128Units); }

void copyUtf16Truncated(std::u16string_view text, char16_t* field, size_t n) {
    if (!field || n == 0)
        return;
    size_t m = std::min(text.size(), n - 1);
    // Keep a surrogate pair whole: drop a high surrogate whose partner was cut off.
    if (m > 0 && m < text.size() && text[m - 1] >= 0xD800 && text[m - 1] <= 0xDBFF)
        --m;
    std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(m), field);
    field[m] = 0;
}

void copyUtf16To128(const char16_t* text, size_t length, char16_t* field) {
    if (!field)
        return;
    if (!text)
        length = 0;
    const size_t m = std::min(length, kString128Units - 1);
    if (m > 0)
        std::memmove(field, text, m * sizeof(char16_t));
    field[m] = 0;
}

bool copyToStringTruncated(StringView text, char16_t* field, size_t n) {
    if (!field || n == 0)
        return false;
    const auto converted = utf8ToUtf16(text);
    if (!converted)
        return false;
    copyUtf16Truncated(*converted, field, n);
    return true;
}

bool copyToField8(StringView text, char* field, size_t size) {
    if (!field || text.size() >= size)
        return false;
    if (!text.empty())
        std::memcpy(field, text.data(), text.size());
    field[text.size()] = 0;
    return true;
}

} // namespace LYR3
