#pragma once
// Quarnel's DSP core: sample-rate reduction by a shared capture counter, then bit-depth
// reduction in one of four modes, mixed with the input.
//
// The float kernels compute in double on widened floats and round to float at exactly these
// points: the interpolation weight, the product weight x previous, the mode-2 difference, the
// integer step count, the stored delta value and the output. Float and double kernels thus
// differ only in the last bits, and always in the same way.

#include <array>
#include <cmath>
#include <cstdint>
#include <emmintrin.h>

#include "framework/base/saturate.h"
#include "framework/dsp/doublepair.h"
#include "source/quarnel/quarnelcoefficients.h"

namespace Corvane::Lyr::Quarnel {

template <typename T, int N>
struct ChannelState {
    static_assert(N >= 1 && N <= 6);
    int32_t counter = 0;  // samples left until the next capture, shared by all channels
    T held[N] = {};       // last capture
    T previous[N] = {};   // capture before held (interpolated modes only)
    T last[N] = {};       // last quantised value (delta modes only)
};

namespace Detail {

// The whole steps of x, toward zero and saturated to the int32 range (NaN gives 0), rounded
// to T and widened again. Below 2^24 in magnitude the plain conversion is exact and so is
// a float of the count; the test reads x beside the conversion, not after it, so that the
// delta modes' chain from sample to sample is only the conversion. The rest (NaN, input
// far beyond full scale) takes the saturating helper and the float's rounding.
template <typename T>
inline double steps(double x)
{
    if (std::fabs(x) < 16777216.0) [[likely]] {
        // Converted and widened in the vector registers: no trip through an integer one.
        const __m128d v = _mm_set_sd(x);
        return _mm_cvtsd_f64(_mm_cvtepi32_pd(_mm_cvttpd_epi32(v)));
    }
    return double(static_cast<T>(saturatingTrunc(x)));
}

// Channels are rendered two at a time, side by side in one pair of doubles: every step on
// a pair is the double step of each channel. The float kernels' roundings to float are
// made on the pair too: a float sum, difference or product is the double one rounded to
// float (a double holds more than twice a float's digits, so rounding twice is exact).
namespace Pair {

using Doubles = DSP::DoublePair;

inline Doubles both(double v) { return DSP::bothLanes(v); }
using DSP::roundTo;

// Sample i of channels a and b (the same channel twice for the odd one out).
template <typename T>
inline Doubles load(const T* a, const T* b, int32_t i)
{
    if constexpr (sizeof(T) == 4)
        return _mm_cvtps_pd(_mm_unpacklo_ps(_mm_load_ss(a + i), _mm_load_ss(b + i)));
    else
        return _mm_loadh_pd(_mm_load_sd(a + i), b + i);
}

// Both lanes rounded to T and stored; b may be null (the odd channel out).
template <typename T>
inline void store(Doubles v, T* a, T* b, int32_t i)
{
    if constexpr (sizeof(T) == 4) {
        const __m128 f = _mm_cvtpd_ps(v);
        _mm_store_ss(a + i, f);
        if (b)
            _mm_store_ss(b + i, _mm_shuffle_ps(f, f, 1));
    } else {
        _mm_store_sd(a + i, v);
        if (b)
            _mm_storeh_pd(b + i, v);
    }
}

// steps() of both lanes, converted side by side in the usual case.
template <typename T>
inline Doubles steps(Doubles x)
{
    if (_mm_movemask_pd(_mm_cmplt_pd(DSP::magnitude(x), both(16777216.0))) == 3) [[likely]]
        return _mm_cvtepi32_pd(_mm_cvttpd_epi32(x));
    return Doubles{Detail::steps<T>(x[0]), Detail::steps<T>(x[1])};
}

} // namespace Pair

template <int Mode, typename T, int N>
inline void renderMode(ChannelState<T, N>& s, const Coefficients& k, const std::array<const T*, N>& in,
                       const std::array<T*, N>& out, int32_t n)
{
    using Pair::Doubles;
    using Pair::both;
    constexpr bool interpolated = Mode == 1 || Mode == 3;
    constexpr int kPairs = (N + 1) / 2;
    const Doubles scale = both(k.scale);
    const Doubles inverseScale = both(k.inverseScale);
    const double inverseDivider = k.inverseDivider;
    const Doubles wet = both(k.wet);
    const Doubles dry = both(k.dry);
    const int32_t divider = k.divider;
    int32_t counter = s.counter;
    // The channels of each pair; the odd one out fills both lanes and stores one.
    const T* inA[kPairs];
    const T* inB[kPairs];
    T* outA[kPairs];
    T* outB[kPairs];
    for (int p = 0; p < kPairs; ++p) {
        const int a = 2 * p;
        const int b = a + 1 < N ? a + 1 : a;
        inA[p] = in[a];
        inB[p] = in[b];
        outA[p] = out[a];
        outB[p] = a + 1 < N ? out[b] : nullptr;
    }
    // The state in pairs of doubles, each exactly a T.
    Doubles held[kPairs], previous[kPairs], last[kPairs];
    // Mode 2 between captures: once a step leaves the delta value as it was, it stays so
    // until the next capture, and so does the value the step gives.
    bool resting[kPairs] = {};
    [[maybe_unused]] Doubles restingWet[kPairs];
    // The float kernels' delta values as floats too, for mode 2's float difference.
    [[maybe_unused]] __m128 lastFloat[kPairs];
    // Mode 0's wet part depends only on the capture and the coefficients, which hold for
    // the whole run: it is made once per capture rather than once per sample.
    [[maybe_unused]] Doubles heldWet[kPairs];
    auto wetOfCapture = [&](Doubles h) { return Pair::steps<T>(h * scale) * wet * inverseScale; };
    for (int p = 0; p < kPairs; ++p) {
        const int a = 2 * p;
        const int b = a + 1 < N ? a + 1 : a;
        held[p] = Doubles{double(s.held[a]), double(s.held[b])};
        previous[p] = Doubles{double(s.previous[a]), double(s.previous[b])};
        last[p] = Doubles{double(s.last[a]), double(s.last[b])};
        if constexpr (sizeof(T) == 4)
            lastFloat[p] = _mm_cvtpd_ps(last[p]);
        if constexpr (Mode == 0)
            heldWet[p] = wetOfCapture(held[p]);
    }

    for (int32_t i = 0; i < n; ++i) {
        Doubles x[kPairs];
        for (int p = 0; p < kPairs; ++p)
            x[p] = Pair::load(inA[p], inB[p], i);
        if (--counter <= 0) {
            for (int p = 0; p < kPairs; ++p) {
                if constexpr (interpolated)
                    previous[p] = held[p];
                held[p] = x[p];
                resting[p] = false;
                if constexpr (Mode == 0)
                    heldWet[p] = wetOfCapture(held[p]);
            }
            counter = divider;
        }
        [[maybe_unused]] Doubles weight{};
        [[maybe_unused]] Doubles rest{};
        if constexpr (interpolated) {
            const double c = double(static_cast<T>(counter * inverseDivider));
            weight = both(c);
            rest = both(1.0 - c);
        }

        for (int p = 0; p < kPairs; ++p) {
            Doubles y;
            if constexpr (Mode == 0) {
                y = heldWet[p] + x[p] * dry;
            } else if constexpr (Mode == 1) {
                const Doubles interpolation = rest * held[p] + Pair::roundTo<T>(weight * previous[p]);
                y = Pair::steps<T>(interpolation * scale) * wet * inverseScale + x[p] * dry;
            } else if (Mode == 2 && resting[p]) {
                y = restingWet[p] + x[p] * dry;
            } else {
                Doubles d;
                if constexpr (Mode == 2 && sizeof(T) == 4) // in float, from the floats
                    d = _mm_cvtps_pd(_mm_sub_ps(_mm_cvtpd_ps(held[p]), lastFloat[p]));
                else if constexpr (Mode == 2)
                    d = held[p] - last[p];
                else
                    d = (rest * held[p] + Pair::roundTo<T>(weight * previous[p])) - last[p];
                const Doubles v = Pair::steps<T>(d * scale) * inverseScale + last[p];
                if constexpr (Mode == 2) {
                    // The same bits again: the step is a whole number of nothing, and every
                    // sample up to the next capture gives this value.
                    const __m128i same = _mm_cmpeq_epi32(_mm_castpd_si128(v), _mm_castpd_si128(last[p]));
                    if (_mm_movemask_epi8(same) == 0xffff) {
                        resting[p] = true;
                        restingWet[p] = v * wet;
                    }
                }
                if constexpr (sizeof(T) == 4) {
                    lastFloat[p] = _mm_cvtpd_ps(v);
                    last[p] = _mm_cvtps_pd(lastFloat[p]);
                } else {
                    last[p] = v;
                }
                y = v * wet + x[p] * dry;
            }
            Pair::store(y, outA[p], outB[p], i);
        }
    }

    for (int p = 0; p < kPairs; ++p) {
        for (int lane = 0; lane < 2 && 2 * p + lane < N; ++lane) {
            s.held[2 * p + lane] = static_cast<T>(held[p][lane]);
            s.previous[2 * p + lane] = static_cast<T>(previous[p][lane]);
            s.last[2 * p + lane] = static_cast<T>(last[p][lane]);
        }
    }
    s.counter = counter;
}

} // namespace Detail

// Renders n samples (n may be 0) of every channel from the given channel pointers; the caller
// moves the pointers on between runs.
template <typename T, int N>
inline void renderSubBlock(ChannelState<T, N>& state, const Coefficients& k, const std::array<const T*, N>& in,
                           const std::array<T*, N>& out, int32_t n)
{
    switch (k.mode) {
    case 1: Detail::renderMode<1, T, N>(state, k, in, out, n); break;
    case 2: Detail::renderMode<2, T, N>(state, k, in, out, n); break;
    case 3: Detail::renderMode<3, T, N>(state, k, in, out, n); break;
    default: Detail::renderMode<0, T, N>(state, k, in, out, n); break;
    }
}

} // namespace Corvane::Lyr::Quarnel
