// Sulvadra's controller through its host interfaces: the nine parameters, their texts in
// both directions, the processor's state and the forwarded program data.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "framework/interfaces/ieditcontroller.h"
#include "source/sulvadra/sulvadraparameters.h"
#include "sulvadrahost.h"
#include "tools/hostobjects/hostmessage.h"

namespace Corvane::Lyr::Sulvadra {
namespace {

using Call = LYR3::Host::RecordingComponentHandler::Call;
using Kind = LYR3::Host::RecordingComponentHandler::Kind;
using Testing::Controller;
using Testing::sulvState;

// Overwrites the big-endian current program at bytes 44 to 47, so -1 becomes FF FF FF FF. A state
// too short to hold the field comes back unchanged.
std::vector<uint8_t> withCurrentProgram(std::vector<uint8_t> state, int32_t index)
{
    const uint8_t bytes[4] = {uint8_t(uint32_t(index) >> 24), uint8_t(uint32_t(index) >> 16),
                              uint8_t(uint32_t(index) >> 8), uint8_t(index)};
    if (state.size() >= 48)
        std::copy(bytes, bytes + 4, state.begin() + 44);
    return state;
}

TEST(SulvadraController, HostSeesNineParameters)
{
    Controller c;
    ASSERT_EQ(c.edit->countParameters(), 9);
    struct Expected {
        const char16_t* title;
        const char16_t* shortTitle;
        const char16_t* units;
        int32_t stepCount;
        double defaultValue;
        uint32_t flags;
    };
    // The row number is the parameter id, as the loop checks, so rows must stay in id order.
    const Expected expected[] = {
        {u"Speed", u"Sped", u"RPM", 2, 0.33, 0x9}, {u"Crackle", u"Crac", u"%", 0, 0.2, 0x1},
        {u"Distort", u"Dist", u"%", 0, 0.3, 0x1},  {u"EQ", u"EQ", u"%", 0, 0.2, 0x1},
        {u"Noise", u"Noise", u"%", 0, 0.2, 0x1},   {u"AC", u"AC", u"%", 0, 0.2, 0x1},
        {u"AC Freq.", u"ACFr", u"Hz", 1, 0.0, 0x1}, {u"Mix", u"Mix", u"", 0, 0.5, 0x1},
        {u"Bypass", u"", u"", 1, 0.0, 0x10001},
    };
    for (int32_t i = 0; i < 9; ++i) {
        // Cleared for each parameter, so a field the controller leaves unset cannot pass with the
        // previous parameter's value.
        LYR3::ParameterInfo info{};
        ASSERT_EQ(c.edit->describeParameter(i, &info), LYR3::kResultOk);
        EXPECT_EQ(info.id, uint32_t(i));
        EXPECT_EQ(std::u16string(info.title), expected[i].title);
        EXPECT_EQ(std::u16string(info.shortTitle), expected[i].shortTitle);
        EXPECT_EQ(std::u16string(info.units), expected[i].units);
        EXPECT_EQ(info.stepCount, expected[i].stepCount) << i;
        EXPECT_EQ(info.defaultNormalizedValue, expected[i].defaultValue) << i;
        // The literals above pin the defaults themselves; this line ties the shared kDefaults
        // table to the same numbers, so changing either one alone fails.
        EXPECT_EQ(info.defaultNormalizedValue, kDefaults[i]) << i;
        EXPECT_EQ(info.unitId, 0);
        EXPECT_EQ(info.flags, expected[i].flags) << i;
        EXPECT_EQ(c.value(uint32_t(i)), expected[i].defaultValue) << i;
    }
    // Nine parameters have the indices 0 to 8, so 9 is the first that must be refused.
    LYR3::ParameterInfo info{};
    EXPECT_EQ(c.edit->describeParameter(9, &info), LYR3::kResultFalse);
}

TEST(SulvadraController, TextsOfValues)
{
    Controller c;
    struct Case {
        uint32_t id;
        double value;
        const char* text;
    };
    // The speed cases fit three equal ranges with the top end included: 0.33 * 3 = 0.99 gives the
    // first entry, 0.34 * 3 = 1.02 the second, and 1.0 stays on the third. Percent texts round to
    // the nearest whole number, so 0.126 reads "13". The two-way parameters switch at 0.5.
    const Case cases[] = {
        // list
        {kSpeedId, 0.0, "78"}, {kSpeedId, 0.33, "78"}, {kSpeedId, 0.34, "45"}, {kSpeedId, 0.6667, "33"},
        {kSpeedId, 1.0, "33"},
        // whole percent
        {kCrackleId, 0.2, "20"}, {kDistortId, 0.3, "30"}, {kMixId, 0.5, "50"}, {kEqId, 1.0, "100"},
        {kNoiseId, 0.0, "0"}, {kAcId, 0.126, "13"},
        // on/off
        {kAcFreqId, 0.0, "100"}, {kAcFreqId, 0.49, "100"}, {kAcFreqId, 0.5, "120"}, {kAcFreqId, 1.0, "120"},
        {kBypassId, 0.0, "off"}, {kBypassId, 1.0, "on"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(c.text(k.id, k.value), k.text) << "id " << k.id << " value " << k.value;

    struct Parse {
        uint32_t id;
        const char* text;
        double value;  // -1: refused
    };
    // Parsing a list text gives the position of its entry, not the value it was shown for: 0.34
    // reads "45", but "45" parses to 0.5. Percent input may be finer than the text shown, as 12.5
    // is. Numbers out of range are refused, not limited, and "On" fails because case matters.
    const Parse parses[] = {
        {kSpeedId, "78", 0.0},      {kSpeedId, "45", 0.5},     {kSpeedId, "33", 1.0},   {kSpeedId, "16", -1},
        {kCrackleId, "100", 1.0},   {kCrackleId, "100.5", -1}, {kCrackleId, "150", -1}, {kCrackleId, "-1", -1},
        {kCrackleId, "12.5", 0.125}, {kMixId, "abc", -1},      {kMixId, "0", 0.0},      {kAcFreqId, "120", 1.0},
        {kAcFreqId, "100", 0.0},    {kAcFreqId, "110", -1},    {kBypassId, "on", 1.0},  {kBypassId, "On", -1},
    };
    for (const Parse& k : parses)
        EXPECT_EQ(c.parse(k.id, k.text), k.value) << "id " << k.id << " text " << k.text;
    // The plain value of Speed is the index of the list entry, here 1 for "45", and not the RPM
    // figure.
    EXPECT_EQ(c.edit->normalizedToPlain(kSpeedId, 0.5), 1.0);
    EXPECT_EQ(c.edit->normalizedToPlain(kCrackleId, 0.25), 25.0);
    EXPECT_EQ(c.edit->plainToNormalized(kSpeedId, 2.0), 1.0);
}

TEST(SulvadraController, ComponentStateSetsTheParametersAndRestarts)
{
    Controller c;
    ASSERT_EQ(c.loadComponentState(sulvState({1.0f, 0.7f, 0.1f, 0.9f, 0.45f, 1.0f, 1.0f, 0.25f}, true)),
              LYR3::kResultOk);
    const char* expected[] = {"33", "70", "10", "90", "45", "100", "120", "25", "on"};
    for (uint32_t id = 0; id < kParameterCount; ++id)
        EXPECT_EQ(c.text(id), expected[id]) << id;
    EXPECT_EQ(c.handler->calls().back(), (Call{Kind::Restart, 0, 0.0, 4}));
    // A loaded state must reach the host as a restart, not as edits made by the user.
    EXPECT_EQ(c.handler->count(Kind::PerformEdit), 0u);

    // Five values set five ids; a ninth value gives way to the flag, a tenth names nothing.
    ASSERT_EQ(c.loadComponentState(sulvState({0, 0, 0, 0, 0})), LYR3::kResultOk);
    EXPECT_EQ(c.text(kNoiseId), "0");
    // Still 1.0 from the first load: a short state leaves the ids it does not reach as they were,
    // and does not reset them to defaults.
    EXPECT_EQ(c.text(kAcId), "100");
    EXPECT_EQ(c.text(kBypassId), "off");
    ASSERT_EQ(c.loadComponentState(sulvState({0, 0, 0, 0, 0, 0, 0, 0, 1.0f, 1.0f})), LYR3::kResultOk);
    // The ninth value would be id 8, which is Bypass. It was sent as 1.0, so reading 0 here shows
    // that the header's flag decided.
    EXPECT_EQ(c.value(kBypassId), 0.0);
    EXPECT_EQ(c.value(kMixId), 0.0);

    // Values beyond [0, 1] are limited; not a number gives the default.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    ASSERT_EQ(c.loadComponentState(sulvState({2.0f, -1.0f, nan})), LYR3::kResultOk);
    EXPECT_EQ(c.value(kSpeedId), 1.0);
    EXPECT_EQ(c.value(kCrackleId), 0.0);
    // The load before this one left Distort at 0, so 0.3 can only be the default and not a value
    // that was kept.
    EXPECT_EQ(c.value(kDistortId), 0.3);
}

TEST(SulvadraController, UnreadableComponentStateChangesNothing)
{
    Controller c;
    // 0.75 differs from both the default 0.2 and the 0.1 in the bad states, so a reset and a
    // partial load would both show.
    c.edit->setParameterNormalizedValue(kEqId, 0.75);
    // Drops calls recorded so far, so that the last check of the test sees only what the loads
    // cause.
    c.handler->clear();
    const std::vector<uint8_t> good = sulvState({0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f}, true);
    // The bank holds one program, which leaves 0 as the only valid index. The third state carries
    // another effect's id.
    std::vector<std::vector<uint8_t>> bad = {withCurrentProgram(good, 1), withCurrentProgram(good, -1),
                                             LYR3::Testing::legacyState("Pemm", {0.1f})};
    // Steps of seven through the 260 bytes run from the empty state to one of 259 bytes, a single
    // byte short.
    for (size_t n = 0; n < good.size(); n += 7)
        bad.emplace_back(good.begin(), good.begin() + n);
    for (const std::vector<uint8_t>& s : bad) {
        EXPECT_EQ(c.loadComponentState(s), LYR3::kResultFalse) << s.size();
        EXPECT_EQ(c.value(kEqId), 0.75);
        // The good state has its bypass flag set near the front, so a load that applied the header
        // before finding the rest cut off would fail here.
        EXPECT_EQ(c.value(kBypassId), 0.0);
    }
    EXPECT_TRUE(c.handler->calls().empty());
}

TEST(SulvadraController, FrameworkStateRecordIsTheFallback)
{
    Controller c;
    // 'rpst', one record: id 4 (Noise) = 0.5.
    std::vector<uint8_t> record = {0x74, 0x73, 0x70, 0x72, 1, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0};
    const double half = 0.5;
    uint8_t bytes[8];
    // Copied in the machine's own byte order, unlike the big-endian floats of the program states.
    std::memcpy(bytes, &half, 8);
    record.insert(record.end(), bytes, bytes + 8);
    ASSERT_EQ(c.loadComponentState(record), LYR3::kResultOk);
    EXPECT_EQ(c.text(kNoiseId), "50");
    EXPECT_EQ(c.handler->calls().back(), (Call{Kind::Restart, 0, 0.0, 4}));
    // The record is 16 bytes and an 8-byte double, so this cuts into the value itself.
    record.pop_back();
    EXPECT_EQ(c.loadComponentState(record), LYR3::kResultFalse);
}

// "OnSetProgramData" from the processor sets ids 0 to n-1 and restarts, even for n = 0.
TEST(SulvadraController, ProgramDataSetsTheParameters)
{
    Controller c;
    // The count and the data are passed separately, so a test can send a count that does not match
    // the number of floats.
    auto send = [&](int64_t points, const std::vector<float>& values) {
        auto m = LYR3::Host::HostMessage::make();
        m->setMessageId("OnSetProgramData");
        m->attributes()->setInteger("DataPoints", points);
        m->attributes()->setBinary("Data", values.data(), uint32_t(values.size() * 4));
        return c.connection->receiveMessage(m.get());
    };
    c.handler->clear();
    send(3, {1.0f, 0.9f, 0.8f});
    EXPECT_EQ(c.text(kSpeedId), "33");
    EXPECT_EQ(c.text(kCrackleId), "90");
    EXPECT_EQ(c.text(kDistortId), "80");
    // Three points cover ids 0 to 2, so EQ, id 3, keeps its default.
    EXPECT_EQ(c.text(kEqId), "20");
    EXPECT_EQ(c.handler->calls().back(), (Call{Kind::Restart, 0, 0.0, 4}));

    c.handler->clear();
    // A float is sent along although the count is 0. Had it been used, Speed would read "78", so
    // the count rules and not the size of the data.
    send(0, {0.0f});
    EXPECT_EQ(c.text(kSpeedId), "33");
    EXPECT_EQ(c.handler->calls(), (std::vector<Call>{{Kind::Restart, 0, 0.0, 4}}));

    c.handler->clear();
    // A negative count is dropped entirely: unlike 0, it does not even cause a restart.
    send(-1, {0.0f});
    EXPECT_EQ(c.text(kSpeedId), "33");
    EXPECT_TRUE(c.handler->calls().empty());
}

TEST(SulvadraController, OnlyTheEditorNameCouldGiveAView)
{
    Controller c;
    // Near misses in case and length, so a comparison that ignores case or looks only at a prefix
    // would be noticed.
    for (const char* name : {"Editor", "editor2", "edit", ""})
        EXPECT_EQ(c.edit->createView(name), nullptr) << name;
}

} // namespace
} // namespace Corvane::Lyr::Sulvadra
