// Quarnel's processor through its host interface: 48 kHz stereo, 256-sample blocks, with
// Mode, Depth, Sample Divider and Mix moving in every block (so every sub-block recomputes
// coefficients), and with nothing moving. Reports ns per channel-sample.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <vector>

#include "framework/base/implementsimpl.h"
#include "framework/base/interfaceids.h"
#include "framework/base/interfaceptr.h"
#include "framework/interfaces/iaudioprocessor.h"
#include "framework/interfaces/icomponent.h"
#include "source/classlist.h"
#include "source/quarnel/quarnelparameters.h"

namespace {

using namespace Corvane::Lyr::Quarnel;

constexpr int32_t kBlock = 256;
constexpr int32_t kChannels = 2;
constexpr double kRate = 48000.0;

// One point per parameter and block: just what the benchmark feeds.
class Queue : public LYR3::QIM::ImplementsImpl<LYR3::QIM::Detail::QueryInterfaceEnd<LYR3::QIM::Detail::NonDestroyable>,
                                               LYR3::QIM::Directly<LYR3::IParamValueQueue>> {
public:
    LYR3::ParamID id = 0;
    int32_t offset = 0;
    double value = 0.0;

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
};

class Changes : public LYR3::QIM::ImplementsImpl<LYR3::QIM::Detail::QueryInterfaceEnd<LYR3::QIM::Detail::NonDestroyable>,
                                                 LYR3::QIM::Directly<LYR3::IParameterChanges>> {
public:
    std::array<Queue, 4> queues;
    int32_t count = 0;

    int32_t parameterCount() override { return count; }
    LYR3::IParamValueQueue* parameterData(int32_t index) override
    {
        return index >= 0 && index < count ? &queues[size_t(index)] : nullptr;
    }
    LYR3::IParamValueQueue* addParameterData(LYR3::ParamID, int32_t*) override { return nullptr; }
};

template <class T>
void processQuarnel(benchmark::State& state, bool moving)
{
    constexpr int32_t sampleSize = sizeof(T) == 4 ? LYR3::kSample32 : LYR3::kSample64;
    auto object = LYR3::InterfacePtr<LYR3::FUnknown>::adopt(createProcessorObject(nullptr));
    auto component = LYR3::InterfacePtr<LYR3::IComponent>::query(object.get());
    auto audio = LYR3::InterfacePtr<LYR3::IAudioProcessor>::query(object.get());
    LYR3::SpeakerArrangement stereo = 3, stereoOut = 3;
    LYR3::ProcessSetup setup{LYR3::kRealtime, sampleSize, kBlock, kRate};
    if (!component || component->initialize(nullptr) != LYR3::kResultOk ||
        audio->acceptBusArrangements(&stereo, 1, &stereoOut, 1) != LYR3::kResultOk ||
        audio->configureProcessing(&setup) != LYR3::kResultOk || component->setComponentActive(true) != LYR3::kResultOk) {
        state.SkipWithError("the processor does not start");
        return;
    }

    std::vector<std::vector<T>> in(kChannels, std::vector<T>(kBlock)), out = in;
    for (int32_t c = 0; c < kChannels; ++c)
        for (int32_t i = 0; i < kBlock; ++i)
            in[size_t(c)][size_t(i)] = T(0.8 * std::sin(0.013 * i + c));
    std::array<T*, kChannels> inPointers{in[0].data(), in[1].data()}, outPointers{out[0].data(), out[1].data()};
    LYR3::AudioBusBuffers inBus{}, outBus{};
    inBus.channelCount = outBus.channelCount = kChannels;
    if constexpr (sizeof(T) == 4) {
        inBus.channels32 = inPointers.data();
        outBus.channels32 = outPointers.data();
    } else {
        inBus.channels64 = inPointers.data();
        outBus.channels64 = outPointers.data();
    }
    Changes changes;
    const LYR3::ParamID ids[4] = {kModeId, kDepthId, kSampleDividerId, kMixId};
    for (size_t q = 0; q < 4; ++q)
        changes.queues[q].id = ids[q];
    LYR3::ProcessData data{};
    data.processMode = LYR3::kRealtime;
    data.symbolicSampleSize = sampleSize;
    data.sampleCount = kBlock;
    data.inputCount = data.outputCount = 1;
    data.inputs = &inBus;
    data.outputs = &outBus;
    data.inputParameterChanges = &changes;

    int64_t blocks = 0;
    for (auto _ : state) {
        if (moving) {
            // New targets in every block, so every ramp keeps gliding.
            const double t = double(blocks % 64) / 64.0;
            changes.count = 4;
            changes.queues[0].value = t;
            changes.queues[1].value = 0.3 + 0.4 * t;
            changes.queues[2].value = 0.5 * t;
            changes.queues[3].value = 1.0 - 0.5 * t;
            for (Queue& q : changes.queues)
                q.offset = kBlock - 1;
        } else {
            changes.count = 0;
        }
        audio->process(&data);
        benchmark::DoNotOptimize(out[0].data());
        benchmark::ClobberMemory();
        ++blocks;
    }
    state.counters["ns_per_channel_sample"] = benchmark::Counter(
        double(kBlock * kChannels), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    component->setComponentActive(false);
    component->terminate();
}

void QuarnelFloatMoving(benchmark::State& s) { processQuarnel<float>(s, true); }
void QuarnelDoubleMoving(benchmark::State& s) { processQuarnel<double>(s, true); }
void QuarnelFloatSteady(benchmark::State& s) { processQuarnel<float>(s, false); }

BENCHMARK(QuarnelFloatMoving);
BENCHMARK(QuarnelDoubleMoving);
BENCHMARK(QuarnelFloatSteady);

} // namespace
