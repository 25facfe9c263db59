// Sulvadra's processor through its host interface: 48 kHz stereo, 256-sample blocks, at
// the defaults (every stage on, hum included) with Crackle, EQ, AC and Mix getting new
// values in every block (sub-blocks of 8) or with nothing moving (one piece per block).
// Reports ns per channel-sample.
#include <benchmark/benchmark.h>

#include <cmath>

#include "framework/base/interfaceids.h"
#include "framework/base/interfaceptr.h"
#include "source/classlist.h"
#include "source/sulvadra/sulvadraparameters.h"
#include "tools/hostobjects/processblock.h"

namespace {

using namespace Corvane::Lyr::Sulvadra;

constexpr int32_t kBlock = 256;
constexpr int32_t kChannels = 2;

template <class T>
void processSulvadra(benchmark::State& state, bool moving)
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
            // New targets in every block, so the ramps keep gliding and every stage stays on.
            const double t = double(blocks % 64) / 64.0;
            block.inputChanges().add(kCrackleId, kBlock - 1, 0.2 + 0.5 * t);
            block.inputChanges().add(kEqId, kBlock - 1, 0.1 + 0.8 * t);
            block.inputChanges().add(kAcId, kBlock - 1, 0.6 - 0.5 * t);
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

void SulvadraFloatMoving(benchmark::State& s) { processSulvadra<float>(s, true); }
void SulvadraDoubleMoving(benchmark::State& s) { processSulvadra<double>(s, true); }
void SulvadraFloatSteady(benchmark::State& s) { processSulvadra<float>(s, false); }
void SulvadraDoubleSteady(benchmark::State& s) { processSulvadra<double>(s, false); }

BENCHMARK(SulvadraFloatMoving);
BENCHMARK(SulvadraDoubleMoving);
BENCHMARK(SulvadraFloatSteady);
BENCHMARK(SulvadraDoubleSteady);

} // namespace
