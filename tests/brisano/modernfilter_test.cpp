// The modern model measured: its frequency curve and damping, the three responses, the
// hard clip with its make-up gain, the glide, and that call boundaries change nothing.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/brisano/filtermodelrig.h"

namespace Corvane::Lyr::Brisano::Testing {
namespace {

// The cutoff frequency an F stands for (below the quarter-rate limit).
double frequencyOf(double f, double sampleRate)
{
    // Inverts F = 2 sin(pi fc / (2 sampleRate)). An F of sqrt(2) gives asin = pi / 4 and so half
    // the sample rate.
    return std::asin(f / 2.0) / kPi * 2.0 * sampleRate;
}

KernelParameters parametersAt(double sampleRate, double baseCutoff, double baseResonance)
{
    KernelParameters p(sampleRate);
    p.apply(kBaseCutoffId, baseCutoff);
    p.apply(kBaseResonanceId, baseResonance);
    return p;
}

TEST(BrisanoModernFilter, FrequencyCurve)
{
    // Base Cutoff 0.5 and cutoff 0.5: x = 0.325, 420.15 Hz; cutoff 0: 60 Hz.
    EXPECT_NEAR(frequencyOf(modernCoefficients(parametersAt(48000, 0.5, 0.5), 0.5, 0.5).frequency, 48000), 420.15,
                0.01);
    // Cutoff 0 makes x = 0 whatever Base Cutoff is, which leaves the 60 Hz floor of the curve.
    EXPECT_NEAR(frequencyOf(modernCoefficients(parametersAt(48000, 1.0, 0.5), 0.0, 0.5).frequency, 48000), 60.0, 1e-9);
    // x = 0.5 gives 1800 Hz and x = 1 gives 22 kHz.
    EXPECT_NEAR(frequencyOf(modernCoefficients(parametersAt(192000, 0.35, 0.5), 1.0, 0.5).frequency, 192000), 1800.0,
                1e-6);
    // x is cutoff x (Base Cutoff + 0.15), here 1 x (0.85 + 0.15) = 1, so the curve gives 60 +
    // 21940 = 22000 Hz. At 192 kHz that is far below the limit of half the rate.
    EXPECT_NEAR(frequencyOf(modernCoefficients(parametersAt(192000, 0.85, 0.5), 1.0, 0.5).frequency, 192000), 22000.0,
                1e-6);
    // 1000 Hz at 48 kHz.
    const double x = std::pow((1000.0 - 60.0) / 21940.0, 1.0 / kBrisanoCurveExponent);
    // The line above solves the curve for x at 1000 Hz; subtracting 0.15 turns x into the Base
    // Cutoff that yields it when cutoff is 1. F is then 2 sin(pi x 1000 / 96000) = 0.06544.
    EXPECT_NEAR(modernCoefficients(parametersAt(48000, x - 0.15, 0.5), 1.0, 0.5).frequency, 0.0654381656, 1e-9);
    // From half the sample rate on, F stays at sqrt(2) and the damping at most 0.7071068.
    for (double sr : {22050.0, 44100.0}) {
        // Base Cutoff 1 makes x = 1.15, past the 22 kHz point, so both rates hit the limit.
        // Resonance 0 alone would ask for a damping of 2.0, so 0.7071068 shows the cap at work.
        const SvfCoefficients k = modernCoefficients(parametersAt(sr, 1.0, 0.0), 1.0, 0.0);
        EXPECT_DOUBLE_EQ(k.frequency, std::sqrt(2.0));
        EXPECT_NEAR(k.damping, 0.7071068, 1e-7);
    }
}

TEST(BrisanoModernFilter, Damping)
{
    // Base Cutoff 0.1 with cutoff 0.5 gives x = 0.125, a frequency low enough that the damping cap
    // does not interfere and the resonance values alone decide.
    const struct {
        double resonance, baseResonance, damping;
    } cases[] = {{0.5, 0.5, 0.3224275}, {1.0, 1.0, 0.00501886}, {0.0, 0.0, 2.0}};
    for (const auto& c : cases)
        EXPECT_NEAR(modernCoefficients(parametersAt(48000, 0.1, c.baseResonance), 0.5, c.resonance).damping, c.damping,
                    1e-7);
}

TEST(BrisanoModernFilter, ResponsesAroundTheCutoff)
{
    // Base Cutoff 0.35 and cutoff 1: x = 0.5, fc = 1800 Hz.
    auto rig = [](double type) {
        // The second argument sets the filter mode to 1, which makes the rig's run call
        // renderModern.
        FilterModelRig<double> r(48000, 1);
        r.parameters.apply(kBaseCutoffId, 0.35);
        r.parameters.apply(kBaseResonanceId, 0.5);
        r.parameters.apply(kFilterTypeId, type);
        r.hold(1.0, 0.5);
        return r;
    };
    const double damping = modernCoefficients(rig(0).parameters, 1.0, 0.5).damping;
    auto low = rig(0.0);
    EXPECT_NEAR(low.gainAt(40.0), 1.0, 0.01);
    // Three octaves above 1800 Hz a second-order low-pass is down to about 1/64, or 0.016. The
    // high-pass check at 225 Hz, three octaves below, follows the same reckoning.
    EXPECT_LT(low.gainAt(14400.0), 0.03);
    auto band = rig(0.5);
    // 1.5 times the band state, which peaks at 1 / damping.
    EXPECT_NEAR(band.gainAt(1800.0), 1.5 / damping, 0.05 * 1.5 / damping);
    EXPECT_LT(band.gainAt(1800.0 * 1.5), band.gainAt(1800.0));
    EXPECT_LT(band.gainAt(1800.0 / 1.5), band.gainAt(1800.0));
    auto high = rig(1.0);
    EXPECT_NEAR(high.gainAt(16000.0), 1.0, 0.05);
    EXPECT_LT(high.gainAt(225.0), 0.03);
}

TEST(BrisanoModernFilter, HardClipLevelAndMakeUpGain)
{
    KernelParameters p(48000);
    // Level times gain is the loudest the clipped signal can get: 1.8 x 1 with the clip at 0, and
    // 0.25 for both 0.5 and 1.
    const struct {
        double hardClip, level, gain;
    } cases[] = {{0.0, 1.8, 1.0}, {1.0, 0.05, 5.0}, {0.5, 0.159375, 1.0 / 0.6375}};
    for (const auto& c : cases) {
        p.apply(kHardClipId, c.hardClip);
        EXPECT_NEAR(p.hardClipLevel, c.level, 1e-12);
        EXPECT_NEAR(p.hardClipGain, c.gain, 1e-12);
    }

    // Low-pass far above the signal: what passes is the clipped signal times the gain.
    auto clippedPeak = [](double hardClip, double amplitude) {
        FilterModelRig<float> rig(48000, 1);
        rig.parameters.apply(kBaseCutoffId, 0.85);
        rig.parameters.apply(kFilterTypeId, 0.0);
        rig.parameters.apply(kHardClipId, hardClip);
        rig.hold(1.0, 0.0);
        const Samples y = rig.run(sine(100.0, 48000, 9600, amplitude));
        // Just the second half is measured, ten full cycles of 100 Hz, so the start of the filter
        // does not count.
        return peak(y, 4800, 9600);
    };
    EXPECT_NEAR(clippedPeak(0.0, 1.5), 1.5, 0.01);
    // 3.0 is cut to the level of 1.8, while the 1.5 above stays below it and passes unchanged.
    EXPECT_NEAR(clippedPeak(0.0, 3.0), 1.8, 1e-6);
    // The sine is cut at 0.05 and raised by 5 to 0.25; Hard Clip 0.5 reaches the same peak from
    // 0.159375 / 0.6375.
    EXPECT_NEAR(clippedPeak(1.0, 1.0), 0.25, 1e-6);
    EXPECT_NEAR(clippedPeak(0.5, 1.0), 0.25, 1e-6);
    // Below the level the make-up gain alone acts: 0.04 x 5.
    EXPECT_NEAR(clippedPeak(1.0, 0.04), 0.2, 0.003);
}

TEST(BrisanoModernFilter, GlideZeroStillSmooths)
{
    FilterModelRig<double> rig(48000, 1);
    rig.parameters.apply(kGlideId, 0.0);
    EXPECT_DOUBLE_EQ(rig.parameters.glideFactor, 0.1);
    rig.parameters.apply(kGlideId, 0.4);
    EXPECT_NEAR(rig.parameters.glideFactor, 0.01, 1e-9);
    rig.parameters.apply(kGlideId, 1.0);
    // Even at full Glide the factor stays above zero, so the values creep towards their targets
    // instead of standing still.
    EXPECT_DOUBLE_EQ(rig.parameters.glideFactor, 0.00005);
    rig.parameters.apply(kGlideId, 0.0);
    // The targets are set directly, and since step 0 is already loaded no step change overwrites
    // them.
    rig.state.cutoffTarget = 1.0;
    rig.state.resonanceTarget = 0.0;
    rig.run(Samples(1, 0.0));
    // One update moves a tenth of the way: 0.5 + 0.1 x 0.5 = 0.55, and the resonance falls to
    // 0.45.
    EXPECT_DOUBLE_EQ(rig.state.cutoff, 0.55);
    EXPECT_DOUBLE_EQ(rig.state.resonance, 0.45);
    rig.run(Samples(8, 0.0));
    // The next eight samples contain one more update: 0.55 + 0.1 x 0.45 = 0.595.
    EXPECT_DOUBLE_EQ(rig.state.cutoff, 0.595);
}

TEST(BrisanoModernFilter, CallBoundariesAndInPlaceChangeNothing)
{
    const Samples x = sine(1234.0, 44100, 2500, 1.2);
    auto make = [] {
        FilterModelRig<double, 3> rig(44100, 1);
        rig.parameters.apply(kBaseCutoffId, 0.6);
        rig.parameters.apply(kFilterTypeId, 0.7);
        rig.parameters.apply(kHardClipId, 0.6);
        // Step 5 sets the resonance gliding towards 0.9, so a misplaced update would show in the
        // output.
        rig.parameters.apply(resonanceStepId(0, 5), 0.9);
        rig.parameters.noteStep = 5;
        return rig;
    };
    auto whole = make();
    const Samples reference = whole.run(x);
    for (int32_t call : {1, 7, 8, 100}) {
        auto cut = make();
        // The comparison is exact, so counter, glide and filter state must pass unchanged from one
        // call to the next; a length of 7 shifts the updates within the calls.
        EXPECT_EQ(cut.run(x, call), reference) << call;
    }
    auto inPlace = make();
    EXPECT_EQ(inPlace.run(x, 8, true), reference);
}

TEST(BrisanoModernFilter, SingleAndDoublePrecisionAgree)
{
    const Samples x = sine(440.0, 48000, 4800, 0.7);
    FilterModelRig<float> f(48000, 1);
    FilterModelRig<double> d(48000, 1);
    // Both rigs get identical settings, which leaves the sample type as the one difference between
    // them.
    for (auto* p : {&f.parameters, &d.parameters}) {
        p->apply(kBaseCutoffId, 0.5);
        p->apply(kFilterTypeId, 0.4);
    }
    const Samples yf = f.run(x), yd = d.run(x);
    for (size_t i = 0; i < x.size(); ++i)
        ASSERT_NEAR(yf[i], yd[i], 1e-4) << i;
}

TEST(BrisanoModernFilter, SilentCallsLeaveTheFilterAlone)
{
    FilterModelRig<float, 2> rig(48000, 1);
    rig.run(sine(440, 48000, 50));
    // Taken by value after a run, so it keeps the second channel's state as it was before the
    // silent call.
    const SvfState before = rig.state.svf[1];
    const uint32_t counter = rig.state.sampleCounter;
    float in[2][8] = {}, out[2][8] = {};
    InputPointers<float, 2> ip{in[0], in[1]};
    OutputPointers<float, 2> op{out[0], out[1]};
    bool notRendered = false;
    renderModern<float, 2>(rig.state, rig.parameters, ip, op, 8, true, notRendered, 0);
    EXPECT_TRUE(notRendered);
    EXPECT_EQ(rig.state.svf[1].low, before.low);
    EXPECT_EQ(rig.state.svf[1].band, before.band);
    EXPECT_EQ(rig.state.sampleCounter, counter);
    EXPECT_EQ(ip[0], in[0]);
    notRendered = false;
    // With no samples and no silence flag, nothing may advance and notRendered must stay false.
    renderModern<float, 2>(rig.state, rig.parameters, ip, op, 0, false, notRendered, 0);
    EXPECT_FALSE(notRendered);
    EXPECT_EQ(rig.state.sampleCounter, counter);
}

} // namespace
} // namespace Corvane::Lyr::Brisano::Testing
