/*
 * Drives `processEntry` with host blocks and checks how parameter points become ramp segments and
 * what reaches the output. Loaded values are queued first and host points after them; a kernel
 * then renders in sub-blocks while the ramps advance. Without a kernel, or when it declines, the
 * input is passed through. The fixture's ramps and hand-over are the state shared between calls
 * within a test, and gtest builds a new fixture for each test.
 */
#include "framework/processor/processentry.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

#include "tests/support/toyeffect.h"
#include "tools/hostobjects/processblock.h"

using Corvane::Lyr::Toy::kBypass;
using Corvane::Lyr::Toy::kGain;
using Corvane::Lyr::Toy::KernelProcessor;
using LYR3::Host::ProcessBlock;
using LYR3::Processor::ParameterHandOver;
using LYR3::Processor::ParameterRampSet;
using LYR3::Processor::processEntry;

namespace {

struct EntryFixture : ::testing::Test {
    EntryFixture()
    {
        ramps.setDefault(kGain, 0.5);
        ramps.setDefault(kBypass, 0.0);
        ramps.reserveChanged();
    }
    // Queues the block's host points without a kernel, so the ramps hold them unplayed.
    void queueOnly(ProcessBlock& b)
    {
        // With 0 samples there is no audio to pass through either, so the queue is all that
        // changes.
        b.beginBlock(0);
        processEntry<float>(ramps, handOver, nullptr, b.data());
    }
    const LYR3::Processor::ParameterRamp& gain() { return *ramps.find(kGain); }

    ParameterRampSet ramps;
    ParameterHandOver handOver;
    ProcessBlock block{LYR3::kSample32, 2, 2, 512};
};

} // namespace

TEST_F(EntryFixture, PointSegmentsLastTheirDistanceButAtLeastTheMinimum)
{
    struct Case {
        std::vector<int32_t> offsets;
        std::vector<int32_t> lengths;
    };
    // A length is the distance from the point before, or from the block start for the first.
    // Offsets 0 and 100 give 0, raised to the minimum of 8, and 100; offsets 100, 200 and 300 give
    // 100 each.
    for (const Case& c : {Case{{0, 100}, {8, 100}}, Case{{100, 200, 300}, {100, 100, 100}}}) {
        // Drops the segments left by the previous case, so the count starts again from the head
        // alone.
        ramps.find(kGain)->setImmediate(0.5);
        block.clearInputs();
        for (size_t i = 0; i < c.offsets.size(); ++i)
            block.inputChanges().add(kGain, c.offsets[i], 0.1 * static_cast<double>(i + 1));
        queueOnly(block);
        ASSERT_EQ(gain().queuedCount(), static_cast<int>(c.offsets.size()) + 1);
        for (size_t i = 0; i < c.lengths.size(); ++i)
            EXPECT_EQ(gain().segmentAt(static_cast<int>(i) + 1).remaining, c.lengths[i]);
        EXPECT_TRUE(ramps.isChanged(kGain));
    }
}

TEST_F(EntryFixture, HostPointAtZeroGlidesOverTheMinimumLength)
{
    // Stretches the point at offset 0, whose distance is 0, over the whole 441-sample block.
    ramps.find(kGain)->minimumLength = 441;
    KernelProcessor<float, 2> kernel(ramps);
    kernel.applyAllParameters(ramps);
    block.inputChanges().add(kGain, 0, 0.9);
    // With an input of 1.0 the output samples are the gain itself.
    block.fillInput(1.0);
    block.beginBlock(441);
    processEntry<float>(ramps, handOver, &kernel, block.data());
    // Each sub-block renders with the value reached at its end.
    EXPECT_NEAR(block.output32(0)[0], 0.5 + 0.4 * 8.0 / 441.0, 1e-6);
    // 440 is 55 * 8, so this sample is a sub-block of its own, rendered with the value at the
    // glide's end.
    EXPECT_NEAR(block.output32(0)[440], 0.9, 1e-6);
    EXPECT_EQ(gain().currentValue(), 0.9);
}

TEST_F(EntryFixture, SeventyPointsKeepSixtyFourSegments)
{
    for (int i = 1; i <= 70; ++i)
        block.inputChanges().add(kGain, i, i / 100.0);
    queueOnly(block);
    ASSERT_EQ(gain().queuedCount(), 64);
    // Index 0 is the old head, so points 1 to 62 sit at their own numbers and the last slot ends
    // with point 70.
    EXPECT_EQ(gain().segmentAt(62).target, 0.62);
    EXPECT_EQ(gain().segmentAt(63).target, 0.70);
}

TEST_F(EntryFixture, EmptyBlockAfterAHostChangeFlushes)
{
    KernelProcessor<float, 2> kernel(ramps);
    block.inputChanges().add(kGain, 0, 0.8);
    block.fillOutput(7.0);
    // No samples means no advance to play the glide, so with a kernel present the ramp must settle
    // and hand over 0.8 at once.
    block.beginBlock(0);
    processEntry<float>(ramps, handOver, &kernel, block.data());
    EXPECT_TRUE(gain().isSettled());
    EXPECT_EQ(kernel.gain, 0.8);
    EXPECT_EQ(block.output32(0)[0], 7.0f); // nothing copied
}

