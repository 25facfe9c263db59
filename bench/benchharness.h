#pragma once
// What every benchmark case shares: 48 kHz stereo in 256-sample blocks of a second of
// input made up front (so the timing holds no signal generation), host parameter points
// every block, an optional playing transport, and one counter, ns_per_channel_sample
// (printed with its SI prefix: "5n" is 5 ns), so that the figures compare.
//   KernelDriver<Effect, T>: an effect's own kernel, made by the effect from its defaults
//     and ramp lengths, fed as the process entry feeds it (points queued on the ramps).
//   ProcessorDriver<T>: a processor made by its creation function, driven through its
//     host interface as a host drives it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <utility>
#include <vector>

#include "framework/base/interfaceids.h"
#include "framework/base/interfaceptr.h"
#include "framework/base/implementsimpl.h"
#include "framework/interfaces/iaudioprocessor.h"
#include "framework/interfaces/icomponent.h"
#include "framework/interfaces/processdata.h"
#include "framework/processor/parameterrampset.h"

namespace Bench {

inline constexpr int32_t kBlock = 256;
inline constexpr double kRate = 48000.0;
inline constexpr int kChannels = 2;
// A second of input, in whole blocks.
inline constexpr int32_t kInputBlocks = static_cast<int32_t>(kRate) / kBlock;

// The input's sample i of a channel.
using Input = std::function<double(int channel, size_t i)>;

// A sine of hz at amplitude, its phase offset by the channel's number in radians.
inline Input sine(double hz, double amplitude)
{
    return [hz, amplitude](int channel, size_t i) {
        return amplitude * std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / kRate + channel);
    };
}

template <class T>
constexpr int32_t sampleSizeOf()
{
    return sizeof(T) == 4 ? LYR3::kSample32 : LYR3::kSample64;
}

