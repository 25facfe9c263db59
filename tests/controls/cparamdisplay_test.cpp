/*
 * Checks how a parameter display turns its value into text and paints it, from number formatting
 * and the custom text function to style bits, rotation, background, clip and focus ring. The
 * fixture puts a fresh display into the frame, a test changes its settings and then compares
 * either a returned value or the drawing calls the test platform recorded. Expected calls are
 * exact strings, so their order and coordinates matter as much as their presence. The coordinates
 * follow from the default view rectangle, which is 100 wide and 20 high.
 */
#include "lyrgui/lib/controls/cparamdisplay.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "tests/controls/controltestsupport.h"

namespace LYRGUI::TestPlatform {
namespace {

class ParamDisplayTest : public ControlTest {
protected:
    // The frame is given the new display and the test keeps only a raw pointer for configuring it;
    // no test deletes it.
    CParamDisplay* addDisplay(int32_t style = 0, const CRect& size = CRect(10, 10, 110, 30))
    {
        auto* display = new CParamDisplay(size, nullptr, style);
        frame->addView(display);
        return display;
    }
};

// A text is cut at 254 characters whatever the precision asks for. With 252 decimals 0.5 just
// fits, since "0." plus 252 digits is 254; with 255 it would need 257 and loses the last three.
TEST_F(ParamDisplayTest, numberTextsFollowThePrecisionUpTo255WithoutOverrun)
{
    struct Case {
        float value;
        uint8_t precision;
        const char* prefix;
        std::size_t length;
    };
    const float big = std::numeric_limits<float>::max();
    // The largest float has 39 digits before the point, so it gives 39 characters at precision 0
    // and fills the limit at 255. At one decimal 0.25 is an exact tie and goes to the even digit,
    // 0.2.
    for (const Case& c : {Case{0.5f, 0, "0", 1}, Case{0.25f, 1, "0.2", 3}, Case{0.5f, 2, "0.50", 4},
                          Case{0.5f, 4, "0.5000", 6}, Case{-1.f, 3, "-1.000", 6},
                          Case{0.5f, 252, "0.5000", 254}, Case{0.5f, 255, "0.5000", 254},
                          Case{big, 255, "340282346638528859811704183484516925440.000", 254},
                          Case{big, 0, "340282346638528859811704183484516925440", 39}}) {
        const std::string text = CParamDisplay::formatNumber(c.value, c.precision);
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        EXPECT_EQ(text.rfind(c.prefix, 0), 0u) << text;
        EXPECT_EQ(text.size(), c.length) << int(c.precision);
    }
    auto* display = addDisplay();
    display->setValue(0.125f);
    EXPECT_EQ(display->valueText(display->getValue()), "0.12") << "halves to even, as printf";
    // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would never
    // end.
    for (int precision = 0; precision <= 255; ++precision) {
        display->setPrecision(static_cast<uint8_t>(precision));
        EXPECT_LE(display->valueText(1.f).size(), 254u);
    }
}

// The function's return value decides: true makes the buffer the text, while false or no function
// at all gives the number with its two default decimals.
TEST_F(ParamDisplayTest, theValueFunctionFallsBackToTheNumberAndIsReadWithinItsBuffer)
{
    auto* display = addDisplay();
    display->setValue(0.5f);
    struct Case {
        const char* name;
        CParamDisplay::ValueToStringBufferFunction function;
        std::string expected;
    };
    // The accepted but untouched buffer has to read as an empty text, so it must hold a terminator
    // before the function runs.
    const Case cases[] = {
        {"none", nullptr, "0.50"},
        {"declines after writing", [](float, char* b, CParamDisplay*) {
             // Text is left behind before declining; it must not replace or mix with the number.
             std::strcpy(b, "junk");
             return false;
         }, "0.50"},
        {"accepts untouched", [](float, char*, CParamDisplay*) { return true; }, ""},
        {"writes", [](float v, char* b, CParamDisplay*) {
             std::strcpy(b, v == 0.5f ? "half" : "?");
             return true;
         }, "half"},
        {"fills every byte", [](float, char* b, CParamDisplay*) {
             // This leaves no terminator in the buffer, so reading has to stop at the buffer's end
             // and all 256 characters are text.
             std::memset(b, 'x', CParamDisplay::kValueTextBufferSize);
             return true;
         }, std::string(256, 'x')},
    };
    for (const Case& c : cases) {
        display->setValueToStringFunction(c.function);
        EXPECT_EQ(display->valueText(display->getValue()), c.expected) << c.name;
    }
    display->setValueToStringFunction([](float, char* b, CParamDisplay*) {
        std::strcpy(b, "copied");
        return true;
    });
    // The copy has to answer through the same text function without being given it again.
    auto copy = SharedPointer<CParamDisplay>::adopt(static_cast<CParamDisplay*>(display->clone()));
    EXPECT_EQ(copy->valueText(0.f), "copied");
}

TEST_F(ParamDisplayTest, theAntialiasBitStaysOutOfTheStyle)
{
    auto* display = addDisplay(CParamDisplay::kShadowText);
    EXPECT_TRUE(display->getAntialias());
    EXPECT_EQ(display->getStyle(), CParamDisplay::kShadowText);
    display->setAntialias(false);
    // Passing the bit through setStyle neither turns antialiasing back on nor shows up in
    // getStyle.
    display->setStyle(CParamDisplay::kShadowText | CParamDisplay::kAntialias);
    EXPECT_FALSE(display->getAntialias());
    EXPECT_EQ(display->getStyle(), CParamDisplay::kShadowText);
    display->setAntialias(true);
    // The reverse holds too: a style without the bit leaves antialiasing on.
    display->setStyle(CParamDisplay::kNoFrame);
    EXPECT_TRUE(display->getAntialias());
}

// The result lies in 0 to 360 with both ends included: positive full turns stay at 360, negative
// ones give 0, and angles that are not finite give 0.
TEST_F(ParamDisplayTest, rotationsWrapIntoOneTurnForAnyAngle)
{
    auto* display = addDisplay();
    struct Case {
        double angle;
        double expected;
    };
    for (const Case& c : {Case{-90., 270.}, Case{725., 5.}, Case{360., 360.}, Case{720., 360.},
                          Case{-360., 0.}, Case{0., 0.},
                          Case{std::numeric_limits<double>::quiet_NaN(), 0.},
                          Case{std::numeric_limits<double>::infinity(), 0.}}) {
        display->setTextRotation(c.angle);
        EXPECT_EQ(display->getTextRotation(), c.expected) << c.angle;
    }
    // Here only the range is checked, not the remainder. Taking off one turn at a time could not
    // work, as 1e300 - 360 is still 1e300 in a double.
    for (double huge : {1e300, -1e300, 1e20, -7.5e15}) {
        display->setTextRotation(huge);
        EXPECT_GE(display->getTextRotation(), 0.) << huge;
        EXPECT_LE(display->getTextRotation(), 360.) << huge;
    }
}

// The order is fill, frame, text. A framed background is inset by 0.5, half the line width, so the
// stroke stays inside the view; without a frame the fill covers the whole rectangle.
TEST_F(ParamDisplayTest, backgroundsByStyleAsRecordedCalls)
{
    const std::vector<std::string> names{"drawGraphicsPath", "drawRect", "drawBitmap",
                                         "drawString", "setFrameColor"};
    struct Case {
        const char* name;
        int32_t style;
        bool transparent;
        std::vector<std::string> expected;
    };
    const std::string text = "drawString(0,(48,24.2),rgba(255,255,255,255),aa,Arial/12)";
    // Transparency drops the fill and the plain frame but not the 3D edges, which are stroked as
    // two open corners, left with top and then right with bottom.
    const Case cases[] = {
        {"filled and framed", 0, false,
         {"drawGraphicsPath(path{rect((10.5,10.5,109.5,29.5)) finish},0,none)",
          "setFrameColor(rgba(0,0,0,255))",
          "drawGraphicsPath(path{rect((10.5,10.5,109.5,29.5)) finish},2,none)", text}},
        {"no frame", CParamDisplay::kNoFrame, false,
         {"drawGraphicsPath(path{rect((10,10,110,30)) finish},0,none)", text}},
        {"transparent", 0, true, {text}},
        {"3D in over nothing", CParamDisplay::k3DIn, true,
         {"setFrameColor(rgba(0,0,0,255))",
          "drawGraphicsPath(path{begin(10.5,29.5) line(10.5,10.5) line(109.5,10.5) finish},2,none)",
          "setFrameColor(rgba(0,0,0,255))",
          "drawGraphicsPath(path{begin(109.5,10.5) line(109.5,29.5) line(10.5,29.5) finish},2,none)",
          text}},
        {"no text", CParamDisplay::kNoTextStyle, true, {}},
        {"no draw", CParamDisplay::kNoDrawStyle, false, {}},
    };
    for (const Case& c : cases) {
        auto* display = addDisplay(c.style);
        display->setTransparency(c.transparent);
        EXPECT_EQ(roundNumbers(drawCalls(display, names)), c.expected) << c.name;
        frame->removeView(display);
    }
}

// When no path can be created the round rectangle is left out; it must not turn into a plain
// drawRect.
TEST_F(ParamDisplayTest, aRoundRectWithoutPathsPaintsNoBackground)
{
    auto* display = addDisplay(CParamDisplay::kRoundRectStyle);
    platform().pathFactory().failCreate = true;
    EXPECT_EQ(drawCalls(display, {"drawGraphicsPath", "drawRect"}), std::vector<std::string>{});
}

TEST_F(ParamDisplayTest, anInsetPastHalfTheViewDrawsNoTextAndRestoresTheClip)
{
    auto* display = addDisplay();
    // An inset of 60 on both sides of a view 100 wide leaves a width of -20.
    display->setTextInset(CPoint(60, 2));
    const auto calls = drawCalls(display, {"drawString", "setClipRect"});
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const std::string& c) { return c.rfind("drawString", 0) == 0; }),
              0);
    // Setting no clip at all is accepted too, but one that was set must be put back to the full
    // 500 x 500.
    EXPECT_TRUE(calls.empty() || calls.back() == "setClipRect(0,0,500,500)");
}

