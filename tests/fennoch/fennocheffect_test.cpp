// Fennoch's processor through its host interfaces: the state bytes, hostile chunks, ramp
// lengths and the half-length bypass, the channel-count messages, program data, and a
// fresh kernel per activation.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "fennochchunks.h"
#include "framework/interfaces/iprogramlistdata.h"
#include "framework/adapters/audioeffectadapter.h"
#include "source/classlist.h"
#include "source/fennoch/fennocheffect.h"
#include "tests/support/effecthost.h"

namespace Corvane::Lyr::Fennoch {
namespace {

using LYR3::Testing::ProcessorHost;
using LYR3::Testing::Signal;
using Testing::bankChunk;

// In id order and without Bypass, which a saved state carries in its header flag. Feedback 0.8,
// Tone 0.75, Sync on and Speed 0.3 differ from the controller's own defaults.
const std::vector<float> kDefaultValues = {0.8f, 0.5f, 0.75f, 1.0f, 0.3f, 1.0f, 1.0f, 1.0f, 1.0f};

// Sets just what varies between these tests; the other fields keep the defaults of Setup. Tests
// that arrange buses before activation clear activate on the result.
ProcessorHost::Setup at(double rate, int32_t sampleSize = LYR3::kSample32, int32_t channels = 2)
{
    ProcessorHost::Setup s;
    s.sampleRate = rate;
    s.sampleSize = sampleSize;
    s.channels = channels;
    return s;
}

// The cast is unchecked and holds because the hosts in these tests are made with
// createProcessorObject, whose audio object is the adapter around Effect. The reference is good
// only as long as h lives.
Effect& effectOf(ProcessorHost& h)
{
    return static_cast<LYR3::Processor::AudioEffectAdapter<Effect>*>(h.audio.get())->getEffect();
}

// Keeps what the processor tells the controller: message ids, "DataPoints" and the size
// of "Data".
class MessageLog : public LYR3::QIM::ImplementsImpl<LYR3::QIM::Detail::QueryInterfaceEnd<LYR3::QIM::Detail::RefCounted>,
                                                    LYR3::QIM::Directly<LYR3::IConnectionPoint>> {
public:
    // With the constructor private, a log is made here on the heap and its lifetime is left to
    // reference counting.
    static LYR3::InterfacePtr<MessageLog> make() { return LYR3::InterfacePtr<MessageLog>::adopt(new MessageLog); }
    int32_t connectPeer(LYR3::IConnectionPoint*) override { return LYR3::kResultOk; }
    int32_t disconnectPeer(LYR3::IConnectionPoint*) override { return LYR3::kResultOk; }
    int32_t receiveMessage(LYR3::IHostMessage* m) override
    {
        // An entry starts at its -1 defaults, so a missing attribute stays distinct from a count
        // or size of 0. A null message is still logged, with an empty id, so the number of entries
        // equals the number of calls.
        Entry e;
        e.id = m && m->messageId() ? m->messageId() : "";
        if (m && m->attributes()) {
            m->attributes()->getInteger("DataPoints", &e.dataPoints);
            const void* data = nullptr;
            uint32_t size = 0;
            if (m->attributes()->getBinary("Data", &data, &size) == LYR3::kResultOk) {
                e.dataSize = size;
                // Data shorter than one float leaves firstFloat at -1. The bytes are copied
                // because the pointer is untyped and promises no alignment.
                if (size >= 4)
                    std::memcpy(&e.firstFloat, data, 4);
            }
        }
        entries.push_back(e);
        return LYR3::kResultOk;
    }
    struct Entry {
        std::string id;
        int64_t dataPoints = -1;
        int64_t dataSize = -1;
        float firstFloat = -1.0f;
    };
    std::vector<Entry> entries;

private:
    MessageLog() = default;
};

// Names list 0 and program 3 although the chunk holds a single program. Imports below succeed with
// that index, so it doesn't pick among the values. The local stream pointer holds the bytes until
// the call has returned.
int32_t importProgram(ProcessorHost& h, const std::vector<uint8_t>& bytes)
{
    auto programs = LYR3::InterfacePtr<LYR3::IProgramListData>::query(h.audio.get());
    EXPECT_TRUE(programs);
    auto stream = LYR3::Host::HostMemoryStream::withBytes(bytes);
    return programs->importProgramData(0, 3, stream.get());
}

TEST(FennochEffect, StateAtTheDefaultsIsTheGoldenRecord)
{
    ProcessorHost h(createProcessorObject, at(48000.0));
    const std::vector<uint8_t> state = h.save();
    // 16 bytes for the "LyrW" header, 156 for the bank's fields and 92 for its one program, which
    // is 56 bytes ahead of the values and 9 x 4 of floats.
    EXPECT_EQ(state.size(), 264u);
    EXPECT_EQ(state, bankChunk({kDefaultValues}));
}

TEST(FennochEffect, RampLengthsFollowTheSampleRate)
{
    for (double rate : {44100.0, 48000.0, 96000.0}) {
        ProcessorHost h(createProcessorObject, at(rate));
        LYR3::Processor::ParameterRampSet& ramps = effectOf(h).ramps();
        EXPECT_EQ(ramps.size(), kParameterCount);
        for (uint32_t id = 0; id < kParameterCount; ++id) {
            // At 44100 this gives 4410 samples for Bypass and 441 for Tone, Output and Mix. The
            // rest stay at 8 samples at every rate, so their ramps get shorter in time as the rate
            // rises.
            const int32_t expected = id == kBypassId                                      ? int32_t(rate / 10)
                                     : (id == kToneId || id == kOutputId || id == kMixId) ? int32_t(rate / 100)
                                                                                          : 8;
            EXPECT_EQ(ramps.find(id)->minimumLength, expected) << rate << " id " << id;
        }
    }
}

TEST(FennochEffect, HostSeesStereoBusesAndTheTransportItNeeds)
{
    ProcessorHost h(createProcessorObject, at(48000.0));
    EXPECT_EQ(h.component->countBuses(LYR3::kAudio, LYR3::kInput), 1);
    EXPECT_EQ(h.component->countBuses(LYR3::kAudio, LYR3::kOutput), 1);
    LYR3::BusInfo info{};
    ASSERT_EQ(h.component->describeBus(LYR3::kAudio, LYR3::kInput, 0, &info), LYR3::kResultOk);
    EXPECT_EQ(std::u16string(info.name), u"Audio Input");
    ASSERT_EQ(h.component->describeBus(LYR3::kAudio, LYR3::kOutput, 0, &info), LYR3::kResultOk);
    EXPECT_EQ(std::u16string(info.name), u"Audio Output");
    auto requirements = LYR3::InterfacePtr<LYR3::IProcessContextRequirements>::query(h.audio.get());
    ASSERT_TRUE(requirements);
    EXPECT_EQ(requirements->processContextRequirements(), 0x444u);
    EXPECT_EQ(h.audio->latencySamples(), 0u);
    EXPECT_EQ(h.audio->tailSamples(), 0u);
}

TEST(FennochEffect, EveryAcceptedArrangementSendsTheChannelCount)
{
    ProcessorHost::Setup s = at(48000.0);
    s.channels = 0; // no arrangement from the host object yet
    s.activate = false;
    ProcessorHost h(createProcessorObject, s);
    struct Call {
        std::vector<LYR3::SpeakerArrangement> in, out;
        int32_t result;
        int64_t count; // -1: no message
    };
    // An arrangement has one bit per speaker, so the count is the number of set bits: 3 gives 2
    // and 0x3f gives 6. Seven channels, unequal input and output, and a second input bus are
    // refused. The last two rows repeat stereo to show that an unchanged arrangement still sends
    // its message.
    const Call calls[] = {
        {{3}, {3}, LYR3::kResultOk, 2},       {{1}, {1}, LYR3::kResultOk, 1},
        {{0x3f}, {0x3f}, LYR3::kResultOk, 6}, {{0x7f}, {0x7f}, LYR3::kResultFalse, -1},
        {{3}, {1}, LYR3::kResultFalse, -1},   {{3, 3}, {3}, LYR3::kResultFalse, -1},
        {{0}, {0}, LYR3::kResultOk, 0},       {{3}, {3}, LYR3::kResultOk, 2},
        {{3}, {3}, LYR3::kResultOk, 2},
    };
    std::vector<int64_t> expected;
    for (const Call& c : calls) {
        // The call takes pointers to non-const data while the table is const, so each row is
        // copied first.
        std::vector<LYR3::SpeakerArrangement> in = c.in, out = c.out;
        EXPECT_EQ(h.audio->acceptBusArrangements(in.data(), int32_t(in.size()), out.data(), int32_t(out.size())),
                  c.result);
        if (c.count >= 0)
            expected.push_back(c.count);
        // Comparing the whole list after each call catches a message sent for a refused
        // arrangement as well as one that is missing or doubled.
        EXPECT_EQ(h.peer->channelCounts, expected);
    }
    LYR3::SpeakerArrangement a = 0;
    ASSERT_EQ(h.audio->busArrangement(LYR3::kOutput, 0, &a), LYR3::kResultOk);
    EXPECT_EQ(a, 3u);
}

TEST(FennochEffect, HostileStatesAreRefusedAndChangeNothing)
{
    using Testing::BankOptions;
    ProcessorHost h(createProcessorObject, at(48000.0));
    // All nine values differ from the defaults that the hostile banks carry, so a single one taken
    // over would show in the saved bytes.
    const std::vector<float> own = {0.1f, 0.2f, 0.3f, 0.0f, 0.5f, 0.6f, 0.7f, 0.0f, 0.0f};
    ASSERT_EQ(h.load(bankChunk({own})), LYR3::kResultOk);
    // The empty set names no parameter, so what the next save shows comes from the load alone.
    h.set({});
    const std::vector<uint8_t> saved = h.save();
    ASSERT_EQ(saved, bankChunk({own}));

    BankOptions otherId;
    otherId.chunkId = "Fen2";
    BankOptions pastTheEnd;
    pastTheEnd.currentProgram = 1;
    // Read as a signed number this index is -1, which a check against the upper bound alone would
    // accept.
    BankOptions negative;
    negative.currentProgram = 0xffffffffu;
    // In a bank of no programs even index 0 names nothing. A single program is no state either,
    // although its id and values would fit. The last case ends right after the header's size,
    // before the 8 bytes it announces.
    std::vector<std::vector<uint8_t>> hostile = {
        {},
        bankChunk({kDefaultValues}, otherId),
        bankChunk({kDefaultValues}, pastTheEnd),
        bankChunk({kDefaultValues}, negative),
        bankChunk({}, {}),
        Testing::opaqueBankChunk({1, 2, 3, 4}),
        Testing::programChunk(kDefaultValues),
        {'L', 'y', 'r', 'W', 0, 0, 0, 8},
    };
    const std::vector<uint8_t> whole = bankChunk({kDefaultValues});
    // The cuts fall inside the first tag (3), right after the header (16), just before the program
    // count (40), after the program's own tag and size (180), and one byte short of the last
    // float. That last one still holds eight whole values, and none of them may be applied.
    for (size_t cut : {size_t(3), size_t(16), size_t(40), size_t(180), whole.size() - 1})
        hostile.emplace_back(whole.begin(), whole.begin() + long(cut));
    for (size_t i = 0; i < hostile.size(); ++i) {
        EXPECT_EQ(h.load(hostile[i]), LYR3::kResultFalse) << "case " << i;
        h.set({});
        EXPECT_EQ(h.save(), saved) << "case " << i;
    }
    // A bank of two programs reads the one its index names.
    BankOptions second;
    second.currentProgram = 1;
    // Index 1 picks own, the second program. The save writes just that program, with index 0, so
    // it equals the earlier bytes and not the bank that was loaded.
    ASSERT_EQ(h.load(bankChunk({kDefaultValues, own}, second)), LYR3::kResultOk);
    h.set({});
    EXPECT_EQ(h.save(), saved);
}

TEST(FennochEffect, LoadedValuesMapByPositionAndStayInRange)
{
    ProcessorHost h(createProcessorObject, at(48000.0));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Twelve values: those past the ninth name no parameter and make no ramp.
    ASSERT_EQ(h.load(bankChunk({{0.1f, 0.2f, 0.3f, 0.0f, 0.5f, 0.6f, 0.7f, 0.0f, 0.0f, 1.0f, 0.4f, 0.4f}})),
              LYR3::kResultOk);
    h.set({});
    EXPECT_EQ(effectOf(h).ramps().size(), kParameterCount);
    // The tenth value, 1.0, stands at Bypass's position, yet the saved flag is still 0: Bypass
    // follows the header, not the list.
    EXPECT_EQ(h.save(), bankChunk({{0.1f, 0.2f, 0.3f, 0.0f, 0.5f, 0.6f, 0.7f, 0.0f, 0.0f}}));
    // Three values change three ids; the flag sets Bypass.
    Testing::BankOptions bypassed;
    bypassed.bypass = true;
    ASSERT_EQ(h.load(bankChunk({{0.9f, 0.8f, 0.7f}}, bypassed)), LYR3::kResultOk);
    h.set({});
    // A short program is a partial update: the other six values are still those of the load
    // before.
    EXPECT_EQ(h.save(), bankChunk({{0.9f, 0.8f, 0.7f, 0.0f, 0.5f, 0.6f, 0.7f, 0.0f, 0.0f}}, bypassed));
    // Damaged values: clamped, a NaN becomes the processor's default.
    ASSERT_EQ(h.load(bankChunk({{nan, 2.0f, -1.0f, 0.5f, nan, 1e30f, 0.25f, 1.0f, 1.0f}})), LYR3::kResultOk);
    h.set({});
    // The NaNs at positions 0 and 4 become 0.8 and 0.3, and 1e30 clamps to 1. The 0 flag of the
    // default options also ends the bypass left by the previous load.
    EXPECT_EQ(h.save(), bankChunk({{0.8f, 1.0f, 0.0f, 0.5f, 0.3f, 1.0f, 0.25f, 1.0f, 1.0f}}));
    // Without the header: not bypassed.
    Testing::BankOptions bare;
    bare.header = false;
    ASSERT_EQ(h.load(bankChunk({kDefaultValues}, bare)), LYR3::kResultOk);
    h.set({});
    EXPECT_EQ(h.save(), bankChunk({kDefaultValues}));
}

TEST(FennochEffect, BypassFadesWithinHalfItsRampLength)
{
    // Dry only at half output: the gain goes from 0.5 to 1 as Bypass moves.
    ProcessorHost h(createProcessorObject, at(48000.0));
    // Output 0.5 with Mix 0 gives half the input, so the dry signal can be told from the bypassed
    // one, which comes out at full level.
    const std::vector<float> dry = {0.8f, 0.5f, 0.75f, 1.0f, 0.3f, 0.5f, 0.0f, 1.0f, 1.0f};
    ASSERT_EQ(h.load(bankChunk({dry})), LYR3::kResultOk);
    h.set({});
    Testing::BankOptions bypassed;
    bypassed.bypass = true;
    // Both loads carry the same nine values, so the second moves Bypass alone, whose ramp length
    // at this rate is 48000 / 10 = 4800 samples.
    ASSERT_EQ(h.load(bankChunk({dry}, bypassed)), LYR3::kResultOk);
    const Signal in(2, std::vector<double>(4800, 0.5));
    const Signal out = h.run(in, 512);
    EXPECT_NEAR(out[0][0], 0.5 * 0.5 * (1.0 + 8.0 / 4800), 1e-7); // first sub-block: one advance of 8
    // Sample 1200 is midway through a fade of 2400 samples, where the gain has gone from 0.5 to
    // 0.75. At 2390 the fade is still short of its end, and from 2400 on the input must come out
    // exactly, hence the test for equality.
    EXPECT_NEAR(out[0][1200], 0.5 * 0.75, 0.005);
    EXPECT_LT(out[0][2390], 0.5);
    for (int k = 2400; k < 4800; ++k)
        ASSERT_EQ(out[0][k], 0.5) << k;
}

TEST(FennochEffect, ProgramDataMovesTheValuesAndTellsTheController)
{
    ProcessorHost h(createProcessorObject, at(48000.0));
    auto log = MessageLog::make();
    h.peer->forward = log.get();
    auto programs = LYR3::InterfacePtr<LYR3::IProgramListData>::query(h.audio.get());
    ASSERT_TRUE(programs);
    // List id 7 is accepted as well as the 0 used for imports, while export is refused: program
    // data goes one way, into the processor.
    EXPECT_EQ(programs->supportsProgramData(7), LYR3::kResultOk);
    auto out = LYR3::Host::HostMemoryStream::make();
    EXPECT_EQ(programs->exportProgramData(0, 0, out.get()), LYR3::kResultFalse);

    // A program chunk has no bypass flag. Bypass is switched on first so that the save after the
    // import can show it was left alone.
    Testing::BankOptions bypassed;
    bypassed.bypass = true;
    ASSERT_EQ(h.load(bankChunk({kDefaultValues}, bypassed)), LYR3::kResultOk);
    h.set({});
    const std::vector<float> program = {0.1f, 0.2f, 0.3f, 0.0f, 0.5f, 0.6f, 0.7f, 0.0f, 0.0f};
    ASSERT_EQ(importProgram(h, Testing::programChunk(program)), LYR3::kResultOk);
    ASSERT_EQ(log->entries.size(), 1u);
    EXPECT_EQ(log->entries[0].id, "OnSetProgramData");
    EXPECT_EQ(log->entries[0].dataPoints, 9);
    EXPECT_EQ(log->entries[0].dataSize, 36);
    EXPECT_EQ(log->entries[0].firstFloat, 0.1f);
    h.set({});
    EXPECT_EQ(h.save(), bankChunk({program}, bypassed)); // Bypass keeps its value

    // An opaque program with the right id counts as a success: the message goes out with 0 data
    // points and no value moves. Whoever receives the message has to cope with a count of 0.
    ASSERT_EQ(importProgram(h, Testing::opaqueProgramChunk({9, 9, 9})), LYR3::kResultOk);
    ASSERT_EQ(log->entries.size(), 2u);
    EXPECT_EQ(log->entries[1].dataPoints, 0);
    h.set({});
    EXPECT_EQ(h.save(), bankChunk({program}, bypassed));

    // A foreign id, and a bank where a program is expected, are refused without a message, so the
    // log stays at two entries.
    EXPECT_EQ(importProgram(h, Testing::programChunk(program, "Drv3")), LYR3::kResultFalse);
    EXPECT_EQ(importProgram(h, bankChunk({program})), LYR3::kResultFalse);
    EXPECT_EQ(log->entries.size(), 2u);
}

TEST(FennochEffect, EveryActivationStartsAFreshEcho)
{
    for (int32_t sampleSize : {LYR3::kSample32, LYR3::kSample64}) {
        ProcessorHost h(createProcessorObject, at(48000.0, sampleSize));
        const std::vector<uint8_t> before = h.save();
        // The processor's Tone 0.75 delays by 80 samples; Mix 1 leaves only the echo.
        Signal in = LYR3::Testing::silence(2, 512);
        in[0][0] = in[1][0] = 1.0;
        // The impulse shows the delay directly: sample 79 is still exactly 0 and the echo arrives
        // at 80, in the second block of 64, so the delay line has to carry over between blocks.
        // Sample 400 lies five delays in.
        const Signal first = h.run(in, 64);
        EXPECT_EQ(first[0][79], 0.0);
        EXPECT_NE(first[0][80], 0.0);
        EXPECT_NE(first[0][400], 0.0); // the feedback keeps it going
        // If the old kernel lived on, its feedback tail would sound in the silent run that
        // follows. The parameter values must outlast the switch, which the final save checks.
        ASSERT_EQ(h.component->setComponentActive(false), LYR3::kResultOk);
        ASSERT_EQ(h.component->setComponentActive(true), LYR3::kResultOk);
        const Signal after = h.run(LYR3::Testing::silence(2, 512), 64);
        for (double s : after[0])
            ASSERT_EQ(s, 0.0);
        EXPECT_EQ(h.save(), before);
    }
}

TEST(FennochEffect, WithoutAKernelBlocksPassThrough)
{
    ProcessorHost::Setup s = at(48000.0);
    s.activate = false;
    ProcessorHost h(createProcessorObject, s);
    // Set while the component is inactive, so the activation that follows finds 0 channels. The
    // run still hands over two channels, and they have to come out as they went in.
    LYR3::SpeakerArrangement none = 0;
    ASSERT_EQ(h.audio->acceptBusArrangements(&none, 1, &none, 1), LYR3::kResultOk);
    ASSERT_EQ(h.component->setComponentActive(true), LYR3::kResultOk); // nothing to make for 0 channels
    const Signal in = LYR3::Testing::silence(2, 256);
    Signal tone = in;
    for (auto& ch : tone)
        for (size_t i = 0; i < ch.size(); ++i)
            ch[i] = std::sin(0.1 * double(i));
    const Signal out = h.run(tone);
    for (int c = 0; c < 2; ++c)
        for (size_t i = 0; i < out[c].size(); ++i)
            ASSERT_EQ(out[c][i], double(float(tone[c][i])));
}

} // namespace
} // namespace Corvane::Lyr::Fennoch
