// Fennoch's kernel heard through the framework's process entry: the delay that Tone
// sets, the filter's centre, the comb's decay, the gains, a gliding length, the stereo
// quarter cycle, the tempo lock and its re-alignment, and hostile transport values.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <numbers>

#include "fennochrig.h"

namespace Corvane::Lyr::Fennoch {
namespace {

using Testing::envelope;
using Testing::impulse;
using Testing::KernelRig;
using Testing::kPlainDelay;
using Testing::Signal;
using Testing::sine;
using Testing::Values;

// The sample counts written out in these tests hold at this rate: the rig's 10 ms ramps for Tone,
// Mix and Output last 480 samples, and one second of sweep is 48000.
constexpr double kRate = 48000.0;

// Appends, so an entry in `more` beats an entry for the same id in `base`: the rig sets the values
// in list order and the last one stays. The tests rely on this when they pass a new kToneId or
// kFeedbackId over a preset. `base` is a copy, so the shared presets stay unchanged.
Values with(Values base, const Values& more)
{
    base.insert(base.end(), more.begin(), more.end());
    return base;
}

// Compares with exactly zero, which fits an impulse into a fresh kernel: nothing before the
// delayed impulse may leave even a rounding residue. Returns -1 for an all-zero signal.
int firstNonZero(const std::vector<double>& y)
{
    for (size_t i = 0; i < y.size(); ++i)
        if (y[i] != 0.0)
            return static_cast<int>(i);
    return -1;
}

// Checks the delay line sample for sample. With sweep and feedback off, Tone may change nothing
// but when the filtered impulse arrives, so each output must equal the Tone 1 output moved along,
// bit for bit and not within a tolerance.
template <class T>
void checkImpulseDelays()
{
    struct Case {
        double tone;
        int delay;
    };
    // The length is 16 + 256 * (1 - tone): Tone 0.75 gives 16 + 64 = 80, and a lower Tone means a
    // longer delay.
    const Case cases[] = {{1.0, 16}, {0.75, 80}, {0.5, 144}, {0.25, 208}, {0.0, 272}};
    // Computed in double and then rounded to T, so that the exact comparison below also holds for
    // the float kernel.
    const T f = static_cast<T>(2.0 * std::sin(500.0 * std::numbers::pi / kRate));
    // Tone 1 has the shortest delay, 16 samples; this is where the 16 in the sample comparison
    // comes from.
    KernelRig<T, 1> shortest(with(kPlainDelay, {{kToneId, 1.0}}));
    const Signal reference = shortest.run(impulse(1, 1024));
    for (const Case& c : cases) {
        KernelRig<T, 1> rig(with(kPlainDelay, {{kToneId, c.tone}}));
        const Signal out = rig.run(impulse(1, 1024));
        // Checked first, because the comparisons below index the output by c.delay.
        EXPECT_EQ(firstNonZero(out[0]), c.delay) << "tone " << c.tone;
        // The first filtered sample, inverted: band-pass of the impulse is f at sample 0.
        EXPECT_EQ(out[0][c.delay], -static_cast<double>(f));
        // The same band-pass signal, only later.
        for (int k = 0; k + c.delay < 1024; ++k)
            ASSERT_EQ(out[0][k + c.delay], reference[0][k + 16]) << "tone " << c.tone << " sample " << k;
    }
}

TEST(FennochKernel, ImpulseIsDelayedByTheToneLength)
{
    checkImpulseDelays<float>();
    checkImpulseDelays<double>();
}

// Finds the filter's peak by evaluating the Fourier sum of its impulse response at each whole
// frequency from 440 to 560 Hz. The 16 samples of delay and the inversion turn the phase of the
// sum but not its magnitude, so they need no correction.
TEST(FennochKernel, CentreIsAt500HzWithoutSweep)
{
    for (double rate : {44100.0, 48000.0, 96000.0}) {
        // Sharpness 0 with the sweep on is the same filter as the sweep off.
        const Values off = {{kEnableSpeedId, 0.0}};
        const Values flat = {{kEnableSpeedId, 1.0}, {kSharpnessId, 0.0}};
        for (const Values& sweepOff : {off, flat}) {
            KernelRig<double, 1> rig(with(with(kPlainDelay, sweepOff), {{kToneId, 1.0}}), rate);
            const Signal out = rig.run(impulse(1, 4096));
            double bestHz = 0, bestGain = 0;
            for (double hz = 440; hz <= 560; hz += 1) {
                std::complex<double> sum = 0, turn = 1;
                // One sample's rotation at this frequency. Multiplying `turn` by it after each
                // sample gives exp(-i * 2 pi * hz * k / rate) without a sine and cosine per
                // sample.
                const std::complex<double> step = std::polar(1.0, -2 * std::numbers::pi * hz / rate);
                for (int k = 0; k < 4096; ++k, turn *= step)
                    sum += out[0][k] * turn;
                if (std::abs(sum) > bestGain)
                    bestGain = std::abs(sum), bestHz = hz;
            }
            EXPECT_NEAR(bestHz, 500.0, 5.0) << rate;
            EXPECT_NEAR(bestGain, 3.5, 0.05) << rate; // 1 / damping at the centre
        }
    }
}

// At 8 kHz the default Sharpness sweeps the centre through a quarter of the rate, where
// 2 sin(pi fc / rate) passes the filter's stable range: the coefficient stops at
// 2 - damping and the sound stays finite. At 22.05 kHz it never gets there.
template <class T>
void checkSweepCoefficientAtRate(double rate, bool reachesBound)
{
    // The expected ceiling is compared exactly below, after the same rounding to T as the kernel's
    // own coefficient.
    const double bound = 2.0 - kDamping;
    // Speed 1 with Sync off is 10 Hz, so the fifth of a second run below covers two whole sweeps,
    // top included. Sharpness is left at the processor's default.
    KernelRig<T, 1> rig({{kSyncId, 0.0}, {kSpeedId, 1.0}}, rate);
    double largest = 0.0;
    // Blocks of 8 samples let the hook look at the coefficient often. It runs before a block is
    // processed, so it sees the value that the previous block left.
    const Signal out = rig.run(sine(1, static_cast<int>(rate / 5.0), 300.0, rate), 8,
                               [&](LYR3::Host::ProcessBlock&, int32_t, int32_t) {
                                   largest = std::max(largest, static_cast<double>(rig.kernel->filter(0).f));
                               });
    for (double y : out[0])
        ASSERT_TRUE(std::isfinite(y)) << rate;
    if (reachesBound)
        EXPECT_EQ(largest, static_cast<double>(static_cast<T>(bound))) << rate;
    else
        EXPECT_LT(largest, bound - 0.2) << rate;
}

TEST(FennochKernel, SweepCoefficientStopsWhereTheFilterWouldDiverge)
{
    checkSweepCoefficientAtRate<float>(8000.0, true);
    checkSweepCoefficientAtRate<double>(8000.0, true);
    checkSweepCoefficientAtRate<double>(22050.0, false);
}

// Cuts the output into windows one delay long and compares the energy of neighbours. A gain of g
// per pass scales energy by g * g: feedback 0.5 gives g = 0.45 and a ratio of 0.2025. Window 0 is
// silent, as the impulse first comes out after 272 samples.
TEST(FennochKernel, EachPassThroughTheCombDecaysByTheFeedbackGain)
{
    constexpr int h = 272; // Tone 0
    for (double feedback : {1.0, 0.5, 0.25}) {
        KernelRig<double, 1> rig(with(kPlainDelay, {{kToneId, 0.0}, {kFeedbackId, feedback}}));
        const Signal out = rig.run(impulse(1, h * 14));
        auto energy = [&](int pass) {
            double e = 0;
            for (int k = pass * h; k < (pass + 1) * h; ++k)
                e += out[0][k] * out[0][k];
            return e;
        };
        const double g = 0.9 * feedback;
        // The filter rings for longer than one window, so early windows mix its tail with the
        // echoes. By pass 8 that tail is negligible beside the recirculated sound and the ratio is
        // steady. The last window read is number 12, inside the 14 that were rendered.
        for (int pass = 8; pass < 12; ++pass)
            EXPECT_NEAR(energy(pass + 1) / energy(pass), g * g, 1e-3 * g * g) << feedback << " pass " << pass;
    }
}

TEST(FennochKernel, MixAndOutputScaleDryAndInvertedWetPaths)
{
    const Signal in = sine(1, 4096, 700.0, kRate);
    const Values base = {{kFeedbackId, 0.6}, {kToneId, 0.4}, {kEnableSpeedId, 0.0}};
    // Rendered once at full wet and full output, this is the yardstick for the other settings.
    // Feedback, Tone and sweep are the same in every rig, so the wet signal differs by its gain
    // alone.
    KernelRig<double, 1> wetOnly(with(base, {{kMixId, 1.0}, {kOutputId, 1.0}}));
    const Signal delayed = wetOnly.run(in); // minus the delay's output
    struct Case {
        double mix, output;
    };
    // The dry gain is (1 - mix) * output and the wet gain mix * output. For mix 0.25 and output
    // 0.8 they are 0.6 and 0.2. The wet term is added, not subtracted, because `delayed` already
    // carries the inversion.
    for (const Case& c : {Case{0, 1}, Case{0, 0.5}, Case{1, 0.5}, Case{0.5, 1}, Case{0.25, 0.8}}) {
        KernelRig<double, 1> rig(with(base, {{kMixId, c.mix}, {kOutputId, c.output}}));
        const Signal out = rig.run(in);
        for (size_t k = 0; k < in[0].size(); ++k)
            ASSERT_NEAR(out[0][k], (1 - c.mix) * c.output * in[0][k] + c.mix * c.output * delayed[0][k], 1e-12)
                << c.mix << " " << c.output << " sample " << k;
    }
}

// The largest jump between neighbouring samples of y[from, to), used as a measure of clicks. `to`
// must not exceed the size of y; a range of fewer than two samples gives 0.
double largestStep(const std::vector<double>& y, size_t from, size_t to)
{
    double m = 0;
    for (size_t k = from + 1; k < to; ++k)
        m = std::max(m, std::abs(y[k] - y[k - 1]));
    return m;
}

TEST(FennochKernel, GlidingToneChangesTheLengthWithoutAClick)
{
    struct Case {
        double from, to;
        int32_t finalLength;
    };
    // The third case ends between the round values: 256 * (1 - 0.8) = 51.2, and the fraction is
    // dropped, giving 16 + 51 = 67.
    for (const Case& c : {Case{0.0, 1.0, 16}, Case{1.0, 0.0, 272}, Case{0.3, 0.8, 16 + 51}}) {
        KernelRig<float, 1> rig(with(kPlainDelay, {{kToneId, c.from}, {kMixId, 1.0}, {kFeedbackId, 0.3}}));
        const Signal in = sine(1, 4800 * 3, 500.0, kRate, 0.2);
        // 4864 is 19 * 256, a block start. The hook sees block starts alone, so with a block size
        // that does not divide 4864 the change would never be sent.
        const Signal out = rig.run(in, 256, [&](LYR3::Host::ProcessBlock& b, int32_t start, int32_t) {
            if (start == 4864)
                b.inputChanges().add(kToneId, 0, c.to);
        });
        // Measured from sample 2400 on, after the delay has filled and the filter has settled, and
        // up to the block in which Tone changes.
        const double steady = largestStep(out[0], 2400, 4864);
        // Covers the 480 samples of the Tone ramp and 300 more, which is longer than the longest
        // delay of 272, so the last samples written during the glide are heard as well.
        const double gliding = largestStep(out[0], 4864, 4864 + 480 + 300);
        // Makes sure that there is a real tone to compare with; near silence the ratio below would
        // say nothing.
        EXPECT_GT(steady, 0.01);
        // Reading the held samples faster or slower bends the pitch for a moment (up to
        // about four times when 16 samples are reached); a jump of the read position
        // would step by up to twice the amplitude, some 30 times the steady step.
        EXPECT_LT(gliding, 5.0 * steady) << c.from << " -> " << c.to;
        // The glide must end on the target length itself, with the line holding exactly that many
        // samples.
        EXPECT_EQ(rig.kernel->delayLine(0).length(), c.finalLength);
        EXPECT_EQ(rig.kernel->delayLine(0).held(), c.finalLength);
    }
}

// The lag, in entries, at which b best matches a moved along: b[i] ~ a[i + lag].
int bestLag(const std::vector<double>& a, const std::vector<double>& b, int maxLag)
{
    // Least squared error over all lags. The sum skips maxLag entries at both ends, which keeps
    // a[i + lag] in range and gives every lag the same number of terms, so the errors can be
    // compared. `a` must be longer than 2 * maxLag, or every sum is empty and -maxLag comes back.
    // On a tie the smallest lag stays.
    int best = 0;
    double bestError = std::numeric_limits<double>::infinity();
    for (int lag = -maxLag; lag <= maxLag; ++lag) {
        double e = 0;
        for (int i = maxLag; i + maxLag < static_cast<int>(a.size()); ++i)
            e += (b[i] - a[i + lag]) * (b[i] - a[i + lag]);
        if (e < bestError)
            bestError = e, best = lag;
    }
    return best;
}

// A 5500 Hz tone peaks once per LFO cycle, when the sweep reaches its top (500 + 5000 Hz);
// 96 samples hold 11 of its periods, so per-block levels follow the sweep smoothly.
constexpr double kProbeHz = 5500.0;
constexpr int32_t kProbeBlock = 96;
// With feedback off, full wet and the shortest delay, the output level follows the filter's
// response to the probe tone, and so the sweep. Sync and Speed are left for each test to add.
const Values kSweep = {{kEnableSpeedId, 1.0}, {kSharpnessId, 1.0}, {kFeedbackId, 0.0}, {kToneId, 1.0},
                       {kMixId, 1.0},         {kOutputId, 1.0}};

// Two cycles of a free-running 1 Hz sweep over the same sine in every channel, so differences
// between channels can come from the sweep alone.
template <int N>
Signal sweepAt1Hz(double monoStereo)
{
    // Inverts rate = 0.01 + 9.99 * speed, in Hz.
    const double speed = (1.0 - 0.01) / 9.99; // 1 Hz
    KernelRig<double, N> rig(with(kSweep, {{kSyncId, 0.0}, {kSpeedId, speed}, {kMonoStereoId, monoStereo}}));
    return rig.run(sine(N, 96000, kProbeHz, kRate), kProbeBlock);
}

// Compares levels per block, not samples, because the sweep shows in the level of the probe tone.
// The 96000 samples give 1000 levels, and a search of 250 either way leaves 500 of them, one full
// cycle, in each error sum.
TEST(FennochKernel, SecondOfTwoChannelsSweepsAQuarterCycleAhead)
{
    const Signal stereo = sweepAt1Hz<2>(1.0);
    const std::vector<double> left = envelope(stereo[0], kProbeBlock);
    const std::vector<double> right = envelope(stereo[1], kProbeBlock);
    // One cycle is 48000 samples, 500 blocks: a quarter is 125.
    EXPECT_NEAR(bestLag(left, right, 250), 125, 2);
    // MonoStereo at 0.5 or below: both together.
    const Signal mono = sweepAt1Hz<2>(0.5);
    // Exact equality: in mono the two channels must do the same arithmetic. The next check shows
    // that the switch leaves the first channel alone and moves the second.
    EXPECT_EQ(mono[0], mono[1]);
    EXPECT_EQ(mono[0], stereo[0]);
    // Wider kernels ignore the switch.
    const Signal wide = sweepAt1Hz<3>(1.0);
    EXPECT_EQ(wide[1], wide[0]);
    EXPECT_EQ(wide[2], wide[0]);
    EXPECT_EQ(wide[0], stereo[0]);
}

TEST(FennochKernel, StereoOffsetComesBackAfterMono)
{
    // Synced without transport the LFO stands still, so each channel's centre stays put.
    const Values standing = with(kSweep, {{kSyncId, 1.0}, {kMonoStereoId, 1.0}});
    const Signal in = sine(2, 96 * 60, kProbeHz, kRate);
    KernelRig<double, 2> steady(standing);
    const Signal reference = steady.run(in, kProbeBlock);
    KernelRig<double, 2> toggled(standing);
    const Signal out = toggled.run(in, kProbeBlock, [](LYR3::Host::ProcessBlock& b, int32_t start, int32_t) {
        // The second channel is mono during blocks 10 to 19 and back in stereo from block 20.
        if (start == 10 * kProbeBlock)
            b.inputChanges().add(kMonoStereoId, 0, 0.0);
        if (start == 20 * kProbeBlock)
            b.inputChanges().add(kMonoStereoId, 0, 1.0);
    });
    // Proves that the switch had an effect; without it the comparison below could pass on a kernel
    // that ignores the parameter.
    EXPECT_NE(out[1][15 * kProbeBlock], reference[1][15 * kProbeBlock]); // mono for a while
    // The 20 blocks since the return let the filter and delay forget the mono stretch. Their
    // recursive state approaches the reference without having to match it bit for bit, hence the
    // small tolerance.
    for (int k = 40 * kProbeBlock; k < 60 * kProbeBlock; ++k)
        ASSERT_NEAR(out[1][k], reference[1][k], 1e-9) << k;
}

TEST(FennochKernel, SyncedSweepPeriodFollowsTempoAndNoteValue)
{
    struct Case {
        double tempo;
        int noteIndex;
        double cyclesPerQuarter;
    };
    // Speed picks one of 18 note values, index / 17. At 150 bpm, index 3 makes 2 cycles per
    // quarter: 60 / 150 / 2 = 0.2 s, or 9600 samples.
    const Case cases[] = {{120.0, 2, 1.0}, {90.0, 9, 3.0000000003}, {150.0, 3, 2.0}, {100.0, 16, 2.6666666666666665}};
    for (const Case& c : cases) {
        KernelRig<double, 1> rig(with(kSweep, {{kSyncId, 1.0}, {kSpeedId, c.noteIndex / 17.0}}));
        rig.play(c.tempo);
        const double period = 60.0 / c.tempo / c.cyclesPerQuarter * kRate;
        // Six and a half periods give several upward crossings to average over. The period found
        // is in blocks, hence the factor kProbeBlock.
        const Signal out = rig.run(sine(1, static_cast<int>(period * 6.5), kProbeHz, kRate), kProbeBlock);
        EXPECT_NEAR(Testing::crossingPeriod(envelope(out[0], kProbeBlock)) * kProbeBlock, period, period * 0.003)
            << c.tempo << " bpm, note " << c.noteIndex;
    }
}

// Runs one kernel into an event and a second from the event's position with the same input, then
// compares their outputs. A matching sweep brings them together once the older history has faded;
// a sweep that kept its old phase stays apart.
TEST(FennochKernel, TransportEventsRealignTheSyncedSweep)
{
    // After the event the sweep must be where a fresh start at that position puts it.
    const Values synced = with(kSweep, {{kSyncId, 1.0}, {kSpeedId, 2.0 / 17.0}}); // "1/4": a cycle a beat
    constexpr int32_t kEventBlock = 300;
    constexpr int32_t kAfter = 120 * kProbeBlock;
    constexpr int32_t kSettled = 30 * kProbeBlock;
    struct Case {
        const char* name;
        bool startStopped;
        double samplesMoved;
        double newPosition; // < 0: unchanged
        bool realigns;
    };
    // Block 300 would normally begin at 1.6 + 1.2 = 2.8 quarters. A deviation of 3 samples in
    // project time realigns the sweep and one of 2 is tolerated, even though the musical position
    // then leaps ahead to 7.37. Going back in musical position, as a cycle does, realigns although
    // the sample time runs on evenly.
    const Case cases[] = {
        {"jump forward", false, 96000.0, 7.37, true},
        {"three samples off", false, 3.0, 7.37, true},
        {"two samples off", false, 2.0, 7.37, false},
        {"cycle back", false, 0.0, 0.37, true},
        {"transport start", true, 0.0, -1.0, true},
    };
    for (const Case& c : cases) {
        KernelRig<double, 1> moved(synced);
        moved.play(120.0, 1.6, !c.startStopped);
        double eventPosition = 0;
        const Signal in = sine(1, kEventBlock * kProbeBlock + kAfter, kProbeHz, kRate);
        const Signal out = moved.run(in, kProbeBlock, [&](LYR3::Host::ProcessBlock& b, int32_t start, int32_t) {
            if (start != kEventBlock * kProbeBlock)
                return;
            LYR3::ProcessContext& ctx = b.context();
            // The host object has already advanced the transport to this block, so the move is a
            // deviation from the time that the kernel expects.
            ctx.projectTimeSamples += static_cast<int64_t>(c.samplesMoved);
            if (c.newPosition >= 0)
                ctx.projectTimeMusic = c.newPosition;
            if (c.startStopped)
                ctx.state |= LYR3::ProcessContext::kPlaying;
            // Read after the changes, so the fresh rig also starts at the right place in the case
            // that leaves the position alone.
            eventPosition = ctx.projectTimeMusic;
        });
        KernelRig<double, 1> fresh(synced);
        fresh.play(120.0, eventPosition);
        // The tail of the same input, not a new sine, so that the probe tone has the same phase in
        // both runs.
        const Signal reference = fresh.run(Signal{std::vector<double>(in[0].end() - kAfter, in[0].end())}, kProbeBlock);
        double largest = 0;
        // The moved kernel still holds sound from before the event while the fresh one began
        // empty; the first 30 blocks are left out to let that difference die away.
        for (int k = kSettled; k < kAfter; ++k)
            largest = std::max(largest, std::abs(out[0][kEventBlock * kProbeBlock + k] - reference[0][k]));
        if (c.realigns)
            EXPECT_LT(largest, 1e-6) << c.name;
        else
            EXPECT_GT(largest, 0.01) << c.name;
    }
}

// At one cycle per quarter, -0.3 lies 0.7 into the cycle that began at -1, which is 252 degrees.
// Dropping the whole part toward zero would give -108. The phase is read after one processed
// sample, so one increment is added.
TEST(FennochKernel, TempoLockAtNegativePositionCountsBackFromTheNextCycle)
{
    KernelRig<double, 1> rig(with(kSweep, {{kSyncId, 1.0}, {kSpeedId, 2.0 / 17.0}}));
    rig.play(120.0, -0.3);
    rig.run(sine(1, 1, kProbeHz, kRate), 1);
    const double increment = 120.0 * 6.0 / kRate;
    EXPECT_NEAR(rig.kernel->phase(0), 252.0 + increment, 1e-4);
}

TEST(FennochKernel, IncrementFollowsSpeedSyncAndTempo)
{
    struct Case {
        double sync, speed, tempo, increment;
    };
    // Increments are degrees per sample. Free: 10 Hz * 360 / 48000 = 0.075. Synced: tempo * 6 *
    // cycles per quarter / rate, where 6 is 360 / 60. Speed 0.5 falls midway, at 8.5 of 17, and
    // takes entry 9.
    const Case cases[] = {
        {0.0, 1.0, 120.0, 0.075},
        {0.0, 0.0, 120.0, 0.000075},
        {1.0, 0.0, 120.0, 0.00375},                          // "1/1"
        {1.0, 0.5, 120.0, 120.0 * 6 * 3.0000000003 / kRate}, // "1/8 T"
        {1.0, 0.3, 120.0, 120.0 * 6 * 8.0 / kRate},          // "1/32"
        {1.0, 1.0, 90.0, 90.0 * 6 * 5.333333333333333 / kRate},
        {1.0, 0.03, 120.0, 120.0 * 6 * 0.5 / kRate}, // the nearest entry: "1/2"
    };
    for (const Case& c : cases) {
        KernelRig<double, 1> rig({{kSyncId, c.sync}, {kSpeedId, c.speed}});
        rig.play(c.tempo);
        rig.run(sine(1, 64, 100.0, kRate));
        EXPECT_NEAR(rig.kernel->parameters().increment, c.increment, 1e-15) << c.sync << " " << c.speed;
    }
    // Sync off: the free rate at once; Sync on: from the next block with transport.
    KernelRig<double, 1> rig({{kSyncId, 1.0}, {kSpeedId, 1.0}});
    rig.play(120.0);
    rig.run(sine(1, 64, 100.0, kRate));
    // One block of 64 samples, so the hook runs once. The missing context outlasts this call, as
    // run() does not restore it, and the next run is therefore without transport too.
    rig.run(sine(1, 64, 100.0, kRate), 64, [](LYR3::Host::ProcessBlock& b, int32_t, int32_t) {
        b.inputChanges().add(kSyncId, 0, 0.0);
        b.setHasContext(false);
    });
    EXPECT_NEAR(rig.kernel->parameters().increment, 0.075, 1e-15);
    rig.run(sine(1, 64, 100.0, kRate), 64, [](LYR3::Host::ProcessBlock& b, int32_t, int32_t) {
        b.inputChanges().add(kSyncId, 0, 1.0);
    });
    EXPECT_NEAR(rig.kernel->parameters().increment, 0.075, 1e-15); // no transport yet
    rig.block().setHasContext(true);
    rig.run(sine(1, 64, 100.0, kRate));
    EXPECT_NEAR(rig.kernel->parameters().increment, 120.0 * 6 * 5.333333333333333 / kRate, 1e-15);
}

TEST(FennochKernel, HostileTransportNeitherHangsNorBreaksTheSound)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double tempo, position;
        int64_t samples;
        uint32_t state;
    };
    const Case cases[] = {
        {nan, 1.0, 0, 2},          {inf, 1.0, 0, 2},         {-120.0, 1.0, 0, 2},
        {1e308, 1.0, 0, 2},        {120.0, nan, 0, 2},       {120.0, inf, 0, 2},
        {120.0, -inf, 0, 2},       {120.0, 1e300, 0, 2},     {120.0, -1e300, 0, 2},
        {120.0, 1.0, INT64_MIN, 2}, {120.0, 1.0, INT64_MAX, 2}, {1e308, -1e300, INT64_MAX, 0xffffffffu},
    };
    for (const Case& c : cases) {
        KernelRig<float, 2> rig(with(kSweep, {{kSyncId, 1.0}, {kSpeedId, 1.0}, {kFeedbackId, 1.0}}));
        rig.play(120.0);
        // Otherwise the rig would move the transport on after each block, which INT64_MAX cannot
        // take without overflow.
        rig.advanceTransport = false;
        const Signal in = sine(2, 4096, 440.0, kRate);
        const Signal out = rig.run(in, 256, [&](LYR3::Host::ProcessBlock& b, int32_t start, int32_t) {
            LYR3::ProcessContext& ctx = b.context();
            ctx.tempo = c.tempo;
            ctx.projectTimeMusic = c.position;
            // Blocks start at multiples of 256, so `start % 512` alternates between 0 and 256, and
            // the time jumps in every block.
            ctx.projectTimeSamples = start % 512 ? c.samples : c.samples / 2; // moves back and forth
            ctx.state = c.state;
            b.inputChanges().add(kSharpnessId, 0, start % 512 ? 0.2 : 0.9); // sub-blocks too
        });
        for (const auto& ch : out)
            for (double s : ch)
                ASSERT_TRUE(std::isfinite(s)) << c.tempo << " " << c.position;
        // The upper limit leaves room for a quarter cycle of stereo offset on top of a full turn.
        // Both comparisons are false for NaN, so they reject a broken phase as well.
        for (int ch = 0; ch < 2; ++ch) {
            EXPECT_GE(rig.kernel->phase(ch), 0.0f);
            EXPECT_LE(rig.kernel->phase(ch), 360.0f + 90.0f);
        }
    }
}

