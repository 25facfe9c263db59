#pragma once
// Halvix's DSP core: per channel an envelope follower and a table oscillator whose rate
// one shared table LFO and the envelope sweep; the oscillator, smoothed by a one-pole
// roll-off, multiplies the input, mixed with the dry input.
//
// The float engine keeps its state, tables and samples in float but evaluates every
// formula in double from them, rounding to float where a value is stored (envelopes,
// phases, roll-off outputs, outputs, the LFO value); the floor of the envelope factor
// and the phase-to-index products are float operations there.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <emmintrin.h>
#include <limits>
#include <utility>

#include "framework/dsp/doublepair.h"
#include "source/halvix/halvixkernelparameters.h"
#include "source/halvix/halvixwavetables.h"

namespace Corvane::Lyr::Halvix {

template <class T>
struct EngineState {
    T leftEnvelope = 0;
    T rightEnvelope = 0; // kept while LockR>L is on
    T leftPhase = 0;     // cycles, 0 <= phase < 1
    T rightPhase = 0;
    T leftRollOff = 0;
    T rightRollOff = 0;
    T lfoPhase = 0; // one LFO for both channels
};

namespace Detail {

// An advanced phase back into [0, 1). One cycle over is the usual case and a subtraction
// is exact there (the same as taking the floor); anything further, negative or not a
// number (loud input, absurd parameters) is reduced without a loop or restarts at 0.
inline double wrapPhase(double p)
{
    if (p < 1.0) {
        if (p >= 0.0)
            return p;
    } else if (p < 2.0) {
        return p - 1.0;
    }
    if (!(std::fabs(p) <= std::numeric_limits<double>::max()))
        return 0.0;
    const double r = p - std::floor(p);
    return r < 1.0 ? r : 0.0;
}

// A phase below 1 in double can round up to 1 in float: that is the start of the next cycle.
template <class T>
inline T storePhase(double wrapped)
{
    const T f = static_cast<T>(wrapped);
    return f < T(1) ? f : T(0);
}

// A stored phase lies in [0, 1), so the product lies in [0, 4000] and converts without
// overflow; 4000 itself (the product rounding up) is capped to the last entry.
template <class T>
inline int32_t tableIndex(T phase)
{
    return std::min(static_cast<int32_t>(phase * T(kWaveTableSize)), int32_t{kWaveTableSize - 1});
}

// The two channels side by side in one pair of doubles.
namespace Pair {

using Doubles = DSP::DoublePair;
using Mask = DSP::DoublePairMask;
using DSP::pick;

inline Doubles both(double v) { return DSP::bothLanes(v); }
using DSP::magnitude;
using DSP::roundTo;

// wrapPhase lane by lane: the usual cases as a subtraction of 0 or 1, the rest one at a time.
inline Doubles wrapPhases(Doubles p)
{
    const Mask usual = (p >= 0.0) & (p < 2.0);
    if (usual[0] && usual[1])
        return p - pick(p >= 1.0, both(1.0), both(0.0));
    return Doubles{wrapPhase(p[0]), wrapPhase(p[1])};
}

// tableIndex of both lanes of stored phases (each exactly a T), the products and their
// truncations made side by side in T.
template <class T>
inline void tableIndices(Doubles stored, int32_t& left, int32_t& right)
{
    __m128i k;
    if constexpr (sizeof(T) == 4)
        k = _mm_cvttps_epi32(_mm_mul_ps(_mm_cvtpd_ps(stored), _mm_set1_ps(float(kWaveTableSize))));
    else
        k = _mm_cvttpd_epi32(_mm_mul_pd(stored, _mm_set1_pd(double(kWaveTableSize))));
    left = std::min(_mm_cvtsi128_si32(k), int32_t{kWaveTableSize - 1});
    right = std::min(_mm_cvtsi128_si32(_mm_shuffle_epi32(k, 1)), int32_t{kWaveTableSize - 1});
}

// Each lane converted to T and stored, both lanes in one conversion.
template <class T>
inline void storeBoth(Doubles v, T& left, T& right)
{
    if constexpr (sizeof(T) == 4) {
        const __m128 f = _mm_cvtpd_ps(v);
        _mm_store_ss(&left, f);
        _mm_store_ss(&right, _mm_shuffle_ps(f, f, 1));
    } else {
        left = v[0];
        right = v[1];
    }
}

// storePhase lane by lane.
template <class T>
inline Doubles storePhases(Doubles wrapped)
{
    const Doubles f = roundTo<T>(wrapped);
    return pick(f < 1.0, f, both(0.0));
}

} // namespace Pair

} // namespace Detail

// What one step of the engine (a sub-block of at most 8 frames) runs on, from the
// coefficients as they stood for it: each stage of the engine takes its part when its
// frames reach the step.
template <class T>
struct EngineStep {
    EngineStep() = default;
    EngineStep(const KernelParameters& p, const WaveTables<T>& tables)
        : attackWeight(p.attackWeight), decayWeight(p.decayWeight), attackCoefficient(p.attackCoefficient),
          decayCoefficient(p.decayCoefficient), lfoEnvAmount(p.lfoEnvAmount), lfoIncrement(p.lfoIncrement),
          lfoDepth(p.lfoDepth), oscEnvAmount(p.oscEnvAmount), oscIncrement(p.oscIncrement),
          rollOffWeight(p.rollOffWeight), rollOffCoefficient(p.rollOffCoefficient), wet(p.wet), dry(p.dry),
          lfoTable(tables[p.lfoTable]), oscTable(tables[p.oscTable]), lock(p.lock), invert(p.invert)
    {
    }

