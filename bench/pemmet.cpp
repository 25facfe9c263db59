// Pemmet's kernel: 48 kHz stereo, 256-sample blocks of 32-bit samples, with the
// parameters gliding (a new table for every sub-block while Drive moves) or steady.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "framework/processor/parameterrampset.h"
#include "source/pemmet/pemmetkernel.h"
#include "source/pemmet/pemmetparameters.h"
#include "source/pemmet/pemmetramps.h"

namespace {

constexpr int32_t kBlock = 256;
constexpr double kRate = 48000.0;

void runPemmet(benchmark::State& state, bool moving)
{
    using namespace Corvane::Lyr::Pemmet;
    LYR3::Processor::ParameterRampSet ramps;
    initRampDefaults(ramps);
    setRampLengths(ramps, kRate);
    const LYR3::ProcessSetup setup{LYR3::kRealtime, LYR3::kSample32, kBlock, kRate};
    auto kernel = std::make_unique<KernelProcessor<float, 2>>(ramps, setup);

    // A second of input made up front, so the timing holds no sine evaluations.
    constexpr int32_t kInputBlocks = static_cast<int32_t>(kRate) / kBlock;
    std::array<std::vector<float>, 2> in, out;
    std::array<float*, 2> inPointers{}, outPointers{};
    for (int c = 0; c < 2; ++c)
    {
        in[c].resize(static_cast<size_t>(kInputBlocks) * kBlock);
        for (size_t i = 0; i < in[c].size(); ++i)
            in[c][i] = static_cast<float>(0.8 * std::sin(2 * 3.141592653589793 * 220.0 * static_cast<double>(i) / kRate + c));
        out[c].resize(kBlock);
        outPointers[c] = out[c].data();
    }
    LYR3::AudioBusBuffers inputBus{};
    inputBus.channelCount = 2;
    inputBus.channels32 = inPointers.data();
    LYR3::AudioBusBuffers outputBus{};
    outputBus.channelCount = 2;
    outputBus.channels32 = outPointers.data();
    LYR3::ProcessData data{};
    data.symbolicSampleSize = LYR3::kSample32;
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
    for (auto _ : state)
    {
        const size_t offset = static_cast<size_t>(blocks % kInputBlocks) * kBlock;
        for (int c = 0; c < 2; ++c)
            inPointers[c] = in[c].data() + offset;
        if (moving)
        {
            // New targets every block, each gliding over 10 ms: the ramps never settle.
            const double t = static_cast<double>(blocks) * 0.05;
            point(kDriveId, 0.5 + 0.5 * std::sin(t));
            point(kMixId, 0.5 + 0.4 * std::sin(t * 1.3));
            point(kOutputId, 0.5 + 0.3 * std::sin(t * 0.7));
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

void BM_PemmetParametersMoving(benchmark::State& state) { runPemmet(state, true); }
void BM_PemmetParametersSteady(benchmark::State& state) { runPemmet(state, false); }

} // namespace

BENCHMARK(BM_PemmetParametersMoving);
BENCHMARK(BM_PemmetParametersSteady);
