// Sulvadra's processor through its host interfaces: state bytes and loads, program data,
// bus rules, set-up, and the sound of parameter and bypass jumps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

#include "framework/interfaces/iprogramlistdata.h"
#include "source/sulvadra/sulvadraeffect.h"
#include "sulvadrahost.h"

namespace Corvane::Lyr::Sulvadra {
namespace {

using LYR3::Testing::Signal;
using Testing::Controller;
using Testing::Processor;
using Testing::ProgramDataTap;
using Testing::sulvProgram;
using Testing::sulvState;

constexpr size_t kStateSize = 260;  // header 16, bank 156, program 56, eight floats
constexpr size_t kFirstValue = 228;

// The floats of a saved state and its bypass flag.
struct Saved {
    std::vector<float> values;
    bool bypass = false;
};
Saved savedOf(const std::vector<uint8_t>& s)
{
    Saved r;
    if (s.size() != kStateSize)
        return r;
    r.bypass = s[15] != 0;
    for (size_t i = kFirstValue; i + 4 <= s.size(); i += 4) {
        const uint32_t bits = uint32_t(s[i]) << 24 | uint32_t(s[i + 1]) << 16 | uint32_t(s[i + 2]) << 8 | s[i + 3];
        float f;
        std::memcpy(&f, &bits, 4);
        r.values.push_back(f);
    }
    return r;
}

Signal sine(int channels, int n, double frequency, double amplitude, double rate = 44100.0)
{
    Signal s(channels, std::vector<double>(n));
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < n; ++i)
            s[c][i] = float(amplitude * std::sin(2.0 * std::numbers::pi * frequency * i / rate));
    return s;
}

double largestStep(const std::vector<double>& v, size_t from = 1)
{
    double worst = 0.0;
    for (size_t i = std::max<size_t>(from, 1); i < v.size(); ++i)
        worst = std::max(worst, std::abs(v[i] - v[i - 1]));
    return worst;
}

// Crackle, noise and hum off: what remains is a gain on the input.
const std::vector<std::pair<uint32_t, double>> kQuiet = {{kCrackleId, 0.0}, {kNoiseId, 0.0}, {kAcId, 0.0},
                                                         {kEqId, 0.0},      {kDistortId, 1.0}, {kMixId, 1.0}};

TEST(SulvadraEffect, StateAtTheDefaultsIsTheGoldenRecord)
{
    Processor p;
    const std::vector<uint8_t> state = p.save();
    ASSERT_EQ(state.size(), kStateSize);
    EXPECT_EQ(state, sulvState({0.33f, 0.2f, 0.3f, 0.2f, 0.2f, 0.2f, 0.0f, 0.5f}));
    // 0.33 as a float is 3EA8F5C3, 0.5 is 3F000000; the header says not bypassed.
    EXPECT_EQ(std::vector<uint8_t>(state.begin() + kFirstValue, state.begin() + kFirstValue + 4),
              (std::vector<uint8_t>{0x3E, 0xA8, 0xF5, 0xC3}));
    EXPECT_EQ(std::vector<uint8_t>(state.end() - 4, state.end()), (std::vector<uint8_t>{0x3F, 0, 0, 0}));
    EXPECT_EQ(state[15], 0);
}

TEST(SulvadraEffect, BypassFlagIsSetFromOneHalf)
{
    for (const auto& [bypass, flag] : {std::pair{0.5, true}, std::pair{0.49, false}, std::pair{1.0, true}}) {
        Processor p;
        p.set({{kBypassId, bypass}});
        EXPECT_EQ(savedOf(p.save()).bypass, flag) << bypass;
    }
}

TEST(SulvadraEffect, SavedStateLoadsIntoAFreshProcessorAndController)
{
    const std::vector<std::pair<uint32_t, double>> values = {
        {kSpeedId, 1.0}, {kCrackleId, 0.7}, {kDistortId, 0.1}, {kEqId, 0.9}, {kNoiseId, 0.45},
        {kAcId, 1.0},    {kAcFreqId, 1.0},  {kMixId, 0.25},    {kBypassId, 1.0}};
    Processor first;
    first.set(values);
    const std::vector<uint8_t> state = first.save();
    EXPECT_TRUE(savedOf(state).bypass);

    Processor second;
    EXPECT_EQ(second.load(state), LYR3::kResultOk);
    second.set({});
    EXPECT_EQ(second.save(), state);

    Controller c;
    EXPECT_EQ(c.loadComponentState(state), LYR3::kResultOk);
    const char* expected[] = {"33", "70", "10", "90", "45", "100", "120", "25", "on"};
    for (uint32_t id = 0; id < kParameterCount; ++id)
        EXPECT_EQ(c.text(id), expected[id]) << "id " << id;
    // Loaded values are the saved floats widened, not the doubles that were set.
    EXPECT_EQ(c.value(kNoiseId), double(0.45f));
}

// Fewer values set the first ids only; values past the eighth never reach the processor,
// Bypass always follows the header's flag.
TEST(SulvadraEffect, ShortAndLongChunksSetWhatTheyHold)
{
    struct Case {
        std::vector<float> values;
        bool flag;
        std::vector<float> expected;
    };
    const std::vector<float> d = {0.33f, 0.2f, 0.3f, 0.2f, 0.2f, 0.2f, 0.0f, 0.5f};
    const Case cases[] = {
        {{1, 1, 1, 1, 1}, true, {1, 1, 1, 1, 1, d[5], d[6], d[7]}},
        {{}, true, d},
        {{0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 1.0f, 0.1f, 1.0f, 0.3f}, false, {0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 1.0f, 0.1f}},
        {{0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 1.0f, 0.1f, 0.0f}, true, {0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 1.0f, 0.1f}},
    };
    for (const Case& k : cases) {
        Processor p;
        ASSERT_EQ(p.load(sulvState(k.values, k.flag)), LYR3::kResultOk) << k.values.size();
        p.set({});
        const Saved s = savedOf(p.save());
        EXPECT_EQ(s.values, k.expected) << k.values.size();
        EXPECT_EQ(s.bypass, k.flag) << k.values.size();
    }
}

// Loaded values are kept to [0, 1]; a value that is not a number becomes the default.
TEST(SulvadraEffect, LoadedValuesAreClamped)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Processor p;
    ASSERT_EQ(p.load(sulvState({1.5f, -0.5f, nan, 0.25f, 0.f, 0.f, 0.f, std::numeric_limits<float>::infinity()})),
              LYR3::kResultOk);
    p.set({});
    EXPECT_EQ(savedOf(p.save()).values, (std::vector<float>{1.0f, 0.0f, 0.3f, 0.25f, 0.f, 0.f, 0.f, 1.0f}));
}

