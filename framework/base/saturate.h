#pragma once
// The one way to turn a floating-point value into an int32: a plain cast of an
// out-of-range value is undefined behaviour.
#include <cmath>
#include <cstdint>
#include <limits>

namespace Corvane::Lyr {

// Toward zero, clamped to the int32 range; NaN gives 0.
template <class T>
constexpr int32_t saturatingTrunc(T x) {
    if (!(x == x))
        return 0;
    if (x >= T(2147483647.0))
        return std::numeric_limits<int32_t>::max();
    if (x <= T(-2147483648.0))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(x);
}

// Toward zero with the x86 conversion's answer for what does not fit: INT32_MIN for
// NaN and for every value outside the int32 range, at both ends.
template <class T>
constexpr int32_t x86Trunc(T x) {
    if (!(x == x) || x >= T(2147483648.0) || x <= T(-2147483649.0))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(x);
}

// Nearest, halves away from zero, clamped like saturatingTrunc.
template <class T>
int32_t saturatingRound(T x) {
    return saturatingTrunc(std::round(x));
}

} // namespace Corvane::Lyr
