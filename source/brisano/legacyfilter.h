#pragma once
// Brisano's legacy filter model: low-pass, high-pass and constant-peak band-pass
// biquads, each run twice in cascade per channel, the output a crossfade between two of
// the cascades plus the dry input. Coefficients are recomputed every 8 frames from the
// glided step values; section outputs and coefficients below 1e-7 are flushed to 0 so
// decaying signals never become denormal.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "framework/dsp/polyexp.h"
#include "framework/dsp/polysine.h"
#include "source/brisano/filterstate.h"
#include "source/brisano/brisanokernelparameters.h"
#include "source/brisano/stepclock.h"

namespace Corvane::Lyr::Brisano {

constexpr double kLn2 = 0.6931471805599453;

template <class T>
inline T flushTiny(double v)
{
    return std::fabs(v) < 1e-7 ? T(0) : T(v);
}

template <class T>
void normalizeBiquadCoefficients(BiquadCoefficients<T>& c)
{
    const double q = 1.0 / double(c.a0);
    c.nb0 = flushTiny<T>(double(c.b0) * q);
    c.nb1 = flushTiny<T>(double(c.b1) * q);
    c.nb2 = flushTiny<T>(double(c.b2) * q);
    c.na1 = flushTiny<T>(double(c.a1) * q);
    c.na2 = flushTiny<T>(double(c.a2) * q);
}

// The control update for the frame t samples after the block's start. The coefficients
// come from the values before this update's glide step.
template <class T, int N>
void computeLegacyCoefficients(FilterState<T, N>& s, const KernelParameters& p, int32_t t, const StepClock<T>& clock)
{
    const T u = T(double(s.cutoff) * p.baseCutoff);
    if (s.legacyInputs.unchanged({double(u), double(s.resonance), p.baseResonance, p.sampleRateOver15,
                                  p.twoPiOverSampleRate})) {
        s.glideAndChooseStep(p, p.legacyGlideFactor, clock, t);
        return;
    }
    const T u2 = u * u;
    const T f0 = T(double(u2) * p.sampleRateOver15 + 100.0);
    const T w0 = T(double(f0) * p.twoPiOverSampleRate);
    // The library-free cosine and sine, rounded to T (the 32-bit kernels' single
    // precision), and sinh: the C runtime's are slow on some platforms.
    const T cw = T(DSP::polyCosine(double(w0)));
    const T sw = T(DSP::polySine(double(w0)));
    const T bw = T(2.01 - double(std::sqrt(s.resonance)) * p.baseResonance);
    // sin w0 x sinh(ln 2 / 2 x BW x w0 / sin w0)
    const T quotient = T(double(sw) / (double(bw) * kLn2 * double(w0)));
    const T alpha = T(double(sw) * DSP::polySinh(0.5 / double(quotient)));

    for (BiquadCoefficients<T>* c : {&s.lowpassCoefficients, &s.highpassCoefficients, &s.bandpassCoefficients}) {
        c->a0 = T(1) + alpha;
        c->a1 = T(-2) * cw;
        c->a2 = T(1) - alpha;
    }
    BiquadCoefficients<T>& lp = s.lowpassCoefficients;
    lp.b0 = (T(1) - cw) / T(2);
    lp.b1 = T(1) - cw;
    lp.b2 = (T(1) - cw) / T(2);
    BiquadCoefficients<T>& hp = s.highpassCoefficients;
    hp.b0 = (T(1) + cw) / T(2);
    hp.b1 = -(T(1) + cw);
    hp.b2 = (T(1) + cw) / T(2);
    BiquadCoefficients<T>& bp = s.bandpassCoefficients;
    bp.b0 = alpha;
    bp.b1 = T(0);
    bp.b2 = -alpha;
    normalizeBiquadCoefficients(lp);
    normalizeBiquadCoefficients(bp);
    normalizeBiquadCoefficients(hp);

    s.glideAndChooseStep(p, p.legacyGlideFactor, clock, t);
}

// Four double lanes as two 16-byte vectors, so that the 64-bit kernels' lanes stay in
// registers and compare as vectors where no 32-byte vectors exist; each operation is the
// same per lane as on a plain vector.
struct DoubleLanes {
    using Half = DSP::DoublePair;
    using HalfMask = DSP::DoublePairMask;

