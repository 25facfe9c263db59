// Quarnel's processor through its host interface: 48 kHz stereo, 256-sample blocks, with
// Mode, Depth, Sample Divider and Mix getting new values in every block (so every sub-block
// recomputes coefficients), and with nothing moving. Reports ns per channel-sample.

#include <benchmark/benchmark.h>

#include <cmath>

#include "framework/base/interfaceids.h"
#include "framework/base/interfaceptr.h"
#include "source/classlist.h"
#include "source/quarnel/quarnelparameters.h"
#include "tools/hostobjects/processblock.h"

namespace {

using namespace Corvane::Lyr::Quarnel;

constexpr int32_t kBlock = 256;
constexpr int32_t kChannels = 2;

template <class T>
void processQuarnel(benchmark::State& state, bool moving)
{
    constexpr int32_t sampleSize = sizeof(T) == 4 ? LYR3::kSample32 : LYR3::kSample64;
    auto object = LYR3::InterfacePtr<LYR3::FUnknown>::adopt(createProcessorObject(nullptr));
    auto component = LYR3::InterfacePtr<LYR3::IComponent>::query(object.get());
    auto audio = LYR3::InterfacePtr<LYR3::IAudioProcessor>::query(object.get());
    LYR3::SpeakerArrangement stereo = 3, stereoOut = 3;
    LYR3::ProcessSetup setup{LYR3::kRealtime, sampleSize, kBlock, 48000.0};
    if (!component || component->initialize(nullptr) != LYR3::kResultOk ||
        audio->acceptBusArrangements(&stereo, 1, &stereoOut, 1) != LYR3::kResultOk ||
        audio->configureProcessing(&setup) != LYR3::kResultOk || component->setComponentActive(true) != LYR3::kResultOk) {
        state.SkipWithError("the processor does not start");
        return;
    }

    LYR3::Host::ProcessBlock block(sampleSize, kChannels, kChannels, kBlock);
    block.setHasContext(false);
    for (int32_t c = 0; c < kChannels; ++c)
        for (int32_t i = 0; i < kBlock; ++i)
            block.input<T>(c)[i] = T(0.8 * std::sin(0.013 * i + c));

    int64_t blocks = 0;
    for (auto _ : state) {
        block.clearInputs();
        if (moving) {
            // New targets in every block, so every ramp keeps gliding.
            const double t = double(blocks % 64) / 64.0;
            block.inputChanges().add(kModeId, kBlock - 1, t);
            block.inputChanges().add(kDepthId, kBlock - 1, 0.3 + 0.4 * t);
            block.inputChanges().add(kSampleDividerId, kBlock - 1, 0.5 * t);
            block.inputChanges().add(kMixId, kBlock - 1, 1.0 - 0.5 * t);
        }
        block.beginBlock(kBlock);
        audio->process(&block.data());
        benchmark::DoNotOptimize(block.output<T>(0));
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
