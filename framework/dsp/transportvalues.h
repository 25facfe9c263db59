#pragma once

#include <cmath>

// Host transport values as the tempo-synced LFOs read them. A host may send anything:
// a negative or non-finite tempo counts as 0 (the LFO stands), a non-finite musical
// position as 0, and positions are reduced to a cycle fraction without any loop.

namespace Corvane::Lyr::DSP {

inline double sanitizedTempo(double bpm) { return (std::isfinite(bpm) && bpm > 0.0) ? bpm : 0.0; }

inline double sanitizedPosition(double quarters) { return std::isfinite(quarters) ? quarters : 0.0; }

// The fraction of an LFO cycle, in [0, 1), that `rate` cycles per quarter note have
// completed at `position` quarter notes. Negative positions count back from the next
// whole cycle; products too large for a double give 0.
inline double cycleFraction(double position, double rate) {
    const double x = position * rate;
    if (!std::isfinite(x))
        return 0.0;
    const double f = x - std::floor(x);
    // A tiny negative x rounds up to a full cycle, which is the start of the next one.
    return f < 1.0 ? f : 0.0;
}

} // namespace Corvane::Lyr::DSP
