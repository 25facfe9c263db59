#pragma once
// A ring of 2048 samples whose length (samples held between the write and the read
// index) is the delay. A new length is reached without a click: the line reads what it
// holds at a fractional step for as many reads as the new length, like tape changing
// speed, and then holds exactly the new length.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "framework/base/saturate.h"

namespace Corvane::Lyr::DSP {

template <class T>
class DelayLine {
public:
    static constexpr int32_t kSize = 2048;
    static constexpr int32_t kMask = kSize - 1;

    // Copies n samples in at the write index, as many as there is room for (the ring
    // holds at most 2047); answers the number written.
    int32_t write(const T* source, int32_t n)
    {
        const int32_t count = std::clamp(n, 0, (kSize - 1) - held());
        const int32_t first = std::min(count, kSize - writeIndex_);
        std::memcpy(samples_ + writeIndex_, source, sizeof(T) * static_cast<size_t>(first));
        std::memcpy(samples_, source + first, sizeof(T) * static_cast<size_t>(count - first));
        writeIndex_ = (writeIndex_ + count) & kMask;
        return count;
    }

    // Writes n zero samples the same way.
    int32_t clear(int32_t n)
    {
        const int32_t count = std::clamp(n, 0, (kSize - 1) - held());
        const int32_t first = std::min(count, kSize - writeIndex_);
        std::memset(samples_ + writeIndex_, 0, sizeof(T) * static_cast<size_t>(first));
        std::memset(samples_, 0, sizeof(T) * static_cast<size_t>(count - first));
        writeIndex_ = (writeIndex_ + count) & kMask;
        return count;
    }

    // Reads n samples: stepped while a length change is under way, plainly after it;
    // answers the number read (an empty ring yields nothing to a plain read).
    int32_t readFractional(T* destination, int32_t n)
    {
        int32_t done = 0;
        while (stepsLeft_ > 0 && done < n)
            destination[done++] = steppedRead();
        const int32_t count = std::min(n - done, held());
        if (count > 0) {
            const int32_t first = std::min(count, kSize - readIndex_);
            std::memcpy(destination + done, samples_ + readIndex_, sizeof(T) * static_cast<size_t>(first));
            std::memcpy(destination + done + first, samples_, sizeof(T) * static_cast<size_t>(count - first));
            readIndex_ = (readIndex_ + count) & kMask;
            done += count;
        }
        return done;
    }

    // readFractional and write for one sample, for a read then a write per sample; a
    // read that yields nothing gives 0.
    T readSample()
    {
        if (stepsLeft_ > 0)
            return steppedRead();
        if (readIndex_ == writeIndex_)
            return T(0);
        const T s = samples_[readIndex_];
        readIndex_ = (readIndex_ + 1) & kMask;
        return s;
    }
    void writeSample(T s)
    {
        if (((readIndex_ - writeIndex_) & kMask) == 1)
            return; // full
        samples_[writeIndex_] = s;
        writeIndex_ = (writeIndex_ + 1) & kMask;
    }

    // Sets the delay to h samples; more than 2048 (or a negative h) changes nothing.
    void setLength(int32_t h)
    {
        if (static_cast<uint32_t>(h) > static_cast<uint32_t>(kSize) || h == length_)
            return;
        if (length_ == 0) {
            clear(h);
        } else if (h == 0) {
            readIndex_ = writeIndex_;
            stepsLeft_ = 0;
        } else {
            // Mid-change the line covers what it holds now, else its old length.
            const int32_t span = stepsLeft_ > 0 ? held() : length_;
            if (stepsLeft_ <= 0)
                readPosition_ = readIndex_;
            step_ = static_cast<double>(span) / h;
            // h steps of span / h move the read position by span.
            endPosition_ = readPosition_ + span;
            if (endPosition_ >= kSize)
                endPosition_ -= kSize;
            stepsLeft_ = h;
        }
        length_ = h;
    }

    // Back to a new line: empty, length 0, nothing held.
    void reset()
    {
        std::memset(samples_, 0, sizeof samples_);
        readIndex_ = writeIndex_ = length_ = stepsLeft_ = 0;
        readPosition_ = step_ = endPosition_ = 0.0;
    }

    int32_t held() const { return (writeIndex_ - readIndex_) & kMask; }
    int32_t length() const { return length_; }
    int32_t readIndex() const { return readIndex_; }
    int32_t writeIndex() const { return writeIndex_; }
    int32_t stepsLeft() const { return stepsLeft_; }
    double step() const { return step_; }
    double readPosition() const { return readPosition_; }

private:
    T steppedRead()
    {
        // The last step lands exactly where the change was headed, so rounding in the
        // accumulated steps cannot leave the delay one sample long.
        if (stepsLeft_ == 1) {
            readPosition_ = endPosition_;
        } else {
            readPosition_ += step_;
            if (readPosition_ >= kSize)
                readPosition_ -= kSize;
        }
        readIndex_ = std::clamp(saturatingTrunc(readPosition_), 0, kMask);
        --stepsLeft_;
        return samples_[readIndex_];
    }

    T samples_[kSize] = {};
    int32_t readIndex_ = 0;
    int32_t writeIndex_ = 0;
    int32_t length_ = 0;
    int32_t stepsLeft_ = 0;
    double readPosition_ = 0.0;
    double step_ = 0.0;
    double endPosition_ = 0.0;
};

} // namespace Corvane::Lyr::DSP
