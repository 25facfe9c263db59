#include "framework/controller/numbertext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

#include "framework/base/textconvert.h"
#include "framework/base/textfield.h"

namespace LYR3::Controller {

namespace {

bool isCSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Passes over white space and one sign; answers whether the sign was a minus.
const char* skipSpaceAndSign(const char* p, const char* end, bool& negative) {
    while (p != end && isCSpace(*p))
        ++p;
    negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    return p;
}

} // namespace

std::optional<std::string> formatFixed(double value, int32_t precision) {
    // Enough for any double in fixed notation with the digits a 127-unit text can hold;
    // longer results fail here or at the field.
    char buffer[512];
    const int digits = std::clamp<int32_t>(precision, 0, 160);
    const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, digits);
    if (ec != std::errc())
        return std::nullopt;
    return std::string(buffer, ptr);
}

std::string formatInteger(int64_t value) {
    char buffer[24];
    const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, ptr) : std::string();
}

std::optional<double> parseDouble(StringView text) {
    const char* p = text.data();
    const char* end = p + text.size();
    bool negative = false;
    p = skipSpaceAndSign(p, end, negative);
    if (p == end || *p == '+' || *p == '-')
        return std::nullopt;
    double value = 0.0;
    std::from_chars_result r{p, std::errc::invalid_argument};
    if (end - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        // from_chars would take a second sign after the prefix; the runtime does not.
        r = p + 2 != end && p[2] == '-' ? std::from_chars_result{p + 2, std::errc::invalid_argument}
                                        : std::from_chars(p + 2, end, value, std::chars_format::hex);
        if (r.ec == std::errc::invalid_argument) {
            // "0x" without hexadecimal digits: the runtime converts the "0".
            value = 0.0;
            r = {p + 1, std::errc()};
        }
    } else {
        r = std::from_chars(p, end, value, std::chars_format::general);
    }
    if (r.ec != std::errc())
        return std::nullopt;
    // The runtime reports a result below the normal range (a subnormal) as underflow
    // too, where from_chars only refuses one that rounds to zero.
    if (value != 0.0 && std::fabs(value) < std::numeric_limits<double>::min())
        return std::nullopt;
    return negative ? -value : value;
}

std::optional<int32_t> parseInt32(StringView text) {
    const char* p = text.data();
    const char* end = p + text.size();
    bool negative = false;
    p = skipSpaceAndSign(p, end, negative);
    uint64_t magnitude = 0;
    const auto r = std::from_chars(p, end, magnitude, 10);
    if (r.ec != std::errc())
        return std::nullopt;
    if (negative) {
        if (magnitude > uint64_t(INT32_MAX) + 1)
            return std::nullopt;
        return static_cast<int32_t>(-static_cast<int64_t>(magnitude));
    }
    if (magnitude > uint64_t(INT32_MAX))
        return std::nullopt;
    return static_cast<int32_t>(magnitude);
}

bool writeText128(StringView utf8, String128& text) {
    return copyToString128(utf8, text);
}

std::optional<std::string> inputText(const char16_t* text) {
    if (!text)
        return std::nullopt;
    return utf16ToUtf8(text, kMaxInputUnits);
}

} // namespace LYR3::Controller
