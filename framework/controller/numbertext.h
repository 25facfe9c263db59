#pragma once
// Numbers to and from text for the value conversions, in the classic locale whatever
// locale the host has set: decimal point ".", no digit grouping.
#include <cstdint>
#include <optional>
#include <string>

#include "framework/base/stringview.h"
#include "framework/interfaces/lyr3types.h"

namespace LYR3::Controller {

// Fixed-point notation with exactly precision digits after the point, the last one
// rounded to nearest (precision 0: no point). A negative precision counts as 0.
std::optional<std::string> formatFixed(double value, int32_t precision);
// Decimal digits, a minus sign before a negative number.
std::string formatInteger(int64_t value);

// The C runtime's string-to-number rules: leading white space passed over, an optional
// sign, the longest valid prefix converted (exponent, hexadecimal, infinity and
// not-a-number forms included), anything after it ignored. Nothing when no character
// could be converted or the number overflows or underflows the type (a subnormal
// result counts as underflow).
std::optional<double> parseDouble(StringView text);
// Base 10 into 32 bits, same rules.
std::optional<int32_t> parseInt32(StringView text);

// UTF-8 text and its terminator into a 128-unit text buffer; false, and the buffer
// untouched, when it needs 128 units or more (or is malformed).
bool writeText128(StringView utf8, String128& text);
// A zero-terminated UTF-16 text from the host as UTF-8; at most kMaxInputUnits units are
// read, so a text without terminator is not followed past them. Nothing for a null
// pointer or malformed UTF-16.
constexpr size_t kMaxInputUnits = 1024;
std::optional<std::string> inputText(const char16_t* text);

} // namespace LYR3::Controller
