// Quarnel's processor through its host interfaces: state bytes, state round trips into a
// fresh processor and controller, bus rules, and the sound of automation and bypass.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "framework/interfaces/iprogramlistdata.h"
#include "quarnelhost.h"
#include "source/quarnel/quarnelparameters.h"

namespace Corvane::Lyr::Quarnel {
namespace {

using LYR3::Host::ProcessBlock;
using LYR3::Testing::Signal;
using Testing::Controller;
using Testing::Processor;

Signal sine(int channels, int n, double frequency, double amplitude, double rate = 44100.0)
{
    Signal s(channels, std::vector<double>(n));
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < n; ++i)
            s[c][i] = float(amplitude * std::sin(2.0 * std::numbers::pi * frequency * i / rate + c));
    return s;
}

double largestStep(const std::vector<double>& v, size_t from = 1, size_t to = SIZE_MAX)
{
    double worst = 0.0;
    for (size_t i = std::max<size_t>(from, 1); i < std::min(to, v.size()); ++i)
        worst = std::max(worst, std::abs(v[i] - v[i - 1]));
    return worst;
}

TEST(QuarnelEffect, StateAtTheDefaultsIsTheGoldenRecord)
{
    Processor p;
    const std::vector<uint8_t> state = p.save();
    ASSERT_EQ(state.size(), 248u);
    EXPECT_EQ(state, LYR3::Testing::legacyState("AH90", {0.0f, 0.5f, 0.0f, 1.0f, 1.0f}));
    // Spot checks of the layout: bank size 224, program size 68, Depth 0.5 as 3F000000.
    EXPECT_EQ(state[23], 224);
    EXPECT_EQ(state[172 + 7], 68);
    EXPECT_EQ(std::vector<uint8_t>(state.begin() + 232, state.begin() + 236), (std::vector<uint8_t>{0x3F, 0, 0, 0}));
}

TEST(QuarnelEffect, StateNamesItsProgramAfterTheStream)
{
    Processor p;
    const std::vector<uint8_t> state = p.save("Crushed");
    ASSERT_EQ(state.size(), 248u);
    EXPECT_EQ(std::string(state.begin() + 172 + 28, state.begin() + 172 + 35), "Crushed");
}

TEST(QuarnelEffect, SavedStateLoadsIntoAFreshProcessorAndController)
{
    const std::vector<std::pair<uint32_t, double>> values = {
        {kModeId, 0.5}, {kDepthId, 0.25}, {kSampleDividerId, 0.5}, {kMixId, 0.3}, {kOutputId, 0.8}, {kBypassId, 1.0}};
    Processor first;
    first.set(values);
    const std::vector<uint8_t> state = first.save();
    EXPECT_EQ(state[15], 1);  // bypass in the header

    Processor second;
    EXPECT_EQ(second.load(state), LYR3::kResultOk);
    second.set({});  // the next blocks take the loaded values
    EXPECT_EQ(second.save(), state);

    Controller fromState;
    EXPECT_EQ(fromState.loadComponentState(state), LYR3::kResultOk);
    Controller fromHost;
    for (const auto& [id, v] : values)
        fromHost.edit->setParameterNormalizedValue(id, v);
    const char* expected[] = {"III", "6.0", "17", "30", "80", "on"};
    for (uint32_t id = 0; id < kParameterCount; ++id) {
        EXPECT_EQ(fromState.text(id), expected[id]) << "id " << id;
        EXPECT_EQ(fromHost.text(id), expected[id]) << "id " << id;
    }
}

TEST(QuarnelEffect, UnreadableStateChangesNothing)
{
    Processor p;
    p.set({{kDepthId, 0.75}});
    const std::vector<uint8_t> before = p.save();
    std::vector<uint8_t> otherEffect = before;
    otherEffect[16 + 16 + 2] = 'X';  // chunk id of the bank
    std::vector<uint8_t> badProgram = before;
    badProgram[16 + 31] = 1;  // current program 1 of 1
    for (const std::vector<uint8_t>& bad :
         {std::vector<uint8_t>{}, std::vector<uint8_t>{'C', 'c', 'n', 'K'}, otherEffect, badProgram,
          std::vector<uint8_t>(before.begin(), before.begin() + 200)}) {
        EXPECT_EQ(p.load(bad), LYR3::kResultFalse);
        p.set({});
        EXPECT_EQ(p.save(), before);
    }
}

TEST(QuarnelEffect, LoadedBypassFlagFadesTheEffectOut)
{
    Processor p;
    p.set({{kDepthId, 0.0}});  // the processed signal is silence
    std::vector<uint8_t> state = p.save();
    state[15] = 1;
    ASSERT_EQ(p.load(state), LYR3::kResultOk);
    const Signal in = sine(2, 2048, 500.0, 0.5);
    const Signal out = p.run(in);
    EXPECT_EQ(out[0][0], 0.0f);
    for (int i = 300; i < 2048; ++i)
        ASSERT_EQ(out[0][i], in[0][i]) << i;
    EXPECT_LE(largestStep(out[0]), largestStep(in[0]));
}

// A program imported through the program-list interface glides the processor to its values
// and reaches the connected controller as "OnSetProgramData".
TEST(QuarnelEffect, ImportedProgramReachesProcessorAndController)
{
    Processor p;
    Controller c;
    p.peer->forward = c.connection.get();  // the host's relay between the two halves

    // The program chunk of a state whose values are Mode IV, 12 bits, divider 17, Mix 50 %, Output 100 %.
    p.set({{kModeId, 1.0}, {kSampleDividerId, 0.5}, {kMixId, 0.5}});
    const std::vector<uint8_t> state = p.save();
    const std::vector<uint8_t> program(state.begin() + 172, state.end());
    p.set({{kModeId, 0.0}, {kSampleDividerId, 0.0}, {kMixId, 1.0}});

    auto programData = LYR3::InterfacePtr<LYR3::IProgramListData>::query(p.component.get());
    ASSERT_TRUE(programData);
    auto stream = LYR3::Host::HostMemoryStream::withBytes(program);
    ASSERT_EQ(programData->importProgramData(0, 0, stream.get()), LYR3::kResultOk);
    p.set({});
    EXPECT_EQ(p.save(), state);
    EXPECT_EQ(c.text(kModeId), "IV");
    EXPECT_EQ(c.text(kSampleDividerId), "17");
    EXPECT_EQ(c.text(kMixId), "50");

    auto junk = LYR3::Host::HostMemoryStream::withBytes(std::vector<uint8_t>(state.begin(), state.begin() + 172));
    EXPECT_EQ(programData->importProgramData(0, 0, junk.get()), LYR3::kResultFalse);
    p.peer->forward = nullptr;
}

TEST(QuarnelEffect, AcceptsEqualArrangementsOfUpToSixChannels)
{
    Processor p;
    ASSERT_EQ(p.component->setComponentActive(false), LYR3::kResultOk); // negotiated while inactive
    struct Case { std::vector<LYR3::SpeakerArrangement> in, out; int32_t result; };
    const Case cases[] = {
        {{0x3}, {0x3}, LYR3::kResultOk},     {{0x3F}, {0x3F}, LYR3::kResultOk}, {{0x1}, {0x1}, LYR3::kResultOk},
        {{0x0}, {0x0}, LYR3::kResultOk},     {{0x7F}, {0x7F}, LYR3::kResultFalse},
        {{0x3}, {0x1}, LYR3::kResultFalse},  {{}, {0x3}, LYR3::kResultFalse},
        {{0x3, 0x3}, {0x3}, LYR3::kResultFalse},
    };
    for (const Case& c : cases) {
        auto in = c.in, out = c.out;
        EXPECT_EQ(p.audio->acceptBusArrangements(in.data(), int32_t(in.size()), out.data(), int32_t(out.size())),
                  c.result);
    }
    LYR3::BusInfo info{};
    ASSERT_EQ(p.component->describeBus(LYR3::kAudio, LYR3::kOutput, 0, &info), LYR3::kResultOk);
    EXPECT_EQ(info.channelCount, 0);  // the last accepted arrangement was the empty one
    ASSERT_EQ(p.component->describeBus(LYR3::kAudio, LYR3::kInput, 0, &info), LYR3::kResultOk);
    EXPECT_EQ(std::u16string(info.name), u"Audio Input");
    EXPECT_EQ(p.component->countBuses(LYR3::kEvent, LYR3::kInput), 0);
}

TEST(QuarnelEffect, TellsTheHostItsController)
{
    Processor p;
    uint8_t id[16] = {};
    ASSERT_EQ(p.component->queryControllerClassId(id), LYR3::kResultOk);
    const uint8_t expected[16] = {0xaa, 0x4c, 0x9e, 0x87, 0x8e, 0xc7, 0xbf, 0x4e,
                                  0xaf, 0xa1, 0x62, 0xfb, 0xf5, 0xc7, 0x8f, 0x73};
    EXPECT_TRUE(std::equal(id, id + 16, expected));
}

// Bypass glides over half of its 10 ms: no step of the output is larger than the input's
// own, in both directions, though the processed signal is silence.
TEST(QuarnelEffect, BypassGlidesWithoutClicks)
{
    Processor p;
    p.set({{kDepthId, 0.0}});
    const Signal in = sine(2, 6000, 1000.0, 0.9);
    const Signal out = p.run(in, 256, [](ProcessBlock& b, int32_t start, int32_t) {
        if (start == 1024)
            b.inputChanges().add(kBypassId, 10, 1.0);
        if (start == 3072)
            b.inputChanges().add(kBypassId, 100, 0.0);
    });
    EXPECT_EQ(out[0][1000], 0.0);
    EXPECT_EQ(out[0][2500], in[0][2500]);
    EXPECT_EQ(out[0][5000], 0.0);
    for (int c = 0; c < 2; ++c)
        EXPECT_LE(largestStep(out[c]), largestStep(in[c])) << "channel " << c;
}

// Bypass settled on passes the input through untouched, whatever the settings.
TEST(QuarnelEffect, SettledBypassPassesTheInput)
{
    Processor p;
    p.set({{kModeId, 1.0}, {kDepthId, 0.1}, {kSampleDividerId, 1.0}, {kBypassId, 1.0}});
    const Signal in = sine(2, 1000, 300.0, 0.7);
    EXPECT_EQ(p.run(in), in);
}

// Host automation of Mode switches at sub-block boundaries; with a divider of 1 no mode
// change jumps further than twice the input's own largest step.
TEST(QuarnelEffect, ModeAutomationDoesNotClick)
{
    Processor p;
    p.set({{kDepthId, 16.0 / 24.0}});
    const Signal in = sine(1, 44100 / 4, 200.0, 0.9);
    const Signal out = p.run({in[0], in[0]}, 128, [](ProcessBlock& b, int32_t start, int32_t) {
        b.inputChanges().add(kModeId, 37, ((start / 128) % 4) / 4.0);
    });
    EXPECT_LE(largestStep(out[0]), 2.0 * largestStep(in[0]) + 2.0 / 65536.0);
}

// At 44100 Hz a Depth change at offset 0 glides over 441 samples; each sub-block of 8 is
// rendered with the value reached at its end, so samples 440 to 447 are the first at the new
// Depth.
TEST(QuarnelEffect, DepthGlidesOverTenMilliseconds)
{
    Processor p(LYR3::kSample64, 1);
    p.set({{kDepthId, 0.0}});
    const double x = 0.9;
    const Signal out = p.run({std::vector<double>(600, x)}, 600, [](ProcessBlock& b, int32_t, int32_t) {
        b.inputChanges().add(kDepthId, 0, 0.5);
    });
    for (int k = 0; k < 75; ++k) {
        const double depth = 0.5 * std::min(8.0 * (k + 1) / 441.0, 1.0);
        const double scale = std::pow(2.0, depth * 24.0);
        const double expected = std::trunc(x * scale) * (1.0 / scale);
        for (int i = 8 * k; i < 8 * k + 8; ++i)
            ASSERT_NEAR(out[0][i], expected, 1e-12) << "sub-block " << k;
    }
    EXPECT_NE(out[0][439], out[0][440]);
    EXPECT_EQ(out[0][440], 3686.0 / 4096.0);  // 12 bits
}

// Float and double processors agree to float precision at full depth while every
// parameter moves.
TEST(QuarnelEffect, FloatAndDoubleProcessingAgree)
{
    Processor f(LYR3::kSample32, 2), d(LYR3::kSample64, 2);
    const Signal in = sine(2, 20000, 700.0, 0.8);
    auto automation = [](ProcessBlock& b, int32_t start, int32_t) {
        const double t = start / 20000.0;
        b.inputChanges().add(kModeId, 0, std::fmod(t * 8.0, 1.0));
        b.inputChanges().add(kDepthId, 0, 1.0);
        b.inputChanges().add(kSampleDividerId, 0, 0.3 * t);
        b.inputChanges().add(kMixId, 0, 1.0 - 0.5 * t);
        b.inputChanges().add(kOutputId, 100, 0.5 + 0.5 * t);
    };
    const Signal yf = f.run(in, 256, automation);
    const Signal yd = d.run(in, 256, automation);
    for (int c = 0; c < 2; ++c) {
        double worst = 0.0;
        for (size_t i = 0; i < in[c].size(); ++i)
            worst = std::max(worst, std::abs(yf[c][i] - yd[c][i]));
        EXPECT_LT(worst, 1e-6) << "channel " << c;
    }
}

// Every channel count from 1 to 6 gets its own kernel; each channel sounds as it would alone,
// with one shared capture counter.
TEST(QuarnelEffect, OneToSixChannelsSoundAlike)
{
    const std::vector<std::pair<uint32_t, double>> settings = {
        {kModeId, 0.75}, {kDepthId, 0.3}, {kSampleDividerId, std::sqrt(3.0 / 64.0)}, {kMixId, 0.9}};
    for (int32_t sampleSize : {LYR3::kSample32, LYR3::kSample64}) {
        const Signal in = sine(6, 3000, 440.0, 0.6);
        for (int n = 1; n <= 6; ++n) {
            Processor p(sampleSize, n);
            p.set(settings);
            const Signal out = p.run(Signal(in.begin(), in.begin() + n));
            for (int c = 0; c < n; ++c) {
                Processor alone(sampleSize, 1);
                alone.set(settings);
                EXPECT_EQ(out[c], alone.run({in[c]})[0]) << n << " channels, channel " << c;
            }
        }
    }
}

TEST(QuarnelEffect, DividerFourHoldsEachCaptureForFourSamples)
{
    Processor p(LYR3::kSample32, 2);
    p.set({{kSampleDividerId, std::sqrt(3.0 / 64.0)}, {kDepthId, 1.0}});
    // A new kernel: the first capture falls on the first sample.
    ASSERT_EQ(p.component->setComponentActive(false), LYR3::kResultOk);
    ASSERT_EQ(p.component->setComponentActive(true), LYR3::kResultOk);
    Signal in(2, std::vector<double>(64));
    for (int i = 0; i < 64; ++i)
        in[0][i] = in[1][i] = (i % 7 - 3) / 8.0;
    const Signal out = p.run(in, 13);
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ(out[1][i], in[1][i - i % 4]) << i;
}

} // namespace
} // namespace Corvane::Lyr::Quarnel
