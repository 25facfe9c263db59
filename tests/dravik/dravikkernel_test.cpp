/*
 * Runs the processing kernel directly, without the effect around it, to check when it re-aligns
 * its LFO with the transport, how Bypass blends the levels, and when a block needs no rendering.
 * The fixture sets the parameter ramps, builds the kernel from them and feeds a constant 1.0, so
 * the output is the gain itself. Each block then takes its transport values from the context, and
 * the tests read the kernel's parameters and LFO state afterwards. That state carries over from
 * block to block, so the order of the calls within a test matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "framework/dsp/lfowavetables.h"
#include "source/dravik/dravikkernel.h"
#include "tools/hostobjects/processblock.h"

using namespace Corvane::Lyr;
using namespace Corvane::Lyr::Dravik;
using LYR3::ProcessContext;
using LYR3::Processor::ParameterRampSet;

namespace {

constexpr double kRate = 48000.0;

// The effect's ramps at their defaults, with a kernel made over them as activation does.
template <class T, int N>
struct KernelFixture {
    // Declared ahead of the kernel that is built from it, so it is also destroyed after it.
    ParameterRampSet ramps;
    std::unique_ptr<KernelProcessor<T, N>> kernel;
    LYR3::Host::ProcessBlock block{sizeof(T) == 4 ? LYR3::kSample32 : LYR3::kSample64, N, N, 4096};

    explicit KernelFixture(std::initializer_list<std::pair<uint32_t, double>> values = {}) {
        const double defaults[kParameterCount] = {0.5, 1.0, 1.0, 0.0, 1.0, 1.0, 1.0, 1.0, 1.0, 0.0};
        for (uint32_t id = 0; id < kParameterCount; ++id)
            ramps.setDefault(id, defaults[id]);
        // Values passed by a test replace the defaults before the kernel exists, so it starts on
        // them without a glide.
        for (auto [id, v] : values)
            ramps.setDefault(id, v);
        ramps.reserveChanged();
        kernel = std::make_unique<KernelProcessor<T, N>>(ramps, kRate);
        kernel->applyAllParameters(ramps);
        block.fillInput(1.0);
    }

    // Returns the kernel's own result: true for a rendered block, false under full bypass or on
    // silent input.
    bool run(int32_t n) {
        block.beginBlock(n);
        return kernel->processBlock(block.data(), ramps);
    }

    // One block with the transport at `time` samples and `quarters`, playing or not.
    bool runAt(int64_t time, double quarters, bool playing, int32_t n = 512) {
        ProcessContext& c = block.context();
        c.state = playing ? ProcessContext::kPlaying : 0;
        c.projectTimeSamples = time;
        c.projectTimeMusic = quarters;
        c.tempo = 120.0;
        return run(n);
    }

    // Describes the latest block alone, so it has to be read before the next run.
    bool lastResync() const { return kernel->parameters().reset; }
};

} // namespace

TEST(DravikKernel, ContinuousPlaybackNeverResyncsAndJumpsDo) {
    KernelFixture<float, 2> f;
    f.runAt(0, 0.0, true);
    EXPECT_TRUE(f.lastResync()); // the playing bit is new
    for (int b = 1; b < 8; ++b) {
        f.runAt(512 * b, 512.0 * b / 24000.0, true);
        EXPECT_FALSE(f.lastResync()) << b;
    }
    // The seven blocks before lead to an expected position of 4096; 4098 is within the tolerance.
    // The musical position falls back to 0 here, which shows that this check goes by sample time.
    f.runAt(512 * 8 + 2, 0.0, true);
    EXPECT_FALSE(f.lastResync()); // 2 samples away: tolerated
    // The expectation follows the position last reported: 4098 + 512 = 4610, so this block at 4613
    // is 3 samples off.
    f.runAt(512 * 9 + 2 + 3, 0.0, true);
    EXPECT_TRUE(f.lastResync()); // 3 samples away
}

TEST(DravikKernel, StoppedTransportResyncsOnAnyMoveAndOnStateBits) {
    KernelFixture<float, 1> f;
    f.runAt(0, 0.0, false);
    EXPECT_FALSE(f.lastResync()); // matches the fresh kernel's expectation
    // A stopped transport is expected to stay where it is, so the same time again is no jump. One
    // sample of movement already is, without the tolerance that applies during playback.
    f.runAt(0, 0.0, false);
    EXPECT_FALSE(f.lastResync());
    f.runAt(1, 0.0, false);
    EXPECT_TRUE(f.lastResync());
    // The time stays at 1 throughout, so the changed bit alone causes each resync, both when it is
    // set and when it is cleared.
    for (uint32_t bit : {ProcessContext::kCycleActive, ProcessContext::kRecording, ProcessContext::kPlaying}) {
        f.block.context().state = bit;
        f.block.context().projectTimeSamples = 1;
        f.run(512);
        EXPECT_TRUE(f.lastResync()) << bit;
        f.block.context().state = 0;
        f.run(512);
        EXPECT_TRUE(f.lastResync()) << bit;
    }
}

TEST(DravikKernel, NoContextKeepsTransportValues) {
    KernelFixture<double, 1> f;
    f.runAt(0, 3.0, false);
    f.block.setHasContext(false);
    f.run(256);
    EXPECT_EQ(f.kernel->parameters().position, 3.0);
    EXPECT_EQ(f.kernel->parameters().tempo, 120.0);
}

TEST(DravikKernel, BypassGlideBlendsLevels) {
    KernelFixture<double, 1> f({{kInputLevelId, 0.2}});
    // Halfway into bypass each level is halfway to its neutral value: input 0.2 + 0.5 * (1 - 0.2)
    // = 0.6, mix 1 to 0.5, dry 0 to 0.5.
    f.kernel->updateGains(0.5);
    const KernelParameters& p = f.kernel->parameters();
    EXPECT_DOUBLE_EQ(p.effectiveInputLevel, 0.6);
    EXPECT_DOUBLE_EQ(p.effectiveOutputLevel, 1.0);
    EXPECT_DOUBLE_EQ(p.effectiveMix, 0.5);
    EXPECT_DOUBLE_EQ(p.effectiveDry, 0.5);
}

TEST(DravikKernel, FullBypassPassesInputAndFreezesLfo) {
    KernelFixture<float, 2> f({{kBypassId, 1.0}});
    EXPECT_FALSE(f.runAt(0, 0.0, true));
    EXPECT_EQ(f.kernel->lfoState().sampleCounter, 0u);
    EXPECT_EQ(f.kernel->transportTracker().lastTransportState, 0); // transport not tracked
}

TEST(DravikKernel, BypassRampEndsAtTheInput) {
    KernelFixture<float, 1> f({{kInputLevelId, 0.3}, {kMixId, 1.0}});
    // Glide Bypass to 1 over 64 samples; after it the output equals the input.
    f.ramps.find(kBypassId)->queueValue(1.0, 1.0, 64);
    EXPECT_TRUE(f.run(128));
    for (int i = 64; i < 128; ++i)
        EXPECT_FLOAT_EQ(f.block.output32(0)[i], 1.0f) << i;
}

TEST(DravikKernel, SilentInputMovesLfoWithoutRendering) {
    KernelFixture<float, 1> f({{kSpeedId, 2.0 / 17.0}, {kWaveformId, 0.5}});
    f.runAt(0, 0.0, true, 64); // aligns and takes the rate "1/4"
    const float before = f.kernel->lfoState().phase[0];
    f.block.setInputSilence(1);
    // The context continues exactly where the 64-sample block ended, so no resync disturbs the
    // phase.
    f.block.context().projectTimeSamples = 64;
    f.block.context().projectTimeMusic = 64 / 24000.0;
    EXPECT_FALSE(f.run(1000));
    // "1/4" at 120 BPM advances the phase by 0.15 per sample: 1000 * 0.15 = 150.
    EXPECT_NEAR(f.kernel->lfoState().phase[0] - before, 150.0f, 1e-3);
    EXPECT_DOUBLE_EQ(f.kernel->lfoState().current[0], DSP::kSawPosTable[static_cast<int>(f.kernel->lfoState().phase[0])]);
}

TEST(DravikKernel, HostileTransportIsProcessedWithoutHang) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case { int64_t time; double quarters, tempo; };
    // The sample times at the ends of the 64-bit range leave no room to add a block length, and
    // the musical positions and tempos are NaN, infinite, negative or huge.
    const Case cases[] = {{INT64_MAX, nan, nan},          {INT64_MIN, 1e300, -120.0},
                          {-5, -1e308, inf},              {INT64_MAX - 3, 4.0e12, 1e300},
                          {0, -inf, -0.0},                {123456789, 2.5e9, 1e-300}};
    KernelFixture<float, 2> f({{kSpeedId, 1.0}, {kWaveformId, 0.0}});
    for (const Case& c : cases) {
        for (int b = 0; b < 3; ++b) {
            ProcessContext& ctx = f.block.context();
            ctx.state = ProcessContext::kPlaying | ProcessContext::kCycleActive;
            ctx.projectTimeSamples = c.time;
            ctx.projectTimeMusic = c.quarters;
            ctx.tempo = c.tempo;
            ASSERT_TRUE(f.run(512));
            EXPECT_GE(f.kernel->parameters().tempo, 0.0);
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 512; ++i) {
                    const float v = f.block.output32(ch)[i];
                    // With an input of 1 the gain stays within 0 to 2. NaN fails both comparisons,
                    // so it is caught here too.
                    ASSERT_TRUE(v >= 0.0f && v <= 2.0f) << c.time << " " << c.quarters << " " << c.tempo;
                }
        }
    }
}
