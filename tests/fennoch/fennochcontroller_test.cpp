// Fennoch's controller through its host interfaces: the parameters the host sees, Speed
// switching between Hz and note values with Sync, MonoStereo following the channel
// count, component state, program data, and the processor and controller together.

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "fennochchunks.h"
#include "framework/dsp/notevalues.h"
#include "source/classlist.h"
#include "source/fennoch/fennochparameters.h"
#include "tests/support/effecthost.h"
#include "tools/hostobjects/hostmessage.h"

namespace Corvane::Lyr::Fennoch {
namespace {

using Kind = LYR3::Host::RecordingComponentHandler::Kind;
using Testing::bankChunk;

// Narrows each unit to one char and stops at the zero unit, so it copies ASCII text exactly, which
// is what the expected titles and units here are. The pointer must not be null.
std::string utf8(const char16_t* t)
{
    std::string s;
    for (; *t; ++t)
        s += char(*t);
    return s;
}

// A test that declares a Rig gets a controller of its own, so edits made in one test don't carry
// over into another.
class Rig : public LYR3::Testing::ControllerHost {
public:
    Rig() : ControllerHost(createControllerObject) {}

    // Searches by id because list position and id differ: MonoStereo has id 8 at position 7. Each
    // call asks the controller again, so flags, units and steps are the current ones. An unknown
    // id fails the test but doesn't stop it; the caller then gets a zeroed record.
    LYR3::ParameterInfo info(uint32_t id)
    {
        for (int32_t i = 0; i < edit->countParameters(); ++i) {
            LYR3::ParameterInfo p{};
            edit->describeParameter(i, &p);
            if (p.id == id)
                return p;
        }
        ADD_FAILURE() << "no parameter " << id;
        return {};
    }
    void set(uint32_t id, double v) { EXPECT_EQ(edit->setParameterNormalizedValue(id, v), LYR3::kResultOk); }
    // Snapshot in id order, Bypass included, for comparing the whole set before and after input
    // that must be refused.
    std::vector<double> values()
    {
        std::vector<double> v;
        for (uint32_t id = 0; id < kParameterCount; ++id)
            v.push_back(value(id));
        return v;
    }
    size_t restarts(int32_t flags)
    {
        size_t n = 0;
        // The flags must match exactly: a call that joined 4 and 16 in one value would count for
        // neither.
        for (const auto& c : handler->calls())
            n += c.kind == Kind::Restart && c.flags == flags;
        return n;
    }
};

TEST(FennochController, HostSeesTenParametersMonoStereoBeforeEnableSpeed)
{
    Rig h;
    ASSERT_EQ(h.edit->countParameters(), int32_t(kParameterCount));
    struct Row {
        uint32_t id;
        const char* title;
        const char* shortTitle;
        const char* units;
        int32_t steps;
        double def;
        uint32_t flags;
    };
    // Rows follow list position, not id, so ids 8 and 7 stand swapped near the end. The values of
    // a bank follow id order instead, and the two orders must not be mixed.
    const Row rows[kParameterCount] = {
        {0, "Feedback", "Feedback", "%", 0, 0.5, 0x1},    {1, "Sharpness", "Sharpness", "%", 0, 0.5, 0x1},
        {2, "Tone", "Tone", "%", 0, 0.5, 0x1},            {3, "Sync", "Sync", "", 1, 0.0, 0x1},
        {4, "Speed", "Speed", "Hz", 0, 0.5, 0x1},         {5, "Output", "Out", "%", 0, 1.0, 0x1},
        {6, "Mix", "Mix", "%", 0, 1.0, 0x1},              {8, "MonoStereo", "Stereo", "", 1, 1.0, 0x1},
        {7, "Enable Speed", "EnSpeed", "", 1, 1.0, 0x1}, {9, "Bypass", "", "", 1, 0.0, 0x10001},
    };
    for (int32_t i = 0; i < int32_t(kParameterCount); ++i) {
        LYR3::ParameterInfo info{};
        ASSERT_EQ(h.edit->describeParameter(i, &info), LYR3::kResultOk);
        const Row& r = rows[i];
        EXPECT_EQ(info.id, r.id) << i;
        EXPECT_EQ(utf8(info.title), r.title);
        EXPECT_EQ(utf8(info.shortTitle), r.shortTitle);
        EXPECT_EQ(utf8(info.units), r.units);
        EXPECT_EQ(info.stepCount, r.steps) << i;
        EXPECT_EQ(info.defaultNormalizedValue, r.def) << i;
        EXPECT_EQ(info.unitId, 0);
        EXPECT_EQ(info.flags, r.flags) << i;
        EXPECT_EQ(h.value(r.id), r.def) << i;
    }
    LYR3::ParameterInfo info{};
    // Valid positions run from 0 to 9, so 10 is the first one past the end.
    EXPECT_NE(h.edit->describeParameter(10, &info), LYR3::kResultOk);
}

TEST(FennochController, TextsConvertBothWays)
{
    Rig h;
    struct Text {
        uint32_t id;
        double value;
        const char* text;
    };
    // Speed in Hz is linear, 0.01 + 9.99 x value: 0 reads 0.01, 1 reads 10.00, and 0.5 gives
    // 5.005, printed as "5.00". Sync at exactly 0.5 already reads "on", and MonoStereo at 0.4
    // still reads "Mono".
    const Text texts[] = {
        {kFeedbackId, 0.5, "50"},  {kOutputId, 1.0, "100"},      {kToneId, 0.333, "33"},
        {kSpeedId, 0.5, "5.00"},   {kSpeedId, 0.0, "0.01"},      {kSpeedId, 1.0, "10.00"},
        {kSyncId, 0.0, "off"},     {kSyncId, 0.5, "on"},         {kMonoStereoId, 1.0, "Stereo"},
        {kMonoStereoId, 0.4, "Mono"}, {kEnableSpeedId, 1.0, "on"}, {kBypassId, 0.0, "off"},
    };
    for (const Text& t : texts)
        EXPECT_EQ(h.text(t.id, t.value), t.text) << t.id << " " << t.value;
    struct Parse {
        uint32_t id;
        const char* text;
        double value; // -1: refused
    };
    // Parsing inverts the same line, so "2.5" becomes 2.49 / 9.99. Numbers outside the range, such
    // as 101 % or 0 and 11 Hz, are refused and not clamped, and names must match in case.
    const Parse parses[] = {
        {kFeedbackId, "75", 0.75},
        {kFeedbackId, "101", -1},
        {kMixId, "x", -1},
        {kSpeedId, "2.5", (2.5 - 0.01) / 9.99},
        {kSpeedId, "11", -1},
        {kSpeedId, "0", -1},
        {kSpeedId, "1/4 T", (1 - 0.01) / 9.99}, // its leading number, while Speed is in Hz
        {kMonoStereoId, "Mono", 0.0},
        {kMonoStereoId, "mono", -1},
        {kSyncId, "on", 1.0},
    };
    for (const Parse& p : parses)
        EXPECT_DOUBLE_EQ(h.parse(p.id, p.text), p.value) << p.id << " '" << p.text << "'";
}

TEST(FennochController, SyncTurnsSpeedIntoNoteValuesAndBack)
{
    Rig h;
    h.handler->clear();
    h.set(kSyncId, 1.0);
    LYR3::ParameterInfo speed = h.info(kSpeedId);
    EXPECT_EQ(utf8(speed.units), "");
    // Steps count the gaps, so 17 steps give 18 positions at i / 17. "1/4 T" is position 8, hence
    // 8 / 17 when parsed below.
    EXPECT_EQ(speed.stepCount, 17);
    EXPECT_EQ(speed.flags, 0x9u);
    EXPECT_EQ(h.value(kSpeedId), 0.5); // kept; its meaning changed
    EXPECT_EQ(h.text(kSpeedId), "1/8 T");
    EXPECT_GE(h.restarts(16), 1u);
    EXPECT_EQ(h.restarts(4), 1u);
    for (int i = 0; i < kNoteValueCount; ++i)
        EXPECT_EQ(h.text(kSpeedId, i / 17.0), kNoteValueNames[i]);
    // The midpoint between the first two entries is 1 / 34, about 0.0294. At 0.03 noteValueIndex
    // has already moved to entry 1, while the controller's text still names entry 0.
    EXPECT_EQ(h.text(kSpeedId, 0.03), "1/1"); // the processor plays "1/2" there
    EXPECT_EQ(noteValueIndex(0.03), 1u);
    EXPECT_DOUBLE_EQ(h.parse(kSpeedId, "1/4 T"), 8.0 / 17.0);
    // A plain number names no entry and is refused in note form, although the same text parses
    // while Speed is in Hz.
    EXPECT_EQ(h.parse(kSpeedId, "2.5"), -1);

    // Set while Speed holds note values and read again after the switch back: the normalized value
    // survives, and 0.01 + 9.99 x 0.25 = 2.5075 reads "2.51".
    h.set(kSpeedId, 0.25);
    h.set(kSyncId, 0.0);
    speed = h.info(kSpeedId);
    EXPECT_EQ(utf8(speed.units), "Hz");
    EXPECT_EQ(speed.stepCount, 0);
    EXPECT_EQ(speed.flags, 0x1u);
    EXPECT_EQ(h.value(kSpeedId), 0.25);
    EXPECT_EQ(h.text(kSpeedId), "2.51");
    EXPECT_DOUBLE_EQ(h.parse(kSpeedId, "2.5"), (2.5 - 0.01) / 9.99);

    // Exactly 0.5 reads "on" but keeps Speed in Hz.
    h.set(kSyncId, 0.5);
    EXPECT_EQ(h.text(kSyncId), "on");
    EXPECT_EQ(h.info(kSpeedId).stepCount, 0);
    h.set(kSyncId, 0.7);
    EXPECT_EQ(h.info(kSpeedId).stepCount, 17);
    // Staying on the same side still rebuilds the form and asks for the restarts.
    h.handler->clear();
    h.set(kSyncId, 0.9);
    EXPECT_EQ(h.info(kSpeedId).stepCount, 17);
    EXPECT_EQ(h.restarts(4), 1u);
}

TEST(FennochController, ComponentStateBringsSyncBeforeSpeed)
{
    Rig h;
    // Values stand in id order: Sync is the fourth (1.0), Speed the fifth (0.5), Enable Speed the
    // eighth (0.0). Bypass isn't among these nine; it comes from the flag in the bank's header.
    const std::vector<float> synced = {0.2f, 0.4f, 0.6f, 1.0f, 0.5f, 0.8f, 0.9f, 0.0f, 1.0f};
    Testing::BankOptions bypassed;
    bypassed.bypass = true;
    h.handler->clear();
    ASSERT_EQ(h.loadComponentState(bankChunk({synced}, bypassed)), LYR3::kResultOk);
    EXPECT_EQ(h.text(kSpeedId), "1/8 T");
    EXPECT_EQ(h.value(kSpeedId), 0.5);
    EXPECT_EQ(h.text(kFeedbackId), "20");
    EXPECT_EQ(h.text(kEnableSpeedId), "off");
    EXPECT_EQ(h.value(kBypassId), 1.0);
    ASSERT_FALSE(h.handler->calls().empty());
    // This restart has to close the load; any report made after it would be the one that back()
    // returns.
    EXPECT_EQ(h.handler->calls().back().flags, 4);

    std::vector<float> free = synced;
    // Speed keeps the same 0.5, so just the change of Sync makes it read in Hz. The default
    // options write a 0 flag, which also clears the Bypass that the first load set.
    free[kSyncId] = 0.0f;
    ASSERT_EQ(h.loadComponentState(bankChunk({free})), LYR3::kResultOk);
    EXPECT_EQ(h.text(kSpeedId), "5.00");
    EXPECT_EQ(h.value(kBypassId), 0.0);

    // A tenth value lands on Bypass and the flag overrides it; more are ignored.
    std::vector<float> longer = synced;
    longer.insert(longer.end(), {1.0f, 0.3f, 0.3f});
    ASSERT_EQ(h.loadComponentState(bankChunk({longer})), LYR3::kResultOk);
    EXPECT_EQ(h.value(kBypassId), 0.0);
    EXPECT_EQ(h.text(kSpeedId), "1/8 T");

    // Damaged values are kept in range; a NaN becomes the controller's default.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    ASSERT_EQ(h.loadComponentState(bankChunk({{nan, 2.0f, -1.0f, 0.0f}})), LYR3::kResultOk);
    // The controller's Feedback default is 0.5 while the processor's is 0.8, so the same NaN loads
    // differently on each side.
    EXPECT_EQ(h.value(kFeedbackId), 0.5);
    EXPECT_EQ(h.value(kSharpnessId), 1.0);
    EXPECT_EQ(h.value(kToneId), 0.0);
}

TEST(FennochController, UnreadableStatesChangeNothing)
{
    Rig h;
    // The first three values differ from the 0.9 that the refused banks carry, so even a partly
    // applied bank would show.
    ASSERT_EQ(h.loadComponentState(bankChunk({{0.2f, 0.4f, 0.6f, 1.0f, 0.5f, 0.8f, 0.9f, 0.0f, 1.0f}})),
              LYR3::kResultOk);
    const std::vector<double> before = h.values();
    Testing::BankOptions otherId, pastTheEnd;
    otherId.chunkId = "Drv3";
    pastTheEnd.currentProgram = 2;
    const std::vector<uint8_t> whole = bankChunk({{0.9f, 0.9f, 0.9f}});
    // Index 2 in a bank of two is one past the end, since indexes start at 0. The bank cut by two
    // bytes still holds two whole values, and neither may be applied. The last record announces
    // five pairs and carries none.
    const std::vector<std::vector<uint8_t>> hostile = {
        {},
        bankChunk({{0.9f}}, otherId),
        bankChunk({{0.9f}, {0.9f}}, pastTheEnd),
        Testing::opaqueBankChunk({1, 2, 3}),
        std::vector<uint8_t>(whole.begin(), whole.end() - 2),
        {0x74, 0x73, 0x70, 0x72, 5, 0, 0, 0, 0, 0, 0, 0}, // an 'rpst' record cut short
    };
    for (size_t i = 0; i < hostile.size(); ++i) {
        EXPECT_EQ(h.loadComponentState(hostile[i]), LYR3::kResultFalse) << "case " << i;
        EXPECT_EQ(h.values(), before) << "case " << i;
    }
    // The framework's own record is read when there is no chunk.
    std::vector<uint8_t> record = {0x74, 0x73, 0x70, 0x72, 2, 0, 0, 0, 0, 0, 0, 0};
    // Appends one 12-byte entry, a 4-byte id and the 8 bytes of the double, low byte first,
    // whereas the chunks are written high byte first. The number of calls must match the 2 in the
    // record's head.
    auto pair = [&](uint32_t id, double v) {
        uint64_t bits;
        std::memcpy(&bits, &v, 8);
        for (int b = 0; b < 4; ++b)
            record.push_back(uint8_t(id >> (8 * b)));
        for (int b = 0; b < 8; ++b)
            record.push_back(uint8_t(bits >> (8 * b)));
    };
    pair(kFeedbackId, 0.25);
    pair(kSyncId, 0.0);
    ASSERT_EQ(h.loadComponentState(record), LYR3::kResultOk);
    EXPECT_EQ(h.value(kFeedbackId), 0.25);
    // Speed isn't in the record and keeps its 0.5; turning Sync off is what makes it read in Hz
    // again.
    EXPECT_EQ(h.text(kSpeedId), "5.00");
}

TEST(FennochController, MonoStereoIsLockedToMonoUnlessTwoChannels)
{
    Rig h;
    auto readOnly = [&] { return (h.info(kMonoStereoId).flags & LYR3::ParameterInfo::kIsReadOnly) != 0; };
    h.handler->clear();
    h.sendChannelCount(1);
    EXPECT_TRUE(readOnly());
    EXPECT_EQ(h.text(kMonoStereoId), "Mono");
    EXPECT_EQ(h.handler->count(Kind::PerformEdit), 0u); // the processor keeps its own value
    h.sendChannelCount(2);
    EXPECT_FALSE(readOnly());
    // Unlocking doesn't bring the earlier Stereo back: the value stays where the lock put it until
    // it is set again.
    EXPECT_EQ(h.text(kMonoStereoId), "Mono");
    // Any count but 2 locks, 0 included, up to the largest unsigned 32-bit number; 1ull << 31
    // would turn negative in a signed 32-bit variable. Each round first unlocks and sets Stereo,
    // so that the lock has something to change.
    const uint64_t counts[] = {0, 3, 6, 1ull << 31, 0xffffffffull};
    for (uint64_t c : counts) {
        h.sendChannelCount(2);
        h.set(kMonoStereoId, 1.0);
        h.handler->clear();
        h.sendChannelCount(int64_t(c));
        EXPECT_TRUE(readOnly()) << c;
        EXPECT_EQ(h.value(kMonoStereoId), 0.0) << c;
        EXPECT_EQ(h.restarts(16), 1u) << c;
    }
    // Out of range or missing: nothing.
    h.sendChannelCount(2);
    h.set(kMonoStereoId, 1.0);
    // The low 32 bits of 2^32 are all 0 and those of -1 are all set, so narrowing before the range
    // check would turn both into counts that lock. The check has to see the 64-bit value.
    h.sendChannelCount(int64_t(1) << 32);
    h.sendChannelCount(-1);
    h.send("ChannelCount", [](LYR3::Host::AttributeStore&) {});
    EXPECT_FALSE(readOnly());
    EXPECT_EQ(h.value(kMonoStereoId), 1.0);
}

TEST(FennochController, ProgramDataMessageSetsParametersInOrder)
{
    Rig h;
    const std::vector<float> values = {0.1f, 0.2f, 0.3f, 1.0f, 0.5f, 0.6f, 0.7f, 0.0f, 0.0f};
    h.handler->clear();
    // "Data" holds raw floats in the machine's own byte order, 4 bytes each, so nine points make
    // 36 bytes. "DataPoints" counts floats, not bytes.
    h.send("OnSetProgramData", [&](LYR3::Host::AttributeStore& s) {
        s.setInteger("DataPoints", int64_t(values.size()));
        s.setBinary("Data", values.data(), uint32_t(values.size() * 4));
    });
    for (uint32_t id = 0; id < values.size(); ++id)
        EXPECT_EQ(h.value(id), double(values[id])) << id;
    EXPECT_EQ(h.text(kSpeedId), "1/8 T");
    EXPECT_EQ(h.restarts(4), 2u); // Speed's switch, then the program
    // No readable "Data": nothing.
    const std::vector<double> before = h.values();
    h.send("OnSetProgramData", [&](LYR3::Host::AttributeStore& s) { s.setInteger("DataPoints", 3); });
    EXPECT_EQ(h.values(), before);
}

TEST(FennochController, FollowsItsProcessor)
{
    // Declared before p and so destroyed after it: the connection handed to p's peer is there for
    // p's whole life.
    Rig c;
    LYR3::Testing::ProcessorHost p(createProcessorObject);
    p.peer->forward = c.connection.get();
    // A fresh processor's state shows the processor's defaults.
    ASSERT_EQ(c.loadComponentState(p.save()), LYR3::kResultOk);
    // A new controller alone would read 50, 50 and "off" for the first three, so loading the
    // processor's state is what brings the two into line.
    EXPECT_EQ(c.text(kFeedbackId), "80");
    EXPECT_EQ(c.text(kToneId), "75");
    EXPECT_EQ(c.text(kSyncId), "on");
    EXPECT_EQ(c.text(kSpeedId), "1/32");
    // Its arrangements reach the controller.
    LYR3::SpeakerArrangement mono = 1;
    ASSERT_EQ(p.component->setComponentActive(false), LYR3::kResultOk);
    ASSERT_EQ(p.audio->acceptBusArrangements(&mono, 1, &mono, 1), LYR3::kResultOk);
    EXPECT_NE(c.info(kMonoStereoId).flags & LYR3::ParameterInfo::kIsReadOnly, 0u);
    // Program data set on the processor is forwarded.
    auto programs = LYR3::InterfacePtr<LYR3::IProgramListData>::query(p.audio.get());
    // Four values reach just as far as Sync. Speed isn't among them and keeps the 0.3 from the
    // processor's state, which reads 0.01 + 9.99 x 0.3 = 3.007, "3.01".
    auto stream = LYR3::Host::HostMemoryStream::withBytes(Testing::programChunk({0.05f, 0.15f, 0.25f, 0.0f}));
    ASSERT_EQ(programs->importProgramData(0, 0, stream.get()), LYR3::kResultOk);
    EXPECT_EQ(c.value(kFeedbackId), double(0.05f));
    EXPECT_EQ(c.value(kToneId), double(0.25f));
    EXPECT_EQ(c.text(kSpeedId), "3.01"); // Sync went off: Hz again
}

TEST(FennochController, OnlyTheNameEditorOpensAView)
{
    Rig h;
    // The name must match whole and in case, and a refused name gives a null pointer.
    for (const char* name : {"Editor", "editor2", ""}) {
        LYR3::IPlugView* view = h.edit->createView(name);
        EXPECT_EQ(view, nullptr) << name;
    }
    LYR3::IPlugView* view = h.edit->createView("editor");
    ASSERT_NE(view, nullptr);
    // The returned view carries a reference that the caller has to give back.
    view->release();
}

} // namespace
} // namespace Corvane::Lyr::Fennoch
