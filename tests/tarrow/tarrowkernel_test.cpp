// Tarrow's kernel on a constant input: note events at their offsets, the 256-note
// intake, hostile offsets and velocities, bypassed and silent blocks, Mode across blocks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "source/tarrow/tarrowkernel.h"
#include "source/tarrow/tarrowparameters.h"
#include "tools/hostobjects/processblock.h"

namespace Corvane::Lyr::Tarrow {
namespace {

using LYR3::Processor::ParameterRampSet;

// With an input of 1.0 the output equals the gain, so expected samples below are written as whole
// multiples of this step: 30 samples into an attack at velocity 1 the output is 30 / 240 = 0.125.
constexpr double kStep = 1.0 / 240; // the shortest attack's step at 48 kHz

// A kernel over ramps at the processor's defaults (attack and release 240 samples, Mode 1,
// Velocity To Vca 1), fed blocks of a constant input.
template <class T = float, int N = 2>
struct Rig {
    // T picks the block's sample size and N its input and output channel counts, so the buffers
    // agree with the kernel's own template arguments.
    explicit Rig(int32_t maxBlock = 4096, double rate = 48000.0)
        : block(sizeof(T) == 4 ? LYR3::kSample32 : LYR3::kSample64, N, N, maxBlock)
    {
        // The defaults go in before the kernel is built from these ramps and before
        // applyAllParameters hands it every value.
        for (uint32_t id = 0; id < kParameterCount; ++id)
            ramps.setDefault(id, kProcessorDefaults[id]);
        ramps.reserveChanged();
        kernel = std::make_unique<KernelProcessor<T, N>>(ramps, rate);
        kernel->applyAllParameters(ramps);
        // A constant 1.0 turns each output sample into the gain itself, so tests read the envelope
        // straight from the output.
        block.fillInput(1.0);
    }

    // A value as a loaded state gives it, settled before the next block.
    void set(uint32_t id, double v)
    {
        // Nothing is put on the changed list here, so the kernel has to be told of the value by
        // hand; a ramp set without the second call would leave it on the old one.
        ramps.find(id)->setImmediate(v);
        kernel->applyParameter(id, *ramps.find(id));
    }
    // A moving value, as the process entry queues it.
    void glide(uint32_t id, double v, int32_t length)
    {
        LYR3::Processor::ParameterRamp* r = ramps.find(id);
        // The ramp goes on the changed list only if queueValue reports that there is something to
        // move; processBlock then works through that list.
        if (r->queueValue(v, v, length))
            ramps.markChanged(id, *r);
    }

    // One block with the events added by the caller; the outputs keep a marker where
    // nothing was written.
    bool run(int32_t n)
    {
        block.beginBlock(n);
        // -99 lies outside any gain the tests expect, so an untouched buffer can be told from one
        // the kernel filled with 0.0.
        block.fillOutput(-99.0);
        const bool wrote = kernel->processBlock(block.data(), ramps);
        // The kernel has read the list by now; without clearing it the same notes would act again
        // in the next block. The result tells whether the kernel wrote the outputs.
        block.inputEvents().clear();
        return wrote;
    }
    std::vector<double> out(int32_t n, int c = 0)
    {
        // Samples are widened to double, so float and double rigs are compared with the same
        // expected numbers.
        std::vector<double> v(static_cast<size_t>(n));
        for (int32_t i = 0; i < n; ++i)
            v[size_t(i)] = double(block.template output<T>(c)[i]);
        return v;
    }
    std::vector<double> runOut(int32_t n)
    {
        EXPECT_TRUE(run(n));
        return out(n);
    }
    LYR3::Host::EventList& events() { return block.inputEvents(); }
    const GateState<T>& gate() const { return kernel->gateState(); }

