#pragma once
// exp, log, pow and sinh of doubles without a library call, for coefficients recomputed
// every few samples: the C runtime's versions are slow on some platforms (mingw-w64's
// take an x87 path), and these give the same result everywhere. exp and log come within
// an ulp of the true value; pow, for the exponents of a curve, within a few ulp times
// |y log x|; sinh within two ulp.
#include <cstdint>
#include <cstring>
#include <limits>

namespace Corvane::Lyr::DSP {

namespace Detail {

// ln 2 in two parts, the first with its low 32 bits clear so that k times it is exact.
inline constexpr double kLn2High = 6.93147180369123816490e-01;
inline constexpr double kLn2Low = 1.90821492927058770002e-10;
inline constexpr double kInverseLn2 = 1.44269504088896338700e+00;

inline double fromBits(uint64_t b)
{
    double d;
    std::memcpy(&d, &b, sizeof d);
    return d;
}

inline uint64_t toBits(double d)
{
    uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    return b;
}

// 2^k for -1022 <= k <= 1023.
inline double twoToThe(int32_t k)
{
    return fromBits(static_cast<uint64_t>(k + 1023) << 52);
}

} // namespace Detail

inline double polyExp(double x)
{
    if (!(x < 709.782712893384))
        return x != x ? x : std::numeric_limits<double>::infinity();
    if (!(x > -745.1332191019412))
        return 0.0;
    // x = k ln 2 + r with |r| <= ln 2 / 2, r carried as high - low.
    const int32_t k = static_cast<int32_t>(x * Detail::kInverseLn2 + (x < 0.0 ? -0.5 : 0.5));
    const double high = x - k * Detail::kLn2High;
    const double low = k * Detail::kLn2Low;
    const double r = high - low;
    // exp(r) from a minimax rational form in r^2.
    const double z = r * r;
    const double c = r - z * (1.66666666666666019037e-01 +
                              z * (-2.77777777770155933842e-03 +
                                   z * (6.61375632143793436117e-05 +
                                        z * (-1.65339022054652515390e-06 + z * 4.13813679705723846039e-08))));
    const double e = 1.0 - ((low - (r * c) / (2.0 - c)) - high);
    // Scaled in two steps where 2^k alone would leave the normal range.
    if (k < -1021)
        return e * Detail::twoToThe(k + 1000) * Detail::twoToThe(-1000);
    if (k > 1023)
        return e * Detail::twoToThe(k - 1) * 2.0;
    return e * Detail::twoToThe(k);
}

// The natural logarithm; 0 gives -infinity, a negative x or NaN gives NaN.
inline double polyLog(double x)
{
    if (!(x > 0.0))
        return x == 0.0 ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::quiet_NaN();
    if (x == std::numeric_limits<double>::infinity())
        return x;
    int32_t k = 0;
    if (x < 2.2250738585072014e-308) { // subnormal: make it normal first
        x *= 18014398509481984.0;      // 2^54
        k = -54;
    }
    // x = 2^k m with m in [sqrt(1/2), sqrt(2)), f = m - 1.
    uint64_t bits = Detail::toBits(x);
    k += static_cast<int32_t>(bits >> 52) - 1023;
    uint64_t mantissa = bits & 0x000fffffffffffffull;
    if (mantissa >= 0x6a09e667f3bcdull) { // m at or above sqrt(2): halve it
        mantissa |= 0x3fe0000000000000ull;
        ++k;
    } else {
        mantissa |= 0x3ff0000000000000ull;
    }
    const double f = Detail::fromBits(mantissa) - 1.0;
    // log(1 + f) = 2 atanh(s) with s = f / (2 + f), from a minimax polynomial in s^2.
    const double s = f / (2.0 + f);
    const double z = s * s;
    const double w = z * z;
    const double t1 = w * (3.999999999940941908e-01 + w * (2.222219843214978396e-01 + w * 1.531383769920937332e-01));
    const double t2 =
        z * (6.666666666666735130e-01 +
             w * (2.857142874366239149e-01 + w * (1.818357216161805012e-01 + w * 1.479819860511658591e-01)));
    const double rest = t1 + t2;
    const double halfSquare = 0.5 * f * f;
    return k * Detail::kLn2High - ((halfSquare - (s * (halfSquare + rest) + k * Detail::kLn2Low)) - f);
}

// x^y for x >= 0 (0^y is 0 for y > 0, 1 for y = 0); a negative x gives NaN.
inline double polyPow(double x, double y)
{
    if (x == 1.0 || y == 0.0)
        return 1.0;
    if (x == 0.0)
        return y > 0.0 ? 0.0 : (y < 0.0 ? std::numeric_limits<double>::infinity() : 1.0);
    return polyExp(y * polyLog(x));
}

inline double polySinh(double x)
{
    const double a = x < 0.0 ? -x : x;
    if (a != a)
        return x;
    if (!(a < 1.0)) {
        double s;
        if (a < 709.0) {
            const double e = polyExp(a);
            s = 0.5 * (e - 1.0 / e);
        } else {
            // exp(a) alone would overflow before its half does.
            const double h = polyExp(0.5 * a);
            s = (0.5 * h) * h;
        }
        return x < 0.0 ? -s : s;
    }
    // The odd Taylor series; its next term, a^23 / 23!, is below 2^-75.
    const double z = x * x;
    const double p =
        1.0 / 6 +
        z * (1.0 / 120 +
             z * (1.0 / 5040 +
                  z * (1.0 / 362880 +
                       z * (1.0 / 39916800 +
                            z * (1.0 / 6227020800 +
                                 z * (1.0 / 1307674368000 +
                                      z * (1.0 / 355687428096000 +
                                           z * (1.0 / 121645100408832000 + z * (1.0 / 51090942171709440000.0)))))))));
    return x + x * z * p;
}

} // namespace Corvane::Lyr::DSP