// A bypassed or silent block must leave the kernel's state alone. After 5000 such samples the echo
// has to go on exactly where an uninterrupted run was at sample 100.
TEST(FennochKernel, EchoStandsStillWhileBypassedOrSilent)
{
    const Values echo = with(kPlainDelay, {{kToneId, 0.0}, {kFeedbackId, 0.8}});
    KernelRig<double, 1> reference(echo);
    const Signal heard = reference.run(impulse(1, 2000), 100);
    ASSERT_NE(firstNonZero(heard[0]), -1);
    for (bool bypass : {true, false}) {
        KernelRig<double, 1> rig(echo);
        rig.play(120.0);
        const Signal start = rig.run(impulse(1, 100), 100); // the impulse is inside the delay
        // A copy, since `auto` drops any reference; it keeps the state from before the pause for
        // the check below.
        const auto tracked = rig.kernel->transportTracker();
        if (bypass)
            rig.ramps.find(kBypassId)->setImmediate(1.0);
        const Signal tone = sine(1, 5000, 300.0, kRate);
        // In the silent case the buffer still holds the tone and just its flag says silence. run()
        // clears the flag before each block, so the hook sets it every time.
        const Signal held = rig.run(tone, 100, [&](LYR3::Host::ProcessBlock& b, int32_t, int32_t) {
            if (!bypass)
                b.setInputSilence(1);
        });
        // Passed through: the input comes out as it went in.
        EXPECT_EQ(held[0], tone[0]) << bypass;
        EXPECT_EQ(rig.kernel->transportTracker().expectedProjectTime, tracked.expectedProjectTime);
        rig.ramps.find(kBypassId)->setImmediate(0.0);
        // Zeros without the silence flag, so the kernel runs again and the echo can be heard.
        const Signal after = rig.run(Signal{std::vector<double>(1900, 0.0)}, 100);
        for (int k = 0; k < 1900; ++k)
            ASSERT_EQ(after[0][k], heard[0][100 + k]) << (bypass ? "bypass " : "silent ") << k;
    }
}

// A block of no samples has no time in which to glide, so the entry must bring every moving ramp
// to its target at once.
TEST(FennochKernel, EmptyBlockSettlesMovingRamps)
{
    KernelRig<double, 1> rig;
    rig.run(sine(1, 64, 100.0, kRate), 64, [](LYR3::Host::ProcessBlock& b, int32_t, int32_t) {
        b.inputChanges().add(kToneId, 0, 0.2); // glides over 480 samples
    });
    EXPECT_GT(rig.ramps.changedCount(), 0);
    // Calls the entry directly, because run() never processes a block when the signal is empty.
    rig.block().clearInputs();
    rig.block().beginBlock(0);
    LYR3::Processor::processEntry<double>(rig.ramps, rig.handOver, rig.kernel.get(), rig.block().data());
    EXPECT_EQ(rig.ramps.changedCount(), 0);
    // The kernel keeps Tone inverted, which is why a higher Tone gives a shorter delay.
    EXPECT_DOUBLE_EQ(rig.kernel->parameters().tone, 1.0 - 0.2);
}

} // namespace
} // namespace Corvane::Lyr::Fennoch
