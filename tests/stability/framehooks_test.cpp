// The kernel frame's part in recovery and silence: a one-pole kernel on the frame shows
// that its state is checked once per rendered block (not per sample or sub-block) and
// restarts from silence once NaN got in, and that a rendered block assigns the output
// silence flags of its channels while a declined one leaves them to the pass-through.
#include "framework/processor/kernelframe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "framework/processor/parameterrampset.h"
#include "tools/hostobjects/processblock.h"

namespace Corvane::Lyr {
namespace {

constexpr uint32_t kCoefficientId = 0;
constexpr uint32_t kBypassId = 1;

// y = x + a y: a state that NaN never leaves by itself.
template <class T, int N>
class OnePoleKernel : public KernelFrame<OnePoleKernel<T, N>, T, N> {
    using Frame = KernelFrame<OnePoleKernel<T, N>, T, N>;

public:
    explicit OnePoleKernel(LYR3::Processor::ParameterRampSet& ramps) : Frame(ramps, kBypassId) {}

    void applyParameter(uint32_t id, const LYR3::Processor::ParameterRamp& ramp)
    {
        if (id == kCoefficientId)
            a = ramp.currentValue();
    }
    void updateGains(double) {}
    void renderSubBlock(const typename Frame::InputChannels& in, const typename Frame::OutputChannels& out, int32_t n)
    {
        for (int c = 0; c < N; ++c)
            for (int32_t i = 0; i < n; ++i)
                out[c][i] = y[c] = static_cast<T>(in[c][i] + a * y[c]);
    }
    bool stateIsFinite() const
    {
        ++checks;
        for (T v : y)
            if (!std::isfinite(v))
                return false;
        return true;
    }
    void clearState()
    {
        ++clears;
        for (T& v : y)
            v = 0;
    }

    double a = 0.5;
    T y[N] = {};
    mutable int checks = 0;
    int clears = 0;
};

struct FrameHooks : ::testing::Test {
    FrameHooks()
    {
        ramps.setDefault(kCoefficientId, 0.5);
        ramps.setDefault(kBypassId, 0.0);
        ramps.reserveChanged();
        kernel.applyAllParameters(ramps);
    }
    // A block of n samples of x on both channels; true when the kernel rendered it.
    bool process(int32_t n, float x, uint64_t outputFlags = 0, uint64_t inputFlags = 0)
    {
        for (int c = 0; c < 2; ++c)
            for (int32_t i = 0; i < n; ++i)
                block.input32(c)[i] = x;
        block.setInputSilence(inputFlags);
        block.beginBlock(n);
        block.data().outputs[0].silenceFlags = outputFlags;
        return kernel.processBlock(block.data(), ramps);
    }
    void moveCoefficient(double to)
    {
        auto& r = *ramps.find(kCoefficientId);
        if (r.queueValue(to, to, 400))
            ramps.markChanged(kCoefficientId, r);
    }

    LYR3::Processor::ParameterRampSet ramps;
    OnePoleKernel<float, 2> kernel{ramps};
    LYR3::Host::ProcessBlock block{LYR3::kSample32, 2, 2, 512};
};

TEST_F(FrameHooks, StateIsCheckedOncePerRenderedBlock)
{
    ASSERT_TRUE(process(512, 0.25f));
    EXPECT_EQ(kernel.checks, 1);
    // 64 sub-blocks while a ramp moves: still one check.
    moveCoefficient(0.9);
    ASSERT_TRUE(process(512, 0.25f));
    EXPECT_EQ(kernel.checks, 2);
    // Declined blocks render nothing and check nothing.
    EXPECT_FALSE(process(512, 0.0f, 0, 0b11));
    EXPECT_FALSE(process(0, 0.0f));
    EXPECT_EQ(kernel.checks, 2);
    EXPECT_EQ(kernel.clears, 0);
}

TEST_F(FrameHooks, NaNInTheStateRestartsItFromSilenceAtTheBlockEnd)
{
    ASSERT_TRUE(process(64, 0.25f));
    ASSERT_TRUE(process(64, std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(kernel.clears, 1);
    EXPECT_EQ(kernel.y[0], 0.0f);
    ASSERT_TRUE(process(64, 0.25f));
    // From silence: 0.25, 0.375, ...
    EXPECT_EQ(block.output32(0)[0], 0.25f);
    EXPECT_EQ(block.output32(1)[1], 0.375f);
    EXPECT_EQ(kernel.clears, 1);
}

TEST_F(FrameHooks, RenderedBlockAssignsTheSilenceFlagsOfItsChannels)
{
    // The host's reused record still says silent: the channels the kernel wrote are not.
    ASSERT_TRUE(process(64, 0.25f, ~uint64_t{0}));
    EXPECT_EQ(block.data().outputs[0].silenceFlags & 0b11, 0u);
    // A declined block leaves the flags to the pass-through.
    EXPECT_FALSE(process(64, 0.0f, 0b01, 0b11));
    EXPECT_EQ(block.data().outputs[0].silenceFlags, 0b01u);
}

} // namespace
} // namespace Corvane::Lyr
