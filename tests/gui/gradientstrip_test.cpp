// A gradient sampled into a row of premultiplied pixels: each pixel the colour at its
// centre, the end colours beyond the end stops, alpha premultiplied.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "lyrgui/lib/platform/common/gradientstrip.h"

namespace LYRGUI {
namespace {

using Pixels = std::vector<uint32_t>;
// The values are position, red, green, blue and alpha, with the colour not yet premultiplied.
constexpr GradientStripStop kRed{0., 1., 0., 0., 1.};
constexpr GradientStripStop kBlue{1., 0., 0., 1., 1.};

// Works on its own copy, so the shared constants keep their positions.
GradientStripStop at(GradientStripStop s, double position)
{
    s.position = position;
    return s;
}

TEST(GradientStrip, EachPixelHoldsTheColourAtItsCentre)
{
    // Expected pixels read 0xAARRGGBB. For two stops and four pixels the first centre is 1/8: red
    // is 7/8 of 255, or 223 (DF), and blue 1/8, or 32 (20). With stops at 0.4 and 0.6 the centres
    // 3/8 and 5/8 fall just outside them, so no mixed pixel appears. At alpha 1/4, white becomes
    // 64 (40) in all four channels.
    const struct {
        const char* name;
        std::vector<GradientStripStop> stops;
        uint32_t count;
        Pixels expected;
    } cases[] = {
        // Centres at 1/8, 3/8, 5/8, 7/8 of the way.
        {"two stops", {kRed, kBlue}, 4, {0xFFDF0020, 0xFF9F0060, 0xFF60009F, 0xFF2000DF}},
        {"in any order", {kBlue, kRed}, 4, {0xFFDF0020, 0xFF9F0060, 0xFF60009F, 0xFF2000DF}},
        {"end colours beyond the end stops", {at(kRed, 0.4), at(kBlue, 0.6)}, 4,
         {0xFFFF0000, 0xFFFF0000, 0xFF0000FF, 0xFF0000FF}},
        {"a hard edge where two stops meet", {kRed, at(kRed, 0.5), at(kBlue, 0.5), kBlue}, 4,
         {0xFFFF0000, 0xFFFF0000, 0xFF0000FF, 0xFF0000FF}},
        {"one stop fills the row", {at(kBlue, 0.3)}, 3, {0xFF0000FF, 0xFF0000FF, 0xFF0000FF}},
        {"alpha premultiplied", {{0., 1., 1., 1., 0.}, {1., 1., 1., 1., 1.}}, 2, {0x40404040, 0xBFBFBFBF}},
        {"no stops: transparent", {}, 2, {0u, 0u}},
        {"a stop of no place is left out",
         {kRed, at(kBlue, std::numeric_limits<double>::quiet_NaN()), {1., 0., 1., 0., 1.}}, 2,
         {0xFFBF4000, 0xFF40BF00}},
        {"channels beyond 0 to 1 stop there", {{0., 2., -1., std::nan(""), 3.}}, 1, {0xFFFF0000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(makeGradientStrip(c.stops, c.count), c.expected);
    }
}

TEST(GradientStrip, ALongRowRunsEvenlyBetweenItsStops)
{
    const Pixels row = makeGradientStrip({kRed, kBlue}, 256);
    ASSERT_EQ(row.size(), 256u);
    for (size_t i = 1; i < row.size(); ++i) {
        // Blue rises by 255/256 a pixel, so neighbours differ by 0 or 1. The casts to int let a
        // fall show as a negative step instead of wrapping.
        const int step = static_cast<int>(row[i] & 0xFF) - static_cast<int>(row[i - 1] & 0xFF);
        EXPECT_TRUE(step == 0 || step == 1) << i;
        // Red falls as blue rises, and their rounding must still add up to 255.
        EXPECT_EQ((row[i] >> 16 & 0xFF) + (row[i] & 0xFF), 255u) << i;
    }
    EXPECT_TRUE(makeGradientStrip({kRed, kBlue}, 0).empty());
}

} // namespace
} // namespace LYRGUI
