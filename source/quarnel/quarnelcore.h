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

#include "framework/base/saturate.h"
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
    if (std::fabs(x) < 16777216.0) [[likely]]
        return double(static_cast<int32_t>(x));
    return double(static_cast<T>(saturatingTrunc(x)));
}

template <int Mode, typename T, int N>
inline void renderMode(ChannelState<T, N>& s, const Coefficients& k, const std::array<const T*, N>& in,
                       const std::array<T*, N>& out, int32_t n)
{
    constexpr bool interpolated = Mode == 1 || Mode == 3;
    const double scale = k.scale;
    const double inverseScale = k.inverseScale;
    const double inverseDivider = k.inverseDivider;
    const double wet = k.wet;
    const double dry = k.dry;
    const int32_t divider = k.divider;
    int32_t counter = s.counter;
    // The state in locals, so that it stays in registers; the captures also widened, as
    // every sample reads them in double, so that a 32-bit kernel widens each input once.
    T held[N], previous[N], last[N];
    double heldWide[N];
    // Mode 0's wet part depends only on the capture and the coefficients, which hold for
    // the whole run: it is made once per capture rather than once per sample.
    [[maybe_unused]] double heldWet[N];
    auto wetOfCapture = [&](double h) {
        const double q = steps<T>(h * scale);
        return q * wet * inverseScale;
    };
    for (int c = 0; c < N; ++c) {
        held[c] = s.held[c];
        heldWide[c] = double(held[c]);
        previous[c] = s.previous[c];
        last[c] = s.last[c];
        if constexpr (Mode == 0)
            heldWet[c] = wetOfCapture(heldWide[c]);
    }

    for (int32_t i = 0; i < n; ++i) {
        T input[N];
        for (int c = 0; c < N; ++c)
            input[c] = in[c][i];
        if (--counter <= 0) {
            for (int c = 0; c < N; ++c) {
                if constexpr (interpolated)
                    previous[c] = held[c];
                held[c] = input[c];
                heldWide[c] = double(input[c]);
                if constexpr (Mode == 0)
                    heldWet[c] = wetOfCapture(heldWide[c]);
            }
            counter = divider;
        }
        [[maybe_unused]] T weight{};
        if constexpr (interpolated)
            weight = static_cast<T>(counter * inverseDivider);

        for (int c = 0; c < N; ++c) {
            const double x = input[c];
            double y;
            if constexpr (Mode == 0) {
                y = heldWet[c] + x * dry;
            } else if constexpr (Mode == 1) {
                const double p = (1.0 - double(weight)) * heldWide[c] + double(weight * previous[c]);
                const double q = steps<T>(p * scale);
                y = q * wet * inverseScale + x * dry;
            } else {
                double d;
                if constexpr (Mode == 2) {
                    d = double(static_cast<T>(held[c] - last[c]));
                } else {
                    const double p = (1.0 - double(weight)) * heldWide[c] + double(weight * previous[c]);
                    d = p - double(last[c]);
                }
                const double q = steps<T>(d * scale);
                const double v = q * inverseScale + double(last[c]);
                last[c] = static_cast<T>(v);
                y = v * wet + x * dry;
            }
            out[c][i] = static_cast<T>(y);
        }
    }

    for (int c = 0; c < N; ++c) {
        s.held[c] = held[c];
        s.previous[c] = previous[c];
        s.last[c] = last[c];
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
