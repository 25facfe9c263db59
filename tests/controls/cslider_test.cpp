#include "lyrgui/lib/controls/cslider.h"

#include "tests/controls/controltestsupport.h"

namespace LYRGUI::TestPlatform {
namespace {

constexpr int32_t kShiftLeft = CButtonState::kLeft | CButtonState::kShift;

class SliderTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        handle = plainBitmap("handle", 20, 20);
    }
    void TearDown() override
    {
        CSliderBase::setGlobalMode(CSliderMode::FreeClick);
        handle = nullptr;
        ControlTest::TearDown();
    }
    // 200 px of horizontal travel for a 20 px handle: 180 px of range.
    CHorizontalSlider* addSlider(CSliderMode mode, int32_t tag = 6)
    {
        auto* slider = new CHorizontalSlider(CRect(0, 0, 200, 20), &listener, tag, CPoint(0, 0),
                                             200, handle, nullptr);
        slider->setSliderMode(mode);
        frame->addView(slider);
        log.clear();
        return slider;
    }
    SharedPointer<CBitmap> handle;
};

TEST_F(SliderTest, freeClickPutsTheHandlesCentreUnderThePointerAndFollowsIt)
{
    CSliderBase::setGlobalMode(CSliderMode::FreeClick);
    auto* slider = addSlider(CSliderMode::UseGlobal);
    EXPECT_EQ(slider->getEffectiveSliderMode(), CSliderMode::FreeClick);
    down(slider, 110, 10);
    EXPECT_FLOAT_EQ(slider->getValue(), 101.f / 180.f);
    EXPECT_NEAR(slider->calculateHandleRect(slider->getValueNormalized()).getCenter().x, 110., 1.);
    move(slider, 120, 10);
    EXPECT_FLOAT_EQ(slider->getValue(), 111.f / 180.f);
    up(slider, 120, 10);
    EXPECT_EQ(count("listener.begin"), 1);
    EXPECT_EQ(count("listener.end"), 1);
}

TEST_F(SliderTest, touchOnlyDragsFromTheHandleAndKeepsTheGrabOffset)
{
    auto* slider = addSlider(CSliderMode::Touch);
    EXPECT_EQ(down(slider, 100, 10), kMouseDownEventHandledButNoMoreEvents);
    EXPECT_TRUE(log.empty()) << "no edit begins beside the handle";
    EXPECT_EQ(down(slider, 5, 10), kMouseEventHandled);
    EXPECT_EQ(slider->getValue(), 0.f);
    move(slider, 95, 10);
    EXPECT_FLOAT_EQ(slider->getValue(), 0.5f);
    up(slider, 95, 10);
}

TEST_F(SliderTest, relativeTouchMovesByTheDistanceWithoutAJumpAndFineEditByATenth)
{
    auto* slider = addSlider(CSliderMode::RelativeTouch);
    slider->setValue(0.5f);
    down(slider, 10, 10);
    EXPECT_FLOAT_EQ(slider->getValue(), 0.5f);
    move(slider, 20, 10);
    EXPECT_FLOAT_EQ(slider->getValue(), 100.f / 180.f);
    move(slider, 120, 10, kShiftLeft);
    EXPECT_NEAR(slider->getValue(), 110.f / 180.f, 1e-6) << "100 px of drag move 10 px worth";
    move(slider, 220, 10, CButtonState::kLeft);
    EXPECT_NEAR(slider->getValue(), 1.f, 1e-6) << "released, the pointer's place rules again";
    up(slider, 220, 10);
}