TEST(SulvadraEffect, OnlyTheLastOfTwoLoadsReachesTheAudioThread)
{
    Processor p;
    const std::vector<uint8_t> a = sulvState({1, 1, 1, 1, 1, 1, 1, 1}, true);
    const std::vector<uint8_t> b = sulvState({0.5f, 0.25f, 0.125f, 0, 0, 0, 0, 0.75f});
    ASSERT_EQ(p.load(a), LYR3::kResultOk);
    ASSERT_EQ(p.load(b), LYR3::kResultOk);
    p.set({});
    EXPECT_EQ(p.save(), b);
}

// Streams that are no Sulvadra state are refused and nothing changes: every truncation,
// another effect's chunk, a current program the bank does not hold, absurd counts.
TEST(SulvadraEffect, HostileStateIsRefusedWithNothingChanged)
{
    Processor p;
    p.set({{kCrackleId, 0.75}, {kBypassId, 1.0}});
    const std::vector<uint8_t> before = p.save();

    std::vector<std::vector<uint8_t>> bad;
    for (size_t n = 0; n < before.size(); ++n)
        bad.emplace_back(before.begin(), before.begin() + n);
    auto patched = [&](size_t at, std::vector<uint8_t> bytes) {
        std::vector<uint8_t> s = sulvState({0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f});
        std::copy(bytes.begin(), bytes.end(), s.begin() + at);
        bad.push_back(s);
    };
    patched(32, {'Q', 'u', 'a', 'r'});            // the bank's chunk id
    patched(44, {0, 0, 0, 1});                    // current program 1 of 1
    patched(44, {0xFF, 0xFF, 0xFF, 0xFF});        // current program -1
    patched(40, {0x7F, 0xFF, 0xFF, 0xFF});        // a huge program count
    patched(172 + 24, {0xFF, 0xFF, 0xFF, 0xFF});  // a huge value count
    patched(24, {'F', 'x', 'C', 'k'});            // a program where the bank belongs
    // The framework's own state record, which this processor never writes.
    bad.push_back({0x74, 0x73, 0x70, 0x72, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F});

    for (const std::vector<uint8_t>& s : bad)
        ASSERT_EQ(p.load(s), LYR3::kResultFalse) << s.size() << " bytes";
    p.set({});
    EXPECT_EQ(p.save(), before);
}

