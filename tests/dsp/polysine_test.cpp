// The polynomial sine against the C runtime's, over the hum's range and beyond. The C
// runtimes differ next to the zeros, so they are compared at the scale of the peak.
#include <gtest/gtest.h>

#include <cmath>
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

} // namespace
} // namespace Corvane::Lyr::DSP
