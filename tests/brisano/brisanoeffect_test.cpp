// Brisano's processor through the host interfaces: buses, arrangements, smoothing
// lengths, the kernel it makes, and its state and program data byte for byte.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "framework/interfaces/iprogramlistdata.h"
#include "source/brisano/brisanocontroller.h"
#include "tests/brisano/brisanohost.h"

namespace Corvane::Lyr::Brisano::Testing {
namespace {

using LYR3::Testing::silence;

// Drives a processor through the calls a host makes and compares parameter values, kernel type and
// saved bytes with expectations built by separate helpers. Values enter as parameter changes, a
// loaded state or an imported program and reach the ramps over the audio that follows, so tests
// run silence or a signal before valueOf reads a loaded value. States and programs are checked
// against chunks assembled field by field, independently of the effect's own writer. The fixture
// near the end passes the processor's messages on to a controller, so that both halves can be
// compared after an import.
std::string busName(const LYR3::BusInfo& info)
{
    std::string s;
    // The name has to end in a zero, as nothing else bounds the loop. Cutting a 16-bit unit to
    // char keeps the text intact for ASCII names such as the three expected here.
    for (const char16_t* p = info.name; *p; ++p)
        s += char(*p);
    return s;
}

// An id without a ramp fails the test softly and yields -1.0, which lies outside the normalized
// 0..1 range, so the comparison that follows fails too and no null pointer is followed.
double valueOf(Processor& p, uint32_t id)
{
    const LYR3::Processor::ParameterRamp* ramp = p.effect().ramps().find(id);
    EXPECT_TRUE(ramp) << id;
    return ramp ? ramp->normalizedValue() : -1.0;
}

// Lets loaded values glide in.
void settle(Processor& p) { p.run(silence(p.channels(), 2048), 512); }

TEST(BrisanoProcessor, BusesRequirementsAndController)
{
    Processor p;
    EXPECT_EQ(p.component->countBuses(LYR3::kAudio, LYR3::kInput), 1);
    EXPECT_EQ(p.component->countBuses(LYR3::kAudio, LYR3::kOutput), 1);
    EXPECT_EQ(p.component->countBuses(LYR3::kEvent, LYR3::kInput), 1);
    LYR3::BusInfo info{};
    ASSERT_EQ(p.component->describeBus(LYR3::kAudio, LYR3::kInput, 0, &info), LYR3::kResultOk);
    EXPECT_EQ(busName(info), "Audio Input");
    EXPECT_EQ(info.flags, LYR3::kDefaultActive);
    ASSERT_EQ(p.component->describeBus(LYR3::kAudio, LYR3::kOutput, 0, &info), LYR3::kResultOk);
    EXPECT_EQ(busName(info), "Audio Output");
    ASSERT_EQ(p.component->describeBus(LYR3::kEvent, LYR3::kInput, 0, &info), LYR3::kResultOk);
    EXPECT_EQ(busName(info), "MIDI Input");
    EXPECT_EQ(info.channelCount, 1);
    EXPECT_EQ(info.busType, LYR3::kMainBus);
    auto requirements = LYR3::InterfacePtr<LYR3::IProcessContextRequirements>::query(p.component.get());
    ASSERT_TRUE(requirements);
    EXPECT_EQ(requirements->processContextRequirements(), 0x44u);
    uint8_t id[16] = {};
    ASSERT_EQ(p.component->queryControllerClassId(id), LYR3::kResultOk);
    const uint8_t expected[16] = {0xDF, 0x4D, 0xFF, 0xFF, 0x16, 0xD6, 0x00, 0x4C,
                                  0xBC, 0x31, 0xD7, 0x48, 0x33, 0xA7, 0x03, 0xF6};
    EXPECT_EQ(0, std::memcmp(id, expected, 16));
}

TEST(BrisanoProcessor, BusArrangements)
{
    Processor p;
    ASSERT_EQ(p.component->setComponentActive(false), LYR3::kResultOk); // arrangements are negotiated while inactive
    // The cases share one processor, so their order matters: a refused arrangement must leave the
    // channel count of the last accepted one. {1} against {3} is refused and the count stays 2;
    // once 0x3f, with six speaker bits, has given 6, the refused pair of outputs leaves it at 6.
    const struct {
        std::vector<LYR3::SpeakerArrangement> in, out;
        int32_t result;
        int32_t channels;
    } cases[] = {
        {{3}, {3}, LYR3::kResultOk, 2},        {{1}, {3}, LYR3::kResultFalse, 2},
        {{0x7f}, {0x7f}, LYR3::kResultFalse, 2}, {{0x3f}, {0x3f}, LYR3::kResultOk, 6},
        {{3}, {3, 3}, LYR3::kResultFalse, 6},  {{1}, {1}, LYR3::kResultOk, 1},
    };
    for (const auto& c : cases) {
        // Copies, because the table is const and the call is handed writable pointers.
        auto in = c.in, out = c.out;
        EXPECT_EQ(p.audio->acceptBusArrangements(in.data(), int32_t(in.size()), out.data(), int32_t(out.size())),
                  c.result);
        EXPECT_EQ(p.effect().channelCount, c.channels);
    }
}

TEST(BrisanoProcessor, FiveParametersSmoothOverAHundredthOfASecond)
{
    for (double rate : {44100.0, 48000.0}) {
        Processor p({LYR3::kSample32, 2, rate});
        // Walking all ids up to the last also requires a ramp for each. The five smoothed ones
        // take rate / 100 samples, 441 at 44100 and 480 at 48000; the others keep 8, the length of
        // one sub-block.
        for (uint32_t id = 0; id <= kLastParameterId; ++id) {
            const bool smooth = id == kBypassId || id == kOutputId || id == kMixId || id == kFilterTypeId ||
                                id == kHardClipId;
            EXPECT_EQ(p.effect().ramps().find(id)->minimumLength, smooth ? int32_t(rate / 100) : 8) << id;
        }
        EXPECT_EQ(p.effect().ramps().size(), 274u);
    }
}

TEST(BrisanoProcessor, KernelForSampleTypeAndChannels)
{
    // The last setup field leaves the processor inactive, so six speakers can be agreed on before
    // the first activation.
    Processor p({LYR3::kSample64, 2, 44100.0, 1024, false});
    LYR3::SpeakerArrangement six = 0x3f, mono = 1, none = 0;
    ASSERT_EQ(p.audio->acceptBusArrangements(&six, 1, &six, 1), LYR3::kResultOk);
    ASSERT_EQ(p.component->setComponentActive(true), LYR3::kResultOk);
    // The helper casts to one exact sample type and channel count, so a kernel of another kind
    // gives null and fails like no kernel at all. The extra parentheses keep the comma between the
    // template arguments from splitting the macro argument.
    EXPECT_TRUE((p.kernel<double, 6>()));
    ASSERT_EQ(p.component->setComponentActive(false), LYR3::kResultOk);
    ASSERT_EQ(p.audio->acceptBusArrangements(&mono, 1, &mono, 1), LYR3::kResultOk);
    ASSERT_EQ(p.component->setComponentActive(true), LYR3::kResultOk);
    EXPECT_TRUE((p.kernel<double, 1>()));
    // No channels: no kernel, and blocks pass through untouched.
    ASSERT_EQ(p.component->setComponentActive(false), LYR3::kResultOk);
    ASSERT_EQ(p.audio->acceptBusArrangements(&none, 1, &none, 1), LYR3::kResultOk);
    ASSERT_EQ(p.component->setComponentActive(true), LYR3::kResultOk);
    EXPECT_FALSE(p.effect().kernel);
    const Signal in = constant(2, 256, 0.25);
    EXPECT_EQ(p.run(in), in);
}

TEST(BrisanoProcessor, DeactivationSettlesTheRamps)
{
    Processor p;
    // Eight samples are far less than the hundredth of a second Output takes, 441 samples at
    // 44100, so its ramp is still moving when the processor is deactivated.
    p.run(silence(2, 8), 8, [](LYR3::Host::ProcessBlock& b, int32_t, int32_t) { b.inputChanges().add(kOutputId, 0, 0.2); });
    EXPECT_GT(p.effect().ramps().changedCount(), 0);
    ASSERT_EQ(p.component->setComponentActive(false), LYR3::kResultOk);
    EXPECT_EQ(p.effect().ramps().changedCount(), 0);
    EXPECT_TRUE(p.effect().ramps().find(kOutputId)->isSettled());
    // Settling jumps to the target: the value is 0.2 itself, not the point the glide had reached.
    EXPECT_EQ(p.effect().ramps().find(kOutputId)->currentValue(), 0.2);
    EXPECT_TRUE((p.kernel<float, 2>())); // kept for the next activation
}

TEST(BrisanoProcessor, FreshStateIsTheDefaultsInTheLegacyLayout)
{
    Processor p;
    // The expected bytes hold no name, so the one passed here must leave no trace in the state.
    const Bytes saved = p.save("any name");
    // 16 bytes of header, 160 of bank header and a payload of 10156: nine blocks of 1124 bytes
    // make 10116, and five doubles add 40.
    ASSERT_EQ(saved.size(), 10332u);
    EXPECT_EQ(saved, stateChunk(payload(processorDefaults())));
}

TEST(BrisanoProcessor, StoredUnitsRoundTrip)
{
    Processor p;
    // Sync Rate 0.5 falls between two of the 17ths, so saving has to pick an index, 9, and loading
    // gives back 9/17, about 0.529, instead of 0.5.
    p.set({{kPatternId, 3.0 / 7.0}, {kGlideId, 0.25}, {kSyncRateId, 0.5}, {kBypassId, 1.0}, {kHardClipId, 0.3}});
    const Bytes saved = p.save();
    // Offsets count from the start of the payload, hence the 176 bytes skipped. The float is put
    // together from little-endian bytes by shifts, so the check doesn't depend on the machine's
    // byte order.
    auto f32At = [&](size_t at) {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= uint32_t(saved[176 + at + i]) << (8 * i);
        return std::bit_cast<float>(v);
    };
    // The globals of a block start at 1024, after 8 x 16 pairs of floats. Pattern is the seventh,
    // at 1024 + 6 x 4 = 1048, and holds 8 x 3/7; Glide is the fifth, at 1040, and holds 1 - 0.25.
    EXPECT_FLOAT_EQ(f32At(1048), 3.428571f);
    EXPECT_FLOAT_EQ(f32At(1040), 0.75f);
    EXPECT_EQ(f32At(1052), 9.0f);
    // The same field in the last of the nine blocks: saving writes the current values there as
    // well, not just in the first block.
    EXPECT_EQ(f32At(1124 * 8 + 1052), 9.0f);
    EXPECT_EQ(saved[15], 1); // the bypass flag

    Processor q;
    ASSERT_EQ(q.load(saved), LYR3::kResultOk);
    settle(q);
    EXPECT_NEAR(valueOf(q, kPatternId), 3.0 / 7.0, 1e-7);
    EXPECT_NEAR(valueOf(q, kGlideId), 0.25, 1e-7);
    EXPECT_NEAR(valueOf(q, kSyncRateId), 9.0 / 17.0, 1e-12);
    EXPECT_EQ(valueOf(q, kBypassId), 1.0);
    // Hard Clip is stored as a double and returns almost exactly; Pattern and Glide pass through a
    // float, hence their wider tolerance.
    EXPECT_NEAR(valueOf(q, kHardClipId), 0.3, 1e-15);
    // Although Sync Rate moved to 9/17, that value maps to index 9 again, so a second save must
    // repeat the first byte for byte.
    EXPECT_EQ(q.save(), saved);
}

TEST(BrisanoProcessor, TheThreeLengthsAndTheirTails)
{
    PayloadValues v = processorDefaults();
    v.filterMode = 1.0;
    v.numberOfSteps = 0.5;
    v.hardClip = 0.25;
    v.cutoffRandomness = 0.5;
    v.resonanceRandomness = 0.75;
    // Each shorter length drops fields from the end: 10140 lacks the two randomness doubles, 10116
    // lacks all five. A dropped field must take its default, which is 1.0 for the number of steps
    // and 0.0 for the other four.
    const struct {
        size_t length;
        double mode, steps, clip, cutoffRandom, resonanceRandom;
    } cases[] = {{10156, 1.0, 0.5, 0.25, 0.5, 0.75}, {10140, 1.0, 0.5, 0.25, 0.0, 0.0}, {10116, 0.0, 1.0, 0.0, 0.0, 0.0}};
    for (const auto& c : cases) {
        Processor p;
        // These values differ from both the stored ones and the defaults, so a field that merely
        // kept its old value would be noticed.
        p.set({{kFilterModeId, 0.7}, {kNumberOfStepsId, 0.3}, {kHardClipId, 0.9}, {kCutoffRandomnessId, 0.9},
               {kResonanceRandomnessId, 0.9}});
        ASSERT_EQ(p.load(stateChunk(payload(v, c.length))), LYR3::kResultOk) << c.length;
        settle(p);
        EXPECT_EQ(valueOf(p, kFilterModeId), c.mode) << c.length;
        EXPECT_EQ(valueOf(p, kNumberOfStepsId), c.steps) << c.length;
        EXPECT_EQ(valueOf(p, kHardClipId), c.clip) << c.length;
        EXPECT_EQ(valueOf(p, kCutoffRandomnessId), c.cutoffRandom) << c.length;
        EXPECT_EQ(valueOf(p, kResonanceRandomnessId), c.resonanceRandom) << c.length;
    }
}

TEST(BrisanoProcessor, OtherLengthsAndRegularBanksAreIgnored)
{
    Processor p;
    p.set({{kBaseCutoffId, 0.9}, {kFilterModeId, 1.0}});
    const Bytes before = p.save();
    PayloadValues v{};
    // One length below the shortest layout, one a byte past it, one a byte past the longest and
    // one far beyond. The payload is all zeros, so reading any of it would pull Base Cutoff down
    // from 0.9. Loading still reports success.
    for (size_t length : {10000u, 10117u, 10157u, 20000u}) {
        Bytes data = payload(v);
        data.resize(length, 0);
        EXPECT_EQ(p.load(stateChunk(data)), LYR3::kResultOk) << length;
    }
    EXPECT_EQ(p.load(LYR3::Testing::legacyState("BRSN", {0.1f, 0.2f})), LYR3::kResultOk);
    settle(p);
    EXPECT_EQ(p.save(), before);
}

TEST(BrisanoProcessor, CurrentProgramChoosesTheBlock)
{
    PayloadValues a = processorDefaults(), b = a;
    b.baseCutoff = 0.125f;
    b.cutoff[7][15] = 0.375f;
    b.filterMode = 1.0;
    Bytes data;
    for (int i = 0; i < 9; ++i)
        putBlock(data, i == 2 ? b : a);
    // The five tail doubles stand once behind all nine blocks and don't depend on the current
    // program. The first one sets Filter Mode to 1.
    for (double d : {1.0, 1.0, 0.0, 0.0, 0.0})
        putF64(data, d);
    {
        Processor p;
        ASSERT_EQ(p.load(stateChunk(data, false, 2)), LYR3::kResultOk);
        settle(p);
        EXPECT_EQ(valueOf(p, kBaseCutoffId), 0.125);
        EXPECT_EQ(valueOf(p, cutoffStepId(7, 15)), 0.375);
    }
    // Outside 0..8 no block is read: the tail and Bypass only.
    for (int32_t program : {9, -1, std::numeric_limits<int32_t>::min()}) {
        Processor p;
        p.set({{kBaseCutoffId, 0.6}});
        // The smallest 32-bit value belongs here because an index check has to come before any
        // offset arithmetic: multiplied by the block size it would overflow.
        ASSERT_EQ(p.load(stateChunk(data, true, program)), LYR3::kResultOk);
        settle(p);
        EXPECT_EQ(valueOf(p, kBaseCutoffId), 0.6) << program;
        EXPECT_EQ(valueOf(p, kFilterModeId), 1.0) << program;
        EXPECT_EQ(valueOf(p, kBypassId), 1.0) << program;
    }
}

TEST(BrisanoProcessor, HeaderCarriesBypass)
{
    const Bytes data = payload(processorDefaults());
    Processor p;
    ASSERT_EQ(p.load(stateChunk(data, true)), LYR3::kResultOk);
    settle(p);
    EXPECT_EQ(valueOf(p, kBypassId), 1.0);
    // Without the header there is no flag to read, and Bypass must go off rather than stay at the
    // 1.0 of the previous load.
    ASSERT_EQ(p.load(stateChunk(data, true, 0, false)), LYR3::kResultOk);
    settle(p);
    EXPECT_EQ(valueOf(p, kBypassId), 0.0);
}

TEST(BrisanoProcessor, LoadedValuesAreLimited)
{
    // Values beyond the range are clamped to the nearer end, infinity included, while NaN falls
    // back to the default. For example, 1e30 becomes 1.0 and -5 becomes 0.0.
    PayloadValues v = processorDefaults();
    v.baseCutoff = std::numeric_limits<float>::quiet_NaN();
    v.cutoff[0][3] = 1e30f;
    v.resonance[0][3] = -5.0f;
    v.syncRateIndex = 1e9f;
    v.patternTimesEight = -3.0f;
    v.numberOfSteps = std::numeric_limits<double>::infinity();
    v.hardClip = std::numeric_limits<double>::quiet_NaN();
    Processor p;
    p.set({{kBaseCutoffId, 0.9}, {kHardClipId, 0.4}});
    ASSERT_EQ(p.load(stateChunk(payload(v))), LYR3::kResultOk);
    // This run does the work of settle and also sends a real signal through filters set from the
    // limited values.
    const Signal out = p.run(constant(2, 4096, 0.1));
    // Compared with the double 0.322175, not with its float rounding and not with the 0.9 set
    // before the load.
    EXPECT_EQ(valueOf(p, kBaseCutoffId), 0.322175); // the processor's default
    EXPECT_EQ(valueOf(p, cutoffStepId(0, 3)), 1.0);
    EXPECT_EQ(valueOf(p, resonanceStepId(0, 3)), 0.0);
    EXPECT_EQ(valueOf(p, kSyncRateId), 1.0);
    EXPECT_EQ(valueOf(p, kPatternId), 0.0);
    EXPECT_EQ(valueOf(p, kNumberOfStepsId), 1.0);
    EXPECT_EQ(valueOf(p, kHardClipId), 0.0);
    for (const auto& c : out)
        for (double x : c)
            ASSERT_TRUE(std::isfinite(x));
}

TEST(BrisanoProcessor, TruncatedOrForeignStatesChangeNothing)
{
    Processor source;
    source.set({{kBaseResonanceId, 0.2}, {cutoffStepId(4, 4), 0.9}, {kBypassId, 1.0}});
    const Bytes full = source.save();
    Processor p;
    const Bytes before = p.save();
    // Each proper prefix is tried, from no bytes at all to one byte short, so a cut may fall
    // inside the header, the bank header, a float or the tail. None may apply part of what it
    // holds.
    for (size_t n = 0; n < full.size(); ++n) {
        const Bytes cut(full.begin(), full.begin() + ptrdiff_t(n));
        ASSERT_EQ(p.load(cut), LYR3::kResultFalse) << n;
    }
    Bytes foreign = full;
    // Byte 32 is the first letter of the bank's id: 16 bytes of header, then two tags and two
    // numbers of 4 bytes each.
    foreign[32] = 'X';
    EXPECT_EQ(p.load(foreign), LYR3::kResultFalse);
    settle(p);
    EXPECT_EQ(p.save(), before);
    // The intact state must still load after all the refusals.
    ASSERT_EQ(p.load(full), LYR3::kResultOk);
    settle(p);
    EXPECT_EQ(p.save(), full);
}

class ProcessorWithController : public ::testing::Test {
protected:
    // The peer notes the id of each message the processor sends and hands the message on to the
    // controller. The body runs after both members are built, so the connection exists.
    ProcessorWithController() { processor.peer->forward = controller.connection.get(); }