    Half lo{}, hi{};

    DoubleLanes() = default;
    DoubleLanes(double a, double b, double c, double d) : lo{a, b}, hi{c, d} {}

    double operator[](int i) const { return i < 2 ? lo[i] : hi[i - 2]; }

    friend DoubleLanes operator+(DoubleLanes a, const DoubleLanes& b)
    {
        a.lo += b.lo;
        a.hi += b.hi;
        return a;
    }
    friend DoubleLanes operator-(DoubleLanes a, const DoubleLanes& b)
    {
        a.lo -= b.lo;
        a.hi -= b.hi;
        return a;
    }
    friend DoubleLanes operator*(DoubleLanes a, const DoubleLanes& b)
    {
        a.lo *= b.lo;
        a.hi *= b.hi;
        return a;
    }
    friend DoubleLanes operator*(DoubleLanes a, double s)
    {
        a.lo *= s;
        a.hi *= s;
        return a;
    }

    static Half flushed(Half y)
    {
        const HalfMask tiny = (y < 1e-7) & (y > -1e-7);
        return (Half)((HalfMask)y & ~tiny);
    }
};

// The lane vector of T: one 16-byte vector of floats, or the double pair above.
template <class T>
struct LaneVector {
    typedef T type __attribute__((vector_size(4 * sizeof(T))));
};
template <>
struct LaneVector<double> {
    using type = DoubleLanes;
};

// The three cascades of one channel side by side, lanes low-pass, high-pass, band-pass
// (the fourth lane stays 0): each lane computes exactly what its own section would.
template <class T>
struct CascadeLanes {
    using Vector = typename LaneVector<T>::type;

    Vector b0, b1, b2, a1, a2;

    CascadeLanes(const BiquadCoefficients<T>& lp, const BiquadCoefficients<T>& hp, const BiquadCoefficients<T>& bp)
        : b0{lp.nb0, hp.nb0, bp.nb0, T(0)}, b1{lp.nb1, hp.nb1, bp.nb1, T(0)}, b2{lp.nb2, hp.nb2, bp.nb2, T(0)},
          a1{lp.na1, hp.na1, bp.na1, T(0)}, a2{lp.na2, hp.na2, bp.na2, T(0)}
    {
    }

    // Outputs of magnitude below 1e-7 become exactly 0. (Vectors go by reference: the
    // 64-bit ones would change the calling convention by value.)
    static void flush(Vector& y)
    {
        if constexpr (std::is_same_v<T, double>) {
            y.lo = DoubleLanes::flushed(y.lo);
            y.hi = DoubleLanes::flushed(y.hi);
        } else {
            using Mask = decltype(Vector{} < Vector{});
            const Mask tiny = (y < T(1e-7)) & (y > T(-1e-7));
            y = (Vector)((Mask)y & ~tiny);
        }
    }
};

// One channel's section histories, in lanes: the first stages all see the input, so
// they share its history; the second stages each have their own input.
template <class T>
struct CascadeHistory {
    using Vector = typename CascadeLanes<T>::Vector;
    T x1{}, x2{};        // first stages' inputs
    Vector y1{}, y2{};   // first stages' outputs
    Vector u1{}, u2{};   // second stages' inputs
    Vector w1{}, w2{};   // second stages' outputs

    void load(const std::array<BiquadState<T>, kSectionCount>& h)
    {
        x1 = h[kLowpass1].x1;
        x2 = h[kLowpass1].x2;
        y1 = Vector{h[kLowpass1].y1, h[kHighpass1].y1, h[kBandpass1].y1, T(0)};
        y2 = Vector{h[kLowpass1].y2, h[kHighpass1].y2, h[kBandpass1].y2, T(0)};
        u1 = Vector{h[kLowpass2].x1, h[kHighpass2].x1, h[kBandpass2].x1, T(0)};
        u2 = Vector{h[kLowpass2].x2, h[kHighpass2].x2, h[kBandpass2].x2, T(0)};
        w1 = Vector{h[kLowpass2].y1, h[kHighpass2].y1, h[kBandpass2].y1, T(0)};
        w2 = Vector{h[kLowpass2].y2, h[kHighpass2].y2, h[kBandpass2].y2, T(0)};
    }

