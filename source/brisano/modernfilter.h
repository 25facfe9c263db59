#pragma once
// Brisano's modern filter model: a double-sampled state-variable filter per channel (two
// iterations on each input sample, their outputs averaged), its frequency following a
// power curve from 60 Hz to 22 kHz, a crossfade from low-pass through band-pass to
// high-pass, and a hard clip with make-up gain before the dry input is added.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "framework/dsp/polyexp.h"
#include "framework/dsp/polysine.h"
#include "source/brisano/brisanoparameters.h"
#include "source/brisano/filterstate.h"
#include "source/brisano/brisanokernelparameters.h"
#include "source/brisano/stepclock.h"

namespace Corvane::Lyr::Brisano {

constexpr double kPi = 3.141592653589793;

struct SvfCoefficients {
    double frequency;
    double damping;
};

// The curve's position x, 0 to 1.15, and the resonance term q of the glided step values.
inline double modernCurvePosition(const KernelParameters& p, double cutoff) { return 0.5 * p.baseCutoff * cutoff; }
inline double modernResonance(const KernelParameters& p, double resonance)
{
    return std::clamp((resonance + p.baseResonance) * 0.33, 0.0, 1.0);
}

// F and the damping for x and q, double precision in every kernel. The power and the
// sine are the library-free ones: the C runtime's are slow on some platforms.
inline SvfCoefficients modernCoefficientsFor(double x, double q, double sampleRate)
{
    const double fc = 21940.0 * DSP::polyPow(x, kBrisanoCurveExponent) + 60.0;
    const double f = 2.0 * DSP::polySine(kPi * std::min(fc / (2.0 * sampleRate), 0.25));
    const double damping = std::min(2.0 * (1.0 - std::sqrt(std::sqrt(q))), std::min(2.0, 2.0 / f - f / 2.0));
    return {f, damping};
}

// F and the damping for the glided step values.
inline SvfCoefficients modernCoefficients(const KernelParameters& p, double cutoff, double resonance)
{
    return modernCoefficientsFor(modernCurvePosition(p, cutoff), modernResonance(p, resonance), p.sampleRate);
}

// The control update for the frame t samples after the block's start: F and the
// damping from the values before this update's glide step.
template <class T, int N>
void computeModernCoefficients(FilterState<T, N>& s, const KernelParameters& p, int32_t t, const StepClock<T>& clock)
{
    const double x = modernCurvePosition(p, double(s.cutoff));
    const double q = modernResonance(p, double(s.resonance));
    if (!s.modernInputs.unchanged({x, q, p.sampleRate})) {
        const SvfCoefficients k = modernCoefficientsFor(x, q, p.sampleRate);
        for (SvfState& v : s.svf) {
            v.frequency = k.frequency;
            v.damping = k.damping;
        }
    }
    s.glideAndChooseStep(p, p.glideFactor, clock, t);
}

// n frames from frame k on, all channels, with fixed F and damping; frame by frame so
// the channels' filters run side by side. Its own recurrence, not the framework's
// Chamberlin step: each iteration takes the damping term from the input before the low
// state, (x - d band) - low rather than (x - low) - d band, in double in both kernels,
// and two iterations run per sample; the results round differently.
template <class T, int N>
void renderModernFrames(FilterState<T, N>& s, const InputPointers<T, N>& in, const OutputPointers<T, N>& out,
                        int32_t k, int32_t n, const Crossfade& x, const KernelParameters& p)
{
    std::array<SvfState, N> v = s.svf;
    const double dry = p.dryGain, g = p.hardClipGain;
    // The 32-bit kernels clip in single precision.
    const T level = T(p.hardClipLevel);
    for (int32_t i = k; i < k + n; ++i)
        for (int c = 0; c < N; ++c) {
            SvfState& st = v[c];
            const double f = st.frequency, d = st.damping;
            const double in0 = double(in[c][i]);
            const double notch1 = in0 - d * st.band;
            const double low1 = st.low + f * st.band;
            const double high1 = notch1 - low1;
            const double band1 = f * high1 + st.band;
            const double notch2 = in0 - d * band1;
            const double low2 = low1 + f * band1;
            const double high2 = notch2 - low2;
            const double band2 = f * high2 + band1;
            st.low = low2;
            st.band = band2;
            const double lp = (low1 + low2) / 2.0;
            const double hp = (high1 + high2) / 2.0;
            const double bp = 0.75 * (band1 + band2);
            const T first = std::min(std::max(T(x.upper ? bp : lp), -level), level);
            const T second = std::min(std::max(T(x.upper ? hp : bp), -level), level);
            const T firstMadeUp = T(double(first) * g);
            const T secondMadeUp = T(double(second) * g);
            out[c][i] = T(double(firstMadeUp) * x.firstGain + in0 * dry + double(secondMadeUp) * x.secondGain);
        }
    s.svf = v;
}

// Renders count frames from the channel pointers and advances them; on silent input
// only the step and the glide move.
template <class T, int N>
void renderModern(FilterState<T, N>& s, const KernelParameters& p, InputPointers<T, N>& in, OutputPointers<T, N>& out,
                  int32_t count, bool inputSilent, bool& outputNotRendered, int32_t blockOffset)
{
    const StepClock<T> clock = startStepClock<T>(p);
    if (inputSilent) {
        s.updateSilentBlock(p, clock, blockOffset + count);
        outputNotRendered = true;
        return;
    }
    if (count <= 0)
        return;
    const Crossfade x = crossfadeFor(p);
    for (int32_t k = 0; k < count;) {
        const uint32_t phase = s.sampleCounter & 7u;
        if (phase == 0)
            computeModernCoefficients(s, p, blockOffset + k, clock);
        const int32_t run = std::min<int32_t>(count - k, int32_t(8u - phase));
        renderModernFrames<T, N>(s, in, out, k, run, x, p);
        s.sampleCounter += uint32_t(run);
        k += run;
    }
    for (int c = 0; c < N; ++c) {
        in[c] += count;
        out[c] += count;
    }
}

} // namespace Corvane::Lyr::Brisano
