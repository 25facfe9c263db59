// Brisano's controller through the host interfaces: its 274 parameters in the host's
// order, Hard Clip and Sync Rate following Filter Mode and Sync Enable, the pattern
// units, texts both ways, the processor's state and program data messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/base/textconvert.h"
#include "framework/interfaces/iunitinfo.h"
#include "framework/messages/messageids.h"
#include "framework/state/frameworkstaterecord.h"
#include "framework/io/memorystream.h"
#include "tools/hostobjects/hostmessage.h"
#include "tests/brisano/brisanohost.h"

namespace Corvane::Lyr::Brisano::Testing {
namespace {

using Kind = LYR3::Host::RecordingComponentHandler::Kind;
using LYR3::ParameterInfo;

// Short names for the flags, so that the tables below stay readable. The flags are compared as a
// whole, so an extra one fails a row just as a missing one does.
constexpr uint32_t A = ParameterInfo::kCanAutomate, R = ParameterInfo::kIsReadOnly, L = ParameterInfo::kIsList,
                   B = ParameterInfo::kIsBypass;

// Reads at most 128 units, the size of the description fields. Text that is not valid UTF-16
// becomes "<bad>", which matches no expected text and so fails the comparison.
std::string utf8(const char16_t* t) { return LYR3::utf16ToUtf8(t, 128).value_or("<bad>"); }

class Controller : public LYR3::Testing::ControllerHost {
public:
    Controller() : ControllerHost(createControllerObject) {}

