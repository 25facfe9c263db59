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
#include <limits>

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

// One follower step: attack while the rectified input rises above the envelope, decay
// otherwise. A step that would leave the finite range (an infinite or absurd sample)
// keeps the envelope where it was, so one bad sample cannot stall the modulation.
template <class T>
inline T follow(T envelope, T rectified, const KernelParameters& p)
{
    // Picking the pair rather than branching: whether the input rises is not predictable.
    const bool rising = rectified > envelope;
    const double weight = rising ? p.attackWeight : p.decayWeight;
    const double coefficient = rising ? p.attackCoefficient : p.decayCoefficient;
    const double next = double(rectified) * weight + double(envelope) * coefficient;
    return next <= double(std::numeric_limits<T>::max()) ? static_cast<T>(next) : envelope;
}

} // namespace Detail

// n samples from the two input channels to the two output channels.
template <class T>
void renderEngine(EngineState<T>& s, const KernelParameters& p, const WaveTables<T>& tables, const T* inL,
                  const T* inR, T* outL, T* outR, int32_t n)
{
    const T* lfoTable = tables[p.lfoTable];
    const T* oscTable = tables[p.oscTable];
    const T floor = static_cast<T>(-0.99);
    EngineState<T> st = s;
    for (int32_t i = 0; i < n; ++i) {
        const T xL = inL[i];
        const T xR = inR[i];

        st.leftEnvelope = Detail::follow(st.leftEnvelope, std::fabs(xL), p);
        T eR;
        if (p.lock) {
            eR = st.leftEnvelope;
        } else {
            st.rightEnvelope = Detail::follow(st.rightEnvelope, std::fabs(xR), p);
            eR = st.rightEnvelope;
        }
        const double eL = double(st.leftEnvelope);

        // Only the left envelope drives the LFO rate.
        st.lfoPhase = Detail::storePhase<T>(
            Detail::wrapPhase(double(st.lfoPhase) + (eL * p.lfoEnvAmount + 1.0) * p.lfoIncrement));
        const T w = static_cast<T>(double(lfoTable[Detail::tableIndex(st.lfoPhase)]) * p.lfoDepth);
        const T wR = p.invert ? -w : w;

        // The floor keeps the envelope factor m + 1 at 0.01 or more: never still, never backwards.
        const T mL = std::max(floor, static_cast<T>(p.oscEnvAmount * eL));
        const T mR = std::max(floor, static_cast<T>(p.oscEnvAmount * double(eR)));
        st.leftPhase = Detail::storePhase<T>(Detail::wrapPhase(
            double(st.leftPhase) + (double(mL) + 1.0) * ((double(w) + 1.0) * p.oscIncrement)));
        st.rightPhase = Detail::storePhase<T>(Detail::wrapPhase(
            double(st.rightPhase) + ((double(wR) + 1.0) * p.oscIncrement) * (double(mR) + 1.0)));
        const T oL = oscTable[Detail::tableIndex(st.leftPhase)];
        const T oR = oscTable[Detail::tableIndex(st.rightPhase)];

        st.leftRollOff = static_cast<T>(double(oL) * p.rollOffWeight + double(st.leftRollOff) * p.rollOffCoefficient);
        st.rightRollOff =
            static_cast<T>(double(oR) * p.rollOffWeight + double(st.rightRollOff) * p.rollOffCoefficient);

        outL[i] = static_cast<T>(double(st.leftRollOff) * p.wet * double(xL) + double(xL) * p.dry);
        outR[i] = static_cast<T>(double(st.rightRollOff) * p.wet * double(xR) + double(xR) * p.dry);
    }
    s = st;
}

} // namespace Corvane::Lyr::Halvix
