/*
 * Checks the clamping and range mapping helpers with plain numbers, including crossed bounds, NaN
 * and a range of zero width.
 */
#include "lyrgui/lib/controls/algorithm.h"

#include <limits>

#include "tests/gui/support/guitest.h"

namespace LYRGUI::TestPlatform {
namespace {

using AlgorithmTest = GuiTest;

TEST_F(AlgorithmTest, clampToRangeLetsTheUpperBoundWinAndTurnsNaNIntoIt)
{
    EXPECT_EQ(clampToRange(0.5f, 0.f, 1.f), 0.5f);
    EXPECT_EQ(clampToRange(-0.5f, 0.f, 1.f), 0.f);
    EXPECT_EQ(clampToRange(1.5f, 0.f, 1.f), 1.f);
    // The bounds are crossed, 3 below and 2 above, and the upper one is returned although the
    // input is smaller than both.
    EXPECT_EQ(clampToRange(0.5f, 3.f, 2.f), 2.f);
    EXPECT_EQ(clampToRange(std::numeric_limits<float>::quiet_NaN(), 0.f, 1.f), 1.f);
    EXPECT_EQ(clampToUnit(std::numeric_limits<double>::quiet_NaN()), 1.);
    EXPECT_EQ(clampToUnit(-2.), 0.);
}

TEST_F(AlgorithmTest, theRangeMappingsInvertEachOther)
{
    EXPECT_EQ(normalizedFromPlain(15.f, 10.f, 20.f), 0.5f);
    EXPECT_EQ(plainFromNormalized(0.25f, 10.f, 20.f), 12.5f);
    // 0.75 maps to -4 + 0.75 * 8 = 2 and back to (2 + 4) / 8 = 0.75, which floats hold exactly.
    EXPECT_EQ(normalizedFromPlain(plainFromNormalized(0.75f, -4.f, 4.f), -4.f, 4.f), 0.75f);
}

TEST_F(AlgorithmTest, anEmptyRangeIsReportedAndComputedRegardless)
{
    (void)normalizedFromPlain(1.f, 2.f, 2.f);
    (void)plainFromNormalized(0.5f, 2.f, 2.f);
    // Each of the two calls reports once and still returns. Their results are not checked.
    EXPECT_EQ(takeAssertions(), (std::vector<std::string>{"maxValue - minValue != 0.",
                                                          "maxValue - minValue != 0."}));
}

} // namespace
} // namespace LYRGUI::TestPlatform
