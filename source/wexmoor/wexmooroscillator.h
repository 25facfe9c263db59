#pragma once

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "framework/base/saturate.h"
#include "framework/dsp/lfophase.h"
#include "framework/dsp/lfowavetables.h"
#include "framework/dsp/transportvalues.h"
#include "source/wexmoor/wexmoorkernelparameters.h"

namespace Corvane::Lyr::Wexmoor {

// An LFO phase in degrees brought into [0, 360) without a loop: one cycle off in the
// usual case, fmod beyond, and 0 for what is not a number (an absurd tempo or rate).
inline double wrapDegrees(double x) {
    if (x >= 0.0 && x < 360.0)
        return x;
    if (x >= 360.0 && x < 720.0)
        return x - 360.0;
    if (!std::isfinite(x))
        return 0.0;
    double r = std::fmod(x, 360.0);
    if (r < 0.0)
        r += 360.0;
    return r < 360.0 ? r : 0.0;
}

inline const float* lfoTable(int32_t waveform) {
    switch (waveform) {
    case kSquare: return DSP::kSquareTable;
    case kSawPos: return DSP::kSawPosTable;
    case kSawNeg: return DSP::kSawNegTable;
    case kTriangle: return DSP::kTriangleTable;
    default: return DSP::kSinusTable;
    }
}

// The oscillators of a kernel of N channels: one cosine carrier per channel read from
// the sine table, and one LFO whose value in Hz is added to the carrier frequency. The
// LFO value and the carrier increment are fixed per render call.
template <int N>
struct OscillatorState {
    static_assert(N >= 1 && N <= 6);

    static constexpr float kCycle = 360.0f;
    static constexpr float kStereoOffset = 90.0f; // a quarter cycle ahead
    static constexpr double kMaxLfoHz = 5000.0;

    float carrierPhase[N] = {};    // degrees
    double lastPosition = DBL_MAX; // the largest finite double while Sync is off
    double lfoPhase = 0.0;         // degrees
    double lfoValue = 0.0;         // Hz

    // Renders n samples of every channel from the given pointers: out = in x input gain x
    // output gain x (wet x cos(carrier) + dry). Input and output may be the same buffers.
    template <typename T>
    void renderSubBlock(const KernelParameters& p, const std::array<const T*, N>& in, const std::array<T*, N>& out,
                        int32_t n) {
        static_assert(std::is_same_v<T, float> || std::is_same_v<T, double>);
        const double increment = carrierStep(prepare(p));
        const double gIn = p.effectiveInputLevel;
        const double gWet = p.effectiveOutput * p.wet;
        const double gDry = p.effectiveOutput * p.dry;
        const double lfoStep = p.lfoIncrement;
        const float* const sine = DSP::kSinusTable;

        // Every phase starts inside the cycle and moves by less than one cycle a sample, so
        // taking one cycle off is the whole wrap (and exact in float).
        float phase[N];
        for (int c = 0; c < N; ++c)
            phase[c] = DSP::wrapLfoPhase(carrierPhase[c], kCycle);
        double lfo = lfoPhase;
        for (int32_t i = 0; i < n; ++i) {
            for (int c = 0; c < N; ++c) {
                float ph = phase[c];
                if (ph >= kCycle)
                    ph -= kCycle;
                double s = static_cast<double>(in[c][i]) * gIn;
                if constexpr (std::is_same_v<T, float>)
                    s = static_cast<float>(s);
                // ph lies in [0, 360] (360 only when a sum rounds up to a full second
                // cycle), so the product converts safely; the top index is kept in the table.
                const double k = sine[std::min(static_cast<int32_t>(ph * 10.0f), DSP::kLfoTableSize - 1)];
                phase[c] = static_cast<float>(static_cast<double>(ph) + increment);
                out[c][i] = static_cast<T>(((k - 0.5) * 2.0 * gWet + gDry) * s);
            }
            lfo += lfoStep;
        }
        for (int c = 0; c < N; ++c)
            carrierPhase[c] = phase[c];
        lfoPhase = lfo;
    }

    // A silent render: the LFO moves on by n samples, the carriers stay where they are.
    void advanceSilent(const KernelParameters& p, int32_t n) {
        prepare(p);
        lfoPhase += n * p.lfoIncrement;
    }

    // The LFO value at the current phase: table value x depth x 5000 Hz.
    void computeLfo(int32_t waveform, double depth) {
        const int32_t i = std::clamp(saturatingTrunc(lfoPhase * 10.0), 0, DSP::kLfoTableSize - 1);
        lfoValue = lfoTable(waveform)[i] * (depth * kMaxLfoHz);
    }

private:
    // The steps before any sample: LFO off, re-phase, channel alignment, the carrier
    // increment from the previous LFO value, then the LFO value for the next call.
    double prepare(const KernelParameters& p) {
        if (!p.lfoEnabled)
            lfoValue = 0.0;
        if (p.sync) {
            // A resync block, or the position went back (a loop, a jump): lock to the bars.
            if (p.reset || lastPosition > p.position)
                rephase(p);
            lastPosition = p.position;
        } else {
            lastPosition = DBL_MAX; // switching Sync on re-phases at the next call
        }
        // Only a stereo kernel offsets its second channel; wider kernels move as one.
        if constexpr (N == 2) {
            carrierPhase[1] = p.stereo ? carrierPhase[0] + kStereoOffset : carrierPhase[0];
        } else {
            for (int c = 1; c < N; ++c)
                carrierPhase[c] = carrierPhase[0];
        }
        const double increment = (p.pitch + lfoValue) * (p.inverseSampleRate * 360.0);
        lfoPhase = wrapDegrees(lfoPhase);
        computeLfo(p.waveform, p.depth);
        return increment;
    }

    // The carrier's step per sample brought into [0, 360): the same tone, and a phase that
    // can neither run backwards, nor off to infinity, nor become NaN on hostile values.
    static double carrierStep(double increment) {
        return increment >= 0.0 && increment < 360.0 ? increment : wrapDegrees(increment);
    }

    void rephase(const KernelParameters& p) {
        float start = static_cast<float>(DSP::cycleFraction(p.position, p.syncRate) * 360.0);
        // A fraction just below 1 rounds to a full cycle as a float: that is the cycle's start.
        if (!(start < kCycle))
            start = 0.0f;
        carrierPhase[0] = start;
        lfoPhase = start;
        computeLfo(p.waveform, p.depth);
        // With the LFO off the carrier keeps its own pitch, also in the call that re-phases.
        if (!p.lfoEnabled)
            lfoValue = 0.0;
    }
};

} // namespace Corvane::Lyr::Wexmoor
