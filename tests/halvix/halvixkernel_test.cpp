#include "source/halvix/halvixkernel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "halvixtesting.h"
#include "source/halvix/halvixengine.h"

namespace Corvane::Lyr::Halvix {
namespace {

using Testing::KernelHarness;

template <class T>
class HalvixKernel : public ::testing::Test {};
using SampleTypes = ::testing::Types<float, double>;
TYPED_TEST_SUITE(HalvixKernel, SampleTypes);

// Mix and Output give the same gains whichever comes first; Mix 1 with Output 0.7 is
// pure ring modulation at 1.12, Mix 0 with Output 0.625 the input at unity.
TEST(HalvixKernelParameters, MixAndOutputGainsInEitherOrder)
{
    const struct {
        double mix, output, wet, dry;
    } cases[] = {{1.0, 0.7, 1.12, 0.0}, {0.0, 0.625, 0.0, 1.0}, {0.5, 0.5, 0.4, 0.4}, {0.3, 1.0, 0.48, 1.12}};
    for (const auto& c : cases) {
        KernelParameters a(48000.0), b(48000.0);
        a.applyParameter(kMixId, c.mix);
        a.applyParameter(kOutputId, c.output);
        b.applyParameter(kOutputId, c.output);
        b.applyParameter(kMixId, c.mix);
        EXPECT_EQ(a.wet, b.wet) << c.mix << " " << c.output;
        EXPECT_EQ(a.dry, b.dry) << c.mix << " " << c.output;
        EXPECT_NEAR(a.wet, c.wet, 1e-15);
        EXPECT_NEAR(a.dry, c.dry, 1e-15);
        // A resting Bypass at 0 gives the same gains.
        KernelParameters e = a;
        e.applyBypass(0.0);
        EXPECT_EQ(e.wet, a.wet);
        EXPECT_EQ(e.dry, a.dry);
    }
}

// Waveform and Range values outside 0..1 (hosts may send anything) still pick an entry.
TEST(HalvixKernelParameters, ListIndicesStayInsideTheirListsAtBothEnds)
{
    const double values[] = {-1e300, -1.0, -0.01, 0.0, 0.26, 0.5, 0.75, 1.0, 1.5, 1e300,
                             std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()};
    for (double x : values) {
        KernelParameters p(48000.0);
        p.applyParameter(kOscWaveformId, x);
        p.applyParameter(kLfoWaveformId, x);
        p.applyParameter(kRangeId, x);
        EXPECT_GE(p.oscTable, 0) << x;
        EXPECT_LE(p.oscTable, 3) << x;
        EXPECT_EQ(p.lfoTable, p.oscTable) << x;
    }
    KernelParameters p(48000.0);
    p.applyParameter(kOscWaveformId, 0.27);
    EXPECT_EQ(p.oscTable, 1);
    p.applyParameter(kOscWaveformId, 0.52);
    EXPECT_EQ(p.oscTable, 2);
    p.applyParameter(kOscWaveformId, 1.0);
    EXPECT_EQ(p.oscTable, 3);
}

// The followers' time constants: 1 / (1 - (0.9999999 - (x / 2)^6)) samples to reach
// 1 - 1/e of a step, for the attack on a rising step and the decay after it.
TYPED_TEST(HalvixKernel, FollowerTiming)
{
    using T = TypeParam;
    const struct {
        double x;
        double samples;
    } cases[] = {{1.0, 64.0}, {0.75, 1.0 / (1.0 - (0.9999999 - std::pow(0.375, 6.0)))}, {0.5, 4094.0}};
    for (const auto& c : cases) {
        KernelHarness<T> h;
        h.set(kAttackId, c.x);
        h.set(kDecayId, c.x);
        const size_t n = size_t(8 * c.samples);
        std::vector<double> in(n, 1.0), out1, out2;
        // The attack: count the samples until the envelope passes 1 - 1/e.
        size_t reached = 0;
        for (size_t i = 0; i < n && !reached; ++i) {
            h.run({1.0}, {1.0}, out1, out2, 1);
            if (h.kernel->engineState().leftEnvelope >= T(1.0 - std::exp(-1.0)))
                reached = i + 1;
        }
        EXPECT_NEAR(double(reached), c.samples, 0.01 * c.samples + 1.0) << "attack " << c.x;
        h.run(in, in, out1, out2, 512); // to the top
        const double top = double(h.kernel->engineState().leftEnvelope);
        size_t fallen = 0;
        for (size_t i = 0; i < n && !fallen; ++i) {
            h.run({0.0}, {0.0}, out1, out2, 1);
            if (double(h.kernel->engineState().leftEnvelope) <= top * std::exp(-1.0))
                fallen = i + 1;
        }
        EXPECT_NEAR(double(fallen), c.samples, 0.01 * c.samples + 1.0) << "decay " << c.x;
        EXPECT_EQ(h.kernel->engineState().rightEnvelope, h.kernel->engineState().leftEnvelope);
    }
}

// While LockR>L is on the right follower keeps its value; switched off it resumes from it.
TYPED_TEST(HalvixKernel, LockedRightEnvelopeHoldsAndResumes)
{
    using T = TypeParam;
    KernelHarness<T> h;
    h.set(kAttackId, 1.0);
    std::vector<double> loud(4096, 0.5), quiet(4096, 0.0), a, b;
    h.run(loud, loud, a, b);
    h.set(kLockId, 1.0);
    const T held = h.kernel->engineState().rightEnvelope;
    h.run(loud, quiet, a, b);
    EXPECT_EQ(h.kernel->engineState().rightEnvelope, held);
    h.set(kLockId, 0.0);
    h.run(std::vector<double>(1, 0.5), std::vector<double>(1, 0.0), a, b, 1);
    EXPECT_LT(h.kernel->engineState().rightEnvelope, held);
    EXPECT_GT(h.kernel->engineState().rightEnvelope, held * T(0.99));
}

// Loud, infinite and not-a-number input, with parameters moving: phases stay in [0, 1),
// every table read stays inside its table (ASan watches), the input after it is
// processed as before, and finite input never gives a non-finite output.
TYPED_TEST(HalvixKernel, HostileInputStaysInsideTheTables)
{
    using T = TypeParam;
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    KernelHarness<T> h;
    h.set(kAttackId, 1.0);
    h.set(kOscEnvAmountId, 1.0); // loud input speeds the oscillators up as far as it goes
    h.set(kLfoEnvAmountId, 1.0);
    h.set(kLfoAmountId, 1.0);
    h.set(kOscWaveformId, 1.0); // Triangle, the last table
    h.set(kLfoWaveformId, 1.0);
    const double hostile[] = {1e30, -1e30, inf, -inf, nan, 3e38, 1e300, 0.5};
    for (double x : hostile) {
        h.queue(kFrequencyId, x > 0 ? 1.0 : 0.0, 64);
        h.queue(kSpeedId, 1.0, 32);
        std::vector<double> in(300, x), out1, out2;
        in[7] = 0.25;
        EXPECT_TRUE(h.run(in, in, out1, out2, 100));
        const EngineState<T>& s = h.kernel->engineState();
        for (T phase : {s.leftPhase, s.rightPhase, s.lfoPhase}) {
            EXPECT_GE(phase, T(0)) << x;
            EXPECT_LT(phase, T(1)) << x;
        }
        EXPECT_TRUE(std::isfinite(double(s.leftEnvelope))) << x;
        EXPECT_TRUE(std::isfinite(double(s.rightEnvelope))) << x;
    }
    std::vector<double> in(1000, 0.25), out1, out2;
    h.run(in, in, out1, out2);
    for (double y : out1)
        ASSERT_TRUE(std::isfinite(y));
}

// Host values far outside 0..1 make absurd increments; the phases still wrap.
TYPED_TEST(HalvixKernel, AbsurdParameterValuesKeepPhasesInRange)
{
    using T = TypeParam;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double x : {-1e6, -3.0, 7.0, 1e6, nan}) {
        KernelHarness<T> h;
        for (uint32_t id = 0; id < kRampCount; ++id)
            if (id != kBypassId)
                h.set(id, x);
        std::vector<double> in(512, 0.5), out1, out2;
        h.run(in, in, out1, out2);
        const EngineState<T>& s = h.kernel->engineState();
        for (T phase : {s.leftPhase, s.rightPhase, s.lfoPhase}) {
            EXPECT_GE(phase, T(0)) << x;
            EXPECT_LT(phase, T(1)) << x;
        }
    }
}

// A float phase just below 1 whose step in double stays below 1 but rounds to 1 in
// float starts the next cycle instead of reading past the last table.
TEST(HalvixEngine, FloatPhaseRoundingToOneStartsTheNextCycle)
{
    KernelParameters p(48000.0);
    p.oscTable = 3;
    p.lfoTable = 3;
    p.oscIncrement = 0.75 * std::ldexp(1.0, -24);
    p.lfoIncrement = 0.75 * std::ldexp(1.0, -24);
    p.wet = 1.0;
    EngineState<float> s;
    s.leftPhase = s.rightPhase = s.lfoPhase = std::nextafter(1.0f, 0.0f);
    const float in[1] = {0.0f};
    float outL[1], outR[1];
    renderEngine<float>(s, p, waveTables<float>(), in, in, outL, outR, 1);
    EXPECT_EQ(s.leftPhase, 0.0f);
    EXPECT_EQ(s.rightPhase, 0.0f);
    EXPECT_EQ(s.lfoPhase, 0.0f);
}

// The engine carries every value from frame to frame, so a signal comes out the same to
// the bit whatever calls it is cut into, from one frame on, and with the output written
// over the input.
TYPED_TEST(HalvixKernel, EngineOutputIsTheSameWhateverTheCutsAndInPlace)
{
    using T = TypeParam;
    KernelParameters p(48000.0);
    const double values[][2] = {{kAttackId, 0.7}, {kDecayId, 0.4},     {kLfoAmountId, 0.6}, {kOscEnvAmountId, 0.8},
                                {kFrequencyId, 0.6}, {kRollOffId, 0.3}, {kSpeedId, 0.9},     {kLfoEnvAmountId, 0.5},
                                {kMixId, 0.8},    {kOutputId, 0.7},    {kRangeId, 0.6},     {kInvertStereoId, 1.0}};
    for (const auto& [id, x] : values)
        p.applyParameter(static_cast<uint32_t>(id), x);
    constexpr int32_t kFrames = 400;
    std::vector<T> inL(kFrames), inR(kFrames);
    for (int32_t i = 0; i < kFrames; ++i) {
        const double swell = 0.2 + 0.8 * std::fabs(std::sin(i * 0.013));
        inL[i] = static_cast<T>(swell * std::sin(i * 0.21));
        inR[i] = static_cast<T>(swell * std::sin(i * 0.17 + 1.0));
    }
    std::vector<T> wholeL(kFrames), wholeR(kFrames);
    EngineState<T> whole;
    renderEngine<T>(whole, p, waveTables<T>(), inL.data(), inR.data(), wholeL.data(), wholeR.data(), kFrames);

    for (const std::vector<int32_t>& cuts : std::vector<std::vector<int32_t>>{{1}, {2, 3}, {5, 7, 1}, {8}, {13, 64, 6}}) {
        for (const bool inPlace : {false, true}) {
            std::vector<T> outL(kFrames), outR(kFrames);
            if (inPlace) {
                outL = inL;
                outR = inR;
            }
            EngineState<T> s;
            size_t c = 0;
            for (int32_t at = 0; at < kFrames;) {
                const int32_t n = std::min(cuts[c++ % cuts.size()], kFrames - at);
                const T* l = inPlace ? outL.data() + at : inL.data() + at;
                const T* r = inPlace ? outR.data() + at : inR.data() + at;
                renderEngine<T>(s, p, waveTables<T>(), l, r, outL.data() + at, outR.data() + at, n);
                at += n;
            }
            EXPECT_EQ(std::memcmp(outL.data(), wholeL.data(), sizeof(T) * kFrames), 0) << cuts[0] << " " << inPlace;
            EXPECT_EQ(std::memcmp(outR.data(), wholeR.data(), sizeof(T) * kFrames), 0) << cuts[0] << " " << inPlace;
            EXPECT_EQ(std::memcmp(&s, &whole, sizeof s), 0) << cuts[0] << " " << inPlace;
        }
    }
}

// A run of steps in one call, each stage taking the next step's coefficients when its
// frames reach it, renders what one call per step of 8 frames on that step's coefficients
// renders, to the bit, whatever the run's length (a short last step included).
TYPED_TEST(HalvixKernel, SteppedRunIsTheSameAsOneCallPerStep)
{
    using T = TypeParam;
    constexpr int32_t kSteps = 20;
    std::vector<EngineStep<T>> steps;
    KernelParameters p(48000.0);
    p.applyParameter(kLfoAmountId, 0.7);
    p.applyParameter(kOscEnvAmountId, 0.9);
    p.applyParameter(kLfoEnvAmountId, 0.4);
    for (int32_t k = 0; k < kSteps; ++k) {
        // Every coefficient moves from step to step, the flags and tables now and then.
        const double u = double(k) / kSteps;
        for (const uint32_t id : {kAttackId, kDecayId, kFrequencyId, kRollOffId, kSpeedId, kMixId, kOutputId, kRangeId})
            p.applyParameter(id, std::fmod(0.3 + u * (1.0 + 0.1 * id), 1.0));
        p.applyParameter(kLockId, k % 7 < 3 ? 1.0 : 0.0);
        p.applyParameter(kInvertStereoId, k % 5 < 2 ? 1.0 : 0.0);
        p.applyParameter(kOscWaveformId, (k % 4) / 4.0);
        p.applyParameter(kLfoWaveformId, ((k + 1) % 4) / 4.0);
        p.applyBypass(0.05 * (k % 3));
        steps.emplace_back(p, waveTables<T>());
    }
    constexpr int32_t kFrames = kSteps * kEngineStepFrames;
    std::vector<T> inL(kFrames), inR(kFrames);
    for (int32_t i = 0; i < kFrames; ++i) {
        inL[i] = static_cast<T>(0.9 * std::sin(i * 0.05) * std::sin(i * 0.003));
        inR[i] = static_cast<T>(0.6 * std::sin(i * 0.11 + 0.5));
    }
    for (const int32_t frames : {kFrames, kFrames - 3, 5, 8, 14, 61}) {
        std::vector<T> stepL(frames), stepR(frames), runL(frames), runR(frames);
        EngineState<T> each, run;
        for (int32_t at = 0; at < frames; at += kEngineStepFrames)
            renderEngine<T, false>(each, &steps[size_t(at / kEngineStepFrames)], inL.data() + at, inR.data() + at,
                                   stepL.data() + at, stepR.data() + at, std::min(kEngineStepFrames, frames - at));
        renderEngine<T, true>(run, steps.data(), inL.data(), inR.data(), runL.data(), runR.data(), frames);
        EXPECT_EQ(std::memcmp(runL.data(), stepL.data(), sizeof(T) * size_t(frames)), 0) << frames;
        EXPECT_EQ(std::memcmp(runR.data(), stepR.data(), sizeof(T) * size_t(frames)), 0) << frames;
        EXPECT_EQ(std::memcmp(&run, &each, sizeof run), 0) << frames;
    }
}

// No samples: every moving parameter jumps to its target and nothing is written. Silent
// input and missing channels: declined, with the engine where it was.
TYPED_TEST(HalvixKernel, EmptySilentAndShortBlocksAreDeclined)
{
    using T = TypeParam;
    KernelHarness<T> h;
    std::vector<double> in(500, 0.5), a, b;
    h.run(in, in, a, b);
    const EngineState<T> before = h.kernel->engineState();

    h.queue(kMixId, 0.25, 1000);
    h.block.beginBlock(0);
    EXPECT_FALSE(h.kernel->processBlock(h.block.data(), h.ramps));
    EXPECT_EQ(h.ramps.changedCount(), 0);
    EXPECT_EQ(h.ramps.find(kMixId)->currentValue(), 0.25);
    EXPECT_EQ(h.kernel->kernelParameters().mix, 0.25);

    h.block.setInputSilence(3);
    h.block.beginBlock(256);
    EXPECT_FALSE(h.kernel->processBlock(h.block.data(), h.ramps));
    h.block.setInputSilence(0);
    EXPECT_EQ(std::memcmp(&before, &h.kernel->engineState(), sizeof before), 0);

    for (int channels : {0, 1}) {
        LYR3::Host::ProcessBlock narrow(h.block.symbolicSampleSize(), channels, channels, 64);
        narrow.beginBlock(64);
        EXPECT_FALSE(h.kernel->processBlock(narrow.data(), h.ramps)) << channels;
    }
    LYR3::Host::ProcessBlock wrongType(sizeof(T) == 4 ? LYR3::kSample64 : LYR3::kSample32, 2, 2, 64);
    wrongType.beginBlock(64);
    EXPECT_FALSE(h.kernel->processBlock(wrongType.data(), h.ramps));
    EXPECT_EQ(std::memcmp(&before, &h.kernel->engineState(), sizeof before), 0);
}

// The float kernel follows the double kernel closely: the same formulas, rounded only
// where values are stored.
TEST(HalvixKernel, FloatAndDoubleKernelsAgree)
{
    KernelHarness<float> f;
    KernelHarness<double> d;
    const std::pair<uint32_t, double> settings[] = {{kLfoAmountId, 0.6}, {kSpeedId, 0.7}, {kOscEnvAmountId, 0.3},
                                                    {kRollOffId, 0.2}};
    for (auto [id, x] : settings) {
        f.set(id, x);
        d.set(id, x);
    }
    std::vector<double> in(4800);
    for (size_t i = 0; i < in.size(); ++i)
        in[i] = 0.5 * std::sin(double(i) * 0.05);
    std::vector<double> fl, fr, dl, dr;
    f.run(in, in, fl, fr);
    d.run(in, in, dl, dr);
    double worst = 0.0;
    for (size_t i = 0; i < in.size(); ++i)
        worst = std::max(worst, std::fabs(fl[i] - dl[i]));
    EXPECT_LT(worst, 1e-2);
}

} // namespace
} // namespace Corvane::Lyr::Halvix
