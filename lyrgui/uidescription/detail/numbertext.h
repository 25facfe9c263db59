#pragma once
// Number texts of the UI description in the classic locale, without touching the
// process locale: the C library's strtod and strtol readings, the formatted stream
// extractions, and the %g form.
#include <cstdint>
#include <string>
#include <string_view>

namespace LYRGUI::Detail {

// Space, tab, line feed, vertical tab, form feed, carriage return.
bool isCSpace(char c);

// As strtod reads: white space, a sign, then a decimal or hexadecimal number,
// infinity or NaN; an overflow gives an infinity and an underflow 0. Answers the end
// of what was read, or begin when no number was.
const char* readCDouble(const char* begin, const char* end, double& value);
// As strtol with base 10 reads, saturated to 32 bits on every platform.
const char* readCLong32(const char* begin, const char* end, int32_t& value);

// As a formatted stream extraction reads (sign, digits, one point, an exponent after
// digits): characters after the value are ignored, but a value that is cut short or
// out of range fails. An underflow reads as 0.
bool extractStreamDouble(std::string_view text, double& value);
bool extractStreamInt32(std::string_view text, int32_t& value);

// The %g form with that many significant digits.
std::string formatGeneral(double value, int precision);

} // namespace LYRGUI::Detail