// The counter every case reports: time per sample of one channel.
inline void countChannelSamples(benchmark::State& state)
{
    state.counters["ns_per_channel_sample"] = benchmark::Counter(
        static_cast<double>(kBlock * kChannels), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The buffers and process data of one stereo block over a second of input.
template <class T>
class Block {
public:
    explicit Block(const Input& input)
    {
        for (int c = 0; c < kChannels; ++c) {
            in_[c].resize(static_cast<size_t>(kInputBlocks) * kBlock);
            for (size_t i = 0; i < in_[c].size(); ++i)
                in_[c][i] = static_cast<T>(input(c, i));
            out_[c].assign(kBlock, T(0));
            inPointers_[c] = in_[c].data();
            outPointers_[c] = out_[c].data();
        }
        inputBus_.channelCount = kChannels;
        outputBus_.channelCount = kChannels;
        if constexpr (sizeof(T) == 4) {
            inputBus_.channels32 = inPointers_.data();
            outputBus_.channels32 = outPointers_.data();
        } else {
            inputBus_.channels64 = inPointers_.data();
            outputBus_.channels64 = outPointers_.data();
        }
        data_.symbolicSampleSize = sampleSizeOf<T>();
        data_.sampleCount = kBlock;
        data_.inputCount = 1;
        data_.outputCount = 1;
        data_.inputs = &inputBus_;
        data_.outputs = &outputBus_;
    }
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;

    // A transport playing at tempo from position 0, moved on after every block.
    void play(double tempo)
    {
        context_.state = LYR3::ProcessContext::kPlaying;
        context_.tempo = tempo;
        data_.processContext = &context_;
    }
    LYR3::ProcessContext& context() { return context_; }
    LYR3::ProcessData& data() { return data_; }

    // Points the inputs at block number `block` of the second.
    void select(int64_t block)
    {
        const size_t offset = static_cast<size_t>(block % kInputBlocks) * kBlock;
        for (int c = 0; c < kChannels; ++c)
            inPointers_[c] = in_[c].data() + offset;
    }
    void advanceTransport()
    {
        if (!data_.processContext)
            return;
        context_.projectTimeSamples += kBlock;
        context_.projectTimeMusic += kBlock / kRate * (context_.tempo / 60.0);
    }
    // Keeps the output alive for the optimizer.
    void keep() { benchmark::DoNotOptimize(out_[0][0]); }

private:
    std::array<std::vector<T>, kChannels> in_, out_;
    std::array<T*, kChannels> inPointers_{}, outPointers_{};
    LYR3::AudioBusBuffers inputBus_{};
    LYR3::AudioBusBuffers outputBus_{};
    LYR3::ProcessContext context_{};
    LYR3::ProcessData data_{};
};

// An effect's kernel for sample type T and two channels. The effect gives the ramps its
// defaults (initDefaults) and lengths (prepareProcessing) and makes the kernel
// (createKernel); `adjust` may change defaults before the kernel is made.
template <class Effect, class T>
class KernelDriver {
public:
    using Ramps = LYR3::Processor::ParameterRampSet;

    explicit KernelDriver(const std::function<void(Ramps&)>& adjust = {}, const Input& input = sine(220.0, 0.8))
        : block_(input)
    {
        effect_.initDefaults(effect_.ramps());
        effect_.ramps().reserveChanged();
        if (adjust)
            adjust(effect_.ramps());
        effect_.processSetup = LYR3::ProcessSetup{LYR3::kRealtime, sampleSizeOf<T>(), kBlock, kRate};
        effect_.prepareProcessing(effect_.processSetup);
        effect_.createKernel();
    }

    Block<T>& block() { return block_; }
    Ramps& ramps() { return effect_.ramps(); }

    // A host point at the start of the block, queued as the process entry queues it.
    void point(uint32_t id, double value)
    {
        LYR3::Processor::ParameterRamp* ramp = ramps().find(id);
        if (ramp && ramp->queueValue(value, value, std::max(0, ramp->minimumLength)))
            ramps().markChanged(id, *ramp);
    }

    // One parameter moving along a sine: centre + depth * sin(rate * block / 20).
    struct Sweep {
        uint32_t id;
        double centre;
        double depth;
        double rate;
    };
    // A block hook giving every swept parameter a new target in every block, so that the
    // ramps never settle.
    std::function<void(int64_t)> sweeping(std::vector<Sweep> sweeps)
    {
        return [this, sweeps = std::move(sweeps)](int64_t block) {
            const double t = static_cast<double>(block) * 0.05;
            for (const Sweep& s : sweeps)
                point(s.id, s.centre + s.depth * std::sin(t * s.rate));
        };
    }

    // The timed loop: before(block) adds the block's points (and events), the kernel
    // processes, the transport moves on, then after(block).
    void run(benchmark::State& state, const std::function<void(int64_t)>& before,
             const std::function<void(int64_t)>& after = {})
    {
        if (!effect_.kernel) {
            state.SkipWithError("the effect makes no kernel");
            return;
        }
        int64_t blocks = 0;
        for (auto _ : state) {
            block_.select(blocks);
            if (before)
                before(blocks);
            effect_.kernel->processBlock(block_.data(), ramps());
            block_.advanceTransport();
            if (after)
                after(blocks);
            block_.keep();
            benchmark::ClobberMemory();
            ++blocks;
        }
        countChannelSamples(state);
    }

private:
    Effect effect_;
    Block<T> block_;
};

// Parameter changes as a host hands them over: one point per listed parameter, in a
// fixed list read in place, so the host side costs nothing in the timing.
class HostPoints final
    : public LYR3::QIM::ImplementsImpl<LYR3::QIM::Detail::QueryInterfaceEnd<LYR3::QIM::Detail::NonDestroyable>,
                                       LYR3::QIM::Directly<LYR3::IParameterChanges>> {
    class Queue final
        : public LYR3::QIM::ImplementsImpl<LYR3::QIM::Detail::QueryInterfaceEnd<LYR3::QIM::Detail::NonDestroyable>,
                                           LYR3::QIM::Directly<LYR3::IParamValueQueue>> {
    public:
        LYR3::ParamID parameterId() override { return id; }
        int32_t pointCount() override { return 1; }
        int32_t readPoint(int32_t index, int32_t* sampleOffset, double* v) override
        {
            if (index != 0 || !sampleOffset || !v)
                return LYR3::kInvalidArgument;
            *sampleOffset = offset;
            *v = value;
            return LYR3::kResultOk;
        }
        int32_t addPoint(int32_t, double, int32_t*) override { return LYR3::kResultFalse; }

        LYR3::ParamID id = 0;
        int32_t offset = 0;
        double value = 0.0;
    };

public:
    void clear() { count_ = 0; }
    // One point for id in this block (at most 16 parameters a block).
    void add(LYR3::ParamID id, int32_t offset, double value)
    {
        if (count_ == queues_.size())
            return;
        Queue& q = queues_[count_++];
        q.id = id;
        q.offset = offset;
        q.value = value;
    }
    int32_t parameterCount() override { return static_cast<int32_t>(count_); }
    LYR3::IParamValueQueue* parameterData(int32_t index) override
    {
        return index >= 0 && static_cast<size_t>(index) < count_ ? &queues_[static_cast<size_t>(index)] : nullptr;
    }
    LYR3::IParamValueQueue* addParameterData(LYR3::ParamID, int32_t*) override { return nullptr; }

private:
    std::array<Queue, 16> queues_{};
    size_t count_ = 0;
};

// A processor made by create (a class list's creation function), initialised,
// negotiated for stereo, set up for T at 48 kHz and activated.
template <class T>
class ProcessorDriver {
public:
    using Create = LYR3::FUnknown* (*)(void*);

    explicit ProcessorDriver(Create create, const Input& input = sine(220.0, 0.8)) : block_(input)
    {
        auto object = LYR3::InterfacePtr<LYR3::FUnknown>::adopt(create(nullptr));
        component_ = LYR3::InterfacePtr<LYR3::IComponent>::query(object.get());
        audio_ = LYR3::InterfacePtr<LYR3::IAudioProcessor>::query(object.get());
        LYR3::SpeakerArrangement in = 3, out = 3;
        LYR3::ProcessSetup setup{LYR3::kRealtime, sampleSizeOf<T>(), kBlock, kRate};
        started_ = component_ && audio_ && component_->initialize(nullptr) == LYR3::kResultOk &&
                   audio_->acceptBusArrangements(&in, 1, &out, 1) == LYR3::kResultOk &&
                   audio_->configureProcessing(&setup) == LYR3::kResultOk &&
                   component_->setComponentActive(true) == LYR3::kResultOk;
        block_.data().inputParameterChanges = &points_;
    }
    ~ProcessorDriver()
    {
        if (!component_)
            return;
        component_->setComponentActive(false);
        component_->terminate();
    }
    ProcessorDriver(const ProcessorDriver&) = delete;
    ProcessorDriver& operator=(const ProcessorDriver&) = delete;

    Block<T>& block() { return block_; }

    // A host point for id at offset in the block.
    void point(LYR3::ParamID id, int32_t offset, double value) { points_.add(id, offset, value); }

    // The timed loop: before(block) adds the block's points, then the host's process call.
    void run(benchmark::State& state, const std::function<void(int64_t)>& before)
    {
        if (!started_) {
            state.SkipWithError("the processor does not start");
            return;
        }
        int64_t blocks = 0;
        for (auto _ : state) {
            block_.select(blocks);
            points_.clear();
            if (before)
                before(blocks);
            audio_->process(&block_.data());
            block_.advanceTransport();
            block_.keep();
            benchmark::ClobberMemory();
            ++blocks;
        }
        countChannelSamples(state);
    }

private:
    Block<T> block_;
    HostPoints points_;
    LYR3::InterfacePtr<LYR3::IComponent> component_;
    LYR3::InterfacePtr<LYR3::IAudioProcessor> audio_;
    bool started_ = false;
};

} // namespace Bench
