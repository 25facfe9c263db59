#pragma once
// Float to int32 for coordinates, sizes and counts: a plain cast of an out-of-range
// value is undefined behaviour. The GUI library stands alone, so it keeps this one
// conversion of its own instead of reaching into the plug-in framework for it.
#include <cstdint>
#include <limits>

namespace LYRGUI {

// Toward zero, clamped to the int32 range; NaN gives 0.
template <class T>
constexpr int32_t saturatingTrunc(T x)
{
    if (!(x == x))
        return 0;
    if (x >= T(2147483647.0))
        return std::numeric_limits<int32_t>::max();
    if (x <= T(-2147483648.0))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(x);
}

} // namespace LYRGUI
