// Sulvadra's sound engine on its own ramps: each stage alone as measured sound, the crackle
// player's passes and restarts, the shared per-frame sources, bypass and the sub-blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <utility>
#include <vector>

#include "sulvadraengine.h"

namespace Corvane::Lyr::Sulvadra {
namespace {

using Testing::allOff;
using Testing::defaults;
using Testing::Engine;
using Testing::ScriptedDraws;
using Testing::Signal;
using Testing::silence;
using Testing::sine;

constexpr double kCrackleUnit = 0.65 * 0.0078125; // Crackle 1, per table unit

template <class T>
class SulvadraEngineTyped : public ::testing::Test {};
using SampleTypes = ::testing::Types<float, double>;
TYPED_TEST_SUITE(SulvadraEngineTyped, SampleTypes);

// With every stage off at Mix 1 the input comes out bit for bit, in one piece and in
// sub-blocks, while the engine still draws once per frame.
TYPED_TEST(SulvadraEngineTyped, AllStagesOffPassTheInputUnchanged)
{
    Engine<TypeParam, 2> e(allOff());
    ScriptedDraws draws{{777}};
    draws.attach(e.state());
    const Signal in = sine(2, 3000, 997.0, 0.7, 48000.0);
    Signal out = e.run(in, 1000);
    e.glide(kAcFreqId, 1.0, 8);  // moves a ramp: the next block runs in sub-blocks
    e.glide(kSpeedId, 1.0, 8);
    e.process(in, out, 0, 1000);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 3000; ++i)
            ASSERT_EQ(out[c][i], in[c][i]) << c << ":" << i;
    EXPECT_EQ(draws.draws, 4000u);
}

TYPED_TEST(SulvadraEngineTyped, MixZeroPassesTheInputWhileTheEngineRuns)
{
    Engine<TypeParam, 2> e(defaults().with(kMixId, 0.0));
    const Signal in = sine(2, 2048, 440.0, 0.5, 48000.0);
    const Signal out = e.run(in);
    EXPECT_EQ(out, in);
    EXPECT_EQ(e.state().cracklePosition, 2048);
    EXPECT_NE(e.state().humPhase, TypeParam(0));
    EXPECT_NE(e.state().filters[0].band, TypeParam(0));
}

// Distort raises the signal by 1 + distort / 1.2 and nothing else.
TYPED_TEST(SulvadraEngineTyped, DistortIsAPlainGain)
{
    const double tolerance = sizeof(TypeParam) == 4 ? 1e-6 : 1e-13;
    for (const double v : {0.1, 0.3, 0.5, 1.0}) {
        Engine<TypeParam, 1> e(allOff().with(kDistortId, v));
        const Signal in = sine(1, 1000, 300.0, 0.25, 48000.0);
        const Signal out = e.run(in);
        const double gain = 1.0 + 2.5 * v / 1.2;
        for (int i = 0; i < 1000; ++i)
            ASSERT_NEAR(out[0][i], gain * in[0][i], tolerance * 0.25 * gain) << "Distort " << v << " at " << i;
    }
    EXPECT_NEAR(1.0 + 2.5 / 1.2, 3.0833333333333335, 1e-15);
}

TYPED_TEST(SulvadraEngineTyped, NoiseIsAPositiveOffsetBelowItsLevel)
{
    for (const double v : {1.0, 0.5}) {
        Engine<TypeParam, 2> e(allOff().with(kNoiseId, v));
        const Signal out = e.run(48000);
        const double level = 0.01 * v;
        double sum = 0.0;
        for (double x : out[0]) {
            ASSERT_GE(x, 0.0);
            ASSERT_LE(x, level * (1.0 + 1e-7));
            sum += x;
        }
        EXPECT_NEAR(sum / 48000.0, level / 2.0, level * 0.01) << "Noise " << v;
        EXPECT_EQ(out[0], out[1]);
    }
}

// The hum starts at sin(0) and measures 100 or 120 Hz at a peak of 0.2 (AC 1).
TYPED_TEST(SulvadraEngineTyped, HumSoundsAtTheMainsFrequency)
{
    struct Case {
        double rate, acFreq, hertz;
    };
    for (const Case k : {Case{44100.0, 0.0, 100.0}, Case{44100.0, 1.0, 120.0}, Case{48000.0, 0.0, 100.0},
                         Case{48000.0, 1.0, 120.0}}) {
        Engine<TypeParam, 1> e(allOff().with(kAcId, 1.0).with(kAcFreqId, k.acFreq), k.rate);
        const int n = int(k.rate);
        const Signal out = e.run(n);
        int rises = 0;
        double peak = 0.0;
        for (int i = 1; i < n; ++i) {
            rises += out[0][i - 1] < 0.0 && out[0][i] >= 0.0;
            peak = std::max(peak, std::abs(out[0][i]));
        }
        EXPECT_EQ(out[0][0], 0.0);
        EXPECT_NEAR(rises, k.hertz, 1.0) << k.rate << " Hz, AC Freq. " << k.acFreq;
        EXPECT_NEAR(peak, 0.2, 1e-4);
        if constexpr (sizeof(TypeParam) == 8) {
            for (int i = 0; i < n; ++i)
                ASSERT_NEAR(out[0][i], 0.2 * std::sin(2.0 * std::numbers::pi * k.hertz * i / k.rate), 1e-9) << i;
        }
    }
}

// A sample rate that turns the hum by a whole cycle or more per sample, or by more than a
// number can hold, still gives a hum within its level.
TYPED_TEST(SulvadraEngineTyped, HumStaysBoundedAtAbsurdSampleRates)
{
    for (const double rate : {100.0, 7.0, 1e-300, 1e-310}) {
        Engine<TypeParam, 1> e(allOff().with(kAcId, 1.0).with(kAcFreqId, 1.0), rate);
        const Signal out = e.run(2000);
        for (double x : out[0])
            ASSERT_LE(std::abs(x), 0.2) << rate;
        EXPECT_TRUE(std::isfinite(e.kernel->parameters().filterF)) << rate;
    }
}

// A glide of Bypass from 0 to 1 at Mix 0.5: the wet gain falls from 0.5 to 0 in steps of
// 8 samples and reaches it in half the ramp's length; then the input passes.
TYPED_TEST(SulvadraEngineTyped, BypassGlideFadesTheWetPartInStepsOfEight)
{
    Engine<TypeParam, 1> e(allOff().with(kMixId, 0.5).with(kDistortId, 1.0));
    const Signal in(1, std::vector<double>(4096, 0.125));
    Signal out(1, std::vector<double>(4096));
    e.glide(kBypassId, 1.0, 4800);
    EXPECT_TRUE(e.process(in, out, 0, 2400));
    const double gain = 1.0 + 2.5 / 1.2;
    for (int k = 0; k < 300; ++k) {
        const double b = (16.0 * k + 8.0) / 4800.0;
        const double wet = (1.0 - b) * 0.5;
        for (int i = 8 * k; i < 8 * k + 8; ++i)
            ASSERT_NEAR(out[0][i], 0.125 * (wet * gain + 1.0 - wet), 1e-6) << i;
    }
    EXPECT_EQ(e.ramps.changedCount(), 0);
    EXPECT_FALSE(e.process(in, out, 2400, 512));
}

// Bypass resting at exactly 1: nothing is rendered and the engine stands still, while
// moving ramps still reach the parameter block.
TYPED_TEST(SulvadraEngineTyped, BypassAtRestFreezesTheEngine)
{
    Engine<TypeParam, 2> e(defaults().with(kBypassId, 1.0));
    ScriptedDraws draws{{5}};
    draws.attach(e.state());
    e.glide(kMixId, 0.9, 100);
    Signal out = silence(2, 512);
    EXPECT_FALSE(e.process(silence(2, 512), out, 0, 512));
    EXPECT_EQ(e.state().cracklePosition, 0);
    EXPECT_EQ(e.state().humPhase, TypeParam(0));
    EXPECT_EQ(e.state().filters[0].low, TypeParam(0));
    EXPECT_EQ(draws.draws, 0u);
    EXPECT_EQ(e.kernel->parameters().mix, 0.9);
}

TYPED_TEST(SulvadraEngineTyped, EmptyBlockSettlesMovingRamps)
{
    Engine<TypeParam, 2> e(defaults());
    e.glide(kMixId, 0.2, 480);
    e.glide(kAcFreqId, 1.0, 8);
    Signal out = silence(2, 1);
    EXPECT_FALSE(e.process(silence(2, 1), out, 0, 0));
    EXPECT_EQ(e.ramps.changedCount(), 0);
    EXPECT_EQ(e.kernel->parameters().mix, 0.2);
    EXPECT_EQ(e.kernel->parameters().wetGain, 0.2);
    EXPECT_EQ(e.kernel->parameters().humFrequency, 120.0);
    EXPECT_EQ(e.state().cracklePosition, 0);
}

// Crackle, noise and hum are common to all channels and every channel has its own filter:
// equal inputs give equal outputs at any channel count.
template <int N>
Signal channelsOf(const Signal& mono)
{
    Engine<double, N> e(defaults());
    return e.run(Signal(N, mono[0]), 333);
}

// Every stage on: the engine carries every value from frame to frame, so a signal comes
// out the same to the bit whatever calls it is cut into, from one frame on, and with the
// output written over the input.
TYPED_TEST(SulvadraEngineTyped, OutputIsTheSameWhateverTheCutsAndInPlace)
{
    using T = TypeParam;
    KernelParameters p(48000.0);
    for (uint32_t id = 0; id < kParameterCount; ++id)
        p.applyParameter(id, kDefaults[id]);
    for (const auto& [id, v] : {std::pair{kEqId, 0.8}, {kDistortId, 0.6}, {kNoiseId, 0.7}, {kAcId, 0.9}, {kMixId, 0.8}})
        p.applyParameter(id, v);
    constexpr int32_t kFrames = 400;
    std::vector<T> inL(kFrames), inR(kFrames);
    for (int32_t i = 0; i < kFrames; ++i) {
        inL[i] = static_cast<T>(0.6 * std::sin(i * 0.21));
        inR[i] = static_cast<T>(0.5 * std::sin(i * 0.17 + 1.0));
    }
    std::vector<T> wholeL(kFrames), wholeR(kFrames);
    EngineState<T, 2> whole;
    renderSubBlock<T, 2>(whole, p, {inL.data(), inR.data()}, {wholeL.data(), wholeR.data()}, kFrames);

    for (const std::vector<int32_t>& cuts : std::vector<std::vector<int32_t>>{{1}, {2, 3}, {5, 7, 1}, {8}, {13, 64, 6}}) {
        for (const bool inPlace : {false, true}) {
            std::vector<T> outL = inPlace ? inL : std::vector<T>(kFrames);
            std::vector<T> outR = inPlace ? inR : std::vector<T>(kFrames);
            EngineState<T, 2> s;
            size_t c = 0;
            for (int32_t at = 0; at < kFrames;) {
                const int32_t n = std::min(cuts[c++ % cuts.size()], kFrames - at);
                const T* l = inPlace ? outL.data() + at : inL.data() + at;
                const T* r = inPlace ? outR.data() + at : inR.data() + at;
                renderSubBlock<T, 2>(s, p, {l, r}, {outL.data() + at, outR.data() + at}, n);
                at += n;
            }
            EXPECT_EQ(outL, wholeL) << cuts[0] << " " << inPlace;
            EXPECT_EQ(outR, wholeR) << cuts[0] << " " << inPlace;
            EXPECT_EQ(s.cracklePosition, whole.cracklePosition);
            EXPECT_EQ(s.humPhase, whole.humPhase);
        }
    }
}

TEST(SulvadraEngine, OneToSixChannelsSoundAlike)
{
    const Signal in = sine(1, 6000, 1900.0, 0.3, 48000.0);
    const Signal mono = channelsOf<1>(in);
    const Signal outs[] = {channelsOf<2>(in), channelsOf<3>(in), channelsOf<4>(in), channelsOf<5>(in),
                           channelsOf<6>(in)};
    for (const Signal& out : outs)
        for (const auto& channel : out)
            ASSERT_EQ(channel, mono[0]) << out.size() << " channels";
}

// The band-pass: an impulse at EQ 1 rings at 1900 Hz with a resonance of about 10.16,
// added at 0.85 of the filter's output.
TEST(SulvadraEngine, EqPeaksAtTheBandCentre)
{
    for (const double rate : {44100.0, 48000.0}) {
        Engine<double, 1> e(allOff().with(kEqId, 1.0), rate);
        Signal impulse = silence(1, 4096);
        impulse[0][0] = 1.0;
        const std::vector<double> h = e.run(impulse)[0];
        double bestGain = 0.0, bestHz = 0.0;
        std::vector<std::pair<double, double>> response;
        for (double hz = 1500.0; hz <= 2400.0; hz += 1.0) {
            const std::complex<double> w = std::polar(1.0, -2.0 * std::numbers::pi * hz / rate);
            std::complex<double> z = 1.0, sum = 0.0;
            for (double x : h) {
                sum += x * z;
                z *= w;
            }
            response.emplace_back(hz, std::abs(sum));
            if (std::abs(sum) > bestGain)
                bestGain = std::abs(sum), bestHz = hz;
        }
        double lowEdge = 0.0, highEdge = 0.0;
        for (const auto& [hz, g] : response) {
            if (g >= bestGain / std::sqrt(2.0)) {
                if (lowEdge == 0.0)
                    lowEdge = hz;
                highEdge = hz;
            }
        }
        EXPECT_NEAR(bestHz, 1900.0, 19.0) << rate;
        EXPECT_NEAR(bestGain, 0.85 * 10.16, 0.85 * 10.16 * 0.03) << rate;
        EXPECT_NEAR(bestHz / (highEdge - lowEdge), 10.16, 0.5) << rate;
    }
}

// EQ 0 passes the signal at gain 1; any EQ above 0 halves the direct path.
TEST(SulvadraEngine, EqLeavingZeroHalvesTheDirectPath)
{
    for (const auto& [eq, gain] : {std::pair{0.0, 1.0}, std::pair{1e-6, 0.5}}) {
        Engine<double, 1> e(allOff().with(kEqId, eq));
        const Signal in = sine(1, 4800, 100.0, 0.5, 48000.0);
        const Signal out = e.run(in);
        double a = 0.0, b = 0.0;
        for (int i = 2400; i < 4800; ++i)
            a += out[0][i] * out[0][i], b += in[0][i] * in[0][i];
        EXPECT_NEAR(std::sqrt(a / b), gain, 1e-3) << "EQ " << eq;
    }
}

// The first pass of a new kernel plays the table from entry 1 to its end at Speed "78".
TEST(SulvadraEngine, FirstPassPlaysTheCrackleTable)
{
    Engine<double, 1> e(allOff().with(kCrackleId, 1.0));
    const Signal out = e.run(kCrackleTableSize - 1, 4096);
    int32_t runs = 0;
    for (int32_t i = 0; i < kCrackleTableSize - 1; ++i) {
        ASSERT_EQ(out[0][i], kCrackleTable[i + 1] * kCrackleUnit) << i;
        runs += out[0][i] != 0.0 && (i == 0 || out[0][i - 1] == 0.0);
    }
    EXPECT_EQ(runs, 1737);
    EXPECT_EQ(e.state().cracklePosition, kCrackleTableSize - 1);
}

TEST(SulvadraEngine, SpeedReadsTheTableOnceTwiceOrFourTimesPerSample)
{
    for (const auto& [speed, step] : {std::pair{0.0, 1}, std::pair{0.33, 1}, std::pair{0.333, 1}, std::pair{0.34, 2},
                                      std::pair{0.5, 2}, std::pair{0.67, 4}, std::pair{1.0, 4}}) {
        Engine<double, 1> e(allOff().with(kCrackleId, 1.0).with(kSpeedId, speed));
        const int32_t n = (kCrackleTableSize - 1) / step;
        const Signal out = e.run(n, 4096);
        for (int32_t i = 0; i < n; ++i)
            ASSERT_EQ(out[0][i], kCrackleTable[(i + 1) * step] * kCrackleUnit) << "Speed " << speed << " at " << i;
    }
}

// Past the end a pass restarts at twice the drawn value; the restart draws before the noise.
TEST(SulvadraEngine, CrackleRestartsAtAnEvenIndexFromTheDraw)
{
    for (const uint32_t r : {0u, 32767u, 12345u}) {
        Engine<double, 1> e(allOff().with(kCrackleId, 1.0).with(kSpeedId, 1.0).with(kNoiseId, 1.0));
        ScriptedDraws draws{{r, 0}};
        draws.attach(e.state());
        e.state().cracklePosition = 81848;  // 81852 is past the end
        const Signal out = e.run(64);
        const int32_t start = int32_t(2 * r);
        for (int32_t i = 0; i < 64; ++i)
            ASSERT_EQ(out[0][i], kCrackleTable[start + 4 * i] * kCrackleUnit) << "r " << r << " at " << i;
        EXPECT_EQ(draws.draws, 65u);
    }
    // The last entry is reached without a restart.
    Engine<double, 1> e(allOff().with(kSpeedId, 1.0));
    ScriptedDraws draws{{100}};
    draws.attach(e.state());
    e.state().cracklePosition = 81845;
    e.run(1);
    EXPECT_EQ(e.state().cracklePosition, 81849);
    EXPECT_EQ(draws.draws, 1u);
}

// The parameter block at the processor's defaults, and the conversions' boundaries.
TEST(SulvadraEngine, ParameterValuesAtTheirBoundaries)
{
    KernelParameters d(44100.0);
    for (uint32_t id = 0; id < kParameterCount; ++id)
        d.applyParameter(id, kDefaults[id]);
    EXPECT_EQ(d.step, 1);
    EXPECT_DOUBLE_EQ(d.crackleGain, 0.001015625);
    EXPECT_DOUBLE_EQ(d.distort, 0.75);
    EXPECT_DOUBLE_EQ(d.bandGain, 0.2);
    EXPECT_DOUBLE_EQ(d.throughGain, 0.4);
    EXPECT_DOUBLE_EQ(d.noiseLevel, 0.002);
    EXPECT_DOUBLE_EQ(d.humLevel, 0.04);
    EXPECT_EQ(d.humFrequency, 100.0);
    EXPECT_DOUBLE_EQ(d.humIncrement, 0.8163265306122449);
    EXPECT_EQ(d.wetGain, 0.5);
    EXPECT_EQ(d.dryGain, 0.5);
    EXPECT_DOUBLE_EQ(d.filterF, 0.2698783275631767);
    EXPECT_DOUBLE_EQ(KernelParameters(48000.0).filterF, 0.24806890290097067);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const auto& [v, hertz] : {std::pair{0.0, 100.0}, std::pair{0.5, 100.0}, std::pair{0.5000001, 120.0},
                                   std::pair{1.0, 120.0}, std::pair{nan, 120.0}}) {
        d.applyParameter(kAcFreqId, v);
        EXPECT_EQ(d.humFrequency, hertz) << v;
    }
    EXPECT_DOUBLE_EQ(d.humIncrement, 0.979591836734694);

