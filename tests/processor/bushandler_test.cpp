/*
 * Checks how buses are recorded per media type and direction, and how a record is described to the
 * host. The channel count of an audio bus comes from the speaker bits of its arrangement, not from
 * an argument.
 */
#include "framework/processor/bushandler.h"

#include <gtest/gtest.h>

#include <string>

using LYR3::Processor::BusHandler;

TEST(BusHandler, AudioBusesCountTheirArrangementsSpeakers)
{
    BusHandler buses;
    EXPECT_EQ(buses.addAudioInput("None", 0, 0, 1).channelCount, 0);
    // 0x3F has six bits set, hence six channels; the arrangement 0 above has none.
    EXPECT_EQ(buses.addAudioInput("Six", 0x3F, 0, 1).channelCount, 6);
    const auto& second = buses.busRecord(LYR3::kAudio, LYR3::kInput, 1);
    EXPECT_EQ(second.index, 1);
    EXPECT_EQ(second.arrangement, 0x3Fu);
    EXPECT_FALSE(second.active);
    EXPECT_EQ(buses.addEventInput("Event Input", 1, 0, 1).arrangement, 0u);
    EXPECT_EQ(buses.busCount(LYR3::kAudio, LYR3::kInput), 2);
    EXPECT_EQ(buses.busCount(LYR3::kEvent, LYR3::kInput), 1);
    EXPECT_EQ(buses.busCount(LYR3::kEvent, LYR3::kOutput), 0);
    // Valid indexes run from 0 to the count less one, so -1 and 2 are both outside for two buses.
    EXPECT_FALSE(buses.hasBus(LYR3::kAudio, LYR3::kInput, -1));
    EXPECT_FALSE(buses.hasBus(LYR3::kAudio, LYR3::kInput, 2));
    EXPECT_FALSE(buses.hasBus(2, LYR3::kInput, 0));
    buses.addBus(5, 9, "nowhere", 1, 0, 0, 0); // no such sequence: kept nowhere
    EXPECT_EQ(buses.busCount(5, 9), 0);
    buses.clear();
    EXPECT_EQ(buses.busCount(LYR3::kAudio, LYR3::kInput), 0);
}

TEST(BusHandler, NamesOf128UnitsOrMoreAreRefused)
{
    BusHandler buses;
    // 127 units plus the terminator make 128. A longer name is dropped whole rather than cut, but
    // its bus is still added.
    const std::string fits(127, 'n');
    const auto& kept = buses.addAudioOutput(fits, 3, 0, 1);
    EXPECT_EQ(std::u16string(kept.name).size(), 127u);
    const auto& refused = buses.addAudioOutput(std::string(128, 'n'), 3, 0, 1);
    EXPECT_EQ(refused.name[0], u'\0');
    LYR3::BusInfo info{};
    buses.busRecord(LYR3::kAudio, LYR3::kOutput, 0).describe(info);
    EXPECT_EQ(info.mediaType, LYR3::kAudio);
    EXPECT_EQ(info.direction, LYR3::kOutput);
    EXPECT_EQ(info.channelCount, 2);
    EXPECT_EQ(info.flags, 1u);
}
