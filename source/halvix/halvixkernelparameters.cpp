/*
 * Turns normalized parameter values into the engine's gains, table indices, weights and phase
 * increments. Two pairs are combined, Range with Frequency and Mix with Output: each handler
 * stores its own value and reads the partner's, so either may arrive first. Bypass recomputes the
 * gains without touching the stored pair.
 */
#include "source/halvix/halvixkernelparameters.h"

#include <algorithm>

#include "framework/base/saturate.h"
#include "framework/dsp/poweroftwo.h"
#include "source/halvix/halvixparameters.h"

namespace Corvane::Lyr::Halvix {

namespace {

// A list index from a normalized value, 0 to 3 whatever the value (NaN gives 0).
int32_t waveformIndex(double x)
{
    return std::clamp(saturatingTrunc(std::min(4.0 * x, 3.0)), int32_t{0}, int32_t{3});
}

// Attack and Decay: 0.9999999 (slowest) at 0 down to 0.9843749 at 1.
double followerCoefficient(double x)
{
    // The sixth power of x / 2 keeps the lower half of the travel close to 1: x = 0.5 takes off
    // only 0.000244, x = 1 takes off 0.015625.
    const double h = 0.5 * x;
    const double h2 = h * h;
    return 0.9999999 - h2 * h2 * h2;
}

} // namespace

KernelParameters::KernelParameters(double rate) : sampleRate(rate), samplePeriod(1.0 / rate) {}

void KernelParameters::applyParameter(uint32_t id, double x)
{
    switch (id) {
    case kAttackId:
        attackCoefficient = followerCoefficient(x);
        attackWeight = 1.0 - attackCoefficient;
        break;
    case kDecayId:
        decayCoefficient = followerCoefficient(x);
        decayWeight = 1.0 - decayCoefficient;
        break;
    case kLfoAmountId: lfoDepth = x; break;
    case kOscEnvAmountId: oscEnvAmount = (x - 0.5) * 10.0; break;
    case kFrequencyId: setFrequency(x); break;
    case kRollOffId:
        // Dividing by 2.01 instead of 2 ends the range near 0.9975, so the weight stays above 0 at
        // full travel.
        rollOffCoefficient = x / 2.01 + 0.5;
        rollOffWeight = 1.0 - rollOffCoefficient;
        break;
    case kSpeedId: lfoIncrement = DSP::powerOfTwo(6.0 * x - 1.0) * samplePeriod; break;
    case kLfoEnvAmountId: lfoEnvAmount = 10.0 * x; break;
    case kMixId:
        mix = x;
        wet = x * output * 1.6;
        dry = output * 1.6 - wet;
        break;
    case kOutputId:
        output = x;
        wet = x * mix * 1.6;
        dry = x * 1.6 - wet;
        break;
    case kLockId: lock = x > 0.5; break;
    case kInvertStereoId: invert = x > 0.5; break;
    case kOscWaveformId: oscTable = waveformIndex(x); break;
    case kRangeId: setRange(x); break;
    case kLfoWaveformId: lfoTable = waveformIndex(x); break;
    default: break;
    }
}

void KernelParameters::setRange(double x)
{
    range = x;
    computeOscillatorIncrement();
}

void KernelParameters::setFrequency(double x)
{
    frequency = x;
    computeOscillatorIncrement();
}

void KernelParameters::computeOscillatorIncrement()
{
    // A Range of 1.0 is the last entry, not one past it.
    const int32_t index = std::clamp(saturatingTrunc(4.0 * range), int32_t{0}, int32_t{3});
    // Frequency scales the base from a quarter to four times; with both values at 0.5, entry 2
    // times 1 gives 250 Hz.
    oscIncrement = DSP::powerOfTwo(4.0 * frequency - 2.0) * kRangeBaseFrequencies[index] * samplePeriod;
}

void KernelParameters::applyBypass(double e)
{
    // At e = 0 the gains equal those set by Mix and Output. Applying either of them later
    // overwrites the fade, so this must follow them.
    const double g = (1.0 - e) * output + e * 0.5;
    wet = (1.0 - e) * mix * g * 1.6;
    dry = g * 1.6 - wet;
}

} // namespace Corvane::Lyr::Halvix
