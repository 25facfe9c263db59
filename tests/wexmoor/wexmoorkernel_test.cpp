// Wexmoor's kernel heard through its output: the carrier at Pitch, the LFO's sweep per
// waveform, gains, the second channel's quarter cycle, smooth jumps, the synced LFO and
// its re-phasing, silence, bypass, and hostile transport.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "framework/dsp/lfowavetables.h"
#include "wexmoorkernelfixture.h"
#include "wexmoormeasure.h"

namespace Corvane::Lyr::Wexmoor {
namespace {

using LYR3::ProcessContext;
using Testing::crossingFrequency;
using Testing::KernelFixture;
using Testing::kRate;
using Testing::largestStep;
using Testing::pitchValue;
using Testing::Signal;
using Testing::speedValue;

constexpr uint32_t kPlaying = ProcessContext::kPlaying;

// Pitch maps 0 to 1 onto 1 to 5000 Hz, so 0.5 gives 2500.5. The LFO is kept out in two ways, by
// switching it off with Depth up or by leaving it on with Depth at 0, and both must leave the
// carrier exactly at Pitch. The 1 Hz case runs for three seconds to get enough zero crossings to
// measure.
template <class T>
void carrierRunsAtPitch()
{
    struct Case {
        double pitch;      // normalized
        double hz;         // expected carrier
        double enableLfo;
        double depth;
        int32_t seconds;
    };
    const Case cases[] = {
        {0.0, 1.0, 0.0, 1.0, 3},  {pitchValue(440), 440, 0.0, 1.0, 1}, {0.5, 2500.5, 1.0, 0.0, 1},
        {1.0, 5000, 0.0, 0.7, 1}, {pitchValue(100), 100, 1.0, 0.0, 1},
    };
    for (const Case& c : cases) {
        KernelFixture<T, 1> f({{kPitchId, c.pitch}, {kEnableLfoId, c.enableLfo}, {kDepthId, c.depth}});
        const Signal y = f.render(int32_t(kRate) * c.seconds);
        EXPECT_EQ(y[0][0], 1.0); // a new carrier starts at phase 0
        // The fixed 0.01 Hz matters at the low end and the relative part at the high end: 1 Hz may
        // be off by about 0.01 and 5000 Hz by about 0.5.
        EXPECT_NEAR(crossingFrequency(y[0], 0, y[0].size(), kRate), c.hz, c.hz * 1e-4 + 0.01) << c.hz;
    }
}

TEST(WexmoorKernel, CarrierRunsAtPitchWithoutLfo) { carrierRunsAtPitch<float>(); }
TEST(WexmoorKernel, CarrierRunsAtPitchWithoutLfo64) { carrierRunsAtPitch<double>(); }

TEST(WexmoorKernel, LfoSweepsTheCarrierByWaveformAndRate)
{
    constexpr double kPitch = 500, kDepth = 0.4, kSpeed = 2.0; // 500 to 2500 Hz, twice a second
    constexpr int32_t kBlock = 256;
    for (int w = 0; w < 5; ++w) {
        KernelFixture<float, 1> f({{kWaveformId, w / 4.0}, {kPitchId, pitchValue(kPitch)}, {kDepthId, kDepth},
                                   {kSpeedId, speedValue(kSpeed)}});
        const int32_t total = int32_t(kRate) * 2;
        const Signal y = f.render(total, kBlock);
        const float* table = lfoTable(w);
        // The carrier of each block is set by the LFO as it stood at the start of the block
        // before.
        const double increment = 360.0 * (0.01 + 9.99 * speedValue(kSpeed)) / kRate;
        double phase = 0, previous = 0;
        double low = 1e9, high = 0;
        int mismatches = 0;
        for (int32_t b = 0; b * kBlock < total; ++b) {
            phase = wrapDegrees(phase);
            const double measured = crossingFrequency(y[0], size_t(b) * kBlock, kBlock, kRate);
            // The first block has no block before it and so no LFO value to compare with.
            if (b >= 1) {
                // The table has 3600 entries, ten per degree: a phase of 3.84 degrees reads entry
                // 38.
                const int i = int(previous * 10);
                bool near = false;
                // The neighbours are accepted too, since a tiny rounding difference in the summed
                // phase can tip the index over an entry's edge. Adding 3600 before the remainder
                // turns entry -1 into 3599.
                for (int k : {i - 1, i, i + 1}) {
                    const double expected = kPitch + kDepth * 5000 * table[(k + 3600) % 3600];
                    near = near || std::fabs(measured - expected) < expected * 0.01 + 3;
                }
                mismatches += near ? 0 : 1;
                low = std::fmin(low, measured);
                high = std::fmax(high, measured);
            }
            // This comes after the comparison and before the phase moves on, which gives the model
            // the same one-block delay as the kernel.
            previous = phase;
            for (int32_t s = 0; s < kBlock; ++s)
                phase += increment;
        }
        EXPECT_EQ(mismatches, 0) << "waveform " << w;
        // Matching the table block by block is not enough on its own; the sweep must also reach
        // both ends, 500 and 2500 Hz.
        EXPECT_NEAR(low, kPitch, 40) << w;
        EXPECT_NEAR(high, kPitch + kDepth * 5000, 40) << w;
    }
}

TEST(WexmoorKernel, GainsFollowMixInputAndOutput)
{
    struct Case {
        double mix, in, out;
    };
    const Case cases[] = {{0, 1, 1}, {0, 0.5, 0.4}, {1, 1, 1}, {0.5, 0.5, 0.8}, {0.25, 1, 0.3}, {1, 0, 1}};
    for (const Case& c : cases) {
        // 480 Hz: exactly 100 samples a cycle.
        KernelFixture<double, 1> f({{kPitchId, pitchValue(480)}, {kEnableLfoId, 0.0}, {kMixId, c.mix},
                                    {kInputLevelId, c.in}, {kOutputId, c.out}});
        const Signal y = f.render(4800);
        // 4800 samples are 48 whole cycles, so the carrier averages out to zero. The mean is then
        // the dry share and half the swing the wet share.
        double sum = 0, low = 1e9, high = -1e9;
        for (double v : y[0]) {
            sum += v;
            low = std::fmin(low, v);
            high = std::fmax(high, v);
        }
        // With Mix 0.5, Input Level 0.5 and Output 0.8 the gain is 0.4, so the mean and half the
        // swing are both 0.2.
        const double gain = c.in * c.out;
        EXPECT_NEAR(sum / y[0].size(), gain * (1 - c.mix), 2e-4) << c.mix << " " << c.in << " " << c.out;
        EXPECT_NEAR((high - low) / 2, gain * c.mix, 2e-4) << c.mix << " " << c.in << " " << c.out;
    }
}

TEST(WexmoorKernel, BypassHalfwayBlendsTheGains)
{
    KernelFixture<double, 1> f({{kInputLevelId, 0.2}, {kOutputId, 0.6}, {kMixId, 0.8}});
    // Called directly, with no block and no ramp in between. Halfway, each gain has covered half
    // its distance to the bypassed value: Input Level goes from 0.2 to 0.6, Output from 0.6 to 0.8
    // and wet from 0.8 to 0.4, with dry making up the rest to 1.
    f.kernel->updateGains(0.5);
    const KernelParameters& p = f.kernel->parameters();
    EXPECT_DOUBLE_EQ(p.effectiveInputLevel, 0.6);
    EXPECT_DOUBLE_EQ(p.effectiveOutput, 0.8);
    EXPECT_DOUBLE_EQ(p.wet, 0.4);
    EXPECT_DOUBLE_EQ(p.dry, 0.6);
}

// y1[n] against y0[n + quarter]: how far the second channel is from a quarter cycle ahead.
template <int N>
void checkChannels(double monoStereo, bool quarterAhead)
{
    KernelFixture<float, N> f({{kPitchId, pitchValue(480)}, {kEnableLfoId, 0.0}, {kMonoStereoId, monoStereo}});
    const Signal y = f.render(4800);
    double quarter = 0, same = 0;
    // At 480 Hz a cycle is 100 samples, so a quarter cycle is 25. The loop stops 25 samples early
    // to keep the shifted index inside the signal.
    for (size_t i = 0; i + 25 < y[0].size(); ++i) {
        quarter = std::fmax(quarter, std::fabs(y[1][i] - y[0][i + 25]));
        same = std::fmax(same, std::fabs(y[1][i] - y[0][i]));
    }
    if (quarterAhead) {
        // Being one sample out would give a difference of up to 2 pi / 100, about 0.06, so 0.005
        // pins the offset to the exact sample.
        EXPECT_LT(quarter, 0.005) << N;
        EXPECT_NEAR(y[1][0], 0.0, 1e-6) << N; // cos(90 degrees)
    } else {
        EXPECT_EQ(same, 0.0) << N;
    }
    // Channels from the third on must equal the first bit for bit, which means one carrier serves
    // them all.
    for (int c = 2; c < N; ++c)
        EXPECT_EQ(y[c], y[0]) << c;
}

// The switch matters for exactly two channels. With three or six it is on as well, and yet the
// channels must stay identical.
TEST(WexmoorKernel, OnlyTwoChannelKernelsRunTheSecondChannelAQuarterAhead)
{
    checkChannels<2>(1.0, true);
    checkChannels<2>(0.0, false);
    checkChannels<3>(1.0, false);
    checkChannels<6>(1.0, false);
}

TEST(WexmoorKernel, ParameterJumpsDoNotClick)
{
    struct Jump {
        uint32_t id;
        double value;
    };
    const Jump jumps[] = {{kMixId, 1.0},        {kInputLevelId, 0.2}, {kOutputId, 0.1}, {kPitchId, pitchValue(200)},
                          {kDepthId, 0.1},      {kBypassId, 1.0},     {kWaveformId, 0.25}};
    // Both spans are multiples of the 256-sample block. The tone callback therefore sees a start
    // equal to kBefore exactly once, and the jump happens there.
    constexpr int32_t kBefore = 4096, kAfter = 12288;
    for (const Jump& j : jumps) {
        KernelFixture<float, 1> f({{kPitchId, pitchValue(100)}, {kMixId, 0.3}, {kDepthId, 0.0}});
        // A 220 Hz tone.
        auto tone = [&](int32_t start) {
            // The phase is computed from the absolute sample position, so the tone runs on across
            // blocks and adds no steps of its own.
            float* in = f.block.input<float>(0);
            for (int32_t i = 0; i < 256; ++i)
                in[i] = float(0.5 * std::sin(2 * std::numbers::pi * 220.0 * (start + i) / kRate));
            if (start == kBefore)
                f.point(j.id, j.value);
        };
        const Signal y = f.render(kBefore + kAfter, 256, tone);
        // The steady signal is measured after the first 1024 samples, when the start has settled,
        // and later over the last 4096, when the ramps are over.
        const double before = largestStep(y[0], 1024, kBefore);
        const double after = largestStep(y[0], kBefore + kAfter - 4096);
        const double jump = largestStep(y[0], kBefore, kBefore + 4096);
        // Some jumps make the signal steeper for good, as a higher Pitch does, so the change is
        // held against the steeper of the two steady states. A quarter more is allowed, while a
        // hard switch would stand out well above that.
        EXPECT_LT(jump, 1.25 * std::fmax(before, after) + 1e-3) << "id " << j.id;
    }
}

TEST(WexmoorKernel, SyncedLfoPeriodFollowsTheTempo)
{
    struct Case {
        double tempo;
        double speed; // note value index / 17
        double seconds;
    };
    // A quarter note at 120 BPM lasts 0.5 s. Index 2 is one cycle per quarter, index 3 two cycles,
    // and index 0 one cycle in four quarters, which at 100 BPM is 4 x 0.6 = 2.4 s.
    const Case cases[] = {{120, 2.0 / 17, 0.5}, {90, 2.0 / 17, 60.0 / 90}, {120, 3.0 / 17, 0.25},
                          {100, 0.0, 2.4}};
    for (const Case& c : cases) {
        KernelFixture<float, 1> f({{kWaveformId, 0.5}, {kPitchId, pitchValue(500)}, {kDepthId, 0.4},
                                   {kSyncId, 1.0}, {kSpeedId, c.speed}});
        f.block.setHasContext(true);
        f.block.setTransport(kRate, c.tempo, true);
        constexpr int32_t kBlock = 128;
        const int32_t total = int32_t(kRate * 6);
        const Signal y = f.render(total, kBlock);
        // The saw's fall marks each cycle's start.
        std::vector<int> falls;
        double last = 0;
        for (int32_t b = 0; b * kBlock < total; ++b) {
            const double hz = crossingFrequency(y[0], size_t(b) * kBlock, kBlock, kRate);
            if (b > 1 && hz < last - 1000)
                falls.push_back(b);
            last = hz;
        }
        // The slowest case falls at 2.4 and 4.8 s within the six seconds, and two falls are the
        // fewest that give a period.
        ASSERT_GE(falls.size(), 2u) << c.tempo;
        // Averaging over all gaps between the first and last fall spreads the block-sized error of
        // the two ends, so the tolerance shrinks with the number of gaps.
        const double period = double(falls.back() - falls.front()) * kBlock / kRate / double(falls.size() - 1);
        EXPECT_NEAR(period, c.seconds, 1.5 * kBlock / kRate / double(falls.size() - 1)) << c.tempo;
    }
}

TEST(WexmoorKernel, FirstBlockOfANewKernelResyncsUnlessTheTransportStandsAtZero)
{
    struct Case {
        int64_t time;
        uint32_t state;
        bool resync;
    };
    // A new kernel remembers a stopped transport at time 0. A first block that looks the same is
    // no change; a moved time or any state flag is one.
    const Case cases[] = {{0, 0, false}, {0, kPlaying, true}, {5, 0, true}, {0, ProcessContext::kCycleActive, true},
                          {0, ProcessContext::kRecording, true}};
    for (const Case& c : cases) {
        KernelFixture<float, 1> f;
        f.runAt(c.time, 0.0, c.state);
        EXPECT_EQ(f.kernel->parameters().reset, c.resync) << c.time << " " << c.state;
    }
}

// Blocks of 512 samples at tempo 0 (the LFO stands), Sync on at one cycle per quarter
// note, LFO off and Pitch 1 Hz: the carrier barely moves unless a re-phase sets it from
// the position. The last block stands at 2.5 quarter notes, half a cycle.
TEST(WexmoorKernel, RePhaseCases)
{
    struct Step {
        int64_t time;
        double quarters;
        uint32_t state;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        // When set, Sync stays off until the last block, so switching it on is the one thing that
        // can cause the re-phase.
        bool syncFromLastBlock;
        bool rephase;
    };
    const uint32_t kCycle = ProcessContext::kCycleActive, kRec = ProcessContext::kRecording;
    // While playing, the expected time is the last time plus 512 samples, and a difference of 2
    // either way is tolerated. While stopped, the time must not move at all. A changed transport
    // flag or a position that goes backwards forces a re-phase even when the time is right.
    const Case cases[] = {
        {"playing on time", {{0, 0, kPlaying}, {512, 0, kPlaying}, {1024, 2.5, kPlaying}}, false, false},
        {"playing 2 late", {{0, 0, kPlaying}, {512, 0, kPlaying}, {1026, 2.5, kPlaying}}, false, false},
        {"playing 3 late", {{0, 0, kPlaying}, {512, 0, kPlaying}, {1027, 2.5, kPlaying}}, false, true},
        {"playing 2 early", {{0, 0, kPlaying}, {512, 0, kPlaying}, {1022, 2.5, kPlaying}}, false, false},
        {"playing 3 early", {{0, 0, kPlaying}, {512, 0, kPlaying}, {1021, 2.5, kPlaying}}, false, true},
        {"stopped standing", {{0, 0, 0}, {0, 0, 0}, {0, 2.5, 0}}, false, false},
        {"stopped moved", {{0, 0, 0}, {0, 0, 0}, {1, 2.5, 0}}, false, true},
        {"transport starts", {{0, 0, 0}, {0, 0, 0}, {0, 2.5, kPlaying}}, false, true},
        {"transport stops", {{0, 0, kPlaying}, {512, 0, kPlaying}, {1024, 2.5, 0}}, false, true},
        {"cycle on", {{0, 0, kPlaying}, {512, 0, kPlaying}, {1024, 2.5, kPlaying | kCycle}}, false, true},
        {"recording on", {{0, 0, kPlaying}, {512, 0, kPlaying}, {1024, 2.5, kPlaying | kRec}}, false, true},
        {"position back", {{0, 3, kPlaying}, {512, 3, kPlaying}, {1024, 2.5, kPlaying}}, false, true},
        {"sync switched on", {{0, 0, kPlaying}, {512, 0, kPlaying}, {1024, 2.5, kPlaying}}, true, true},
    };
    for (const Case& c : cases) {
        KernelFixture<double, 1> f({{kSyncId, c.syncFromLastBlock ? 0.0 : 1.0}, {kSpeedId, 2.0 / 17},
                                    {kEnableLfoId, 0.0}});
        for (size_t s = 0; s < c.steps.size(); ++s) {
            // The point has to be queued before the last block runs, since it takes effect within
            // the block that follows.
            if (c.syncFromLastBlock && s + 1 == c.steps.size())
                f.point(kSyncId, 1.0);
            f.runAt(c.steps[s].time, c.steps[s].quarters, c.steps[s].state, 0.0);
        }
        if (c.rephase)
            EXPECT_EQ(f.out(0, 0), -1.0) << c.name; // the carrier starts at 180 degrees
        else
            EXPECT_GT(f.out(0, 0), 0.9) << c.name;
    }
}

TEST(WexmoorKernel, RePhaseAnglesFromThePosition)
{
    struct Case {
        double quarters;
        double speed;
        double degrees;
    };
    // The angle is the fraction of a cycle: 2.5 cycles leave 0.5, or 180 degrees. A position of
    // -0.25 counts from the cycle before and gives 270. 1.25 quarters at two cycles per quarter
    // are 2.5 cycles, and 7 quarters at four per cycle are 1.75.
    const Case cases[] = {{2.5, 2.0 / 17, 180}, {-0.25, 2.0 / 17, 270}, {1.25, 3.0 / 17, 180},
                          {-1e-9, 2.0 / 17, 0} /* rounds to a full cycle as a float */, {7.0, 0.0, 270}};
    for (const Case& c : cases) {
        KernelFixture<double, 1> f({{kSyncId, 1.0}, {kSpeedId, c.speed}});
        f.runAt(0, c.quarters, kPlaying, 0.0);
        // Tempo 0 holds the LFO still, so the phase read after the block is the one the re-phase
        // set. The carrier takes the same angle, as the next check shows.
        EXPECT_EQ(f.kernel->oscillatorState().lfoPhase, c.degrees) << c.quarters;
        EXPECT_NEAR(f.out(0, 0), std::cos(c.degrees * std::numbers::pi / 180), 1e-4) << c.quarters;
    }
}

TEST(WexmoorKernel, RePhaseWithTheLfoOffKeepsTheCarrierAtPitch)
{
    // Stopped with the time moving: every block re-phases.
    KernelFixture<double, 1> f({{kSyncId, 1.0}, {kSpeedId, 2.0 / 17}, {kEnableLfoId, 0.0}, {kDepthId, 1.0},
                                {kPitchId, pitchValue(480)}, {kWaveformId, 0.5}});
    Signal y(1);
    for (int b = 0; b < 8; ++b) {
        // The time starts at 1 and moves by 1 per block, so even the first block differs from a
        // new kernel's remembered 0.
        f.runAt(b + 1, 0.1 * b, 0, 120.0, 1200);
        for (int i = 0; i < 1200; ++i)
            y[0].push_back(f.out(0, i));
    }
    // Each block is measured by itself, 12 cycles long, so the phase jumps between blocks do not
    // disturb the result. With Depth at 1, an LFO value leaking into a re-phase would push the
    // frequency far from 480 Hz.
    for (int b = 0; b < 8; ++b)
        EXPECT_NEAR(crossingFrequency(y[0], size_t(b) * 1200, 1200, kRate), 480, 2) << b;
}

TEST(WexmoorKernel, SpeedGivesTheLfoIncrement)
{
    struct Case {
        double sync, speed, degreesPerSample;
    };
    // Unsynced, the rate runs from 0.01 to 10 Hz. Synced, tempo x 6 is the degrees per second for
    // one cycle per quarter note: 120 x 6 = 720, times 0.25 for the slowest note and 16/3 for the
    // last. A Sync of 0.5 still counts as off.
    const Case cases[] = {{0, 0, 360 * 0.01 / kRate}, {0, 1, 360 * 10 / kRate}, {1, 0, 120 * 6 * 0.25 / kRate},
                          {1, 1, 120 * 6 * (16.0 / 3) / kRate}, {0.5, 1, 360 * 10 / kRate}};
    for (const Case& c : cases) {
        KernelFixture<float, 1> f({{kSyncId, c.sync}, {kSpeedId, c.speed}});
        f.runAt(0, 0, kPlaying);
        EXPECT_DOUBLE_EQ(f.kernel->parameters().lfoIncrement, c.degreesPerSample) << c.sync << " " << c.speed;
    }
}

TEST(WexmoorKernel, WaveformIndexTruncatesAndStaysInTheList)
{
    // The value times 4 is cut down to a whole number: 0.45 gives 1.8 and so 1, and 0.99 gives
    // 3.96 and so 3. Values outside 0 to 1 end at the first or last waveform.
    const std::pair<double, int32_t> cases[] = {{0, kSinus},   {0.25, kSquare}, {0.45, kSquare}, {0.5, kSawPos},
                                                {0.99, kSawNeg}, {1.0, kTriangle}, {7.0, kTriangle}, {-1.0, kSinus}};
    for (auto [v, w] : cases) {
        KernelFixture<float, 1> f({{kWaveformId, v}});
        EXPECT_EQ(f.kernel->parameters().waveform, w) << v;
    }
}

TEST(WexmoorKernel, SilentInputWritesNothingAndTheLfoMovesOn)
{
    KernelFixture<float, 2> f({{kSpeedId, 1.0}, {kPitchId, pitchValue(480)}});
    f.run(100);
    const float phase0 = f.kernel->oscillatorState().carrierPhase[0];
    const double lfo = f.kernel->oscillatorState().lfoPhase;
    // One bit per channel: 3 marks both as silent.
    f.block.setInputSilence(3);
    // The 7 is a marker the kernel could not produce from this input, so finding it afterwards
    // proves that the output was left unwritten.
    f.block.fillOutput(7.0);
    EXPECT_FALSE(f.run(1000));
    EXPECT_EQ(f.out(0, 0), 7.0);
    EXPECT_EQ(f.kernel->oscillatorState().carrierPhase[0], phase0);
    // At 10 Hz, 1000 samples advance the LFO by 75 degrees. It keeps its place through silence,
    // while the carrier stands still.
    EXPECT_NEAR(f.kernel->oscillatorState().lfoPhase, lfo + 1000 * 360 * 10 / kRate, 1e-9);
    f.block.setInputSilence(1); // one channel still sounds
    EXPECT_TRUE(f.run(100));
}

TEST(WexmoorKernel, EmptyBlockSettlesThePendingRamps)
{
    KernelFixture<float, 1> f;
    f.point(kMixId, 0.25);
    f.point(kPitchId, 1.0);
    // A block without samples has no time for a ramp, so pending values go straight to their
    // targets, and false reports that nothing was written.
    EXPECT_FALSE(f.run(0));
    EXPECT_EQ(f.kernel->parameters().mix, 0.25);
    EXPECT_EQ(f.kernel->parameters().pitch, 5000.0);
    // No ramp may stay marked as changed, or the next block would start moving again.
    EXPECT_EQ(f.ramps.changedCount(), 0);
}

TEST(WexmoorKernel, FullBypassMovesOnlyTheRamps)
{
    KernelFixture<float, 2> f({{kBypassId, 1.0}, {kSpeedId, 1.0}});
    f.point(kDepthId, 0.7);
    // False means no output was written, although Depth still reaches its target within the block.
    EXPECT_FALSE(f.runAt(0, 0.0, kPlaying));
    EXPECT_EQ(f.kernel->parameters().depth, 0.7);
    EXPECT_EQ(f.kernel->oscillatorState().lfoPhase, 0.0);
    // The playing flag is not recorded, so the first block after Bypass is compared with the
    // transport as it was before.
    EXPECT_EQ(f.kernel->transportTracker().lastTransportState, 0); // transport not tracked
}

TEST(WexmoorKernel, BypassFadeEndsAtTheInputAfterHalfItsLength)
{
    KernelFixture<float, 1> f({{kPitchId, pitchValue(300)}, {kInputLevelId, 0.3}});
    const Signal y = f.render(8192, 256, [&](int32_t start) {
        if (start == 0)
            f.point(kBypassId, 1.0);
    });
    // 4800 samples of ramp, advanced twice per sub-block: done after 2400.
    for (int i = 2400; i < 8192; ++i)
        ASSERT_EQ(y[0][i], 1.0) << i;
    // A hundred samples before the end the fade must still be under way; otherwise a fade that
    // finished early or jumped would pass the loop above.
    EXPECT_NE(y[0][2300], 1.0);
}

TEST(WexmoorKernel, InPlaceBuffersGiveTheSameOutput)
{
    auto run = [](bool inPlace) {
        KernelFixture<float, 2> f({{kPitchId, pitchValue(700)}, {kDepthId, 0.3}, {kMixId, 0.6}}, kRate, inPlace);
        return f.render(4096, 256, [&](int32_t start) {
            // The input has to be written again for every block, because with shared buffers the
            // last output has replaced it.
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < 256; ++i)
                    f.block.input<float>(c)[i] = float(std::sin(0.01 * (start + i) + c));
            if (start == 1024)
                f.point(kOutputId, 0.5);
        });
    };
    // Equality is exact, so no sample may be read after its place has been overwritten. The Output
    // ramp and the two different channels make such a mix-up show.
    EXPECT_EQ(run(true), run(false));
}

TEST(WexmoorKernel, HostileTransportNeitherHangsNorLeavesTheTables)
{
    const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
    struct Case {
        double quarters, tempo;
        int64_t time;
    };
    // The positions and tempos include values that are not finite or too large to hold a fraction
    // of a cycle. The two extreme times sit at the ends of the integer range, where adding a block
    // length to predict the next time would no longer fit.
    const Case cases[] = {{nan, 120, 0},   {inf, 120, 1},      {-inf, 120, 2},     {1e308, 120, 3},
                          {-1e308, 120, 4}, {1e17, 120, 5},     {0, nan, 6},        {0, -120, 7},
                          {0, inf, 8},      {0, 1e300, 9},      {1e300, 1e300, 10}, {-3.7, 120, INT64_MAX},
                          {2, 120, INT64_MIN}};
    // The slowest and the fastest note value scale the position differently, so both are tried.
    for (double speed : {0.0, 1.0}) {
        KernelFixture<double, 2> f({{kSyncId, 1.0}, {kSpeedId, speed}, {kDepthId, 1.0}});
        for (const Case& c : cases) {
            for (uint32_t state : {kPlaying, 0u}) {
                f.runAt(c.time, c.quarters, state, c.tempo, 300);
                // The same block again, with no time gone by: a stopped transport now stands still
                // and runs on from the odd state, while a playing one is 300 samples off and
                // re-phases.
                f.runAt(c.time, c.quarters, state, c.tempo, 300);
                // A comparison with NaN is false, so the limit of 1 also rejects an output that is
                // not a number.
                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < 300; ++i)
                        ASSERT_TRUE(std::fabs(f.out(ch, i)) <= 1.0) << c.quarters << " " << c.tempo;
                // A negative tempo would run the LFO backwards; this check fails for NaN too.
                EXPECT_GE(f.kernel->parameters().tempo, 0.0);
                EXPECT_TRUE(std::isfinite(f.kernel->parameters().position));
            }
        }
    }
}

