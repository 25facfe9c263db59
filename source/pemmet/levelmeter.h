#pragma once

#include <cstdint>

// The meter that Pemmet reports to the host: a peak follower updated about 30 times a
// second of processed audio, rising at once and falling by full scale per second.

namespace Corvane::Lyr::Pemmet {

struct LevelMeter
{
    double meterValue = 0.0;     // last computed value, not limited
    int64_t meterCountdown = 0;  // 0, so the first call updates
    int64_t meterInterval = 0;   // samples between updates
    double meterFallPerSample = 0.0;

    void setup(double sampleRate);

    // Counts a call's samples down; true when an update is due. A shortfall below one
    // interval carries over, a larger one is dropped: never more than one update per call.
    bool countDown(int64_t numSamples)
    {
        if (numSamples < 0)
            numSamples = 0; // a hostile count must not stall the meter for hours
        meterCountdown -= numSamples;
        if (meterCountdown > 0)
            return false;
        const int64_t carried = meterInterval + meterCountdown;
        meterCountdown = carried > 0 ? carried : meterInterval;
        return true;
    }

    // Follows the peak collected since the last update. True when the value moved, with
    // the value for the host (limited to 0 to 1) in point.
    bool follow(double peak, double& point)
    {
        const double v = peak >= meterValue ? peak : meterValue - meterInterval * meterFallPerSample;
        const double moved = meterValue - v;
        if (moved <= kMinimumChange && moved >= -kMinimumChange)
            return false;
        meterValue = v;
        // Written so that a NaN reaches the host as 0.
        point = v > 0.0 ? (v < 1.0 ? v : 1.0) : 0.0;
        return true;
    }

    static constexpr double kMinimumChange = 2.220446049250313e-16; // 2^-52
};

} // namespace Corvane::Lyr::Pemmet
