// Halvix's controller through its host interfaces: the parameters in the host's order
// with their units, texts and conversions, the unit list, the waveform button groups,
// component state and program data.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "framework/base/interfaceids.h"
#include "framework/adapters/editcontrolleradapter.h"
#include "framework/interfaces/iunitinfo.h"
#include "framework/messages/messageids.h"
#include "source/classlist.h"
#include "source/halvix/halvixcontroller.h"
#include "source/halvix/halvixparameters.h"
#include "tests/support/effecthost.h"
#include "tools/hostobjects/hostmessage.h"

namespace Corvane::Lyr::Halvix {
namespace {

using Kind = LYR3::Host::RecordingComponentHandler::Kind;
using LYR3::Testing::legacyState;

// At most max code units are read, so an array without a terminator is not overrun. Text that
// cannot be converted becomes "?", which fails the comparison with the expected text.
std::string utf8(const char16_t* t, size_t max = 128)
{
    return LYR3::utf16ToUtf8(std::u16string_view(t, LYR3::boundedLength(t, max))).value_or("?");
}

class Host : public LYR3::Testing::ControllerHost {
public:
    Host() : ControllerHost(createControllerObject) {}
    Controller& controller()
    {
        // The cast is unchecked. It holds because createControllerObject, passed to the base
        // class, makes this adapter; another factory here would make the access undefined.
        return static_cast<LYR3::Controller::EditControllerAdapter<Controller>*>(edit.get())->controller();
    }
    LYR3::Controller::Parameter& button(uint32_t id)
    {
        // The position is the id's distance from the first button id, so the editor parameters
        // must keep the buttons in id order without gaps. Nothing checks the range: an id below
        // the first wraps to a huge index.
        return (*controller().editorParameters())[id - kFirstOscWaveformButtonId];
    }
    // Buttons 1000.. (or 1004..) on/off and read-only as "1r", "0w".
    std::vector<std::string> buttons(uint32_t first)
    {
        std::vector<std::string> s;
        // The comparison with 1.0 is exact, so a button left at a value in between reads as "0".
        // The button that is on is expected to be the read-only one, hence "1r" beside three "0w".
        for (uint32_t id = first; id < first + 4; ++id)
            s.push_back(std::string(button(id).normalizedValue() == 1.0 ? "1" : "0") +
                        (button(id).flagBit1() ? "r" : "w"));
        return s;
    }
};

// The row number is the index the host asks for, and it differs from the id: index 0 is id 8,
// index 2 is id 0. A parameter added or moved in the controller needs its row at the same position
// here.
TEST(HalvixController, HostSeesSixteenParametersInItsOwnOrder)
{
    Host h;
    const int32_t automatable = LYR3::ParameterInfo::kCanAutomate, list = LYR3::ParameterInfo::kIsList;
    const int32_t env = kEnvUnitId, osc = kOscUnitId, lfo = kLfoUnitId;
    const struct {
        uint32_t id;
        const char* title;
        const char* shortTitle;
        const char* units;
        int32_t unit;
        int32_t steps;
        double defaultValue;
        int32_t flags;
    } expected[] = {
        {8, "Mix", "Mix", "%", 0, 0, 0.5, automatable},
        {9, "Output", "Output", "%", 0, 0, 0.5, automatable},
        {0, "Attack", "Attack", "%", env, 0, 0.5, automatable},
        {1, "Decay", "Decay", "%", env, 0, 0.5, automatable},
        {10, "LockR>L", "LockR>L", "%", env, 1, 0.0, automatable},
        {2, "LFO Amount", "LFO Amount", "%", osc, 0, 0.5, automatable},
        {3, "OSC Env Amount", "Env Amount", "%", osc, 0, 0.5, automatable},
        {4, "Frequency", "Frequency", "%", osc, 0, 0.5, automatable},
        {5, "Roll-Off", "Roll-Off", "%", osc, 0, 0.5, automatable},
        {14, "OSC Waveform", "Waveform", "", osc, 3, 0.0, automatable | list},
        {15, "Range", "Range", "%", osc, 3, 0.5, automatable | list},
        {6, "Speed", "Speed", "%", lfo, 0, 0.5, automatable},
        {7, "LFO Env Amount", "Env Amount", "%", lfo, 0, 0.5, automatable},
        {12, "Invert Stereo", "Invert Stereo", "%", lfo, 1, 0.0, automatable},
        {16, "LFO Waveform", "Waveform", "", lfo, 3, 0.0, automatable | list},
        {17, "Bypass", "", "", 0, 1, 0.0, automatable | LYR3::ParameterInfo::kIsBypass},
    };
    // A wrong count ends the test here, before the loop reads the table by index.
    ASSERT_EQ(h.edit->countParameters(), 16);
    for (int32_t i = 0; i < 16; ++i) {
        const auto& e = expected[i];
        LYR3::ParameterInfo info{};
        ASSERT_EQ(h.edit->describeParameter(i, &info), LYR3::kResultOk) << i;
        EXPECT_EQ(info.id, e.id) << i;
        EXPECT_EQ(utf8(info.title), e.title) << i;
        EXPECT_EQ(utf8(info.shortTitle), e.shortTitle) << i;
        EXPECT_EQ(utf8(info.units), e.units) << i;
        EXPECT_EQ(info.unitId, e.unit) << i;
        EXPECT_EQ(info.stepCount, e.steps) << i;
        EXPECT_EQ(info.defaultNormalizedValue, e.defaultValue) << i;
        EXPECT_EQ(int32_t(info.flags), e.flags) << i;
        // A new controller must also stand at the default it describes, not just report it.
        EXPECT_EQ(h.value(e.id), e.defaultValue) << i;
    }
    LYR3::ParameterInfo info{};
    // Index 16 is one past the last parameter and is refused.
    EXPECT_EQ(h.edit->describeParameter(16, &info), LYR3::kResultFalse);
    // Ids 11 and 13 are gaps in the numbering and 1000 is a waveform button, which the host does
    // not get to see. An id without a host parameter reads as 0.0 and is no error.
    for (uint32_t missing : {11u, 13u, 1000u})
        EXPECT_EQ(h.edit->parameterNormalizedValue(missing), 0.0) << missing;
}

TEST(HalvixController, UnitsRootEnvOscillatorLfo)
{
    Host h;
    auto units = LYR3::InterfacePtr<LYR3::IUnitInfo>::query(h.edit.get());
    ASSERT_TRUE(units);
    ASSERT_EQ(units->unitCount(), 4);
    const struct {
        int32_t id, parent;
        const char* name;
    } expected[] = {{0, -1, "Root"}, {kEnvUnitId, 0, "Env"}, {kOscUnitId, 0, "Oscillator"}, {kLfoUnitId, 0, "LFO"}};
    // The table above uses the same constant on the expected side, so it would still pass if the
    // constant changed. This line fixes the number itself.
    EXPECT_EQ(kEnvUnitId, 0x656e7620);
    for (int32_t i = 0; i < 4; ++i) {
        LYR3::UnitRecord r{};
        ASSERT_EQ(units->unitRecordAt(i, &r), LYR3::kResultOk);
        EXPECT_EQ(r.id, expected[i].id) << i;
        EXPECT_EQ(r.parentUnitId, expected[i].parent) << i;
        EXPECT_EQ(utf8(r.name), expected[i].name) << i;
        // No unit refers to a program list, which agrees with the count of 0 checked at the end.
        EXPECT_EQ(r.programListId, -1) << i;
    }
    LYR3::UnitRecord r{};
    // Four units take indices 0 to 3, so 4 is the first one refused.
    EXPECT_EQ(units->unitRecordAt(4, &r), LYR3::kResultFalse);
    EXPECT_EQ(units->programListCount(), 0);
}

// Texts and conversions. The two Env Amounts read -100 to 100 %; the engine applies
// OSC Env Amount as (x - 0.5) 10 and LFO Env Amount as 10 x, so 0 % is no amount for
// the one and an amount of 5 for the other.
TEST(HalvixController, TextsAndConversions)
{
    Host h;
    // Values between the steps of a list still name an entry: Range 0.5 shows 250, the third of
    // 10, 60, 250 and 1000, and waveform 0.27 shows Sinus. The switches read "off" at 0.4 and "on"
    // at 0.7.
    const struct {
        uint32_t id;
        double x;
        const char* text;
    } texts[] = {
        {kMixId, 0.5, "50"},           {kOscEnvAmountId, 0.25, "-50"}, {kLfoEnvAmountId, 0.5, "0"},
        {kLfoEnvAmountId, 0.0, "-100"}, {kSpeedId, 1.0, "100"},        {kRangeId, 0.5, "250"},
        {kRangeId, 1.0, "1000"},       {kRangeId, 0.0, "10"},           {kOscWaveformId, 0.0, "Square"},
        {kOscWaveformId, 0.27, "Sinus"}, {kLfoWaveformId, 0.6, "Saw"},  {kLfoWaveformId, 1.0, "Triangle"},
        {kLockId, 0.0, "off"},         {kLockId, 1.0, "on"},            {kInvertStereoId, 0.7, "on"},
        {kBypassId, 0.4, "off"},
    };
    for (const auto& t : texts)
        EXPECT_EQ(h.text(t.id, t.x), t.text) << t.id << " " << t.x;

    // Parsing refuses what it cannot match and does not limit it: 101 % is out of range, 61 is no
    // Range entry, and "saw" differs from "Saw" in case. A list text gives the exact step, so
    // "60", entry 1 of 0 to 3, gives 1/3. Refusal is marked by -1 because 0.0 is a valid result,
    // as for "-100".
    const struct {
        uint32_t id;
        const char* text;
        double x; // -1: refused
    } parses[] = {
        {kMixId, "25", 0.25},         {kMixId, "101", -1},          {kOscEnvAmountId, "-100", 0.0},
        {kOscEnvAmountId, "50", 0.75}, {kRangeId, "60", 1.0 / 3.0}, {kRangeId, "61", -1},
        {kOscWaveformId, "Saw", 2.0 / 3.0}, {kOscWaveformId, "saw", -1}, {kLockId, "on", 1.0},
        {kLockId, "yes", -1},
    };
    for (const auto& p : parses)
        EXPECT_DOUBLE_EQ(h.parse(p.id, p.text), p.x) << p.id << " " << p.text;

    // The plain value is on the displayed scale: 0.25 x 200 - 100 = -50.
    EXPECT_DOUBLE_EQ(h.edit->normalizedToPlain(kOscEnvAmountId, 0.25), -50.0);
    EXPECT_DOUBLE_EQ(h.edit->plainToNormalized(kMixId, 30.0), 0.3);
    // For a list the plain value is the entry's index and not the number shown: 0.74 gives 2, the
    // entry whose text is "250".
    EXPECT_DOUBLE_EQ(h.edit->normalizedToPlain(kRangeId, 0.74), 2.0);
}

TEST(HalvixController, ButtonGroupsFollowTheWaveformLists)
{
    Host h;
    using V = std::vector<std::string>;
    // Both lists start at 0.0, their first entry, so the first button of either group is on before
    // anything has changed.
    EXPECT_EQ(h.buttons(1000), (V{"1r", "0w", "0w", "0w"}));
    EXPECT_EQ(h.buttons(1004), (V{"1r", "0w", "0w", "0w"}));

    h.edit->setParameterNormalizedValue(kOscWaveformId, 1.0);
    EXPECT_EQ(h.buttons(1000), (V{"0w", "0w", "0w", "1r"}));
    // 0.74 lies between the steps 2/3 and 1 and selects the third entry, so the third button takes
    // over from the fourth.
    h.edit->setParameterNormalizedValue(kOscWaveformId, 0.74);
    EXPECT_EQ(h.buttons(1000), (V{"0w", "0w", "1r", "0w"}));
    // The LFO group has not moved, as it follows its own list.
    EXPECT_EQ(h.buttons(1004), (V{"1r", "0w", "0w", "0w"}));
    h.edit->setParameterNormalizedValue(kLfoWaveformId, 0.3);
    EXPECT_EQ(h.buttons(1004), (V{"0w", "1r", "0w", "0w"}));
    EXPECT_EQ(h.handler->count(Kind::BeginEdit), 0u); // the host's own changes are no edits
}

// A button pressed in the editor reaches the host as an edit of its list parameter; the
// buttons themselves never do.
TEST(HalvixController, ButtonEditIsAnEditOfTheList)
{
    Host h;
    // Calls recorded while the controller was set up would otherwise be compared with the edit
    // below.
    h.handler->clear();
    // Button 1001 is the second of its group, so it stands for entry 1 of 0 to 3 and a list value
    // of 1/3.
    LYR3::Controller::Parameter& sinus = h.button(1001);
    sinus.startEdit();
    // The button's own value is 1.0, but the list must receive 1/3. The call lies between
    // startEdit and finishEdit so that the host sees one complete gesture.
    sinus.setNormalizedValue(1.0);
    sinus.finishEdit();
    EXPECT_DOUBLE_EQ(h.value(kOscWaveformId), 1.0 / 3.0);
    EXPECT_EQ(h.buttons(1000), (std::vector<std::string>{"0w", "1r", "0w", "0w"}));
    using Call = LYR3::Host::RecordingComponentHandler::Call;
    const std::vector<Call> edits = {{Kind::BeginEdit, kOscWaveformId, 0.0, 0},
                                     {Kind::PerformEdit, kOscWaveformId, 1.0 / 3.0, 0},
                                     {Kind::EndEdit, kOscWaveformId, 0.0, 0}};
    std::vector<Call> seen;
    // Restart calls are left out, since this test does not fix whether they come. What remains
    // must match exactly, so a further edit under the button's own id 1001 would fail it.
    for (const Call& c : h.handler->calls())
        if (c.kind != Kind::Restart)
            seen.push_back(c);
    EXPECT_EQ(seen, edits);

    // The last button of the second group stands for entry 3 of 0 to 3, hence a list value of
    // exactly 1.0.
    LYR3::Controller::Parameter& triangle = h.button(1007);
    triangle.startEdit();
    triangle.setNormalizedValue(1.0);
    triangle.finishEdit();
    EXPECT_EQ(h.value(kLfoWaveformId), 1.0);
    EXPECT_EQ(h.handler->calls().back(), (Call{Kind::EndEdit, kLfoWaveformId, 0.0, 0}));
}

// After terminate the groups no longer follow the lists; a new initialize ties them again.
TEST(HalvixController, TerminateDetachesTheGroups)
{
    Host h;
    ASSERT_EQ(h.edit->terminate(), LYR3::kResultOk);
    // The list still takes the value after terminate, while the buttons stay at the first entry.
    h.edit->setParameterNormalizedValue(kOscWaveformId, 1.0);
    EXPECT_EQ(h.buttons(1000), (std::vector<std::string>{"1r", "0w", "0w", "0w"}));
    // Initializing must keep the list's 1.0 and bring the buttons into line at once. No further
    // change of the list comes before the check.
    ASSERT_EQ(h.edit->initialize(h.context.get()), LYR3::kResultOk);
    EXPECT_EQ(h.buttons(1000), (std::vector<std::string>{"0w", "0w", "0w", "1r"}));
}

TEST(HalvixController, ControlTagsOfTheButtonsNameTheirLists)
{
    // Tags 1000 to 1003 belong to the oscillator's list and 1004 to 1007 to the LFO's, so both
    // sides of the border at 1004 are tried.
    for (int32_t tag : {1000, 1003})
        EXPECT_EQ(Controller::parameterForControlTag(tag), std::optional<LYR3::ParamID>(kOscWaveformId)) << tag;
    for (int32_t tag : {1004, 1005, 1007})
        EXPECT_EQ(Controller::parameterForControlTag(tag), std::optional<LYR3::ParamID>(kLfoWaveformId)) << tag;
    // 999 and 1008 are the nearest tags outside the groups, and 14 is a parameter id but no button
    // tag. Subtracting 1000 from INT32_MIN would overflow a signed 32-bit integer, so the range
    // has to be settled without that step.
    for (int32_t tag : {999, 1008, 0, 14, -1000, INT32_MIN, INT32_MAX})
        EXPECT_FALSE(Controller::parameterForControlTag(tag)) << tag;
    Host h;
    LYR3::IPlugView* view = h.edit->createView("editor");
    ASSERT_NE(view, nullptr);
    // The view comes back with a reference that belongs to the caller, so the test has to release
    // it.
    view->release();
    // The view name is matched with its case; any other spelling gives no view.
    EXPECT_FALSE(h.edit->createView("Editor"));
}

// The processor's state: ids 0 to 16 where a parameter exists, Bypass from the flag,
// values limited to 0..1; the button groups follow.
TEST(HalvixController, ComponentStateSetsTheParameters)
{
    Host h;
    // The state has a place for ids 0 to 16, including 11 and 13, for which the controller has no
    // parameter.
    std::vector<float> values(17);
    // Steps of 1/20 give each id its own value, so values stored under the wrong id would show.
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = float(i) / 20.0f;
    values[14] = 0.52f; // Saw
    values[16] = 1.0f;  // Triangle
    values[0] = 3.0f;
    values[1] = std::numeric_limits<float>::quiet_NaN();
    h.handler->clear();
    ASSERT_EQ(h.loadComponentState(legacyState("HLVX", values, true)), LYR3::kResultOk);
    // Ids 0 and 1 have their own checks below, 11 and 13 do not exist here, and 14 and 16 are
    // checked through their buttons. The stored float is widened to double without rounding, so
    // the comparison can be exact.
    for (uint32_t id : {2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 12u, 15u})
        EXPECT_EQ(h.value(id), double(values[id])) << id;
    // 3.0 is limited to 1.0, whereas the NaN stored for id 1 cannot be limited and gives the
    // default.
    EXPECT_EQ(h.value(0), 1.0);
    EXPECT_EQ(h.value(1), 0.5); // the controller's default
    EXPECT_EQ(h.value(kBypassId), 1.0);
    EXPECT_EQ(h.buttons(1000), (std::vector<std::string>{"0w", "0w", "1r", "0w"}));
    EXPECT_EQ(h.buttons(1004), (std::vector<std::string>{"0w", "0w", "0w", "1r"}));
    ASSERT_FALSE(h.handler->calls().empty());
    // One restart call with this flag tells the host to read the values again. Loading a state is
    // no user edit, so no PerformEdit may appear.
    EXPECT_EQ(h.handler->calls().back().flags, LYR3::kRestartParamValuesChanged);
    EXPECT_EQ(h.handler->count(Kind::PerformEdit), 0u);

    // A state with a single value sets id 0 and leaves the rest: id 2 keeps 2/20 from the load
    // before. Bypass still changes, because its flag is in the header and not among the values.
    ASSERT_EQ(h.loadComponentState(legacyState("HLVX", {0.25f}, false)), LYR3::kResultOk);
    EXPECT_EQ(h.value(0), 0.25);
    EXPECT_EQ(h.value(2), double(values[2]));
    EXPECT_EQ(h.value(kBypassId), 0.0);
}

TEST(HalvixController, RefusedStatesChangeNothing)
{
    Host h;
    std::vector<uint8_t> noProgram = legacyState("HLVX", std::vector<float>(17, 0.125f));
    // The rest of this state is valid, so byte 47, the current program, is the sole cause of the
    // refusal.
    noProgram[47] = 2;
    for (const auto& bytes : {legacyState("HLVZ", std::vector<float>(17, 0.125f)), noProgram,
                              std::vector<uint8_t>{'r', 'p'}}) {
        EXPECT_EQ(h.loadComponentState(bytes), LYR3::kResultFalse);
        // The refused states carry 0.125, so a value still at 0.5 shows that nothing was taken
        // over before the refusal.
        EXPECT_EQ(h.value(kMixId), 0.5);
        EXPECT_EQ(h.value(kAttackId), 0.5);
    }
    // The framework state record from the same position is the fallback.
    std::vector<uint8_t> record = {0x74, 0x73, 0x70, 0x72, 1, 0, 0, 0, 0, 0, 0, 0, 8, 0, 0, 0};
    const double v = 0.375;
    uint8_t bits[8];
    // The double goes into the record in the machine's own byte order. 0.375 is exact in binary,
    // so it can be compared without a tolerance.
    std::memcpy(bits, &v, 8);
    record.insert(record.end(), bits, bits + 8);
    ASSERT_EQ(h.loadComponentState(record), LYR3::kResultOk);
    EXPECT_EQ(h.value(kMixId), 0.375);
}

// "OnSetProgramData" from the processor sets ids 0 .. n-1 that exist; ids 14 and 16 move
// the buttons.
TEST(HalvixController, ProgramDataMessage)
{
    Host h;
    auto message = LYR3::Host::HostMessage::make();
    message->setMessageId(LYR3::MessageIds::kOnSetProgramData);
    std::vector<float> values(17, 0.125f);
    values[14] = 0.3f;
    // The number of values and the size in bytes travel separately: 17 floats are 68 bytes.
    message->store().setInteger(LYR3::MessageIds::kDataPoints, 17);
    message->store().setBinary(LYR3::MessageIds::kData, values.data(), uint32_t(values.size() * 4));
    h.handler->clear();
    ASSERT_EQ(h.connection->receiveMessage(message.get()), LYR3::kResultOk);
    EXPECT_EQ(h.value(kAttackId), 0.125);
    // A list parameter keeps the value as sent; 0.125 is not moved to the nearest step.
    EXPECT_EQ(h.value(kLfoWaveformId), 0.125);
    // Seventeen values end at id 16, so Bypass, id 17, is not touched by the message.
    EXPECT_EQ(h.value(kBypassId), 0.0);
    EXPECT_EQ(h.buttons(1000), (std::vector<std::string>{"0w", "1r", "0w", "0w"}));
    // Calling back() on an empty vector is undefined, so the test stops here if no call was
    // recorded.
    ASSERT_FALSE(h.handler->calls().empty());
    EXPECT_EQ(h.handler->calls().back().flags, LYR3::kRestartParamValuesChanged);
}

} // namespace
} // namespace Corvane::Lyr::Halvix
