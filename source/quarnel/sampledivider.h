#pragma once
// Sample Divider: a normalized value x stands for a capture every rnd(64 x^2) + 1 samples
// (1 to 65), so that the low dividers get most of the travel. The processor and the
// controller use the same mapping.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "framework/base/saturate.h"
#include "framework/interfaces/lyr3types.h"

namespace Corvane::Lyr::Quarnel {

inline constexpr int32_t kMinimumDivider = 1;
inline constexpr int32_t kMaximumDivider = 65;

// Halves round away from zero; values outside 0..1 (and NaN) give the nearest end.
// Rounded by hand, as the kernel does it every sub-block while the divider glides.
inline int32_t sampleDivider(double x)
{
    const double steps = 64.0 * x * x;
    if (!(steps >= 0.5))
        return kMinimumDivider;
    if (steps >= 63.5)
        return kMaximumDivider;
    const int32_t whole = static_cast<int32_t>(steps);
    // The fraction is exact.
    return whole + (steps - whole >= 0.5 ? 1 : 0) + 1;
}

// The normalized value of a divider; fractions are truncated and the divider limited to 1..65.
inline double sampleDividerNormalized(double divider)
{
    const double d = std::clamp(divider, double(kMinimumDivider), double(kMaximumDivider));
    return std::sqrt((saturatingTrunc(d) - 1) / 64.0);
}

// The divider's integer text; answers 0, or 1 when it does not fit the buffer.
int32_t formatSampleDivider(double x, LYR3::String128& text);
// Any number is taken and limited to 1..65 before its fraction is dropped; text that is
// not a number answers 1 and leaves x alone.
int32_t parseSampleDivider(const char16_t* text, double& x);

} // namespace Corvane::Lyr::Quarnel
