/*
 * Checks the LFO at three levels: the parameters that turn Speed, Sync and transport into a phase
 * increment, the state that advances the phase and applies the gain, and the wavetables it reads.
 * A cycle is 3600 phase units long. In synced mode updateFromTransport must run before the LFO is
 * advanced, because it sets the increment and the position used for alignment. The LFO then moves
 * on either by rendering samples or, for silent blocks, by prepareChannelPhases with a sample
 * count. Both keep the phase for the next call, so a test's calls build on each other.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "framework/dsp/lfowavetables.h"
#include "framework/dsp/notevalues.h"
#include "source/dravik/draviklfo.h"

using namespace Corvane::Lyr;
using namespace Corvane::Lyr::Dravik;

namespace {

constexpr double kRate = 48000.0;
// Speed 0 to 1 spans 18 note values, indices 0 to 17, so index 2 lies at 2 / 17.
constexpr double kQuarterSpeed = 2.0 / 17.0; // note value "1/4"

KernelParameters makeParams(bool sync, double speed, int32_t waveform = kSinus) {
    KernelParameters p;
    // The sample rate goes in before setSpeed, which computes the free-running increment from it.
    p.sampleRate = kRate;
    p.waveform = waveform;
    p.setSpeed(speed);
    p.setSync(sync);
    return p;
}

// Free Speed that gives `hz`.
double speedForHz(double hz) { return (hz - 0.01) / 49.99; }

// Runs a mono LFO over a constant input of 1, so the output is the gain curve itself.
// `beforeBlock` may feed transport values; blocks are cut like a host's.
template <typename F>
std::vector<double> renderGain(KernelParameters& p, LfoState<1>& lfo, int total, int block, F beforeBlock) {
    std::vector<double> in(total, 1.0), out(total, 0.0);
    for (int start = 0; start < total; start += block) {
        // The last block is cut short when total is not a multiple of block.
        const int n = std::min(block, total - start);
        // The callback gets the same parameters the block is rendered with, so a transport update
        // takes effect from this block's first sample.
        beforeBlock(p, start);
        lfo.renderSubBlock<double>(p, {in.data() + start}, {out.data() + start}, n);
    }
    return out;
}

// Frequency from the upward crossings of the gain through its midline, interpolated;
// the first 64 samples, where a new LFO glides up from 0, are left out.
double measuredFrequency(const std::vector<double>& g, double midline) {
    double first = -1, last = -1;
    int crossings = 0;
    // Starting at 65 keeps even the earlier sample of the first pair, number 64, outside the
    // opening glide.
    for (size_t i = 65; i < g.size(); ++i) {
        if (g[i - 1] < midline && g[i] >= midline) {
            const double t = (i - 1) + (midline - g[i - 1]) / (g[i] - g[i - 1]);
            if (first < 0)
                first = t;
            last = t;
            ++crossings;
        }
    }
    if (crossings < 2)
        return 0.0;
    // The count of crossings less one is the number of whole cycles: three crossings over 48000
    // samples give 2 Hz.
    return (crossings - 1) * kRate / (last - first);
}

} // namespace

TEST(DravikLfo, IncrementsFreeAndSynced) {
    // The increment is 3600 * Hz / 48000, so 50 Hz moves 3.75 table entries per sample.
    EXPECT_NEAR(makeParams(false, 1.0).increment, 3.75, 1e-12);    // 50 Hz
    EXPECT_NEAR(makeParams(false, 0.0).increment, 0.00075, 1e-15); // 0.01 Hz
    KernelParameters synced = makeParams(true, kQuarterSpeed);
    synced.updateFromTransport(120.0, 0.0, false);
    EXPECT_DOUBLE_EQ(synced.syncRate, 1.0);
    EXPECT_NEAR(synced.increment, 0.15, 1e-15); // one cycle per quarter note at 120 BPM
}

TEST(DravikLfo, SyncedSpeedSelectsNearestNoteValue) {
    struct Case { double speed; uint32_t index; double rate; };
    // The index is Speed * 17 rounded to the nearest: 0.5 gives 8.5 and goes up to 9. The rate
    // counts cycles per quarter note, so 0.25 is one cycle in four quarters. The long decimals are
    // the table's own values; a plain 3 or 1.5 would fail the comparison.
    const Case cases[] = {{0.0, 0, 0.25}, {1.0, 17, 16.0 / 3.0}, {0.5, 9, 3.0000000003}, {8.0 / 17.0, 8, 1.50000000015}};
    for (const Case& c : cases) {
        KernelParameters p = makeParams(true, c.speed);
        p.updateFromTransport(120.0, 0.0, false);
        EXPECT_EQ(noteValueIndex(c.speed), c.index);
        EXPECT_DOUBLE_EQ(p.syncRate, c.rate) << c.speed;
    }
    // A damaged value never leaves the table.
    EXPECT_EQ(noteValueIndex(-3.0), 0u);
    EXPECT_EQ(noteValueIndex(7.0), 17u);
    EXPECT_EQ(noteValueIndex(std::numeric_limits<double>::quiet_NaN()), 0u);
}

TEST(DravikLfo, SpeedChangeWhileSyncedWaitsForTransport) {
    KernelParameters p = makeParams(true, kQuarterSpeed);
    p.updateFromTransport(120.0, 0.0, false);
    // While synced, a new Speed leaves the increment alone until the next transport update.
    // Switching Sync off below takes effect at once, from the Speed already stored: 0.075 * 8.83
    // is about 0.66.
    p.setSpeed(3.0 / 17.0); // "1/8"
    EXPECT_NEAR(p.increment, 0.15, 1e-15);
    p.updateFromTransport(120.0, 0.0, false);
    EXPECT_NEAR(p.increment, 0.3, 1e-15);
    p.setSync(false);
    EXPECT_NEAR(p.increment, (3600.0 / kRate) * (3.0 / 17.0 * 49.99 + 0.01), 1e-15);
}

TEST(DravikLfo, RealignsPhaseWithMusicalPosition) {
    struct Case { double position; float phase; };
    // At one cycle per quarter the fraction of the position gives the phase: 2.5 leaves 0.5 * 3600
    // = 1800. A negative position counts up from the cycle start below it, so -1.25 lies 0.75 into
    // its cycle, at 2700.
    for (const Case& c : {Case{2.5, 1800.0f}, Case{-1.25, 2700.0f}, Case{0.0, 0.0f}, Case{7.75, 2700.0f}}) {
        KernelParameters p = makeParams(true, kQuarterSpeed);
        p.updateFromTransport(120.0, c.position, true);
        LfoState<1> lfo;
        // A length of 0 aligns the phase without advancing it.
        lfo.prepareChannelPhases(p, 0);
        EXPECT_FLOAT_EQ(lfo.phase[0], c.phase) << c.position;
    }
}

TEST(DravikLfo, RealignsOnFirstSyncedCallAndWhenPlaybackJumpsBack) {
    KernelParameters p = makeParams(true, kQuarterSpeed);
    LfoState<1> lfo;
    p.updateFromTransport(120.0, 0.5, false); // no reset request
    lfo.prepareChannelPhases(p, 0);
    // Against that starting value the first position always looks like a step back, which triggers
    // the alignment without a request: 0.5 * 3600 = 1800.
    EXPECT_FLOAT_EQ(lfo.phase[0], 1800.0f); // lastPosition started at the largest double
    p.updateFromTransport(120.0, 0.75, false);
    lfo.prepareChannelPhases(p, 0);
    EXPECT_FLOAT_EQ(lfo.phase[0], 1800.0f); // moving forward: no re-alignment
    p.updateFromTransport(120.0, 0.25, false); // a loop back
    lfo.prepareChannelPhases(p, 0);
    EXPECT_FLOAT_EQ(lfo.phase[0], 900.0f);
}

TEST(DravikLfo, SilentBlockCarriesPhaseAndNextBlockStartsThere) {
    KernelParameters p = makeParams(true, kQuarterSpeed, kSawPos);
    p.updateFromTransport(120.0, 0.0, false);
    LfoState<1> lfo;
    lfo.prepareChannelPhases(p, 0); // first synced call aligns to phase 0
    p.updateFromTransport(120.0, 0.0, false);
    // The silent block advances 1000 * 0.15 = 150 entries without rendering a sample.
    lfo.prepareChannelPhases(p, 1000);
    EXPECT_NEAR(lfo.phase[0], 150.0f, 1e-3);
    EXPECT_DOUBLE_EQ(lfo.current[0], DSP::kSawPosTable[150]);
    EXPECT_EQ(lfo.sampleCounter, 0u);

    // The next block glides on from the held value: no step larger than one glide step.
    p.updateFromTransport(120.0, 1000.0 / 24000.0, false);
    std::vector<double> g = renderGain(p, lfo, 256, 256, [](KernelParameters&, int) {});
    // At full depth and mix the gain is twice the table value, here 2 * 150 / 3600, about 0.083. A
    // glide that began again from 0 would miss this by more than the tolerance.
    EXPECT_NEAR(g[0], 2.0 * DSP::kSawPosTable[150], 0.01);
    for (size_t i = 1; i < g.size(); ++i)
        EXPECT_LT(std::fabs(g[i] - g[i - 1]), 0.001) << i;
}

TEST(DravikLfo, FreeRunningModulationFrequency) {
    for (double hz : {1.0, 4.0, 13.0, 50.0}) {
        KernelParameters p = makeParams(false, speedForHz(hz));
        LfoState<1> lfo;
        // The slowest rate gets six seconds instead of two, so that enough whole cycles fall into
        // the measurement.
        const int total = static_cast<int>(kRate * (hz < 2.0 ? 6.0 : 2.0));
        std::vector<double> g = renderGain(p, lfo, total, 256, [](KernelParameters&, int) {});
        // Sinus at full depth and mix swings the gain between 0 and 2.
        EXPECT_NEAR(measuredFrequency(g, 1.0), hz, hz * 0.002) << hz;
        double lo = 9, hi = -9;
        // The first 0.1 second is skipped, since the glide up from 0 would falsify the minimum.
        for (size_t i = 4800; i < g.size(); ++i) {
            lo = std::min(lo, g[i]);
            hi = std::max(hi, g[i]);
        }
        // At 50 Hz a cycle is 960 samples, just 15 glides of 64. Straight glides cut off the
        // rounded peaks, so the limits are wider there.
        EXPECT_NEAR(lo, 0.0, hz > 20 ? 0.05 : 0.01) << hz;
        EXPECT_NEAR(hi, 2.0, hz > 20 ? 0.05 : 0.01) << hz;
    }
}

TEST(DravikLfo, QuarterNotesAt120BpmPeakOnTheBeat) {
    KernelParameters p = makeParams(true, kQuarterSpeed);
    LfoState<1> lfo;
    const int total = 48000 * 4;
    std::vector<double> g = renderGain(p, lfo, total, 512, [](KernelParameters& kp, int start) {
        // The position moves on with every block, but re-alignment is requested for the first one
        // only. Later blocks must stay on the beat through the increment alone.
        kp.updateFromTransport(120.0, start / 24000.0, start == 0);
    });
    EXPECT_NEAR(measuredFrequency(g, 1.0), 2.0, 0.002);
    // Sinus peaks at phase 0: on every quarter note, within the 64-sample glide.
    for (int beat = 1; beat < 8; ++beat) {
        // The search covers 2000 samples to each side of the beat, far less than the 24000 between
        // beats, so a neighbouring peak cannot be picked.
        int best = beat * 24000 - 2000;
        for (int i = best; i < beat * 24000 + 2000; ++i)
            if (g[i] > g[best])
                best = i;
        EXPECT_NEAR(best, beat * 24000, 64) << beat;
    }
}

TEST(DravikLfo, StereoKernelReadsQuarterCycleAhead) {
    for (bool stereo : {true, false}) {
        KernelParameters p = makeParams(true, kQuarterSpeed);
        p.stereo = stereo;
        p.updateFromTransport(120.0, 0.0, true);
        LfoState<2> lfo;
        lfo.prepareChannelPhases(p, 0);
        EXPECT_DOUBLE_EQ(lfo.current[0], 1.0);
        // The second channel reads 900 entries ahead: Sinus is 1 at entry 0 and 0.5 at entry 900.
        EXPECT_DOUBLE_EQ(lfo.current[1], stereo ? 0.5 : 1.0);
    }
    // Wider kernels move as one, whatever MonoStereo says.
    KernelParameters p = makeParams(true, kQuarterSpeed);
    // Position 0.3 puts the phase at 1080, away from the peak, where an offset between channels
    // would change the value.
    p.updateFromTransport(120.0, 0.3, true);
    LfoState<6> lfo;
    lfo.prepareChannelPhases(p, 0);
    for (int c = 1; c < 6; ++c)
        EXPECT_EQ(lfo.current[c], lfo.current[0]);
}

TEST(DravikLfo, FixedSquareStaysLowBeforeTheWrap) {
    for (bool fixed : {true, false}) {
        KernelParameters p = makeParams(true, kQuarterSpeed, kSquare);
        p.useFixedSquareWave = fixed;
        // Position 0.9985 cycles: phase 3594.6, inside the last eight entries.
        p.updateFromTransport(120.0, 0.9985, true);
        LfoState<1> lfo;
        lfo.prepareChannelPhases(p, 0);
        // The phase selects entry 3594. The plain square has begun to rise there, by 0.1 per entry
        // from 3592, and reads 0.3; the fixed one is still 0.
        EXPECT_FLOAT_EQ(static_cast<float>(lfo.current[0]), fixed ? 0.0f : 0.3f);
    }
}

TEST(DravikLfo, FloatKernelGainsAndOutput) {
    // Input Level 0.2, Mix 0.5 at a held LFO value: out = in x 0.2 x (0.5 x depth x v + 0.5).
    KernelParameters p = makeParams(false, 0.0, kTriangle);
    p.effectiveInputLevel = 0.2;
    p.effectiveMix = 0.5;
    p.effectiveDry = 0.5;
    LfoState<1> lfo;
    // Speed 0 is 0.01 Hz, so 64 samples move the phase by just 0.048 and the LFO stays on entry 0.
    // The expected output is then 0.5 * 0.2 * 0.5 = 0.05.
    lfo.prepareChannelPhases(p, 0); // current = table[0] = 0 for Triangle
    std::vector<float> in(64, 0.5f), out(64);
    lfo.renderSubBlock<float>(p, {in.data()}, {out.data()}, 64);
    EXPECT_NEAR(out[63], 0.5 * 0.2 * (0.5 * 2.0 * lfo.current[0] + 0.5), 1e-6);
}

TEST(DravikLfo, HostileTransportNeverBreaksTheLfo) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case { double tempo, position; };
    const Case cases[] = {{nan, 0.0}, {120.0, nan}, {-120.0, 3.0}, {inf, 1e300}, {120.0, -1e300},
                          {1e300, 1e20}, {std::numeric_limits<double>::max(), -inf}, {120.0, 4.0e9},
                          {1e9, -1e-300}};
    for (const Case& c : cases) {
        for (int32_t w = kSinus; w <= kTriangle; ++w) {
            // Each waveform starts with new parameters and a new LFO, so a failure belongs to its
            // own case.
            KernelParameters p = makeParams(true, 1.0, w);
            LfoState<2> lfo;
            std::vector<float> in(512, 1.0f), out(512);
            for (int block = 0; block < 4; ++block) {
                p.updateFromTransport(c.tempo, c.position, block == 0);
                // Bad transport values are replaced when they are taken over: the tempo is never
                // negative and the position is finite, even for NaN or infinity.
                EXPECT_GE(p.tempo, 0.0);
                EXPECT_TRUE(std::isfinite(p.position));
                // Both channels read the same input and share one output buffer, the second from
                // sample 256 on.
                lfo.renderSubBlock<float>(p, {in.data(), in.data()}, {out.data(), out.data() + 256}, 256);
                // A huge silent advance forces the wrap over very many cycles at once.
                lfo.prepareChannelPhases(p, 1 << 30);
                for (float v : out)
                    ASSERT_TRUE(v >= 0.0f && v <= 2.0f) << c.tempo << " " << c.position;
                // The limit lies 900 above a full cycle because the second channel's phase may run
                // a quarter cycle ahead.
                for (float ph : lfo.phase)
                    ASSERT_TRUE(ph >= 0.0f && ph < 3600.0f + 900.0f);
            }
        }
    }
    // A zero sample rate gives a non-finite increment: the phase restarts, nothing breaks.
    KernelParameters p = makeParams(false, 0.5);
    p.sampleRate = 0.0;
    // Speed is set again because changing the sample rate alone does not recompute the increment.
    p.setSpeed(0.5);
    LfoState<1> lfo;
    lfo.prepareChannelPhases(p, 100);
    EXPECT_EQ(lfo.phase[0], 0.0f);
}

TEST(DravikWavetables, FormulaValuesAndEdges) {
    using namespace Corvane::Lyr::DSP;
    const float* all[] = {kSinusTable, kSquareTable, kFixedSquareTable, kSawPosTable, kSawNegTable, kTriangleTable};
    for (const float* t : all)
        for (int i = 0; i < kLfoTableSize; ++i)
            ASSERT_TRUE(t[i] >= 0.0f && t[i] <= 1.0f);
    for (int i = 0; i < kLfoTableSize; ++i) {
        // The tables hold five decimals, so an entry may differ from the formula by half a unit,
        // 0.000005, plus a little for float rounding.
        ASSERT_NEAR(kSinusTable[i], (1 + std::cos(2 * std::numbers::pi * i / 3600)) / 2, 5.1e-6) << i;
        ASSERT_NEAR(kSawPosTable[i], i / 3600.0, 5.1e-6) << i;
        ASSERT_NEAR(kSawNegTable[i], 1 - i / 3600.0, 5.1e-6) << i;
        ASSERT_NEAR(kTriangleTable[i], 1 - std::fabs(i - 1800.0) / 1800, 5.1e-6) << i;
    }
    EXPECT_EQ(kSinusTable[900], 0.5f);
    EXPECT_EQ(kSinusTable[1800], 0.0f);
    // The last entry stops one step short of 1, since the value after it is entry 0 of the next
    // cycle.
    EXPECT_EQ(kSawPosTable[3599], 0.99972f);
    EXPECT_EQ(kSawNegTable[3599], 0.00028f);
    EXPECT_EQ(kTriangleTable[1800], 1.0f);
    struct Edge { int i; float square, fixed; };
    // Both squares rise over entries 0 to 10 and fall over 1792 to 1801. They differ at the end:
    // the plain one climbs to 0.8 by entry 3599 and drops to 0 at the wrap, while the fixed one
    // stays at 0.
    for (const Edge& e : {Edge{0, 0.0f, 0.0f}, Edge{5, 0.5f, 0.5f}, Edge{10, 1.0f, 1.0f}, Edge{1791, 1.0f, 1.0f},
                          Edge{1792, 0.9f, 0.9f}, Edge{1800, 0.1f, 0.1f}, Edge{1801, 0.0f, 0.0f},
                          Edge{3591, 0.0f, 0.0f}, Edge{3592, 0.1f, 0.0f}, Edge{3599, 0.8f, 0.0f}}) {
        EXPECT_EQ(kSquareTable[e.i], e.square) << e.i;
        EXPECT_EQ(kFixedSquareTable[e.i], e.fixed) << e.i;
    }
}

TEST(DravikLfo, WaveformChoiceStaysInsideTheTables) {
    struct Case { double v; int32_t w; };
    // The choice is not rounded to the nearest: 0.2 still gives Sinus, and Square begins at 0.25.
    // Values outside the range go to the first or last waveform, and NaN to the first.
    for (const Case& c : {Case{0.2, kSinus}, Case{0.25, kSquare}, Case{0.5, kSawPos}, Case{0.75, kSawNeg},
                          Case{1.0, kTriangle}, Case{-1.0, kSinus}, Case{5.0, kTriangle},
                          Case{std::numeric_limits<double>::quiet_NaN(), kSinus}})
        EXPECT_EQ(waveformFromNormalized(c.v), c.w) << c.v;
}

TEST(DravikLfo, PhaseWrapIsExactAndNeverLoops) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case { double advanced; float expected; };
    // The order of rounding and wrapping decides the result. Converting to float first turns
    // 7199.99999999 into 7200, which wraps to 0; wrapping the double first would leave a value
    // that rounds to 3600, one past the last entry. Negative phases count back from the end, so -5
    // becomes 3595, and non-finite ones restart at 0.
    const Case cases[] = {{0.0, 0.0f},
                          {3599.5, 3599.5f},
                          {3600.0001, static_cast<float>(3600.0001) - 3600.0f}, // float first, then the cycle off
                          {7199.99999999, 0.0f},                                 // rounds to two cycles
                          {3600.0 * 1000 + 12.5, 12.5f},
                          {1.0e30, static_cast<float>(std::fmod(static_cast<float>(1.0e30), 3600.0f))},
                          {-5.0, 3595.0f},
                          {nan, 0.0f},
                          {std::numeric_limits<double>::infinity(), 0.0f}};
    for (const Case& c : cases)
        EXPECT_EQ(DSP::wrapLfoPhase(c.advanced, 3600.0f), c.expected) << c.advanced;
    // 1e300 is beyond the range of float, while 3.1e38 is just inside it, so both the overflowing
    // and the largest finite conversions are covered.
    for (double huge : {1e300, -1e300, 3.1e38})
        EXPECT_TRUE(DSP::wrapLfoPhase(huge, 3600.0f) >= 0.0f && DSP::wrapLfoPhase(huge, 3600.0f) < 3600.0f) << huge;
}
