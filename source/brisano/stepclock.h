#pragma once
// Which of the pattern's steps plays: from the host's musical position at the Sync Rate,
// or the step the notes chose. The position comes from the host at every block, so
// jumps, loops and tempo changes are followed at the next block; within one block the
// position never wraps (it holds the last step).
#include <algorithm>
#include <cstdint>

#include "framework/base/saturate.h"
#include "source/brisano/brisanokernelparameters.h"

namespace Corvane::Lyr::Brisano {

// One render call's position: pos0, in steps within the pattern (0 <= pos0 < numSteps,
// in 1/10000 steps), and the samples per step, in the kernel's sample type.
template <class T>
struct StepClock {
    T pos0;
    T samplesPerStep;
};

template <class T>
StepClock<T> startStepClock(const KernelParameters& p)
{
    // Saturating, then floor modulo: a negative position counts back from the
    // pattern's end instead of wrapping as an unsigned number.
    const int32_t q = saturatingTrunc(p.stepsPerQuarter * p.projectTimeMusic * 10000.0);
    const int32_t m = std::clamp(p.numSteps, 2, 16) * 10000;
    int32_t r = q % m;
    if (r < 0)
        r += m;
    // A tempo of 0 makes a step infinitely long: the position stands.
    const double samplesPerStep = p.sampleRate / (p.tempo / 60.0 * p.stepsPerQuarter);
    return {T(r * 0.0001), T(samplesPerStep)};
}

// The step for the sample t samples after the start of the block.
template <class T>
uint32_t stepAt(const KernelParameters& p, const StepClock<T>& clock, int32_t t)
{
    if (!p.syncEnable)
        return uint32_t(std::clamp(p.noteStep, 0, 15));
    const T pos = T(t) / clock.samplesPerStep + clock.pos0;
    const int32_t last = std::clamp(p.numSteps, 2, 16) - 1;
    if (pos > T(last))
        return uint32_t(last);
    if (pos < T(0.000001))
        return 0;
    return uint32_t(std::clamp(saturatingTrunc(pos), 0, last));
}

} // namespace Corvane::Lyr::Brisano
