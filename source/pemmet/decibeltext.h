#pragma once

#include <cstdint>

#include "framework/interfaces/lyr3types.h"

// Output's value texts and their parsing: 20 * log10 of the normalized value itself
// (not of the gain the processor applies), two decimals, right-aligned in six
// characters, and minus infinity from -199 dB down.

namespace Corvane::Lyr::Pemmet {

// Always 0.
int32_t formatDecibels(double normalized, LYR3::String128& text);

// 0 with the value limited to 0..1; 1 (normalized untouched) for a text without a
// number, a number out of a double's range, or not a number.
int32_t parseValueText(const char16_t* text, double& normalized);

double decibelsToPlain(double normalized);
double decibelsToNormalized(double plain);

} // namespace Corvane::Lyr::Pemmet