    // Walks the list by index, because a parameter's id is not its position. The description is
    // fetched anew on every call, since the flags of some parameters change while the controller
    // runs. An unknown id marks the test as failed and returns the last description read.
    ParameterInfo infoOf(uint32_t id)
    {
        ParameterInfo info{};
        for (int32_t i = 0; i < edit->countParameters(); ++i) {
            EXPECT_EQ(edit->describeParameter(i, &info), LYR3::kResultOk);
            if (info.id == id)
                return info;
        }
        ADD_FAILURE() << "no parameter " << id;
        return info;
    }
    uint32_t flagsOf(uint32_t id) { return infoOf(id).flags; }
    // Counts the restart requests whose flags equal the argument exactly; one that combines it
    // with other flags is not counted. The handler's record is not cleared here, so the count
    // covers all the calls it holds.
    size_t restarts(int32_t flags)
    {
        size_t n = 0;
        for (const auto& c : handler->calls())
            n += c.kind == Kind::Restart && c.flags == flags;
        return n;
    }
};

TEST(BrisanoController, ParametersInTheHostsOrder)
{
    Controller c;
    ASSERT_EQ(c.edit->countParameters(), 274);
    const uint32_t leading[] = {267, 0, 1, 269, 270, 271, 272, 273, 2, 3, 4, 5, 6, 268, 8, 7};
    ParameterInfo info{};
    for (int32_t i = 0; i < 274; ++i) {
        ASSERT_EQ(c.edit->describeParameter(i, &info), LYR3::kResultOk);
        // After the 16 leading entries come the steps, 8 patterns * 16 steps * 2 values = 256
        // entries with ids 9 to 264, and then ids 265 and 266. Index 16 gives id 9, index 271
        // gives 264 and index 272 gives 265.
        const uint32_t expected = i < 16 ? leading[i] : i < 272 ? uint32_t(i - 16 + 9) : uint32_t(265 + (i - 272));
        EXPECT_EQ(info.id, expected) << i;
    }
    // One past the last index must be refused.
    EXPECT_NE(c.edit->describeParameter(274, &info), LYR3::kResultOk);
}

TEST(BrisanoController, GlobalDescriptions)
{
    Controller c;
    const struct {
        uint32_t id;
        const char *title, *shortTitle, *units;
        int32_t stepCount;
        double defaultValue;
        uint32_t flags;
    } rows[] = {
        {267, "Filter Mode", "Filt.Mode", "", 1, 0.0, A | L},
        {0, "Base Cutoff", "Cutoff", "%", 0, 0.5, A},
        {1, "Base Resonance", "Reso", "%", 0, 0.5, A},
        {269, "Hard Clip", "HardClip", "%", 0, 0.0, R},
        {270, "Cutoff Randomness", "Ctof Rand", "%", 0, 0.0, A},
        {271, "Resonance Randomness", "Reso Rand", "%", 0, 0.0, A},
        {272, "Actual Frequency", "", "", 0, 0.0, R},
        {273, "Actual Resonance", "", "", 0, 0.0, R},
        {2, "Pattern", "Pattern", "", 7, 0.0, A | L},
        {3, "Filter Type", "Filter", "%", 0, 0.5, A},
        {4, "Glide", "Glide", "%", 0, 0.5, A},
        {5, "Output", "Out", "%", 0, 0.5, A},
        {6, "Mix", "Mix", "%", 0, 0.5, A},
        {268, "Number of Steps", "NumSteps", "", 14, 1.0, A | L},
        {8, "Sync Enable", "SyncEnable", "", 1, 1.0, A},
        {7, "Sync Rate", "SyncRate", "", 17, 0.0, A | L},
        {265, "Bypass", "", "", 1, 0.0, A | B},
        {266, "BandLocation", "BandLoc", "", 0, 0.0, R},
    };
    for (const auto& r : rows) {
        const ParameterInfo info = c.infoOf(r.id);
        EXPECT_EQ(utf8(info.title), r.title) << r.id;
        EXPECT_EQ(utf8(info.shortTitle), r.shortTitle) << r.id;
        EXPECT_EQ(utf8(info.units), r.units) << r.id;
        EXPECT_EQ(info.stepCount, r.stepCount) << r.id;
        EXPECT_EQ(info.defaultNormalizedValue, r.defaultValue) << r.id;
        EXPECT_EQ(info.flags, r.flags) << r.id;
        EXPECT_EQ(info.unitId, 0) << r.id;
        // Nothing has been set yet, so the current value must equal the default in the
        // description.
        EXPECT_EQ(c.value(r.id), r.defaultValue) << r.id;
    }
}

TEST(BrisanoController, StepsInTheirPatternUnits)
{
    Controller c;
    // A pattern takes 32 ids, 16 cutoffs and then 16 resonances. Pattern 3, step 5 is 9 + 2 * 32 +
    // 4 = 77 for the cutoff, and the resonance of the same step lies 16 higher.
    const struct {
        uint32_t id;
        const char* title;
        int32_t unit;
    } rows[] = {{9, "P1-1 Cutoff", 0x70613120},     {24, "P1-16 Cutoff", 0x70613120}, {25, "P1-1 Resonance", 0x70613120},
                {40, "P1-16 Resonance", 0x70613120}, {41, "P2-1 Cutoff", 0x70613220},  {77, "P3-5 Cutoff", 0x70613320},
                {233, "P8-1 Cutoff", 0x70613820},   {264, "P8-16 Resonance", 0x70613820}};
    for (const auto& r : rows) {
        const ParameterInfo info = c.infoOf(r.id);
        EXPECT_EQ(utf8(info.title), r.title);
        EXPECT_EQ(utf8(info.shortTitle), "");
        EXPECT_EQ(utf8(info.units), "%");
        EXPECT_EQ(info.unitId, r.unit) << r.id;
        EXPECT_EQ(info.flags, A);
        EXPECT_EQ(info.defaultNormalizedValue, 0.5);
        EXPECT_EQ(c.text(r.id, 0.5), "50");
    }

    auto units = LYR3::InterfacePtr<LYR3::IUnitInfo>::query(c.edit.get());
    ASSERT_TRUE(units);
    // The root unit and one unit for each of the eight patterns.
    ASSERT_EQ(units->unitCount(), 9);
    LYR3::UnitRecord u{};
    ASSERT_EQ(units->unitRecordAt(0, &u), LYR3::kResultOk);
    EXPECT_EQ(u.id, 0);
    // The root has no parent, which is told by -1; the patterns name the root, id 0, as theirs.
    EXPECT_EQ(u.parentUnitId, -1);
    for (int p = 0; p < 8; ++p) {
        ASSERT_EQ(units->unitRecordAt(p + 1, &u), LYR3::kResultOk);
        // The unit ids are 0x100 apart, so p = 7 gives 0x70613820, the unit expected above for the
        // steps of pattern 8.
        EXPECT_EQ(u.id, 0x70613120 + (p << 8));
        EXPECT_EQ(u.parentUnitId, 0);
        EXPECT_EQ(u.programListId, -1);
        EXPECT_EQ(utf8(u.name), "Pattern " + std::to_string(p + 1));
    }
}

// The two switches work in opposite senses: Hard Clip can be automated only while Filter Mode is
// 1, and Sync Rate becomes read-only while Sync Enable is 0. Both are switched there and back, so
// that a flag that sticks is noticed.
TEST(BrisanoController, HardClipAndSyncRateFollowTheirSwitches)
{
    Controller c;
    EXPECT_EQ(c.flagsOf(kHardClipId), R);
    ASSERT_EQ(c.edit->setParameterNormalizedValue(kFilterModeId, 1.0), LYR3::kResultOk);
    EXPECT_EQ(c.flagsOf(kHardClipId), A);
    // The host must be told that a description changed; how many requests that takes is left open.
    EXPECT_GT(c.restarts(16), 0u);
    ASSERT_EQ(c.edit->setParameterNormalizedValue(kFilterModeId, 0.0), LYR3::kResultOk);
    EXPECT_EQ(c.flagsOf(kHardClipId), R);

    EXPECT_EQ(c.flagsOf(kSyncRateId), A | L);
    ASSERT_EQ(c.edit->setParameterNormalizedValue(kSyncEnableId, 0.0), LYR3::kResultOk);
    EXPECT_EQ(c.flagsOf(kSyncRateId), A | L | R);
    ASSERT_EQ(c.edit->setParameterNormalizedValue(kSyncEnableId, 1.0), LYR3::kResultOk);
    EXPECT_EQ(c.flagsOf(kSyncRateId), A | L);
}

TEST(BrisanoController, Texts)
{
    Controller c;
    // Stepped values go through their step: Number of Steps has 14 steps starting at 2, so 0.5
    // gives 2 + 7 = 9. Sync Rate has 18 entries, and 0.12, which lies just off 2 / 17, still shows
    // entry 2, "1/4". Cutoff Randomness shows 50 at its full value, where Base Cutoff shows 50 at
    // half.
    const struct {
        uint32_t id;
        double value;
        const char* text;
    } rows[] = {
        {kNumberOfStepsId, 0.0, "2"},    {kNumberOfStepsId, 1.0, "16"},   {kNumberOfStepsId, 0.5, "9"},
        {kSyncRateId, 2.0 / 17, "1/4"},  {kSyncRateId, 0.12, "1/4"},       {kSyncRateId, 1.0, "1/32 D"},
        {kSyncRateId, 9.0 / 17, "1/8 T"}, {kPatternId, 3.0 / 7, "4"},      {kFilterModeId, 1.0, "Modern"},
        {kFilterModeId, 0.0, "Legacy"},  {kSyncEnableId, 0.0, "off"},     {kBypassId, 1.0, "on"},
        {kBaseCutoffId, 0.5, "50"},      {kCutoffRandomnessId, 1.0, "50"}, {kBandLocationId, 10.0 / 15, "10"},
        {kActualFrequencyId, 0.5, "0.50"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(c.text(r.id, r.value), r.text) << r.id << " " << r.value;
    // Parsing is the way back: "1/8 T" is entry 9 of Sync Rate and gives 9 / 17, and "9" steps lie
    // 7 of 14 above the minimum.
    EXPECT_DOUBLE_EQ(c.parse(kSyncRateId, "1/8 T"), 9.0 / 17);
    EXPECT_DOUBLE_EQ(c.parse(kNumberOfStepsId, "9"), 0.5);
    EXPECT_DOUBLE_EQ(c.parse(kFilterModeId, "Modern"), 1.0);
    EXPECT_DOUBLE_EQ(c.parse(kBaseResonanceId, "25"), 0.25);
}

// The state is written by a real processor and read by the controller, so the test breaks if the
// two sides stop agreeing on the layout.
TEST(BrisanoController, ProcessorStateArrivesAsItWasSaved)
{
    Processor p;
    p.set({{kPatternId, 5.0 / 7}, {kGlideId, 0.25}, {kSyncRateId, 0.5}, {resonanceStepId(6, 2), 0.125},
           {kFilterModeId, 1.0}, {kHardClipId, 0.5}, {kResonanceRandomnessId, 0.75}, {kBypassId, 1.0}});
    Controller c;
    ASSERT_EQ(c.loadComponentState(p.save()), LYR3::kResultOk);
    // 5 / 7 has no exact binary form, so it gets a tolerance; values such as 0.25 and 0.125 are
    // exact and must arrive unchanged.
    EXPECT_NEAR(c.value(kPatternId), 5.0 / 7, 1e-7);
    EXPECT_EQ(c.text(kPatternId), "6");
    EXPECT_EQ(c.value(kGlideId), 0.25);
    // The processor was given 0.5, which lies between two steps (0.5 * 17 = 8.5), and the
    // controller ends on step 9.
    EXPECT_DOUBLE_EQ(c.value(kSyncRateId), 9.0 / 17);
    EXPECT_EQ(c.value(resonanceStepId(6, 2)), 0.125);
    // This step was not set above, so it arrives with the processor's own default from the table.
    EXPECT_EQ(c.value(cutoffStepId(0, 1)), double(kDefaultCutoffSteps[0][1]));
    EXPECT_EQ(c.value(kFilterModeId), 1.0);
    EXPECT_EQ(c.flagsOf(kHardClipId), A); // the listener ran
    EXPECT_EQ(c.value(kHardClipId), 0.5);
    EXPECT_EQ(c.value(kResonanceRandomnessId), 0.75);
    EXPECT_EQ(c.value(kBypassId), 1.0);
    // One request covers the whole load, not one for each value.
    EXPECT_EQ(c.restarts(4), 1u);
}

// Each block builds its own controller, so the values and the restart count start afresh.
TEST(BrisanoController, StateLengthsHeaderAndFallBack)
{
    PayloadValues v = processorDefaults();
    v.hardClip = 0.5;
    v.cutoffRandomness = 0.5;
    {
        Controller c;
        // Both fields were set to 0.5, but a payload of 10140 bytes brings only Hard Clip across;
        // Cutoff Randomness stays at its default.
        ASSERT_EQ(c.loadComponentState(stateChunk(payload(v, 10140), true, 0, false)), LYR3::kResultOk);
        EXPECT_EQ(c.value(kHardClipId), 0.5);
        EXPECT_EQ(c.value(kCutoffRandomnessId), 0.0);
        EXPECT_EQ(c.value(kBypassId), 0.0); // no header, no bypass
    }
    {
        // Another length: read, ignored, still answered true.
        Controller c;
        Bytes data = payload(v);
        data.resize(10200);
        ASSERT_EQ(c.loadComponentState(stateChunk(data, true)), LYR3::kResultOk);
        EXPECT_EQ(c.value(kHardClipId), 0.0);
        EXPECT_EQ(c.value(kBypassId), 0.0);
        // As no value was taken over, the host is not asked to read the values again.
        EXPECT_EQ(c.restarts(4), 0u);
    }
    {
        // No chunk: the framework's own record.
        Controller c;
        LYR3::Buffer<char> buffer;
        LYR3::IO::MemoryStream stream(buffer);
        ASSERT_TRUE(LYR3::writeFrameworkStateRecord(
            stream, std::vector<std::pair<uint32_t, double>>{{kGlideId, 0.125}, {kHardClipId, 0.25}, {999, 1.0}}));
        // The record also holds id 999, which no parameter has. It is passed over without failing
        // the load.
        ASSERT_EQ(c.loadComponentState(Bytes(buffer.data(), buffer.data() + buffer.size())), LYR3::kResultOk);
        EXPECT_EQ(c.value(kGlideId), 0.125);
        // Hard Clip takes the loaded value although Filter Mode is still 0 and it is read-only to
        // the host.
        EXPECT_EQ(c.value(kHardClipId), 0.25);
        EXPECT_EQ(c.restarts(4), 1u);
    }
    {
        Controller c;
        EXPECT_EQ(c.loadComponentState(Bytes{1, 2, 3}), LYR3::kResultFalse);
        Bytes cut = stateChunk(payload(v));
        // A chunk that ends 10 bytes early is refused as a whole: Hard Clip, 0.5 in the payload,
        // stays at 0.
        cut.resize(cut.size() - 10);
        EXPECT_EQ(c.loadComponentState(cut), LYR3::kResultFalse);
        EXPECT_EQ(c.value(kHardClipId), 0.0);
    }
}

TEST(BrisanoController, ProgramDataMessages)
{
    Controller c;
    // A null pointer sends the message without its data attribute. The controller must answer
    // kResultOk either way, so the tests tell the cases apart by values and restarts.
    auto send = [&](const Bytes* data) {
        auto m = LYR3::Host::HostMessage::make();
        m->setMessageId(LYR3::MessageIds::kOnSetProgramData);
        if (data)
            m->attributes()->setBinary(LYR3::MessageIds::kData, data->data(), uint32_t(data->size()));
        EXPECT_EQ(c.connection->receiveMessage(m.get()), LYR3::kResultOk);
    };
    send(nullptr);
    EXPECT_EQ(c.restarts(4), 0u);
    PayloadValues v = processorDefaults();
    v.filterType = 0.25f;
    v.filterMode = 1.0;
    const Bytes data = payload(v, 10116);
    send(&data);
    EXPECT_EQ(c.value(kFilterTypeId), 0.25);
    EXPECT_EQ(c.value(kFilterModeId), 0.0); // a 10116-byte payload has no tail
    EXPECT_EQ(c.value(kNumberOfStepsId), 1.0);
    // Still only one request in total: the empty message added none, and the program data added
    // one.
    EXPECT_EQ(c.restarts(4), 1u);
}

} // namespace
} // namespace Corvane::Lyr::Brisano::Testing
