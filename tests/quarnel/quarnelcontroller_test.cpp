// Quarnel's controller through its host interfaces: the parameters the host sees, their
// texts, the Mode buttons, component state and program data.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "framework/interfaces/ieditcontroller.h"
#include "quarnelhost.h"
#include "source/quarnel/quarnelcontroller.h"
#include "source/quarnel/quarnelparameters.h"
#include "tools/hostobjects/hostmessage.h"

namespace Corvane::Lyr::Quarnel {
namespace {

using Call = LYR3::Host::RecordingComponentHandler::Call;
using Kind = LYR3::Host::RecordingComponentHandler::Kind;

// Narrows each UTF-16 unit to one char, so it suits ASCII text; here it labels failed checks.
std::string utf8(const char16_t* t)
{
    std::string s;
    for (; *t; ++t)
        s += char(*t);
    return s;
}

// A state of these values; currentProgram patched in when given.
std::vector<uint8_t> chunk(const std::vector<float>& values, bool bypass, int32_t currentProgram = 0)
{
    std::vector<uint8_t> b = LYR3::Testing::legacyState("AH90", values, bypass);
    // Bytes 44 to 47 take the program number, highest byte first: i = 0 shifts by 24, i = 3 by 0.
    // The cast to unsigned turns -1 into four 0xFF bytes.
    for (int i = 0; i < 4; ++i)
        b[44 + i] = uint8_t(uint32_t(currentProgram) >> (24 - 8 * i));
    return b;
}

// The cast is unchecked: `c.edit` must point to the adapter made for this Controller type.
Controller& controllerOf(Testing::Controller& c)
{
    return static_cast<LYR3::Controller::EditControllerAdapter<Controller>*>(c.edit.get())->controller();
}

TEST(QuarnelController, HostSeesSixParameters)
{
    Testing::Controller c;
    ASSERT_EQ(c.edit->countParameters(), 6);
    struct Expected {
        const char16_t* title;
        const char16_t* shortTitle;
        const char16_t* units;
        int32_t stepCount;
        double defaultValue;
        uint32_t flags;
    };
    const Expected expected[] = {
        {u"Mode", u"Mode", u"", 3, 0.0, 0x9},
        {u"Depth", u"Depth", u"bits", 0, 0.5, 0x1},
        {u"Sample Divider", u"SDiv", u"", 0, 0.0, 0x1},
        {u"Mix", u"Mix", u"%", 0, 1.0, 0x1},
        {u"Output", u"Out", u"%", 0, 1.0, 0x1},
        {u"Bypass", u"", u"", 1, 0.0, 0x10001},
    };
    for (int32_t i = 0; i < 6; ++i) {
        LYR3::ParameterInfo info{};
        ASSERT_EQ(c.edit->describeParameter(i, &info), LYR3::kResultOk);
        // Index and id agree for all six, which lets the value check at the end of the loop use i
        // as an id.
        EXPECT_EQ(info.id, uint32_t(i));
        EXPECT_EQ(std::u16string(info.title), expected[i].title);
        EXPECT_EQ(std::u16string(info.shortTitle), expected[i].shortTitle);
        EXPECT_EQ(std::u16string(info.units), expected[i].units);
        EXPECT_EQ(info.stepCount, expected[i].stepCount) << i;
        EXPECT_EQ(info.defaultNormalizedValue, expected[i].defaultValue) << i;
        EXPECT_EQ(info.unitId, 0);
        EXPECT_EQ(info.flags, expected[i].flags) << i;
        EXPECT_EQ(c.edit->parameterNormalizedValue(i), expected[i].defaultValue) << i;
    }
    LYR3::ParameterInfo info{};
    EXPECT_EQ(c.edit->describeParameter(6, &info), LYR3::kResultFalse);
    // The Mode buttons exist beside the host's parameters but are not among them, so setting one
    // through the host interface is refused.
    for (uint32_t id = kFirstModeButtonId; id < kFirstModeButtonId + kModeCount; ++id)
        EXPECT_EQ(c.edit->setParameterNormalizedValue(id, 1.0), LYR3::kResultFalse);
}

TEST(QuarnelController, TextsOfValues)
{
    Testing::Controller c;
    struct Case { uint32_t id; double value; const char* text; };
    // Depth shows value * 24, so 0.5 gives 12.0. Sample Divider shows 1 + 64 * value squared, so
    // 0.5 gives 17 and 1.0 gives 65. Mix rounds, 25.6 to 26, and Bypass turns on at 0.5.
    const Case cases[] = {
        {kModeId, 0.0, "I"},          {kModeId, 0.3, "II"},          {kModeId, 1.0, "IV"},
        {kDepthId, 0.5, "12.0"},      {kDepthId, 1.0, "24.0"},        {kSampleDividerId, 0.0, "1"},
        {kSampleDividerId, 0.5, "17"}, {kSampleDividerId, 1.0, "65"}, {kMixId, 1.0, "100"},
        {kMixId, 0.256, "26"},        {kOutputId, 0.0, "0"},          {kBypassId, 0.5, "on"},
        {kBypassId, 0.49, "off"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(c.text(k.id, k.value), k.text) << "id " << k.id << " value " << k.value;

    struct Parse { uint32_t id; const char16_t* text; double value; };
    // Text goes back through the inverse mapping. 12.9 is cut to 12, giving sqrt(11 / 64), while
    // 1e10 and inf are limited to 65, giving 1.0. III is step 2 of 0 to 3, hence 2 / 3.
    const Parse parses[] = {
        {kSampleDividerId, u"65", 1.0}, {kSampleDividerId, u"1e10", 1.0}, {kSampleDividerId, u"inf", 1.0},
        {kSampleDividerId, u"12.9", std::sqrt(11.0 / 64.0)}, {kDepthId, u"6", 0.25}, {kModeId, u"III", 2.0 / 3.0},
        {kBypassId, u"on", 1.0},
    };
    for (const Parse& k : parses) {
        // -1 lies outside the normalized range, so a result that was never written shows up.
        double v = -1.0;
        EXPECT_EQ(c.edit->parameterTextToValue(k.id, k.text, &v), LYR3::kResultOk) << utf8(k.text);
        EXPECT_EQ(v, k.value) << utf8(k.text);
    }
    double v = -1.0;
    EXPECT_EQ(c.edit->parameterTextToValue(kSampleDividerId, u"eight", &v), LYR3::kResultFalse);
    // Text that cannot be parsed must leave the caller's variable alone.
    EXPECT_EQ(v, -1.0);
    EXPECT_EQ(c.edit->normalizedToPlain(kSampleDividerId, 0.5), 17.0);
    EXPECT_EQ(c.edit->plainToNormalized(kSampleDividerId, 17.0), 0.5);
    EXPECT_EQ(c.edit->normalizedToPlain(kDepthId, 0.5), 12.0);
}

TEST(QuarnelController, ModeButtonsFollowModeAndEditIt)
{
    Testing::Controller c;
    std::vector<LYR3::Controller::Parameter>& buttons = *controllerOf(c).uiParameters();
    ASSERT_EQ(buttons.size(), 4u);
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(buttons[i].id(), kFirstModeButtonId + i);
    EXPECT_EQ(buttons[0].title(), "UI Mode I");
    EXPECT_EQ(buttons[3].title(), "UI Mode IV");
    EXPECT_EQ(buttons[0].normalizedValue(), 1.0);
    EXPECT_TRUE(buttons[0].flagBit1());

    // The host moves Mode: the buttons follow and nothing is sent back.
    c.edit->setParameterNormalizedValue(kModeId, 2.0 / 3.0);
    // 2 / 3 is step 2 of 0 to 3, which is button III.
    for (uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(buttons[i].normalizedValue(), i == 2 ? 1.0 : 0.0) << i;
        EXPECT_EQ(buttons[i].flagBit1(), i == 2) << i;
    }
    // An edit here would send the host's own change back to it.
    EXPECT_EQ(c.handler->count(Kind::PerformEdit), 0u);

    // Pressing button I edits Mode.
    c.handler->clear();
    buttons[0].startEdit();
    buttons[0].setNormalizedValue(1.0);
    buttons[0].finishEdit();
    const std::vector<Call> expected = {
        {Kind::BeginEdit, kModeId, 0.0, 0}, {Kind::PerformEdit, kModeId, 0.0, 0}, {Kind::EndEdit, kModeId, 0.0, 0}};
    EXPECT_EQ(c.handler->calls(), expected);
    EXPECT_EQ(c.edit->parameterNormalizedValue(kModeId), 0.0);
    EXPECT_TRUE(buttons[0].flagBit1());
    EXPECT_FALSE(buttons[2].flagBit1());
    EXPECT_EQ(buttons[2].normalizedValue(), 0.0);
}

TEST(QuarnelController, GroupSurvivesTerminateAndInitialize)
{
    Testing::Controller c;
    std::vector<LYR3::Controller::Parameter>& buttons = *controllerOf(c).uiParameters();
    ASSERT_EQ(c.edit->terminate(), LYR3::kResultOk);
    c.edit->setParameterNormalizedValue(kModeId, 1.0);
    EXPECT_EQ(buttons[3].normalizedValue(), 0.0);  // not listening while terminated
    ASSERT_EQ(c.edit->initialize(c.context.get()), LYR3::kResultOk);
    EXPECT_EQ(c.edit->countParameters(), 6);
    // Initializing must bring the buttons in line with the Mode set in between, without waiting
    // for another change.
    EXPECT_EQ(buttons[3].normalizedValue(), 1.0);
    // Shows that the group listens again: 1 / 3 is step 1, so button II comes on and IV goes off.
    c.edit->setParameterNormalizedValue(kModeId, 1.0 / 3.0);
    EXPECT_EQ(buttons[1].normalizedValue(), 1.0);
    EXPECT_EQ(buttons[3].normalizedValue(), 0.0);
}

TEST(QuarnelController, AnEditorMayKeepTheParametersLongerThanTheController)
{
    // Declared outside the inner scope so that both outlive the controller.
    std::shared_ptr<LYR3::Controller::ParameterContainer> container;
    std::shared_ptr<std::vector<LYR3::Controller::Parameter>> buttons;
    {
        Testing::Controller c;
        container = controllerOf(c).parameters();
        buttons = controllerOf(c).uiParameters();
        // A host that lets the controller go without terminating it.
        c.edit.reset();
        c.connection.reset();
    }
    // Mode moved after the controller went: the group went with it, nothing calls it.
    container->parameterById(kModeId)->setNormalizedValue(1.0);
    EXPECT_EQ(container->parameterById(kModeId)->normalizedValue(), 1.0);
    // A group still listening would have turned button IV on for Mode 1.0.
    EXPECT_EQ((*buttons)[3].normalizedValue(), 0.0);
    (*buttons)[1].setNormalizedValue(1.0);
    // The other direction is cut as well: button II would have moved Mode to 1 / 3.
    EXPECT_EQ(container->parameterById(kModeId)->normalizedValue(), 1.0);
}

TEST(QuarnelController, ComponentStateSetsTheParametersAndRestarts)
{
    Testing::Controller c;
    // Seven values: the first six set parameters 0 to 5, the seventh has no parameter, and
    // the header's bypass flag has the last word on Bypass.
    ASSERT_EQ(c.loadComponentState(chunk({0.75f, 0.25f, 0.5f, 0.3f, 0.8f, 1.0f, 0.9f}, false)), LYR3::kResultOk);
    // Mode 0.75 falls in the last of four equal quarters, so it reads IV. Depth gives 0.25 * 24 =
    // 6.0 and the divider 1 + 64 * 0.25 = 17. Bypass reads off although the sixth value is 1.0.
    const char* expected[] = {"IV", "6.0", "17", "30", "80", "off"};
    for (uint32_t id = 0; id < kParameterCount; ++id)
        EXPECT_EQ(c.text(id), expected[id]) << id;
    EXPECT_EQ(c.handler->calls().back(), (Call{Kind::Restart, 0, 0.0, 4}));
    // Loading state is not a user's edit, so it is reported by the restart alone.
    EXPECT_EQ(c.handler->count(Kind::PerformEdit), 0u);

    // Values out of range are limited, NaN gives the default; a short program sets only its ids.
    ASSERT_EQ(c.loadComponentState(chunk({2.0f, std::nanf("")}, true)), LYR3::kResultOk);
    EXPECT_EQ(c.edit->parameterNormalizedValue(kModeId), 1.0);
    // Depth stood at 0.25 after the first load, so 0.5 can come just from the default.
    EXPECT_EQ(c.edit->parameterNormalizedValue(kDepthId), 0.5);
    // Two values reach ids 0 and 1, so the divider keeps what the first load gave it.
    EXPECT_EQ(c.text(kSampleDividerId), "17");
    EXPECT_EQ(c.text(kBypassId), "on");
}

TEST(QuarnelController, UnreadableComponentStateChangesNothing)
{
    Testing::Controller c;
    // Differs from the default of 0.5, so a reset to defaults would be noticed.
    c.edit->setParameterNormalizedValue(kDepthId, 0.75);
    c.handler->clear();
    // An empty state, one too short to read, and two whose current program, 1 or -1, is out of
    // range.
    for (const std::vector<uint8_t>& bad :
         {std::vector<uint8_t>{}, std::vector<uint8_t>{1, 2, 3}, chunk({0.1f}, false, 1), chunk({0.1f}, false, -1)}) {
        EXPECT_EQ(c.loadComponentState(bad), LYR3::kResultFalse);
        EXPECT_EQ(c.edit->parameterNormalizedValue(kDepthId), 0.75);
    }
    EXPECT_TRUE(c.handler->calls().empty());
}

TEST(QuarnelController, FrameworkStateRecordIsTheFallback)
{
    Testing::Controller c;
    std::vector<uint8_t> record = {0x74, 0x73, 0x70, 0x72, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};
    const double v = 0.25;
    uint8_t b[8];
    // Appends the double's bytes as they lie in this machine's memory; 0.25 is exact, so the check
    // can ask for equality.
    std::memcpy(b, &v, 8);
    record.insert(record.end(), b, b + 8);
    ASSERT_EQ(c.loadComponentState(record), LYR3::kResultOk);
    EXPECT_EQ(c.edit->parameterNormalizedValue(kDepthId), 0.25);
}

TEST(QuarnelController, ProgramDataFromTheProcessorSetsTheParameters)
{
    Testing::Controller c;
    auto message = LYR3::Host::HostMessage::make();
    message->setMessageId("OnSetProgramData");
    const float values[] = {0.5f, 0.75f, 0.0f, 0.5f, 0.5f, 0.0f};
    // The count is in values, while the binary's size is in bytes: 6 floats, 24 bytes.
    message->store().setInteger("DataPoints", 6);
    message->store().setBinary("Data", values, sizeof values);
    // Messages enter through the connection point interface, which the same controller object
    // provides.
    auto point = LYR3::InterfacePtr<LYR3::IConnectionPoint>::query(c.edit.get());
    ASSERT_TRUE(point);
    EXPECT_EQ(point->receiveMessage(message.get()), LYR3::kResultOk);
    EXPECT_EQ(c.text(kModeId), "III");
    EXPECT_EQ(c.text(kDepthId), "18.0");
    EXPECT_EQ(c.text(kMixId), "50");
    EXPECT_EQ(c.handler->calls().back(), (Call{Kind::Restart, 0, 0.0, 4}));
    // Program data must move the buttons too: Mode 0.5 is III, so the third is on.
    EXPECT_EQ((*controllerOf(c).uiParameters())[2].normalizedValue(), 1.0);
}

TEST(QuarnelController, OnlyTheNameEditorOpensAView)
{
    Testing::Controller c;
    LYR3::IPlugView* view = c.edit->createView("editor");
    ASSERT_NE(view, nullptr);
    // The caller owns the reference that `createView` returns and has to release it.
    view->release();
    EXPECT_EQ(c.edit->createView("other"), nullptr);
}

} // namespace
} // namespace Corvane::Lyr::Quarnel