    // Speed: a value whose k is negative or not a number keeps the step; above 1 stays at 4.
    for (const auto& [v, step] : {std::pair{0.5, 2}, std::pair{-0.5, 2}, std::pair{nan, 2}, std::pair{7.0, 4},
                                  std::pair{0.0, 1}, std::pair{-1e300, 1}, std::pair{1e300, 4}}) {
        d.applyParameter(kSpeedId, v);
        EXPECT_EQ(d.step, step) << v;
    }
    const KernelParameters before = d;
    d.applyParameter(kBypassId, 1.0);
    d.applyParameter(99, 1.0);
    EXPECT_EQ(d.mix, before.mix);
    EXPECT_EQ(d.wetGain, before.wetGain);
}

// The band-pass coefficient 2 sin(pi 1900 / rate) is kept where it is, at every rate the
// bundle supports; near a quarter of the rate it would diverge and is held at 2 - damping,
// and where the centre folds past the rate (a negative coefficient) the band holds still.
TEST(SulvadraParameterBlock, BandCoefficientStaysWhereTheFilterIsStable)
{
    for (double rate : {8000.0, 22050.0, 44100.0, 96000.0, 384000.0})
        EXPECT_EQ(KernelParameters(rate).filterF, 2.0 * std::sin(kBandCentreTerm / rate)) << rate;
    for (double rate : {3200.0, 3800.0, 4000.0, 4700.0})
        EXPECT_EQ(KernelParameters(rate).filterF, 2.0 - kBandDamping) << rate;
    EXPECT_EQ(KernelParameters(1000.0).filterF, 0.0);
    EXPECT_EQ(KernelParameters(3000.0).filterF, 2.0 * std::sin(kBandCentreTerm / 3000.0));
}

} // namespace
} // namespace Corvane::Lyr::Sulvadra
