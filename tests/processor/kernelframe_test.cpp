/*
 * Checks the block loop shared by kernels, using a small gain effect that counts its render calls.
 * While a ramp moves, a block is cut into sub-blocks of up to 8 samples with the ramps advanced in
 * between; with everything at rest it is rendered in one call. Empty, silent, fully bypassed or
 * unsuitable blocks are declined. In the empty, silent and bypassed cases the queued parameter
 * changes still take effect.
 */
#include "framework/processor/kernelframe.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/toyeffect.h"
#include "tools/hostobjects/processblock.h"

using Corvane::Lyr::Toy::kBypass;
using Corvane::Lyr::Toy::kGain;
using Corvane::Lyr::Toy::KernelProcessor;
using LYR3::Host::ProcessBlock;
using LYR3::Processor::ParameterRampSet;

namespace {

struct KernelFixture : ::testing::Test {
    KernelFixture()
    {
        // Both parameters are set before applyAllParameters hands them to the kernel. ramps is
        // declared ahead of kernel, since the kernel's initializer already uses it.
        ramps.setDefault(kGain, 0.5);
        ramps.setDefault(kBypass, 0.0);
        ramps.reserveChanged();
        kernel.applyAllParameters(ramps);
        kernel.bypassLog = &log;
    }
    void queue(uint32_t id, double v, int32_t length)
    {
        // The id must be one of the two set in the constructor; find answers null for an unknown
        // id, and the result is dereferenced here.
        auto& r = *ramps.find(id);
        if (r.queueValue(v, v, length))
            ramps.markChanged(id, r);
    }
    void fillRamp(ProcessBlock& b)
    {
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < b.maxSamples(); ++i)
                b.input32(c)[i] = 0.25f + 0.001f * static_cast<float>(i);
    }

    ParameterRampSet ramps;
    KernelProcessor<float, 2> kernel{ramps};
    std::vector<double> log;
};

} // namespace

TEST_F(KernelFixture, BypassRampMovesTwiceEachSubBlock)
{
    queue(kBypass, 1.0, 441);
    ProcessBlock b(LYR3::kSample32, 2, 2, 512);
    fillRamp(b);
    b.beginBlock(512);
    ASSERT_TRUE(kernel.processBlock(b.data(), ramps));
    ASSERT_EQ(log.size(), 64u);
    for (int k = 1; k <= 64; ++k) {
        // A sub-block moves the ramp 8 samples before the value is logged and 8 more after it, so
        // entry k stands at 16k - 8 samples. Entry 28 gives 440 / 441; the second move then passes
        // 441, and entry 29 is 1. That is why the fade ends at sample 28 * 8 = 224.
        const double expected = k <= 28 ? (16.0 * k - 8.0) / 441.0 : 1.0;
        EXPECT_NEAR(log[k - 1], expected, 1e-12) << "sub-block " << k;
    }
    // From sample 224 on the bypass is complete: the output is the input.
    for (int i = 224; i < 512; ++i)
        ASSERT_EQ(b.output32(0)[i], b.input32(0)[i]) << i;
    // Before it the gain blends from 0.5 towards 1.
    EXPECT_NEAR(b.output32(0)[0], b.input32(0)[0] * (0.5 + 0.5 * 8.0 / 441.0), 1e-6);
    EXPECT_TRUE(kernel.bypass().isSettled());
    EXPECT_EQ(ramps.changedCount(), 0);
}

TEST_F(KernelFixture, ThirteenSamplesWhileMovingAreTwoSubBlocks)
{
    queue(kGain, 0.9, 441);
    ProcessBlock b(LYR3::kSample32, 2, 2, 13);
    b.beginBlock(13);
    ASSERT_TRUE(kernel.processBlock(b.data(), ramps));
    // 13 samples split into 8 and 5. The ramp moves by the real lengths, 13 in total, not by two
    // full sub-blocks.
    EXPECT_EQ(kernel.renderCalls, 2);
    EXPECT_EQ(kernel.processedSamples, 13);
    EXPECT_NEAR(kernel.gain, 0.5 + 0.4 * 13.0 / 441.0, 1e-12);
}

