#pragma once
// A Wexmoor kernel over a ramp set at the processor's defaults, as activation makes it,
// with one process block around it: the tests set values, transport and input, run
// blocks and collect what the kernel wrote.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "framework/processor/parameterrampset.h"
#include "source/wexmoor/wexmoorkernel.h"
#include "tools/hostobjects/processblock.h"

namespace Corvane::Lyr::Wexmoor::Testing {

inline constexpr double kRate = 48000.0;

using Signal = std::vector<std::vector<double>>; // [channel][sample]

// Normalized values of the Hz parameters.
inline double pitchValue(double hz) { return (hz - 1.0) / 4999.0; }
inline double speedValue(double hz) { return (hz - 0.01) / 9.99; }

template <class T, int N>
struct KernelFixture {
    LYR3::Processor::ParameterRampSet ramps;
    std::unique_ptr<KernelProcessor<T, N>> kernel;
    LYR3::Host::ProcessBlock block;

    explicit KernelFixture(std::initializer_list<std::pair<uint32_t, double>> values = {}, double rate = kRate,
                           bool inPlace = false)
        : block(sizeof(T) == 4 ? LYR3::kSample32 : LYR3::kSample64, N, N, 8192, inPlace)
    {
        for (uint32_t id : {kWaveformId, kPitchId, kDepthId, kSyncId, kSpeedId, kInputLevelId, kOutputId, kMixId,
                            kEnableLfoId, kMonoStereoId, kBypassId})
            ramps.setDefault(id, kProcessorDefaults[id]);
        for (auto [id, v] : values)
            ramps.setDefault(id, v);
        ramps.reserveChanged();
        // The lengths the effect sets up at this rate.
        ramps.find(kBypassId)->minimumLength = static_cast<int32_t>(rate / 10);
        for (uint32_t id : {kInputLevelId, kOutputId, kMixId})
            ramps.find(id)->minimumLength = static_cast<int32_t>(rate / 100);
        kernel = std::make_unique<KernelProcessor<T, N>>(ramps, rate);
        kernel->applyAllParameters(ramps);
        block.fillInput(1.0);
        block.setHasContext(false);
    }

    // A host point at the start of the next block, queued as the process entry does.
    void point(uint32_t id, double value)
    {
        LYR3::Processor::ParameterRamp* ramp = ramps.find(id);
        if (ramp->queueValue(value, value, ramp->minimumLength))
            ramps.markChanged(id, *ramp);
    }

    bool run(int32_t n)
    {
        block.beginBlock(n);
        return kernel->processBlock(block.data(), ramps);
    }

    // One block with the transport at `time` samples and `quarters`.
    bool runAt(int64_t time, double quarters, uint32_t state, double tempo = 120.0, int32_t n = 512)
    {
        block.setHasContext(true);
        LYR3::ProcessContext& c = block.context();
        c.state = state;
        c.projectTimeSamples = time;
        c.projectTimeMusic = quarters;
        c.tempo = tempo;
        return run(n);
    }

    // Output sample i of channel c of the last block.
    double out(int c, int32_t i) { return static_cast<double>(block.output<T>(c)[i]); }

    // Runs `total` samples of the current input in blocks, collecting the output; when
    // the context is on, the transport advances with the samples. `before` runs ahead of
    // each block (its first sample index given).
    template <class Before>
    Signal render(int32_t total, int32_t blockSize, Before&& before)
    {
        Signal y(N, std::vector<double>(static_cast<size_t>(total)));
        for (int32_t start = 0; start < total; start += blockSize) {
            const int32_t n = std::min(blockSize, total - start);
            before(start);
            if (!run(n))
                for (int c = 0; c < N; ++c)
                    for (int32_t i = 0; i < n; ++i)
                        block.output<T>(c)[i] = block.input<T>(c)[i]; // the process entry's pass-through
            for (int c = 0; c < N; ++c)
                for (int32_t i = 0; i < n; ++i)
                    y[c][static_cast<size_t>(start + i)] = out(c, i);
            if (block.data().processContext)
                block.advanceTransport(n);
        }
        return y;
    }
    Signal render(int32_t total, int32_t blockSize = 256)
    {
        return render(total, blockSize, [](int32_t) {});
    }
};

} // namespace Corvane::Lyr::Wexmoor::Testing