TEST_F(SliderTest, aRampStepsATenthOfTheWheelIncrementUntilItMeetsThePointer)
{
    auto* slider = addSlider(CSliderMode::Ramp);
    down(slider, 150, 10);
    EXPECT_TRUE(slider->isRamping());
    EXPECT_EQ(slider->getValue(), 0.f) << "a press beside the handle does not jump";
    platform().advance(16);
    EXPECT_FLOAT_EQ(slider->getValue(), 0.01f);
    platform().advance(16 * 9);
    EXPECT_NEAR(slider->getValue(), 0.1f, 1e-6);
    platform().advance(16 * 80);
    EXPECT_FALSE(slider->isRamping());
    EXPECT_FLOAT_EQ(slider->getValue(), 141.f / 180.f) << "the value under the pointer";
    EXPECT_EQ(platform().runningTimerCount(), 0);
    move(slider, 160, 10);
    EXPECT_FLOAT_EQ(slider->getValue(), 151.f / 180.f) << "then the handle follows the pointer";
    up(slider, 160, 10);
    EXPECT_EQ(count("listener.begin"), 1);
    EXPECT_EQ(count("listener.end"), 1);
}

TEST_F(SliderTest, aRampReleasedEarlyStopsWhereItWas)
{
    auto* slider = addSlider(CSliderMode::Ramp);
    down(slider, 150, 10);
    platform().advance(16 * 3);
    move(slider, 10, 10);
    up(slider, 10, 10);
    EXPECT_FLOAT_EQ(slider->getValue(), 0.03f);
    EXPECT_EQ(platform().runningTimerCount(), 0);
}

TEST_F(SliderTest, aListenerMayRemoveTheSliderAtARampStep)
{
    auto* slider = addSlider(CSliderMode::Ramp);
    down(slider, 150, 10);
    // The tree held the only reference: the slider goes inside its own step.
    listener.onValue = [&](CControl* control) { frame->removeView(control); };
    platform().advance(16);
    EXPECT_EQ(frame->getNbViews(), 0u);
    EXPECT_EQ(count("listener.end"), 1) << "the bracket closed as the slider left";
    EXPECT_EQ(platform().runningTimerCount(), 0);
}

TEST_F(SliderTest, aCopyMadeMidRampOutlivesItsOriginalWithoutItsTimer)
{
    auto* slider = addSlider(CSliderMode::Ramp);
    down(slider, 150, 10);
    platform().advance(16);
    auto copy = SharedPointer<CSliderBase>::adopt(static_cast<CSliderBase*>(slider->clone()));
    EXPECT_FALSE(copy->isRamping());
    EXPECT_FLOAT_EQ(copy->getValue(), 0.01f);
    frame->removeView(slider);
    EXPECT_EQ(log.back(), "listener.end") << "the removal closed the drag's bracket";
    EXPECT_EQ(platform().runningTimerCount(), 0);
    platform().advance(1000);
    EXPECT_FLOAT_EQ(copy->getValue(), 0.01f);
}

TEST_F(SliderTest, escapeOrAnArrowDuringADragRestoresTheValueAtThePress)
{
    auto* slider = addSlider(CSliderMode::RelativeTouch);
    slider->setValue(0.25f);
    down(slider, 50, 10);
    move(slider, 140, 10);
    EXPECT_FLOAT_EQ(slider->getValue(), 0.75f);
    EXPECT_TRUE(key(slider, VirtualKey::Escape).isConsumed());
    EXPECT_FLOAT_EQ(slider->getValue(), 0.25f);
    EXPECT_FALSE(slider->isEditing());

    down(slider, 50, 10);
    move(slider, 140, 10);
    EXPECT_TRUE(key(slider, VirtualKey::Right).isConsumed());
    EXPECT_FLOAT_EQ(slider->getValue(), 0.25f);
    EXPECT_FALSE(slider->isEditing());
    EXPECT_EQ(count("listener.begin"), 2);
    EXPECT_EQ(count("listener.end"), 2);
}

