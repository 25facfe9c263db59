#pragma once
// The value functions of the controls: clamping and the mapping between a plain
// value and its normalized position in a range.
#include "lyrgui/lib/assertion.h"

namespace LYRGUI {

// The upper bound wins when lo > hi, and a NaN argument yields hi: every control
// value stays a number within its bounds.
template <typename T>
constexpr T clampToRange(T x, T lo, T hi)
{
    const T t = lo > x ? lo : x;
    return hi > t ? t : hi;
}

template <typename T>
constexpr T clampToUnit(T x)
{
    return clampToRange(x, static_cast<T>(0), static_cast<T>(1));
}

// An empty range is reported and computed regardless; callers that can meet one
// test for it first.
inline float normalizedFromPlain(float value, float minValue, float maxValue)
{
    LYRGUI_ASSERT_TEXT(maxValue - minValue != 0.f, "maxValue - minValue != 0.",
                       "min and max value must be different");
    return (value - minValue) / (maxValue - minValue);
}

inline float plainFromNormalized(float normalized, float minValue, float maxValue)
{
    LYRGUI_ASSERT_TEXT(maxValue - minValue != 0.f, "maxValue - minValue != 0.",
                       "min and max value must be different");
    return minValue + normalized * (maxValue - minValue);
}

} // namespace LYRGUI