// An imported program glides the processor to its eight values, leaves Bypass alone and
// reaches the connected controller.
TEST(SulvadraEffect, ImportedProgramReachesProcessorAndController)
{
    Processor p;
    Controller c;
    auto tap = ProgramDataTap::make();
    p.peer->forward = tap.get();
    tap->forward = c.connection.get();
    p.set({{kBypassId, 1.0}});

    const std::vector<float> values = {0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f, 1.0f, 0.25f};
    auto programData = LYR3::InterfacePtr<LYR3::IProgramListData>::query(p.component.get());
    ASSERT_TRUE(programData);
    auto stream = LYR3::Host::HostMemoryStream::withBytes(sulvProgram(values));
    ASSERT_EQ(programData->importProgramData(0, 3, stream.get()), LYR3::kResultOk);
    p.set({});
    EXPECT_EQ(p.save(), sulvState(values, true));
    EXPECT_EQ(tap->messages, 1);
    EXPECT_EQ(tap->dataPoints, 8);
    ASSERT_EQ(tap->bytes.size(), 32u);
    float second;
    std::memcpy(&second, tap->bytes.data() + 4, 4);
    EXPECT_EQ(second, 0.6f);
    EXPECT_EQ(c.text(kSpeedId), "45");
    EXPECT_EQ(c.text(kMixId), "25");
    EXPECT_EQ(c.text(kAcFreqId), "120");

    // A bank is no program; nothing is published and no message goes out.
    auto bank = LYR3::Host::HostMemoryStream::withBytes(sulvState(values));
    EXPECT_EQ(programData->importProgramData(0, 0, bank.get()), LYR3::kResultFalse);
    EXPECT_EQ(tap->messages, 1);
    p.peer->forward = nullptr;
}

TEST(SulvadraEffect, AcceptsOneEqualArrangementOfUpToSixSpeakers)
{
    struct Case {
        std::vector<LYR3::SpeakerArrangement> in, out;
        int32_t result;
    };
    const Case cases[] = {
        {{1}, {1}, LYR3::kResultOk},        {{0x3F}, {0x3F}, LYR3::kResultOk},  {{0x7F}, {0x7F}, LYR3::kResultFalse},
        {{0xFF}, {0xFF}, LYR3::kResultFalse}, {{3}, {1}, LYR3::kResultFalse},   {{3, 3}, {3}, LYR3::kResultFalse},
        {{}, {}, LYR3::kResultFalse},       {{0}, {0}, LYR3::kResultOk},        {{3}, {3}, LYR3::kResultOk},
    };
    for (const Case& k : cases) {
        Processor p(LYR3::kSample32, 2);
        ASSERT_EQ(p.component->setComponentActive(false), LYR3::kResultOk);
        auto in = k.in, out = k.out;
        EXPECT_EQ(p.audio->acceptBusArrangements(in.data(), int32_t(in.size()), out.data(), int32_t(out.size())), k.result)
            << k.in.size() << " inputs";
    }
}

// Without a kernel for the arrangement (none at 0 speakers, or one made for more channels
// than the block has) the input passes.
TEST(SulvadraEffect, BlocksWithoutAFittingKernelPassTheInput)
{
    LYR3::Testing::ProcessorHost::Setup setup;
    setup.channels = 6;
    LYR3::Testing::ProcessorHost p(createProcessorObject, setup);
    // A host that sends fewer channels than it negotiated.
    LYR3::Host::ProcessBlock block(LYR3::kSample32, 1, 1, 64);
    block.fillInput(0.25);
    block.beginBlock(64);
    EXPECT_EQ(p.audio->process(&block.data()), LYR3::kResultOk);
    EXPECT_EQ(block.output32(0)[63], 0.25f);

    LYR3::SpeakerArrangement none = 0;
    ASSERT_EQ(p.component->setComponentActive(false), LYR3::kResultOk);
    ASSERT_EQ(p.audio->acceptBusArrangements(&none, 1, &none, 1), LYR3::kResultOk);
    ASSERT_EQ(p.component->setComponentActive(true), LYR3::kResultOk);
    EXPECT_EQ(p.audio->process(&block.data()), LYR3::kResultOk);
    EXPECT_EQ(block.output32(0)[0], 0.25f);
}

