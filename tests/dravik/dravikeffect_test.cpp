// Dravik's processor through its host interfaces: the state bytes and the "StateType"
// rule, the channel-count message, and the modulation heard on a steady tone.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

#include "dravikhost.h"
#include "source/dravik/dravikparameters.h"

namespace Corvane::Lyr::Dravik {
namespace {

using Testing::legacyState;
using Testing::Signal;

constexpr double kRate = 48000.0;
constexpr size_t kFirstFloat = 228; // header 16, bank 156, program head 56
constexpr int kTonePeriod = 16;     // 3 kHz at 48 kHz

// The amplitude of 0.5 leaves room for the effect's largest gain of 2, so a correct output stays
// within -1 to 1.
Signal tone(int channels, int n)
{
    Signal s(channels, std::vector<double>(n));
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < n; ++i)
            s[c][i] = 0.5 * std::sin(2.0 * std::numbers::pi * i / kTonePeriod);
    return s;
}

// The tone's amplitude per period (exact for a sine of a whole number of samples).
std::vector<double> envelope(const std::vector<double>& y)
{
    std::vector<double> e;
    // A last period that is not complete is dropped, since a partial sine would give a wrong
    // amplitude.
    for (size_t i = 0; i + kTonePeriod <= y.size(); i += kTonePeriod) {
        double sum = 0;
        for (int k = 0; k < kTonePeriod; ++k)
            sum += y[i + k] * y[i + k];
        // The squares of a sine of amplitude A sum to A * A * n / 2 over a whole period of n
        // samples, so doubling the mean and taking the root gives A back.
        e.push_back(std::sqrt(2.0 * sum / kTonePeriod));
    }
    return e;
}

// Modulation frequency from the envelope's upward crossings of its midline.
double modulationFrequency(const std::vector<double>& e, double midline)
{
    double first = -1, last = -1;
    int crossings = 0;
    for (size_t i = 1; i < e.size(); ++i)
        if (e[i - 1] < midline && e[i] >= midline) {
            // Linear interpolation places the crossing between two envelope points, which is finer
            // than the 16-sample step between them.
            const double t = (i - 1) + (midline - e[i - 1]) / (e[i] - e[i - 1]);
            if (first < 0)
                first = t;
            last = t;
            ++crossings;
        }
    // The envelope has 48000 / 16 = 3000 points per second, so two crossings 1500 points apart
    // give 1 * 3000 / 1500 = 2 Hz. With fewer than two crossings there is no interval to measure
    // and the result is 0.
    return crossings < 2 ? 0.0 : (crossings - 1) * (kRate / kTonePeriod) / (last - first);
}

float floatAt(const std::vector<uint8_t>& state, int index)
{
    // Values are stored as big-endian 32-bit floats in parameter id order: index 0 starts at byte
    // 228, index 8 at byte 260.
    const size_t o = kFirstFloat + 4 * size_t(index);
    const uint32_t bits = uint32_t(state[o]) << 24 | uint32_t(state[o + 1]) << 16 | uint32_t(state[o + 2]) << 8 | state[o + 3];
    float f;
    // Copying the bytes reads the bit pattern as a float without breaking the aliasing rules.
    std::memcpy(&f, &bits, 4);
    return f;
}

TEST(DravikEffect, StateAtTheDefaultsIsTheGoldenRecord)
{
    Testing::Processor p;
    const std::vector<uint8_t> state = p.save();
    // 228 bytes before the values plus nine floats of 4 bytes make 264.
    ASSERT_EQ(state.size(), 264u);
    EXPECT_EQ(state, legacyState({0.5f, 1, 1, 0, 1, 1, 1, 1, 1}, false));
}

TEST(DravikEffect, EightValueStateGetsTheSquareOfItsOrigin)
{
    // A state from before the fixed square wave: Project restores keep the old square.
    struct Case { const char* stateType; float expected; };
    // The comparison is exact: "Project" keeps the old square, while "project" with a small p does
    // not. A load without attributes counts as a project restore.
    const Case cases[] = {{nullptr, 0.0f}, {"Project", 0.0f}, {"", 1.0f}, {"project", 1.0f}, {"Preset", 1.0f}};
    const std::vector<uint8_t> old = legacyState({0.25f, 1, 0, 0.5f, 1, 1, 1, 1});
    for (const Case& c : cases) {
        Testing::Processor p;
        // Start from the opposite value, so the rule shows either way.
        ASSERT_EQ(p.load(legacyState({0.5f, 1, 1, 0, 1, 1, 1, 1, 1.0f - c.expected})), LYR3::kResultOk);
        p.set({});
        ASSERT_EQ(p.load(old, c.stateType), LYR3::kResultOk);
        p.set({});
        const std::vector<uint8_t> state = p.save();
        EXPECT_EQ(floatAt(state, kUseFixedSquareWaveId), c.expected) << (c.stateType ? c.stateType : "(no attributes)");
        EXPECT_EQ(floatAt(state, kWaveformId), 0.25f);
    }
    // A ninth value decides by itself.
    Testing::Processor p;
    // For eight values "Preset" would switch the fixed square on. Here the stored ninth value is 0
    // and has to win over the attribute.
    ASSERT_EQ(p.load(legacyState({0.5f, 1, 1, 0, 1, 1, 1, 1, 0}), "Preset"), LYR3::kResultOk);
    p.set({});
    EXPECT_EQ(floatAt(p.save(), kUseFixedSquareWaveId), 0.0f);
}

TEST(DravikEffect, LongProgramUsesNineValuesAndTheBypassFlag)
{
    Testing::Processor p;
    // Twelve values are loaded but nine are kept. The three surplus values are all 1.0, so one
    // that leaked into the state, or into the bypass flag, would show in the comparison.
    const std::vector<float> values = {0.75f, 0.5f, 0, 0.3f, 0.2f, 0.4f, 0.6f, 0, 0, 1.0f, 1.0f, 1.0f};
    ASSERT_EQ(p.load(legacyState(values, false)), LYR3::kResultOk);
    p.set({});
    const std::vector<uint8_t> state = p.save();
    EXPECT_EQ(state, legacyState(std::vector<float>(values.begin(), values.begin() + 9), false));
}

TEST(DravikEffect, DamagedStateValuesStayInsideTheTables)
{
    Testing::Processor p;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Values outside 0 to 1 are clamped: 7 becomes 1 and -3 becomes 0. The NaN in second place
    // comes back as 1.0, which is also that parameter's default.
    ASSERT_EQ(p.load(legacyState({7.0f, nan, 2.0f, -3.0f, 1, 1, 1, 5.0f, -1.0f})), LYR3::kResultOk);
    p.play(120.0);
    const Signal out = p.run(tone(2, 48000));
    for (const auto& ch : out)
        for (double v : ch)
            ASSERT_TRUE(std::isfinite(v) && std::fabs(v) <= 1.0);
    EXPECT_EQ(p.save(), legacyState({1.0f, 1.0f, 1.0f, 0.0f, 1, 1, 1, 1.0f, 0.0f}));
}

TEST(DravikEffect, UnreadableStateChangesNothing)
{
    Testing::Processor p;
    p.set({{kDepthId, 0.25}});
    const std::vector<uint8_t> before = p.save();
    std::vector<uint8_t> otherEffect = before;
    // One changed byte among the identifying fields is enough for the load to be refused.
    otherEffect[16 + 16 + 3] = 'X';
    // The last case stops at 240 bytes, after three of the nine floats, so a loader that applied
    // values while reading would leave a half-changed state behind.
    for (const std::vector<uint8_t>& bad : {std::vector<uint8_t>{}, otherEffect,
                                            std::vector<uint8_t>(before.begin(), before.begin() + 240)}) {
        EXPECT_EQ(p.load(bad, "Project"), LYR3::kResultFalse);
        p.set({});
        EXPECT_EQ(p.save(), before);
    }
}

TEST(DravikEffect, AcceptedArrangementsReportTheChannelCount)
{
    Testing::Processor p;
    EXPECT_EQ(p.channelCounts(), std::vector<int64_t>{2});
    // The component is made inactive before its bus arrangements are changed.
    ASSERT_EQ(p.component->setComponentActive(false), LYR3::kResultOk);
    // Each set bit is one speaker: 0x3F has six, 1 has one and 3 has two.
    LYR3::SpeakerArrangement surround = 0x3F, mono = 1, stereo = 3;
    EXPECT_EQ(p.audio->acceptBusArrangements(&surround, 1, &surround, 1), LYR3::kResultOk);
    EXPECT_EQ(p.audio->acceptBusArrangements(&mono, 1, &mono, 1), LYR3::kResultOk);
    EXPECT_EQ(p.audio->acceptBusArrangements(&stereo, 1, &stereo, 1), LYR3::kResultOk);
    LYR3::SpeakerArrangement two[2] = {3, 3};
    // Two input buses are refused, and so are input and output of different widths. Neither
    // refusal may send a message, which is why the list below ends with the last accepted stereo.
    EXPECT_NE(p.audio->acceptBusArrangements(two, 2, &stereo, 1), LYR3::kResultOk);
    EXPECT_NE(p.audio->acceptBusArrangements(&stereo, 1, &mono, 1), LYR3::kResultOk);
    EXPECT_EQ(p.channelCounts(), (std::vector<int64_t>{2, 6, 1, 2}));
}

TEST(DravikEffect, AsksForPositionTempoAndTransportState)
{
    Testing::Processor p;
    auto req = LYR3::InterfacePtr<LYR3::IProcessContextRequirements>::query(p.audio.get());
    ASSERT_TRUE(req);
    // Bits 2, 6 and 10 are set. The comparison is exact, so asking the host for more than these
    // three fails as well.
    EXPECT_EQ(req->processContextRequirements(), 0x444u);
}

TEST(DravikEffect, FreeSpeedsModulateASteadyTone)
{
    for (double hz : {2.0, 7.0, 20.0}) {
        Testing::Processor p;
        // Sync is off, so Speed maps linearly to 0.01 to 50 Hz; this is the inverse, giving about
        // 0.14 for 7 Hz.
        p.set({{kWaveformId, 0.0}, {kSyncId, 0.0}, {kSpeedId, (hz - 0.01) / 49.99}});
        const Signal out = p.run(tone(2, 96000));
        for (int c = 0; c < 2; ++c) {
            const std::vector<double> e = envelope(out[c]);
            // The tone's 0.5 times a gain of 0 to 2 gives an envelope from 0 to 1, hence the
            // midline of 0.5.
            EXPECT_NEAR(modulationFrequency(e, 0.5), hz, hz * 0.003) << hz;
            // Full depth: the tone swings from silence to twice its level.
            EXPECT_NEAR(*std::max_element(e.begin(), e.end()), 1.0, 0.02) << hz;
            EXPECT_NEAR(*std::min_element(e.begin(), e.end()), 0.0, 0.02) << hz;
        }
    }
}

TEST(DravikEffect, QuarterNotesAt120BpmFollowTheBeat)
{
    for (int32_t size : {LYR3::kSample32, LYR3::kSample64}) {
        Testing::Processor p(size, 1);
        p.set({{kWaveformId, 0.0}, {kSpeedId, 2.0 / 17.0}}); // Sync stays on: "1/4"
        p.play(120.0); // starting playback re-aligns the LFO with position 0
        // At 120 BPM a quarter note lasts 24000 samples, so 0.75 quarters and 18000 samples name
        // the same place.
        p.context().projectTimeMusic = 0.75;
        p.context().projectTimeSamples = 18000;
        const double start = p.context().projectTimeMusic;
        const Signal out = p.run(tone(1, 4 * 48000), 512);
        const std::vector<double> e = envelope(out[0]);
        EXPECT_NEAR(modulationFrequency(e, 0.5), 2.0, 0.004);
        // Sinus peaks at the start of every cycle: on each quarter note.
        for (int beat = 1; beat < 7; ++beat) {
            // Beat times are counted in envelope points from the start of the run: the first beat
            // is 1 - 0.75 = 0.25 quarters away, which is 6000 samples or point 375.
            const double at = (std::ceil(start) + beat - 1 - start) * 24000.0 / kTonePeriod;
            // Beats are 1500 points apart, so a window of 100 points to each side holds a single
            // peak.
            size_t best = size_t(at) - 100;
            for (size_t i = best; i < size_t(at) + 100; ++i)
                if (e[i] > e[best])
                    best = i;
            EXPECT_NEAR(double(best), at, 5.0) << beat;
        }
    }
}

TEST(DravikEffect, HostileTransportIsProcessedWithoutHang)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Testing::Processor p;
    p.play(120.0);
    p.set({{kSpeedId, 1.0}});
    const double tempos[] = {nan, -500.0, std::numeric_limits<double>::infinity(), 1e308};
    const double positions[] = {nan, 1e300, -1e300, 9.0e18};
    // One processor goes through all 16 pairs, so damage left in the LFO by one pair would also
    // show in the next.
    for (double tempo : tempos)
        for (double position : positions) {
            p.context().tempo = tempo;
            p.context().projectTimeMusic = position;
            p.context().projectTimeSamples = int64_t(1) << 62;
            const Signal out = p.run(tone(2, 1024), 512);
            for (const auto& ch : out)
                for (double v : ch)
                    ASSERT_TRUE(std::isfinite(v) && std::fabs(v) <= 1.0);
        }
}

} // namespace
} // namespace Corvane::Lyr::Dravik
