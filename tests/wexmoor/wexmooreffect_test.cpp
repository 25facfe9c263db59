// Wexmoor's processor through its host interfaces: state bytes and hostile chunks,
// arrangements and the channel-count message, ramp lengths heard at two sample rates,
// program data handed to the controller, and the synced LFO on a playing transport.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "framework/base/implementsimpl.h"
#include "source/wexmoor/wexmoorparameters.h"
#include "wexmoorhost.h"
#include "wexmoormeasure.h"

namespace Corvane::Lyr::Wexmoor {
namespace {

using LYR3::Testing::ProcessorHost;
using LYR3::Testing::Signal;
using Testing::legacyState;
using Testing::programChunk;

constexpr double kRate = 48000.0;
constexpr size_t kBypassFlag = 15;  // last byte of the header
// Byte offset of a four-byte field stored high byte first, like the count below. Offset + 3 is
// therefore its low byte, and changing that one byte turns the index into 1 or the count into 0.
constexpr size_t kCurrentProgram = 44;
constexpr size_t kProgramCount = 40;

ProcessorHost::Setup setup(int32_t channels = 2, double rate = kRate, int32_t sampleSize = LYR3::kSample32)
{
    return {sampleSize, channels, rate, 1024, true};
}

// The outer vector holds channels and the inner one samples. A constant input makes the output a
// direct reading of the gain: with Mix at 0 and Output at 0.5, an input of 1 gives 0.5.
Signal constant(int channels, int samples, double v = 1.0)
{
    return Signal(channels, std::vector<double>(samples, v));
}

// Keeps what a controller would be told.
class MessageLog : public LYR3::QIM::ImplementsImpl<LYR3::QIM::Detail::QueryInterfaceEnd<LYR3::QIM::Detail::RefCounted>,
                                                   LYR3::QIM::Directly<LYR3::IConnectionPoint>> {
public:
    // The private constructor makes this the one way to get a log, so it lives on the heap under
    // its reference count and not on the stack.
    static LYR3::InterfacePtr<MessageLog> make() { return LYR3::InterfacePtr<MessageLog>::adopt(new MessageLog); }
    int32_t connectPeer(LYR3::IConnectionPoint*) override { return LYR3::kResultOk; }
    int32_t disconnectPeer(LYR3::IConnectionPoint*) override { return LYR3::kResultOk; }
    // Every message adds its id, but the other fields change just when the matching attribute is
    // present, so they may still hold values from an earlier message.
    int32_t receiveMessage(LYR3::IHostMessage* message) override
    {
        ids.push_back(message->messageId());
        LYR3::IAttributeStore* a = message->attributes();
        int64_t n = -1;
        const void* data = nullptr;
        uint32_t size = 0;
        if (a && a->getInteger("DataPoints", &n) == LYR3::kResultOk)
            dataPoints = n;
        if (a && a->getBinary("Data", &data, &size) == LYR3::kResultOk) {
            // Whole floats are taken: 42 bytes would give 10 values and copy 40 bytes, while
            // dataBytes would still report 42. The copy is needed because the pointer refers to
            // storage that the log does not own.
            values.assign(size / 4, 0.0f);
            std::memcpy(values.data(), data, values.size() * 4);
            dataBytes = size;
        }
        return LYR3::kResultOk;
    }
    std::vector<std::string> ids;
    // -1 means that no message has brought the attribute yet, which keeps that apart from a real
    // count of 0.
    int64_t dataPoints = -1;
    uint32_t dataBytes = 0;
    std::vector<float> values;

private:
    MessageLog() = default;
};

TEST(WexmoorEffect, StateAtTheDefaultsIsTheGoldenRecord)
{
    ProcessorHost p(createProcessorObject, setup());
    const std::vector<uint8_t> state = p.save();
    // 268 bytes are 228 bytes ahead of the values plus ten floats of 4 bytes. Of the 228, the last
    // 56 belong to the program chunk that holds the values.
    EXPECT_EQ(state.size(), 268u);
    EXPECT_EQ(state, legacyState({0, 0.1f, 0, 0, 0, 1, 1, 1, 1, 1}, false));
}

TEST(WexmoorEffect, BypassTravelsAsTheHeaderFlag)
{
    ProcessorHost p(createProcessorObject, setup());
    // 0.5 is the lowest value that has to count as on, so the saved flag is true although the
    // parameter stands halfway. Mix shows up as the eighth value.
    p.set({{kBypassId, 0.5}, {kMixId, 0.25}});
    const std::vector<uint8_t> state = p.save();
    EXPECT_EQ(state, legacyState({0, 0.1f, 0, 0, 0, 1, 1, 0.25f, 1, 1}, true));

    ProcessorHost q(createProcessorObject, setup());
    ASSERT_EQ(q.load(state), LYR3::kResultOk);
    // A loaded state is taken up during processing, so the empty set is made for its processing
    // pass and not for its changes.
    q.set({});
    // Bypass reads back as 1: the input passes untouched.
    const Signal in = constant(2, 2048, 0.5);
    EXPECT_EQ(q.run(in), in);
    EXPECT_EQ(q.save(), state);
}

TEST(WexmoorEffect, ShortStateChangesOnlyTheIdsItHolds)
{
    ProcessorHost p(createProcessorObject, setup());
    p.set({{kBypassId, 1.0}, {kOutputId, 0.3}});
    // Two values replace the first two parameters, and Output keeps its 0.3. Bypass still goes
    // from 1 to 0, because its flag sits in the header and so is present however few values
    // follow.
    ASSERT_EQ(p.load(legacyState({0.5f, 0.2f})), LYR3::kResultOk);
    p.set({});
    EXPECT_EQ(p.save(), legacyState({0.5f, 0.2f, 0, 0, 0, 1, 0.3f, 1, 1, 1}, false));
}

TEST(WexmoorEffect, LoadedValuesAreLimitedAndExtraValuesIgnored)
{
    ProcessorHost p(createProcessorObject, setup());
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Thirteen values meet ten parameters. 9 is limited to 1 and -2 to 0; the eleventh, 0.75,
    // would switch Bypass on if it were read as one more parameter.
    std::vector<float> values = {9.0f, -2.0f, nan, 1, 0.5f, 1, 1, 1, 1, 1, 0.75f, 0.5f, 0.5f};
    ASSERT_EQ(p.load(legacyState(values)), LYR3::kResultOk);
    p.set({});
    // NaN becomes the default; the eleventh value is not Bypass and nothing beyond grows.
    EXPECT_EQ(p.save(), legacyState({1, 0, 0, 1, 0.5f, 1, 1, 1, 1, 1}, false));
}

TEST(WexmoorEffect, HostileStatesAreRefusedAndChangeNothing)
{
    ProcessorHost p(createProcessorObject, setup());
    // Values away from the defaults are needed here: a refused load that reset the processor would
    // otherwise look like one that changed nothing.
    p.set({{kPitchId, 0.7}, {kSyncId, 1.0}});
    const std::vector<uint8_t> before = p.save();
    const std::vector<uint8_t> good = legacyState({0.1f, 0.2f, 0.3f, 0.4f});

    std::vector<std::vector<uint8_t>> bad = {
        {},
        {1, 2, 3, 4, 5},
        LYR3::Testing::legacyState("Drv3", {0.1f, 0.2f}),
        std::vector<uint8_t>(4096, 0xff),
    };
    // The cuts fall at and just before the borders of the layout. 16 ends after the header, 171 is
    // one byte short of the program chunk at 172, 227 one short of the first value at 228, and 231
    // one short of that value's end.
    for (size_t cut : {4u, 16u, 20u, 100u, 171u, 200u, 227u, 231u})
        bad.emplace_back(good.begin(), good.begin() + cut);
    auto current = good;
    current[kCurrentProgram + 3] = 1; // names a second program the bank lacks
    bad.push_back(current);
    auto negative = good;
    // Four 0xff bytes are -1 when read as a signed index, which passes a test that looks just for
    // indexes that are too high.
    std::fill(negative.begin() + kCurrentProgram, negative.begin() + kCurrentProgram + 4, 0xff);
    bad.push_back(negative);
    auto none = good;
    // A count of 0 leaves no program from which values could be read.
    none[kProgramCount + 3] = 0;
    bad.push_back(none);
    auto huge = good;
    // 0x7f7f7f7f is a little over two thousand million and positive even as a signed number, so a
    // sign test does not catch it; the count has to be held against the data that is there.
    std::fill(huge.begin() + kProgramCount, huge.begin() + kProgramCount + 4, 0x7f);
    bad.push_back(huge);

    for (size_t i = 0; i < bad.size(); ++i) {
        EXPECT_NE(p.load(bad[i]), LYR3::kResultOk) << i;
        // The processing pass comes before the comparison because a refused state could otherwise
        // still be waiting and show itself later. The processor is shared by all cases, so a leak
        // from one would also upset the next.
        p.set({});
        EXPECT_EQ(p.save(), before) << i;
    }
}

TEST(WexmoorEffect, TwoLoadsBeforeProcessingLeaveTheSecond)
{
    ProcessorHost p(createProcessorObject, setup());
    ASSERT_EQ(p.load(legacyState({0.9f})), LYR3::kResultOk);
    // Both states carry the first value alone, so 0.4 or 0.9 in the saved record tells which load
    // won.
    ASSERT_EQ(p.load(legacyState({0.4f})), LYR3::kResultOk);
    p.set({});
    EXPECT_EQ(p.save(), legacyState({0.4f, 0.1f, 0, 0, 0, 1, 1, 1, 1, 1}));
}

TEST(WexmoorEffect, ArrangementsOfUpToSixEqualChannelsAreReported)
{
    ProcessorHost p(createProcessorObject, setup(6));
    // The peer has heard of the six channels before any arrangement is offered, so this count
    // leads the list checked further down.
    ASSERT_EQ(p.peer->channelCounts, std::vector<int64_t>{6});
    ASSERT_EQ(p.component->setComponentActive(false), LYR3::kResultOk); // arrangements are negotiated while inactive
    struct Case {
        std::vector<LYR3::SpeakerArrangement> in, out;
        int32_t result;
    };
    // An arrangement is a bit mask with one bit per speaker: 0x7f has seven and 3 has two.
    // Refusals come from too many speakers, unequal sides, a second bus or no bus at all. No
    // speakers on either side is accepted.
    const Case cases[] = {
        {{0x7f}, {0x7f}, LYR3::kResultFalse}, // 7 speakers
        {{1}, {3}, LYR3::kResultFalse},
        {{3, 3}, {3}, LYR3::kResultFalse},
        {{}, {}, LYR3::kResultFalse},
        {{1}, {1}, LYR3::kResultOk},
        {{0}, {0}, LYR3::kResultOk},
        {{3}, {3}, LYR3::kResultOk},
    };
    for (const Case& c : cases) {
        // The call takes pointers to data it may write to, so it gets copies and the table stays
        // constant.
        std::vector<LYR3::SpeakerArrangement> in = c.in, out = c.out;
        EXPECT_EQ(p.audio->acceptBusArrangements(in.data(), int32_t(in.size()), out.data(), int32_t(out.size())),
                  c.result);
    }
    // The starting 6 is followed by one count per accepted case, for the masks 1, 0 and 3. Refused
    // cases send nothing, so the controller never hears of a layout that is not in force.
    EXPECT_EQ(p.peer->channelCounts, (std::vector<int64_t>{6, 1, 0, 2}));
    LYR3::BusInfo info{};
    ASSERT_EQ(p.component->describeBus(LYR3::kAudio, LYR3::kInput, 0, &info), LYR3::kResultOk);
    EXPECT_EQ(std::u16string(info.name), u"Audio Input");
    ASSERT_EQ(p.component->describeBus(LYR3::kAudio, LYR3::kOutput, 0, &info), LYR3::kResultOk);
    EXPECT_EQ(std::u16string(info.name), u"Audio Output");
}

TEST(WexmoorEffect, AnEmptyArrangementProcessesNothing)
{
    ProcessorHost p(createProcessorObject, setup(2));
    LYR3::SpeakerArrangement none = 0;
    // The steps have to come in this order: deactivate, offer the arrangement, activate again, and
    // then process.
    p.component->setComponentActive(false);
    ASSERT_EQ(p.audio->acceptBusArrangements(&none, 1, &none, 1), LYR3::kResultOk);
    ASSERT_EQ(p.component->setComponentActive(true), LYR3::kResultOk);
    // A host that keeps to the arrangement sends blocks without channels; the kernel made
    // for two channels must not touch them.
    LYR3::Host::ProcessBlock empty(LYR3::kSample32, 0, 0, 512);
    // The block brings no transport either, so processing must manage without a context as well as
    // without channels.
    empty.setHasContext(false);
    empty.beginBlock(512);
    EXPECT_EQ(p.audio->process(&empty.data()), LYR3::kResultOk);
}

TEST(WexmoorEffect, TellsTheHostItsControllerAndTransportNeeds)
{
    ProcessorHost p(createProcessorObject, setup());
    uint8_t id[16] = {};
    // A host uses this id to create the controller that belongs to the processor, so all sixteen
    // bytes are compared.
    ASSERT_EQ(p.component->queryControllerClassId(id), LYR3::kResultOk);
    const uint8_t expected[16] = {0xa7, 0xec, 0xd3, 0xac, 0x2f, 0x72, 0xfc, 0x44,
                                  0x89, 0xde, 0xae, 0xe1, 0xdf, 0xac, 0xa0, 0x64};
    EXPECT_TRUE(std::equal(id, id + 16, expected));
    auto req = LYR3::InterfacePtr<LYR3::IProcessContextRequirements>::query(p.audio.get());
    ASSERT_TRUE(req);
    EXPECT_EQ(req->processContextRequirements(), 0x444u);
    EXPECT_EQ(p.audio->supportsSampleSize(LYR3::kSample32), LYR3::kResultOk);
    EXPECT_EQ(p.audio->supportsSampleSize(LYR3::kSample64), LYR3::kResultOk);
}

// The first sample of each 8-sample sub-block takes the ramp's value at the sub-block's
// end, so a ramp of L samples first reads its target in the sub-block that holds sample L-1.
int32_t firstIndexOf(const std::vector<double>& y, double v)
{
    // The comparison is exact on purpose: a finished ramp has to land on its target, not merely
    // close to it.
    for (size_t i = 0; i < y.size(); ++i)
        if (y[i] == v)
            return int32_t(i);
    // -1 lies below every lower bound used with this function, so a ramp that never arrives fails
    // the test.
    return -1;
}

TEST(WexmoorEffect, RampLengthsFollowTheSampleRate)
{
    struct Case {
        double rate;
        int32_t level, bypass;
    };
    // The lengths are 10 ms for levels and 100 ms for Bypass. At 44100.7 Hz that is 441.007 and
    // 4410.07 samples, which become 441 and 4410, so the second case also covers a rate that is
    // not a whole number.
    for (const Case& c : {Case{48000.0, 480, 4800}, Case{44100.7, 441, 4410}}) {
        ProcessorHost p(createProcessorObject, setup(1, c.rate));
        p.set({{kMixId, 0.0}}); // the output is Output x Input Level x the input
        // The change sits at offset 0 of the first block, so an index in the output is also the
        // number of samples since the ramp began.
        const Signal out = p.run(constant(1, 8192), 512, [](LYR3::Host::ProcessBlock& b, int32_t start, int32_t) {
            if (start == 0)
                b.inputChanges().add(kOutputId, 0, 0.0);
        });
        const int32_t zero = firstIndexOf(out[0], 0.0);
        // For 480 samples the bounds admit 472 to 479, the sub-block that holds sample 479. For
        // 441 they admit 433 to 440, and the sub-block starting at 440 fits.
        EXPECT_GT(zero, c.level - 9) << c.rate;
        EXPECT_LE(zero, c.level - 1) << c.rate;

        // Output was left at 0 by the run above. At 0.5 the signal starts from a level that
        // differs from the bypassed 1.0, so the arrival can be found.
        p.set({{kOutputId, 0.5}});
        const Signal bypassed = p.run(constant(1, 8192), 512, [](LYR3::Host::ProcessBlock& b, int32_t start, int32_t) {
            if (start == 0)
                b.inputChanges().add(kBypassId, 0, 1.0);
        });
        // Half the length: the bypass ramp moves twice per sub-block.
        const int32_t through = firstIndexOf(bypassed[0], 1.0);
        // Each sub-block of 8 samples moves the ramp by 16, so 4800 samples are used up after
        // 2400. The admitted range is 2392 to 2407, one sub-block wider at the top than for the
        // level ramp.
        EXPECT_GT(through, c.bypass / 2 - 9) << c.rate;
        EXPECT_LE(through, c.bypass / 2 + 7) << c.rate;
    }
}

TEST(WexmoorEffect, ProgramDataReachesTheControllerAndLeavesBypass)
{
    ProcessorHost p(createProcessorObject, setup());
    auto log = MessageLog::make();
    p.peer->forward = log.get();
    // Program data has no header and so no Bypass flag. Bypass is switched on first to show that
    // the import leaves it alone.
    p.set({{kBypassId, 1.0}});
    auto data = LYR3::InterfacePtr<LYR3::IProgramListData>::query(p.component.get());
    ASSERT_TRUE(data);
    EXPECT_EQ(data->supportsProgramData(0), LYR3::kResultOk);
    const std::vector<float> values = {0.5f, 0.2f, 1, 1, 0.25f, 0.5f, 0.5f, 0.5f, 0, 0};
    auto stream = LYR3::Host::HostMemoryStream::withBytes(programChunk("Wxm3", values));
    // The import succeeds for program index 3, and the message has gone out by the time the call
    // returns, before any processing.
    ASSERT_EQ(data->importProgramData(0, 3, stream.get()), LYR3::kResultOk);
    ASSERT_EQ(log->ids, std::vector<std::string>{"OnSetProgramData"});
    EXPECT_EQ(log->dataPoints, 10);
    EXPECT_EQ(log->dataBytes, 40u);
    EXPECT_EQ(log->values, values);
    p.set({});
    // The processor takes the same ten values that the controller was sent, with Bypass still on.
    EXPECT_EQ(p.save(), legacyState(values, true));

    // One chunk has a foreign id and the other ends after its first tag. Both are refused before a
    // message is sent, which the unchanged count of ids below confirms.
    for (const auto& bad : {programChunk("Drv3", values), std::vector<uint8_t>{'C', 'c', 'n', 'K'}}) {
        auto s = LYR3::Host::HostMemoryStream::withBytes(bad);
        EXPECT_NE(data->importProgramData(0, 0, s.get()), LYR3::kResultOk);
    }
    EXPECT_EQ(log->ids.size(), 1u);
    // log is declared after p and so destroyed before it; the link is cleared first so that the
    // peer is not left pointing at it.
    p.peer->forward = nullptr;
}

TEST(WexmoorEffect, BothSampleSizesSoundAlike)
{
    Signal outs[2];
    for (int k = 0; k < 2; ++k) {
        ProcessorHost p(createProcessorObject, setup(2, kRate, k ? LYR3::kSample64 : LYR3::kSample32));
        // Pitch, sweep and a partial Mix are all in play, so the carrier, the LFO and the gains
        // each have to agree between the two sample sizes.
        p.set({{kPitchId, 0.05}, {kDepthId, 0.2}, {kSpeedId, 0.3}, {kMixId, 0.7}});
        Signal in(2, std::vector<double>(9600));
        for (int c = 0; c < 2; ++c)
            for (size_t i = 0; i < in[c].size(); ++i)
                in[c][i] = 0.5 * std::sin(0.03 * double(i));
        outs[k] = p.run(in);
    }
    // Storing a sample near 0.5 as a float moves it by at most about 3e-8. The limit of 1e-6
    // leaves room for rounding but not for a different phase or gain.
    for (int c = 0; c < 2; ++c)
        for (size_t i = 0; i < outs[0][c].size(); ++i)
            ASSERT_NEAR(outs[0][c][i], outs[1][c][i], 1e-6) << c << " " << i;
}

TEST(WexmoorEffect, SyncedLfoFollowsThePlayingTransport)
{
    // Saw pos. at one cycle per quarter note sweeping 500 to 2500 Hz: at 120 BPM the
    // carrier falls back to 500 Hz every half second.
    ProcessorHost p(createProcessorObject, setup(1, kRate));
    // Pitch runs from 1 to 5000 Hz, so 499/4999 gives 1 + 499 = 500 Hz, and a Depth of 0.4 adds up
    // to 2000 Hz. With Sync on, Speed x 17 is an index into the note values, here 2.
    p.set({{kWaveformId, 0.5}, {kPitchId, 499.0 / 4999}, {kDepthId, 0.4}, {kSyncId, 1.0}, {kSpeedId, 2.0 / 17}});
    p.play(120.0);
    constexpr int32_t kBlock = 128;
    const Signal y = p.run(constant(1, int32_t(kRate) * 3), kBlock);
    std::vector<int> falls;
    double last = 0;
    for (size_t b = 0; (b + 1) * kBlock <= y[0].size(); ++b) {
        const double hz = Testing::crossingFrequency(y[0], b * kBlock, kBlock, kRate);
        // The saw falls by about 2000 Hz, so half of that tells a fall from measuring noise. The
        // first two blocks are passed over while the carrier settles.
        if (b > 1 && hz < last - 1000)
            falls.push_back(int(b));
        last = hz;
    }
    // Three seconds hold falls at 0.5, 1, 1.5, 2 and 2.5 s; four are enough to compare gaps.
    ASSERT_GE(falls.size(), 4u);
    for (size_t i = 1; i < falls.size(); ++i)
        EXPECT_NEAR(double(falls[i] - falls[i - 1]) * kBlock / kRate, 0.5, 1.01 * kBlock / kRate) << i;
}

} // namespace
} // namespace Corvane::Lyr::Wexmoor
