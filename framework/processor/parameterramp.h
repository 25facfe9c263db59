#pragma once
// One processor parameter's smoothed value: a ring of up to 64 linear segments that
// play one after another. The process entry queues host points and loaded values,
// the kernels advance the ramp by sub-blocks and read its current value.
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>

namespace LYR3::Processor {

class ParameterRamp {
public:
    struct Segment {
        double value = 0.0;           // the current value while head, else the target
        double target = 0.0;
        double normalizedValue = 0.0; // the host value that produced target
        int32_t remaining = 0;        // samples left; the full length while queued
    };

    static constexpr int kSlots = 64;
    // The write index of a ring with nothing queued. No caller retires the only segment,
    // so a ramp never gets there; the paths that test for it keep the ring's own rule.
    static constexpr uint8_t kNoneQueued = 64;
    static constexpr double kEpsilon = 2.220446049250313e-16; // 2^-52

    ParameterRamp() = default;
    ParameterRamp(const ParameterRamp&) = delete;
    ParameterRamp& operator=(const ParameterRamp&) = delete;

    // Queues a segment towards target over length samples; a target equal to the newest
    // queued one (within 2^-52) queues nothing and answers false. At 64 queued segments
    // the newest is overwritten.
    bool queueValue(double target, double normalized, int32_t length);
    // Inline: the frame calls it for every moving ramp in every sub-block of 8 samples.
    void advance(int32_t n);
    // advance(n) for a ramp that is not settled and n above 0, as every ramp on the changed
    // list is between its queueing and its last advance; answers whether it has settled.
    // While the head segment has more than n samples left that is all it asks.
    bool advanceUnsettled(int32_t n);
    // Retires the head and starts the next segment at start, advanced by overshoot samples.
    void advanceSegment(double start, int32_t overshoot);
    // Jumps to the newest target, dropping the queue.
    void settle();
    // Makes value the settled value at once.
    void setImmediate(double value);

    bool isSettled() const;
    double currentValue() const { return segments[readIndex].value; }
    // Safe to call from any thread while the audio thread advances the ramp: the head's
    // normalized value is mirrored into an atomic each time the head changes.
    double normalizedValue() const { return lastNormalized.load(std::memory_order_relaxed); }
    int queuedCount() const;
    const Segment& segmentAt(int queuePosition) const; // 0 = head
    double slope() const { return slope_; }

    // Shortest segment a new value gets, in samples; the effect's prepare hook sets it.
    int32_t minimumLength = 8;
    // The parameter's default, used for loaded values that are not numbers.
    double defaultValue = 0.0;

private:
    static uint8_t step(uint8_t index) { return static_cast<uint8_t>((index + 1) & (kSlots - 1)); }
    bool onlySegment() const { return writeIndex == readIndex; }
    void retireHead();
    void publishHead() { lastNormalized.store(segments[readIndex].normalizedValue, std::memory_order_relaxed); }

    uint8_t readIndex = 0;
    uint8_t writeIndex = 0;
    std::array<Segment, kSlots> segments{};
    double slope_ = 0.0;
    std::atomic<double> lastNormalized{0.0};
};

static_assert(std::atomic<double>::is_always_lock_free);

inline bool ParameterRamp::isSettled() const
{
    return writeIndex == readIndex && std::fabs(slope_) <= kEpsilon && segments[readIndex].remaining == 0;
}

inline void ParameterRamp::advance(int32_t n)
{
    if (n == 0 || isSettled())
        return;
    advanceUnsettled(n);
}

inline bool ParameterRamp::advanceUnsettled(int32_t n)
{
    Segment& head = segments[readIndex];
    head.remaining -= n;
    if (head.remaining > 0) {
        head.value += n * slope_;
        return false;
    }
    const int32_t overshoot = -head.remaining;
    if (onlySegment()) {
        slope_ = 0.0;
        head.value = head.target;
        head.remaining = 0;
        return true;
    }
    advanceSegment(head.target, overshoot);
    return isSettled();
}

} // namespace LYR3::Processor
