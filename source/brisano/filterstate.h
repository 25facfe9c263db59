#pragma once
// The state both of Brisano's filter models share for sample type T and N channels:
// each model's per-channel histories and coefficients, the glided step cutoff and
// resonance with their targets, the loaded step, the counter that paces the control
// updates, and the random source of the step deviation.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>

#include "source/brisano/brisanokernelparameters.h"
#include "source/brisano/stepclock.h"

namespace Corvane::Lyr::Brisano {

// The modern model's state of one channel, double precision in every kernel.
struct SvfState {
    double frequency = 0.0; // F
    double damping = 0.0;
    double low = 0.0;
    double band = 0.0;
};

template <class T>
struct BiquadState {
    T x2 = 0, x1 = 0, y2 = 0, y1 = 0;
};

template <class T>
struct BiquadCoefficients {
    T a0 = 0, a1 = 0, a2 = 0, b0 = 0, b1 = 0, b2 = 0;
    // Normalized by a0: what the sections use.
    T nb0 = 0, nb1 = 0, nb2 = 0, na1 = 0, na2 = 0;
};

// The inputs a model's coefficients were last made from. An update that finds them
// unchanged keeps its coefficients, which the same inputs would only make again; at
// first they are no number, which matches nothing.
template <size_t K>
struct CoefficientInputs {
    std::array<double, K> last;

    CoefficientInputs() { last.fill(std::numeric_limits<double>::quiet_NaN()); }

    // Whether now equals the last inputs; now becomes the last inputs.
    bool unchanged(const std::array<double, K>& now)
    {
        if (now == last)
            return true;
        last = now;
        return false;
    }
};

// Biquad sections per channel, in this order.
enum LegacySection { kLowpass1, kLowpass2, kHighpass1, kHighpass2, kBandpass1, kBandpass2, kSectionCount };

// One glide step: the difference is formed in T, scaled and added in double.
template <class T>
inline void glideToward(T& value, T target, double factor)
{
    value = T(double(value) + double(T(target - value)) * factor);
}

template <class T, int N>
struct FilterState {
    explicit FilterState(uint32_t seed) : randomEngine(seed) {}

    std::array<SvfState, N> svf{};
    std::array<std::array<BiquadState<T>, kSectionCount>, N> biquadState{};
    std::array<T, N> lowpassOut{}, highpassOut{}, bandpassOut{};
    BiquadCoefficients<T> lowpassCoefficients, highpassCoefficients, bandpassCoefficients;
    // Rendered frames; a control update runs before every frame at a multiple of 8. It
    // wraps at 2^32, a multiple of 8.
    uint32_t sampleCounter = 0;
    std::mt19937 randomEngine;
    std::normal_distribution<T> randomDeviation{T(0), T(1)};
    // The default value of a step, until the first step is loaded.
    T cutoff = T(0.5), resonance = T(0.5);
    T cutoffTarget = T(0.5), resonanceTarget = T(0.5);
    uint32_t loadedStep = 0;
    // What each model's coefficients were last made from: the legacy model's u, cutoff
    // resonance, Base Resonance and the two rate terms; the modern model's x, q and rate.
    CoefficientInputs<5> legacyInputs;
    CoefficientInputs<3> modernInputs;

    // Makes step the loaded one: its values of the current pattern become the targets,
    // moved by the random deviations in use (no draw for an amount of 0).
    void loadStep(uint32_t step, const KernelParameters& p)
    {
        step = std::min<uint32_t>(step, 15);
        loadedStep = step;
        const StepValues& v = p.steps[std::clamp(p.pattern, 0, 7)][step];
        cutoffTarget = T(v.cutoff);
        resonanceTarget = T(v.resonance);
        if (p.cutoffRandomness != 0.0) {
            const T n = randomDeviation(randomEngine);
            cutoffTarget = std::min(std::max(T(double(cutoffTarget) + double(n) * p.cutoffRandomness), T(0)), T(1));
        }
        if (p.resonanceRandomness != 0.0) {
            const T n = randomDeviation(randomEngine);
            resonanceTarget =
                std::min(std::max(T(double(resonanceTarget) + double(n) * p.resonanceRandomness), T(0)), T(1));
        }
    }

    // A silent render call: one glide step and the step choice for sample position s;
    // no history, coefficient or counter moves.
    void updateSilentBlock(const KernelParameters& p, const StepClock<T>& clock, int32_t s)
    {
        glideAndChooseStep(p, p.glideFactor, clock, s);
    }

    // The glide and step choice that end every control update (and the silent update).
    void glideAndChooseStep(const KernelParameters& p, double factor, const StepClock<T>& clock, int32_t t)
    {
        glideToward(cutoff, cutoffTarget, factor);
        glideToward(resonance, resonanceTarget, factor);
        const uint32_t step = stepAt(p, clock, t);
        if (step != loadedStep)
            loadStep(step, p);
    }
};

// The two crossfade inputs and their gains for one render call, from Filter Type:
// low-pass to band-pass below 0.5, band-pass to high-pass from 0.5 on.
struct Crossfade {
    bool upper;        // false: low-pass and band-pass; true: band-pass and high-pass
    double firstGain;
    double secondGain;
};

inline Crossfade crossfadeFor(const KernelParameters& p)
{
    const double t = p.filterType;
    const bool upper = !(t < 0.5);
    const double g = upper ? 2.0 * t - 1.0 : 2.0 * t;
    return {upper, (1.0 - g) * p.wetGain, g * p.wetGain};
}

template <class T, int N>
using InputPointers = std::array<const T*, N>;
template <class T, int N>
using OutputPointers = std::array<T*, N>;

} // namespace Corvane::Lyr::Brisano
