#pragma once
// One output parameter value reported back to the host: looked at no more than once per
// interval of samples, at block granularity, and sent only when it changed.
#include <cmath>
#include <cstdint>

#include "framework/base/saturate.h"
#include "framework/interfaces/processdata.h"

namespace Corvane::Lyr::Brisano {

struct ThrottledOutputValue {
    ThrottledOutputValue(uint32_t id, double sampleRate)
        : parameterId(id), interval(saturatingTrunc(sampleRate / 60.0))
    {
    }

    // Counts a block of n samples down; true when the value is due to be looked at
    // (the countdown is then re-armed, keeping the overshoot).
    bool countDown(int32_t n)
    {
        countdown -= n;
        if (countdown > 0)
            return false;
        const int64_t next = interval + countdown;
        countdown = next > 0 ? next : interval;
        return true;
    }

    // Whether v differs from the value looked at last time; v becomes that value.
    bool changed(double v)
    {
        const bool differs = std::fabs(v - lastSent) > 2.220446049250313e-16;
        lastSent = v;
        return differs;
    }

    uint32_t parameterId;
    double lastSent = 0.0;
    int64_t countdown = 0;
    int64_t interval;
};

// A point at offset 0 for id; nothing without an output change list.
inline void sendOutputPoint(LYR3::IParameterChanges* changes, uint32_t id, double value)
{
    if (!changes)
        return;
    int32_t queueIndex = 0;
    LYR3::IParamValueQueue* queue = changes->addParameterData(id, &queueIndex);
    if (!queue)
        return;
    int32_t pointIndex = 0;
    queue->addPoint(0, value, &pointIndex);
}

} // namespace Corvane::Lyr::Brisano
