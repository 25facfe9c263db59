// The legacy model measured: where its cascades sit, how wide the band-pass is, the
// crossfade under Filter Type, the glide, and that call boundaries change nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/brisano/filtermodelrig.h"

namespace Corvane::Lyr::Brisano::Testing {
namespace {

// The centre frequency and bandwidth in octaves the legacy update derives.
double legacyCentre(double sampleRate, double cutoff, double baseCutoffParameter)
{
    // With cutoff and Base Cutoff both 0.5, u = 0.5 x 1.3 = 0.65 and the centre is 0.4225 x 3200 +
    // 100 = 1452 Hz at 48 kHz. Apart from the fixed 100 Hz, the centre scales with the sample
    // rate.
    const double u = cutoff * (2.0 * baseCutoffParameter + 0.3);
    return u * u * sampleRate / 15.0 + 100.0;
}
double legacyBandwidth(double resonance, double baseResonanceParameter)
{
    // Resonance 0.25 with Base Resonance 0.5 gives 2.01 - 0.5 x 2 x 0.5 = 1.51 octaves. The 2.01
    // keeps the width at 0.01 or more for values within 0 to 1, so sectionQ never divides by zero
    // there.
    return 2.01 - std::sqrt(resonance) * 2.0 * baseResonanceParameter;
}
// One cookbook section's Q for a bandwidth at w0: |H(w0)| of the low-pass and high-pass.
double sectionQ(double f0, double sampleRate, double bw)
{
    // The w0 / sin(w0) factor below corrects the bandwidth for the bilinear transform, so f0 has
    // to lie above 0 and below half the sample rate, where the sine vanishes.
    const double w0 = 2.0 * kPi * f0 / sampleRate;
    return 1.0 / (2.0 * std::sinh(std::log(2.0) / 2.0 * bw * w0 / std::sin(w0)));
}

TEST(BrisanoLegacyFilter, BandPassPeaksAtTheCentreWithGainFour)
{
    // The centres these give are 1452, 4333.6, 241.12 and 6500 Hz, so the peak is checked low and
    // high in the range and at three sample rates.
    const struct {
        double sampleRate, cutoff, baseCutoff;
    } cases[] = {{48000, 0.5, 0.5}, {44100, 0.8, 0.6}, {48000, 0.3, 0.2}, {96000, 1.0, 0.35}};
    for (const auto& c : cases) {
        FilterModelRig<double> rig(c.sampleRate);
        rig.parameters.apply(kBaseCutoffId, c.baseCutoff);
        rig.parameters.apply(kBaseResonanceId, 0.5);
        rig.parameters.apply(kFilterTypeId, 0.5);
        rig.hold(c.cutoff, 0.5);
        const double f0 = legacyCentre(c.sampleRate, c.cutoff, c.baseCutoff);
        // The gain of four is two sections in series, each with a peak of 1 and doubled. The three
        // measurements share one rig, histories included; gainAt reads just the second half of
        // each run, after the ringing of the previous frequency has died away.
        EXPECT_NEAR(rig.gainAt(f0), 4.0, 0.02) << f0;
        // A drop at 15 % to either side shows that the peak really sits at f0 and not merely that
        // the gain there is near four.
        EXPECT_LT(rig.gainAt(f0 * 1.15), 3.8) << f0;
        EXPECT_LT(rig.gainAt(f0 / 1.15), 3.8) << f0;
    }
}

TEST(BrisanoLegacyFilter, CentreFrequencyEdgeValues)
{
    EXPECT_NEAR(legacyCentre(48000, 0.5, 0.5), 1452.0, 1e-9);
    // The top of both ranges: u = 2.3, so 5.29 x 2940 + 100 = 15652.6 Hz, still below half of 44.1
    // kHz.
    EXPECT_NEAR(legacyCentre(44100, 1.0, 1.0), 15652.6, 1e-9);
    FilterModelRig<double> rig(48000);
    rig.parameters.apply(kFilterTypeId, 0.5);
    rig.parameters.apply(kBaseCutoffId, 1.0);
    rig.hold(0.0, 0.5);
    // Cutoff 0 puts the centre at 100 Hz whatever Base Cutoff says.
    EXPECT_NEAR(rig.gainAt(100.0), 4.0, 0.03);
}

TEST(BrisanoLegacyFilter, BandPassIsAsWideAsTheBandwidthSays)
{
    // Each section is 3 dB down at the band edges, the cascade 6 dB.
    const struct {
        // The bandwidths come out at 1.0, 1.51 and 2.01 octaves; with resonance 0 the Base
        // Resonance of 0.7 has no effect.
        double resonance, baseResonance;
    } cases[] = {{1.0, 0.505}, {0.25, 0.5}, {0.0, 0.7}};
    for (const auto& c : cases) {
        FilterModelRig<double> rig(48000);
        rig.parameters.apply(kBaseCutoffId, 0.5);
        rig.parameters.apply(kBaseResonanceId, c.baseResonance);
        rig.parameters.apply(kFilterTypeId, 0.5);
        rig.hold(0.5, c.resonance);
        const double f0 = 1452.0;
        const double bw = legacyBandwidth(c.resonance, c.baseResonance);
        // Half the bandwidth lies on each side of the centre, counted in octaves. For 1.0 octave
        // the factor is 1.414, which puts the edges near 2053 and 1027 Hz.
        const double edge = std::pow(2.0, bw / 2.0);
        // Dividing by the peak gain of four leaves the shape alone: 0.707 per section, squared by
        // the cascade, is 0.5.
        EXPECT_NEAR(rig.gainAt(f0 * edge) / 4.0, 0.5, 0.04) << bw;
        EXPECT_NEAR(rig.gainAt(f0 / edge) / 4.0, 0.5, 0.04) << bw;
    }
    EXPECT_NEAR(legacyBandwidth(0.0, 1.0), 2.01, 1e-12);
    EXPECT_NEAR(legacyBandwidth(1.0, 1.0), 0.01, 1e-12);
}

TEST(BrisanoLegacyFilter, LowAndHighPassCascades)
{
    const double f0 = 1452.0, sr = 48000.0;
    // The bandwidth here is about 1.303 octaves, which gives a Q near 1.064.
    const double q = sectionQ(f0, sr, legacyBandwidth(0.5, 0.5));
    FilterModelRig<double> low(sr);
    low.parameters.apply(kBaseCutoffId, 0.5);
    low.parameters.apply(kBaseResonanceId, 0.5);
    low.parameters.apply(kFilterTypeId, 0.0);
    low.hold(0.5, 0.5);
    // At f0 a low-pass or high-pass section has a gain of exactly Q, so two in series give Q
    // squared, about 1.13. The high-pass below is held to the same figure.
    EXPECT_NEAR(low.gainAt(f0), q * q, 0.01);
    EXPECT_NEAR(low.gainAt(60.0), 1.0, 0.01);
    // Three octaves above the cutoff, 72 dB down is a gain of about 0.00025, which leaves room
    // under the bound. The high-pass check at f0 / 8 mirrors it.
    EXPECT_LT(low.gainAt(f0 * 8), 0.001); // 24 dB per octave

    FilterModelRig<double> high(sr);
    high.parameters.apply(kBaseCutoffId, 0.5);
    high.parameters.apply(kBaseResonanceId, 0.5);
    high.parameters.apply(kFilterTypeId, 1.0);
    high.hold(0.5, 0.5);
    EXPECT_NEAR(high.gainAt(f0), q * q, 0.01);
    EXPECT_NEAR(high.gainAt(15000.0), 1.0, 0.02);
    EXPECT_LT(high.gainAt(f0 / 8), 0.001);
}

TEST(BrisanoLegacyFilter, FilterTypeCrossfadesBetweenCascades)
{
    // At 0.25 the output is half low-pass and half band-pass, sample for sample.
    const Samples x = sine(900.0, 48000, 4096, 0.5);
    // Each call builds a new rig, so all five renders start from the same state and seed and
    // differ in Filter Type alone. Without that, the sample-by-sample sums below would not hold.
    auto render = [&](double type) {
        FilterModelRig<double> rig(48000);
        rig.parameters.apply(kBaseCutoffId, 0.5);
        rig.parameters.apply(kFilterTypeId, type);
        rig.hold(0.5, 0.5);
        return rig.run(x);
    };
    const Samples lp = render(0.0), bp = render(0.5), hp = render(1.0), quarter = render(0.25),
                  threeQuarters = render(0.75);
    for (size_t i = 0; i < x.size(); ++i) {
        EXPECT_NEAR(quarter[i], 0.5 * lp[i] + 0.5 * bp[i], 1e-12);
        EXPECT_NEAR(threeQuarters[i], 0.5 * bp[i] + 0.5 * hp[i], 1e-12);
    }
}

TEST(BrisanoLegacyFilter, WetAndDryGains)
{
    FilterModelRig<double> rig(48000);
    rig.parameters.apply(kBaseCutoffId, 0.5);
    rig.parameters.apply(kFilterTypeId, 0.5);
    // Mix 0 takes the filtered signal out entirely, and Output at 0.5 then leaves a dry gain of
    // one half, so the result is the input scaled with no trace of the filter.
    rig.parameters.apply(kMixId, 0.0);
    rig.parameters.apply(kOutputId, 0.5);
    rig.hold(0.5, 0.5);
    const Samples x = sine(5000.0, 48000, 2048);
    const Samples y = rig.run(x);
    for (size_t i = 0; i < x.size(); ++i)
        EXPECT_DOUBLE_EQ(y[i], 0.5 * x[i]);
}

TEST(BrisanoLegacyFilter, GlideZeroReachesTheNewStepAfterTwoUpdates)
{
    // Step 1 is loaded by the note step at the first update; with Glide 0 the cutoff is
    // there by the next update, and the coefficients follow one update later.
    FilterModelRig<double> rig(48000);
    rig.parameters.apply(kGlideId, 0.0);
    rig.parameters.apply(cutoffStepId(0, 1), 0.9);
    rig.parameters.apply(resonanceStepId(0, 1), 0.2);
    // The rig turns sync off, so the step is taken from noteStep; setting it directly stands for a
    // received note.
    rig.parameters.noteStep = 1;
    // Updates fall where sampleCounter is a multiple of 8, so this single sample at counter 0
    // already triggers the first one.
    rig.run(Samples(1, 0.1));
    EXPECT_EQ(rig.state.loadedStep, 1u);
    EXPECT_DOUBLE_EQ(rig.state.cutoffTarget, 0.9);
    EXPECT_DOUBLE_EQ(rig.state.cutoff, 0.5);  // this update's glide ran before the load
    // These eight samples cover counters 1 to 8 and so contain exactly one update, on the last
    // sample. A longer run would let the coefficients catch up and spoil the inequality checked
    // below.
    rig.run(Samples(8, 0.1));
    EXPECT_DOUBLE_EQ(rig.state.cutoff, 0.9);
    EXPECT_DOUBLE_EQ(rig.state.resonance, 0.2);

    FilterModelRig<double> reference(48000);
    reference.hold(0.9, 0.2);
    computeLegacyCoefficients(reference.state, reference.parameters, 0, startStepClock<double>(reference.parameters));
    EXPECT_NE(rig.state.lowpassCoefficients.nb0, reference.state.lowpassCoefficients.nb0);
    // Counters 9 to 16 bring the third update, which computes the coefficients from the values
    // that have now arrived. They match the reference exactly, with no tolerance.
    rig.run(Samples(8, 0.1));
    EXPECT_EQ(rig.state.lowpassCoefficients.nb0, reference.state.lowpassCoefficients.nb0);
    EXPECT_EQ(rig.state.bandpassCoefficients.na1, reference.state.bandpassCoefficients.na1);
}

TEST(BrisanoLegacyFilter, GlideOneHoldsTheValues)
{
    FilterModelRig<float> rig(44100);
    rig.parameters.apply(kGlideId, 1.0);
    rig.parameters.apply(cutoffStepId(0, 3), 1.0);
    rig.parameters.noteStep = 3;
    // The 4000 samples contain 500 updates: the step is loaded and the target moves, yet the
    // cutoff stays at its starting 0.5.
    rig.run(sine(300, 44100, 4000));
    EXPECT_EQ(rig.state.loadedStep, 3u);
    EXPECT_FLOAT_EQ(rig.state.cutoffTarget, 1.0f);
    EXPECT_FLOAT_EQ(rig.state.cutoff, 0.5f);
}

TEST(BrisanoLegacyFilter, CallBoundariesAndInPlaceChangeNothing)
{
    // The odd length leaves a short last call for every call length tried except 1.
    const Samples x = sine(700.0, 48000, 3001, 0.8);
    auto make = [] {
        FilterModelRig<float, 2> rig(48000);
        rig.parameters.apply(kBaseCutoffId, 0.4);
        rig.parameters.apply(kFilterTypeId, 0.3);
        rig.parameters.apply(kGlideId, 0.3);
        rig.parameters.apply(cutoffStepId(0, 2), 0.7);
        // Step 2 sets the cutoff gliding towards 0.7, so an update that fell on a different sample
        // when the signal is cut up would change the output.
        rig.parameters.noteStep = 2;
        return rig;
    };
    auto whole = make();
    const Samples reference = whole.run(x);
    for (int32_t call : {1, 5, 8, 13, 256}) {
        auto cut = make();
        // Bit-exact equality requires the counter, the glide and the section histories to carry
        // over from call to call; 5 and 13 put the updates at shifting places within a call.
        EXPECT_EQ(cut.run(x, call), reference) << call;
    }
    auto inPlace = make();
    EXPECT_EQ(inPlace.run(x, 64, true), reference);
}

// The sections one by one as written: direct form I, outputs below 1e-7 flushed.
template <class T>
T referenceSection(BiquadState<T>& st, const BiquadCoefficients<T>& c, T x)
{
    T y = c.nb0 * x + c.nb1 * st.x1 + c.nb2 * st.x2 - c.na1 * st.y1 - c.na2 * st.y2;
    // The flushed value is also what enters the history, so a decaying section reaches exact zero
    // instead of feeding ever smaller numbers back.
    if (std::fabs(y) < T(1e-7))
        y = T(0);
    // The older value has to move before the newer one is overwritten; in the other order both
    // delays would hold the same sample.
    st.x2 = st.x1;
    st.x1 = x;
    st.y2 = st.y1;
    st.y1 = y;
    return y;
}

template <class T>
void expectSameAsSectionBySection()
{
    FilterModelRig<T, 2> rig(44100);
    rig.parameters.apply(kBaseCutoffId, 0.45);
    rig.parameters.apply(kBaseResonanceId, 0.8);
    rig.parameters.apply(kGlideId, 0.5);
    rig.parameters.apply(cutoffStepId(0, 6), 0.8);
    rig.parameters.apply(resonanceStepId(0, 6), 0.9);
    rig.parameters.noteStep = 6;
    // Copied once everything is set, so both rigs begin with equal parameters, state and seed.
    // From here the reference state is advanced by hand, for channel 0 alone.
    FilterModelRig<T, 2> reference = rig;
    const Samples x = sine(2500.0, 44100, 2000, 0.9);
    // The state is kept between the two types. High-pass is silent at 0.2 but heard at 0.8, so its
    // histories must have kept running during the first round, or the second would differ.
    for (double type : {0.2, 0.8}) {
        rig.parameters.apply(kFilterTypeId, type);
        reference.parameters.apply(kFilterTypeId, type);
        const Samples y = rig.run(x, 37);
        const Crossfade f = crossfadeFor(reference.parameters);
        auto& s = reference.state;
        for (size_t i = 0; i < x.size(); ++i) {
            // The test comes before the increment, so the first sample gets coefficients before
            // any section runs.
            if (s.sampleCounter % 8 == 0)
                computeLegacyCoefficients(s, reference.parameters, int32_t(i % 37),
                                          startStepClock<T>(reference.parameters));
            ++s.sampleCounter;
            auto& h = s.biquadState[0];
            const T v = T(x[i]);
            const T lp = referenceSection(h[kLowpass2], s.lowpassCoefficients,
                                          referenceSection(h[kLowpass1], s.lowpassCoefficients, v));
            const T hp = referenceSection(h[kHighpass2], s.highpassCoefficients,
                                          referenceSection(h[kHighpass1], s.highpassCoefficients, v));
            const T bp = T(2) * referenceSection(h[kBandpass2], s.bandpassCoefficients,
                                                 T(2) * referenceSection(h[kBandpass1], s.bandpassCoefficients, v));
            const T first = f.upper ? bp : lp, second = f.upper ? hp : bp;
            // The sum is formed in double, in this order, and rounded to T once. Another order or
            // an earlier rounding could alter the last bit, and the comparison is exact.
            const T out = T(double(first) * f.firstGain + double(v) * reference.parameters.dryGain +
                            double(second) * f.secondGain);
            ASSERT_EQ(double(out), y[i]) << i;
        }
    }
}

TEST(BrisanoLegacyFilter, CascadesComputeWhatEachSectionWould)
{
    expectSameAsSectionBySection<float>();
    expectSameAsSectionBySection<double>();
}

TEST(BrisanoLegacyFilter, TinyValuesAreFlushed)
{
    BiquadCoefficients<float> c;
    // With a0 at 1 the division changes nothing, so what differs afterwards is the flush alone:
    // 9e-8 of either sign becomes zero, 2e-7 stays.
    c.a0 = 1.0f;
    c.b0 = 0.5f;
    c.b1 = 9e-8f;
    c.b2 = -9e-8f;
    c.a1 = 2e-7f;
    c.a2 = -0.25f;
    normalizeBiquadCoefficients(c);
    EXPECT_EQ(c.nb0, 0.5f);
    EXPECT_EQ(c.nb1, 0.0f);
    EXPECT_EQ(c.nb2, 0.0f);
    EXPECT_EQ(c.na1, 2e-7f);
    EXPECT_EQ(c.na2, -0.25f);

    // A decaying signal ends at exact zeros rather than denormals.
    FilterModelRig<float> rig(48000);
    rig.parameters.apply(kFilterTypeId, 0.5);
    Samples x(48000, 0.0);
    // A single impulse: the output must still ring at sample 10 and be exactly zero throughout the
    // second half second.
    x[0] = 1.0;
    const Samples y = rig.run(x);
    EXPECT_NE(y[10], 0.0);
    EXPECT_EQ(std::count_if(y.begin() + 24000, y.end(), [](double v) { return v != 0.0; }), 0);
}

TEST(BrisanoLegacyFilter, SilentAndEmptyCalls)
{
    FilterModelRig<double, 2> rig(48000);
    // Gives the histories and the counter real values first, so that a silent call which cleared
    // or advanced them would be noticed.
    rig.run(sine(440, 48000, 100));
    const uint32_t counter = rig.state.sampleCounter;
    const auto histories = rig.state.biquadState;
    double in[2][16] = {}, out[2][16];
    for (auto& c : out)
        for (double& v : c)
            v = 7.0;
    InputPointers<double, 2> ip{in[0], in[1]};
    OutputPointers<double, 2> op{out[0], out[1]};
    bool notRendered = false;
    // The silent call reports through notRendered and leaves the outputs at 7, the pointers
    // unmoved and the state as it was; clearing the buffers is left to the caller.
    renderLegacy<double, 2>(rig.state, rig.parameters, ip, op, 16, true, notRendered, 0);
    EXPECT_TRUE(notRendered);
    EXPECT_EQ(ip[0], in[0]);
    EXPECT_EQ(op[1], out[1]);
    EXPECT_EQ(out[0][3], 7.0);
    EXPECT_EQ(rig.state.sampleCounter, counter);
    EXPECT_EQ(rig.state.biquadState[1][kBandpass2].y1, histories[1][kBandpass2].y1);
    notRendered = false;
    // An empty call that is not silent must leave the flag false as well as the counter unchanged.
    renderLegacy<double, 2>(rig.state, rig.parameters, ip, op, 0, false, notRendered, 0);
    EXPECT_FALSE(notRendered);
    EXPECT_EQ(rig.state.sampleCounter, counter);
}

} // namespace
} // namespace Corvane::Lyr::Brisano::Testing
