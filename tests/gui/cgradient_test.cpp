// Gradients: stops kept by the platform gradient in offset order.
#include <gtest/gtest.h>

#include <string>

#include "lyrgui/lib/cgradient.h"
#include "tests/gui/support/callformat.h"
#include "tests/gui/support/guitest.h"
#include "tests/gui/support/testgradient.h"

namespace LYRGUI::TestPlatform {
namespace {

// Joins the stops as "offset:colour" with single spaces, so one string comparison checks offsets,
// colours and order at once. A gradient without stops gives an empty string.
std::string stops(const CGradient& gradient)
{
    std::string text;
    for (const auto& [offset, color] : gradient.getColorStops())
        text += (text.empty() ? "" : " ") + fmt(offset) + ":" + colorToString(color);
    return text;
}

const CColor kRed(255, 0, 0);
const CColor kGreen(0, 255, 0);
const CColor kBlue(0, 0, 255);

using CGradientTest = GuiTest;

TEST_F(CGradientTest, TwoStopsInOffsetOrderAndEqualOffsetsKeepInsertionOrder)
{
    auto gradient = CGradient::create(0., 1., kRed, kBlue);
    ASSERT_NE(gradient, nullptr);
    EXPECT_EQ(stops(*gradient), "0:#ff0000ff 1:#0000ffff");
    // The caller holds the one reference there is.
    EXPECT_EQ(gradient->getReferenceCount(), 1);

    auto same = CGradient::create(0.5, 0.5, kRed, kBlue);
    EXPECT_EQ(stops(*same), "0.5:#ff0000ff 0.5:#0000ffff");

    // The first offset is the larger one, so blue at 0 is listed before red at 1.
    auto reversed = CGradient::create(1., 0., kRed, kBlue);
    EXPECT_EQ(stops(*reversed), "0:#0000ffff 1:#ff0000ff");
}

TEST_F(CGradientTest, AddedStopsGoAfterStopsOfEqualOffset)
{
    auto gradient = CGradient::create(0., 1., kRed, kBlue);
    gradient->addColorStop(0.25, kGreen);
    EXPECT_EQ(stops(*gradient), "0:#ff0000ff 0.25:#00ff00ff 1:#0000ffff");
    // A stop at an offset already taken replaces nothing: blue goes behind the red at 0 and before
    // the green at 0.25.
    gradient->addColorStop(std::make_pair(0., kBlue));
    EXPECT_EQ(stops(*gradient), "0:#ff0000ff 0:#0000ffff 0.25:#00ff00ff 1:#0000ffff");
    // The platform's common base was told after each change (one set, two adds).
    auto* platformGradient = dynamic_cast<TestGradient*>(gradient->getPlatformGradient());
    ASSERT_NE(platformGradient, nullptr);
    EXPECT_EQ(platformGradient->changeCount(), 3);
}

TEST_F(CGradientTest, CreateFromAMapCopiesIt)
{
    CGradient::ColorStopMap map{{0.75, kGreen}, {0.1, kRed}};
    auto gradient = CGradient::create(map);
    // Emptying the caller's map must leave the gradient's own stops as they were.
    map.clear();
    EXPECT_EQ(stops(*gradient), "0.1:#ff0000ff 0.75:#00ff00ff");
}

TEST_F(CGradientTest, NoGradientWhenThePlatformMakesNone)
{
    // With no platform gradient to wrap, create returns null instead of an object around nothing.
    platform().failGradients = true;
    EXPECT_EQ(CGradient::create(0., 1., kRed, kBlue), nullptr);
    // Built directly around null, the object still takes calls: the added stop is dropped and the
    // stops read as empty.
    CGradient empty(nullptr);
    empty.addColorStop(0.5, kRed);
    EXPECT_TRUE(empty.getColorStops().empty());
}

} // namespace
} // namespace LYRGUI::TestPlatform
