// Tarrow's processor through the host interfaces: buses (the event input included),
// arrangements, Bypass smoothing, notes through the process call, state and program data.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "source/tarrow/tarrowparameters.h"
#include "tests/tarrow/tarrowhost.h"

namespace Corvane::Lyr::Tarrow::Testing {
namespace {

// Each character is narrowed to one byte, which is enough for the plain ASCII names compared here.
// The loop relies on the name's terminating zero.
std::string busName(const LYR3::BusInfo& info)
{
    std::string s;
    for (const char16_t* p = info.name; *p; ++p)
        s += char(*p);
    return s;
}

TEST(TarrowProcessor, BusesAsTheHostSeesThem)
{
    Processor p;
    EXPECT_EQ(p.component->countBuses(LYR3::kAudio, LYR3::kInput), 1);
    EXPECT_EQ(p.component->countBuses(LYR3::kAudio, LYR3::kOutput), 1);
    EXPECT_EQ(p.component->countBuses(LYR3::kEvent, LYR3::kInput), 1);
    EXPECT_EQ(p.component->countBuses(LYR3::kEvent, LYR3::kOutput), 0);
    LYR3::BusInfo info{};
    ASSERT_EQ(p.component->describeBus(LYR3::kEvent, LYR3::kInput, 0, &info), LYR3::kResultOk);
    EXPECT_EQ(info.mediaType, LYR3::kEvent);
    EXPECT_EQ(info.direction, LYR3::kInput);
    EXPECT_EQ(info.channelCount, 1);
    EXPECT_EQ(busName(info), "Event Input");
    EXPECT_EQ(info.busType, LYR3::kMainBus);
    EXPECT_EQ(info.flags, LYR3::kDefaultActive);
    // There is one event input, so index 1 is already out of range and must give an error, not a
    // second bus.
    EXPECT_EQ(p.component->describeBus(LYR3::kEvent, LYR3::kInput, 1, &info), LYR3::kInvalidArgument);
    ASSERT_EQ(p.component->describeBus(LYR3::kAudio, LYR3::kInput, 0, &info), LYR3::kResultOk);
    EXPECT_EQ(busName(info), "Audio Input");
    ASSERT_EQ(p.component->describeBus(LYR3::kAudio, LYR3::kOutput, 0, &info), LYR3::kResultOk);
    EXPECT_EQ(busName(info), "Audio Output");
    EXPECT_EQ(info.channelCount, 2);
    LYR3::SpeakerArrangement a = 0;
    EXPECT_EQ(p.audio->busArrangement(LYR3::kInput, 0, &a), LYR3::kResultOk);
    // 3 is the arrangement the fixture negotiated for its two channels, one bit for each.
    EXPECT_EQ(a, 3u);
    EXPECT_EQ(p.audio->latencySamples(), 0u);
    EXPECT_EQ(p.audio->tailSamples(), 0u);
    auto requirements = LYR3::InterfacePtr<LYR3::IProcessContextRequirements>::query(p.object.get());
    ASSERT_TRUE(requirements);
    EXPECT_EQ(requirements->processContextRequirements(), 0u);
    uint8_t id[16] = {};
    EXPECT_EQ(p.component->queryControllerClassId(id), LYR3::kResultOk);
    // A host uses this id to create the matching controller, so the processor has to report
    // exactly the id that the controller is known by.
    EXPECT_TRUE(kControllerClassId.matches(id));
}

TEST(TarrowProcessor, EventBusActivationDoesNotGateNotes)
{
    Processor p;
    // The bus is switched off before the note is sent, and the note must open the gate all the
    // same.
    EXPECT_EQ(p.component->setBusActive(LYR3::kEvent, LYR3::kInput, 0, false), LYR3::kResultOk);
    p.events().addNoteOn(0, 60, 1.0f);
    const auto out = p.process(512);
    // The fixture feeds a constant 1.0, so the output is the gate's gain itself: shut at the
    // note's own sample, fully open by the end of the block.
    EXPECT_EQ(out[0], 0.0);
    EXPECT_EQ(out[511], 1.0);
}

TEST(TarrowProcessor, BusArrangements)
{
    Processor p;
    ASSERT_EQ(p.component->setComponentActive(false), LYR3::kResultOk); // arrangements are negotiated while inactive
    // The cases run in order on one processor. Input and output must be one bus each with the same
    // arrangement, and widths are accepted up to six channels (0x3f) but not seven (0x7f). The
    // empty arrangement comes last because the checks after the loop read what it leaves.
    const struct {
        std::vector<LYR3::SpeakerArrangement> in, out;
        int32_t result;
    } cases[] = {
        {{3}, {3}, LYR3::kResultOk},
        {{1}, {1}, LYR3::kResultOk},
        {{0x3f}, {0x3f}, LYR3::kResultOk},
        {{0x7f}, {0x7f}, LYR3::kResultFalse},
        {{3}, {1}, LYR3::kResultFalse},
        {{3, 3}, {3}, LYR3::kResultFalse},
        {{}, {}, LYR3::kResultFalse},
        {{0}, {0}, LYR3::kResultOk},
    };
    for (const auto& c : cases) {
        // The call takes pointers to data it may change, so each case hands over copies.
        auto in = c.in, out = c.out;
        EXPECT_EQ(p.audio->acceptBusArrangements(in.data(), int32_t(in.size()), out.data(), int32_t(out.size())),
                  c.result)
            << (c.in.empty() ? 0 : c.in[0]);
    }
    EXPECT_TRUE(p.peer->received.empty());
    // The empty arrangement leaves no kernel: blocks pass through.
    LYR3::SpeakerArrangement a = 0;
    EXPECT_EQ(p.audio->busArrangement(LYR3::kOutput, 0, &a), LYR3::kResultOk);
    EXPECT_EQ(a, 0u);
}

// Both sample types and one to six channels must give the same envelope. The note starts at sample
// 10 with velocity 0.5 and ends at 400.
TEST(TarrowProcessor, NotesGateEveryWidthAndSampleType)
{
    for (int32_t size : {LYR3::kSample32, LYR3::kSample64})
        for (int32_t channels = 1; channels <= 6; ++channels) {
            Processor p(size, channels);
            p.events().addNoteOn(10, 60, 0.5f);
            p.events().addNoteOff(400, 60);
            const auto out = p.process(1024);
            EXPECT_EQ(out[10], 0.0);
            // The opening ramp takes 240 samples, 5 ms at 48000. Sample 130 is 120 samples into
            // it, half way to 0.5, so 0.25. The tolerance allows for 32-bit rounding.
            EXPECT_NEAR(out[130], 0.5 * 120 / 240, 1e-6);
            EXPECT_EQ(out[399], 0.5);
            // The note ended 300 samples earlier, so the closing ramp has run out.
            EXPECT_EQ(out[700], 0.0);
            for (int32_t c = 1; c < channels; ++c)
                for (int32_t i = 0; i < 1024; ++i) {
                    // The helper returns channel 0 alone; the other channels are read from the
                    // block, which still holds the output. They must equal channel 0 exactly,
                    // since one gain serves all channels.
                    const double v = size == LYR3::kSample64 ? p.block.output64(c)[i] : p.block.output32(c)[i];
                    ASSERT_EQ(v, out[size_t(i)]) << c << " " << i;
                }
        }
}

TEST(TarrowProcessor, BypassGlidesInHalfItsRampThenPassesThrough)
{
    // The Bypass ramp is a hundredth of a second; stepped twice per block it arrives at
    // half of it, the block's wet gain taken after the first step.
    for (double rate : {48000.0, 96000.0}) {
        Processor p(LYR3::kSample64, 2, rate);
        p.events().addNoteOn(0, 60, 1.0f);
        // The gate is given time to open fully, so that in the next block Bypass is the one thing
        // that changes the level.
        p.process(2048);
        p.block.inputChanges().add(kBypassId, 0, 1.0);
        const double ramp = std::trunc(rate / 100);
        // At 48000 the ramp is 480 samples, so b is 256 / 480 = 0.533 and the output 0.467. At
        // 96000 it is 960, which gives 0.267 and 0.733.
        const double b = std::min(1.0, 256 / ramp);
        const auto faded = p.process(256);
        // Input and gate gain are both 1.0, so the output is the wet gain alone. If dry signal
        // were mixed in during the glide, the level would come out above this.
        EXPECT_NEAR(faded[0], 1.0 - b, 1e-12) << rate;
        // The last sample equals the first: the wet gain is constant within a block and does not
        // slide from sample to sample.
        EXPECT_NEAR(faded[255], 1.0 - b, 1e-12) << rate;
        // Two steps a block bring the slower case, 96000, to 0.533 after the first block and to
        // the end in the second, so four more blocks are ample.
        for (int i = 0; i < 4; ++i)
            p.process(256);
        // Settled at 1: the input unchanged (1.0), although the gate still holds.
        p.block.fillInput(0.25);
        EXPECT_EQ(p.process(256), std::vector<double>(256, 0.25)) << rate;
    }
}

TEST(TarrowProcessor, ReactivationShutsTheGateAndKeepsTheValues)
{
    Processor p;
    // With Velocity To Vca at 0 the velocity has no say, so a note of 0.25 opens the gate to 1.0.
    // At the default of 1 it would reach 0.25.
    p.block.inputChanges().add(kVelocityToVcaId, 0, 0.0);
    p.events().addNoteOn(0, 60, 0.25f);
    EXPECT_EQ(p.process(1024)[1023], 1.0);
    EXPECT_EQ(p.component->setComponentActive(false), LYR3::kResultOk);
    EXPECT_EQ(p.component->setComponentActive(true), LYR3::kResultOk);
    // The note was still held when the processor was deactivated. Silence from the first sample
    // shows that it was forgotten and not faded out.
    EXPECT_EQ(p.process(256), std::vector<double>(256, 0.0));
    p.events().addNoteOn(0, 60, 0.25f);
    EXPECT_EQ(p.process(1024)[1023], 1.0); // Velocity To Vca still 0
}

TEST(TarrowProcessor, SavedStateAtTheDefaults)
{
    Processor p;
    const Bytes state = p.save();
    // 16 bytes of header, 8 of chunk tag and length, 148 of bank header, then a program chunk of
    // 56 bytes plus 7 values of 4 make 256.
    EXPECT_EQ(state.size(), 256u);
    EXPECT_EQ(state, tarrowState(kProcessorDefaultValues, false));
}

TEST(TarrowProcessor, StateRoundTripAfterTheGlide)
{
    Processor p;
    const std::vector<float> values = {0.1f, 0.2f, 0.3f, 0.0f, 0.5f, 0.6f, 0.7f};
    ASSERT_EQ(p.load(tarrowState(values, true)), LYR3::kResultOk);
    // Loaded values are approached over time, so the state is saved after enough samples for them
    // to have arrived. Then it must match byte for byte.
    p.process(1024);
    EXPECT_EQ(p.save(), tarrowState(values, true));
}

TEST(TarrowProcessor, BypassFlagPassesTheInputThroughWithinAHundredthOfASecond)
{
    Processor p;
    ASSERT_EQ(p.load(tarrowState(kProcessorDefaultValues, true)), LYR3::kResultOk);
    // 480 samples are a hundredth of a second at 48000, the full length of the Bypass ramp.
    p.process(480);
    p.block.fillInput(0.5);
    // A note starting here would make the gate rise from 0. A flat 0.5 from the first sample shows
    // that the gate has no part in the output.
    p.events().addNoteOn(0, 60, 1.0f);
    EXPECT_EQ(p.process(256), std::vector<double>(256, 0.5));
}

TEST(TarrowProcessor, ShortAndLongProgramsInAState)
{
    Processor p;
    // Two values change two ids; Bypass still follows the flag.
    ASSERT_EQ(p.load(tarrowState({0.5f, 0.5f}, true)), LYR3::kResultOk);
    p.process(1024);
    // The five values that were not sent keep the processor's defaults, of which Mode and Velocity
    // To Vca are 1.
    EXPECT_EQ(p.save(), tarrowState({0.5f, 0.5f, 0, 1, 0, 0, 1}, true));
    // An eighth value gives way to the flag; values beyond it reach nothing.
    ASSERT_EQ(p.load(tarrowState({0.1f, 0.1f, 0.1f, 0.0f, 0.1f, 0.1f, 0.1f, 1.0f, 0.9f, 0.9f, 0.9f}, false)),
              LYR3::kResultOk);
    p.process(1024);
    EXPECT_EQ(p.save(), tarrowState({0.1f, 0.1f, 0.1f, 0.0f, 0.1f, 0.1f, 0.1f}, false));
    // Loaded values are limited to 0..1; a value that is no number gives the default.
    ASSERT_EQ(p.load(tarrowState({5.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), 0.0f,
                                  std::numeric_limits<float>::infinity(), 0.0f, std::numeric_limits<float>::quiet_NaN()},
                                 false)),
              LYR3::kResultOk);
    p.process(1024);
    // 5 and infinity are limited to 1, and -1 to 0. The two values that are no numbers take
    // different defaults, 0 for Release and 1 for Velocity To Vca, so a fixed substitute would be
    // noticed.
    EXPECT_EQ(p.save(), tarrowState({1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 1.0f}, false));
}

TEST(TarrowProcessor, RefusedStatesChangeNothing)
{
    Processor p;
    Bytes otherId = tarrowState({0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f}, true, 0, "AH90");
    Bytes truncated = tarrowState({0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f}, true);
    // Three bytes less cut into the last float, while the lengths in the headers still promise all
    // of it.
    truncated.resize(truncated.size() - 3);
    const Bytes refused[] = {
        otherId,
        truncated,
        programChunk({0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f}), // a single program, no bank
        frameworkRecord({{0, 0.9}, {1, 0.9}}),                     // the framework's own record
        tarrowState({0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f}, true, 1),  // no program 1
        tarrowState({0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f}, true, -1),
        {},
    };
    for (const Bytes& b : refused)
        EXPECT_EQ(p.load(b), LYR3::kResultFalse) << b.size();
    // Loads take effect during processing, so a block is run before the check; otherwise a refused
    // state that had been queued could go unseen.
    p.process(1024);
    EXPECT_EQ(p.save(), tarrowState(kProcessorDefaultValues, false));
}

// No block is processed between the two loads. Nothing of the first may remain, the Bypass flag
// included.
TEST(TarrowProcessor, OnlyTheLastOfTwoLoadsIsApplied)
{
    Processor p;
    ASSERT_EQ(p.load(tarrowState({0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f}, true)), LYR3::kResultOk);
    ASSERT_EQ(p.load(tarrowState({0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f}, false)), LYR3::kResultOk);
    p.process(1024);
    EXPECT_EQ(p.save(), tarrowState({0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f}, false));
}

TEST(TarrowProcessor, ProgramDataIsAppliedAndForwarded)
{
    Processor p;
    ASSERT_EQ(p.importProgram(programChunk({0.1f, 0.2f, 0.3f, 0.0f, 0.5f, 0.6f, 0.7f})), LYR3::kResultOk);
    ASSERT_EQ(p.peer->received.size(), 1u);
    EXPECT_EQ(p.peer->received[0].id, "OnSetProgramData");
    EXPECT_EQ(p.peer->received[0].integers["DataPoints"], 7);
    // Seven values of 4 bytes each.
    EXPECT_EQ(p.peer->received[0].binaries["Data"].size(), 28u);
    float first = 0;
    // The chunk stores big-endian floats, but the message carries them in the machine's own byte
    // order, so a plain copy of the first 4 bytes gives the value back.
    std::memcpy(&first, p.peer->received[0].binaries["Data"].data(), 4);
    EXPECT_EQ(first, 0.1f);
    p.process(1024);
    // Seven values say nothing about Bypass, so it stays off.
    EXPECT_EQ(p.save(), tarrowState({0.1f, 0.2f, 0.3f, 0.0f, 0.5f, 0.6f, 0.7f}, false));

    // An eighth value sets Bypass.
    ASSERT_EQ(p.importProgram(programChunk({0.1f, 0.2f, 0.3f, 0.0f, 0.5f, 0.6f, 0.7f, 1.0f})), LYR3::kResultOk);
    p.process(1024);
    EXPECT_EQ(p.save(), tarrowState({0.1f, 0.2f, 0.3f, 0.0f, 0.5f, 0.6f, 0.7f}, true));

    // Opaque data: nothing to apply, and an empty message.
    ASSERT_EQ(p.importProgram(opaqueProgramChunk({1, 2, 3, 4})), LYR3::kResultOk);
    ASSERT_EQ(p.peer->received.size(), 3u);
    // The message is sent even with no values, and the controller answers it with a restart.
    EXPECT_EQ(p.peer->received[2].integers["DataPoints"], 0);
    EXPECT_TRUE(p.peer->received[2].binaries["Data"].empty());

    // Unreadable data: refused, nothing sent.
    EXPECT_EQ(p.importProgram(programChunk({0.5f}, "Pemm")), LYR3::kResultFalse);
    EXPECT_EQ(p.importProgram({}), LYR3::kResultFalse);
    // The count stays at 3 after two refusals, so a program is forwarded only once it has been
    // read.
    EXPECT_EQ(p.peer->received.size(), 3u);
    p.process(1024);
    // Opaque and refused data leave the earlier program in place, including the Bypass its eighth
    // value set.
    EXPECT_EQ(p.save(), tarrowState({0.1f, 0.2f, 0.3f, 0.0f, 0.5f, 0.6f, 0.7f}, true));
}

} // namespace
} // namespace Corvane::Lyr::Tarrow::Testing
