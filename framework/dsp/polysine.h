#pragma once
// The sine and cosine of an angle in radians without a library call, for per-sample
// oscillators and per-update coefficients: the angle is brought into [-pi/4, pi/4] around
// the nearest quarter turn and the sine or cosine of the rest comes from minimax
// polynomials. Within two ulp of the true value for angles up to about 1e6 in magnitude
// (one ulp within a few turns), and the same on every platform, which the C runtime's
// sine is not.
#include <emmintrin.h>

#include <cstdint>

#include "framework/base/saturate.h"
#include "framework/dsp/doublepair.h"

namespace Corvane::Lyr::DSP {

namespace Detail {

// pi / 2 in three parts, the first two of 33 bits (k times either is exact for the k of
// any angle up to about 1e9), so that the rest keeps its precision next to a zero.
inline constexpr double kHalfPi1 = 1.57079632673412561417e+00;
inline constexpr double kHalfPi2 = 6.07710050630396597660e-11;
inline constexpr double kHalfPi3 = 2.02226624879595063154e-21;
inline constexpr double kTwoOverPi = 6.36619772367581382433e-01;

// sin(r) for |r| <= pi/4; V is double or a vector of doubles, computed alike.
template <class V>
inline V sineKernel(V r)
{
    const V z = r * r;
    const V p = -1.66666666666666324348e-01 +
                     z * (8.33333333332248946124e-03 +
                          z * (-1.98412698298579493134e-04 +
                               z * (2.75573137070700676789e-06 +
                                    z * (-2.50507602534068634195e-08 + z * 1.58969099521155010221e-10))));
    return r + r * z * p;
}

// cos(r) for |r| <= pi/4.
template <class V>
inline V cosineKernel(V r)
{
    const V z = r * r;
    const V p = 4.16666666666666019037e-02 +
                     z * (-1.38888888888741095749e-03 +
                          z * (2.48015872894767294178e-05 +
                               z * (-2.75573143513906633035e-07 +
                                    z * (2.08757232129817482790e-09 + z * -1.13596475577881948265e-11))));
    const V half = 0.5 * z;
    const V w = 1.0 - half;
    // The rounding of 1 - z/2 is put back, which keeps the result within an ulp.
    return w + (((1.0 - w) - half) + z * z * p);
}

// The nearest quarter turn k of x and the rest r, x = k pi/2 + r.
inline int32_t quarterTurns(double x, double& r)
{
    const double q = x * kTwoOverPi;
    const int32_t k = saturatingTrunc(q >= 0.0 ? q + 0.5 : q - 0.5);
    r = ((x - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
    return k;
}

} // namespace Detail

inline double polySine(double x)
{
    double r;
    switch (Detail::quarterTurns(x, r) & 3) {
    case 0: return Detail::sineKernel(r);
    case 1: return Detail::cosineKernel(r);
    case 2: return -Detail::sineKernel(r);
    default: return -Detail::cosineKernel(r);
    }
}

// The cosine the same way, a quarter turn on.
inline double polyCosine(double x)
{
    double r;
    switch (Detail::quarterTurns(x, r) & 3) {
    case 0: return Detail::cosineKernel(r);
    case 1: return -Detail::sineKernel(r);
    case 2: return -Detail::cosineKernel(r);
    default: return Detail::sineKernel(r);
    }
}

// The sines of two angles at once, lane by lane the same steps as polySine (the same
// results, NaN and angles past the int32 range of quarter turns included): each lane
// takes the polynomial of its quarter. For batches, where the pairs overlap each other.
inline DoublePair polySinePair(DoublePair x)
{
    using Mask = DoublePairMask;
    const DoublePair q = x * Detail::kTwoOverPi;
    DoublePair t = q >= 0.0 ? q + 0.5 : q - 0.5;
    // saturatingTrunc's limits, then the truncation itself.
    t = t == t ? t : DoublePair{0.0, 0.0};
    t = t >= 2147483647.0 ? DoublePair{2147483647.0, 2147483647.0} : t;
    t = t <= -2147483648.0 ? DoublePair{-2147483648.0, -2147483648.0} : t;
    const __m128i k = _mm_cvttpd_epi32(t);
    const DoublePair kd = _mm_cvtepi32_pd(k);
    const DoublePair r = ((x - kd * Detail::kHalfPi1) - kd * Detail::kHalfPi2) - kd * Detail::kHalfPi3;
    // Bits 0 and 1 of each lane's k, widened to 64-bit masks.
    const __m128i wide = _mm_unpacklo_epi32(k, k);
    const Mask odd = (Mask)_mm_cmpeq_epi32(_mm_and_si128(wide, _mm_set1_epi32(1)), _mm_set1_epi32(1));
    const Mask negative = (Mask)_mm_cmpeq_epi32(_mm_and_si128(wide, _mm_set1_epi32(2)), _mm_set1_epi32(2));
    // Neighbouring angles mostly share their quarter: then one polynomial serves both.
    DoublePair v;
    if (odd[0] == odd[1]) {
        v = odd[0] ? Detail::cosineKernel(r) : Detail::sineKernel(r);
    } else {
        v = pick(odd, Detail::cosineKernel(r), Detail::sineKernel(r));
    }
    // The negation flips the sign bit, NaN's too.
    return (DoublePair)((Mask)v ^ (negative & Mask{INT64_MIN, INT64_MIN}));
}

} // namespace Corvane::Lyr::DSP
