#include "lyrgui/lib/animation/timingfunctions.h"

#include <algorithm>
#include <cmath>

#include "lyrgui/lib/ireference.h"

namespace LYRGUI {
namespace Animation {
namespace {

float clamp01(float v) { return v >= 0.f ? (v <= 1.f ? v : 1.f) : 0.f; }

} // namespace

float TimingFunctionBase::normalizedTime(uint32_t milliseconds) const
{
    // 0 / 0 would be NaN: a function without length has already ended.
    if (length == 0)
        return 1.f;
    return static_cast<float>(milliseconds) / static_cast<float>(length);
}

float LinearTimingFunction::getPosition(uint32_t milliseconds)
{
    return clamp01(normalizedTime(milliseconds));
}

float PowerTimingFunction::getPosition(uint32_t milliseconds)
{
    return clamp01(std::pow(normalizedTime(milliseconds), exponent));
}

float CubicBezierTimingFunction::getPosition(uint32_t milliseconds)
{
    const double t = normalizedTime(milliseconds);
    const double u = 1. - t;
    const double y1 = control1.y;
    const double y2 = control2.y;
    const double a0 = t * y1;
    const double a1 = u * y1 + t * y2;
    const double a2 = u * y2 + t;
    const double b0 = u * a0 + t * a1;
    const double b1 = u * a1 + t * a2;
    return static_cast<float>(u * b0 + t * b1);
}

CubicBezierTimingFunction CubicBezierTimingFunction::easeIn(uint32_t length)
{
    return CubicBezierTimingFunction(length, CPoint(0.42, 0.), CPoint(1., 1.));
}

CubicBezierTimingFunction CubicBezierTimingFunction::easeOut(uint32_t length)
{
    return CubicBezierTimingFunction(length, CPoint(0., 0.), CPoint(0.58, 1.));
}

CubicBezierTimingFunction CubicBezierTimingFunction::easeInOut(uint32_t length)
{
    return CubicBezierTimingFunction(length, CPoint(0.42, 0.), CPoint(0.58, 1.));
}

CubicBezierTimingFunction CubicBezierTimingFunction::ease(uint32_t length)
{
    return CubicBezierTimingFunction(length, CPoint(0.25, 0.1), CPoint(0.25, 1.0));
}

InterpolationTimingFunction::InterpolationTimingFunction(uint32_t length, float startPos,
                                                         float endPos)
    : TimingFunctionBase(length)
{
    addPoint(0.f, startPos);
    addPoint(1.f, endPos);
}

void InterpolationTimingFunction::addPoint(float normalizedTime, float position)
{
    const float product = static_cast<float>(length) * normalizedTime;
    // Truncated to whole milliseconds; negative and NaN times count as 0, huge ones
    // as the largest key.
    uint32_t key = 0;
    if (product >= 4294967295.f)
        key = 0xFFFFFFFFu;
    else if (product >= 1.f)
        key = static_cast<uint32_t>(product);
    points.emplace(key, position);
}

float InterpolationTimingFunction::getPosition(uint32_t milliseconds)
{
    auto endPoint = points.find(length);
    if (endPoint == points.end())
        endPoint = points.emplace(length, 0.f).first;
    double c = endPoint->second;
    uint32_t b = length;
    for (auto it = points.rbegin(); it != points.rend(); ++it) {
        const uint32_t d = it->first;
        const double v = it->second;
        if (milliseconds == d)
            return static_cast<float>(v);
        if (d < milliseconds && milliseconds < b)
            return static_cast<float>(v + static_cast<double>(milliseconds - d) /
                                              static_cast<double>(b - d) * (c - v));
        b = d;
        c = v;
    }
    return 1.f;
}

RepeatTimingFunction::RepeatTimingFunction(TimingFunctionBase* timingFunction,
                                           uint32_t repeatCount, bool autoReverse)
    : timingFunction(timingFunction), repeatCount(repeatCount), autoReverse(autoReverse)
{
}

RepeatTimingFunction::~RepeatTimingFunction() noexcept
{
    if (auto* reference = dynamic_cast<IReference*>(timingFunction))
        reference->release();
    else
        delete timingFunction;
}

uint32_t RepeatTimingFunction::runTime(uint32_t milliseconds) const
{
    if (runCounter == 0 || !timingFunction)
        return milliseconds;
    // Each finished run moves the time origin by one length (never before 0).
    const uint64_t origin = static_cast<uint64_t>(runCounter) * timingFunction->getLength();
    return origin >= milliseconds ? 0u : static_cast<uint32_t>(milliseconds - origin);
}

float RepeatTimingFunction::getPosition(uint32_t milliseconds)
{
    if (!timingFunction)
        return 1.f;
    const float position = timingFunction->getPosition(runTime(milliseconds));
    return isReversed ? 1.f - position : position;
}

bool RepeatTimingFunction::isDone(uint32_t milliseconds)
{
    if (!timingFunction)
        return true;
    if (!timingFunction->isDone(runTime(milliseconds)))
        return false;
    ++runCounter;
    if (autoReverse)
        isReversed = !isReversed;
    return runCounter >= repeatCount;
}

CPoint interpolate(const CPoint& a, const CPoint& b, float t)
{
    return CPoint((1. - t) * a.x + t * b.x, (1. - t) * a.y + t * b.y);
}

} // namespace Animation
} // namespace LYRGUI
