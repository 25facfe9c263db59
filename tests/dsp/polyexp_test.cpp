// The library-free exp, log, pow and sinh against the C runtime's, over the ranges the
// filters use them in and beyond, and at the edges of the double range.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/dsp/polyexp.h"

namespace Corvane::Lyr::DSP {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// |a - b| in units of b's last place.
double ulps(double a, double b)
{
    if (a == b)
        return 0.0;
    return std::fabs(a - b) / (std::nextafter(std::fabs(b), kInf) - std::fabs(b));
}

TEST(PolyExp, ExpAndLogWithinAnUlp)
{
    double worstExp = 0.0, worstLog = 0.0;
    for (int i = -200000; i <= 200000; ++i) {
        const double x = 708.0 * i / 200000.0;
        worstExp = std::max(worstExp, ulps(polyExp(x), std::exp(x)));
        const double small = 5.0 * i / 200000.0;
        worstExp = std::max(worstExp, ulps(polyExp(small), std::exp(small)));
        // log over the whole range, subnormals included, and close around 1.
        const double y = std::exp2(1070.0 * i / 200000.0 - 30.0);
        worstLog = std::max(worstLog, ulps(polyLog(y), std::log(y)));
        const double near1 = 1.0 + i * 1e-9;
        worstLog = std::max(worstLog, ulps(polyLog(near1), std::log(near1)));
    }
    EXPECT_LE(worstExp, 1.0);
    EXPECT_LE(worstLog, 1.0);
    EXPECT_EQ(polyExp(0.0), 1.0);
    EXPECT_EQ(polyLog(1.0), 0.0);
    EXPECT_EQ(polyExp(710.0), kInf);
    EXPECT_EQ(polyExp(-746.0), 0.0);
    EXPECT_LE(ulps(polyExp(-740.0), std::exp(-740.0)), 1.0); // a subnormal result
    EXPECT_EQ(polyExp(-kInf), 0.0);
    EXPECT_EQ(polyLog(0.0), -kInf);
    EXPECT_EQ(polyLog(kInf), kInf);
    EXPECT_TRUE(std::isnan(polyExp(NAN)));
    EXPECT_TRUE(std::isnan(polyLog(-1.0)));
    EXPECT_TRUE(std::isnan(polyLog(NAN)));
}

TEST(PolyExp, PowOverTheCurvesOfTheFilters)
{
    // Brisano's cutoff curve x^3.656 for x from 0 to 1.15, its glide (1 - Glide)^4.516.
    for (const double e : {3.656404314554465, 4.516409127574989}) {
        double worst = 0.0;
        for (int i = 1; i <= 115000; ++i) {
            const double x = i / 100000.0;
            worst = std::max(worst, std::fabs(polyPow(x, e) / std::pow(x, e) - 1.0));
        }
        // The error of y log x grows with it: 42 at x = 1e-5.
        EXPECT_LE(worst, 1e-14) << e;
    }
    EXPECT_EQ(polyPow(0.0, 3.5), 0.0);
    EXPECT_EQ(polyPow(1.0, 3.5), 1.0);
    EXPECT_EQ(polyPow(0.5, 2.0), 0.25);
    EXPECT_EQ(polyPow(7.0, 0.0), 1.0);
    EXPECT_EQ(polyPow(0.0, -1.0), kInf);
    EXPECT_TRUE(std::isnan(polyPow(-0.5, 3.5)));
}

TEST(PolyExp, SinhWithinTwoUlp)
{
    double worst = 0.0;
    for (int i = -200000; i <= 200000; ++i) {
        const double x = 20.0 * i / 200000.0;
        worst = std::max(worst, ulps(polySinh(x), std::sinh(x)));
        const double small = 1e-3 * i / 200000.0;
        worst = std::max(worst, ulps(polySinh(small), std::sinh(small)));
    }
    EXPECT_LE(worst, 2.0);
    EXPECT_EQ(polySinh(0.0), 0.0);
    EXPECT_LE(ulps(polySinh(709.5), std::sinh(709.5)), 2.0);
    EXPECT_EQ(polySinh(711.0), kInf);
    EXPECT_EQ(polySinh(-kInf), -kInf);
    EXPECT_TRUE(std::isnan(polySinh(NAN)));
}

} // namespace
} // namespace Corvane::Lyr::DSP