    void store(std::array<BiquadState<T>, kSectionCount>& h) const
    {
        const int first[3] = {kLowpass1, kHighpass1, kBandpass1};
        const int second[3] = {kLowpass2, kHighpass2, kBandpass2};
        for (int l = 0; l < 3; ++l) {
            h[first[l]] = BiquadState<T>{x2, x1, y2[l], y1[l]};
            h[second[l]] = BiquadState<T>{u2[l], u1[l], w2[l], w1[l]};
        }
    }

    // Both stages of the three cascades for input v into w; lanes low-pass, high-pass
    // and the band-pass before its output gain of 2.
    void run(const CascadeLanes<T>& k, T v, Vector& w)
    {
        Vector y = k.b0 * v + k.b1 * x1 + k.b2 * x2 - k.a1 * y1 - k.a2 * y2;
        CascadeLanes<T>::flush(y);
        x2 = x1;
        x1 = v;
        y2 = y1;
        y1 = y;
        // The band-pass doubles between its stages.
        const Vector u = y * Vector{T(1), T(1), T(2), T(0)};
        w = k.b0 * u + k.b1 * u1 + k.b2 * u2 - k.a1 * w1 - k.a2 * w2;
        CascadeLanes<T>::flush(w);
        u2 = u1;
        u1 = u;
        w2 = w1;
        w1 = w;
    }
};

// n frames from frame k on, all channels, with fixed coefficients; frame by frame so the
// channels' filters run side by side.
template <class T, int N>
void renderLegacyFrames(FilterState<T, N>& s, const InputPointers<T, N>& in, const OutputPointers<T, N>& out,
                        int32_t k, int32_t n, const Crossfade& x, double dryGain)
{
    const CascadeLanes<T> lanes(s.lowpassCoefficients, s.highpassCoefficients, s.bandpassCoefficients);
    std::array<CascadeHistory<T>, N> h;
    typename CascadeLanes<T>::Vector last[N];
    for (int c = 0; c < N; ++c)
        h[c].load(s.biquadState[c]);
    for (int32_t i = k; i < k + n; ++i)
        for (int c = 0; c < N; ++c) {
            const T v = in[c][i];
            typename CascadeLanes<T>::Vector& w = last[c];
            h[c].run(lanes, v, w);
            const T lp = w[0], hp = w[1], bp = T(2) * w[2];
            const T first = x.upper ? bp : lp;
            const T second = x.upper ? hp : bp;
            out[c][i] = T(double(first) * x.firstGain + double(v) * dryGain + double(second) * x.secondGain);
        }
    if (n <= 0)
        return;
    for (int c = 0; c < N; ++c) {
        h[c].store(s.biquadState[c]);
        s.lowpassOut[c] = last[c][0];
        s.highpassOut[c] = last[c][1];
        s.bandpassOut[c] = T(2) * last[c][2];
    }
}

// Renders count frames from the channel pointers and advances them; on silent input
// only the step and the glide move (the pointers and the counter stay).
template <class T, int N>
void renderLegacy(FilterState<T, N>& s, const KernelParameters& p, InputPointers<T, N>& in, OutputPointers<T, N>& out,
                  int32_t count, bool inputSilent, bool& outputNotRendered, int32_t blockOffset)
{
    const StepClock<T> clock = startStepClock<T>(p);
    if (inputSilent) {
        s.updateSilentBlock(p, clock, blockOffset + count);
        outputNotRendered = true;
        return;
    }
    const Crossfade x = crossfadeFor(p);
    for (int32_t k = 0; k < count;) {
        const uint32_t phase = s.sampleCounter & 7u;
        if (phase == 0)
            computeLegacyCoefficients(s, p, blockOffset + k, clock);
        const int32_t run = std::min<int32_t>(count - k, int32_t(8u - phase));
        renderLegacyFrames<T, N>(s, in, out, k, run, x, p.dryGain);
        s.sampleCounter += uint32_t(run);
        k += run;
    }
    for (int c = 0; c < N; ++c) {
        in[c] += count;
        out[c] += count;
    }
}

} // namespace Corvane::Lyr::Brisano
