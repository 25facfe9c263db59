// Halvix as a host hears it: the processor made through the class list, given settings
// through parameter changes, fed DC or tones; the oscillator, LFO and roll-off measured
// from the output.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <cstdint>
#include <utility>
#include <vector>

#include "halvixtesting.h"
#include "source/classlist.h"
#include "source/halvix/halvixparameters.h"
#include "tests/support/effecthost.h"

namespace Corvane::Lyr::Halvix {
namespace {

using LYR3::Testing::ProcessorHost;
using LYR3::Testing::Signal;
using Settings = std::vector<std::pair<uint32_t, double>>;

constexpr double kRate = 48000.0;

// Plain ring modulation by a sine oscillator at unity wet gain, no LFO, no envelope,
// the lightest roll-off.
const Settings kPlain = {{kMixId, 1.0},      {kOutputId, 0.625},     {kLfoAmountId, 0.0}, {kOscEnvAmountId, 0.5},
                         {kOscWaveformId, 0.27}, {kRollOffId, 0.0}, {kLfoEnvAmountId, 0.0}};

class HalvixSound : public ::testing::TestWithParam<int32_t> {
protected:
    ProcessorHost host{createProcessorObject, {GetParam(), 2, kRate, 1024, true}};

    Signal dc(double left, double right, size_t n) { return {std::vector<double>(n, left), std::vector<double>(n, right)}; }
    Signal run(const Settings& settings, const Signal& in)
    {
        host.set(kPlain);
        host.set(settings);
        return host.run(in, 256);
    }
};

INSTANTIATE_TEST_SUITE_P(SampleTypes, HalvixSound, ::testing::Values(LYR3::kSample32, LYR3::kSample64),
                         [](const auto& info) { return info.param == LYR3::kSample32 ? "Float" : "Double"; });

constexpr size_t kWindow = size_t{1} << 17;

// A DC input shows the oscillator itself: a quarter to four times the Range's base
// frequency as Frequency goes from 0 to 1.
TEST_P(HalvixSound, OscillatorFrequencyFollowsRangeAndFrequency)
{
    const struct {
        double range, frequency, hz;
    } cases[] = {{0.0, 0.0, 2.5},     {0.25, 0.75, 120.0}, {0.5, 0.5, 250.0},
                 {0.75, 0.25, 500.0}, {0.5, 1.0, 1000.0},  {1.0, 1.0, 4000.0}};
    for (const auto& c : cases) {
        const Signal out = run({{kRangeId, c.range}, {kFrequencyId, c.frequency}}, dc(0.5, 0.5, kWindow));
        for (int ch = 0; ch < 2; ++ch)
            EXPECT_NEAR(Testing::peakFrequency(out[ch], 0, kWindow, kRate), c.hz, 0.005 * c.hz)
                << "Range " << c.range << " Frequency " << c.frequency << " channel " << ch;
    }
}

// The LFO sweeps the oscillator at 2^(6 Speed - 1) Hz: measured as the rate at which
// the oscillator's local frequency (from its zero crossings) rises through its centre.
TEST_P(HalvixSound, LfoRateFollowsSpeed)
{
    const double carrier = 1000.0;
    for (double speed : {1.0 / 3.0, 0.5, 2.0 / 3.0, 1.0}) {
        const double expected = std::pow(2.0, 6.0 * speed - 1.0);
        const Signal out = run({{kRangeId, 0.75}, {kFrequencyId, 0.5}, {kLfoAmountId, 0.5}, {kSpeedId, speed},
                                {kLfoWaveformId, 0.27}},
                               dc(0.5, 0.5, size_t(3 * kRate)));
        const std::vector<double> t = Testing::upwardCrossings(out[0], 0, out[0].size());
        ASSERT_GT(t.size(), 100u);
        std::vector<double> rises;
        bool low = false;
        for (size_t k = 1; k < t.size(); ++k) {
            const double f = kRate / (t[k] - t[k - 1]);
            if (f < 0.9 * carrier)
                low = true;
            else if (low && f > 1.1 * carrier) {
                rises.push_back(0.5 * (t[k] + t[k - 1]));
                low = false;
            }
        }
        ASSERT_GE(rises.size(), 4u) << speed;
        const double period = (rises.back() - rises.front()) / double(rises.size() - 1) / kRate;
        EXPECT_NEAR(1.0 / period, expected, 0.02 * expected) << "Speed " << speed;
    }
}

// Roll-Off is a one-pole low-pass on the oscillator: r = x / 2.01 + 0.5, gain
// (1 - r) / |1 - r e^-jw|. Measured from the ring-modulated DC at Mix 1, Output 0.7
// (wet 1.12).
TEST_P(HalvixSound, RollOffIsAOnePoleLowPass)
{
    for (double rollOff : {0.0, 0.5, 1.0}) {
        for (auto [frequency, hz] : {std::pair{0.5, 1000.0}, std::pair{0.0, 250.0}}) {
            const Signal out = run({{kRangeId, 0.75}, {kFrequencyId, frequency}, {kRollOffId, rollOff},
                                    {kOutputId, 0.7}},
                                   dc(0.5, 0.5, 24000));
            const double r = rollOff / 2.01 + 0.5;
            const double w = 2.0 * std::numbers::pi * hz / kRate;
            const double gain = (1.0 - r) / std::sqrt(1.0 - 2.0 * r * std::cos(w) + r * r);
            EXPECT_NEAR(Testing::amplitude(out[0], 4800, out[0].size()), 0.5 * 1.12 * gain, 0.02 * 0.5 * 1.12 * gain)
                << "Roll-Off " << rollOff << " at " << hz << " Hz";
        }
    }
}

// Mix and Output sent in either order give the same output; Mix 0 with Output 0.625 is
// the input itself.
TEST_P(HalvixSound, MixAndOutputInEitherOrder)
{
    Signal tone(2, std::vector<double>(4096));
    for (size_t i = 0; i < tone[0].size(); ++i)
        tone[0][i] = tone[1][i] = 0.5 * std::sin(2.0 * std::numbers::pi * 440.0 * double(i) / kRate);
    for (auto [mix, output] : {std::pair{0.0, 0.625}, std::pair{0.3, 0.9}}) {
        ProcessorHost other(createProcessorObject, {GetParam(), 2, kRate, 1024, true});
        host.set(kPlain);
        other.set(kPlain);
        host.set({{kMixId, mix}});
        host.set({{kOutputId, output}});
        other.set({{kOutputId, output}});
        other.set({{kMixId, mix}});
        // Both engines now restart from the same state.
        host.component->setComponentActive(false);
        host.component->setComponentActive(true);
        other.component->setComponentActive(false);
        other.component->setComponentActive(true);
        const Signal a = host.run(tone);
        const Signal b = other.run(tone);
        EXPECT_EQ(a, b) << mix << " " << output;
        if (mix == 0.0) {
            for (int ch = 0; ch < 2; ++ch)
                for (size_t i = 0; i < tone[0].size(); ++i)
                    ASSERT_EQ(a[ch][i], GetParam() == LYR3::kSample32 ? double(float(tone[ch][i])) : tone[ch][i]);
        }
    }
}

// OSC Env Amount at 0 (an amount of -5) with a loud input slows the oscillator to 1 % of
// its rate, never to a stop; at 0.5 the envelope does nothing, at 1 it speeds the
// oscillator up by 5 x envelope.
TEST_P(HalvixSound, OscEnvAmountSweepsTheOscillator)
{
    const struct {
        double amount, input, range, frequency, hz;
    } cases[] = {{0.0, 1.0, 1.0, 1.0, 40.0}, {0.5, 1.0, 1.0, 1.0, 4000.0}, {1.0, 0.1, 0.75, 0.5, 1500.0}};
    for (const auto& c : cases) {
        const Signal out = run({{kAttackId, 1.0}, {kOscEnvAmountId, c.amount}, {kRangeId, c.range},
                                {kFrequencyId, c.frequency}},
                               dc(c.input, c.input, kWindow + 4800));
        EXPECT_NEAR(Testing::peakFrequency(out[0], 4800, kWindow, kRate), c.hz, 0.005 * c.hz)
            << "OSC Env Amount " << c.amount;
    }
}

// LockR>L: the right oscillator follows the left envelope, so a loud left channel slows
// both oscillators alike even though the right one is nearly silent.
TEST_P(HalvixSound, LockRightToLeftSweepsBothOscillatorsAlike)
{
    for (double lock : {0.0, 1.0}) {
        const Signal out = run({{kAttackId, 1.0}, {kOscEnvAmountId, 0.0}, {kRangeId, 1.0}, {kFrequencyId, 1.0},
                                {kLockId, lock}},
                               dc(1.0, 0.001, kWindow + 4800));
        EXPECT_NEAR(Testing::peakFrequency(out[0], 4800, kWindow, kRate), 40.0, 0.2) << "lock " << lock;
        const double right = Testing::peakFrequency(out[1], 4800, kWindow, kRate);
        if (lock > 0.5)
            EXPECT_NEAR(right, 40.0, 0.2);
        else
            EXPECT_NEAR(right, 4000.0 * (1.0 - 5.0 * 0.001), 20.0);
    }
}

// Invert Stereo: with a square LFO at full depth each oscillator stands still for half of
// the LFO cycle; inverted, the right one runs exactly while the left one stands.
TEST_P(HalvixSound, InvertStereoTurnsTheLfoOverOnTheRight)
{
    for (double invert : {0.0, 1.0}) {
        const Signal out = run({{kRangeId, 0.5}, {kFrequencyId, 0.5}, {kLfoAmountId, 1.0}, {kSpeedId, 0.0},
                                {kLfoWaveformId, 0.0}, {kInvertStereoId, invert}},
                               dc(0.5, 0.5, size_t(4 * kRate)));
        size_t left = 0, right = 0, both = 0;
        const size_t n = out[0].size();
        for (size_t i = 1; i < n; ++i) {
            const bool l = std::fabs(out[0][i] - out[0][i - 1]) > 1e-6;
            const bool r = std::fabs(out[1][i] - out[1][i - 1]) > 1e-6;
            left += l, right += r, both += l && r;
        }
        EXPECT_NEAR(double(left) / double(n), 0.5, 0.06) << invert;
        EXPECT_NEAR(double(right) / double(n), 0.5, 0.06) << invert;
        if (invert > 0.5)
            EXPECT_LT(double(both) / double(n), 0.08);
        else
            EXPECT_EQ(both, left);
    }
}

// Bypass on: the ring modulation fades out in steps of 8 samples over half the Bypass
// ramp (2400 samples at 48 kHz) towards 0.8 x input, with no step larger than the signal
// makes by itself; from the next block on the input passes unchanged.
TEST_P(HalvixSound, BypassFadesWithoutAClickThenPassesTheInput)
{
    const size_t n = 4800 + 9600;
    Signal tone(2, std::vector<double>(n));
    for (size_t i = 0; i < n; ++i)
        tone[0][i] = tone[1][i] = 0.5 * std::sin(2.0 * std::numbers::pi * 440.0 * double(i) / kRate);
    host.set(kPlain);
    host.set({{kRangeId, 0.25}, {kFrequencyId, 0.5}, {kRollOffId, 0.5}});
    const Signal out = host.run(tone, 256, [](LYR3::Host::ProcessBlock& b, int32_t start, int32_t) {
        if (start == 4864)
            b.inputChanges().add(kBypassId, 0, 1.0);
    });
    const auto input = [&](size_t i) { return GetParam() == LYR3::kSample32 ? double(float(tone[0][i])) : tone[0][i]; };
    double before = 0.0, during = 0.0;
    for (size_t i = 1; i < 4864; ++i)
        before = std::max(before, std::fabs(out[0][i] - out[0][i - 1]));
    for (size_t i = 4865; i < 4864 + 2400; ++i)
        during = std::max(during, std::fabs(out[0][i] - out[0][i - 1]));
    EXPECT_LT(during, 1.5 * before);
    // The last sub-blocks of the fade: 0.8 x input.
    for (size_t i = 4864 + 2400 - 8; i < 4864 + 2560; ++i)
        if (std::fabs(input(i)) > 0.05) {
            EXPECT_NEAR(out[0][i] / input(i), 0.8, 0.01) << i;
        }
    bool differs = false;
    for (size_t i = 4864; i < 4864 + 2304; ++i)
        differs = differs || out[0][i] != input(i);
    EXPECT_TRUE(differs);
    for (size_t i = 4864 + 2560; i < n; ++i)
        ASSERT_EQ(out[0][i], input(i)) << i;
}

} // namespace
} // namespace Corvane::Lyr::Halvix
