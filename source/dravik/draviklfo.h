#pragma once

#include <array>
#include <cfloat>
#include <cstdint>
#include <type_traits>

#include "framework/dsp/lfophase.h"
#include "framework/dsp/lfowavetables.h"
#include "framework/dsp/transportvalues.h"
#include "source/dravik/dravikkernelparameters.h"

namespace Corvane::Lyr::Dravik {

// The LFO of a kernel of N channels. Phases are in tenths of a degree; every 64 samples
// each channel takes the table value at the phase it reaches at the end of those 64
// samples as its next target and glides there linearly.
template <int N>
struct LfoState {
    static_assert(N >= 1 && N <= 6);

    static constexpr float kCycle = 3600.0f;
    static constexpr float kStereoOffset = 900.0f; // a quarter cycle
    static constexpr uint32_t kTargetInterval = 64;
    static constexpr double kGlideStep = 1.0 / kTargetInterval;

    float phase[N] = {};
    double current[N] = {};
    double step[N] = {};
    double lastPosition = DBL_MAX; // the largest finite double while sync is off
    uint32_t sampleCounter = 0;    // wraps at 2^32, a multiple of 64

    // Renders n samples of every channel from the given pointers: out = (w x current + d)
    // x in. Input and output may be the same buffers; the caller moves the pointers on.
    template <typename T>
    void renderSubBlock(const KernelParameters& p, const std::array<const T*, N>& in,
                        const std::array<T*, N>& out, int32_t n) {
        static_assert(std::is_same_v<T, float> || std::is_same_v<T, double>);
        realign(p);
        double w = p.effectiveOutputLevel * p.effectiveMix * p.depth * p.effectiveInputLevel;
        double d = p.effectiveOutputLevel * p.effectiveDry * p.effectiveInputLevel;
        if constexpr (std::is_same_v<T, float>) {
            w = static_cast<float>(w);
            d = static_cast<float>(d);
        }
        tieSecondChannel(p);
        const float* table = chooseTable(p);
        if (n <= 0)
            return;

        uint32_t counter = sampleCounter;
        int32_t done = 0;
        while (done < n) {
            const uint32_t offset = counter & (kTargetInterval - 1);
            if (offset == 0)
                retarget(table, p.increment * kTargetInterval);
            const int32_t remaining = n - done;
            const int32_t chunk = static_cast<int32_t>(kTargetInterval - offset) < remaining
                                      ? static_cast<int32_t>(kTargetInterval - offset)
                                      : remaining;
            // Channels side by side, so their glides (each a chain of additions) overlap.
            double value[N], slope[N];
            for (int c = 0; c < N; ++c) {
                value[c] = current[c];
                slope[c] = step[c];
            }
            for (int32_t i = done; i < done + chunk; ++i)
                for (int c = 0; c < N; ++c) {
                    value[c] += slope[c];
                    out[c][i] = static_cast<T>((w * value[c] + d) * static_cast<double>(in[c][i]));
                }
            for (int c = 0; c < N; ++c)
                current[c] = value[c];
            counter += static_cast<uint32_t>(chunk);
            done += chunk;
        }
        sampleCounter = counter;
    }

    // Carries the LFO over n silent samples without rendering: each channel jumps to its
    // phase after the block and holds the table value there until the next target.
    void prepareChannelPhases(const KernelParameters& p, int32_t n) {
        realign(p);
        tieSecondChannel(p);
        const float* table = chooseTable(p);
        for (int c = 0; c < N; ++c) {
            phase[c] = DSP::wrapLfoPhase(n * p.increment + phase[c], kCycle);
            current[c] = table[DSP::lfoTableIndex(phase[c], DSP::kLfoTableSize)];
            step[c] = 0.0;
        }
    }

    static const float* chooseTable(const KernelParameters& p) {
        switch (p.waveform) {
        case kSinus: return DSP::kSinusTable;
        case kSquare: return p.useFixedSquareWave ? DSP::kFixedSquareTable : DSP::kSquareTable;
        case kSawNeg: return DSP::kSawNegTable;
        case kTriangle: return DSP::kTriangleTable;
        default: return DSP::kSawPosTable;
        }
    }

private:
    // Re-aligns the phase with the musical position when asked to, or when the position
    // went back (a loop, a jump), so the LFO cycles stay locked to the bars.
    void realign(const KernelParameters& p) {
        if (!p.sync) {
            lastPosition = DBL_MAX;
            return;
        }
        if (p.reset || lastPosition > p.position) {
            phase[0] = static_cast<float>(DSP::cycleFraction(p.position, p.syncRate) * kCycle);
            for (int c = 1; c < N; ++c)
                phase[c] = phase[0];
            tieSecondChannel(p);
        }
        lastPosition = p.position;
    }

    // Only a stereo kernel offsets its second channel; wider kernels move as one.
    void tieSecondChannel(const KernelParameters& p) {
        if constexpr (N == 2)
            phase[1] = p.stereo ? phase[0] + kStereoOffset : phase[0];
    }

    void retarget(const float* table, double advance) {
        for (int c = 0; c < N; ++c) {
            phase[c] = DSP::wrapLfoPhase(advance + phase[c], kCycle);
            const double target = table[DSP::lfoTableIndex(phase[c], DSP::kLfoTableSize)];
            step[c] = (target - current[c]) * kGlideStep;
        }
    }
};

} // namespace Corvane::Lyr::Dravik
