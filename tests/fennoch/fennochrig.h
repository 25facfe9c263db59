#pragma once
// One Fennoch kernel driven as the processor drives it: ramps with the processor's
// defaults and ramp lengths, the framework's process entry, and a block of host buffers
// with an optional transport. Signals go in and come out whole.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

#include "framework/processor/parameterhandover.h"
#include "framework/processor/parameterrampset.h"
#include "framework/processor/processentry.h"
#include "source/fennoch/fennochkernel.h"
#include "tools/hostobjects/processblock.h"

namespace Corvane::Lyr::Fennoch::Testing {

using Signal = std::vector<std::vector<double>>; // [channel][sample]
using Values = std::vector<std::pair<uint32_t, double>>;

inline Signal sine(int channels, int samples, double hz, double rate, double amplitude = 0.25)
{
    Signal s(channels, std::vector<double>(samples));
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < samples; ++i)
            s[c][i] = amplitude * std::sin(2.0 * std::numbers::pi * hz * i / rate);
    return s;
}

inline Signal impulse(int channels, int samples)
{
    Signal s(channels, std::vector<double>(samples, 0.0));
    for (auto& ch : s)
        ch[0] = 1.0;
    return s;
}

// The filter and delay heard alone: no sweep, no feedback, wet only.
inline const Values kPlainDelay = {{kEnableSpeedId, 0.0}, {kFeedbackId, 0.0}, {kMixId, 1.0}, {kOutputId, 1.0}};

template <class T, int N>
class KernelRig {
public:
    using Kernel = KernelProcessor<T, N>;
    using BlockHook = std::function<void(LYR3::Host::ProcessBlock&, int32_t start, int32_t n)>;

    // Ramps resting at the processor's defaults overridden by `values`, then a new kernel.
    explicit KernelRig(const Values& values = {}, double rate = 48000.0, int32_t maxBlock = 4096)
        : rate_(rate), block_(symbolicSampleSizeOf<T>(), N, N, maxBlock)
    {
        for (uint32_t id = 0; id < kParameterCount; ++id)
            ramps.setDefault(id, kProcessorDefaults[id]);
        for (const auto& [id, v] : values)
            ramps.setDefault(id, v);
        ramps.reserveChanged();
        ramps.find(kBypassId)->minimumLength = static_cast<int32_t>(rate / 10.0);
        for (uint32_t id : {kOutputId, kMixId, kToneId})
            ramps.find(id)->minimumLength = static_cast<int32_t>(rate / 100.0);
        kernel = std::make_unique<Kernel>(ramps, rate);
        kernel->applyAllParameters(ramps);
        block_.setHasContext(false);
    }

    // Transport on: playing (or stopped) at `tempo` from `position` quarter notes, its
    // sample position matching.
    void play(double tempo, double position = 0.0, bool playing = true)
    {
        block_.setHasContext(true);
        block_.setTransport(rate_, tempo, playing);
        block_.context().projectTimeMusic = position;
        block_.context().projectTimeSamples = static_cast<int64_t>(std::llround(position * 60.0 / tempo * rate_));
    }
    LYR3::ProcessContext& context() { return block_.context(); }
    LYR3::Host::ProcessBlock& block() { return block_; }

    // Runs the signal in host blocks; `before` may add host points or change the
    // transport of a block. The transport advances after every block.
    Signal run(const Signal& in, int32_t blockSize = 256, const BlockHook& before = {})
    {
        const int32_t total = static_cast<int32_t>(in[0].size());
        Signal out(N, std::vector<double>(total));
        for (int32_t start = 0; start < total; start += blockSize) {
            const int32_t n = std::min(blockSize, total - start);
            block_.clearInputs();
            block_.setInputSilence(0);
            if (before)
                before(block_, start, n);
            for (int c = 0; c < N; ++c)
                for (int32_t i = 0; i < n; ++i)
                    block_.template input<T>(c)[i] = static_cast<T>(in[c][start + i]);
            block_.beginBlock(n);
            LYR3::Processor::processEntry<T>(ramps, handOver, kernel.get(), block_.data());
            if (advanceTransport && block_.data().processContext)
                block_.advanceTransport(n);
            for (int c = 0; c < N; ++c)
                for (int32_t i = 0; i < n; ++i)
                    out[c][start + i] = static_cast<double>(block_.template output<T>(c)[i]);
        }
        return out;
    }

    bool advanceTransport = true; // off for hostile times a host object cannot add to
    LYR3::Processor::ParameterRampSet ramps;
    LYR3::Processor::ParameterHandOver handOver;
    std::unique_ptr<Kernel> kernel;

private:
    double rate_;
    LYR3::Host::ProcessBlock block_;
};

// Root-mean-square per stretch of `length` samples.
inline std::vector<double> envelope(const std::vector<double>& y, int32_t length, size_t from = 0)
{
    std::vector<double> e;
    for (size_t i = from; i + static_cast<size_t>(length) <= y.size(); i += static_cast<size_t>(length)) {
        double sum = 0.0;
        for (int32_t k = 0; k < length; ++k)
            sum += y[i + static_cast<size_t>(k)] * y[i + static_cast<size_t>(k)];
        e.push_back(std::sqrt(sum / length));
    }
    return e;
}

// The mean distance between upward crossings of the midline of e, in entries of e.
inline double crossingPeriod(const std::vector<double>& e)
{
    double lo = e[0], hi = e[0];
    for (double v : e)
        lo = std::min(lo, v), hi = std::max(hi, v);
    const double mid = 0.5 * (lo + hi);
    double first = -1.0, last = -1.0;
    int crossings = 0;
    for (size_t i = 1; i < e.size(); ++i)
        if (e[i - 1] < mid && e[i] >= mid) {
            const double t = static_cast<double>(i - 1) + (mid - e[i - 1]) / (e[i] - e[i - 1]);
            if (first < 0)
                first = t;
            last = t;
            ++crossings;
        }
    return crossings < 2 ? 0.0 : (last - first) / (crossings - 1);
}

} // namespace Corvane::Lyr::Fennoch::Testing
