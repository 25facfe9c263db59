// Wexmoor's kernel: 48 kHz stereo, 256-sample blocks with the transport playing at
// 120 BPM and moving on, the LFO on, synced or free, and the levels and depth gliding
// (sub-blocks of 8) or steady (one render per block).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "framework/processor/parameterrampset.h"
#include "source/wexmoor/wexmoorkernel.h"
#include "source/wexmoor/wexmoorparameterids.h"

namespace {

constexpr int32_t kBlock = 256;
constexpr double kRate = 48000.0;

template <class T>
void runWexmoor(benchmark::State& state, bool moving, bool sync)
{
    using namespace Corvane::Lyr::Wexmoor;
    LYR3::Processor::ParameterRampSet ramps;
    for (uint32_t id = 0; id < kParameterCount; ++id)
        ramps.setDefault(id, kProcessorDefaults[id]);
    ramps.setDefault(kPitchId, 0.05);
    ramps.setDefault(kDepthId, 0.3);
    ramps.setDefault(kWaveformId, 0.75);
    ramps.setDefault(kSyncId, sync ? 1.0 : 0.0);
    ramps.setDefault(kSpeedId, sync ? 3.0 / 17.0 : 0.3);
    ramps.setDefault(kMixId, 0.8);
    ramps.reserveChanged();
    for (uint32_t id : {kInputLevelId, kOutputId, kMixId})
        ramps.find(id)->minimumLength = static_cast<int32_t>(kRate / 100);
    ramps.find(kBypassId)->minimumLength = static_cast<int32_t>(kRate / 10);
    auto kernel = std::make_unique<KernelProcessor<T, 2>>(ramps, kRate);
    kernel->applyAllParameters(ramps);

    // A second of input made up front, so the timing holds no sine evaluations.
    constexpr int32_t kInputBlocks = static_cast<int32_t>(kRate) / kBlock;
    std::array<std::vector<T>, 2> in, out;
    std::array<T*, 2> inPointers{}, outPointers{};
    for (int c = 0; c < 2; ++c) {
        in[c].resize(static_cast<size_t>(kInputBlocks) * kBlock);
        for (size_t i = 0; i < in[c].size(); ++i)
            in[c][i] = static_cast<T>(0.8 * std::sin(2 * 3.141592653589793 * 220.0 * static_cast<double>(i) / kRate + c));
        out[c].resize(kBlock);
        outPointers[c] = out[c].data();
    }
    LYR3::AudioBusBuffers inputBus{};
    inputBus.channelCount = 2;
    LYR3::AudioBusBuffers outputBus{};
    outputBus.channelCount = 2;
    if constexpr (sizeof(T) == 4) {
        inputBus.channels32 = inPointers.data();
        outputBus.channels32 = outPointers.data();
    } else {
        inputBus.channels64 = inPointers.data();
        outputBus.channels64 = outPointers.data();
    }
    LYR3::ProcessContext context{};
    context.state = LYR3::ProcessContext::kPlaying;
    context.tempo = 120.0;
    LYR3::ProcessData data{};
    data.symbolicSampleSize = sizeof(T) == 4 ? LYR3::kSample32 : LYR3::kSample64;
    data.sampleCount = kBlock;
    data.inputCount = 1;
    data.outputCount = 1;
    data.inputs = &inputBus;
    data.outputs = &outputBus;
    data.processContext = &context;

    // Host points at the start of a block, queued as the process entry queues them.
    auto point = [&](uint32_t id, double value) {
        auto* ramp = ramps.find(id);
        if (ramp->queueValue(value, value, std::max(0, ramp->minimumLength)))
            ramps.markChanged(id, *ramp);
    };

    int64_t blocks = 0;
    for (auto _ : state) {
        const size_t offset = static_cast<size_t>(blocks % kInputBlocks) * kBlock;
        for (int c = 0; c < 2; ++c)
            inPointers[c] = in[c].data() + offset;
        if (moving) {
            // New targets every block, the levels gliding over 10 ms: the ramps never settle.
            const double t = static_cast<double>(blocks) * 0.05;
            point(kMixId, 0.5 + 0.4 * std::sin(t));
            point(kInputLevelId, 0.5 + 0.3 * std::sin(t * 1.3));
            point(kDepthId, 0.3 + 0.2 * std::sin(t * 0.7));
        }
        kernel->processBlock(data, ramps);
        context.projectTimeSamples += kBlock;
        context.projectTimeMusic += kBlock / kRate * 2.0;
        benchmark::DoNotOptimize(out[0][0]);
        benchmark::ClobberMemory();
        ++blocks;
    }
    // Seconds per channel-sample, printed with its SI prefix (n for nanoseconds).
    state.counters["per_channel_sample"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kBlock * 2, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_WexmoorSyncedParametersMoving(benchmark::State& s) { runWexmoor<float>(s, true, true); }
void BM_WexmoorSyncedParametersSteady(benchmark::State& s) { runWexmoor<float>(s, false, true); }
void BM_WexmoorFreeParametersMoving(benchmark::State& s) { runWexmoor<float>(s, true, false); }
void BM_WexmoorSyncedParametersMoving64(benchmark::State& s) { runWexmoor<double>(s, true, true); }

} // namespace

BENCHMARK(BM_WexmoorSyncedParametersMoving);
BENCHMARK(BM_WexmoorSyncedParametersSteady);
BENCHMARK(BM_WexmoorFreeParametersMoving);
BENCHMARK(BM_WexmoorSyncedParametersMoving64);
