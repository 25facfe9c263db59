// Brisano's kernel: 48 kHz stereo, 256-sample blocks of 32-bit samples, the steps moving
// with a playing transport (1/16 at 120 bpm), each filter model with its parameters
// gliding (sub-blocks) or steady (whole blocks).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "source/brisano/brisanoeffect.h"
#include "source/brisano/brisanokernel.h"
#include "source/brisano/brisanoparameters.h"

namespace {

constexpr int32_t kBlock = 256;
constexpr double kRate = 48000.0;
constexpr double kTempo = 120.0;

void runBrisano(benchmark::State& state, int filterMode, bool moving)
{
    using namespace Corvane::Lyr::Brisano;
    const LYR3::ProcessSetup setup{LYR3::kRealtime, LYR3::kSample32, kBlock, kRate};
    Effect effect;
    LYR3::Processor::ParameterRampSet& ramps = effect.ramps();
    effect.initDefaults(ramps);
    ramps.reserveChanged();
    effect.prepareProcessing(setup);
    // Host points at the start of a block, queued as the process entry queues them.
    auto point = [&](uint32_t id, double value) {
        auto* ramp = ramps.find(id);
        if (ramp->queueValue(value, value, std::max(0, ramp->minimumLength)))
            ramps.markChanged(id, *ramp);
    };
    point(kFilterModeId, filterMode);
    point(kSyncRateId, 4.0 / 17.0);
    point(kCutoffRandomnessId, 0.3);
    auto kernel = std::make_unique<KernelProcessor<float, 2>>(ramps, setup, 1u);

    // A second of input made up front, so the timing holds no sine evaluations.
    constexpr int32_t kInputBlocks = static_cast<int32_t>(kRate) / kBlock;
    std::array<std::vector<float>, 2> in, out;
    std::array<float*, 2> inPointers{}, outPointers{};
    for (int c = 0; c < 2; ++c) {
        in[c].resize(static_cast<size_t>(kInputBlocks) * kBlock);
        for (size_t i = 0; i < in[c].size(); ++i)
            in[c][i] = static_cast<float>(0.5 * std::sin(2 * 3.141592653589793 * 110.0 * double(i) / kRate + c) +
                                          0.3 * std::sin(2 * 3.141592653589793 * 1750.0 * double(i) / kRate));
        out[c].resize(kBlock);
        outPointers[c] = out[c].data();
    }
    LYR3::AudioBusBuffers inputBus{};
    inputBus.channelCount = 2;
    inputBus.channels32 = inPointers.data();
    LYR3::AudioBusBuffers outputBus{};
    outputBus.channelCount = 2;
    outputBus.channels32 = outPointers.data();
    LYR3::ProcessContext context{};
    context.state = LYR3::ProcessContext::kPlaying | LYR3::ProcessContext::kTempoValid |
                    LYR3::ProcessContext::kProjectTimeMusicValid;
    context.tempo = kTempo;
    context.sampleRate = kRate;
    LYR3::ProcessData data{};
    data.symbolicSampleSize = LYR3::kSample32;
    data.sampleCount = kBlock;
    data.inputCount = 1;
    data.outputCount = 1;
    data.inputs = &inputBus;
    data.outputs = &outputBus;
    data.processContext = &context;

    int64_t blocks = 0;
    for (auto _ : state) {
        const size_t offset = static_cast<size_t>(blocks % kInputBlocks) * kBlock;
        for (int c = 0; c < 2; ++c)
            inPointers[c] = in[c].data() + offset;
        context.projectTimeSamples = blocks * kBlock;
        context.projectTimeMusic = double(blocks * kBlock) / kRate * kTempo / 60.0;
        if (moving) {
            // New targets every block, each gliding over 10 ms: the ramps never settle.
            const double t = static_cast<double>(blocks) * 0.05;
            point(kFilterTypeId, 0.5 + 0.5 * std::sin(t));
            point(kOutputId, 0.7 + 0.3 * std::sin(t * 1.3));
            point(kHardClipId, 0.5 + 0.4 * std::sin(t * 0.7));
        }
        kernel->processBlock(data, ramps);
        benchmark::DoNotOptimize(out[0][0]);
        benchmark::ClobberMemory();
        ++blocks;
    }
    // Seconds per channel-sample, printed with its SI prefix (n for nanoseconds).
    state.counters["ns_per_channel_sample"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kBlock * 2, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_BrisanoLegacySteady(benchmark::State& state) { runBrisano(state, 0, false); }
void BM_BrisanoLegacyMoving(benchmark::State& state) { runBrisano(state, 0, true); }
void BM_BrisanoModernSteady(benchmark::State& state) { runBrisano(state, 1, false); }
void BM_BrisanoModernMoving(benchmark::State& state) { runBrisano(state, 1, true); }

} // namespace

BENCHMARK(BM_BrisanoLegacySteady);
BENCHMARK(BM_BrisanoLegacyMoving);
BENCHMARK(BM_BrisanoModernSteady);
BENCHMARK(BM_BrisanoModernMoving);
