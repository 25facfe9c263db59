#pragma once

#include <cstdint>

namespace Corvane::Lyr::DSP {

// Decides per block whether the host's transport jumped, so a synced LFO re-aligns with
// the musical position: a change of the playing, cycle or recording bits, a project time
// more than 2 samples away from where the previous block ended while playing, or any
// move while stopped. Arithmetic on the host's times is done modulo 2^64, so absurd
// project times cannot overflow.
struct TransportTracker {
    int32_t lastTransportState = 0;
    int64_t expectedProjectTime = 0;

    // `stateFlags` as the host sends them (bit 1 playing, bit 2 cycle, bit 3 recording);
    // answers whether the block asks for re-alignment.
    bool update(uint32_t stateFlags, int64_t projectTimeSamples, int32_t numSamples) {
        const int32_t bits = static_cast<int32_t>((stateFlags >> 1) & 7u);
        const bool playing = (bits & 1) != 0;
        const uint64_t t = static_cast<uint64_t>(projectTimeSamples);
        const uint64_t e = static_cast<uint64_t>(expectedProjectTime);
        const uint64_t distance = projectTimeSamples >= expectedProjectTime ? t - e : e - t;
        const bool resync = bits != lastTransportState || distance > (playing ? 2u : 0u);
        if (resync)
            lastTransportState = bits;
        const uint64_t advance = playing && numSamples > 0 ? static_cast<uint64_t>(numSamples) : 0u;
        expectedProjectTime = static_cast<int64_t>(t + advance);
        return resync;
    }
};

} // namespace Corvane::Lyr::DSP
