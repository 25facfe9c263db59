// Brisano's kernel through the process call: the step from the host's position and from
// notes, sub-blocks against whole blocks, Bypass, the output values and their cadence,
// randomness, and blocks a host should not send.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "tests/brisano/brisanohost.h"
#include "tests/brisano/filtermodelrig.h"

namespace Corvane::Lyr::Brisano::Testing {
namespace {

using LYR3::Host::ProcessBlock;
using LYR3::Testing::silence;

// Renders audio through the process call and checks both the samples and the values the kernel
// reports back to the host. A test sets parameters, places notes or a transport position through
// the callback before a block, and reads the reported points through the one after it; kernel and
// filterState give a view of the inner state in between. The kernel works in sub-blocks of 8
// samples, and many of the expected numbers follow from that grid. Two tests go around the host:
// one drives a filter state directly, and one edits the process data by hand.
Signal sineSignal(int32_t channels, int32_t n, double frequency, double rate, double amplitude = 0.5)
{
    const Samples s = sine(frequency, rate, n, amplitude);
    return Signal(size_t(channels), s);
}

// The points the host received for id in the current block.
std::vector<double> pointsOf(ProcessBlock& b, uint32_t id)
{
    // Stays empty when the host got no queue for the id. Each point has to sit at offset 0,
    // wherever in the block the change happened.
    std::vector<double> values;
    if (const auto* q = b.outputChanges().queue(id))
        for (const auto& p : q->points()) {
            EXPECT_EQ(p.sampleOffset, 0);
            values.push_back(p.value);
        }
    return values;
}

// Stopped transport at a position: every block sees the same place.
void standAt(Processor& p, double tempo, double position)
{
    p.play(tempo, false);
    p.block().context().projectTimeMusic = position;
}

TEST(BrisanoKernel, StepFollowsTheHostPosition)
{
    // At 1/16 a step lasts 0.25 quarter notes and the pattern has 16 steps, so the step is the
    // whole part of position / 0.25, wrapped at 16: 2.5 gives 10, 4.0 gives 16 and so 0, and 0.26
    // gives 1.04 and so 1. The band is that step divided by 15.
    Processor p({LYR3::kSample32, 2, 48000.0});
    p.set({{kSyncRateId, 4.0 / 17.0}}); // 1/16
    const struct {
        double position;
        double band;
    } cases[] = {{2.5, 10.0 / 15}, {4.0, 0.0}, {3.75, 15.0 / 15}, {0.26, 1.0 / 15}};
    for (const auto& c : cases) {
        standAt(p, 120, c.position);
        std::optional<double> band;
        // Each block of 800 samples is a sixtieth of a second at 48 kHz. The last band seen is
        // kept, as a block in which the step doesn't change may report none.
        p.run(sineSignal(2, 1600, 300, 48000), 800, {}, [&](ProcessBlock& b, int32_t, int32_t) {
            if (auto v = b.outputChanges().lastValue(kBandLocationId))
                band = *v;
        });
        ASSERT_TRUE(band) << c.position;
        EXPECT_DOUBLE_EQ(*band, c.band) << c.position;
        EXPECT_EQ((p.kernel<float, 2>())->filterState().loadedStep, uint32_t(std::lround(c.band * 15)));
    }
}

TEST(BrisanoKernel, LoadedStepBecomesTheTarget)
{
    Processor p({LYR3::kSample64, 1, 48000.0});
    // Sync Enable off hands the step to the notes. Glide 0 lets the cutoff reach its target at
    // once, which the last check relies on.
    p.set({{kSyncEnableId, 0.0}, {kGlideId, 0.0}});
    p.run(sineSignal(1, 64, 300, 48000), 64, [](ProcessBlock& b, int32_t start, int32_t) {
        if (start == 0)
            b.inputEvents().addNoteOn(0, 37, 0.0f); // velocity 0 selects too
    });
    const auto& s = (p.kernel<double, 1>())->filterState();
    // Pitch 36 selects step 0, so 37 selects step 1.
    EXPECT_EQ(s.loadedStep, 1u);
    EXPECT_EQ(s.cutoffTarget, double(kDefaultCutoffSteps[0][1]));
    EXPECT_EQ(s.resonanceTarget, double(kDefaultResonanceSteps[0][1]));
    EXPECT_EQ(s.cutoff, s.cutoffTarget);
}

TEST(BrisanoKernel, NotesCountFromTheFirstSubBlockWhoseEndTheyReach)
{
    // A note at offset 8 is taken before the first sub-block, one at 9 before the second;
    // where the step lands shows in the output from then on.
    auto outputFor = [](int32_t offset) {
        Processor p({LYR3::kSample32, 1, 44100.0});
        p.set({{kSyncEnableId, 0.0}, {kGlideId, 0.0}, {kFilterTypeId, 0.5}});
        return p.run(sineSignal(1, 512, 500, 44100), 512, [&](ProcessBlock& b, int32_t, int32_t) {
            b.inputEvents().addNoteOn(offset, 40, 1.0f);
        })[0];
    };
    // A sub-block that starts at 8k takes the notes up to offset 8k + 8. Offsets 9 and 16
    // therefore both act from sample 8 on and must render alike, while 17 waits for the third
    // sub-block, from sample 16.
    const auto at0 = outputFor(0), at8 = outputFor(8), at9 = outputFor(9), at16 = outputFor(16), at17 = outputFor(17);
    EXPECT_EQ(at8, at0);
    EXPECT_EQ(at9, at16);
    EXPECT_NE(at9, at8);
    EXPECT_NE(at17, at16);
}

TEST(BrisanoKernel, NoteRuleInLiveBlocks)
{
    Processor p({LYR3::kSample32, 2, 48000.0});
    p.set({{kSyncEnableId, 0.0}, {kNumberOfStepsId, 2.0 / 14.0}}); // 4 steps
    // Pitches 36 to 51 pick steps 0 to 15 directly, even beyond the 4 in use. Pitch 24 moves one
    // step on and returns to 0 past the fourth: from 15 it gives 0, two in a row from 0 give 2,
    // and after 43, which is step 7, it gives 0. Pitch 60 and the note-off change nothing. The
    // step carries over from block to block.
    const struct {
        std::vector<std::pair<int16_t, bool>> events; // pitch, note-on
        uint32_t step;
    } blocks[] = {{{{51, true}}, 15}, {{{24, true}}, 0}, {{{60, true}, {45, false}}, 0}, {{{24, true}, {24, true}}, 2},
                  {{{43, true}, {24, true}}, 0}, {{{36, true}}, 0}};
    for (const auto& block : blocks) {
        p.run(sineSignal(2, 256, 200, 48000), 256, [&](ProcessBlock& b, int32_t, int32_t) {
            int32_t offset = 0;
            for (const auto& [pitch, on] : block.events) {
                if (on)
                    b.inputEvents().addNoteOn(offset, pitch, 0.5f);
                else
                    b.inputEvents().addNoteOff(offset, pitch);
                // Ten samples on, the second event falls to the second sub-block, so the two are
                // taken one after the other in the order listed.
                offset += 10;
            }
        });
        EXPECT_EQ((p.kernel<float, 2>())->filterState().loadedStep, block.step);
    }
}

TEST(BrisanoKernel, SubBlocksRenderLikeTheWholeBlock)
{
    // A note-off forces sub-blocks without changing anything; the steps move with the
    // transport inside the blocks.
    for (int mode : {0, 1}) {
        auto render = [&](bool cut) {
            Processor p({LYR3::kSample32, 2, 44100.0, 1024});
            p.set({{kFilterModeId, double(mode)}, {kSyncRateId, 5.0 / 17.0}, {kGlideId, 0.2}});
            p.play(133.0);
            // The note-off sits on the last sample, so the whole block up to its end has to be
            // worked through in sub-blocks.
            return p.run(sineSignal(2, 44100, 330, 44100), 1024, [&](ProcessBlock& b, int32_t, int32_t n) {
                if (cut)
                    b.inputEvents().addNoteOff(n - 1, 30);
            });
        };
        // The comparison is exact: cutting a block may not shift a step, a glide or even the
        // rounding of a sample. Both filter modes are held to this.
        EXPECT_EQ(render(true), render(false)) << mode;
    }
}

TEST(BrisanoKernel, BypassCrossesOverWithinHalfItsRamp)
{
    Processor p({LYR3::kSample32, 2, 44100.0});
    p.set({{kSyncEnableId, 0.0}});
    const Signal in = sineSignal(2, 1024, 400, 44100);
    // Bypass takes 441 samples at 44100 but advances 16 for each sub-block of 8, so 28 sub-blocks,
    // or 224 samples, complete it.
    const Signal out = p.run(in, 512, [](ProcessBlock& b, int32_t start, int32_t) {
        if (start == 0)
            b.inputChanges().add(kBypassId, 0, 1.0);
    });
    // Twice 8 samples a sub-block: the 29th sub-block (from sample 224) is dry only.
    for (size_t i = 224; i < 1024; ++i)
        ASSERT_EQ(out[0][i], float(in[0][i])) << i;
    // The two sub-blocks before that still contain some filtered signal: 27 of them cover just 432
    // of the 441 samples.
    for (size_t i = 208; i < 224; ++i)
        EXPECT_NE(out[0][i], float(in[0][i])) << i;
    // Settled at 1: the filters stop, notes still move the reported step.
    const uint32_t counter = (p.kernel<float, 2>())->filterState().sampleCounter;
    std::vector<double> bands;
    p.run(in, 1024, [](ProcessBlock& b, int32_t, int32_t) { b.inputEvents().addNoteOn(600, 44, 1.0f); },
          [&](ProcessBlock& b, int32_t, int32_t) { bands = pointsOf(b, kBandLocationId); });
    // An unchanged sample counter shows that the filters didn't run, while the note at 44 still
    // moved the reported step to 44 - 36 = 8.
    EXPECT_EQ((p.kernel<float, 2>())->filterState().sampleCounter, counter);
    EXPECT_EQ(bands, std::vector<double>{8.0 / 15});
    // With Sync Enable on, bypassed notes are ignored.
    p.set({{kSyncEnableId, 1.0}});
    p.run(in, 1024, [](ProcessBlock& b, int32_t, int32_t) { b.inputEvents().addNoteOn(0, 50, 1.0f); });
    // Pitch 50 would have chosen step 14; the note step must remain at the earlier 8.
    EXPECT_EQ((p.kernel<float, 2>())->kernelParameters().noteStep, 8);
}

TEST(BrisanoKernel, OutputValuesAreLookedAtSixtyTimesASecond)
{
    // A fresh kernel, so the countdowns start at 0; the resonance glides slowly all along.
    Processor p({LYR3::kSample32, 2, 48000.0});
    std::vector<int> resonanceBlocks, bandBlocks;
    int block = 0;
    p.run(sineSignal(2, 256 * 30, 250, 48000), 256,
          [](ProcessBlock& b, int32_t start, int32_t) {
              // Set inside the first block rather than through set, which runs audio of its own
              // and would move the countdowns before the test begins.
              if (start != 0)
                  return;
              b.inputChanges().add(kSyncEnableId, 0, 0.0);
              b.inputChanges().add(kFilterModeId, 0, 1.0);
              b.inputChanges().add(kGlideId, 0, 1.0);
              b.inputEvents().addNoteOn(0, 39, 1.0f);
          },
          [&](ProcessBlock& b, int32_t, int32_t) {
              if (!pointsOf(b, kActualResonanceId).empty())
                  resonanceBlocks.push_back(block);
              if (!pointsOf(b, kBandLocationId).empty())
                  bandBlocks.push_back(block);
              ++block;
          });
    // A period is 48000 / 60 = 800 samples, and a value goes out in the block that completes it.
    // The eighth period ends at sample 6400, exactly the end of block 24, so 24 is listed and not
    // 25; the ninth ends at 7200, inside block 28.
    EXPECT_EQ(resonanceBlocks, (std::vector<int>{0, 3, 6, 9, 12, 15, 18, 21, 24, 28}));
    // The step is chosen once and then stays, so later looks at it find nothing new to send.
    EXPECT_EQ(bandBlocks, std::vector<int>{0});
}

TEST(BrisanoKernel, AStepChangeSendsAllThreeValues)
{
    Processor p({LYR3::kSample64, 2, 44100.0, 4096});
    p.set({{kSyncEnableId, 0.0}, {kGlideId, 0.0}});
    std::vector<double> band, frequency, resonance;
    // All 4096 samples form a single block, so the vectors hold everything the kernel reported for
    // this run.
    p.run(sineSignal(2, 4096, 250, 44100), 4096, [](ProcessBlock& b, int32_t, int32_t) {
        b.inputEvents().addNoteOn(0, 38, 1.0f);
    },
          [&](ProcessBlock& b, int32_t, int32_t) {
              band = pointsOf(b, kBandLocationId);
              frequency = pointsOf(b, kActualFrequencyId);
              resonance = pointsOf(b, kActualResonanceId);
          });
    EXPECT_EQ(band, std::vector<double>{2.0 / 15});
    // The step's values with Glide 0, then again from their own records.
    ASSERT_EQ(frequency.size(), 2u);
    EXPECT_EQ(frequency[0], double(kDefaultCutoffSteps[0][2]));
    EXPECT_EQ(frequency[1], frequency[0]);
    ASSERT_EQ(resonance.size(), 2u);
    EXPECT_EQ(resonance[0], double(kDefaultResonanceSteps[0][2]));
}

TEST(BrisanoKernel, WithoutAnOutputListTheValuesAreStillTracked)
{
    Processor p({LYR3::kSample32, 2, 44100.0});
    p.set({{kSyncEnableId, 0.0}});
    // Without a list the change to step 5 can't be sent, but the kernel still has to note it as
    // handled. Otherwise the next block with a list would report a step that did not change there.
    p.block().setHasOutputChanges(false);
    p.run(sineSignal(2, 1024, 250, 44100), 1024,
          [](ProcessBlock& b, int32_t, int32_t) { b.inputEvents().addNoteOn(0, 41, 1.0f); });
    p.block().setHasOutputChanges(true);
    std::vector<double> band;
    p.run(sineSignal(2, 1024, 250, 44100), 1024, {},
          [&](ProcessBlock& b, int32_t, int32_t) { band = pointsOf(b, kBandLocationId); });
    EXPECT_TRUE(band.empty());
}

TEST(BrisanoKernel, FlushSettlesWithoutAudioOrOutputs)
{
    Processor p;
    p.block().clearInputs();
    p.block().inputChanges().add(kOutputId, 0, 0.3);
    p.block().inputChanges().add(kPatternId, 0, 1.0);
    // A block of no samples, by which a host delivers parameter changes without audio. No time
    // passes for a glide, so the ramps must land on their targets at once.
    p.block().beginBlock(0);
    ASSERT_EQ(p.audio->process(&p.block().data()), LYR3::kResultOk);
    EXPECT_EQ(p.block().outputChanges().parameterCount(), 0);
    EXPECT_EQ(p.effect().ramps().changedCount(), 0);
    const KernelParameters& k = (p.kernel<float, 2>())->kernelParameters();
    EXPECT_EQ(k.output, 0.3);
    // Pattern runs from 0 to 7, so the normalized 1.0 selects the last of the eight.
    EXPECT_EQ(k.pattern, 7);
}

TEST(BrisanoKernel, SilentInputPassesButTheStepMoves)
{
    Processor p({LYR3::kSample32, 2, 48000.0});
    p.set({{kSyncRateId, 4.0 / 17.0}});
    standAt(p, 120, 1.25);
    std::vector<double> band;
    const Signal out = p.run(constant(2, 1024, 0.0), 1024,
                             [](ProcessBlock& b, int32_t, int32_t) { b.setInputSilence(3); },
                             [&](ProcessBlock& b, int32_t, int32_t) {
                                 band = pointsOf(b, kBandLocationId);
                                 EXPECT_EQ(b.outputSilence(), 3u);
                             });
    EXPECT_EQ(out, constant(2, 1024, 0.0));
    // Position 1.25 at 0.25 per step is step 5, found although the filters are skipped.
    EXPECT_EQ(band, std::vector<double>{5.0 / 15});
    EXPECT_EQ((p.kernel<float, 2>())->filterState().sampleCounter, 8192u); // from the set-up only
}

TEST(BrisanoKernel, RandomDeviationStaysInRangeAndFollowsTheSeed)
{
    auto frequencies = [](SeedSource seed) {
        Processor p({LYR3::kSample32, 1, 48000.0, 1024}, seed);
        p.set({{kSyncRateId, 5.0 / 17.0}, {kCutoffRandomnessId, 1.0}, {kGlideId, 0.0}});
        p.play(200.0);
        std::vector<double> values;
        p.run(sineSignal(1, 48000 * 4, 300, 48000), 1024, {}, [&](ProcessBlock& b, int32_t, int32_t) {
            for (double v : pointsOf(b, kActualFrequencyId))
                values.push_back(v);
        });
        return values;
    };
    // Equal seeds must repeat the whole series of reported values, which is what makes the other
    // renders in these tests repeatable; another seed must change it.
    const auto a = frequencies(fixedSeed), b = frequencies(fixedSeed);
    const auto c = frequencies([] { return 99u; });
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // Four seconds with about 60 looks a second leave ample room above 100, so the range check
    // below can't pass on an empty or tiny series.
    ASSERT_GT(a.size(), 100u);
    bool someAway = false;
    for (double v : a) {
        EXPECT_GE(v, 0.0);
        EXPECT_LE(v, 1.0);
        someAway = someAway || std::fabs(v - 0.5) > 0.2;
    }
    EXPECT_TRUE(someAway);
}

TEST(BrisanoKernel, LoadStepDrawsOnlyForAmountsInUse)
{
    KernelParameters params(48000);
    params.apply(cutoffStepId(0, 4), 0.6);
    params.apply(resonanceStepId(0, 4), 0.4);
    // Three states with the same seed, so each starts from the same random sequence and differs
    // just in the amounts in force when it loads a step.
    FilterState<double, 1> plain(7), withCutoff(7), withBoth(7);
    plain.loadStep(4, params);
    EXPECT_EQ(plain.cutoffTarget, 0.6);
    EXPECT_EQ(plain.resonanceTarget, 0.4);
    // Comparing engines compares their whole state, so even one number drawn and thrown away would
    // show.
    EXPECT_EQ(plain.randomEngine, std::mt19937(7)); // nothing drawn

    params.apply(kCutoffRandomnessId, 0.4); // amount 0.2
    std::mt19937 engine(7);
    // A distribution may keep a second value for its next call, so a fresh one stands next to the
    // fresh engine to reproduce the very first draw.
    std::normal_distribution<double> normal(0.0, 1.0);
    withCutoff.loadStep(4, params);
    EXPECT_DOUBLE_EQ(withCutoff.cutoffTarget, std::clamp(0.6 + normal(engine) * 0.2, 0.0, 1.0));
    // Resonance randomness is still 0, so its target has to be the plain step value.
    EXPECT_EQ(withCutoff.resonanceTarget, 0.4);

    params.apply(kResonanceRandomnessId, 1.0);
    // Two thousand loads run through all 16 steps many times and give large deviations the chance
    // to occur, so the clamp is tested at both ends.
    for (int i = 0; i < 2000; ++i) {
        withBoth.loadStep(uint32_t(i % 16), params);
        ASSERT_GE(withBoth.cutoffTarget, 0.0);
        ASSERT_LE(withBoth.cutoffTarget, 1.0);
        ASSERT_GE(withBoth.resonanceTarget, 0.0);
        ASSERT_LE(withBoth.resonanceTarget, 1.0);
    }
}

TEST(BrisanoKernel, BlocksAHostShouldNotSend)
{
    Processor p;
    const Signal in = sineSignal(2, 256, 300, 44100);
    // No buses: nothing is read, nothing breaks.
    LYR3::ProcessData& d = p.block().data();
    p.block().beginBlock(256);
    // The counts are kept and put back because the same process data serves the later blocks of
    // this test.
    const int32_t inputs = d.inputCount, outputs = d.outputCount;
    d.inputCount = 0;
    d.outputCount = 0;
    EXPECT_EQ(p.audio->process(&d), LYR3::kResultOk);
    d.inputCount = inputs;
    d.outputCount = outputs;
    // An event list that announces more than it holds, and absurd transport values.
    class ShortList : public LYR3::Host::EventList {
    public:
        // The list claims the largest possible count but holds one note, so the kernel has to cope
        // with events it asks for and doesn't get.
        int32_t eventCount() override { return std::numeric_limits<int32_t>::max(); }
    };
    // Sync Enable is on by default, so the NaN tempo and the infinite position really enter the
    // step calculation. The output must stay finite all the same.
    p.play(std::numeric_limits<double>::quiet_NaN());
    p.block().context().projectTimeMusic = -std::numeric_limits<double>::infinity();
    const Signal out = p.run(in, 256, [](ProcessBlock& b, int32_t, int32_t) { b.inputEvents().addNoteOn(3, 36, 1); });
    for (const auto& c : out)
        for (double x : c)
            ASSERT_TRUE(std::isfinite(x));
    ShortList list;
    list.addNoteOn(0, 40, 1.0f);
    p.block().beginBlock(256);
    d.inputEvents = &list;
    EXPECT_EQ(p.audio->process(&d), LYR3::kResultOk);
}

} // namespace
} // namespace Corvane::Lyr::Brisano::Testing
