#pragma once
// Parameter id -> normalized value: what a state load or program import hands to the
// audio thread, and what a save hook hands to the state writer.
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace LYR3 {

using ParameterValueMap = std::unordered_map<uint32_t, double>;

// A value read from a state or program, made safe for ramps and kernels: clamped to
// [0, 1], and fallback (the parameter's default) when it is not a number.
inline double sanitizeNormalized(double value, double fallback)
{
    if (std::isnan(value))
        return fallback;
    return value < 0.0 ? 0.0 : (value > 1.0 ? 1.0 : value);
}

} // namespace LYR3
