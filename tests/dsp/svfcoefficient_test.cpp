#include "framework/dsp/svfcoefficient.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Corvane::Lyr::DSP::stableSvfCoefficient;

// The largest magnitude of the band state over n samples of a unit impulse.
double impulsePeak(double f, double q, int n)
{
    double low = 0.0, band = 0.0, peak = 0.0;
    for (int i = 0; i < n; ++i) {
        const double x = i == 0 ? 1.0 : 0.0;
        low += f * band;
        const double high = x - low - q * band;
        band += f * high;
        peak = std::fmax(peak, std::fabs(band));
        if (!(peak < 1e12))
            return INFINITY;
    }
    return peak;
}

// Fennoch's and Sulvadra's dampings and a few around them.
constexpr double kDampings[] = {2.0 / 7.0, 1.0 / 10.16, 0.02, 0.7, 1.5};

TEST(StableSvfCoefficient, LeavesEveryCoefficientBelowTheMeetingOfThePoles)
{
    for (double q : kDampings)
        for (double f = 0.001; f < 2.0 - q; f += 0.001)
            ASSERT_EQ(stableSvfCoefficient(f, q), f) << q;
}

TEST(StableSvfCoefficient, KeepsTheFilterDecayingWhereTheRawCoefficientDiverges)
{
    for (double q : kDampings) {
        const double divergence = std::sqrt(q * q + 4.0) - q;
        // Just past the bound the plain recurrence runs away.
        EXPECT_EQ(impulsePeak(divergence * 1.01, q, 20000), INFINITY) << q;
        // Anywhere up to 2 (and beyond, or negative) the kept coefficient stays bounded.
        for (double f = -0.5; f <= 2.5; f += 0.01) {
            const double k = stableSvfCoefficient(f, q);
            EXPECT_GE(k, 0.0);
            EXPECT_LT(k, divergence);
            // At the bound the Nyquist gain is 2 (2 - q) / q^2: never more than 4 / q^2.
            EXPECT_LT(impulsePeak(k, q, 20000), 4.0 / (q * q)) << q << " " << f;
        }
    }
    EXPECT_EQ(stableSvfCoefficient(NAN, 0.2), 0.0);
}

} // namespace
