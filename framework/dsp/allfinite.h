#pragma once
// Whether every value is finite: the cheap test, once per block, of whether NaN or
// infinite input has reached the state of a recurrence.
#include <cmath>

namespace Corvane::Lyr::DSP {

template <class... V>
inline bool allFinite(V... values)
{
    return (std::isfinite(static_cast<double>(values)) && ...);
}

} // namespace Corvane::Lyr::DSP
