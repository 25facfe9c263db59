// Sound of Quarnel's DSP core: quantisation noise, hold timing, the four modes, float against
// double kernels, and channel independence.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "source/quarnel/quarnelcore.h"

namespace Corvane::Lyr::Quarnel {
namespace {

struct Settings {
    double mode = 0.0, depth = 0.5, divider = 0.0, mix = 1.0, output = 1.0;
};

Coefficients coefficientsFor(const Settings& s)
{
    Coefficients k;
    k.applyParameter(kOutputId, s.output);
    k.applyParameter(kMixId, s.mix);
    k.applyParameter(kModeId, s.mode);
    k.applyParameter(kDepthId, s.depth);
    k.applyParameter(kSampleDividerId, s.divider);
    return k;
}

double modeValue(int mode) { return mode / 4.0; }
double depthValue(int bits) { return bits / 24.0; }
double dividerValue(int d) { return std::sqrt((d - 1) / 64.0); }

std::vector<double> sine(int n, double frequency, double amplitude, double rate = 48000.0)
{
    std::vector<double> v(n);
    for (int i = 0; i < n; ++i)
        v[i] = amplitude * std::sin(2.0 * std::numbers::pi * frequency * i / rate);
    return v;
}

// Runs N channels through one kernel state in chunks of `chunk` samples.
template <typename T, int N>
std::vector<std::vector<T>> render(const Coefficients& k, const std::vector<std::vector<T>>& input,
                                   int chunk = 8, ChannelState<T, N>* external = nullptr)
{
    ChannelState<T, N> local;
    ChannelState<T, N>& state = external ? *external : local;
    const int n = int(input[0].size());
    std::vector<std::vector<T>> output(N, std::vector<T>(n));
    for (int done = 0; done < n;) {
        const int m = std::min(chunk, n - done);
        std::array<const T*, N> in;
        std::array<T*, N> out;
        for (int c = 0; c < N; ++c) {
            in[c] = input[c].data() + done;
            out[c] = output[c].data() + done;
        }
        renderSubBlock<T, N>(state, k, in, out, m);
        done += m;
    }
    return output;
}

template <typename T>
std::vector<T> mono(const std::vector<double>& x, const Coefficients& k, int chunk = 8)
{
    std::vector<std::vector<T>> in{std::vector<T>(x.begin(), x.end())};
    return render<T, 1>(k, in, chunk)[0];
}

double powerDb(const std::vector<double>& v)
{
    double sum = 0.0;
    for (double s : v)
        sum += s * s;
    return 10.0 * std::log10(sum / v.size());
}

TEST(QuarnelCoefficients, ParameterMappings)
{
    struct Case { uint32_t id; double v; int32_t expected; };
    const Case cases[] = {
        {kModeId, 0.0, 0}, {kModeId, 0.2499, 0}, {kModeId, 0.25, 1}, {kModeId, 0.5, 2}, {kModeId, 0.75, 3},
        {kModeId, 1.0, 3}, {kSampleDividerId, 0.0, 1}, {kSampleDividerId, 0.0625, 1},
        {kSampleDividerId, 0.125, 2}, {kSampleDividerId, 0.5, 17}, {kSampleDividerId, 1.0, 65},
    };
    for (const Case& c : cases) {
        Coefficients k;
        k.applyParameter(c.id, c.v);
        EXPECT_EQ(c.id == kModeId ? k.mode : k.divider, c.expected) << "id " << c.id << " value " << c.v;
    }
    Coefficients k;
    k.applyParameter(kDepthId, 1.0);
    EXPECT_EQ(k.scale, 16777216.0);
    k.applyParameter(kDepthId, 0.0);
    EXPECT_EQ(k.scale, 1.0);
    k.applyParameter(kSampleDividerId, 0.5);
    EXPECT_EQ(k.inverseDivider, 1.0 / 17.0);
}

// Depth's scales made ahead are the ones its values give, whatever the ramp does next:
// glides up and down, a slope that changes, a short sub-block, a settled ramp.
TEST(QuarnelCoefficients, DepthScalesMadeAheadAreTheScalesOfTheValues)
{
    struct Step {
        double length; // samples of the sub-block
        double slope;  // per sample
    };
    const std::vector<Step> steps = {{8, 1e-3}, {8, 1e-3}, {8, 1e-3}, {8, 1e-3}, {8, 1e-3}, {8, -3e-4},
                                     {8, -3e-4}, {5, -3e-4}, {8, -3e-4}, {8, 0.0}, {8, 0.0},  {8, 2.5e-3}};
    Coefficients ahead;
    double v = 0.3;
    ahead.applyDepth(v, 0.0);
    for (int pass = 0; pass < 10; ++pass) {
        for (const Step& s : steps) {
            v += s.length * s.slope; // the ramp's advance
            ahead.applyDepth(v, 8 * s.slope);
            Coefficients direct;
            direct.applyParameter(kDepthId, v);
            ASSERT_EQ(ahead.scale, direct.scale) << v;
            ASSERT_EQ(ahead.inverseScale, direct.inverseScale) << v;
        }
    }
}

TEST(QuarnelCoefficients, ValuesOutsideTheRangeGiveValidIndices)
{
    for (double v : {-1.0, -1e300, 2.0, 1e300, std::nan("")}) {
        Coefficients k;
        k.applyParameter(kModeId, v);
        k.applyParameter(kSampleDividerId, v);
        EXPECT_GE(k.mode, 0);
        EXPECT_LE(k.mode, 3);
        EXPECT_GE(k.divider, 1);
        EXPECT_LE(k.divider, 65);
    }
}

TEST(QuarnelCoefficients, GainsFollowMixOutputAndBypass)
{
    Coefficients k = coefficientsFor({.mix = 0.25, .output = 0.5});
    EXPECT_DOUBLE_EQ(k.wet, 0.125);
    EXPECT_DOUBLE_EQ(k.dry, 0.375);
    k.applyBypass(0.0);
    EXPECT_DOUBLE_EQ(k.wet, 0.125);
    EXPECT_DOUBLE_EQ(k.dry, 0.375);
    k.applyBypass(1.0);
    EXPECT_EQ(k.wet, 0.0);
    EXPECT_EQ(k.dry, 1.0);
    k = coefficientsFor({.mix = 0.7, .output = 0.0});
    EXPECT_EQ(k.wet, 0.0);
    EXPECT_EQ(k.dry, 0.0);
}

// Truncation with steps of 2^-bits has the error power of a rounding quantiser of `bits`
// bits over the range -1..1, so a full-scale sine keeps the textbook distance to its noise.
TEST(QuarnelCore, QuantisationNoiseFollowsDepth)
{
    const std::vector<double> x = sine(48000, 997.0, 1.0);
    for (int bits : {6, 8, 12, 16}) {
        const Coefficients k = coefficientsFor({.depth = depthValue(bits)});
        const std::vector<double> y = mono<double>(x, k);
        const std::vector<float> yf = mono<float>(x, k);
        std::vector<double> e(x.size()), ef(x.size());
        for (size_t i = 0; i < x.size(); ++i) {
            e[i] = y[i] - x[i];
            ef[i] = yf[i] - float(x[i]);
        }
        const double expected = 6.02 * bits + 1.76;
        EXPECT_NEAR(powerDb(x) - powerDb(e), expected, 0.5) << bits << " bits";
        EXPECT_NEAR(powerDb(x) - powerDb(ef), expected, 0.5) << bits << " bits, float";
    }
}

TEST(QuarnelCore, QuantiserRoundsTowardZero)
{
    const Coefficients k = coefficientsFor({.depth = 0.0});
    const std::vector<double> y = mono<double>({0.9, -0.9, 1.5, -1.5, 0.0}, k);
    EXPECT_EQ(y, (std::vector<double>{0.0, 0.0, 1.0, -1.0, 0.0}));
}

TEST(QuarnelCore, DividerHoldsEachCaptureOnAllChannels)
{
    for (int d : {1, 2, 4, 17, 65}) {
        Coefficients k = coefficientsFor({.depth = depthValue(8), .divider = dividerValue(d)});
        ASSERT_EQ(k.divider, d);
        // Values on the 8-bit grid pass the quantiser unchanged, so only the hold shows.
        std::vector<std::vector<double>> in(3, std::vector<double>(300));
        for (int c = 0; c < 3; ++c)
            for (int i = 0; i < 300; ++i)
                in[c][i] = ((i * 37 + c * 11) % 200 - 100) / 256.0;
        const auto out = render<double, 3>(k, in, 7);
        for (int c = 0; c < 3; ++c)
            for (int i = 0; i < 300; ++i)
                ASSERT_EQ(out[c][i], in[c][i - i % d]) << "divider " << d << " channel " << c << " sample " << i;
    }
}

TEST(QuarnelCore, InterpolatedHoldLagsOneCapture)
{
    // Divider 1: the weight is 1 on every sample, so the output is the input one sample late.
    std::vector<double> x(64);
    for (int i = 0; i < 64; ++i)
        x[i] = (i % 9 - 4) / 256.0;
    Coefficients k = coefficientsFor({.mode = modeValue(1), .depth = depthValue(8)});
    std::vector<double> y = mono<double>(x, k);
    EXPECT_EQ(y[0], 0.0);
    for (int i = 1; i < 64; ++i)
        ASSERT_EQ(y[i], x[i - 1]);

    // Divider 4: from the capture before the latest towards the latest, 3/4 of the way at most.
    k = coefficientsFor({.mode = modeValue(1), .depth = 1.0, .divider = dividerValue(4)});
    std::vector<double> step(16, 1.0);
    y = mono<double>(step, k);
    const double expected[8] = {0.0, 0.25, 0.5, 0.75, 1.0, 1.0, 1.0, 1.0};
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(y[i], expected[i], 1e-7) << i;
}

TEST(QuarnelCore, DeltaModeMovesInWholeSteps)
{
    // Depth 0: the steps are 1 wide, so a signal within -1..1 never moves the delta value.
    const std::vector<double> x = sine(500, 440.0, 0.99);
    for (int mode : {2, 3}) {
        ChannelState<double, 1> s;
        const Coefficients k = coefficientsFor({.mode = modeValue(mode), .depth = 0.0});
        std::vector<std::vector<double>> in{x};
        const auto out = render<double, 1>(k, in, 8, &s);
        for (double v : out[0])
            ASSERT_EQ(v, 0.0);
        EXPECT_EQ(s.last[0], 0.0);
    }
    // At a fine depth the delta quantiser tracks the signal within one step.
    const Coefficients k = coefficientsFor({.mode = modeValue(2), .depth = depthValue(12)});
    const std::vector<double> y = mono<double>(x, k);
    for (size_t i = 0; i < x.size(); ++i)
        ASSERT_NEAR(y[i], x[i], 1.0 / 4096.0);
}

TEST(QuarnelCore, MixAndOutputScaleTheTwoPaths)
{
    const std::vector<double> x = sine(256, 300.0, 0.8);
    // Depth 0 leaves nothing of the processed signal, so what remains is the dry path.
    const Coefficients dry = coefficientsFor({.depth = 0.0, .mix = 0.0, .output = 0.5});
    const std::vector<double> y = mono<double>(x, dry);
    for (size_t i = 0; i < x.size(); ++i)
        ASSERT_DOUBLE_EQ(y[i], 0.5 * x[i]);
    const Coefficients silent = coefficientsFor({.depth = 1.0, .mix = 0.6, .output = 0.0});
    for (double v : mono<double>(x, silent))
        ASSERT_EQ(v, 0.0);
}

TEST(QuarnelCore, ChunkingDoesNotChangeTheSound)
{
    const std::vector<double> x = sine(1000, 1234.0, 0.9);
    for (int mode = 0; mode < 4; ++mode) {
        const Coefficients k = coefficientsFor({.mode = modeValue(mode), .depth = depthValue(10), .divider = dividerValue(5)});
        EXPECT_EQ(mono<float>(x, k, 1), mono<float>(x, k, 1000)) << "mode " << mode;
        EXPECT_EQ(mono<double>(x, k, 3), mono<double>(x, k, 8)) << "mode " << mode;
    }
}

// At full depth a quantiser step is finer than float precision near full scale, so the float
// and double kernels must agree to float precision in every mode.
TEST(QuarnelCore, FloatAndDoubleKernelsAgree)
{
    std::vector<double> x = sine(4000, 1500.0, 0.9);
    for (double& v : x)
        v = float(v);
    for (int mode = 0; mode < 4; ++mode)
        for (int d : {1, 4, 13}) {
            const Coefficients k = coefficientsFor({.mode = modeValue(mode), .depth = 1.0, .divider = dividerValue(d), .mix = 0.7});
            const std::vector<float> yf = mono<float>(x, k);
            const std::vector<double> yd = mono<double>(x, k);
            double worst = 0.0;
            for (size_t i = 0; i < x.size(); ++i)
                worst = std::max(worst, std::abs(double(yf[i]) - yd[i]));
            EXPECT_LT(worst, 4e-7) << "mode " << mode << " divider " << d;
        }
}

// The float kernel rounds the interpolation weight 2/3 to float (11184811 / 2^24), the double
// kernel keeps it (just under 11184810.67 / 2^24); at full depth the quantiser shows the difference.
TEST(QuarnelCore, FloatKernelRoundsTheWeightToFloat)
{
    const Coefficients k = coefficientsFor({.mode = modeValue(1), .depth = 1.0, .divider = dividerValue(3)});
    const std::vector<double> x = {1, 1, 1, 0, 0, 0};
    const std::vector<float> yf = mono<float>(x, k);
    const std::vector<double> yd = mono<double>(x, k);
    EXPECT_EQ(yf[3], 1.0f);
    EXPECT_EQ(yf[4], float(11184811.0 / 16777216.0));
    EXPECT_EQ(yd[4], 11184810.0 / 16777216.0);
}

template <int N>
void expectChannelsIndependent()
{
    const int n = 700;
    std::vector<std::vector<float>> in(N, std::vector<float>(n));
    for (int c = 0; c < N; ++c) {
        const std::vector<double> s = sine(n, 200.0 + 331.0 * c, 0.3 + 0.1 * c);
        std::copy(s.begin(), s.end(), in[c].begin());
    }
    for (int mode = 0; mode < 4; ++mode) {
        const Coefficients k = coefficientsFor({.mode = modeValue(mode), .depth = depthValue(7), .divider = dividerValue(3), .mix = 0.8});
        const auto out = render<float, N>(k, in);
        for (int c = 0; c < N; ++c) {
            std::vector<std::vector<float>> one{in[c]};
            EXPECT_EQ(out[c], (render<float, 1>(k, one)[0])) << N << " channels, channel " << c << ", mode " << mode;
        }
    }
}

TEST(QuarnelCore, OneToSixChannelsAreIndependent)
{
    expectChannelsIndependent<1>();
    expectChannelsIndependent<2>();
    expectChannelsIndependent<3>();
    expectChannelsIndependent<4>();
    expectChannelsIndependent<5>();
    expectChannelsIndependent<6>();
}

// Changing mode between sub-blocks, with the state kept, makes no click: the output moves from
// one sample to the next at most twice as far as the input (the interpolated modes lag by one
// capture, so switching into or out of them skips one sample) plus a quantiser step.
TEST(QuarnelCore, ModeChangesDoNotClick)
{
    const std::vector<double> x = sine(4096, 150.0, 0.9);
    double ownJump = 0.0;
    for (size_t i = 1; i < x.size(); ++i)
        ownJump = std::max(ownJump, std::abs(x[i] - x[i - 1]));
    const double step = 1.0 / 65536.0;
    for (int from = 0; from < 4; ++from)
        for (int to = 0; to < 4; ++to) {
            ChannelState<double, 1> s;
            std::vector<double> y(x.size());
            for (int block = 0; block < 512; ++block) {
                const int mode = (block / 13) % 2 ? to : from;
                const Coefficients k = coefficientsFor({.mode = modeValue(mode), .depth = depthValue(16), .mix = 0.5});
                renderSubBlock<double, 1>(s, k, {x.data() + 8 * block}, {y.data() + 8 * block}, 8);
            }
            double worst = 0.0;
            for (size_t i = 1; i < y.size(); ++i)
                worst = std::max(worst, std::abs(y[i] - y[i - 1]));
            EXPECT_LE(worst, 2 * ownJump + 2 * step) << "mode " << from << " <-> " << to;
        }
}

TEST(QuarnelCore, HugeInputsDoNotFault)
{
    const std::vector<double> x = {1e300, -1e300, INFINITY, -INFINITY, std::nan(""), 200.0, 0.5};
    for (int mode = 0; mode < 4; ++mode) {
        const Coefficients k = coefficientsFor({.mode = modeValue(mode), .depth = 1.0});
        (void)mono<double>(x, k);
        (void)mono<float>(x, k);
    }
}

} // namespace
} // namespace Corvane::Lyr::Quarnel
