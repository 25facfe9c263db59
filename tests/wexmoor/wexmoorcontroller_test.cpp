// Wexmoor's controller through its host interfaces: the parameters in index order,
// Speed's two shapes through a Sync round trip, the waveform buttons as a radio group,
// MonoStereo following the channel count, program data and component state.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "source/wexmoor/wexmoorparameters.h"
#include "wexmoorhost.h"

namespace Corvane::Lyr::Wexmoor {
namespace {

using Kind = LYR3::Host::RecordingComponentHandler::Kind;
using Call = LYR3::Host::RecordingComponentHandler::Call;
using Testing::ControllerHost;
using Testing::frameworkRecord;
using Testing::legacyState;

// Cuts each UTF-16 unit down to one char, which is right for ASCII alone; a title with other
// characters would come out wrong. The text must end with a zero.
std::string utf8(const char16_t* t)
{
    std::string s;
    for (; *t; ++t)
        s += char(*t);
    return s;
}

// The position in the result is the parameter's id, not its index in the host's list, so tests may
// write expected[kSpeedId].
std::vector<double> allValues(ControllerHost& h)
{
    std::vector<double> v;
    for (uint32_t id = 0; id < kParameterCount; ++id)
        v.push_back(h.value(id));
    return v;
}

// Keeps what the host would take as a user's edit and drops the restart requests. An empty result
// shows that a change was not reported as an edit.
std::vector<Call> edits(ControllerHost& h)
{
    std::vector<Call> e;
    for (const Call& c : h.handler->calls())
        if (c.kind != Kind::Restart)
            e.push_back(c);
    return e;
}

// Index and id differ here: Waveform has id 2 but comes first, and Pitch and Depth follow with ids
// 0 and 1. Hosts store automation by id, so the ids must stay as they are even if the order
// changes.
TEST(WexmoorController, HostSeesElevenParametersWaveformFirst)
{
    ControllerHost h;
    ASSERT_EQ(h.edit->countParameters(), kParameterCount);
    struct Row {
        uint32_t id;
        const char *title, *shortTitle, *units;
        int32_t steps;
        double def;
        uint32_t flags;
    };
    const Row rows[kParameterCount] = {
        {2, "Waveform", "Waveform", "", 4, 0.5, 0x9},    {0, "Pitch", "Pitch", "Hz", 0, 0.5, 0x1},
        {1, "Depth", "Depth", "%", 0, 0.5, 0x1},         {3, "Sync", "Sync", "", 1, 0.0, 0x1},
        {4, "Speed", "Speed", "Hz", 0, 0.5, 0x1},        {5, "Input Level", "InLevel", "%", 0, 0.5, 0x1},
        {6, "Output", "Out", "%", 0, 0.5, 0x1},          {7, "Mix", "Mix", "%", 0, 0.5, 0x1},
        {8, "EnableLFO", "EnableLFO", "", 1, 0.0, 0x1},  {9, "MonoStereo", "MonoStereo", "", 1, 0.0, 0x1},
        {10, "Bypass", "", "", 1, 0.0, 0x10001},
    };
    for (int32_t i = 0; i < kParameterCount; ++i) {
        // Cleared in each pass, so a field left unset cannot carry over the value of the parameter
        // before.
        LYR3::ParameterInfo info{};
        ASSERT_EQ(h.edit->describeParameter(i, &info), LYR3::kResultOk);
        EXPECT_EQ(info.id, rows[i].id) << i;
        EXPECT_EQ(utf8(info.title), rows[i].title) << i;
        EXPECT_EQ(utf8(info.shortTitle), rows[i].shortTitle) << i;
        EXPECT_EQ(utf8(info.units), rows[i].units) << i;
        EXPECT_EQ(info.stepCount, rows[i].steps) << i;
        EXPECT_EQ(info.defaultNormalizedValue, rows[i].def) << i;
        EXPECT_EQ(info.flags, rows[i].flags) << i;
    }
    // The waveform buttons stay the editor's own.
    for (uint32_t id = 1000; id <= 1004; ++id) {
        // The button ids lie outside the host's list, and both calls must refuse them, so a host
        // can neither show nor set a button directly.
        LYR3::String128 t{};
        EXPECT_NE(h.edit->parameterValueToText(id, 1.0, t), LYR3::kResultOk) << id;
        EXPECT_NE(h.edit->setParameterNormalizedValue(id, 1.0), LYR3::kResultOk) << id;
    }
}

TEST(WexmoorController, FreshControllerShowsItsOwnDefaults)
{
    ControllerHost h;
    EXPECT_EQ(h.text(kWaveformId), "Saw pos.");
    EXPECT_EQ(h.text(kWaveformId, 0.75), "Saw neg.");
    // The text is that of step 2 of 0 to 4, as min(int(5 x 0.45), 4) = 2 also gives.
    EXPECT_EQ(h.text(kWaveformId, 0.45), "Saw pos."); // the kernel plays Square there
    EXPECT_EQ(h.text(kWaveformId, 1.0), "Triangle");
    EXPECT_EQ(h.text(kPitchId, 0.0), "1");
    EXPECT_EQ(h.text(kPitchId, 1.0), "5000");
    EXPECT_EQ(h.text(kDepthId), "50");
    EXPECT_EQ(h.text(kSpeedId), "5.0"); // 1 decimal until Sync first changes
    EXPECT_EQ(h.text(kSpeedId, 0.0), "0.0");
    EXPECT_EQ(h.text(kSpeedId, 1.0), "10.0");
    EXPECT_EQ(h.text(kSyncId), "off");
    EXPECT_EQ(h.text(kEnableLfoId), "off");
    EXPECT_EQ(h.text(kMonoStereoId), "Mono");
    EXPECT_EQ(h.text(kMonoStereoId, 1.0), "Stereo");
    EXPECT_EQ(h.text(kBypassId, 1.0), "on");
    // The range is linear from 1 to 5000: (2500.5 - 1) / 4999 = 0.5.
    EXPECT_DOUBLE_EQ(h.parse(kPitchId, "2500.5"), 0.5);
    // Waveform starts at 0.5, Saw pos., so button 1003 is on and the others are off. The button
    // that is on also carries flag bit 1, which takes its flags from 0x1 to 0x3.
    for (uint32_t id : kWaveformButtonIds) {
        EXPECT_EQ(h.button(id).normalizedValue(), id == 1003 ? 1.0 : 0.0) << id;
        EXPECT_EQ(h.button(id).flagBit1(), id == 1003) << id;
        EXPECT_EQ(h.button(id).flags(), id == 1003 ? 0x3u : 0x1u) << id;
    }
    // The size is asserted first because the loop below indexes the list.
    ASSERT_EQ(h.controller().uiParameters()->size(), 5u);
    const char* titles[5] = {"UI Waveform Sinus", "UI Waveform Square", "UI Waveform Saw pos.",
                             "UI Waveform Saw neg.", "UI Waveform Triangle"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ((*h.controller().uiParameters())[i].id(), kWaveformButtonIds[i]);
        EXPECT_EQ((*h.controller().uiParameters())[i].title(), titles[i]);
    }
}

// Speed is either a continuous rate in Hz or a list of 18 note lengths, depending on Sync. The
// normalized value stays 0.7 throughout while text, units, step count and flag bit 3 change with
// the shape.
TEST(WexmoorController, SpeedChangesShapeWithSyncAndKeepsItsValue)
{
    ControllerHost h;
    h.edit->setParameterNormalizedValue(kSpeedId, 0.7);
    EXPECT_EQ(h.text(kSpeedId), "7.0");
    // Drops the calls made so far, so the counts below belong to the Sync change alone.
    h.handler->clear();

    h.edit->setParameterNormalizedValue(kSyncId, 1.0);
    // The reference is taken while Sync is on and used again after it goes off, so the switch must
    // change this parameter in place and not replace it.
    LYR3::Controller::Parameter& speed = h.parameter(kSpeedId);
    EXPECT_EQ(h.value(kSpeedId), 0.7);
    EXPECT_EQ(h.text(kSpeedId), "1/1 D"); // min(int(18 x 0.7), 17) = 12
    EXPECT_EQ(h.text(kSpeedId, 0.5), "1/8 T");
    EXPECT_EQ(h.text(kSpeedId, 0.0), "1/1");
    EXPECT_EQ(h.text(kSpeedId, 1.0), "1/32 D");
    EXPECT_EQ(speed.units(), "");
    EXPECT_EQ(speed.stepCount(), 17);
    EXPECT_TRUE(speed.flagBit3());
    // Parsing gives step / 17, while the text uses 18 equal parts. The two still agree: 14 / 17 is
    // about 0.824, and int(18 x 0.824) = 14.
    EXPECT_DOUBLE_EQ(h.parse(kSpeedId, "1/4 D"), 14.0 / 17);
    EXPECT_GE(h.handler->count(Kind::Restart), 2u);
    bool reread = false;
    // Looks for the titles request anywhere among the calls, since other requests may surround it.
    // The values request has to be the last one.
    for (const Call& c : h.handler->calls())
        reread = reread || (c.kind == Kind::Restart && c.flags == LYR3::kRestartParamTitlesChanged);
    EXPECT_TRUE(reread);
    EXPECT_EQ(h.handler->calls().back().flags, LYR3::kRestartParamValuesChanged);
    // The switch must not look like a user's edit, or a host that records automation would write
    // it down.
    EXPECT_TRUE(edits(h).empty());

    h.edit->setParameterNormalizedValue(kSyncId, 0.0);
    EXPECT_EQ(h.value(kSpeedId), 0.7);
    EXPECT_EQ(h.text(kSpeedId), "7.00"); // 2 decimals from now on
    // The Hz shape that comes back runs from 0.01 to 10 and not from 0 to 10: 0.01 + 0.7 x 9.99 =
    // 7.003, shown as "7.00".
    EXPECT_EQ(h.text(kSpeedId, 0.0), "0.01");
    EXPECT_EQ(h.text(kSpeedId, 1.0), "10.00");
    EXPECT_EQ(speed.units(), "Hz");
    EXPECT_EQ(speed.stepCount(), 0);
    EXPECT_FALSE(speed.flagBit3());

    // Exactly 0.5 is not above 0.5.
    h.edit->setParameterNormalizedValue(kSyncId, 1.0);
    h.edit->setParameterNormalizedValue(kSyncId, 0.5);
    // The Hz text shows that a Sync value of 0.5 counts as off.
    EXPECT_EQ(h.text(kSpeedId), "7.00");
}

TEST(WexmoorController, WaveformButtonsAreARadioGroupBothWays)
{
    ControllerHost h;
    h.handler->clear();
    // Works the button as a control would, with begin, value and end. The host must see the same
    // three steps under Waveform's id and nothing under the button's own.
    LYR3::Controller::Parameter& sawNeg = h.button(1002);
    sawNeg.startEdit();
    sawNeg.setNormalizedValue(1.0);
    sawNeg.finishEdit();
    EXPECT_EQ(h.value(kWaveformId), 0.75);
    EXPECT_EQ(h.text(kWaveformId), "Saw neg.");
    // Field order is kind, id, value, flags. The exact comparison also rules out extra edits from
    // the button that is switched off in turn.
    const std::vector<Call> expected = {
        {Kind::BeginEdit, kWaveformId, 0, 0}, {Kind::PerformEdit, kWaveformId, 0.75, 0}, {Kind::EndEdit, kWaveformId, 0, 0}};
    EXPECT_EQ(edits(h), expected);
    EXPECT_EQ(h.button(1003).normalizedValue(), 0.0);
    EXPECT_FALSE(h.button(1003).flagBit1());
    EXPECT_TRUE(h.button(1002).flagBit1());

    // The other direction: the host sets Waveform and the buttons follow. The value 0.45 lights
    // 1003 just as 0.5 does, in line with the text the controller shows for it.
    const std::pair<double, uint32_t> cases[] = {{0.0, 1000}, {0.25, 1001}, {0.45, 1003}, {0.5, 1003},
                                                 {0.75, 1002}, {1.0, 1004}};
    for (auto [v, on] : cases) {
        h.edit->setParameterNormalizedValue(kWaveformId, v);
        // Checks the whole group after each value, so a button left on from the step before would
        // be found.
        for (uint32_t id : kWaveformButtonIds)
            EXPECT_EQ(h.button(id).normalizedValue(), id == on ? 1.0 : 0.0) << v << " " << id;
    }
}

// After terminate the parameter still takes values, but the buttons no longer follow: 1003 keeps
// the state it had before Waveform went to 0.0.
TEST(WexmoorController, TerminateDetachesTheRadioGroup)
{
    ControllerHost h;
    ASSERT_EQ(h.edit->terminate(), LYR3::kResultOk);
    h.edit->setParameterNormalizedValue(kWaveformId, 0.0);
    EXPECT_EQ(h.button(1003).normalizedValue(), 1.0);
    EXPECT_EQ(h.button(1000).normalizedValue(), 0.0);
    // A second initialize sets the buttons from Waveform's present value, 0.0, and not from its
    // default, so 1000 comes on.
    ASSERT_EQ(h.edit->initialize(h.context.get()), LYR3::kResultOk);
    EXPECT_EQ(h.button(1000).normalizedValue(), 1.0);
    EXPECT_EQ(h.button(1003).normalizedValue(), 0.0);
}

TEST(WexmoorController, WaveformButtonTagsNameWaveform)
{
    for (int32_t tag : {1000, 1001, 1002, 1003, 1004})
        EXPECT_EQ(Controller::parameterForControlTag(tag), std::optional<LYR3::ParamID>(kWaveformId)) << tag;
    // The neighbours on both sides of the range, a plain parameter id and a negative tag give no
    // parameter.
    for (int32_t tag : {999, 1005, 4, -1000})
        EXPECT_FALSE(Controller::parameterForControlTag(tag)) << tag;
}

TEST(WexmoorController, OnlyTheNameEditorCanOpenAView)
{
    ControllerHost h;
    // The match is exact: upper case, a trailing blank, an empty name and a longer name each give
    // no view.
    for (const char* name : {"Editor", "editor ", "", "editorx"})
        EXPECT_EQ(h.edit->createView(name), nullptr) << name;
}

// One, none or six channels force Mono and set flag bit 1. Two channels clear the flag but leave
// the value alone, so a value forced to Mono does not return to Stereo by itself. A count out of
// range or a missing attribute changes nothing.
TEST(WexmoorController, MonoStereoFollowsTheChannelCount)
{
    struct Step {
        // When false, the message goes out without its attribute and count is not used.
        bool send;
        int64_t count;
        bool readOnly;
        const char* text;
    };
    struct Case {
        const char* name;
        double start;
        std::vector<Step> steps;
    };
    // 2^32 becomes 0 when cut to 32 bits, and 0 would force Mono. The range must therefore be
    // checked on the full 64-bit number.
    const int64_t big = int64_t(1) << 32;
    const Case cases[] = {
        {"mono then stereo", 0.0, {{true, 1, true, "Mono"}, {true, 2, false, "Mono"}}},
        {"six channels", 1.0, {{true, 6, true, "Mono"}}},
        {"none", 1.0, {{true, 0, true, "Mono"}}},
        {"two stays", 1.0, {{true, 2, false, "Stereo"}, {true, 2, false, "Stereo"}}},
        {"out of range", 1.0, {{true, big, false, "Stereo"}, {true, -1, false, "Stereo"}}},
        {"no attribute", 1.0, {{false, 0, false, "Stereo"}}},
    };
    for (const Case& c : cases) {
        // A new controller for each case, so neither the flag nor the value carries over.
        ControllerHost h;
        h.edit->setParameterNormalizedValue(kMonoStereoId, c.start);
        h.handler->clear();
        for (const Step& s : c.steps) {
            if (s.send)
                h.sendChannelCount(s.count);
            else
                h.send("ChannelCount", [](LYR3::Host::AttributeStore&) {});
            EXPECT_EQ(h.parameter(kMonoStereoId).flagBit1(), s.readOnly) << c.name;
            EXPECT_EQ(h.text(kMonoStereoId), s.text) << c.name;
        }
        EXPECT_TRUE(edits(h).empty()) << c.name; // never an edit: the processor keeps its value
    }
}

TEST(WexmoorController, ProgramDataSetsTheValuesItHolds)
{
    ControllerHost h;
    h.edit->setParameterNormalizedValue(kBypassId, 1.0);
    // Ten values for ids 0 to 9, by position. Bypass has id 10 and is not among them, so it must
    // keep the 1.0 set above. The values are floats, and the comparison widens them: double(0.1f)
    // is not 0.1.
    const std::vector<float> ten = {0.1f, 0.2f, 1, 1, 0.3f, 0.4f, 0.5f, 0.6f, 1, 1};
    h.handler->clear();
    h.sendProgramData(10, ten);
    for (uint32_t id = 0; id < 10; ++id)
        EXPECT_EQ(h.value(id), double(ten[id])) << id;
    EXPECT_EQ(h.value(kBypassId), 1.0);
    EXPECT_EQ(h.text(kSpeedId), "1/32"); // Sync came on first: min(int(18 x 0.3), 17) = 5
    ASSERT_FALSE(h.handler->calls().empty());
    EXPECT_EQ(h.handler->calls().back().flags, LYR3::kRestartParamValuesChanged);

    // Announces 20 but carries three values: ids 0 to 2 are set, and Sync, id 3, keeps its 1.0.
    h.sendProgramData(20, {0.9f, 0.8f, 0.0f});
    EXPECT_EQ(h.value(0), double(0.9f));
    EXPECT_EQ(h.value(2), 0.0);
    EXPECT_EQ(h.value(3), 1.0);
    const std::vector<double> before = allValues(h);
    // Neither a negative number nor a message without the values themselves may change a
    // parameter.
    h.sendProgramData(-1, {0.0f, 0.0f});
    h.send("OnSetProgramData", [](LYR3::Host::AttributeStore& s) { s.setInteger("DataPoints", 2); });
    EXPECT_EQ(allValues(h), before);
}

TEST(WexmoorController, ProcessorStateWithSyncOnRestoresEveryValue)
{
    LYR3::Testing::ProcessorHost p(createProcessorObject);
    // Output and MonoStereo are left out, so the state holds what the processor has for them, 1.0
    // each. The controller starts at 0.5 and 0.0, which shows that both come from the state.
    p.set({{kPitchId, 0.2}, {kDepthId, 0.6}, {kWaveformId, 0.25}, {kSyncId, 1.0}, {kSpeedId, 0.5},
           {kInputLevelId, 0.3}, {kMixId, 0.4}, {kEnableLfoId, 0.0}, {kBypassId, 1.0}});
    const std::vector<uint8_t> state = p.save();

    ControllerHost h;
    h.handler->clear();
    ASSERT_EQ(h.loadComponentState(state), LYR3::kResultOk);
    // In id order. Values that passed through a 32-bit float are compared as such; 0.25, 0.5 and
    // 1.0 are exact in a float and need no cast.
    const std::vector<double> expected = {double(0.2f), double(0.6f), 0.25, 1.0, 0.5, double(0.3f), 1.0,
                                          double(0.4f), 0.0, 1.0, 1.0};
    EXPECT_EQ(allValues(h), expected);
    // Loading has to switch Speed's shape along with Sync: int(18 x 0.5) = 9 is "1/8 T". The value
    // 0.5 must survive that switch.
    EXPECT_EQ(h.text(kSpeedId), "1/8 T");
    EXPECT_EQ(h.parameter(kSpeedId).stepCount(), 17);
    EXPECT_EQ(h.text(kWaveformId), "Square");
    EXPECT_EQ(h.button(1001).normalizedValue(), 1.0);
    EXPECT_EQ(h.handler->calls().back().flags, LYR3::kRestartParamValuesChanged);
    EXPECT_TRUE(edits(h).empty());
}

TEST(WexmoorController, StateValuesAreLimitedLikeTheProcessors)
{
    ControllerHost h;
    // Three values, for Pitch, Depth and Waveform. 9 is limited to 1 and -2 to 0, while NaN has no
    // nearest limit and gives the default.
    ASSERT_EQ(h.loadComponentState(legacyState({9.0f, -2.0f, std::numeric_limits<float>::quiet_NaN()})),
              LYR3::kResultOk);
    EXPECT_EQ(h.value(kPitchId), 1.0);
    EXPECT_EQ(h.value(kDepthId), 0.0);
    EXPECT_EQ(h.value(kWaveformId), 0.5); // the default
    EXPECT_EQ(h.value(kBypassId), 0.0);
}

TEST(WexmoorController, FrameworkRecordIsTheFallback)
{
    ControllerHost h;
    const std::vector<double> before = allValues(h);
    // This kind of state holds pairs of id and value, so it sets the two parameters it names and
    // leaves the others as they were.
    ASSERT_EQ(h.loadComponentState(frameworkRecord({{kSpeedId, 0.25}, {kBypassId, 1.0}})), LYR3::kResultOk);
    std::vector<double> expected = before;
    expected[kSpeedId] = 0.25;
    expected[kBypassId] = 1.0;
    EXPECT_EQ(allValues(h), expected);
}

TEST(WexmoorController, HostileStatesFailAndChangeNothing)
{
    ControllerHost h;
    // Moves Mix off its default, so that a failed load that resets the parameters would be noticed
    // too.
    h.edit->setParameterNormalizedValue(kMixId, 0.3);
    const std::vector<double> before = allValues(h);
    std::vector<uint8_t> badProgram = legacyState({0.1f, 0.2f});
    badProgram[47] = 1; // the current program names none
    std::vector<uint8_t> shortRecord = frameworkRecord({{kDepthId, 0.2}, {kMixId, 0.9}});
    // The cut hits the last pair, Mix, while the pair for Depth before it is still whole. Depth
    // must stay unchanged all the same, so a record has to be read to its end before the first
    // value is set.
    shortRecord.resize(shortRecord.size() - 3);
    std::vector<uint8_t> cut = legacyState({0.1f, 0.2f});
    cut.resize(200);
    const std::vector<std::vector<uint8_t>> bad = {
        {}, {1, 2, 3, 4, 5}, LYR3::Testing::legacyState("Drv3", {0.1f}), badProgram, shortRecord, cut};
    h.handler->clear();
    for (size_t i = 0; i < bad.size(); ++i) {
        EXPECT_NE(h.loadComponentState(bad[i]), LYR3::kResultOk) << i;
        EXPECT_EQ(allValues(h), before) << i;
    }
    // A failed load must not ask the host to read anything again either.
    EXPECT_EQ(h.handler->count(Kind::Restart), 0u);
}

} // namespace
} // namespace Corvane::Lyr::Wexmoor
