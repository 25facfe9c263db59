#pragma once
// Timing functions: given the milliseconds since an animation started, how far it
// has come (0 at the start, 1 at the end; some leave that range) and whether it is
// done. The animation that uses one owns it: it deletes it at the end, or releases
// one reference when the function also implements IReference.
#include <cstdint>
#include <map>

#include "lyrgui/lib/cpoint.h"

namespace LYRGUI {
namespace Animation {

class ITimingFunction {
public:
    virtual ~ITimingFunction() noexcept = default;
    virtual float getPosition(uint32_t milliseconds) = 0;
    virtual bool isDone(uint32_t milliseconds) = 0;
};

class TimingFunctionBase : public ITimingFunction {
public:
    explicit TimingFunctionBase(uint32_t length) : length(length) {}
    uint32_t getLength() const { return length; }
    bool isDone(uint32_t milliseconds) override { return milliseconds >= length; }

protected:
    // milliseconds / length in float; a length of 0 is always at its end.
    float normalizedTime(uint32_t milliseconds) const;

    uint32_t length;
};

// t clamped to [0, 1].
class LinearTimingFunction : public TimingFunctionBase {
public:
    explicit LinearTimingFunction(uint32_t length) : TimingFunctionBase(length) {}
    float getPosition(uint32_t milliseconds) override;
};

// t to the exponent, clamped to [0, 1].
class PowerTimingFunction : public TimingFunctionBase {
public:
    PowerTimingFunction(uint32_t length, float exponent)
        : TimingFunctionBase(length), exponent(exponent)
    {
    }
    float getPosition(uint32_t milliseconds) override;

private:
    float exponent;
};

// The y of a cubic Bezier from (0, 0) through the two control points to (1, 1),
// evaluated at the parameter t itself (the x values take no part) and not clamped.
class CubicBezierTimingFunction : public TimingFunctionBase {
public:
    CubicBezierTimingFunction(uint32_t length, const CPoint& control1, const CPoint& control2)
        : TimingFunctionBase(length), control1(control1), control2(control2)
    {
    }
    float getPosition(uint32_t milliseconds) override;

    static CubicBezierTimingFunction easeIn(uint32_t length);
    static CubicBezierTimingFunction easeOut(uint32_t length);
    static CubicBezierTimingFunction easeInOut(uint32_t length);
    static CubicBezierTimingFunction ease(uint32_t length);

private:
    CPoint control1;
    CPoint control2;
};

// Piecewise linear between (time, position) points; 1 beyond the last one.
class InterpolationTimingFunction : public TimingFunctionBase {
public:
    InterpolationTimingFunction(uint32_t length, float startPos = 0.f, float endPos = 1.f);
    // At length x normalizedTime whole milliseconds; the first point of a time wins.
    void addPoint(float normalizedTime, float position);
    float getPosition(uint32_t milliseconds) override;

private:
    std::map<uint32_t, float> points;
};

// Runs a TimingFunctionBase repeatCount times, reversed on every other run when
// autoReverse is set. Runs are counted as isDone is polled.
class RepeatTimingFunction : public ITimingFunction {
public:
    RepeatTimingFunction(TimingFunctionBase* timingFunction, uint32_t repeatCount,
                         bool autoReverse);
    ~RepeatTimingFunction() noexcept override;
    RepeatTimingFunction(const RepeatTimingFunction&) = delete;
    RepeatTimingFunction& operator=(const RepeatTimingFunction&) = delete;

    float getPosition(uint32_t milliseconds) override;
    bool isDone(uint32_t milliseconds) override;

private:
    uint32_t runTime(uint32_t milliseconds) const;

    TimingFunctionBase* timingFunction;
    uint32_t repeatCount;
    uint32_t runCounter{0};
    bool autoReverse;
    bool isReversed{false};
};

// ((1 - t) a + t b) per coordinate.
CPoint interpolate(const CPoint& a, const CPoint& b, float t);

} // namespace Animation
} // namespace LYRGUI
