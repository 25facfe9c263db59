// The power of two without a library call against the C runtime's: exact at whole
// exponents (Depth's bit counts), within an ulp elsewhere.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "framework/dsp/poweroftwo.h"

namespace Corvane::Lyr::DSP {
namespace {

TEST(PowerOfTwo, ExactAtWholeExponents)
{
    for (int k = -1022; k <= 1023; ++k)
        ASSERT_EQ(powerOfTwo(k), std::ldexp(1.0, k)) << k;
}

TEST(PowerOfTwo, WithinAnUlpOfTheRuntimes)
{
    std::mt19937_64 random(21);
    std::uniform_real_distribution<double> exponent(-60.0, 60.0);
    int differing = 0;
    for (int i = 0; i < 400000; ++i) {
        const double y = i % 2 ? exponent(random) : 24.0 * i / 400000.0;
        const double expected = std::exp2(y);
        const double got = powerOfTwo(y);
        const double ulp = std::nextafter(expected, 2.0 * expected) - expected;
        ASSERT_LE(std::fabs(got - expected), ulp) << y;
        differing += got != expected;
    }
    // Rounded as the runtimes round it but for rare ties.
    EXPECT_LT(differing, 4000);
}

// Just below 0 the rest of the whole power once rounded up to a whole octave, one past
// the table's end.
TEST(PowerOfTwo, TinyNegativeExponents)
{
    for (const double y : {-std::numeric_limits<double>::denorm_min(), -1e-300, -1e-18, -1e-17})
        EXPECT_EQ(powerOfTwo(y), 1.0) << y;
    EXPECT_EQ(powerOfTwo(-0.0), 1.0);
}

TEST(PowerOfTwo, OutsideTheRange)
{
    EXPECT_EQ(powerOfTwo(1024.0), std::numeric_limits<double>::infinity());
    EXPECT_EQ(powerOfTwo(1e300), std::numeric_limits<double>::infinity());
    EXPECT_EQ(powerOfTwo(-1023.0), 0.0);
    EXPECT_EQ(powerOfTwo(-std::numeric_limits<double>::infinity()), 0.0);
    EXPECT_TRUE(std::isnan(powerOfTwo(std::nan(""))));
}

} // namespace
} // namespace Corvane::Lyr::DSP