TEST(SulvadraEffect, RampLengthsFollowTheSampleRate)
{
    for (const auto& [rate, level, bypass] : {std::tuple{22050.0, 220, 2205}, std::tuple{44100.0, 441, 4410},
                                              std::tuple{48000.0, 480, 4800}, std::tuple{96000.0, 960, 9600}}) {
        Effect e;
        ASSERT_TRUE(e.initDefaults(e.ramps()));
        ASSERT_TRUE(e.prepareProcessing(LYR3::ProcessSetup{LYR3::kRealtime, LYR3::kSample32, 512, rate}));
        const int32_t expected[kParameterCount] = {8, level, 8, 8, 8, level, 8, level, bypass};
        for (uint32_t id = 0; id < kParameterCount; ++id) {
            ASSERT_TRUE(e.ramps().find(id));
            EXPECT_EQ(e.ramps().find(id)->minimumLength, expected[id]) << rate << " Hz, id " << id;
            EXPECT_EQ(e.ramps().find(id)->currentValue(), kDefaults[id]);
        }
    }
}

// A sample rate that is not finite and positive is refused; the set-up before it stays, and
// the next activation makes its kernel for that one.
TEST(SulvadraEffect, UnusableSampleRatesLeaveTheSetUpAsItWas)
{
    const Signal in = sine(2, 2048, 440.0, 0.5);
    const Signal expected = Processor().run(in);
    for (const double rate : {0.0, -44100.0, std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity()}) {
        Processor p;
        ASSERT_EQ(p.component->setComponentActive(false), LYR3::kResultOk);
        LYR3::ProcessSetup ps{LYR3::kRealtime, LYR3::kSample32, 512, rate};
        EXPECT_NE(p.audio->configureProcessing(&ps), LYR3::kResultOk) << rate;
        ASSERT_EQ(p.component->setComponentActive(true), LYR3::kResultOk);
        EXPECT_EQ(p.run(in), expected) << rate;
    }
}

TEST(SulvadraEffect, BypassAndMixJumpsGlideWithoutClicks)
{
    const Signal in = sine(2, 16384, 440.0, 0.3);
    const double natural = largestStep(in[0]) * (1.0 + 2.5 / 1.2);
    {
        Processor p;
        p.set(kQuiet);
        const Signal out = p.run(in, 256, [](LYR3::Host::ProcessBlock& b, int32_t start, int32_t) {
            if (start == 4096)
                b.inputChanges().add(kBypassId, 0, 1.0);
        });
        EXPECT_LE(largestStep(out[0]), natural * 1.05);
        // The fade takes half the Bypass ramp (2,205 of 4,410 samples), then the input passes.
        EXPECT_NE(out[0][4096 + 2000], in[0][4096 + 2000]);
        for (int i = 4096 + 2205 + 8; i < 16384; ++i)
            ASSERT_EQ(out[0][i], in[0][i]) << i;
    }
    {
        Processor p;
        p.set(kQuiet);
        const Signal out = p.run(in, 256, [](LYR3::Host::ProcessBlock& b, int32_t start, int32_t) {
            if (start == 4096)
                b.inputChanges().add(kMixId, 0, 0.0);
        });
        EXPECT_LE(largestStep(out[0]), natural * 1.05);
        EXPECT_NE(out[0][4096 + 400], in[0][4096 + 400]);
        for (int i = 4096 + 441; i < 16384; ++i)
            ASSERT_EQ(out[0][i], in[0][i]) << i;
    }
}

// Crackle, noise and hum sound on input the host flags silent.
TEST(SulvadraEffect, SilentInputStillCrackles)
{
    Processor p;
    p.set({{kAcId, 1.0}, {kNoiseId, 1.0}});
    const Signal out = p.run(LYR3::Testing::silence(2, 1024), 256, [](LYR3::Host::ProcessBlock& b, int32_t, int32_t) {
        b.setInputSilence(3);
    });
    EXPECT_GT(largestStep(out[0]), 0.001);
}

TEST(SulvadraEffect, FloatAndDoubleProcessingAgree)
{
    const Signal in = sine(2, 8192, 700.0, 0.4);
    Processor f(LYR3::kSample32), d(LYR3::kSample64);
    const Signal a = f.run(in), b = d.run(in);
    for (int i = 0; i < 8192; ++i)
        ASSERT_NEAR(a[0][i], b[0][i], 2e-5) << i;
}

TEST(SulvadraEffect, NamesItsController)
{
    Processor p;
    uint8_t id[16] = {};
    ASSERT_EQ(p.component->queryControllerClassId(id), LYR3::kResultOk);
    EXPECT_TRUE(kControllerClassId.matches(id));
}

} // namespace
} // namespace Corvane::Lyr::Sulvadra
