#pragma once

#include <cmath>

#include "framework/base/saturate.h"

namespace Corvane::Lyr::DSP {

// An LFO phase after a step, computed in double and stored as a float, then wrapped into
// [0, cycle) by taking whole cycles off the float. That is exact (so it equals repeated
// subtraction) and never loops; values a float cannot hold, negative ones and non-finite
// ones (a zero sample rate, an absurd tempo) wrap in double or restart the cycle, so a
// lookup index taken from the result is always inside the table.
inline float wrapLfoPhase(double advanced, float cycle) {
    if (advanced >= 0.0 && advanced <= 3.0e38) {
        float f = static_cast<float>(advanced);
        // Less than one cycle over is the usual case; a float subtraction is exact there.
        if (f >= cycle)
            f = f < 2.0f * cycle ? f - cycle : std::fmod(f, cycle);
        return f;
    }
    if (!std::isfinite(advanced))
        return 0.0f;
    double r = std::fmod(advanced, static_cast<double>(cycle));
    if (r < 0.0)
        r += cycle;
    const float f = static_cast<float>(r);
    return f < cycle ? f : 0.0f;
}

// The table index of a wrapped phase, kept inside the table at both ends.
inline int lfoTableIndex(float wrappedPhase, int tableSize) {
    const int32_t k = saturatingTrunc(wrappedPhase);
    return k < 0 ? 0 : (k < tableSize ? k : tableSize - 1);
}

} // namespace Corvane::Lyr::DSP