TEST_F(SliderTest, wheelAndKeysFollowTheOrientationAndItsInversion)
{
    struct Case {
        int32_t style;
        bool vertical;
        double dx;
        double dy;
        VirtualKey key;
        float wheelValue;
        float keyValue;
    };
    const Case cases[] = {
        {CSliderBase::kLeft, false, 1., 0., VirtualKey::Right, 0.4f, 0.6f},
        {CSliderBase::kRight, false, 1., 0., VirtualKey::Right, 0.6f, 0.4f},
        {CSliderBase::kBottom, true, 0., 1., VirtualKey::Up, 0.6f, 0.6f},
        {CSliderBase::kTop, true, 0., 1., VirtualKey::Up, 0.4f, 0.4f},
        {CSliderBase::kTop, true, 1., 0., VirtualKey::Left, 0.5f, 0.6f},
    };
    for (const Case& c : cases) {
        CSlider* slider;
        if (c.vertical)
            slider = new CVerticalSlider(CRect(0, 0, 20, 200), &listener, 1, CPoint(), 200,
                                         handle, nullptr, CPoint(), c.style);
        else
            slider = new CHorizontalSlider(CRect(0, 0, 200, 20), &listener, 1, CPoint(), 200,
                                           handle, nullptr, CPoint(), c.style);
        frame->addView(slider);
        slider->setValue(0.5f);
        const auto wheel = wheelAt(slider, c.dx, c.dy);
        EXPECT_NEAR(slider->getValue(), c.wheelValue, 1e-6) << c.style;
        EXPECT_EQ(wheel.isConsumed(), c.wheelValue != 0.5f) << "a delta across the axis is left";
        slider->setValue(0.5f);
        key(slider, c.key);
        EXPECT_NEAR(slider->getValue(), c.keyValue, 1e-6) << c.style;
        frame->removeView(slider);
    }
}

TEST_F(SliderTest, theValueBarFillsFromItsEdgeOrCentreAndSkipsASliver)
{
    auto* slider = addSlider(CSliderMode::FreeClick);
    slider->setHandle(nullptr);
    struct Case {
        int32_t drawStyle;
        float value;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {CSlider::kDrawValue, 0.25f, {"drawGraphicsPath(path{rect((0,0,50,20)) finish},0,none)"}},
        {CSlider::kDrawValue | CSlider::kDrawInverted, 0.25f,
         {"drawGraphicsPath(path{rect((150,0,200,20)) finish},0,none)"}},
        {CSlider::kDrawValue | CSlider::kDrawValueFromCenter, 0.25f,
         {"drawGraphicsPath(path{rect((50,0,100,20)) finish},0,none)"}},
        {CSlider::kDrawValue | CSlider::kDrawValueFromCenter, 0.5f, {}},
        {CSlider::kDrawBack | CSlider::kDrawFrame, 0.f,
         {"drawGraphicsPath(path{rect((0.5,0.5,199.5,19.5)) finish},0,none)",
          "drawGraphicsPath(path{rect((0.5,0.5,199.5,19.5)) finish},2,none)"}},
    };
    for (const Case& c : cases) {
        slider->setDrawStyle(c.drawStyle);
        slider->setValue(c.value);
        EXPECT_EQ(drawCalls(slider, {"drawGraphicsPath", "drawBitmap"}), c.expected)
            << c.drawStyle;
    }
}

TEST_F(SliderTest, aSliderWithoutTravelOrZoomStaysAtItsMinimumAndFinite)
{
    auto* slider = new CHorizontalSlider(CRect(0, 0, 20, 20), &listener, 1, CPoint(), 20, handle,
                                         nullptr);
    slider->setSliderMode(CSliderMode::FreeClick);
    frame->addView(slider);
    slider->setZoomFactor(0.f);
    down(slider, 15, 10);
    move(slider, 18, 10, kShiftLeft);
    EXPECT_EQ(slider->getValue(), 0.f);
    up(slider, 18, 10);
    slider->setSliderMode(CSliderMode::Ramp);
    down(slider, 0, 10);
    platform().advance(100);
    up(slider, 0, 10);
    drawCalls(slider);
}

TEST_F(SliderTest, aStyleWithoutOneOrientationIsReportedAndKept)
{
    auto* slider = addSlider(CSliderMode::FreeClick);
    slider->setStyle(CSliderBase::kHorizontal | CSliderBase::kVertical);
    EXPECT_EQ(takeAssertions().size(), 1u);
    EXPECT_TRUE(slider->isStyleHorizontal());
    CSliderBase::setGlobalMode(CSliderMode::UseGlobal);
    EXPECT_EQ(takeAssertions(), (std::vector<std::string>{"mode != CSliderMode::UseGlobal"}));
}

} // namespace
} // namespace LYRGUI::TestPlatform