TEST(WexmoorKernel, HostileRatesAndValuesStayInsideTheTables)
{
    // A one-hertz sample rate steps the carrier by thousands of degrees a sample.
    KernelFixture<float, 2> slow({{kPitchId, 1.0}, {kDepthId, 1.0}, {kSpeedId, 1.0}}, 1.0);
    // 5000 Hz at one sample per second is 1,800,000 degrees a step, so taking off a single turn
    // would leave the phase far outside the table.
    const Signal y = slow.render(4096);
    for (const auto& channel : y)
        for (double v : channel)
            ASSERT_LE(std::fabs(v), 1.0);
    KernelFixture<float, 1> f;
    // One kernel receives all the values in turn, so whatever an earlier one left behind in ramps
    // or phases meets the next.
    for (double v : {1e30, -1e30, std::nan(""), std::numeric_limits<double>::infinity()}) {
        for (uint32_t id : {kPitchId, kDepthId, kSpeedId, kWaveformId})
            f.point(id, v);
        const Signal y = f.render(1024);
        for (double out : y[0])
            ASSERT_LE(std::fabs(out), 1.0) << v;
        // Waveform selects a table, so it must stay within 0 to 4 even after NaN or infinity.
        EXPECT_GE(f.kernel->parameters().waveform, 0);
        EXPECT_LE(f.kernel->parameters().waveform, 4);
    }
}

} // namespace
} // namespace Corvane::Lyr::Wexmoor
