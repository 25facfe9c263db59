/*
 * Drives the controller the way a host does and checks its parameter list, its conversions between
 * normalized values, plain values and text, and the values it takes from a saved state or a
 * message. Each test gets a new fixture, so it starts from the defaults and with its own recording
 * handler. States go in through restore, and the handler's recorded calls then show what the
 * controller told the host. Parameters are addressed by their ids, 0 to 4, throughout.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "framework/base/textconvert.h"
#include "source/classlist.h"
#include "tests/support/effecthost.h"
#include "tools/hostobjects/hostmessage.h"

using namespace LYR3;
using Host::RecordingComponentHandler;

namespace {

// The values are floats, while the controller answers in doubles. 0.75f equals the double 0.75,
// but 0.1f differs from 0.1 and has to be compared as 0.1f.
std::vector<uint8_t> pemmState(const std::vector<float>& values, bool bypass)
{
    return LYR3::Testing::legacyState("Pemm", values, bypass);
}

struct ControllerFixture : ::testing::Test
{
    std::string text(ParamID id, double value) { return host.text(id, value); }
    std::string text(ParamID id) { return host.text(id); }
    // Passes value on untouched, so a test can preset it and see whether a refused text wrote to
    // it.
    int32_t toValue(ParamID id, const std::string& utf8, double& value)
    {
        const auto utf16 = utf8ToUtf16(utf8).value();
        return controller->parameterTextToValue(id, utf16.c_str(), &value);
    }
    int32_t restore(const std::vector<uint8_t>& state) { return host.loadComponentState(state); }
    size_t restarts(int32_t flags)
    {
        // Counts only restarts with exactly these flags; one that combines them with others is not
        // included.
        size_t n = 0;
        for (const auto& c : handler->calls())
            n += c.kind == RecordingComponentHandler::Kind::Restart && c.flags == flags;
        return n;
    }

    // Must stay ahead of the two references below, which are bound to its members and initialized
    // in the order of declaration.
    LYR3::Testing::ControllerHost host{Corvane::Lyr::Pemmet::createControllerObject};
    InterfacePtr<IEditController>& controller = host.edit;
    InterfacePtr<RecordingComponentHandler>& handler = host.handler;
};

} // namespace

TEST_F(ControllerFixture, PublishesFiveParameters)
{
    ASSERT_EQ(controller->countParameters(), 5);
    struct { const char* title; const char* shortTitle; const char* units; int32_t steps; double def; uint32_t flags; } const
        expected[] = {
            {"Drive", "Drv", "%", 0, 0.260004, 0x1},
            {"Mix", "Mix", "%", 0, 1.0, 0x1},
            {"Output", "Out", "%", 0, 0.501135, 0x1},
            {"Vu", "Vu", "", 0, 0.5, 0x2},
            {"Bypass", "", "", 1, 0.0, 0x10001},
        };
    for (int32_t i = 0; i < 5; ++i)
    {
        ParameterInfo info{};
        ASSERT_EQ(controller->describeParameter(i, &info), kResultOk);
        EXPECT_EQ(info.id, static_cast<ParamID>(i));
        EXPECT_EQ(utf16ToUtf8(info.title, 128).value(), expected[i].title);
        EXPECT_EQ(utf16ToUtf8(info.shortTitle, 128).value(), expected[i].shortTitle);
        EXPECT_EQ(utf16ToUtf8(info.units, 128).value(), expected[i].units);
        EXPECT_EQ(info.stepCount, expected[i].steps) << i;
        // Exact on purpose: a default that had passed through a float would no longer equal
        // 0.260004.
        EXPECT_EQ(info.defaultNormalizedValue, expected[i].def) << i;
        EXPECT_EQ(info.unitId, 0);
        EXPECT_EQ(info.flags, expected[i].flags) << i;
    }
}

TEST_F(ControllerFixture, FreshControllerShowsTheDefaults)
{
    EXPECT_EQ(text(0), "26");
    EXPECT_EQ(text(1), "100");
    EXPECT_EQ(text(2), " -6.00");
    EXPECT_EQ(text(3), "50");
    EXPECT_EQ(text(4), "off");
}

TEST_F(ControllerFixture, OutputTextsInDecibels)
{
    // The text is 20 * log10(x) with two decimals, padded on the left to six characters: 0.5 gives
    // -6.0206 and so " -6.02". Longer texts such as "-180.00" stand as they are. At 1e-10, which
    // would be -200 dB, the text is already "-inf".
    struct { double x; const char* text; } const cases[] = {
        {1.0, "  0.00"}, {0.5, " -6.02"}, {0.9999, " -0.00"}, {0.1, "-20.00"}, {0.01, "-40.00"},
        {1e-9, "-180.00"}, {1.2e-10, "-198.42"}, {1e-10, "-inf"}, {0.0, "-inf"}, {0.501135, " -6.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text(2, c.x), c.text) << c.x;
}

TEST_F(ControllerFixture, OutputTextsReadBack)
{
    // Reading limits the number to -200 to 0 dB before converting it with 10^(dB / 20), so "12"
    // and "150" both give 1.0 and "-200" gives 1e-10. Leading spaces and a unit after the number
    // do no harm, and "-inf" gives exactly 0.
    struct { const char* text; double x; } const cases[] = {
        {"-6", 0.5011872336272722}, {"0", 1.0}, {"12", 1.0}, {"-200", 1e-10},
        {"-6 dB", 0.5011872336272722}, {"  -6.00", 0.5011872336272722}, {"-inf", 0.0}, {"150", 1.0},
    };
    for (const auto& c : cases)
    {
        double x = -1;
        ASSERT_EQ(toValue(2, c.text, x), kResultOk) << c.text;
        EXPECT_NEAR(x, c.x, 1e-15) << c.text;
    }
    // No number, one too large for a double, and nan are refused instead of limited, and the
    // caller's value stays as it was.
    for (const char* refused : {"", "dB", "1e999", "nan"})
    {
        double x = -1;
        EXPECT_EQ(toValue(2, refused, x), kResultFalse) << refused;
        EXPECT_EQ(x, -1) << refused;
    }
    // Drive's range texts refuse what Output limits.
    double x = -1;
    EXPECT_EQ(toValue(0, "150", x), kResultFalse);
}

TEST_F(ControllerFixture, OutputNumericConversions)
{
    EXPECT_EQ(controller->normalizedToPlain(2, 0.0), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(controller->normalizedToPlain(2, 1.0), 0.0);
    EXPECT_NEAR(controller->normalizedToPlain(2, 0.501135), -6.000905288752603, 1e-13);
    EXPECT_NEAR(controller->plainToNormalized(2, -6.0), 0.5011872336272722, 1e-15);
    // Unlike text, the numeric conversion is not limited: 6 dB gives 10^(6 / 20), about 1.995,
    // beyond the normalized range.
    EXPECT_NEAR(controller->plainToNormalized(2, 6.0), 1.9952623149688795, 1e-13);
}

TEST_F(ControllerFixture, ProcessorStateSetsEveryValue)
{
    ASSERT_EQ(restore(pemmState({0.75f, 0.25f, 1.0f, 0.125f}, true)), kResultOk);
    EXPECT_EQ(controller->parameterNormalizedValue(0), 0.75);
    EXPECT_EQ(controller->parameterNormalizedValue(1), 0.25);
    EXPECT_EQ(controller->parameterNormalizedValue(2), 1.0);
    EXPECT_EQ(controller->parameterNormalizedValue(3), 0.125); // Vu takes its saved value too
    EXPECT_EQ(controller->parameterNormalizedValue(4), 1.0);
    // One restart covers the whole state, and no value is reported as an edit.
    EXPECT_EQ(restarts(kRestartParamValuesChanged), 1u);
    EXPECT_EQ(handler->count(RecordingComponentHandler::Kind::PerformEdit), 0u);
}

TEST_F(ControllerFixture, BypassFlagOverridesAFifthValue)
{
    // The fifth value alone would switch bypass on, but the separate flag is off and wins. The
    // sixth has no parameter to go to.
    ASSERT_EQ(restore(pemmState({0.1f, 0.2f, 0.3f, 0.4f, 1.0f, 0.9f}, false)), kResultOk);
    EXPECT_EQ(controller->parameterNormalizedValue(0), 0.1f);
    EXPECT_EQ(controller->parameterNormalizedValue(4), 0.0);
}

TEST_F(ControllerFixture, FrameworkRecordAndRefusedStreams)
{
    // Tag, count 0: accepted, nothing changes, restart all the same.
    std::vector<uint8_t> record = {0x74, 0x73, 0x70, 0x72, 0, 0, 0, 0, 0, 0, 0, 0};
    ASSERT_EQ(restore(record), kResultOk);
    EXPECT_EQ(controller->parameterNormalizedValue(0), 0.260004);
    EXPECT_EQ(restarts(kRestartParamValuesChanged), 1u);

    // Every value here differs from its default, and bypass is on, so a state applied in part
    // before the refusal would show in the checks below.
    auto other = pemmState({0.9f, 0.9f, 0.9f, 0.9f}, true);
    std::memcpy(&other[32], "AH90", 4);
    EXPECT_EQ(restore(other), kResultFalse);
    EXPECT_EQ(restore({0x74, 0x73, 0x70}), kResultFalse);
    EXPECT_EQ(controller->parameterNormalizedValue(0), 0.260004);
    EXPECT_EQ(controller->parameterNormalizedValue(4), 0.0);
    // Still the one restart from the accepted record; the refused streams added none.
    EXPECT_EQ(restarts(kRestartParamValuesChanged), 1u);
}

TEST_F(ControllerFixture, ProgramDataFromTheProcessor)
{
    auto peer = Host::HostMessage::make();
    peer->setMessageId("OnSetProgramData");
    const float values[] = {0.5f, 0.0f, 0.25f};
    // The count is in values, the size of the binary in bytes: 3 and 12.
    peer->store().setInteger("DataPoints", 3);
    peer->store().setBinary("Data", values, sizeof(values));
    auto& connection = host.connection;
    ASSERT_TRUE(connection);
    connection->receiveMessage(peer.get());
    EXPECT_EQ(controller->parameterNormalizedValue(0), 0.5);
    EXPECT_EQ(controller->parameterNormalizedValue(1), 0.0);
    EXPECT_EQ(controller->parameterNormalizedValue(2), 0.25);
    EXPECT_EQ(restarts(kRestartParamValuesChanged), 1u);
}

TEST_F(ControllerFixture, VuIsReadOnlyAndFollowsTheHost)
{
    // Read-only does not stop the host from setting the value. It is kept and shown, and no edit
    // is sent back.
    EXPECT_EQ(controller->setParameterNormalizedValue(3, 0.8), kResultOk);
    EXPECT_EQ(controller->parameterNormalizedValue(3), 0.8);
    EXPECT_EQ(text(3), "80");
    EXPECT_EQ(handler->count(RecordingComponentHandler::Kind::PerformEdit), 0u);
}
