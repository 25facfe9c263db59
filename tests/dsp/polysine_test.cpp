// The polynomial sine and cosine against the C runtime's, over the hum's and the
// filters' ranges and beyond. The C
// runtimes differ next to the zeros, so they are compared at the scale of the peak.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

#include "framework/dsp/polysine.h"

namespace Corvane::Lyr::DSP {
namespace {

TEST(PolySine, MatchesTheSine)
{
    for (const double range : {2.0 * std::numbers::pi, 1000.0}) {
        double worst = 0.0;
        for (int i = -200000; i <= 200000; ++i) {
            const double x = range * i / 200000.0;
            worst = std::max(worst, std::fabs(polySine(x) - std::sin(x)));
        }
        EXPECT_LE(worst, 2.3e-16) << range;  // an ulp of values near 1
    }
    EXPECT_EQ(polySine(0.0), 0.0);
    EXPECT_EQ(polySine(std::numbers::pi / 2), 1.0);
    EXPECT_EQ(polySine(-std::numbers::pi / 2), -1.0);
    // Next to a zero the rest keeps its precision: sin of the double nearest pi.
    EXPECT_NEAR(polySine(std::numbers::pi), 1.2246467991473532e-16, 1e-31);
    EXPECT_NEAR(polySine(-2.0 * std::numbers::pi), 2.4492935982947064e-16, 1e-31);
    EXPECT_TRUE(std::isnan(polySine(std::nan(""))));
}

TEST(PolySine, CosineMatchesTheCosine)
{
    // Brisano's legacy filter takes the cosine of 0 to about 2.3 radians; Fennoch's
    // coefficient and sweep stay within a few turns.
    for (const double range : {2.0 * std::numbers::pi, 1000.0}) {
        double worst = 0.0;
        for (int i = -200000; i <= 200000; ++i) {
            const double x = range * i / 200000.0;
            worst = std::max(worst, std::fabs(polyCosine(x) - std::cos(x)));
        }
        EXPECT_LE(worst, 2.3e-16) << range;
    }
    EXPECT_EQ(polyCosine(0.0), 1.0);
    EXPECT_EQ(polyCosine(std::numbers::pi), -1.0);
    EXPECT_NEAR(polyCosine(std::numbers::pi / 2), 6.123233995736766e-17, 1e-32);
    // Rounded to 32 bits, within an ulp of the single-precision functions there (which
    // are not always the nearest float themselves).
    for (float w = 0.0f; w < 2.4f; w += 1e-5f) {
        const float c = static_cast<float>(polyCosine(w)), s = static_cast<float>(polySine(w));
        ASSERT_LE(std::fabs(c - std::cos(w)), std::nextafter(std::fabs(c), 2.0f) - std::fabs(c)) << w;
        ASSERT_LE(std::fabs(s - std::sin(w)), std::nextafter(std::fabs(s), 2.0f) - std::fabs(s)) << w;
    }
    EXPECT_TRUE(std::isnan(polyCosine(std::nan(""))));
}

TEST(PolySine, PairsGiveTheSinesOfEachLaneBitForBit)
{
    // Lanes in the same quarter and in different ones, at the quarter borders, past the
    // int32 range of quarter turns, and what is no number.
    const double inf = std::numeric_limits<double>::infinity();
    const double specials[] = {0.0, -0.0, std::numbers::pi / 4, -std::numbers::pi / 4, 3 * std::numbers::pi / 4,
                               std::numbers::pi, 6.2831, 1e-310, 3.3e9, -3.3e9, 1e300, inf, -inf, std::nan("")};
    const auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (const double a : specials) {
        for (const double b : specials) {
            const DoublePair s = polySinePair(DoublePair{a, b});
            EXPECT_TRUE(same(s[0], polySine(a)) && same(s[1], polySine(b))) << a << ", " << b;
        }
    }
    for (int i = -100000; i <= 100000; ++i) {
        const double a = 1000.0 * i / 100000.0, b = 0.0123 * i;
        const DoublePair s = polySinePair(DoublePair{a, b});
        ASSERT_TRUE(same(s[0], polySine(a)) && same(s[1], polySine(b))) << a << ", " << b;
    }
}

} // namespace
} // namespace Corvane::Lyr::DSP