    // The followers.
    double attackWeight = 0.0;
    double decayWeight = 0.0;
    double attackCoefficient = 0.0;
    double decayCoefficient = 0.0;
    // The LFO.
    double lfoEnvAmount = 0.0;
    double lfoIncrement = 0.0;
    double lfoDepth = 0.0;
    // The oscillator phases.
    double oscEnvAmount = 0.0;
    double oscIncrement = 0.0;
    // The roll-off and the output.
    double rollOffWeight = 0.0;
    double rollOffCoefficient = 0.0;
    double wet = 0.0;
    double dry = 0.0;
    const T* lfoTable = nullptr;
    const T* oscTable = nullptr;
    bool lock = false;
    bool invert = false;
};

// Frames a step of the engine spans.
inline constexpr int32_t kEngineStepFrames = 8;

// n samples from the two input channels to the two output channels. With kStepping, frame
// i runs on steps[i / kEngineStepFrames]; without, every frame runs on steps[0].
template <class T, bool kStepping>
void renderEngine(EngineState<T>& s, const EngineStep<T>* steps, const T* inL, const T* inR, T* outL, T* outR,
                  int32_t n)
{
    using Detail::Pair::Doubles;
    using Detail::Pair::Mask;
    using Detail::Pair::both;
    using Detail::Pair::pick;
    const Doubles floor = both(double(static_cast<T>(-0.99)));
    const Doubles one = both(1.0);
    // Each stage's coefficients, taken from the step its frames have reached.
    Doubles attackWeight, decayWeight, attackCoefficient, decayCoefficient;
    bool lock;
    const auto takeFollowers = [&](const EngineStep<T>& k) {
        attackWeight = both(k.attackWeight);
        decayWeight = both(k.decayWeight);
        attackCoefficient = both(k.attackCoefficient);
        decayCoefficient = both(k.decayCoefficient);
        lock = k.lock;
    };
    double lfoEnvAmount, lfoIncrement, lfoDepth;
    const T* lfoTable;
    bool invert;
    const auto takeLfo = [&](const EngineStep<T>& k) {
        lfoEnvAmount = k.lfoEnvAmount;
        lfoIncrement = k.lfoIncrement;
        lfoDepth = k.lfoDepth;
        lfoTable = k.lfoTable;
        invert = k.invert;
    };
    Doubles oscEnvAmount, oscIncrement;
    const auto takeOscillators = [&](const EngineStep<T>& k) {
        oscEnvAmount = both(k.oscEnvAmount);
        oscIncrement = both(k.oscIncrement);
    };
    Doubles rollOffWeight, rollOffCoefficient, wet, dry;
    const T* oscTable;
    const auto takeOutput = [&](const EngineStep<T>& k) {
        rollOffWeight = both(k.rollOffWeight);
        rollOffCoefficient = both(k.rollOffCoefficient);
        wet = both(k.wet);
        dry = both(k.dry);
        oscTable = k.oscTable;
    };
    takeFollowers(steps[0]);
    takeLfo(steps[0]);
    takeOscillators(steps[0]);
    takeOutput(steps[0]);
    // The step of frame i, when i starts one.
    const auto startsStep = [](int32_t i) { return kStepping && i % kEngineStepFrames == 0; };
    const auto stepOf = [&](int32_t i) -> const EngineStep<T>& { return steps[i / kEngineStepFrames]; };
    // Every stored value is a T, so its double holds it exactly.
    Doubles envelope{double(s.leftEnvelope), double(s.rightEnvelope)};
    Doubles phase{double(s.leftPhase), double(s.rightPhase)};
    Doubles rollOff{double(s.leftRollOff), double(s.rightRollOff)};
    T lfoPhase = s.lfoPhase;
    // Four stages whose recurrences are independent of each other: the followers, the LFO,
    // the oscillator phases, then the table reads, the roll-off and the output. One loop
    // runs them skewed (frame j's first stage beside frame j - 2's second, frame j - 4's
    // third and frame j - 6's fourth), so the chains every frame waits on overlap instead
    // of queueing behind each other; every value is the one the frame-by-frame order gives.
    constexpr int32_t kSkew = 2;
    constexpr int32_t kSlots = 8; // a power of two above 3 kSkew
    static_assert(3 * kSkew < kEngineStepFrames);
    Doubles envelopes[kSlots];
    Doubles lfos[kSlots];
    Doubles phases[kSlots];
    const auto follow = [&](int32_t i) {
        const Doubles x{double(inL[i]), double(inR[i])};
        // The follower: attack while the rectified input rises above the envelope, decay
        // otherwise, picked rather than branched on (whether the input rises is not
        // predictable). Input that is no number, or infinite, leaves the envelope so; the
        // kernel restarts it after the block. With LockR>L the right one rests and the
        // left envelope drives both oscillators.
        const Doubles rectified = Detail::Pair::magnitude(x);
        const Mask rising = rectified > envelope;
        const Doubles next = rectified * pick(rising, attackWeight, decayWeight) +
                             envelope * pick(rising, attackCoefficient, decayCoefficient);
        const Doubles followed = Detail::Pair::roundTo<T>(next);
        Doubles e;
        if (lock) {
            envelope = Doubles{followed[0], envelope[1]};
            e = both(followed[0]);
        } else {
            envelope = followed;
            e = followed;
        }
        envelopes[i & (kSlots - 1)] = e;
    };
    const auto swing = [&](int32_t i) {
        // Only the left envelope drives the LFO rate.
        const double eL = envelopes[i & (kSlots - 1)][0];
        lfoPhase = Detail::storePhase<T>(Detail::wrapPhase(double(lfoPhase) + (eL * lfoEnvAmount + 1.0) * lfoIncrement));
        const T w = static_cast<T>(double(lfoTable[Detail::tableIndex(lfoPhase)]) * lfoDepth);
        lfos[i & (kSlots - 1)] = Doubles{double(w), double(invert ? -w : w)};
    };
    const auto turn = [&](int32_t i) {
        const Doubles e = envelopes[i & (kSlots - 1)];
        const Doubles lfo = lfos[i & (kSlots - 1)];
        // The floor keeps the envelope factor m + 1 at 0.01 or more: never still, never backwards.
        const Doubles m0 = Detail::Pair::roundTo<T>(oscEnvAmount * e);
        const Doubles mf = pick(floor < m0, m0, floor);
        phase = Detail::Pair::storePhases<T>(Detail::Pair::wrapPhases(phase + (mf + one) * ((lfo + one) * oscIncrement)));
        phases[i & (kSlots - 1)] = phase;
    };
    const auto sound = [&](int32_t i) {
        int32_t iL;
        int32_t iR;
        Detail::Pair::tableIndices<T>(phases[i & (kSlots - 1)], iL, iR);
        const T oL = oscTable[iL];
        const T oR = oscTable[iR];
        rollOff = Detail::Pair::roundTo<T>(Doubles{double(oL), double(oR)} * rollOffWeight + rollOff * rollOffCoefficient);
        // Read again here: with the output in the input's place, frame i is still unwritten.
        const Doubles x{double(inL[i]), double(inR[i])};
        const Doubles y = rollOff * wet * x + x * dry;
        Detail::Pair::storeBoth(y, outL[i], outR[i]);
    };
    // The stages of frame i, each taking its step's coefficients where its frames start
    // one; a stage runs only for frames 0 to n - 1.
    const auto stages = [&](int32_t j) {
        if (j < n) {
            if (startsStep(j))
                takeFollowers(stepOf(j));
            follow(j);
        }
        if (const int32_t i = j - kSkew; i >= 0 && i < n) {
            if (startsStep(i))
                takeLfo(stepOf(i));
            swing(i);
        }
        if (const int32_t i = j - 2 * kSkew; i >= 0 && i < n) {
            if (startsStep(i))
                takeOscillators(stepOf(i));
            turn(i);
        }
        if (const int32_t i = j - 3 * kSkew; i >= 0) {
            if (startsStep(i))
                takeOutput(stepOf(i));
            sound(i);
        }
    };
    // Whole steps with every stage at work: the frames at which each stage takes its next
    // coefficients are known, so the group of a step's frames is unrolled around them.
    const auto stepOfFrames = [&]<int32_t... t>(int32_t j, std::integer_sequence<int32_t, t...>) {
        const auto frame = [&]<int32_t u>(std::integral_constant<int32_t, u>) {
            if constexpr (kStepping && u == 0)
                takeFollowers(stepOf(j));
            follow(j + u);
            if constexpr (kStepping && u == kSkew)
                takeLfo(stepOf(j));
            swing(j + u - kSkew);
            if constexpr (kStepping && u == 2 * kSkew)
                takeOscillators(stepOf(j));
            turn(j + u - 2 * kSkew);
            if constexpr (kStepping && u == 3 * kSkew)
                takeOutput(stepOf(j));
            sound(j + u - 3 * kSkew);
        };
        (frame(std::integral_constant<int32_t, t>{}), ...);
    };
    int32_t j = 0;
    for (; j < n && j < kEngineStepFrames; ++j)
        stages(j);
    if constexpr (kStepping) {
        for (; j + kEngineStepFrames <= n; j += kEngineStepFrames)
            stepOfFrames(j, std::make_integer_sequence<int32_t, kEngineStepFrames>{});
    } else {
        for (; j < n; ++j) {
            follow(j);
            swing(j - kSkew);
            turn(j - 2 * kSkew);
            sound(j - 3 * kSkew);
        }
    }
    for (; j < n + 3 * kSkew; ++j)
        stages(j);
    s.leftEnvelope = static_cast<T>(envelope[0]);
    s.rightEnvelope = static_cast<T>(envelope[1]);
    s.leftPhase = static_cast<T>(phase[0]);
    s.rightPhase = static_cast<T>(phase[1]);
    s.leftRollOff = static_cast<T>(rollOff[0]);
    s.rightRollOff = static_cast<T>(rollOff[1]);
    s.lfoPhase = lfoPhase;
}

// n samples on one set of coefficients.
template <class T>
void renderEngine(EngineState<T>& s, const KernelParameters& p, const WaveTables<T>& tables, const T* inL,
                  const T* inR, T* outL, T* outR, int32_t n)
{
    const EngineStep<T> step(p, tables);
    renderEngine<T, false>(s, &step, inL, inR, outL, outR, n);
}

} // namespace Corvane::Lyr::Halvix
