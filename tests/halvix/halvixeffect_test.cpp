// Halvix's processor through its host interfaces: buses and arrangements, ramp lengths,
// kernels per sample type, state bytes and state loads, program import.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "framework/base/interfaceids.h"
#include "framework/adapters/audioeffectadapter.h"
#include "source/classlist.h"
#include "source/halvix/halvixeffect.h"
#include "source/halvix/halvixparameters.h"
#include "tests/support/effecthost.h"

namespace Corvane::Lyr::Halvix {
namespace {

using LYR3::Testing::legacyState;
using LYR3::Testing::ProcessorHost;
using LYR3::Testing::Signal;

// Keeps what "OnSetProgramData" carried, and counts every notification.
class ProgramDataPeer
    : public LYR3::QIM::ImplementsImpl<LYR3::QIM::Detail::QueryInterfaceEnd<LYR3::QIM::Detail::RefCounted>,
                                       LYR3::QIM::Directly<LYR3::IConnectionPoint>> {
public:
    // The constructor is private, so objects come from here and are held by a counted pointer from
    // the start. The pointer adopts the reference the new object already has.
    static LYR3::InterfacePtr<ProgramDataPeer> make()
    {
        return LYR3::InterfacePtr<ProgramDataPeer>::adopt(new ProgramDataPeer);
    }
    // Connecting is accepted but the other side is not kept, because this peer receives and never
    // sends.
    int32_t connectPeer(LYR3::IConnectionPoint*) override { return LYR3::kResultOk; }
    int32_t disconnectPeer(LYR3::IConnectionPoint*) override { return LYR3::kResultOk; }
    int32_t receiveMessage(LYR3::IHostMessage* message) override
    {
        // Counting comes before the filter, so messages with another id, or none, count as well. A
        // count of 1 in a test therefore means that nothing else was sent.
        ++notifications;
        if (!message || !message->messageId() || std::string(message->messageId()) != "OnSetProgramData" ||
            !message->attributes())
            return LYR3::kResultOk;
        message->attributes()->getInteger("DataPoints", &dataPoints);
        const void* p = nullptr;
        uint32_t size = 0;
        // The bytes are copied at once, because the pointer refers to storage owned by the
        // message.
        if (message->attributes()->getBinary("Data", &p, &size) == LYR3::kResultOk)
            data.assign(static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + size);
        return LYR3::kResultOk;
    }
    int notifications = 0;
    // Stays at -1 when no count arrives, so a missing attribute differs from a count of 0.
    int64_t dataPoints = -1;
    std::vector<uint8_t> data;

private:
    ProgramDataPeer() = default;
};

using Adapter = LYR3::Processor::AudioEffectAdapter<Effect>;

Effect& effectOf(ProcessorHost& h)
{
    // The cast relies on the host having been made with createProcessorObject. The reference is
    // good for as long as that host holds the processor.
    return static_cast<Adapter*>(h.audio.get())->getEffect();
}

// The ramps' values once the blocks after a load have brought them there.
std::vector<double> rampValues(ProcessorHost& h)
{
    // The blocks are also what applies a load: it waits until the next block is processed, so
    // reading the ramps straight after load() would show the old values.
    h.run(LYR3::Testing::silence(2, 12000), 512); // long enough for a moving Bypass to arrive
    std::vector<double> v;
    // Positions in the result equal ids. The pointer from find() is used unchecked, so every id
    // below kRampCount must have a ramp, 11 and 13 included.
    for (uint32_t id = 0; id < kRampCount; ++id)
        v.push_back(effectOf(h).ramps().find(id)->normalizedValue());
    return v;
}

// Values are in id order. They are the processor's own and differ from what a new controller
// shows: Attack is 0.8 here and 0.5 there, Mix 1.0 and 0.5.
const std::vector<float> kDefaults = {0.8f, 0.5f, 0.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.0f, 1.0f,
                                      0.7f, 0.0f, 0.0f, 0.0f, 0.0f, 0.27f, 0.5f, 0.52f};

TEST(HalvixEffect, BusesAndArrangements)
{
    ProcessorHost h(createProcessorObject, {LYR3::kSample32, 0, 48000.0, 512, false});
    ASSERT_EQ(h.component->countBuses(LYR3::kAudio, LYR3::kInput), 1);
    ASSERT_EQ(h.component->countBuses(LYR3::kAudio, LYR3::kOutput), 1);
    EXPECT_EQ(h.component->countBuses(LYR3::kEvent, LYR3::kInput), 0);
    // The direction is used as the index, so kInput must be 0 and kOutput 1.
    const char16_t* names[2] = {u"Audio Input", u"Audio Output"};
    for (int32_t dir : {LYR3::kInput, LYR3::kOutput}) {
        LYR3::BusInfo info{};
        ASSERT_EQ(h.component->describeBus(LYR3::kAudio, dir, 0, &info), LYR3::kResultOk);
        EXPECT_EQ(std::u16string(info.name), names[dir]);
        EXPECT_EQ(info.channelCount, 2);
        EXPECT_EQ(info.busType, LYR3::kMainBus);
        EXPECT_EQ(info.flags, uint32_t(LYR3::kDefaultActive));
    }

    // An arrangement is a mask with one bit per speaker. 0x30 has two bits like stereo and is
    // accepted for both sides, so the number of channels counts and not which speakers they are.
    // Stereo against 0x30 is refused all the same, since input and output have to be equal.
    const LYR3::SpeakerArrangement stereo = 3, mono = 1, six = 0x3f, surroundPair = 0x30;
    const struct {
        std::vector<LYR3::SpeakerArrangement> in, out;
        bool accepted;
    } cases[] = {
        {{stereo}, {stereo}, true},           {{mono}, {mono}, false},  {{six}, {six}, false},
        {{stereo}, {mono}, false},            {{stereo, stereo}, {stereo}, false},
        {{0}, {0}, false},                    {{surroundPair}, {surroundPair}, true},
        {{surroundPair}, {stereo}, false},    {{}, {}, false},
    };
    // Holds the arrangement accepted last. A refused request must leave it in force, so after the
    // 0x30 pair the two refused cases that follow still have to read 0x30.
    LYR3::SpeakerArrangement last = stereo;
    for (const auto& c : cases) {
        // The call takes pointers to non-const data, so it gets copies and the table stays as it
        // is.
        std::vector<LYR3::SpeakerArrangement> in = c.in, out = c.out;
        const int32_t r = h.audio->acceptBusArrangements(in.data(), int32_t(in.size()), out.data(), int32_t(out.size()));
        EXPECT_EQ(r, c.accepted ? LYR3::kResultOk : LYR3::kResultFalse) << std::hex << (c.in.empty() ? 0 : c.in[0]);
        // The first entry is read for accepted cases alone, since the last case has no buses and
        // nothing to index.
        if (c.accepted)
            last = c.in[0];
        LYR3::SpeakerArrangement now = 0;
        ASSERT_EQ(h.audio->busArrangement(LYR3::kInput, 0, &now), LYR3::kResultOk);
        EXPECT_EQ(now, last);
    }
}

TEST(HalvixEffect, InterfacesAndHostValues)
{
    ProcessorHost h(createProcessorObject);
    void* out = nullptr;
    EXPECT_EQ(h.component->queryInterface(LYR3::IUnitData::iid, &out), LYR3::kNoInterface);
    EXPECT_EQ(h.component->queryInterface(LYR3::IPrefetchableSupport::iid, &out), LYR3::kNoInterface);
    EXPECT_EQ(h.audio->latencySamples(), 0u);
    EXPECT_EQ(h.audio->tailSamples(), 0u);
    auto requirements = LYR3::InterfacePtr<LYR3::IProcessContextRequirements>::query(h.component.get());
    ASSERT_TRUE(requirements);
    // With 0 the processor asks the host for none of the optional process context fields.
    EXPECT_EQ(requirements->processContextRequirements(), 0u);
    uint8_t id[16];
    ASSERT_EQ(h.component->queryControllerClassId(id), LYR3::kResultOk);
    // The host finds the matching controller through this id, so it has to be the controller's
    // class id byte for byte.
    EXPECT_EQ(Corvane::FUID::fromBytes(id), kControllerClassId);
}

TEST(HalvixEffect, RampLengthsFollowTheSampleRate)
{
    // Bypass takes a tenth of a second and the two levels a hundredth: 48000 x 0.1 = 4800 and
    // 48000 x 0.01 = 480, or 4410 and 441 at 44100. The remaining ramps are 8 samples long at
    // either rate.
    for (auto [rate, bypass, level] : {std::tuple{48000.0, 4800, 480}, std::tuple{44100.0, 4410, 441}}) {
        ProcessorHost h(createProcessorObject, {LYR3::kSample32, 2, rate, 512, true});
        const LYR3::Processor::ParameterRampSet& ramps = effectOf(h).ramps();
        ASSERT_EQ(ramps.size(), size_t(kRampCount));
        for (uint32_t id = 0; id < kRampCount; ++id) {
            const int32_t expected = id == kBypassId ? bypass : (id == kMixId || id == kOutputId) ? level : 8;
            EXPECT_EQ(ramps.find(id)->minimumLength, expected) << id;
        }
    }
}

// A new processor stores its own defaults: seventeen floats, ids 11 and 13 included,
// Bypass as the header's flag.
TEST(HalvixEffect, StateBytesAtTheDefaults)
{
    ProcessorHost h(createProcessorObject);
    EXPECT_EQ(h.save(), legacyState("HLVX", kDefaults, false));
}

TEST(HalvixEffect, StateLoadSetsValuesAndBypass)
{
    ProcessorHost h(createProcessorObject);
    std::vector<float> values(17);
    // Multiples of 1/32 are exact in float and double, so values can be compared exactly and the
    // saved bytes must equal those loaded.
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = float(i + 1) / 32.0f;
    const std::vector<uint8_t> bytes = legacyState("HLVX", values, true);
    ASSERT_EQ(h.load(bytes), LYR3::kResultOk);
    std::vector<double> v = rampValues(h);
    for (uint32_t id = 0; id < 17; ++id)
        EXPECT_EQ(v[id], double(values[id])) << id;
    EXPECT_EQ(v[kBypassId], 1.0);
    // Saving gives back the loaded bytes, the header's Bypass flag included.
    EXPECT_EQ(h.save(), bytes);

    // Fewer values change only those ids; Bypass still follows the flag.
    ASSERT_EQ(h.load(legacyState("HLVX", {0.25f, 0.75f}, false)), LYR3::kResultOk);
    v = rampValues(h);
    EXPECT_EQ(v[0], 0.25);
    EXPECT_EQ(v[1], 0.75);
    // Id 2 keeps 3/32 from the first load; it is not set back to its default.
    EXPECT_EQ(v[2], double(values[2]));
    EXPECT_EQ(v[kBypassId], 0.0);

    // Values beyond the seventeenth reach no ramp and make none; out-of-range values are
    // limited to 0..1.
    std::vector<float> long_(30, 0.5f);
    // The three bad values cover the cases: 7.0 becomes 1.0, -2.0 becomes 0.0, and a NaN gives the
    // processor's default for that id instead of the 6/32 loaded before.
    long_[3] = 7.0f;
    long_[4] = -2.0f;
    long_[5] = std::numeric_limits<float>::quiet_NaN();
    ASSERT_EQ(h.load(legacyState("HLVX", long_, false)), LYR3::kResultOk);
    v = rampValues(h);
    EXPECT_EQ(effectOf(h).ramps().size(), size_t(kRampCount));
    EXPECT_EQ(v[3], 1.0);
    EXPECT_EQ(v[4], 0.0);
    EXPECT_EQ(v[5], kProcessorDefaults[5]);
    // The eighteenth value sits at Bypass's id, 17, and is 0.5. Reading 0.0 shows that Bypass
    // comes from the flag and not from the list.
    EXPECT_EQ(v[kBypassId], 0.0);
}

TEST(HalvixEffect, RefusedStatesChangeNothing)
{
    ProcessorHost h(createProcessorObject);
    // The flag and all values differ from the defaults, so a state applied in part would show in
    // the bytes saved below.
    const std::vector<uint8_t> good = legacyState("HLVX", std::vector<float>(17, 0.125f), true);
    std::vector<uint8_t> noProgram = good;
    noProgram[47] = 1; // the bank's current program, one past its only program
    // Three bytes less leave the last float incomplete. The whole state is refused, not just that
    // value.
    std::vector<uint8_t> truncated(good.begin(), good.end() - 3);
    for (const auto& bytes : {legacyState("HLVY", std::vector<float>(17, 0.125f), true), noProgram, truncated,
                              std::vector<uint8_t>{}}) {
        EXPECT_EQ(h.load(bytes), LYR3::kResultFalse);
        // Checked after each refusal, so the state that caused a change can be told from the
        // others.
        EXPECT_EQ(h.save(), legacyState("HLVX", kDefaults, false));
    }
}

// Two loads before the next block: only the second is applied (the first is freed).
TEST(HalvixEffect, SecondLoadReplacesAPendingOne)
{
    ProcessorHost h(createProcessorObject);
    ASSERT_EQ(h.load(legacyState("HLVX", std::vector<float>(17, 0.25f))), LYR3::kResultOk);
    // The second state has a single value on purpose. Had the first been applied too, id 1 would
    // stand at 0.25 and not at its default.
    ASSERT_EQ(h.load(legacyState("HLVX", {0.75f})), LYR3::kResultOk);
    const std::vector<double> v = rampValues(h);
    EXPECT_EQ(v[0], 0.75);
    EXPECT_EQ(v[1], kProcessorDefaults[1]);
}

std::vector<uint8_t> programChunk(const std::vector<float>& values)
{
    const std::vector<uint8_t> state = legacyState("HLVX", values);
    // A state holds 172 bytes ahead of its one program. Cutting them off leaves the chunk that a
    // program import expects.
    return std::vector<uint8_t>(state.begin() + 172, state.end());
}

int32_t importProgram(ProcessorHost& h, const std::vector<uint8_t>& bytes)
{
    auto lists = LYR3::InterfacePtr<LYR3::IProgramListData>::query(h.component.get());
    // An ASSERT cannot be used in a function that returns a value, so the null case is handled
    // below. It returns kInternalError, which the tests cannot confuse with the kResultFalse of
    // refused data.
    EXPECT_TRUE(lists);
    auto stream = LYR3::Host::HostMemoryStream::withBytes(bytes);
    return lists ? lists->importProgramData(0, 3, stream.get()) : LYR3::kInternalError;
}

// Program data sets ids 0 to 16, leaves Bypass alone and goes on to the controller.
TEST(HalvixEffect, ProgramImportSetsValuesAndForwardsThem)
{
    ProcessorHost h(createProcessorObject);
    auto peer = ProgramDataPeer::make();
    // The host's own peer has to go first, so that the recording peer takes its place and receives
    // the forwarded message.
    h.connection->disconnectPeer(h.peer.get());
    ASSERT_EQ(h.connection->connectPeer(peer.get()), LYR3::kResultOk);
    // Bypass is moved off its default before the import; otherwise the check at 1.0 could not show
    // that program data leaves it alone.
    h.set({{kBypassId, 1.0}});

    std::vector<float> values(17);
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = float(i) / 16.0f;
    ASSERT_EQ(importProgram(h, programChunk(values)), LYR3::kResultOk);
    ASSERT_EQ(peer->notifications, 1);
    EXPECT_EQ(peer->dataPoints, 17);
    ASSERT_EQ(peer->data.size(), 68u);
    float third;
    // Value 2 starts at byte 2 x 4 = 8. It is copied out because the data is a plain byte vector
    // and not an array of floats.
    std::memcpy(&third, peer->data.data() + 8, 4);
    EXPECT_EQ(third, values[2]);
    const std::vector<double> v = rampValues(h);
    for (uint32_t id = 0; id < 17; ++id)
        EXPECT_EQ(v[id], double(values[id])) << id;
    EXPECT_EQ(v[kBypassId], 1.0);

    // Unreadable program data: refused, nothing published, nothing sent.
    EXPECT_EQ(importProgram(h, {'C', 'c', 'n', 'K'}), LYR3::kResultFalse);
    // The count is still the 1 from the successful import.
    EXPECT_EQ(peer->notifications, 1);

    // When the host makes no message, the controller is sent nothing at all.
    h.context->setRefuseCreation(true);
    // The import succeeds although the controller cannot be told: the processor's values do not
    // depend on the message.
    ASSERT_EQ(importProgram(h, programChunk({0.5f})), LYR3::kResultOk);
    EXPECT_EQ(peer->notifications, 1);
    EXPECT_EQ(rampValues(h)[0], 0.5);

    // Without a peer the values still apply.
    h.context->setRefuseCreation(false);
    // Messages can be made again by now, so the missing peer is the one thing this import has to
    // cope with.
    h.connection->disconnectPeer(peer.get());
    ASSERT_EQ(importProgram(h, programChunk({0.125f})), LYR3::kResultOk);
    EXPECT_EQ(rampValues(h)[0], 0.125);
    // The host gets back the peer it had at the start.
    ASSERT_EQ(h.connection->connectPeer(h.peer.get()), LYR3::kResultOk);
}

bool ringModulates(ProcessorHost& h, LYR3::Host::ProcessBlock& b)
{
    // A constant 0.5 is exact in both sample types and comes out unchanged when the block is
    // passed through, so one differing sample proves that a kernel ran. The left channel is enough
    // for that.
    b.fillInput(0.5);
    b.beginBlock(256);
    EXPECT_EQ(h.audio->process(&b.data()), LYR3::kResultOk);
    for (int32_t i = 0; i < 256; ++i) {
        // The output must be read through the accessor for the block's own sample size.
        const double out = b.symbolicSampleSize() == LYR3::kSample32 ? b.output32(0)[i] : b.output64(0)[i];
        if (out != 0.5)
            return true;
    }
    return false;
}

// The kernel comes with the activation, for the sample size set up before it.
TEST(HalvixEffect, KernelFollowsTheSampleSizeAtActivation)
{
    ProcessorHost h(createProcessorObject, {LYR3::kSample64, 2, 48000.0, 512, true});
    LYR3::Host::ProcessBlock b64(LYR3::kSample64, 2, 2, 512), b32(LYR3::kSample32, 2, 2, 512);
    EXPECT_TRUE(ringModulates(h, b64));
    LYR3::ProcessSetup setup{LYR3::kRealtime, LYR3::kSample32, 512, 48000.0};
    EXPECT_EQ(h.audio->configureProcessing(&setup), LYR3::kResultFalse); // not while active
    // Setup has to follow the order deactivate, configure, activate. The configuration alone
    // starts no kernel, as the pass-through below shows.
    h.component->setComponentActive(false);
    ASSERT_EQ(h.audio->configureProcessing(&setup), LYR3::kResultOk);
    EXPECT_FALSE(ringModulates(h, b32)); // inactive: passed through
    // This activation brings the 32-bit kernel; the earlier one was for 64-bit samples.
    h.component->setComponentActive(true);
    EXPECT_TRUE(ringModulates(h, b32));
}

// Deactivation and activation give a new kernel: the same values, the DSP state from 0.
TEST(HalvixEffect, ReactivationStartsTheEngineAfresh)
{
    Signal tone(2, std::vector<double>(2048));
    for (size_t i = 0; i < tone[0].size(); ++i)
        tone[0][i] = tone[1][i] = 0.4 * std::sin(double(i) * 0.03);
    // Both hosts get the same settings and the same reactivation. They differ in the tone that one
    // has already processed.
    ProcessorHost used(createProcessorObject), fresh(createProcessorObject);
    const std::vector<std::pair<uint32_t, double>> settings = {{kLfoAmountId, 0.7}, {kRangeId, 0.2}, {kMixId, 0.8}};
    used.set(settings);
    fresh.set(settings);
    // The output is not needed here. The run leaves envelopes and oscillator phases away from
    // their starting values.
    used.run(tone);
    used.component->setComponentActive(false);
    used.component->setComponentActive(true);
    fresh.component->setComponentActive(false);
    fresh.component->setComponentActive(true);
    // The comparison is exact, so any envelope or phase that survived the reactivation would show.
    EXPECT_EQ(used.run(tone), fresh.run(tone));
}

} // namespace
} // namespace Corvane::Lyr::Halvix
