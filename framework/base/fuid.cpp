#include "framework/base/fuid.h"

namespace Corvane {
namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

bool FUID::fromString(std::string_view text) {
    if (text.size() == 38 && text.front() == '{' && text.back() == '}')
        text = text.substr(1, 36);
    if (text.size() != 36)
        return false;
    // Digits of each group as written; the first three groups are stored little-endian.
    static constexpr int groupLength[5] = {8, 4, 4, 4, 12};
    uint8_t parsed[16];
    size_t pos = 0;
    int out = 0;
    for (int g = 0; g < 5; ++g) {
        if (g > 0) {
            if (text[pos] != '-')
                return false;
            ++pos;
        }
        const int first = out;
        for (int i = 0; i < groupLength[g]; i += 2) {
            const int hi = hexValue(text[pos]);
            const int lo = hexValue(text[pos + 1]);
            if (hi < 0 || lo < 0)
                return false;
            parsed[out++] = uint8_t(hi * 16 + lo);
            pos += 2;
        }
        if (g < 3) {
            for (int a = first, b = out - 1; a < b; ++a, --b) {
                const uint8_t t = parsed[a];
                parsed[a] = parsed[b];
                parsed[b] = t;
            }
        }
    }
    std::memcpy(bytes_, parsed, 16);
    return true;
}

std::string FUID::toString() const {
    static constexpr char digits[] = "0123456789ABCDEF";
    // Byte order of each written position (first three groups reversed).
    static constexpr int order[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
    std::string s;
    s.reserve(38);
    s += '{';
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            s += '-';
        const uint8_t b = bytes_[order[i]];
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    s += '}';
    return s;
}

} // namespace Corvane