    int32_t importProgram(const Bytes& chunk)
    {
        auto list = LYR3::InterfacePtr<LYR3::IProgramListData>::query(processor.component.get());
        EXPECT_TRUE(list);
        auto stream = LYR3::Host::HostMemoryStream::withBytes(chunk);
        return list->importProgramData(7, 3, stream.get());
    }

    Processor processor;
    LYR3::Testing::ControllerHost controller{createControllerObject};
};

TEST_F(ProcessorWithController, ProgramDataReachesBothHalves)
{
    PayloadValues v = processorDefaults();
    v.baseResonance = 0.25f;
    v.cutoff[2][9] = 0.125f;
    v.oneMinusGlide = 0.5f;
    v.hardClip = 0.75;
    ASSERT_EQ(importProgram(programChunk(payload(v))), LYR3::kResultOk);
    // Exactly one message, sent during the import itself: the controller needs no audio to catch
    // up, whereas the processor's ramps do.
    ASSERT_EQ(processor.peer->ids, std::vector<std::string>{"OnSetProgramData"});
    settle(processor);
    // Bypass and Filter Mode were not changed from their defaults, yet they too must agree in both
    // halves.
    for (uint32_t id : {kBaseResonanceId, cutoffStepId(2, 9), kGlideId, kHardClipId, kBypassId, kFilterModeId})
        EXPECT_EQ(valueOf(processor, id), controller.value(id)) << id;
    EXPECT_EQ(controller.value(kBaseResonanceId), 0.25);
    EXPECT_EQ(controller.value(cutoffStepId(2, 9)), 0.125);
    EXPECT_EQ(controller.value(kGlideId), 0.5);
    EXPECT_EQ(controller.value(kHardClipId), 0.75);
}

TEST_F(ProcessorWithController, ShortProgramsSetOnlyWhatTheyHold)
{
    processor.set({{kBaseCutoffId, 0.8}, {kFilterModeId, 1.0}});
    // The controller gets the same start values by hand, so that what each half keeps can be told
    // apart from what the program sets.
    ASSERT_EQ(controller.edit->setParameterNormalizedValue(kBaseCutoffId, 0.8), LYR3::kResultOk);
    ASSERT_EQ(controller.edit->setParameterNormalizedValue(kFilterModeId, 1.0), LYR3::kResultOk);
    PayloadValues v{};
    for (auto& row : v.cutoff)
        for (float& c : row)
            c = 0.25f;
    v.baseCutoff = 0.5f;
    // Ends in the middle of the second global (Base Resonance).
    Bytes data = payload(v);
    // The steps fill bytes 0 to 1023, Base Cutoff 1024 to 1027 and Base Resonance 1028 to 1031, so
    // 1030 bytes leave it two short and it must not be set.
    data.resize(1030);
    ASSERT_EQ(importProgram(programChunk(data)), LYR3::kResultOk);
    settle(processor);
    EXPECT_EQ(valueOf(processor, kBaseCutoffId), 0.5);
    EXPECT_EQ(controller.value(kBaseCutoffId), 0.5);
    EXPECT_EQ(valueOf(processor, cutoffStepId(7, 15)), 0.25);
    EXPECT_EQ(controller.value(cutoffStepId(7, 15)), 0.25);
    // The halves start from different Base Resonance values, and each keeps its own.
    EXPECT_EQ(valueOf(processor, kBaseResonanceId), 0.909467);
    EXPECT_EQ(controller.value(kBaseResonanceId), 0.5);
    // Unlike a short state, a short program doesn't reset the tail: Filter Mode stays at 1.0.
    EXPECT_EQ(valueOf(processor, kFilterModeId), 1.0);
    EXPECT_EQ(controller.value(kFilterModeId), 1.0);
}

TEST_F(ProcessorWithController, ProgramsWithoutPayloadAreRefused)
{
    const Bytes before = processor.save();
    // A program of values and an empty opaque program.
    Bytes values;
    putTag(values, "CcnK");
    // The size counts what follows this field: seven 4-byte fields with the one value included,
    // and 28 bytes of name, make 56 less the version-free tag, as the chunk builder's own 52 shows
    // for an empty payload.
    putBE32(values, 52);
    putTag(values, "FxCk");
    putBE32(values, 1);
    putTag(values, "BRSN");
    putBE32(values, 0);
    putBE32(values, 1);
    values.insert(values.end(), 28, 0);
    putBE32(values, std::bit_cast<uint32_t>(0.5f));
    EXPECT_EQ(importProgram(values), LYR3::kResultFalse);
    EXPECT_EQ(importProgram(programChunk({})), LYR3::kResultFalse);
    EXPECT_EQ(importProgram(programChunk(payload(processorDefaults()), "XXXX")), LYR3::kResultFalse);
    Bytes cut = programChunk(payload(processorDefaults()));
    cut.resize(cut.size() - 1);
    EXPECT_EQ(importProgram(cut), LYR3::kResultFalse);
    // A refused program must not reach the controller either, or the two halves would drift apart.
    EXPECT_TRUE(processor.peer->ids.empty());
    settle(processor);
    EXPECT_EQ(processor.save(), before);
}

} // namespace
} // namespace Corvane::Lyr::Brisano::Testing
