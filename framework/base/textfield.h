#pragma once
// Copies of text into the fixed, zero-terminated fields of host records: 8-bit
// fields, and UTF-16 fields of 64 or 128 units. A field of n units holds at most
// n - 1 units of text and its terminator; no copy ever leaves a field unterminated.
#include <cstddef>
#include <string_view>

#include "framework/base/stringview.h"

namespace LYR3 {

constexpr size_t kString128Units = 128;

// Stores text (UTF-8, converted) with its terminator when it needs fewer than n
// units and answers true; a longer or malformed text answers false and leaves the
// field untouched. Units after the terminator keep what they held.
bool copyToString64(StringView text, char16_t* field, size_t n);
// copyToString64 with n = 128: 127 units fit, 128 or more are refused.
bool copyToString128(StringView text, char16_t* field);

// UTF-16 text already at hand into a 128-unit field: the first min(length, 127)
// units and a terminator; longer text is cut, never left unterminated.
void copyUtf16To128(const char16_t* text, size_t length, char16_t* field);

// For texts that must be shown even when long (list entries, menu items): UTF-8 text
// converted and cut to n - 1 units plus a terminator. A cut never splits a surrogate
// pair. Malformed text answers false and leaves the field untouched.
bool copyToStringTruncated(StringView text, char16_t* field, size_t n);
// UTF-16 counterpart of copyToStringTruncated.
void copyUtf16Truncated(std::u16string_view text, char16_t* field, size_t n);

// 8-bit text and a terminator into a field of size bytes; a text of size bytes or
// more is refused (false, field untouched).
bool copyToField8(StringView text, char* field, size_t size);

} // namespace LYR3