TEST_F(EntryFixture, LoadedValueIsQueuedBeforeTheHostPoint)
{
    ramps.find(kGain)->minimumLength = 100;
    handOver.publish({{kGain, 0.3}, {77, 0.4}}); // 77 has no ramp
    block.inputChanges().add(kGain, 0, 0.7);
    queueOnly(block);
    ASSERT_EQ(gain().queuedCount(), 3);
    // The order decides the outcome: the host's point is the newest target, so the ramp ends at
    // 0.7 and not at the loaded 0.3.
    EXPECT_EQ(gain().segmentAt(1).target, 0.3);
    EXPECT_EQ(gain().segmentAt(1).remaining, 100);
    EXPECT_EQ(gain().segmentAt(2).target, 0.7);
    EXPECT_EQ(ramps.size(), 2u);
}

TEST_F(EntryFixture, DeclinedBlockPassesInputAndSilenceThrough)
{
    ramps.find(kBypass)->setImmediate(1.0);
    KernelProcessor<float, 2> kernel(ramps);
    for (int i = 0; i < 64; ++i) {
        block.input32(0)[i] = static_cast<float>(i);
        block.input32(1)[i] = 0.0f;
    }
    // Bit n stands for channel n, so this marks channel 1, the one filled with zeros.
    block.setInputSilence(0x2);
    block.beginBlock(64);
    processEntry<float>(ramps, handOver, &kernel, block.data());
    for (int i = 0; i < 64; ++i) {
        ASSERT_EQ(block.output32(0)[i], block.input32(0)[i]);
        ASSERT_EQ(block.output32(1)[i], 0.0f);
    }
    EXPECT_EQ(block.outputSilence(), 0x2u);
}

TEST_F(EntryFixture, WithoutAKernelEveryBlockPassesThrough)
{
    ProcessBlock b(LYR3::kSample64, 2, 2, 32);
    for (int i = 0; i < 32; ++i)
        b.input64(1)[i] = 0.125 * i;
    b.beginBlock(32);
    processEntry<double>(ramps, handOver, nullptr, b.data());
    for (int i = 0; i < 32; ++i)
        ASSERT_EQ(b.output64(1)[i], 0.125 * i);
}

TEST_F(EntryFixture, PassThroughNeverCopiesMoreChannelsThanBothBusesHave)
{
    // Two input channels but one output channel: copying two would write past the output bus.
    ProcessBlock b(LYR3::kSample32, 2, 1, 16);
    b.fillInput(0.5);
    b.beginBlock(16);
    processEntry<float>(ramps, handOver, nullptr, b.data());
    EXPECT_EQ(b.output32(0)[15], 0.5f);
    // A block whose declared sample size differs from the entry's is not copied.
    ProcessBlock d(LYR3::kSample64, 2, 2, 16);
    d.fillInput(0.5);
    d.fillOutput(0.0);
    d.beginBlock(16);
    processEntry<float>(ramps, handOver, nullptr, d.data());
    EXPECT_EQ(d.output64(0)[0], 0.0);
}

// Hosts reuse one process data record: flags from an earlier block must not survive.
TEST_F(EntryFixture, PassThroughAssignsTheOutputSilenceFlags)
{
    ProcessBlock b(LYR3::kSample32, 2, 2, 16);
    b.fillInput(0.5);
    b.beginBlock(16);
    b.setInputSilence(0x2);
    b.data().outputs[0].silenceFlags = ~uint64_t{0};
    processEntry<float>(ramps, handOver, nullptr, b.data());
    // Bits are assigned for the two copied channels; bits 2 to 63 keep the ones set above.
    EXPECT_EQ(b.outputSilence(), ~uint64_t{0} & ~uint64_t{0x1}); // channel 0 sounds, 1 is silent
    b.beginBlock(16);
    b.setInputSilence(0);
    // The reverse case: a stale silent bit on a sounding channel has to be cleared.
    b.data().outputs[0].silenceFlags = 0x1;
    processEntry<float>(ramps, handOver, nullptr, b.data());
    EXPECT_EQ(b.outputSilence(), 0u);
}

TEST_F(EntryFixture, ExtremeOffsetsDoNotOverflow)
{
    // The distance between these offsets is 2^32 - 1, too large for a 32-bit int, so plain int
    // subtraction would overflow.
    block.inputChanges().add(kGain, INT_MIN, 0.1);
    block.inputChanges().add(kGain, INT_MAX, 0.2);
    queueOnly(block);
    EXPECT_EQ(gain().segmentAt(2).remaining, INT_MAX);
}

TEST_F(EntryFixture, HostPointsOutsideTheNormalizedRangeAreClampedAndNaNIsPassedOver)
{
    block.inputChanges().add(kGain, 0, std::numeric_limits<double>::quiet_NaN());
    block.inputChanges().add(kGain, 10, 7.5);
    block.inputChanges().add(kGain, 20, -std::numeric_limits<double>::infinity());
    queueOnly(block);
    // The head and two points: the NaN adds no segment, 7.5 is limited to 1 and minus infinity to
    // 0.
    ASSERT_EQ(gain().queuedCount(), 3);
    EXPECT_EQ(gain().segmentAt(1).target, 1.0);
    EXPECT_EQ(gain().segmentAt(2).target, 0.0);
}
