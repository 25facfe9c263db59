/*
 * Reads and writes numbers through from_chars and to_chars, which ignore the locale, and adds what
 * the C library and stream readings do differently: leading white space, a plus sign, the "0x"
 * prefix, saturation and range results. The readC functions tell by pointer how far they read; the
 * extractStream functions answer success or failure and leave value untouched on failure. Both
 * double readings turn to overflows when from_chars reports a number out of range, since that
 * report does not say in which direction.
 */
#include "lyrgui/uidescription/detail/numbertext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <vector>

namespace LYRGUI::Detail {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char c)
{
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// from_chars leaves the value alone when the number is out of range; strtod then
// answers an infinity or 0. The decimal (or, for hexadecimal, binary) order of
// magnitude tells which.
bool overflows(const char* p, const char* end, bool hex)
{
    const auto digit = hex ? isHexDigit : isDigit;
    const char exponentMark = hex ? 'p' : 'e';
    int64_t integerDigits = 0;
    int64_t leadingZeros = 0;
    bool significant = false;
    bool afterPoint = false;
    for (; p != end; ++p) {
        if (*p == '.') {
            afterPoint = true;
        } else if (digit(*p)) {
            // Zeros before the first significant digit add no integer digits, but those after the
            // point lower the order: "0.001e5" has two, so its magnitude is -(2 + 1) + 5 = 2.
            if (!significant && *p == '0') {
                if (afterPoint)
                    ++leadingZeros;
            } else {
                significant = true;
                if (!afterPoint)
                    ++integerDigits;
            }
        } else {
            break;
        }
    }
    int64_t exponent = 0;
    if (p != end && (*p == exponentMark || *p == exponentMark - 32)) {
        ++p;
        bool negative = false;
        if (p != end && (*p == '+' || *p == '-'))
            negative = *p++ == '-';
        // The cap keeps the product within 64 bits however many exponent digits follow.
        for (; p != end && isDigit(*p); ++p)
            exponent = std::min<int64_t>(exponent * 10 + (*p - '0'), 1'000'000'000);
        if (negative)
            exponent = -exponent;
    }
    // A hexadecimal digit is worth four binary orders: "100p1020" gives 4 * 2 + 1020 = 1028, an
    // overflow. The sign of the sum is enough, because the number is already known to be out of
    // range.
    const int64_t perDigit = hex ? 4 : 1;
    const int64_t magnitude = integerDigits > 0 ? perDigit * (integerDigits - 1) + exponent
                                                : -perDigit * (leadingZeros + 1) + exponent;
    return magnitude > 0;
}

// Answers p, with value untouched, when no number starts there. A number out of range still moves
// the end past its text, so the caller goes on behind it.
const char* fromChars(const char* p, const char* end, double& value, std::chars_format format)
{
    double v = 0.;
    const auto r = std::from_chars(p, end, v, format);
    if (r.ec == std::errc::invalid_argument)
        return p;
    if (r.ec == std::errc::result_out_of_range)
        v = overflows(p, r.ptr, format == std::chars_format::hex)
                ? std::numeric_limits<double>::infinity()
                : 0.;
    value = v;
    return r.ptr;
}

} // namespace

bool isCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

const char* readCDouble(const char* begin, const char* end, double& value)
{
    const char* p = begin;
    while (p != end && isCSpace(*p))
        ++p;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-'))
        negative = *p++ == '-';
    // from_chars would take a second sign; strtod does not.
    if (p == end || *p == '+' || *p == '-')
        return begin;
    double v = 0.;
    const char* stop = p;
    if (end - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        const char* h = p + 2;
        // from_chars knows no "0x", so the prefix is skipped by hand. Asking for a digit first
        // keeps it from taking "inf", "nan" or a minus sign after the prefix.
        const bool hasDigits =
            h != end && (isHexDigit(*h) || (*h == '.' && h + 1 != end && isHexDigit(h[1])));
        stop = hasDigits ? fromChars(h, end, v, std::chars_format::hex) : h;
        if (stop == h) {
            // Only the "0" before the 'x' is a number.
            v = 0.;
            stop = p + 1;
        }
    } else {
        stop = fromChars(p, end, v, std::chars_format::general);
        if (stop == p)
            return begin;
    }
    // The sign is applied to the finished value, so "-0" keeps its negative zero and "-inf" its
    // direction.
    value = negative ? -v : v;
    return stop;
}

const char* readCLong32(const char* begin, const char* end, int32_t& value)
{
    const char* p = begin;
    while (p != end && isCSpace(*p))
        ++p;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-'))
        negative = *p++ == '-';
    if (p == end || !isDigit(*p)) {
        // Unlike readCDouble, this sets value even when there is no number.
        value = 0;
        return begin;
    }
    int64_t magnitude = 0;
    // The cap lies far outside 32 bits yet leaves room for the next product, so the loop can pass
    // over every digit and the end is right for long numbers too. "-99999999999" ends as
    // -2147483648.
    for (; p != end && isDigit(*p); ++p)
        magnitude = std::min<int64_t>(magnitude * 10 + (*p - '0'), int64_t(1) << 40);
    const int64_t signedValue = negative ? -magnitude : magnitude;
    value = static_cast<int32_t>(std::clamp<int64_t>(signedValue, std::numeric_limits<int32_t>::min(),
                                                     std::numeric_limits<int32_t>::max()));
    return p;
}

bool extractStreamDouble(std::string_view text, double& value)
{
    size_t i = 0;
    while (i < text.size() && isCSpace(text[i]))
        ++i;
    // Gathers the longest run of characters that could belong to a number, and only then converts
    // it. Letters other than the exponent mark end the run, so "inf" and "nan" fail here.
    std::string number;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        number += text[i++];
    bool mantissa = false, point = false, exponent = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            number += c;
            mantissa = true;
        } else if (c == '.' && !point && !exponent) {
            number += c;
            point = true;
        } else if ((c == 'e' || c == 'E') && !exponent && mantissa) {
            number += 'e';
            exponent = true;
            if (i + 1 < text.size() && (text[i + 1] == '+' || text[i + 1] == '-'))
                number += text[++i];
        } else {
            break;
        }
    }
    const char* p = number.data();
    const char* end = p + number.size();
    // from_chars refuses a leading plus sign.
    if (p != end && *p == '+')
        ++p;
    double v = 0.;
    const auto r = std::from_chars(p, end, v, std::chars_format::general);
    // The whole run must convert: "1.5x" gathers "1.5" and reads, while "1e" gathers "1e",
    // converts only the "1" and fails.
    if (r.ptr != end || p == end)
        return false;
    if (r.ec == std::errc::result_out_of_range) {
        // The minus sign is stepped over because overflows would stop at it before seeing a digit.
        if (overflows(*p == '-' ? p + 1 : p, end, false))
            return false;
        v = *p == '-' ? -0. : 0.;
    } else if (r.ec != std::errc()) {
        return false;
    }
    value = v;
    return true;
}

bool extractStreamInt32(std::string_view text, int32_t& value)
{
    size_t i = 0;
    while (i < text.size() && isCSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const size_t digits = i;
    int64_t magnitude = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        // Checked at each digit so that the product cannot overflow. The exact limits wait until
        // the sign is known, as 2147483648 fits only when negative.
        if (magnitude > int64_t(1) << 32)
            return false;
    }
    if (i == digits)
        return false;
    const int64_t v = negative ? -magnitude : magnitude;
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        return false;
    value = static_cast<int32_t>(v);
    return true;
}

std::string formatGeneral(double value, int precision)
{
    precision = std::clamp(precision, 0, 1000);
    // The spare 64 characters hold what comes on top of the digits: sign, point, leading zeros and
    // exponent. With precision 3, 1234.5 becomes "1.23e+03".
    std::vector<char> buffer(static_cast<size_t>(precision) + 64);
    const auto r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                 std::chars_format::general, precision);
    if (r.ec != std::errc())
        return {};
    return std::string(buffer.data(), r.ptr);
}

} // namespace LYRGUI::Detail
