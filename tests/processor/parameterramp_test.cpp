/*
 * Tests a ramp that moves a value in straight lines through a queue of segments, and the set that
 * holds ramps by id. Targets are queued with a length in samples, then `advance` plays them,
 * passing samples left over from one segment to the next. A settled ramp still holds one segment
 * as its head, so queue counts are one higher than the number of targets waiting. The last test
 * covers the set's list of changed ids.
 */
#include "framework/processor/parameterramp.h"

#include <gtest/gtest.h>

#include "framework/processor/parameterrampset.h"

using LYR3::Processor::ParameterRamp;
using LYR3::Processor::ParameterRampSet;

TEST(ParameterRamp, NewRampIsSettledAtZeroWithLengthEight)
{
    ParameterRamp r;
    EXPECT_TRUE(r.isSettled());
    EXPECT_EQ(r.queuedCount(), 1);
    EXPECT_EQ(r.currentValue(), 0.0);
    EXPECT_EQ(r.normalizedValue(), 0.0);
    EXPECT_EQ(r.minimumLength, 8);
}

TEST(ParameterRamp, GlidesLinearlyOver441Samples)
{
    ParameterRamp r;
    r.minimumLength = 441;
    r.setImmediate(0.2);
    ASSERT_TRUE(r.queueValue(0.8, 0.8, r.minimumLength));
    const double slope = 0.6 / 441.0;
    for (int k = 1; k <= 441; ++k) {
        r.advance(1);
        ASSERT_NEAR(r.currentValue(), 0.2 + k * slope, 1e-12) << "sample " << k;
        ASSERT_EQ(r.isSettled(), k == 441) << "sample " << k;
    }
    // Exact equality: the end must be the target itself, not the sum of 441 rounded steps, and
    // further advances must not move it.
    EXPECT_EQ(r.currentValue(), 0.8);
    r.advance(100);
    EXPECT_EQ(r.currentValue(), 0.8);
}

TEST(ParameterRamp, SubBlockAdvancesReachTheValueAtTheSubBlockEnd)
{
    ParameterRamp r;
    r.setImmediate(0.0);
    r.queueValue(1.0, 1.0, 441);
    // 55 advances of 8 cover 440 of the 441 samples, so the next one overshoots by 7 and must stop
    // at the target.
    for (int k = 1; k <= 55; ++k) {
        r.advance(8);
        ASSERT_NEAR(r.currentValue(), 8.0 * k / 441.0, 1e-12);
    }
    r.advance(8); // samples 440..447: the segment ends inside
    EXPECT_TRUE(r.isSettled());
    EXPECT_EQ(r.currentValue(), 1.0);
}

TEST(ParameterRamp, EqualTargetQueuesNothing)
{
    ParameterRamp r;
    r.setImmediate(0.5);
    EXPECT_FALSE(r.queueValue(0.5, 0.5, 10));
    // Doubles near 0.5 lie about 1e-16 apart, so this sum rounds back to 0.5.
    EXPECT_FALSE(r.queueValue(0.5 + 1e-17, 0.5, 10));
    EXPECT_EQ(r.queuedCount(), 1);
    EXPECT_TRUE(r.queueValue(0.6, 0.6, 10));
    EXPECT_FALSE(r.queueValue(0.6, 0.6, 10)); // compared with the newest target
    EXPECT_EQ(r.queuedCount(), 2);
}

TEST(ParameterRamp, SeventyValuesKeepTheOldestSixtyThreeAndTheLatest)
{
    ParameterRamp r;
    r.setImmediate(0.0);
    for (int i = 1; i <= 70; ++i)
        EXPECT_TRUE(r.queueValue(i / 100.0, i / 100.0, 10));
    // The queue holds 64 segments, head included. Once it is full, a new target replaces the
    // newest one, so 0.63 to 0.69 give way to 0.70.
    ASSERT_EQ(r.queuedCount(), 64);
    EXPECT_EQ(r.segmentAt(0).target, 0.0); // the old head
    for (int i = 1; i <= 62; ++i)
        EXPECT_EQ(r.segmentAt(i).target, i / 100.0) << i;
    EXPECT_EQ(r.segmentAt(63).target, 0.70);
}

