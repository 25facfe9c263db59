// Colour conversions: HSL, HSV, lightness and the text form.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "lyrgui/lib/ccolor.h"
#include "tests/gui/support/assertionrecorder.h"

namespace LYRGUI {
namespace {

using TestPlatform::AssertionRecorder;

// Records failed library assertions for the length of a test. A test that provokes one on purpose
// has to take it out of the recorder, or the check in TearDown fails.
class CColorTest : public ::testing::Test {
protected:
    void SetUp() override { AssertionRecorder::install(); }
    void TearDown() override
    {
        // Has to be read before uninstall ends the recording.
        EXPECT_TRUE(AssertionRecorder::empty());
        AssertionRecorder::uninstall();
    }
};

// The text form makes a mismatch readable: red, green, blue and alpha as two lower-case hex digits
// each.
std::string rgba(const CColor& c) { return colorToString(c); }

TEST_F(CColorTest, FromHSLAndFromHSVLeaveAlphaAndRoundTheChannels)
{
    struct Case {
        const char* name;
        double h, s, x; // x: lightness or value
        bool hsv;
        const char* expected;
    };
    // The rounding differs by path. 0.5 * 255 is 127.5, which becomes 80 in hex for an HSL grey
    // and for a coloured HSV value, but is cut to 7f for an HSV grey. Hues outside 0 to 360 wrap,
    // so -120 is blue, and a value of 2 ends at ff.
    const Case cases[] = {
        {"HSL pure red", 0., 1., 0.5, false, "#ff000080"},
        {"HSL hue 360 as 0", 360., 1., 0.5, false, "#ff000080"},
        {"HSL hue 120", 120., 1., 0.5, false, "#00ff0080"},
        {"HSL hue 240", 240., 1., 0.25, false, "#00008080"},
        {"HSL hue -120 wraps", -120., 1., 0.5, false, "#0000ff80"},
        {"HSL hue 720 wraps", 720., 1., 0.5, false, "#ff000080"},
        {"HSL grey", 45., 0., 0.5, false, "#80808080"},
        {"HSL white", 200., 0.7, 1., false, "#ffffff80"},
        {"HSV pure red", 0., 1., 1., true, "#ff000080"},
        {"HSV hue 360 as 0", 360., 1., 1., true, "#ff000080"},
        {"HSV grey truncates", 10., 0., 0.5, true, "#7f7f7f80"},
        {"HSV coloured rounds", 0., 1., 0.5, true, "#80000080"},
        {"HSV hue 300", 300., 1., 1., true, "#ff00ff80"},
        {"HSV black", 123., 1., 0., true, "#00000080"},
        {"HSV value above 1", 60., 1., 2., true, "#ffff0080"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The conversions write only red, green and blue, so the 1, 2, 3 must vanish and the 80
        // must stay at the end of each result.
        CColor color(1, 2, 3, 0x80);
        if (c.hsv)
            colorFromHSV(color, c.h, c.s, c.x);
        else
            colorFromHSL(color, c.h, c.s, c.x);
        EXPECT_EQ(rgba(color), c.expected);
    }
}

TEST_F(CColorTest, HostileHuesNeitherHangNorReport)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Hues that defeat wrapping by repeated steps of 360: at 1e300 adding or subtracting 360
    // changes nothing, so such a loop would not end.
    for (double h : {inf, -inf, nan, 1e300, -1e300}) {
        CColor color(9, 9, 9, 7);
        colorFromHSL(color, h, 1., 0.5);
        // Only alpha is compared, as the colour for such a hue is left open here.
        EXPECT_EQ(color.alpha, 7);
        colorFromHSV(color, h, 1., 1.);
        EXPECT_EQ(color.alpha, 7);
    }
    CColor color;
    colorFromHSV(color, nan, 1., 1.);
    EXPECT_EQ(rgba(color), "#00000000");
    // Of these three calls only the last has its colour compared; the first two just have to
    // return without a report.
    colorFromHSV(color, 0., nan, 1.);
    colorFromHSL(color, 0., nan, nan);
    colorFromHSV(color, 0., 1., nan);
    EXPECT_EQ(rgba(color), "#00000000");
}

TEST_F(CColorTest, ToHSLAndToHSV)
{
    struct Case {
        CColor color;
        double hslH, hslS, hslL;
        double hsvH, hsvS, hsvV;
    };
    const Case cases[] = {
        {CColor(255, 0, 0), 0., 1., 0.5, 0., 1., 1.},
        {CColor(0, 255, 0), 120., 1., 0.5, 120., 1., 1.},
        {CColor(0, 0, 255), 240., 1., 0.5, 240., 1., 1.},
        {CColor(255, 0, 255), 300., 1., 0.5, 300., 1., 1.},
        {CColor(128, 128, 128), 0., 0., 128. / 255., 0., 0., 128. / 255.},
        {CColor(0, 0, 0), 0., 0., 0., 0., 0., 0.},
        {CColor(255, 255, 0), 60., 1., 0.5, 60., 1., 1.},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(rgba(c.color));
        // Left unset on purpose of the check: a conversion that failed to write one of them would
        // be compared with whatever it held.
        double h, s, l;
        colorToHSL(c.color, h, s, l);
        EXPECT_NEAR(h, c.hslH, 1e-9);
        EXPECT_NEAR(s, c.hslS, 1e-9);
        EXPECT_NEAR(l, c.hslL, 1e-9);
        colorToHSV(c.color, h, s, l);
        EXPECT_NEAR(h, c.hsvH, 1e-9);
        EXPECT_NEAR(s, c.hsvS, 1e-9);
        EXPECT_NEAR(l, c.hsvV, 1e-9);
    }
}

// The way through doubles must lose nothing once it is rounded back to bytes. Alpha is no part of
// HSL or HSV, so it is put into the target beforehand.
TEST_F(CColorTest, RoundTripsThroughHSLAndHSVKeepTheColour)
{
    for (const CColor original : {CColor(12, 200, 99, 255), CColor(250, 3, 180, 10), CColor(1, 2, 3, 4)}) {
        double h, s, x;
        CColor back(0, 0, 0, original.alpha);
        colorToHSL(original, h, s, x);
        colorFromHSL(back, h, s, x);
        EXPECT_EQ(rgba(back), rgba(original));
        colorToHSV(original, h, s, x);
        colorFromHSV(back, h, s, x);
        EXPECT_EQ(rgba(back), rgba(original));
    }
}

TEST_F(CColorTest, LightnessHalvesTheExtremesSeparately)
{
    // The largest and the smallest channel are halved one by one: 255 / 2 is 127 and twice that is
    // 254, where halving the sum would give 255. For 101 and 50 it is 50 + 25 = 75, and the middle
    // channel has no say.
    EXPECT_EQ(colorLightness(CColor(255, 255, 255)), 254);
    EXPECT_EQ(colorLightness(CColor(0, 0, 0)), 0);
    EXPECT_EQ(colorLightness(CColor(255, 0, 3)), 127);
    EXPECT_EQ(colorLightness(CColor(101, 50, 77)), 75);
}

TEST_F(CColorTest, NormalisedSettersRoundHalvesAwayAndReportOutOfRange)
{
    CColor c;
    colorSetNormRed(c, 0.5);
    colorSetNormGreen(c, 1.);
    // A value of 2.5 in byte terms, which must round up to 3, just as 127.5 becomes 128.
    colorSetNormBlue(c, 1. / 255. * 2.5);
    EXPECT_EQ(rgba(c), "#80ff0300");
    EXPECT_TRUE(AssertionRecorder::empty());
    colorSetNormRed(c, 1.5);
    colorSetNormGreen(c, -0.5);
    colorSetNormBlue(c, std::numeric_limits<double>::quiet_NaN());
    // Taking the conditions empties the recorder, which TearDown relies on. The values are still
    // stored after the report: 1.5 as 255, -0.5 and not a number as 0.
    EXPECT_EQ(AssertionRecorder::takeConditions(),
              (std::vector<std::string>(3, "v >= 0. && v <= 1.")));
    EXPECT_EQ(rgba(c), "#ff000000");
}

TEST_F(CColorTest, TextFormParsesEightHexDigitsOnly)
{
    struct Case {
        const char* text;
        bool accepted;
        const char* expected; // colorToString after parsing into #01020304
    };
    // Accepted is what has nine characters and starts with a hash sign. A pair that is not hex,
    // such as zz, reads as 0, while a wrong length, a missing hash sign or null leaves the colour
    // as it was.
    const Case cases[] = {
        {"#FF00ff80", true, "#ff00ff80"},
        {"#zz00ff80", true, "#0000ff80"},
        {"#ff00ff", false, "#01020304"},
        {"ff00ff800", false, "#01020304"},
        {"#ff00ff8000", false, "#01020304"},
        {"", false, "#01020304"},
        {nullptr, false, "#01020304"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(null)");
        CColor color(1, 2, 3, 4);
        EXPECT_EQ(isColorString(c.text), c.accepted);
        EXPECT_EQ(parseColorString(color, c.text), c.accepted);
        EXPECT_EQ(rgba(color), c.expected);
    }
    EXPECT_EQ(colorToString(CColor(255, 0, 0, 255)), "#ff0000ff");
}

} // namespace
} // namespace LYRGUI
