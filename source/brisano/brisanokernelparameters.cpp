/*
 * Turns normalized parameter values, host transport and note pitches into the numbers the kernel
 * and both filter models read. The kernel feeds changes through apply, which also caches output
 * and mix; updateGains then combines these with the bypass value, so it relies on apply having run
 * first.
 */
#include "source/brisano/brisanokernelparameters.h"

#include <algorithm>
#include <cmath>

#include "framework/base/saturate.h"
#include "framework/dsp/polyexp.h"
#include "framework/dsp/transportvalues.h"
#include "source/brisano/brisanoparameters.h"

namespace Corvane::Lyr::Brisano {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// min(trunc(entries x), entries - 1), and never below 0.
int32_t listIndex(double x, int32_t entries)
{
    // With 8 entries, 0.5 gives 4, while 1.0 gives 8 and is clamped to 7.
    return std::clamp(saturatingTrunc(x * entries), 0, entries - 1);
}

} // namespace

KernelParameters::KernelParameters(double rate)
    : sampleRate(rate), sampleRateOver15(rate / 15.0), twoPiOverSampleRate(kTwoPi / rate)
{
}

void KernelParameters::apply(uint32_t id, double x)
{
    if (id >= kFirstStepId && id <= kLastStepId) {
        // Id 60 gives k = 51, so p = 1 and s = 19: the resonance of step 3 in pattern 1.
        const uint32_t k = id - kFirstStepId;
        const uint32_t p = k / kPatternIdStride;
        const uint32_t s = k % kPatternIdStride;
        if (s < uint32_t(kStepCount))
            steps[p][s].cutoff = x;
        else
            steps[p][s - kStepCount].resonance = x;
        return;
    }
    switch (id) {
    case kBaseCutoffId: baseCutoff = 2.0 * x + 0.3; break;
    case kBaseResonanceId: baseResonance = 2.0 * x; break;
    case kPatternId: pattern = listIndex(x, kPatternCount); break;
    case kFilterTypeId: filterType = x; break;
    case kGlideId: {
        // The legacy factor falls from 1 at x = 0 through 0.125 at 0.5 to 0 at 1.
        const double r = 1.0 - x;
        legacyGlideFactor = r * r * r;
        // Once per change of Glide, but per sub-block while it glides: no library pow.
        glideFactor = 0.00005 + (0.1 - 0.00005) * DSP::polyPow(r, kBrisanoCurveExponent2);
        break;
    }
    case kOutputId:
    case kMixId:
        (id == kOutputId ? output : mix) = x;
        wetGain = output * mix;
        dryGain = output - output * mix;
        break;
    case kSyncRateId: stepsPerQuarter = 1.0 / kNoteValueLengths[listIndex(x, kNoteValueCount)]; break;
    case kSyncEnableId: syncEnable = x > 0.5; break;
    case kFilterModeId: filterMode = x > 0.5 ? 1 : 0; break;
    // Fifteen choices, 2 to 16 steps: 0.5 gives index 7 and so 9 steps.
    case kNumberOfStepsId: numSteps = listIndex(x, 15) + 2; break;
    case kHardClipId: {
        const double r = 1.0 - x;
        // The added 0.05 keeps the divisor above zero. x = 0 gives level 1.8 and gain 1; x = 1
        // gives level 0.05 and gain 5.
        const double c = 1.75 * (r * r) * (r * r) + 0.05;
        hardClipLevel = c;
        hardClipGain = 4.0 * c < 1.0 ? 1.0 / (4.0 * c) : 1.0;
        break;
    }
    case kCutoffRandomnessId: cutoffRandomness = x / 2.0; break;
    case kResonanceRandomnessId: resonanceRandomness = x / 2.0; break;
    default: break;
    }
}

void KernelParameters::updateGains(double f)
{
    // The overall level moves from output to 1 as f rises, while the wet part fades out. At f = 1
    // wet is 0 and dry is 1, whatever output and mix are.
    const double g = (1.0 - f) * output + f;
    wetGain = (1.0 - f) * mix * g;
    dryGain = g - wetGain;
}

void KernelParameters::takeTransport(double tempoBpm, double positionQuarters)
{
    tempo = DSP::sanitizedTempo(tempoBpm);
    projectTimeMusic = DSP::sanitizedPosition(positionQuarters);
}

bool applyNoteRule(int16_t pitch, int32_t numSteps, int32_t& noteStep)
{
    if (pitch >= 36 && pitch <= 51) {
        noteStep = pitch - 36;
        return true;
    }
    if (pitch == 24) {
        // Pitches 36 to 51 can select a step beyond numSteps; the next advance then wraps to 0, as
        // from step 15 with numSteps 4.
        noteStep = noteStep + 1 < numSteps ? noteStep + 1 : 0;
        return true;
    }
    return false;
}

} // namespace Corvane::Lyr::Brisano
