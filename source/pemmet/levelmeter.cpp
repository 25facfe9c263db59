#include "source/pemmet/levelmeter.h"

#include <cmath>

#include "framework/base/saturate.h"

namespace Corvane::Lyr::Pemmet {

void LevelMeter::setup(double sampleRate)
{
    meterInterval = saturatingTrunc(sampleRate / 30.0);
    // A rate no host uses (0, negative, not a number) must not turn the fall into NaN.
    meterFallPerSample = sampleRate > 0.0 && std::isfinite(sampleRate) ? 1.0 / sampleRate : 0.0;
    meterValue = 0.0;
    meterCountdown = 0;
}

} // namespace Corvane::Lyr::Pemmet
