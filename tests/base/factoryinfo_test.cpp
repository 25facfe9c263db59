/*
 * Checks that the text setters of FactoryInfo take a text only if it fits with its terminator, 63
 * bytes for the vendor and 255 for the URL, and that a refused vendor leaves the earlier one
 * standing.
 */
#include "framework/interfaces/ipluginfactory.h"

#include <gtest/gtest.h>

#include <string>

using namespace LYR3;

namespace {

TEST(FactoryInfo, EightBitSettersKeepRoomForTheTerminator) {
    FactoryInfo info{};
    EXPECT_TRUE(info.setVendor(std::string(63, 'v')));
    EXPECT_EQ(std::string(info.vendor), std::string(63, 'v'));
    EXPECT_FALSE(info.setVendor(std::string(64, 'w')));
    EXPECT_EQ(std::string(info.vendor), std::string(63, 'v'));
    EXPECT_TRUE(info.setUrl(std::string(255, 'u')));
    EXPECT_FALSE(info.setUrl(std::string(256, 'u')));
    EXPECT_TRUE(info.setEmail("info@example.org"));
    EXPECT_STREQ(info.email, "info@example.org");
    EXPECT_EQ(info.flags, 0);
}

} // namespace
