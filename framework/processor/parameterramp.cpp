#include "framework/processor/parameterramp.h"

#include <cmath>

namespace LYR3::Processor {

bool ParameterRamp::queueValue(double target, double normalized, int32_t length)
{
    if (writeIndex != kNoneQueued && std::fabs(segments[writeIndex].target - target) <= kEpsilon)
        return false;
    bool newHead = false;
    if (writeIndex == kNoneQueued) {
        writeIndex = readIndex;
        newHead = true;
    } else {
        const uint8_t next = step(writeIndex);
        if (next != readIndex)
            writeIndex = next;
        // else: the ring is full and the newest segment is overwritten
    }
    segments[writeIndex] = Segment{target, target, normalized, length};
    if (newHead)
        publishHead();
    return true;
}

void ParameterRamp::advanceSegment(double start, int32_t overshoot)
{
    // Several short segments can finish within one advance; each one that finishes
    // hands its target and the samples left over to the next.
    for (;;) {
        if (onlySegment() || writeIndex == kNoneQueued) {
            // Nothing queued behind the head: it ends where it is headed.
            settle();
            return;
        }
        retireHead();
        Segment& h = segments[readIndex];
        publishHead();
        // A zero-length segment finishes at once, so its slope is never applied.
        slope_ = h.remaining > 0 ? (h.value - start) / h.remaining : 0.0;
        h.value = start;
        h.remaining -= overshoot;
        if (h.remaining > 0) {
            h.value = start + overshoot * slope_;
            return;
        }
        if (onlySegment()) {
            slope_ = 0.0;
            h.value = h.target;
            h.remaining = 0;
            return;
        }
        start = h.target;
        overshoot = -h.remaining;
    }
}

void ParameterRamp::retireHead()
{
    segments[readIndex] = Segment{};
    if (onlySegment())
        writeIndex = kNoneQueued;
    else
        readIndex = step(readIndex);
}

void ParameterRamp::settle()
{
    if (writeIndex != kNoneQueued) {
        while (!onlySegment())
            retireHead();
    }
    Segment& head = segments[readIndex];
    head.value = head.target;
    head.remaining = 0;
    slope_ = 0.0;
    if (writeIndex == kNoneQueued)
        writeIndex = readIndex;
    publishHead();
}

void ParameterRamp::setImmediate(double value)
{
    settle();
    Segment& head = segments[readIndex];
    head.value = value;
    head.target = value;
    head.normalizedValue = value;
    publishHead();
}

int ParameterRamp::queuedCount() const
{
    if (writeIndex == kNoneQueued)
        return 0;
    return ((writeIndex - readIndex) & (kSlots - 1)) + 1;
}

const ParameterRamp::Segment& ParameterRamp::segmentAt(int queuePosition) const
{
    return segments[(readIndex + queuePosition) & (kSlots - 1)];
}

} // namespace LYR3::Processor
