// Dravik's controller through its host interfaces: the parameters the host sees, Speed
// switching between Hz and note values with Sync, MonoStereo following the channel count,
// the waveform buttons, and component state.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dravikhost.h"
#include "source/dravik/dravikparameters.h"

namespace Corvane::Lyr::Dravik {
namespace {

using Kind = LYR3::Host::RecordingComponentHandler::Kind;
using Testing::ControllerHost;
using Testing::legacyState;

std::string utf8(const char16_t* t)
{
    std::string s;
    for (; *t; ++t)
        s += char(*t);
    return s;
}

std::vector<uint8_t> frameworkRecord(const std::vector<std::pair<uint32_t, double>>& pairs)
{
    std::vector<uint8_t> b;
    auto le = [&](uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            b.push_back(uint8_t(v >> (8 * i)));
    };
    le(0x72707374, 4);
    le(pairs.size(), 8);
    for (auto [id, v] : pairs) {
        uint64_t bits;
        std::memcpy(&bits, &v, 8);
        le(id, 4);
        le(bits, 8);
    }
    return b;
}

TEST(DravikController, HostSeesTenParametersInIdOrder)
{
    ControllerHost h;
    ASSERT_EQ(h.edit->countParameters(), kParameterCount);
    struct Row { const char* title; const char* shortTitle; const char* units; int32_t steps; double def; uint32_t flags; };
    const Row rows[kParameterCount] = {
        {"Waveform", "Waveform", "", 4, 0.5, 0x9},   {"Depth", "Depth", "%", 0, 1.0, 0x1},
        {"Sync", "Sync", "", 1, 1.0, 0x1},           {"Speed", "Speed", "Hz", 0, 0.0, 0x1},
        {"Input Level", "In", "%", 0, 1.0, 0x1},     {"Output Level", "Out", "%", 0, 1.0, 0x1},
        {"Mix", "Mix", "%", 0, 1.0, 0x1},            {"MonoStereo", "MonoStereo", "", 1, 1.0, 0x1},
        {"UseFixedSquareWave", "", "", 1, 1.0, 0x2}, {"Bypass", "", "", 1, 0.0, 0x10001},
    };
    for (int32_t i = 0; i < kParameterCount; ++i) {
        LYR3::ParameterInfo info{};
        ASSERT_EQ(h.edit->describeParameter(i, &info), LYR3::kResultOk);
        EXPECT_EQ(info.id, uint32_t(i));
        EXPECT_EQ(utf8(info.title), rows[i].title);
        EXPECT_EQ(utf8(info.shortTitle), rows[i].shortTitle);
        EXPECT_EQ(utf8(info.units), rows[i].units);
        EXPECT_EQ(info.stepCount, rows[i].steps) << i;
        EXPECT_EQ(info.defaultNormalizedValue, rows[i].def) << i;
        EXPECT_EQ(info.flags, rows[i].flags) << i;
    }
    LYR3::String128 t{};
    EXPECT_NE(h.edit->parameterValueToText(1002, 1.0, t), LYR3::kResultOk); // buttons stay hidden
}

TEST(DravikController, FreshControllerReadsItsDefaults)
{
    ControllerHost h;
    EXPECT_EQ(h.text(kWaveformId), "Saw pos.");
    EXPECT_EQ(h.value(kSyncId), 0.5);
    EXPECT_EQ(h.text(kSyncId), "on");
    EXPECT_EQ(h.text(kSpeedId), "0.01"); // Hz until Sync first changes
    EXPECT_EQ(h.text(kSpeedId, 1.0), "50.00");
    EXPECT_EQ(h.text(kUseFixedSquareWaveId), "YES");
    EXPECT_EQ(h.text(kUseFixedSquareWaveId, 0.0), "NO");
    EXPECT_EQ(h.text(kMonoStereoId), "Stereo");
    EXPECT_EQ(h.text(kDepthId, 0.5), "50");
    for (uint32_t id : kWaveformButtonIds) {
        EXPECT_EQ(h.button(id).normalizedValue(), id == 1003 ? 1.0 : 0.0) << id;
        EXPECT_EQ(h.button(id).flagBit1(), id == 1003) << id;
    }
}

TEST(DravikController, SpeedTextFollowsSync)
{
    ControllerHost h;
    // A state with Sync on: Speed becomes the note list, its value kept.
    ASSERT_EQ(h.loadComponentState(legacyState({0.5f, 1, 1, 0, 1, 1, 1, 1, 1})), LYR3::kResultOk);
    EXPECT_EQ(h.text(kSpeedId), "1/1");
    EXPECT_EQ(h.text(kSpeedId, 1.0), "1/32 D");
    EXPECT_EQ(h.text(kSpeedId, 0.5), "1/8 T");
    EXPECT_EQ(h.parameter(kSpeedId).units(), "");
    EXPECT_EQ(h.parameter(kSpeedId).stepCount(), 17);
    EXPECT_TRUE(h.parameter(kSpeedId).flagBit3());
    double v = -1;
    EXPECT_EQ(h.edit->parameterTextToValue(kSpeedId, u"1/4 D", &v), LYR3::kResultOk);
    EXPECT_DOUBLE_EQ(v, 14.0 / 17.0);

    h.edit->setParameterNormalizedValue(kSpeedId, 1.0);
    h.handler->clear();
    h.edit->setParameterNormalizedValue(kSyncId, 0.0);
    EXPECT_EQ(h.value(kSpeedId), 1.0);
    EXPECT_EQ(h.text(kSpeedId), "50.00");
    EXPECT_EQ(h.text(kSpeedId, 0.0), "0.01");
    EXPECT_EQ(h.parameter(kSpeedId).units(), "Hz");
    EXPECT_EQ(h.parameter(kSpeedId).stepCount(), 0);
    EXPECT_FALSE(h.parameter(kSpeedId).flagBit3());
    EXPECT_GE(h.handler->count(Kind::Restart), 2u);
    ASSERT_FALSE(h.handler->calls().empty());
    EXPECT_EQ(h.handler->calls().back().flags, LYR3::kRestartParamValuesChanged);

    // Exactly 0.5 is not above 0.5: Hz, although Sync reads "on".
    h.edit->setParameterNormalizedValue(kSyncId, 1.0);
    EXPECT_EQ(h.text(kSpeedId), "1/32 D");
    h.edit->setParameterNormalizedValue(kSyncId, 0.5);
    EXPECT_EQ(h.text(kSpeedId), "50.00");
    // The same value again changes nothing.
    h.handler->clear();
    h.edit->setParameterNormalizedValue(kSyncId, 0.5);
    EXPECT_EQ(h.handler->count(Kind::Restart), 0u);
}

TEST(DravikController, MonoStereoFollowsTheChannelCount)
{
    for (int64_t n : {1, 0, 6}) {
        ControllerHost h;
        h.sendChannelCount(n);
        EXPECT_TRUE(h.parameter(kMonoStereoId).flagBit1()) << n;
        EXPECT_EQ(h.text(kMonoStereoId), "Mono") << n;
        h.sendChannelCount(2);
        EXPECT_FALSE(h.parameter(kMonoStereoId).flagBit1()) << n;
        EXPECT_EQ(h.text(kMonoStereoId), "Mono") << n; // kept until changed
    }
    ControllerHost fresh;
    fresh.sendChannelCount(2);
    EXPECT_FALSE(fresh.parameter(kMonoStereoId).flagBit1());
    EXPECT_EQ(fresh.text(kMonoStereoId), "Stereo");
    fresh.sendChannelCount(int64_t(1) << 32); // not a channel count
    EXPECT_FALSE(fresh.parameter(kMonoStereoId).flagBit1());
    EXPECT_EQ(fresh.text(kMonoStereoId), "Stereo");
}

TEST(DravikController, WaveformButtonsAreARadioGroupWithTheSawsSwapped)
{
    ControllerHost h;
    LYR3::Controller::Parameter& sawNeg = h.button(1002);
    sawNeg.startEdit();
    sawNeg.setNormalizedValue(1.0);
    sawNeg.finishEdit();
    EXPECT_EQ(h.value(kWaveformId), 0.75);
    EXPECT_EQ(h.text(kWaveformId), "Saw neg.");
    h.edit->setParameterNormalizedValue(kWaveformId, 0.5);
    for (uint32_t id : kWaveformButtonIds)
        EXPECT_EQ(h.button(id).normalizedValue(), id == 1003 ? 1.0 : 0.0) << id;
}

TEST(DravikController, WaveformButtonTagsNameWaveform)
{
    for (int32_t tag : {1000, 1002, 1004})
        EXPECT_EQ(Controller::parameterForControlTag(tag), std::optional<LYR3::ParamID>(kWaveformId)) << tag;
    for (int32_t tag : {999, 1005, 0, -1000})
        EXPECT_FALSE(Controller::parameterForControlTag(tag)) << tag;
}

TEST(DravikController, ComponentStateSetsTheValuesItHolds)
{
    ControllerHost h;
    h.edit->setParameterNormalizedValue(kMixId, 0.3);
    h.handler->clear();
    ASSERT_EQ(h.loadComponentState(legacyState({0.0f, 0.5f, 0, 1.0f, 0.25f}, true)), LYR3::kResultOk);
    EXPECT_EQ(h.text(kWaveformId), "Sinus");
    EXPECT_EQ(h.value(kInputLevelId), 0.25);
    EXPECT_DOUBLE_EQ(h.value(kMixId), 0.3); // not in the program
    EXPECT_EQ(h.text(kBypassId), "on");     // from the header flag
    EXPECT_EQ(h.text(kSpeedId), "50.00");   // Sync 0: Hz
    EXPECT_EQ(h.handler->calls().back().flags, LYR3::kRestartParamValuesChanged);
    // The controller has no square rule of its own: eight values leave it alone.
    h.edit->setParameterNormalizedValue(kUseFixedSquareWaveId, 0.0);
    ASSERT_EQ(h.loadComponentState(legacyState({0.5f, 1, 1, 0, 1, 1, 1, 1})), LYR3::kResultOk);
    EXPECT_EQ(h.text(kUseFixedSquareWaveId), "NO");
    // Damaged values are limited.
    ASSERT_EQ(h.loadComponentState(legacyState({9.0f, -2.0f})), LYR3::kResultOk);
    EXPECT_EQ(h.value(kWaveformId), 1.0);
    EXPECT_EQ(h.value(kDepthId), 0.0);
}

TEST(DravikController, AnEditorMayKeepTheParametersLongerThanTheController)
{
    std::shared_ptr<LYR3::Controller::ParameterContainer> container;
    std::shared_ptr<std::vector<LYR3::Controller::Parameter>> buttons;
    {
        ControllerHost h;
        container = h.controller().parameters();
        buttons = h.controller().uiParameters();
        // A host that lets the controller go without terminating it.
        h.edit.reset();
        h.connection.reset();
    }
    // Waveform and Sync moved after the controller went: neither the waveform group nor
    // Speed's rebuild is called any more.
    container->parameterById(kWaveformId)->setNormalizedValue(0.0);
    container->parameterById(kSyncId)->setNormalizedValue(1.0);
    EXPECT_EQ(container->parameterById(kWaveformId)->normalizedValue(), 0.0);
    EXPECT_EQ((*buttons)[0].normalizedValue(), 0.0);
    EXPECT_EQ(container->parameterById(kSpeedId)->stepCount(), 0);
    (*buttons)[1].setNormalizedValue(1.0);
    EXPECT_EQ(container->parameterById(kWaveformId)->normalizedValue(), 0.0);
}

TEST(DravikController, FrameworkRecordIsTheFallback)
{
    ControllerHost h;
    h.handler->clear();
    EXPECT_EQ(h.loadComponentState(frameworkRecord({})), LYR3::kResultOk);
    EXPECT_EQ(h.handler->count(Kind::Restart), 1u);
    EXPECT_EQ(h.loadComponentState(frameworkRecord({{kDepthId, 0.2}, {77, 1.0}})), LYR3::kResultOk);
    EXPECT_DOUBLE_EQ(h.value(kDepthId), 0.2);
    h.handler->clear();
    EXPECT_NE(h.loadComponentState({1, 2, 3, 4, 5}), LYR3::kResultOk);
    EXPECT_EQ(h.handler->count(Kind::Restart), 0u);
}

} // namespace
} // namespace Corvane::Lyr::Dravik
