/*
 * Checks the conversions from floating point to int32_t where a plain cast would be undefined:
 * beyond the range, at infinity and for NaN.
 */
#include "framework/base/saturate.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Corvane::Lyr;

namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

TEST(Saturate, TruncatesInRangeAndClampsOutside) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double x;
        int32_t clamped;
        int32_t x86;
    };
    // 2147483648 is one above the largest int32_t: the clamping form answers kMax, the x86 form
    // kMin, its answer to everything out of range and to NaN.
    const Case cases[] = {
        {2.9, 2, 2},           {-2.9, -2, -2},         {2147483647.0, kMax, kMax}, {2147483648.0, kMax, kMin},
        {-2147483648.0, kMin, kMin}, {-2147483649.5, kMin, kMin}, {1e300, kMax, kMin}, {inf, kMax, kMin},
        {-inf, kMin, kMin},    {nan, 0, kMin},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(saturatingTrunc(c.x), c.clamped) << c.x;
        EXPECT_EQ(x86Trunc(c.x), c.x86) << c.x;
    }
    EXPECT_EQ(saturatingTrunc(3.5e9f), kMax);
    // Halves round away from zero.
    EXPECT_EQ(saturatingRound(2.5), 3);
    EXPECT_EQ(saturatingRound(-2.5), -3);
}

} // namespace
