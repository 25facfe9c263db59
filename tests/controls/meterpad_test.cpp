#include "lyrgui/lib/controls/cvumeter.h"
#include "lyrgui/lib/controls/cxypad.h"

#include "tests/controls/controltestsupport.h"

namespace LYRGUI::TestPlatform {
namespace {

using MeterTest = ControlTest;

TEST_F(MeterTest, theBarSnapsToWholeLedsAndFallsBackByTheStepPerDrawing)
{
    auto on = plainBitmap("on", 20, 200);
    auto off = plainBitmap("off", 20, 200);
    auto* meter = new CVuMeter(CRect(0, 0, 20, 200), on, off, 100, CVuMeter::kVertical);
    frame->addView(meter);
    meter->setValue(0.5f);
    EXPECT_EQ(drawCalls(meter, {"drawBitmap"}),
              (std::vector<std::string>{"drawBitmap(off@1,(0,0,20,100),(0,0),1,0)",
                                        "drawBitmap(on@1,(0,100,20,200),(0,100),1,0)"}));
    meter->setValue(1.f);
    drawCalls(meter);
    meter->setValue(0.f);
    int drawings = 0;
    while (meter->getOldValue() > 0.f && drawings < 20) {
        drawCalls(meter);
        ++drawings;
    }
    EXPECT_EQ(drawings, 10);
    meter->setOffBitmap(nullptr);
    EXPECT_EQ(drawCalls(meter, {"drawBitmap"}),
              (std::vector<std::string>{"drawBitmap(on@1,(0,200,20,200),(0,200),1,0)"}));
}

TEST_F(MeterTest, aNewMeterFirstShowsItsValueWithoutFallingFromAbove)
{
    // Its background made the new control dirty: the old value is -1, below any level.
    auto on = plainBitmap("on", 20, 200);
    auto off = plainBitmap("off", 20, 200);
    for (const auto& [value, top] : {std::pair{0.f, "200"}, std::pair{0.5f, "100"}}) {
        auto* meter = new CVuMeter(CRect(0, 0, 20, 200), on, off, 100, CVuMeter::kVertical);
        frame->addView(meter);
        EXPECT_EQ(meter->getOldValue(), -1.f);
        EXPECT_TRUE(meter->isDirty());
        meter->setValue(value);
        EXPECT_EQ(drawCalls(meter, {"drawBitmap"}),
                  (std::vector<std::string>{std::string("drawBitmap(off@1,(0,0,20,") + top + "),(0,0),1,0)",
                                            std::string("drawBitmap(on@1,(0,") + top + ",20,200),(0," + top +
                                                "),1,0)"}))
            << value;
        EXPECT_EQ(meter->getOldValue(), value);
        EXPECT_FALSE(meter->isDirty()) << "nothing left for the idle calls to redraw";
        frame->removeView(meter, true);
    }
}

TEST_F(MeterTest, aHorizontalMeterLightsItsFirstLedJustPastHalfALed)
{
    auto on = plainBitmap("on", 200, 20);
    auto* meter = new CVuMeter(CRect(0, 0, 200, 20), on, nullptr, 100, CVuMeter::kHorizontal);
    frame->addView(meter);
    for (const auto& [value, right] : {std::pair{0.004f, "0"}, std::pair{0.006f, "2"}}) {
        meter->setOldValue(0.f);
        meter->setValue(value);
        EXPECT_EQ(drawCalls(meter, {"drawBitmap"}),
                  (std::vector<std::string>{std::string("drawBitmap(on@1,(0,0,") + right +
                                            ",20),(0,0),1,0)"}));
    }
    meter->setNbLed(0);
    meter->setMin(1.f);
    meter->setMax(1.f);
    EXPECT_EQ(drawCalls(meter, {"drawBitmap"}),
              (std::vector<std::string>{"drawBitmap(on@1,(0,0,0,20),(0,0),1,0)"}));
}

using PadTest = ControlTest;

TEST_F(PadTest, pairsPackIntoOneValueAndBackOverTheWholeGrid)
{
    float x = 0.f;
    float y = 0.f;
    EXPECT_FLOAT_EQ(CXYPad::calculateValue(0.5f, 0.25f), 0.500025f);
    CXYPad::calculateXY(0.500025f, x, y);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_FLOAT_EQ(y, 0.25f);
    double largest = 0.;
    double largestNearOne = 0.;
    for (int i = 0; i <= 100; ++i) {
        for (int j = 0; j <= 100; ++j) {
            const float px = i / 100.f;
            const float py = j / 100.f;
            CXYPad::calculateXY(CXYPad::calculateValue(px, py), x, y);
            const double error = std::max(std::abs(x - px), std::abs(y - py));
            (px > 0.9f ? largestNearOne : largest) = std::max(px > 0.9f ? largestNearOne : largest,
                                                              error);
        }
    }
    EXPECT_LE(largest, 0.0011) << "one step of the y grid away from x = 1";
    EXPECT_LE(largestNearOne, 0.01) << "y is coarser near x = 1, as the packing is";
}

TEST_F(PadTest, aDragClampsToTheEdgesAndEscapeRestoresThePress)
{
    auto* pad = new CXYPad(CRect(0, 0, 110, 110));
    pad->setRoundRectRadius(10.);
    pad->setListener(&listener);
    frame->addView(pad);
    pad->setMax(1.f);
    EXPECT_EQ(pad->getMax(), 2.f);
    pad->setValue(CXYPad::calculateValue(1.f, 1.f));
    EXPECT_FLOAT_EQ(pad->getValue(), 1.0001f);
    pad->setValue(0.f);
    auto downEvent = makeMouseEvent(EventType::MouseDown, CPoint(55, 30));
    pad->onMouseDownEvent(downEvent);
    EXPECT_TRUE(downEvent.isConsumed());
    float x;
    float y;
    CXYPad::calculateXY(pad->getValue(), x, y);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_FLOAT_EQ(y, 0.25f);
    auto moveEvent = makeMouseEvent(EventType::MouseMove, CPoint(-50, 500));
    pad->onMouseMoveEvent(moveEvent);
    CXYPad::calculateXY(pad->getValue(), x, y);
    EXPECT_EQ(x, 0.f);
    EXPECT_FLOAT_EQ(y, 1.f);
    EXPECT_TRUE(key(pad, VirtualKey::Escape).isConsumed());
    EXPECT_EQ(pad->getValue(), 0.f);
    EXPECT_FALSE(pad->isEditing());
    EXPECT_EQ(count("listener.begin"), 1);
    EXPECT_EQ(count("listener.end"), 1);
    pad->setDefaultValue(0.3f);
    CXYPad::calculateXY(pad->getDefaultValue(), x, y);
    EXPECT_FLOAT_EQ(x, 0.3f);
    EXPECT_FLOAT_EQ(y, 0.3f);
}

TEST_F(PadTest, theWheelMovesBothCoordinatesInsideTheWheelBracket)
{
    auto* pad = new CXYPad();
    pad->setListener(&listener);
    frame->addView(pad);
    wheelAt(pad, 1., 2.);
    float x;
    float y;
    CXYPad::calculateXY(pad->getValue(), x, y);
    EXPECT_FLOAT_EQ(x, 0.1f);
    EXPECT_FLOAT_EQ(y, 0.2f);
    auto downEvent = makeMouseEvent(EventType::MouseDown, CPoint(30, 30));
    pad->onMouseDownEvent(downEvent);
    EXPECT_EQ(count("listener.end"), 1) << "the press closed the wheel's bracket first";
    wheelAt(pad, 0., 1.);
    platform().advance(600);
    EXPECT_TRUE(pad->isEditing()) << "the wheel's timer leaves the drag open";
    auto upEvent = makeMouseEvent(EventType::MouseUp, CPoint(30, 30));
    pad->onMouseUpEvent(upEvent);
    EXPECT_EQ(count("listener.begin"), 2);
    EXPECT_EQ(count("listener.end"), 2);
}

TEST_F(PadTest, aPadWithoutTravelStaysAtItsOrigin)
{
    auto* pad = new CXYPad(CRect(0, 0, 10, 10));
    frame->addView(pad);
    pad->setRoundRectRadius(10.);
    auto downEvent = makeMouseEvent(EventType::MouseDown, CPoint(8, 8));
    pad->onMouseDownEvent(downEvent);
    EXPECT_EQ(pad->getValue(), 0.f);
    drawCalls(pad);
}

} // namespace
} // namespace LYRGUI::TestPlatform
