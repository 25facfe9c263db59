#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "source/pemmet/shaperstate.h"

// From a driven sample to its transfer-table entry.

namespace Corvane::Lyr::Pemmet {

// Folds x into -1..1: magnitudes 1 to 3 fold back down to -1, 3 to 5 rise again to +1,
// above 5 stay at +1; the sign of x is kept.
inline double foldShaperInput(double x)
{
    const double u = std::fabs(x);
    double g = u;
    if (u > 1.0)
    {
        g = 2.0 - u;
        if (g < -1.0)
            g = u - 4.0 < 1.0 ? u - 4.0 : 1.0;
    }
    return x < 0.0 ? -g : g;
}

// The table entry for a driven sample. 32-bit kernels round the index to float before
// truncating, so they can pick the neighbour of the 64-bit kernels' entry. The mirror
// makes y = +1 (index 4096) read entry 4094; the mask keeps any input in the table.
template <typename T>
inline int32_t shaperTablePosition(double x)
{
    // r lies in 0..4096 for every number, so only NaN needs the x86 conversion's answer,
    // INT32_MIN, which masks to entry 0.
    const double r = (foldShaperInput(x) + 1.0) * 2048.0;
    int32_t i;
    if constexpr (std::is_same_v<T, float>)
    {
        const float f = static_cast<float>(r);
        i = f == f ? static_cast<int32_t>(f) : std::numeric_limits<int32_t>::min();
    }
    else
    {
        i = r == r ? static_cast<int32_t>(r) : std::numeric_limits<int32_t>::min();
    }
    const int32_t p = i <= kShaperTableSize - 1 ? i : 2 * (kShaperTableSize - 1) - i;
    return p & (kShaperTableSize - 1);
}

} // namespace Corvane::Lyr::Pemmet