    // Declared before the kernel that is built from it, so it is destroyed after the kernel.
    ParameterRampSet ramps;
    std::unique_ptr<KernelProcessor<T, N>> kernel;
    LYR3::Host::ProcessBlock block;
};

// A block of zero samples still finishes the parameter changes: the ramp, queued over 100000
// samples, lands on 0.5 at once, the changed list empties, and the outputs keep their marker
// because processBlock returns false.
TEST(TarrowKernel, ACallWithoutSamplesMovesChangingParametersToTheirEnd)
{
    Rig<> rig;
    rig.glide(kAttackId, 0.5, 100000);
    rig.events().addNoteOn(0, 60, 1.0f);
    rig.block.beginBlock(0);
    rig.block.fillOutput(-99.0);
    EXPECT_FALSE(rig.kernel->processBlock(rig.block.data(), rig.ramps));
    EXPECT_EQ(rig.ramps.changedCount(), 0);
    EXPECT_EQ(rig.ramps.find(kAttackId)->currentValue(), 0.5);
    EXPECT_EQ(rig.out(4), (std::vector<double>(4, -99.0)));
    // The block was processed without run(), which would have cleared the list, so the note is
    // removed here and added afresh. Its attack must then use the settled value: 0.5 of the 24000
    // samples that a value of 1.0 gives at 48 kHz.
    rig.events().clear();
    rig.events().addNoteOn(0, 60, 1.0f);
    rig.runOut(16);
    EXPECT_EQ(rig.gate().attackLength, 12000);
}

// The offsets cover the first and last sample of a 64-sample block, its middle, and 64, one past
// the end, which has to act at sample 0 of the second block. Joining both blocks lets one formula
// check them all.
TEST(TarrowKernel, ASingleNoteOnActsAtItsOffset)
{
    for (int32_t offset : {0, 1, 31, 63, 64}) {
        Rig<> rig;
        rig.events().addNoteOn(offset, 60, 1.0f);
        const auto first = rig.runOut(64);
        const auto second = rig.runOut(64);
        std::vector<double> all(first);
        all.insert(all.end(), second.begin(), second.end());
        // The sample at the offset still has gain 0 and the first step shows one sample later: for
        // offset 63 the whole first block is 0 and sample 64 is 1 / 240.
        for (int32_t i = 0; i <= offset; ++i)
            ASSERT_EQ(all[size_t(i)], 0.0) << offset << " " << i;
        for (int32_t i = offset + 1; i < 128; ++i)
            ASSERT_NEAR(all[size_t(i)], (i - offset) * kStep, 1e-6) << offset << " " << i;
    }
}

TEST(TarrowKernel, NoteOnThenNoteOffInOneBlock)
{
    Rig<> rig;
    rig.events().addNoteOn(10, 60, 1.0f);
    rig.events().addNoteOff(40, 60);
    const auto out = rig.runOut(64);
    for (int i = 0; i <= 10; ++i)
        EXPECT_EQ(out[size_t(i)], 0.0) << i;
    // The attack starts at 10, so sample 39 is 29 steps up and sample 40 is 30 steps up, 0.125.
    // The release spreads that 0.125 over the full 240 samples, so a low starting level falls more
    // slowly, not for a shorter time.
    EXPECT_NEAR(out[39], 29 * kStep, 1e-6);
    // The release starts from the envelope reached at 40 and falls over 240 samples.
    const double env = 30 * kStep;
    EXPECT_NEAR(out[40], env, 1e-6);
    EXPECT_NEAR(out[41], env - env / 240, 1e-6);
    EXPECT_NEAR(rig.gate().releaseStep, env / 240, 1e-12);
}

TEST(TarrowKernel, NoteOffWhileHoldingReleasesAtItsOffset)
{
    Rig<> rig;
    rig.events().addNoteOn(0, 60, 1.0f);
    // 512 samples outlast the attack of 240, so the gate is holding at 1 when the note-off comes.
    rig.runOut(512);
    rig.events().addNoteOff(40, 61); // another pitch ends the hold too
    const auto out = rig.runOut(300);
    for (int i = 0; i < 41; ++i)
        ASSERT_EQ(out[size_t(i)], 1.0) << i;
    EXPECT_NEAR(out[41], 1.0 - kStep, 1e-6);
    // Sample 160 is 120 of 240 release steps past 40, hence half; sample 280 ends the release and
    // must be exactly 0, with no rounding left over.
    EXPECT_NEAR(out[160], 0.5, 1e-6);
    EXPECT_EQ(out[280], 0.0);
}

// A note-on during the hold starts no new attack but replaces the level. The change covers the
// whole block: the 20 samples before the note's offset are already 0.5 too.
TEST(TarrowKernel, NoteOnWhileHoldingTakesTheNewLevelAtOnce)
{
    Rig<> rig;
    rig.events().addNoteOn(0, 60, 1.0f);
    rig.runOut(512);
    rig.events().addNoteOn(20, 60, 0.5f);
    const auto out = rig.runOut(512);
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_EQ(out[i], 0.5) << i;
}

TEST(TarrowKernel, TwoNoteOnsAtOneOffsetActInListOrder)
{
    Rig<> rig;
    rig.events().addNoteOn(10, 60, 1.0f);
    rig.events().addNoteOn(10, 60, 0.5f);
    const auto out = rig.runOut(64);
    EXPECT_EQ(out[10], 0.0);
    // The second note-on wins, so the attack climbs towards 0.5 in steps of 0.5 / 240; sample 63
    // is 53 steps past 10, about 0.11.
    EXPECT_NEAR(out[11], 0.5 * kStep, 1e-7);
    EXPECT_NEAR(out[63], 0.5 * 53 * kStep, 1e-6);
}

TEST(TarrowKernel, NoteOffThenNoteOnAtOneOffsetAttacksFromTheEnvelope)
{
    Rig<> rig;
    rig.set(kAttackId, 0.5); // 12000 samples
    rig.events().addNoteOn(0, 60, 1.0f);
    // After 3000 of 12000 samples the envelope is near 0.25, well inside the attack, so both notes
    // meet a gate that is still rising.
    rig.runOut(3000);
    rig.events().addNoteOff(30, 60);
    rig.events().addNoteOn(30, 60, 1.0f);
    const auto out = rig.runOut(64);
    for (int i = 1; i < 64; ++i)
        ASSERT_GT(out[size_t(i)], out[size_t(i - 1)]) << i;
    // The new attack covers what is left to 1 in a full 12000 samples: from about 0.2525 at sample
    // 30 a step is 0.7475 / 12000. The remaining count proves the restart, as the first attack
    // would have under 9000 samples left.
    EXPECT_NEAR(out[31] - out[30], (1.0 - out[30]) / 12000, 1e-6);
    EXPECT_GT(rig.gate().attackRemaining, 11000);
}

TEST(TarrowKernel, AnEventAtTheBlockEndActsAtTheNextBlock)
{
    Rig<> rig;
    rig.events().addNoteOn(0, 60, 1.0f);
    rig.events().addNoteOff(64, 60);
    const auto first = rig.runOut(64);
    EXPECT_NEAR(first[63], 63 * kStep, 1e-6);
    // The release is already pending with nothing left to count down, so it starts with the next
    // block: its sample 0 still shows 64 steps and sample 1 the first fall.
    EXPECT_EQ(rig.gate().releaseCountdown, 0);
    const auto second = rig.runOut(64);
    const double env = 64 * kStep;
    EXPECT_NEAR(second[0], env, 1e-6);
    EXPECT_NEAR(second[1], env - env / 240, 1e-6);
}

TEST(TarrowKernel, OnlyTheFirst256NotesOfABlockAct)
{
    // 256 note-ons, then note-offs: only the note-ons are taken and the gate stays open.
    Rig<> rig;
    for (int i = 0; i < 256; ++i)
        rig.events().addNoteOn(i, 60, 1.0f);
    // These follow 256 note-ons in the list and so lie past the intake. If one of them acted, its
    // release would be over long before the end of the second block, where the gain is read.
    for (int i = 0; i < 44; ++i)
        rig.events().addNoteOff(300, 60);
    rig.runOut(512);
    const auto later = rig.runOut(512);
    EXPECT_EQ(later.back(), 1.0);

    // Events of other types do not count: the 256th note record is a note-off and acts.
    Rig<> other;
    for (int i = 0; i < 10; ++i) {
        LYR3::Event e{};
        e.type = LYR3::Event::kData;
        e.sampleOffset = 0;
        other.events().addEvent(&e);
    }
    // With the 10 data events before them, these 255 note-ons and the note-off make 266 events but
    // 256 notes, so the note-off is the last one taken. Its release ends at sample 540, inside the
    // second block.
    for (int i = 0; i < 255; ++i)
        other.events().addNoteOn(i, 60, 1.0f);
    other.events().addNoteOff(300, 60);
    other.runOut(512);
    EXPECT_EQ(other.runOut(512).back(), 0.0);
}

TEST(TarrowKernel, EventsOfOtherTypesAndMissingListsLeaveTheGateRunning)
{
    Rig<> rig;
    rig.events().addNoteOn(0, 60, 1.0f);
    rig.runOut(100);
    LYR3::Event e{};
    e.type = LYR3::Event::kData;
    e.sampleOffset = 5;
    rig.events().addEvent(&e);
    const auto withData = rig.runOut(50);
    EXPECT_NEAR(withData[0], 100 * kStep, 1e-6);
    // The block now offers no event list at all. The attack goes on from 150 steps and reaches 1
    // after 90 more samples, so sample 199 is holding.
    rig.block.setHasEvents(false);
    const auto withoutList = rig.runOut(200);
    EXPECT_NEAR(withoutList[0], 150 * kStep, 1e-6);
    EXPECT_EQ(withoutList[199], 1.0);
}

TEST(TarrowKernel, NotesOfSilentOrBypassedBlocksAreLost)
{
    Rig<> silent;
    silent.events().addNoteOn(0, 60, 1.0f);
    // One bit for each of the two channels: all inputs are flagged silent.
    silent.block.setInputSilence(0b11);
    EXPECT_FALSE(silent.run(64));
    EXPECT_EQ(silent.out(64), (std::vector<double>(64, -99.0)));
    silent.block.setInputSilence(0);
    // 256 samples are longer than the attack, so a note kept from the silent block would show
    // here.
    const auto after = silent.runOut(256);
    EXPECT_EQ(after, (std::vector<double>(256, 0.0)));

    Rig<> bypassed;
    bypassed.set(kBypassId, 1.0);
    bypassed.events().addNoteOn(0, 60, 1.0f);
    EXPECT_FALSE(bypassed.run(64));
    bypassed.set(kBypassId, 0.0);
    EXPECT_EQ(bypassed.runOut(256), (std::vector<double>(256, 0.0)));
}

TEST(TarrowKernel, BypassScalesTheGatedSignalOnceABlock)
{
    Rig<> rig;
    rig.events().addNoteOn(0, 60, 1.0f);
    rig.runOut(512);
    // Bypass 0 -> 1 over 512 samples: stepped by 256 for the wet gain (0.5), then again
    // on the changed list, which settles it.
    rig.glide(kBypassId, 1.0, 512);
    const auto half = rig.runOut(256);
    for (size_t i = 0; i < half.size(); ++i)
        ASSERT_EQ(half[i], 0.5) << i; // no dry part added
    // A bypassed block does not read its notes. Had this note-off been taken, the gate would be in
    // release or shut in the block after it, not at 1.
    rig.events().addNoteOff(0, 60);
    EXPECT_FALSE(rig.run(256)); // settled at 1: passed through, the note-off unseen
    rig.glide(kBypassId, 0.0, 8);
    const auto back = rig.runOut(256);
    EXPECT_EQ(back.back(), 1.0); // still holding
}

TEST(TarrowKernel, HostileOffsetsAreClampedIntoTheBlock)
{
    const int32_t kMin = std::numeric_limits<int32_t>::min();
    const int32_t kMax = std::numeric_limits<int32_t>::max();
    struct Event {
        bool on;
        int32_t offset;
    };
    // Offsets below 0 count as 0 and those above 64 as 64, the start of the next block. An offset
    // also cannot go behind the event before it: 50 followed by 10 gives 50 and 50, and kMax
    // followed by kMin gives 64 and 64.
    struct Case {
        std::vector<Event> events;
        int32_t start; // first sample at which the attack runs (gain 0 there), -1: none
    } cases[] = {
        {{{true, -5}}, 0},
        {{{true, kMin}}, 0},
        {{{true, 1000}}, 64},
        {{{true, kMax}}, 64},
        {{{false, 50}, {true, 10}}, 50},      // out of order: the note-on moves to 50
        {{{true, 40}, {true, kMin}}, 40},     // the second start replaces the first at 40
        {{{true, 100}, {true, 30}}, 64},      // both at the block end
        {{{false, kMax}, {true, kMin}}, 64},
    };
    for (const Case& c : cases) {
        Rig<float, 2> rig(64); // buffers of exactly one block
        for (const Event& e : c.events) {
            if (e.on)
                rig.events().addNoteOn(e.offset, 60, 1.0f);
            else
                rig.events().addNoteOff(e.offset, 60);
        }
        auto all = rig.runOut(64);
        const auto next = rig.runOut(64);
        all.insert(all.end(), next.begin(), next.end());
        for (int32_t i = 0; i < 128; ++i) {
            const double expected = i <= c.start ? 0.0 : (i - c.start) * kStep;
            ASSERT_NEAR(all[size_t(i)], expected, 1e-6) << c.events[0].offset << " sample " << i;
        }
    }
}

TEST(TarrowKernel, NoteOnsWithoutANumberForVelocityArePassedOver)
{
    for (float v : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                    -std::numeric_limits<float>::infinity()}) {
        Rig<> rig;
        rig.events().addNoteOn(0, 60, v);
        // NaN equals nothing, itself included, so a velocity that leaked into the gain would fail
        // this comparison.
        EXPECT_EQ(rig.runOut(64), (std::vector<double>(64, 0.0)));
        rig.events().addNoteOn(0, 60, v);
        rig.events().addNoteOn(10, 60, 1.0f); // the single note left: its countdown places it
        const auto out = rig.runOut(64);
        EXPECT_EQ(out[10], 0.0);
        EXPECT_NEAR(out[11], kStep, 1e-7);
    }
}

TEST(TarrowKernel, ModeAcrossBlocks)
{
    // Mode 0 (and 0.5, which the controller shows as "Note Off"): attack 240, hold 480,
    // release 240 across 64-sample blocks; the note-off changes nothing.
    for (double mode : {0.0, 0.5}) {
        Rig<> rig;
        rig.set(kModeId, mode);
        rig.events().addNoteOn(0, 60, 1.0f);
        std::vector<double> all;
        for (int b = 0; b < 20; ++b) {
            // Sample 5 of block 2 is sample 133 overall, in the middle of the attack. The timed
            // run stays as it was: hold from 240 up to 720, half way down at 840, closed at 960.
            if (b == 2)
                rig.events().addNoteOff(5, 60);
            const auto out = rig.runOut(64);
            all.insert(all.end(), out.begin(), out.end());
        }
        EXPECT_EQ(all[240], 1.0) << mode;
        EXPECT_EQ(all[719], 1.0) << mode;
        EXPECT_NEAR(all[840], 0.5, 1e-6) << mode;
        EXPECT_EQ(all[960], 0.0) << mode;
        EXPECT_EQ(all.back(), 0.0) << mode;
    }
    // Mode 1: open through every block until the note-off.
    Rig<> rig;
    rig.events().addNoteOn(0, 60, 1.0f);
    // 6400 samples, far more than the 720 after which the timed hold would have ended. The four
    // blocks after the note-off are 256 samples, enough for the release of 240.
    for (int b = 0; b < 100; ++b)
        rig.runOut(64);
    EXPECT_EQ(rig.runOut(64).back(), 1.0);
    rig.events().addNoteOff(0, 60);
    for (int b = 0; b < 4; ++b)
        rig.runOut(64);
    EXPECT_EQ(rig.runOut(64).back(), 0.0);
}

TEST(TarrowKernel, ParametersActAtTheirEndOfBlockValue)
{
    Rig<> rig;
    rig.glide(kAttackId, 1.0, 256);
    rig.glide(kVelocityToVcaId, 0.0, 256);
    // The note is at the very start of both glides, yet it takes their end values: attack 1.0
    // gives 24000 samples, and Velocity To Vca 0 gives level 1 in spite of a velocity of 0.25.
    rig.events().addNoteOn(0, 60, 0.25f);
    rig.runOut(256);
    EXPECT_EQ(rig.gate().attackLength, 24000);
    EXPECT_EQ(rig.gate().level, 1.0f);
}

TEST(TarrowKernel, IdsFromBypassOnChangeNoField)
{
    Rig<> rig;
    // A copy, taken before the calls, so that it cannot follow changes in the kernel.
    const GateParameters before = rig.kernel->gateParameters();
    LYR3::Processor::ParameterRamp ramp;
    ramp.setImmediate(0.77);
    for (uint32_t id : {7u, 8u, 100u})
        rig.kernel->applyParameter(id, ramp);
    const GateParameters& after = rig.kernel->gateParameters();
    EXPECT_EQ(after.attack, before.attack);
    EXPECT_EQ(after.release, before.release);
    EXPECT_EQ(after.holdLength, before.holdLength);
    EXPECT_EQ(after.holdUntilNoteOff, before.holdUntilNoteOff);
    EXPECT_EQ(after.noteToAttack, before.noteToAttack);
    EXPECT_EQ(after.noteToRelease, before.noteToRelease);
    EXPECT_EQ(after.velocityToLevel, before.velocityToLevel);
    EXPECT_EQ(after.wetGain, before.wetGain);
}

TEST(TarrowKernel, SampleTypesAgreeAndChannelsShareTheGain)
{
    Rig<float, 6> f;
    Rig<double, 6> d;
    for (int c = 0; c < 6; ++c)
        for (int i = 0; i < 1024; ++i) {
            // Each channel gets its own phase, so a channel that was mixed up with another would
            // show.
            const double x = std::sin(0.01 * i + c);
            f.block.input32(c)[i] = float(x);
            d.block.input64(c)[i] = x;
        }
    for (auto* events : {&f.events(), &d.events()}) {
        // On at 100, full at 340, off at 700, closed at 940: one block runs through attack, hold,
        // release and the closed gate.
        events->addNoteOn(100, 60, 0.7f);
        events->addNoteOff(700, 60);
    }
    ASSERT_TRUE(f.run(1024) && d.run(1024));
    for (int c = 0; c < 6; ++c)
        for (int i = 0; i < 1024; ++i) {
            const double x = std::sin(0.01 * i + c);
            const double gain = x == 0.0 ? 0.0 : d.block.output64(c)[i] / x;
            ASSERT_NEAR(f.block.output32(c)[i], d.block.output64(c)[i], 1e-6) << c << " " << i;
            const double x0 = std::sin(0.01 * i);
            // The gain is found by dividing by the input, which blows up rounding errors near zero
            // crossings, so it is compared only where both channels are well away from 0.
            if (std::fabs(x) > 0.1 && std::fabs(x0) > 0.1) {
                ASSERT_NEAR(gain, d.block.output64(0)[i] / x0, 1e-9) << c << " " << i;
            }
        }
}

} // namespace
} // namespace Corvane::Lyr::Tarrow
