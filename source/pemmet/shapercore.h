#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "source/pemmet/shaperindex.h"
#include "source/pemmet/shaperlookup.h"
#include "source/pemmet/shaperstate.h"

// The per-sample waveshaper: drive, fold into -1..1, table lookup, dry/wet mix and
// output gain. A plain staircase lookup without interpolation.

namespace Corvane::Lyr::Pemmet {

// Renders count samples of N channels (the caller moves the channel positions on) and
// answers the largest absolute table value used (0 for no samples). Lookup gives the
// table entry of a position (shaperlookup.h).
template <typename T, size_t N, typename Lookup>
T renderShaper(const ShaperState& shaper, const Lookup& lookup, const std::array<const T*, N>& in,
               const std::array<T*, N>& out, int32_t count)
{
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, double>);
    const double drive = shaper.drive;
    const double wetGain = shaper.wetGain;
    const double dryGain = shaper.dryGain;
    const double outputGain = shaper.outputGain;
    // The largest magnitude, rounded to T once at the end: rounding is monotonic, so that
    // is the float a 32-bit kernel would hold had it rounded each larger value as it came.
    double peak = 0;
    for (int32_t s = 0; s < count; ++s)
    {
        for (size_t c = 0; c < N; ++c)
        {
            const double input = in[c][s];
            const double t = lookup(shaperTablePosition<T>(input * drive));
            out[c][s] = static_cast<T>((t * wetGain + input * dryGain) * outputGain);
            const double magnitude = std::fabs(t);
            peak = magnitude > peak ? magnitude : peak;
        }
    }
    return static_cast<T>(peak);
}

// The DSP core over the transfer table.
template <typename T, size_t N>
T renderSubBlock(const ShaperState& shaper, const std::array<const T*, N>& in, const std::array<T*, N>& out,
                 int32_t count)
{
    return renderShaper(shaper, ShaperTableLookup(shaper), in, out, count);
}

} // namespace Corvane::Lyr::Pemmet
