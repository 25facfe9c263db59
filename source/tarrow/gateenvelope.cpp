#include "source/tarrow/gateenvelope.h"

#include <algorithm>

#include "framework/base/saturate.h"

namespace Corvane::Lyr::Tarrow {

namespace {

// A limit in samples; computed in double and converted once, so absurd rates saturate.
int32_t samplesOf(double seconds, double sampleRate)
{
    return saturatingTrunc(seconds * sampleRate);
}

} // namespace

// Below 200 Hz a 5 ms minimum is under one sample: it counts as one, so no step is a
// division by zero, and no maximum lies below its minimum.
GateParameters::GateParameters(double sampleRate)
    : attackMinimum(std::max(1, samplesOf(0.005, sampleRate))),
      attackMaximum(std::max(attackMinimum, samplesOf(0.5, sampleRate))),
      holdMinimum(std::max(1, samplesOf(0.01, sampleRate))),
      holdMaximum(std::max(holdMinimum, samplesOf(3.0, sampleRate))),
      releaseMinimum(attackMinimum),
      releaseMaximum(std::max(releaseMinimum, holdMaximum)),
      holdLength(holdMinimum)
{
}

int32_t GateParameters::holdLengthFor(double x) const
{
    return saturatingTrunc(std::max(static_cast<double>(holdMinimum), holdMaximum * x));
}

int32_t limitedLength(double samples, int32_t minimum, int32_t maximum)
{
    if (!(samples >= minimum))
        return minimum;
    if (samples > maximum)
        return maximum;
    return saturatingTrunc(samples);
}

} // namespace Corvane::Lyr::Tarrow
