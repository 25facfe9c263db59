#include <gtest/gtest.h>

#include <vector>

#include "source/pemmet/levelmeter.h"

using Corvane::Lyr::Pemmet::LevelMeter;

namespace {

// Indices of the calls that were due for an update.
std::vector<int> dueCalls(double sampleRate, int blockSize, int calls)
{
    LevelMeter meter;
    meter.setup(sampleRate);
    std::vector<int> due;
    for (int j = 0; j < calls; ++j)
        if (meter.countDown(blockSize))
            due.push_back(j);
    return due;
}

} // namespace

TEST(PemmetLevelMeter, SetupFromSampleRate)
{
    LevelMeter m;
    m.setup(44100.0);
    EXPECT_EQ(m.meterInterval, 1470);
    EXPECT_EQ(m.meterFallPerSample, 1.0 / 44100.0);
    m.setup(48000.0);
    EXPECT_EQ(m.meterInterval, 1600);
    m.setup(96000.5);
    EXPECT_EQ(m.meterInterval, 3200);
}

TEST(PemmetLevelMeter, LongBlocksUpdateOncePerBlock)
{
    const auto due = dueCalls(44100.0, 4096, 20);
    ASSERT_EQ(due.size(), 20u);
}

TEST(PemmetLevelMeter, EmptyCallsUpdateOnlyWhenDue)
{
    LevelMeter m;
    m.setup(48000.0);
    EXPECT_TRUE(m.countDown(0)); // the very first call
    EXPECT_EQ(m.meterCountdown, 1600);
    EXPECT_FALSE(m.countDown(0));
    EXPECT_FALSE(m.countDown(-100000)); // a hostile count changes nothing
    EXPECT_EQ(m.meterCountdown, 1600);
}

TEST(PemmetLevelMeter, RisesAtOnceAndFallsByFullScalePerSecond)
{
    LevelMeter m;
    m.setup(48000.0);
    double point = -1;
    ASSERT_TRUE(m.follow(0.81, point));
    EXPECT_EQ(point, 0.81);
    EXPECT_FALSE(m.follow(0.81, point)); // steady: nothing sent
    // Silence: each update falls by 1600 / 48000.
    double expected = 0.81;
    int updates = 0;
    while (m.follow(0.0, point))
    {
        ++updates;
        expected -= 1600 * (1.0 / 48000.0);
        if (expected < 0)
        {
            EXPECT_EQ(point, 0.0);
            // The next update returns to the peak, 0, and then nothing more is sent.
            ASSERT_TRUE(m.follow(0.0, point));
            EXPECT_EQ(point, 0.0);
            EXPECT_EQ(m.meterValue, 0.0);
            break;
        }
        EXPECT_NEAR(point, expected, 1e-12);
    }
    EXPECT_EQ(updates, 25); // 0.81 s at 30 updates a second, the last one below 0
    EXPECT_FALSE(m.follow(0.0, point));
}

TEST(PemmetLevelMeter, SmallDropDipsBelowThePeakForOneUpdate)
{
    LevelMeter m;
    m.setup(44100.0);
    double point = 0;
    m.follow(0.5, point);
    ASSERT_TRUE(m.follow(0.49, point));
    EXPECT_NEAR(point, 0.5 - 1470.0 / 44100.0, 1e-15);
    ASSERT_TRUE(m.follow(0.49, point));
    EXPECT_EQ(point, 0.49);
}

TEST(PemmetLevelMeter, PointsAreLimitedButTheValueIsNot)
{
    LevelMeter m;
    m.setup(44100.0);
    double point = 0;
    ASSERT_TRUE(m.follow(1.128761, point));
    EXPECT_EQ(point, 1.0);
    EXPECT_EQ(m.meterValue, 1.128761);
}
