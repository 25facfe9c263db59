// The processing frame's own cost: a kernel that only copies, driven through the
// processor adapter at 48 kHz stereo in 256-sample blocks while four parameters move.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

#include "framework/base/fuid.h"
#include "framework/processor/audioeffect.h"
#include "framework/processor/audioeffectadapter.h"
#include "framework/processor/kernelframe.h"

namespace {

constexpr uint32_t kBypassId = 4;
constexpr int32_t kBlock = 256;
constexpr int kChannels = 2;

template <class T, int N>
class CopyKernel : public Corvane::Lyr::KernelFrame<CopyKernel<T, N>, T, N> {
    using Frame = Corvane::Lyr::KernelFrame<CopyKernel<T, N>, T, N>;

public:
    explicit CopyKernel(LYR3::Processor::ParameterRampSet& ramps) : Frame(ramps, kBypassId) {}
    void applyParameter(uint32_t id, const LYR3::Processor::ParameterRamp& ramp)
    {
        if (id < values.size())
            values[id] = ramp.currentValue();
    }
    void updateGains(double b) { bypass = b; }
    void renderSubBlock(const typename Frame::InputChannels& in, const typename Frame::OutputChannels& out, int32_t n)
    {
        for (int c = 0; c < N; ++c)
            for (int32_t i = 0; i < n; ++i)
                out[c][i] = in[c][i];
    }

    std::array<double, 4> values{};
    double bypass = 0.0;
};

class CopyEffect : public LYR3::Processor::AudioEffect<CopyEffect> {
public:
    bool initDefaults(ParameterRampSet& r) override
    {
        for (uint32_t id = 0; id <= kBypassId; ++id)
            r.setDefault(id, 0.0);
        return true;
    }
    bool setupBuses(LYR3::Processor::BusHandler& b) override
    {
        b.addAudioInput("Audio Input", 3, LYR3::kMainBus, LYR3::kDefaultActive);
        b.addAudioOutput("Audio Output", 3, LYR3::kMainBus, LYR3::kDefaultActive);
        return true;
    }
    bool checkBusArrangements(const Arrangements& in, const Arrangements& out) override
    {
        return acceptEqualArrangements(in, out);
    }
    Corvane::FUID controllerClassId() const override { return {}; }
    bool prepareProcessing(const LYR3::ProcessSetup& s) override
    {
        for (uint32_t id = 0; id <= kBypassId; ++id)
            setMinimumLength(id, s.sampleRate / 100.0);
        return true;
    }
    bool createKernel() override { return makeKernel<CopyKernel>(); }
};

// One point per parameter per block: a fixed list the host would hand over.
class Points final : public LYR3::IParameterChanges {
    class Queue final : public LYR3::IParamValueQueue {
    public:
        int32_t queryInterface(const LYR3::IdBytes, void**) override { return LYR3::kNoInterface; }
        uint32_t addRef() override { return 1; }
        uint32_t release() override { return 1; }
        LYR3::ParamID parameterId() override { return id; }
        int32_t pointCount() override { return 1; }
        int32_t readPoint(int32_t, int32_t* offset, double* v) override
        {
            *offset = 0;
            *v = value;
            return LYR3::kResultOk;
        }
        int32_t addPoint(int32_t, double, int32_t*) override { return LYR3::kResultFalse; }

        LYR3::ParamID id = 0;
        double value = 0.0;
    };

public:
    Points()
    {
        for (uint32_t i = 0; i < queues.size(); ++i)
            queues[i].id = i;
    }
    void set(double v)
    {
        for (auto& q : queues)
            q.value = v;
    }
    int32_t queryInterface(const LYR3::IdBytes, void**) override { return LYR3::kNoInterface; }
    uint32_t addRef() override { return 1; }
    uint32_t release() override { return 1; }
    int32_t parameterCount() override { return static_cast<int32_t>(queues.size()); }
    LYR3::IParamValueQueue* parameterData(int32_t i) override { return &queues[static_cast<size_t>(i)]; }
    LYR3::IParamValueQueue* addParameterData(LYR3::ParamID, int32_t*) override { return nullptr; }

private:
    std::array<Queue, 4> queues;
};

void BM_FrameCopyKernelMovingParameters(benchmark::State& state)
{
    using Adapter = LYR3::Processor::AudioEffectAdapter<CopyEffect>;
    auto* audio = static_cast<LYR3::IAudioProcessor*>(Adapter::createProcessorObject(nullptr));
    auto* component = static_cast<LYR3::IComponent*>(static_cast<Adapter*>(audio));
    component->initialize(nullptr);
    LYR3::SpeakerArrangement stereo = 3;
    audio->acceptBusArrangements(&stereo, 1, &stereo, 1);
    LYR3::ProcessSetup setup{LYR3::kRealtime, LYR3::kSample32, kBlock, 48000.0};
    audio->configureProcessing(&setup);
    component->setComponentActive(true);

    std::vector<std::vector<float>> in(kChannels, std::vector<float>(kBlock, 0.25f));
    std::vector<std::vector<float>> out(kChannels, std::vector<float>(kBlock, 0.0f));
    std::array<float*, kChannels> inPointers{in[0].data(), in[1].data()};
    std::array<float*, kChannels> outPointers{out[0].data(), out[1].data()};
    LYR3::AudioBusBuffers inputBus{};
    inputBus.channelCount = kChannels;
    inputBus.channels32 = inPointers.data();
    LYR3::AudioBusBuffers outputBus{};
    outputBus.channelCount = kChannels;
    outputBus.channels32 = outPointers.data();
    Points points;
    LYR3::ProcessData data{};
    data.symbolicSampleSize = LYR3::kSample32;
    data.sampleCount = kBlock;
    data.inputCount = data.outputCount = 1;
    data.inputs = &inputBus;
    data.outputs = &outputBus;
    data.inputParameterChanges = &points;

    // A new target every block keeps every ramp moving (each glide is 480 samples).
    int64_t block = 0;
    for (auto _ : state) {
        points.set((block++ & 1) ? 0.9 : 0.1);
        audio->process(&data);
        benchmark::DoNotOptimize(out[0].data());
        benchmark::ClobberMemory();
    }
    state.counters["per_channel_sample"] = benchmark::Counter(
        static_cast<double>(kBlock * kChannels), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    component->setComponentActive(false);
    component->terminate();
    audio->release();
}

} // namespace

BENCHMARK(BM_FrameCopyKernelMovingParameters);