TEST_F(KernelFixture, NothingMovingRendersTheBlockInOneCall)
{
    ProcessBlock b(LYR3::kSample32, 2, 2, 256);
    b.fillInput(0.5);
    b.beginBlock(256);
    ASSERT_TRUE(kernel.processBlock(b.data(), ramps));
    EXPECT_EQ(kernel.renderCalls, 1);
    EXPECT_TRUE(log.empty());
    EXPECT_FLOAT_EQ(b.output32(1)[255], 0.25f);
}

TEST_F(KernelFixture, EmptyBlockFlushesEveryChangedRamp)
{
    queue(kGain, 0.9, 441);
    ProcessBlock b(LYR3::kSample32, 2, 2, 16);
    b.beginBlock(0);
    EXPECT_FALSE(kernel.processBlock(b.data(), ramps));
    // No samples means no glide, so the gain goes straight to its target.
    EXPECT_EQ(kernel.gain, 0.9);
    EXPECT_EQ(ramps.changedCount(), 0);
    EXPECT_EQ(kernel.renderCalls, 0);
}

TEST_F(KernelFixture, SettledFullBypassDeclinesAndFreezesTheDsp)
{
    ramps.find(kBypass)->setImmediate(1.0);
    // The gain is moving while bypass rests at 1, so this shows that a moving ramp alone does not
    // make a bypassed kernel render.
    queue(kGain, 0.9, 441);
    ProcessBlock b(LYR3::kSample32, 2, 2, 100);
    b.beginBlock(100);
    EXPECT_FALSE(kernel.processBlock(b.data(), ramps));
    EXPECT_EQ(kernel.processedSamples, 0);
    EXPECT_NEAR(kernel.gain, 0.5 + 0.4 * 100.0 / 441.0, 1e-12); // ramps still advance
}

TEST_F(KernelFixture, SilentInputIsDeclinedAndRampsAdvance)
{
    queue(kGain, 0.9, 441);
    ProcessBlock b(LYR3::kSample32, 2, 2, 64);
    b.setInputSilence(0x3);
    b.beginBlock(64);
    EXPECT_FALSE(kernel.processBlock(b.data(), ramps));
    EXPECT_EQ(kernel.processedSamples, 0);
    // Declined blocks advance the ramps once over their length: 64 samples of 441, not twice as
    // the bypass does while rendering.
    EXPECT_NEAR(kernel.gain, 0.5 + 0.4 * 64.0 / 441.0, 1e-12);
    b.setInputSilence(0x1); // one channel sounding: processed
    b.beginBlock(64);
    EXPECT_TRUE(kernel.processBlock(b.data(), ramps));
}

TEST_F(KernelFixture, BlocksWithoutTheKernelsChannelsAreDeclinedUntouched)
{
    struct Case {
        int32_t sampleSize, inputs, outputs;
    };
    // The kernel is built for two float channels, so these blocks fail on missing channels or, in
    // the last case, on the sample size.
    for (const Case c : {Case{LYR3::kSample32, 0, 0}, Case{LYR3::kSample32, 1, 1}, Case{LYR3::kSample32, 2, 1},
                         Case{LYR3::kSample64, 2, 2}}) {
        ProcessBlock b(c.sampleSize, c.inputs, c.outputs, 32);
        b.beginBlock(32);
        EXPECT_FALSE(kernel.processBlock(b.data(), ramps)) << c.inputs << " " << c.outputs;
    }
    EXPECT_EQ(kernel.processedSamples, 0);
    // A block with no bus at all.
    LYR3::ProcessData d{};
    // The sample size and count are valid, so the missing buses alone are the ground for
    // declining.
    d.symbolicSampleSize = LYR3::kSample32;
    d.sampleCount = 32;
    EXPECT_FALSE(kernel.processBlock(d, ramps));
}