TEST(ParameterRamp, ShortSegmentsFinishWithinOneAdvanceAndHandOnTheOvershoot)
{
    ParameterRamp r;
    r.setImmediate(0.0);
    r.queueValue(0.1, 0.1, 3);
    r.queueValue(0.2, 0.2, 2);
    r.queueValue(0.9, 0.9, 100);
    r.advance(8);
    // 8 samples: 0 finish the settled head, 3 and 2 finish the short ones, 3 into the last.
    EXPECT_EQ(r.queuedCount(), 1);
    EXPECT_EQ(r.segmentAt(0).remaining, 97);
    // The last segment starts where the one before ended: (0.9 - 0.2) / 100 = 0.007 per sample, so
    // three samples reach 0.221.
    EXPECT_NEAR(r.slope(), 0.7 / 100.0, 1e-15);
    EXPECT_NEAR(r.currentValue(), 0.2 + 3 * 0.007, 1e-12);
    EXPECT_EQ(r.normalizedValue(), 0.9);
}

TEST(ParameterRamp, ZeroLengthSegmentJumpsWithoutDividingByZero)
{
    ParameterRamp r;
    r.setImmediate(0.3);
    r.queueValue(0.7, 0.7, 0);
    r.advance(1);
    EXPECT_TRUE(r.isSettled());
    EXPECT_EQ(r.currentValue(), 0.7);
}

TEST(ParameterRamp, SettleJumpsToTheNewestTarget)
{
    ParameterRamp r;
    r.queueValue(0.4, 0.4, 100);
    r.queueValue(0.6, 0.6, 100);
    r.advance(10);
    r.settle();
    EXPECT_TRUE(r.isSettled());
    EXPECT_EQ(r.queuedCount(), 1);
    EXPECT_EQ(r.currentValue(), 0.6);
    EXPECT_EQ(r.normalizedValue(), 0.6);
}

TEST(ParameterRamp, SetImmediateOnAMovingRampDropsTheQueue)
{
    ParameterRamp r;
    r.queueValue(0.4, 0.4, 100);
    r.queueValue(0.6, 0.6, 100);
    r.advance(50);
    // The head is replaced too, so segment 0 holds 0.25 instead of the 0.4 it was gliding to.
    r.setImmediate(0.25);
    EXPECT_TRUE(r.isSettled());
    EXPECT_EQ(r.queuedCount(), 1);
    EXPECT_EQ(r.currentValue(), 0.25);
    EXPECT_EQ(r.segmentAt(0).target, 0.25);
    EXPECT_EQ(r.normalizedValue(), 0.25);
}

TEST(ParameterRamp, NormalizedValueIsThatOfTheSegmentNowPlaying)
{
    ParameterRamp r;
    r.setImmediate(0.5);
    r.queueValue(0.9, 0.9, 441);
    EXPECT_EQ(r.normalizedValue(), 0.5); // queued, not yet playing
    // One sample moves the current value by just 0.4 / 441, but the normalized value switches to
    // the new segment's at once.
    r.advance(1);
    EXPECT_EQ(r.normalizedValue(), 0.9);
}

TEST(ParameterRampSet, CreatedRampsKeepRoomInTheChangedList)
{
    ParameterRampSet set;
    set.setDefault(3, 0.5);
    EXPECT_EQ(set.find(3)->defaultValue, 0.5);
    EXPECT_EQ(set.find(3)->currentValue(), 0.5);
    EXPECT_EQ(set.find(4), nullptr);
    for (uint32_t id = 10; id < 20; ++id)
        LYR3::Processor::rampMapTryEmplace(set, id);
    for (auto& [id, ramp] : set)
        set.markChanged(id, ramp);
    EXPECT_EQ(set.changedCount(), 11);
    set.markChanged(3, *set.find(3)); // at most one entry per id
    EXPECT_EQ(set.changedCount(), 11);
    // The remaining ids must close up in order. Moving the last entry into the gap would put 19 at
    // the front.
    set.removeChangedAt(0);
    EXPECT_EQ(set.changedCount(), 10);
    EXPECT_EQ(set.changedAt(0).id, 10u);
    EXPECT_EQ(set.changedAt(9).id, 19u);
    // The changed list has to be emptied as well, or it would name ids that have no ramp.
    set.clear();
    EXPECT_EQ(set.size(), 0u);
    EXPECT_EQ(set.changedCount(), 0);
}
