// Halvix's kernel: 48 kHz stereo, 256-sample blocks of a tone, the LFO and both envelope
// followers driving the oscillators, with parameters gliding (sub-blocks of 8, their
// coefficients recomputed each time) or steady (one render per block).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "framework/processor/parameterrampset.h"
#include "source/halvix/halvixkernel.h"
#include "source/halvix/halvixparameters.h"

namespace {

constexpr int32_t kBlock = 256;
constexpr double kRate = 48000.0;

template <class T>
void runHalvix(benchmark::State& state, bool moving)
{
    using namespace Corvane::Lyr::Halvix;
    LYR3::Processor::ParameterRampSet ramps;
    for (uint32_t id = 0; id < kRampCount; ++id)
        ramps.setDefault(id, kProcessorDefaults[id]);
    // The LFO and the envelopes at work on both oscillators.
    ramps.setDefault(kLfoAmountId, 0.6);
    ramps.setDefault(kLfoEnvAmountId, 0.3);
    ramps.setDefault(kOscEnvAmountId, 0.7);
    ramps.reserveChanged();
    ramps.find(kMixId)->minimumLength = static_cast<int32_t>(kRate / 100);
    ramps.find(kOutputId)->minimumLength = static_cast<int32_t>(kRate / 100);
    ramps.find(kBypassId)->minimumLength = static_cast<int32_t>(kRate / 10);
    auto kernel = std::make_unique<KernelProcessor<T>>(ramps, kRate);
    kernel->applyAllParameters(ramps);

    // A second of input made up front, so the timing holds no sine evaluations.
    constexpr int32_t kInputBlocks = static_cast<int32_t>(kRate) / kBlock;
    std::array<std::vector<T>, 2> in, out;
    std::array<T*, 2> inPointers{}, outPointers{};
    for (int c = 0; c < 2; ++c) {
        in[c].resize(static_cast<size_t>(kInputBlocks) * kBlock);
        for (size_t i = 0; i < in[c].size(); ++i)
            in[c][i] = static_cast<T>(0.7 * std::sin(2 * 3.141592653589793 * 330.0 * static_cast<double>(i) / kRate + c) *
                                      (0.6 + 0.4 * std::sin(static_cast<double>(i) * 0.0005)));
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
    LYR3::ProcessData data{};
    data.symbolicSampleSize = sizeof(T) == 4 ? LYR3::kSample32 : LYR3::kSample64;
    data.sampleCount = kBlock;
    data.inputCount = 1;
    data.outputCount = 1;
    data.inputs = &inputBus;
    data.outputs = &outputBus;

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
            // New targets every block: Mix over 10 ms, the others over 8 samples each block.
            const double t = static_cast<double>(blocks) * 0.05;
            point(kMixId, 0.6 + 0.3 * std::sin(t));
            point(kFrequencyId, 0.5 + 0.4 * std::sin(t * 1.3));
            point(kSpeedId, 0.5 + 0.4 * std::sin(t * 0.7));
            point(kAttackId, 0.5 + 0.3 * std::sin(t * 0.9));
        }
        kernel->processBlock(data, ramps);
        benchmark::DoNotOptimize(out[0][0]);
        benchmark::ClobberMemory();
        ++blocks;
    }
    // Seconds per channel-sample, printed with its SI prefix (n for nanoseconds).
    state.counters["per_channel_sample"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kBlock * 2, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_HalvixParametersMoving(benchmark::State& s) { runHalvix<float>(s, true); }
void BM_HalvixParametersSteady(benchmark::State& s) { runHalvix<float>(s, false); }
void BM_HalvixParametersMoving64(benchmark::State& s) { runHalvix<double>(s, true); }
void BM_HalvixParametersSteady64(benchmark::State& s) { runHalvix<double>(s, false); }

} // namespace

BENCHMARK(BM_HalvixParametersMoving);
BENCHMARK(BM_HalvixParametersSteady);
BENCHMARK(BM_HalvixParametersMoving64);
BENCHMARK(BM_HalvixParametersSteady64);
