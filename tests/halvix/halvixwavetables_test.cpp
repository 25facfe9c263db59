/*
 * Checks the four oscillator waveform tables against closed-form shapes, first at chosen indices
 * through the typed accessor, then across the whole length of the double tables. The float tables
 * are checked only against the double ones in that second pass, so an error in a double entry
 * shows up there first.
 */
#include "source/halvix/halvixwavetables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace Corvane::Lyr::Halvix {
namespace {

// The values are the first index into the tables, so their order must match the order in which the
// tables are stored.
enum { kSquare, kSinus, kSaw, kTriangle };

template <class T>
class WaveTablesTest : public ::testing::Test {};
using SampleTypes = ::testing::Types<float, double>;
TYPED_TEST_SUITE(WaveTablesTest, SampleTypes);

// The indices sit on both sides of each corner, such as 99 and 100 on the square, where an
// off-by-one in a segment bound would show.
TYPED_TEST(WaveTablesTest, SpotEntries)
{
    using T = TypeParam;
    const WaveTables<T>& t = waveTables<T>();
    const struct {
        int table, index;
        double value;
    } cases[] = {
        {kSquare, 0, 1.0},      {kSquare, 99, -0.98},  {kSquare, 100, -1.0},    {kSquare, 1999, -1.0},
        {kSquare, 2000, -1.0},  {kSquare, 2099, 0.98}, {kSquare, 2100, 1.0},    {kSquare, 3999, 1.0},
        {kSinus, 0, 0.0},       {kSinus, 1000, 1.0},   {kSinus, 3000, -1.0},    {kSaw, 0, 1.0},
        {kSaw, 199, -0.99},     {kSaw, 200, -1.0},     {kSaw, 3999, 0.99947368421052631},
        {kTriangle, 0, -1.0},   {kTriangle, 2000, 1.0}, {kTriangle, 3999, -0.999},
    };
    for (const auto& c : cases) {
        // EXPECT_FLOAT_EQ allows 4 ulps; the doubles get an absolute bound, which also works for
        // the expected zero.
        if constexpr (sizeof(T) == 4)
            EXPECT_FLOAT_EQ(t[c.table][c.index], float(c.value)) << c.table << "[" << c.index << "]";
        else
            EXPECT_NEAR(t[c.table][c.index], c.value, 1e-15) << c.table << "[" << c.index << "]";
    }
    // Where the formulas are exact, so are the tables.
    EXPECT_EQ(t[kSinus][1000], T(1));
    EXPECT_EQ(t[kSinus][3000], T(-1));
    EXPECT_EQ(t[kSaw][200], T(-1));
    EXPECT_EQ(t[kTriangle][2000], T(1));
}

// Every entry is its formula evaluated in double (the sine within an ulp of the platform's
// own), and the float tables hold the doubles rounded.
TEST(WaveTables, EntriesAreTheFormulasInDoubleAndTheFloatsTheirRounding)
{
    for (int i = 0; i < kWaveTableSize; ++i) {
        const double square = i <= 99 ? 1.0 - i / 50.0 : i <= 1999 ? -1.0 : i <= 2099 ? (i - 2000) / 50.0 - 1.0 : 1.0;
        // The comparison below is exact, so keep the grouping: regrouping the terms may change the
        // last bit. At 200 it gives 400 / 3800 - 1 - 0.10526... = -1.
        const double saw = i <= 199 ? 1.0 - i / 100.0 : ((i + i) / 3800.0 - 1.0) - 0.10526315789473684;
        const double triangle = i <= 2000 ? i / 1000.0 - 1.0 : 1.0 - (i - 2000) / 1000.0;
        EXPECT_EQ(kWaveTables64[kSquare][i], square) << i;
        EXPECT_EQ(kWaveTables64[kSaw][i], saw) << i;
        EXPECT_EQ(kWaveTables64[kTriangle][i], triangle) << i;
        // One cycle spans 4000 entries, so index 1000 is sin(pi / 2) = 1. The bound lies just
        // above 2^-52, about 2.22e-16.
        const double sinus = std::sin(i * std::numbers::pi / 2000.0);
        EXPECT_LE(std::fabs(kWaveTables64[kSinus][i] - sinus), 2.3e-16) << i;
        for (int w = 0; w < kWaveformCount; ++w)
            ASSERT_EQ(kWaveTables32[w][i], static_cast<float>(kWaveTables64[w][i])) << w << "[" << i << "]";
    }
}

} // namespace
} // namespace Corvane::Lyr::Halvix