TEST_F(ParamDisplayTest, shadowAndRotationDrawAroundTheTextsCentre)
{
    auto* display = addDisplay(CParamDisplay::kShadowText);
    display->setTransparency(true);
    display->setTextRotation(90.);
    // The matrix turns about the view's centre: (60,20) maps to (-20 + 80, 60 - 40), which is
    // (60,20) again. The shadow comes first, one unit right and down, so the text covers it, and
    // the identity matrix ends the sequence.
    EXPECT_EQ(roundNumbers(drawCalls(display, {"drawString", "setTransformMatrix"})),
              (std::vector<std::string>{
                  "setTransformMatrix[0,-1,1,0,80,-40]",
                  "drawString(0,(49,25.2),rgba(255,0,0,255),aa,Arial/12)",
                  "drawString(0,(48,24.2),rgba(255,255,255,255),aa,Arial/12)",
                  "setTransformMatrix[1,0,0,1,0,0]"}));
}

// Without wantsFocus the path stays empty. Otherwise it holds two outlines 2 units apart, with the
// ring between them.
TEST_F(ParamDisplayTest, theFocusRingFollowsTheFrameWidthAndTheRoundRect)
{
    auto* display = addDisplay();
    EXPECT_EQ(focusPathOf(*display), "finish");
    display->setWantsFocus(true);
    // A negative width counts as a line of 1, hence the inner outline at 0.5 inside the view.
    display->setFrameWidth(-1.);
    EXPECT_EQ(focusPathOf(*display), "rect((10.5,10.5,109.5,29.5)) rect((8.5,8.5,111.5,31.5)) finish");
    display->setStyle(CParamDisplay::kRoundRectStyle);
    display->setRoundRectRadius(0.);
    EXPECT_EQ(focusPathOf(*display),
              "rect((10.5,10.5,109.5,29.5)) close rect((8.5,8.5,111.5,31.5)) finish");
}

} // namespace
} // namespace LYRGUI::TestPlatform
