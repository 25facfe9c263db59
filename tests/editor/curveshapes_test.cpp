/*
 * Compares the waveform tables, the choice of a waveform from a normalized value and the phase
 * that steps through a sine table with numbers worked out by hand. The table checks run from a
 * list of cases, while the index and phase checks call the functions directly with edge values
 * such as NaN, a negative count and a huge step.
 */
#include "framework/editor/curveshapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Corvane::Lyr {
namespace {

struct ShapeCase {
    int32_t w;
    std::vector<float> expected;
};

class WaveformShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(WaveformShapeTest, matchesTheWaveformColumnByColumn)
{
    const ShapeCase c = GetParam();
    // The expected list also sets the count asked for, so a case can't disagree with its own
    // length.
    const std::vector<float> shape = waveformShape(c.w, int32_t(c.expected.size()));
    ASSERT_EQ(shape.size(), c.expected.size());
    for (size_t i = 0; i < shape.size(); ++i)
        EXPECT_NEAR(shape[i], c.expected[i], 1e-5) << "w " << c.w << " entry " << i;
}

const float s = std::sqrt(0.5f);

// With three entries shape 1 is high for 3 / 2 = 1 entry and low for the other two, as the half is
// cut to a whole number.
INSTANTIATE_TEST_SUITE_P(
    SmallCounts, WaveformShapeTest,
    ::testing::Values(
        ShapeCase{0, {0.f, s, 1.f, s, 0.f, -s, -1.f, -s}},
        ShapeCase{1, {1.f, 1.f, 1.f, 1.f, -1.f, -1.f, -1.f, -1.f}},
        ShapeCase{1, {1.f, -1.f, -1.f}},
        ShapeCase{2, {-1.f, -0.75f, -0.5f, -0.25f, 0.f, 0.25f, 0.5f, 0.75f}},
        ShapeCase{3, {1.f, 0.5f, 0.f, -0.5f}},
        // Even: up a quarter, down through the middle, the first half mirrored.
        ShapeCase{4, {0.f, 0.5f, 1.f, 0.5f, 0.f, -0.5f, -1.f, -0.5f}},
        // Odd: one entry short, the last stays 0.
        ShapeCase{4, {0.f, 2.f - 4.f / 7, 2.f - 8.f / 7, 2.f - 12.f / 7, -(2.f - 8.f / 7), -(2.f - 4.f / 7), 0.f}},
        // Under four entries there is no rising quarter.
        ShapeCase{4, {2.f, 2.f - 4.f / 3, 0.f}}, ShapeCase{4, {2.f}}, ShapeCase{0, {0.f}}));

// The product is cut, not rounded: 0.99 x 4 = 3.96 gives 3. A value of 7 clamps to 4, and NaN
// falls to 0.
TEST(WaveformIndexTest, theNormalizedValueTimesFourSelectsTheShape)
{
    EXPECT_EQ(waveformIndexOf(0.), 0);
    EXPECT_EQ(waveformIndexOf(0.5), 2);
    EXPECT_EQ(waveformIndexOf(0.99), 3);
    EXPECT_EQ(waveformIndexOf(1.), 4);
    EXPECT_EQ(waveformIndexOf(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(waveformIndexOf(7.), 4);
    EXPECT_TRUE(waveformShape(2, 0).empty());
    EXPECT_TRUE(waveformShape(2, -5).empty());
}

TEST(SinePhaseTest, advancesByItsStepAndWrapsEvenForHugeSteps)
{
    std::vector<float> table(8);
    fillSineCycle(table.data(), 8);
    SinePhase one(8, 0.2f);
    std::vector<float> seen;
    for (int i = 0; i < 9; ++i)
        seen.push_back(one.next(table));
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(seen[size_t(i)], std::fabs(table[size_t(i)]), 1e-6) << "a step under 1 counts as 1";
    EXPECT_NEAR(seen[8], 0.f, 1e-6);

    SinePhase huge(8, 1e30f);
    huge.next(table);
    // NaN would fail this comparison as well, so the wrapped position must still give a real
    // entry.
    EXPECT_GE(huge.next(table), 0.f) << "wraps without looping for ever";
}

} // namespace
} // namespace Corvane::Lyr
