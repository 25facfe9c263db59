// Tarrow's controller through the host interfaces: its parameters, their texts both ways,
// the processor's state, the framework record and program data from the processor.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "framework/base/textconvert.h"
#include "source/tarrow/tarrowparameters.h"
#include "tests/tarrow/tarrowhost.h"

namespace Corvane::Lyr::Tarrow::Testing {
namespace {

using Kind = LYR3::Host::RecordingComponentHandler::Kind;

// A failed conversion yields a text that no expected title equals, so it shows up as a mismatch
// rather than an exception.
std::string utf8(const char16_t* t)
{
    return LYR3::utf16ToUtf8(t).value_or("<bad>");
}

TEST(TarrowController, PublishesEightParametersInTheRootUnit)
{
    Controller c;
    // The row index is also the parameter id, so the order of the rows is part of what is checked.
    // Mode and Bypass have one step, which means two positions; the others are continuous.
    const struct {
        const char* title;
        const char* shortTitle;
        const char* units;
        int32_t stepCount;
        double defaultValue;
        uint32_t flags;
    } rows[] = {
        {"Attack", "Attack", "ms", 0, 0.5, 1},
        {"Hold Mode", "Hold", "sec", 0, 0.5, 1},
        {"Release", "Release", "sec", 0, 0.5, 1},
        {"Mode", "Mode", "", 1, 0.5, 1},
        {"Note To Attack", "Note To Attack", "", 0, 0.5, 1},
        {"Note To Release", "Note To Release", "", 0, 0.5, 1},
        {"Velocity To Vca", "Velocity To Vca", "", 0, 0.5, 1},
        {"Bypass", "", "", 1, 0.0, 0x10001},
    };
    ASSERT_EQ(c.edit->countParameters(), 8);
    for (int32_t i = 0; i < 8; ++i) {
        LYR3::ParameterInfo info{};
        ASSERT_EQ(c.edit->describeParameter(i, &info), LYR3::kResultOk);
        EXPECT_EQ(info.id, uint32_t(i));
        EXPECT_EQ(utf8(info.title), rows[i].title);
        EXPECT_EQ(utf8(info.shortTitle), rows[i].shortTitle);
        EXPECT_EQ(utf8(info.units), rows[i].units);
        EXPECT_EQ(info.stepCount, rows[i].stepCount) << i;
        EXPECT_EQ(info.defaultNormalizedValue, rows[i].defaultValue) << i;
        EXPECT_EQ(info.unitId, 0);
        EXPECT_EQ(info.flags, rows[i].flags) << i;
        // A new controller reports its own defaults until a state is loaded. They differ from the
        // processor's, which start Attack at 0 and Velocity To Vca at 1.
        EXPECT_EQ(c.value(uint32_t(i)), rows[i].defaultValue) << i;
    }
    LYR3::ParameterInfo info{};
    // Index 8 is one past the last parameter.
    EXPECT_NE(c.edit->describeParameter(8, &info), LYR3::kResultOk);
    void* units = nullptr;
    // With unit 0 for each parameter, the controller offers no unit interface at all.
    EXPECT_EQ(c.object->queryInterface(LYR3::IUnitInfo::iid, &units), LYR3::kNoInterface);
}

TEST(TarrowController, ValuesToText)
{
    Controller c;
    const struct {
        uint32_t id;
        double value;
        const char* text;
    } cases[] = {
        {kAttackId, 0.5, "250"},        {kAttackId, 0.0, "0"},          {kAttackId, 1.0, "500"},
        {kHoldId, 0.5, "1.505"},        {kHoldId, 0.0, "0.010"},        {kHoldId, 1.0, "3.000"},
        {kReleaseId, 0.5, "1.500"},     {kReleaseId, 0.0, "0.000"},     {kNoteToAttackId, 0.25, "32"},
        {kNoteToReleaseId, 1.0, "127"}, {kVelocityToVcaId, 0.5, "64"},  {kModeId, 0.5, "Note Off"},
        {kModeId, 1.0, "Note Off"},     {kModeId, 0.49, "Note On"},     {kModeId, 0.0, "Note On"},
        {kBypassId, 0.0, "off"},        {kBypassId, 1.0, "on"},
    };
    for (const auto& t : cases)
        EXPECT_EQ(c.text(t.id, t.value), t.text) << t.id << " " << t.value;
}

TEST(TarrowController, TextToValueRefusedPastTheRangeEnds)
{
    Controller c;
    // The marker lies outside 0..1, so it can't be mistaken for a normalized value that a case
    // expects.
    const double kRefused = -1.0;
    // Accepted texts run the scale backwards: 120 of 500 is 0.24. A number beyond either end is
    // refused, not clamped, and the names of Mode and Bypass must match exactly, including their
    // case.
    const struct {
        uint32_t id;
        const char* text;
        double value;
    } cases[] = {
        {kAttackId, "120", 0.24},       {kAttackId, "0", 0.0},          {kAttackId, "500", 1.0},
        {kAttackId, "600", kRefused},   {kAttackId, "-1", kRefused},    {kAttackId, "abc", kRefused},
        {kHoldId, "0.01", 0.0},         {kHoldId, "3", 1.0},            {kHoldId, "0.005", kRefused},
        {kHoldId, "3.5", kRefused},     {kReleaseId, "1.5", 0.5},       {kReleaseId, "3.001", kRefused},
        {kNoteToAttackId, "127", 1.0},  {kNoteToAttackId, "128", kRefused}, {kVelocityToVcaId, "0", 0.0},
        {kModeId, "Note Off", 1.0},     {kModeId, "Note On", 0.0},      {kModeId, "note off", kRefused},
        {kBypassId, "on", 1.0},         {kBypassId, "off", 0.0},        {kBypassId, "1", kRefused},
    };
    for (const auto& t : cases) {
        // The zero fill supplies the terminator, since the copy below brings over the characters
        // alone.
        LYR3::String128 text{};
        const std::u16string u = LYR3::utf8ToUtf16(t.text).value();
        std::copy(u.begin(), u.end(), text);
        // The start value equals no expected result, so a call that reports success without
        // writing the value fails the comparison.
        double v = -7.0;
        const int32_t r = c.edit->parameterTextToValue(t.id, text, &v);
        if (t.value == kRefused) {
            EXPECT_NE(r, LYR3::kResultOk) << t.id << " " << t.text;
        } else {
            ASSERT_EQ(r, LYR3::kResultOk) << t.id << " " << t.text;
            EXPECT_NEAR(v, t.value, 1e-12) << t.id << " " << t.text;
        }
    }
}

// The processor's defaults differ from the controller's 0.5, so the texts can match only if the
// state was really read. Mode and Velocity To Vca are 1 there, shown as "Note Off" and "127".
TEST(TarrowController, ReadsTheProcessorsState)
{
    Processor p;
    Controller c;
    ASSERT_EQ(c.loadComponentState(p.save()), LYR3::kResultOk);
    EXPECT_EQ(c.text(kAttackId), "0");
    EXPECT_EQ(c.text(kHoldId), "0.010");
    EXPECT_EQ(c.text(kReleaseId), "0.000");
    EXPECT_EQ(c.text(kModeId), "Note Off");
    EXPECT_EQ(c.text(kNoteToAttackId), "0");
    EXPECT_EQ(c.text(kVelocityToVcaId), "127");
    EXPECT_EQ(c.text(kBypassId), "off");
    // One restart announces the whole state. No edit is reported, because a loaded state is not a
    // user's gesture to be recorded.
    EXPECT_EQ(c.handler->count(Kind::Restart), 1u);
    EXPECT_EQ(c.handler->count(Kind::PerformEdit), 0u);
}

TEST(TarrowController, ShortLongAndHostileProgramsInAState)
{
    Controller c;
    // Fewer values leave the rest; Bypass follows the flag.
    ASSERT_EQ(c.loadComponentState(tarrowState({0.25f, 1.0f}, true)), LYR3::kResultOk);
    // 0.25 and 1.0 are exact as float, so they can be compared for equality after widening to
    // double.
    EXPECT_EQ(c.value(kAttackId), 0.25);
    EXPECT_EQ(c.value(kHoldId), 1.0);
    // Release is the third value, which a state of two values doesn't carry, so it stays at the
    // default.
    EXPECT_EQ(c.value(kReleaseId), 0.5);
    EXPECT_EQ(c.value(kBypassId), 1.0);
    // The flag overwrites an eighth value; later values name no parameter.
    ASSERT_EQ(c.loadComponentState(tarrowState({0, 0, 0, 0, 0, 0, 0, 1.0f, 0.3f, 0.3f}, false)), LYR3::kResultOk);
    EXPECT_EQ(c.value(kVelocityToVcaId), 0.0);
    // The eighth value said 1.0 and the flag said off; the flag wins.
    EXPECT_EQ(c.value(kBypassId), 0.0);
    // Limited to 0..1; no number gives the default.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    ASSERT_EQ(c.loadComponentState(tarrowState({7.0f, -2.0f, nan, 0.0f, nan, 1.0f, 0.0f}, false)), LYR3::kResultOk);
    // Out-of-range values go to the nearer end: 7 becomes 1 and -2 becomes 0. The third and fifth
    // values are not numbers, so Release and Note To Attack return to the controller's default of
    // 0.5.
    EXPECT_EQ(c.value(kAttackId), 1.0);
    EXPECT_EQ(c.value(kHoldId), 0.0);
    EXPECT_EQ(c.value(kReleaseId), 0.5);
    EXPECT_EQ(c.value(kNoteToAttackId), 0.5);
    EXPECT_EQ(c.value(kNoteToReleaseId), 1.0);
}

// The controller reads two formats, the processor's state and the framework's own record. A
// refused stream must leave values and restart count as they were, even when its first part was
// readable.
TEST(TarrowController, FrameworkRecordAndRefusedStreams)
{
    Controller c;
    ASSERT_EQ(c.loadComponentState(frameworkRecord({{kAttackId, 0.75}, {kBypassId, 1.0}})), LYR3::kResultOk);
    EXPECT_EQ(c.value(kAttackId), 0.75);
    EXPECT_EQ(c.value(kBypassId), 1.0);
    Bytes cut = frameworkRecord({{kAttackId, 0.1}, {kHoldId, 0.1}});
    // Dropping one byte spoils only the last pair. Attack's pair is still complete, yet its 0.1
    // must not be applied, which the check for 0.75 below shows.
    cut.pop_back();
    Bytes truncated = tarrowState({0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f}, false);
    // 100 bytes end inside the bank's header, before the program chunk begins.
    truncated.resize(100);
    const Bytes refused[] = {
        cut,
        truncated,
        tarrowState({0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f}, false, 1), // no program 1
        tarrowState({0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f}, false, 0, "Pemm"),
        {},
    };
    // The accepted record above has already been announced, so the refused streams are measured
    // against this count.
    const size_t restarts = c.handler->count(Kind::Restart);
    for (const Bytes& b : refused)
        EXPECT_EQ(c.loadComponentState(b), LYR3::kResultFalse) << b.size();
    EXPECT_EQ(c.value(kAttackId), 0.75);
    // The accepted record named only Attack and Bypass, so Hold still has its default.
    EXPECT_EQ(c.value(kHoldId), 0.5);
    EXPECT_EQ(c.value(kBypassId), 1.0);
    EXPECT_EQ(c.handler->count(Kind::Restart), restarts);
}

TEST(TarrowController, ProgramDataFromTheProcessor)
{
    Controller c;
    Processor p;
    // The processor's own message, delivered to the controller.
    ASSERT_EQ(p.connection->disconnectPeer(p.peer.get()), LYR3::kResultOk);
    // The fixture connects the processor to a recording peer. That peer is taken off first so that
    // the message goes straight to the controller, as it would in a host that joins the two.
    ASSERT_EQ(p.connection->connectPeer(c.connection.get()), LYR3::kResultOk);
    ASSERT_EQ(p.importProgram(programChunk({0.1f, 0.2f, 0.3f, 0.0f, 0.5f, 0.6f, 0.7f, 1.0f})), LYR3::kResultOk);
    // The program holds floats, and 0.1f widened to double is not exactly 0.1, hence the
    // tolerance.
    EXPECT_NEAR(c.value(kAttackId), 0.1, 1e-7);
    EXPECT_NEAR(c.value(kVelocityToVcaId), 0.7, 1e-7);
    EXPECT_EQ(c.value(kModeId), 0.0);
    EXPECT_EQ(c.value(kBypassId), 1.0);
    EXPECT_EQ(c.handler->count(Kind::Restart), 1u);
    ASSERT_EQ(p.importProgram(opaqueProgramChunk({9, 9})), LYR3::kResultOk);
    EXPECT_EQ(c.handler->count(Kind::Restart), 2u); // nothing set, the restart all the same
    ASSERT_EQ(p.connection->disconnectPeer(c.connection.get()), LYR3::kResultOk);
    // The fixture's destructor disconnects its recording peer, so that peer is put back. The
    // processor is also destroyed before the controller, which was declared first.
    p.connection->connectPeer(p.peer.get());
}

// The view name is matched exactly: another case, a longer word or an empty name gives no view.
TEST(TarrowController, OnlyTheNameEditorOpensAView)
{
    Controller c;
    for (const char* name : {"Editor", "editors", ""})
        EXPECT_EQ(c.edit->createView(name), nullptr) << name;
    LYR3::IPlugView* view = c.edit->createView("editor");
    ASSERT_NE(view, nullptr);
    // The view comes back with a reference that belongs to the caller, so the test has to give it
    // up.
    view->release();
}

} // namespace
} // namespace Corvane::Lyr::Tarrow::Testing
