// Tarrow's kernel: 48 kHz stereo, 256-sample blocks, a note-on and a note-off every four
// blocks (so attack, hold, release and the shut gate all take their turn), with the
// envelope parameters moving every block.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "framework/base/implementsimpl.h"
#include "framework/processor/parameterrampset.h"
#include "source/tarrow/tarrowkernel.h"
#include "source/tarrow/tarrowparameters.h"

namespace {

constexpr int32_t kBlock = 256;
constexpr double kRate = 48000.0;

// The block's events, read in place as a host's list would be.
class BlockEvents : public LYR3::QIM::ImplementsImpl<LYR3::QIM::Detail::QueryInterfaceEnd<LYR3::QIM::Detail::NonDestroyable>,
                                                     LYR3::QIM::Directly<LYR3::IEventList>> {
public:
    int32_t eventCount() override { return count; }
    int32_t readEvent(int32_t index, LYR3::Event* e) override
    {
        if (!e || index < 0 || index >= count)
            return LYR3::kInvalidArgument;
        *e = events[static_cast<size_t>(index)];
        return LYR3::kResultOk;
    }
    int32_t addEvent(const LYR3::Event*) override { return LYR3::kNotImplemented; }

    void note(bool on, int32_t offset, int16_t pitch, float velocity)
    {
        LYR3::Event& e = events[static_cast<size_t>(count++)];
        e = LYR3::Event{};
        e.sampleOffset = offset;
        e.type = on ? LYR3::Event::kNoteOn : LYR3::Event::kNoteOff;
        if (on) {
            e.noteOn.pitch = pitch;
            e.noteOn.velocity = velocity;
        } else {
            e.noteOff.pitch = pitch;
        }
    }

    std::array<LYR3::Event, 4> events{};
    int32_t count = 0;
};

template <class T>
void runTarrow(benchmark::State& state)
{
    using namespace Corvane::Lyr::Tarrow;
    constexpr int32_t kSampleSize = sizeof(T) == 4 ? LYR3::kSample32 : LYR3::kSample64;
    LYR3::Processor::ParameterRampSet ramps;
    for (uint32_t id = 0; id < kParameterCount; ++id)
        ramps.setDefault(id, kProcessorDefaults[id]);
    ramps.reserveChanged();
    ramps.findOrCreate(kBypassId).minimumLength = static_cast<int32_t>(kRate / 100);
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
    BlockEvents events;
    LYR3::ProcessData data{};
    data.symbolicSampleSize = kSampleSize;
    data.sampleCount = kBlock;
    data.inputCount = 1;
    data.outputCount = 1;
    data.inputs = &inputBus;
    data.outputs = &outputBus;
    data.inputEvents = &events;

    // The parameters' paths, also made up front: attack 5 to 50 ms, release 5 to 100 ms,
    // level and pitch tracking.
    constexpr size_t kPath = 4096;
    std::vector<std::array<double, 4>> path(kPath);
    for (size_t b = 0; b < kPath; ++b) {
        const double t = static_cast<double>(b) * 0.05;
        path[b] = {0.01 + 0.09 * (0.5 + 0.5 * std::sin(t)), 0.0017 + 0.03 * (0.5 + 0.5 * std::sin(t * 1.3)),
                   0.5 + 0.4 * std::sin(t * 0.7), 0.05 + 0.05 * std::sin(t * 0.3)};
    }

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
        events.count = 0;
        const int64_t phase = blocks % 4;
        if (phase == 0)
            events.note(true, 17, static_cast<int16_t>(48 + blocks % 24), 0.8f);
        else if (phase == 2)
            events.note(false, 200, 60, 0.0f);
        const std::array<double, 4>& p = path[static_cast<size_t>(blocks) % kPath];
        point(kAttackId, p[0]);
        point(kReleaseId, p[1]);
        point(kVelocityToVcaId, p[2]);
        point(kNoteToAttackId, p[3]);
        kernel->processBlock(data, ramps);
        benchmark::DoNotOptimize(out[0][0]);
        benchmark::ClobberMemory();
        ++blocks;
    }
    // Seconds per channel-sample, printed with its SI prefix (n for nanoseconds).
    state.counters["per_channel_sample"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kBlock * 2, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_TarrowNotesAndParametersMoving32(benchmark::State& state) { runTarrow<float>(state); }
void BM_TarrowNotesAndParametersMoving64(benchmark::State& state) { runTarrow<double>(state); }

} // namespace

BENCHMARK(BM_TarrowNotesAndParametersMoving32);
BENCHMARK(BM_TarrowNotesAndParametersMoving64);
