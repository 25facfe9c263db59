/*
 * Drives a scroll bar with direct mouse, wheel and size calls and checks its scroller, its value,
 * what the listener hears and how it fades. Time is moved by the test platform's advance, so step
 * and fade timers run at exact, repeatable moments. Two numbers carry most expectations: the
 * scroller's length, which comes from the ratio of view to content, and its travel, the track
 * length minus that length. Tests that press a button and check timers end the gesture themselves
 * with a release or a cancel.
 */
#include "lyrgui/lib/controls/cscrollbar.h"

#include "lyrgui/lib/cdrawcontext.h"
#include "lyrgui/lib/controls/icontrollistener.h"
#include "tests/gui/support/viewtestsupport.h"

namespace LYRGUI::TestPlatform {
namespace {

// Keeps the value at each notification, so tests can count the changes as well as compare them.
class ValueLog : public IControlListener {
public:
    void onValueChanged(CControl* control) override { values.push_back(control->getValue()); }
    std::vector<float> values;
};

// A vertical bar 100 long: its track is 96 (inset by 2).
class ScrollbarTest : public FrameTest {
protected:
    // The extent is the content's length along the bar's direction, while the bar itself is 100
    // long either way. Extents of 100 or less leave nothing to scroll.
    CScrollbar* makeBar(double extent, int32_t direction = CScrollbar::kVertical)
    {
        const CRect size = direction == CScrollbar::kVertical ? CRect(0, 0, 16, 100)
                                                              : CRect(0, 0, 100, 16);
        const CRect scrollSize = direction == CScrollbar::kVertical ? CRect(0, 0, 10, extent)
                                                                    : CRect(0, 0, extent, 10);
        return add<CScrollbar>(frame, size, &listener, 1, direction, scrollSize);
    }
    MouseEventResult down(CScrollbar* bar, CPoint where, int32_t buttons = CButtonState::kLeft)
    {
        return bar->onMouseDown(where, CButtonState(buttons));
    }
    MouseEventResult move(CScrollbar* bar, CPoint where, int32_t buttons = CButtonState::kLeft)
    {
        return bar->onMouseMoved(where, CButtonState(buttons));
    }
    ValueLog listener;
};

// The length expected for a given content extent; it holds for both directions.
struct LengthCase {
    double extent;
    double length;
};

class ScrollerLengthTest : public ScrollbarTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(ScrollerLengthTest, theScrollerShowsTheVisiblePartWithinTheTrack)
{
    for (const int32_t direction : {CScrollbar::kVertical, CScrollbar::kHorizontal}) {
        auto* bar = makeBar(GetParam().extent, direction);
        EXPECT_DOUBLE_EQ(bar->getScrollerLength(), GetParam().length) << GetParam().extent;
    }
}

// The length is 100 * 100 / extent, so 200 gives 50. For 10000 the formula gives 1, which is
// raised to the minimum of 8. Content that fits, is empty or has a negative extent gives 0,
// meaning no scroller.
INSTANTIATE_TEST_SUITE_P(Extents, ScrollerLengthTest,
                         ::testing::Values(LengthCase{1000, 10}, LengthCase{10000, 8},
                                           LengthCase{100, 0}, LengthCase{50, 0}, LengthCase{0, 0},
                                           LengthCase{-10, 0}, LengthCase{200, 50},
                                           LengthCase{105, 100 * 100 / 105.},
                                           // 99 would overhang the 96 of the track.
                                           LengthCase{101, 96}));

// With a scroller of 96 in a track of 96 the travel is 0, so a drag has no distance to divide by.
// The value must stay at 0 in both directions and the listener must hear nothing.
TEST_F(ScrollbarTest, aScrollerThatFillsTheTrackCannotBeDraggedBackwards)
{
    auto* bar = makeBar(101);
    EXPECT_EQ(bar->getScrollerRect(), CRect(2, 2, 14, 98));
    EXPECT_EQ(down(bar, CPoint(8, 50)), kMouseEventHandled);
    EXPECT_EQ(move(bar, CPoint(8, 90)), kMouseEventHandled);
    EXPECT_EQ(move(bar, CPoint(8, 10)), kMouseEventHandled);
    EXPECT_EQ(bar->getValue(), 0.f);
    EXPECT_TRUE(listener.values.empty());
}

// Both the content and the view feed the length: 100 * 100 / 400 = 25, then 200 * 200 / 400 = 100
// once the bar is twice as long.
TEST_F(ScrollbarTest, sizeChangesRecomputeTheScroller)
{
    auto* bar = makeBar(1000);
    bar->setScrollSize(CRect(0, 0, 10, 400));
    EXPECT_EQ(bar->getScrollerLength(), 25.);
    bar->setViewRect(CRect(0, 0, 16, 200));
    EXPECT_EQ(bar->getScrollerArea(), CRect(2, 2, 14, 198));
    EXPECT_EQ(bar->getScrollerLength(), 100.);
}

TEST_F(ScrollbarTest, aWithoutScrollerOrOtherButtonsTheBarTakesNothing)
{
    auto* none = makeBar(50);
    EXPECT_EQ(down(none, CPoint(8, 50)), kMouseDownEventHandledButNoMoreEvents);
    // At value 0.5 the scroller starts at 2 + 0.5 * 71 = 37.5, so a plain left press at y = 5
    // would step. Each press below is refused for its buttons or its position alone.
    auto* bar = makeBar(400);
    bar->setValue(0.5f);
    EXPECT_EQ(down(bar, CPoint(8, 5), CButtonState::kRight), kMouseDownEventHandledButNoMoreEvents);
    EXPECT_EQ(down(bar, CPoint(8, 5), CButtonState::kLeft | CButtonState::kShift),
              kMouseDownEventHandledButNoMoreEvents);
    // The track is inset by 2, which puts x = 0.5 inside the view but beside the track.
    EXPECT_EQ(down(bar, CPoint(0.5, 5)), kMouseDownEventHandledButNoMoreEvents)
        << "outside the track";
    EXPECT_EQ(bar->getValue(), 0.5f);
    EXPECT_TRUE(listener.values.empty());
    // A refused press must not leave a repeat timer behind.
    EXPECT_EQ(platform().runningTimerCount(), 0);
}

// The first step comes with the press, the second after 250 ms and later ones every 80 ms.
// Stepping ends once the scroller lies under the pointer.
TEST_F(ScrollbarTest, holdingBesideTheScrollerStepsPagesUntilItReachesThePointer)
{
    auto* bar = makeBar(400);
    // At value 1 the scroller covers 73 to 98, below the pointer at y = 10.
    bar->setValue(1.f);
    // Scroller 25 long: steps of 25 / 96.
    const float step = 25.f / 96.f;
    ASSERT_EQ(down(bar, CPoint(8, 10)), kMouseEventHandled);
    ASSERT_EQ(listener.values.size(), 1u) << "one step at once";
    EXPECT_FLOAT_EQ(listener.values[0], 1.f - step);
    platform().advance(249);
    EXPECT_EQ(listener.values.size(), 1u);
    platform().advance(1);
    EXPECT_EQ(listener.values.size(), 2u) << "again after 250 ms";
    platform().advance(80);
    EXPECT_EQ(listener.values.size(), 3u) << "then every 80 ms";
    platform().advance(80);
    // Three steps leave the value at 0.219 and the scroller's top at 17.5, still below the
    // pointer, so a fourth follows. It would give -0.04 and is clamped to 0, where the scroller
    // covers 2 to 27 and holds the pointer.
    ASSERT_EQ(listener.values.size(), 4u);
    EXPECT_EQ(listener.values[3], 0.f) << "clamped";
    platform().advance(400);
    EXPECT_EQ(listener.values.size(), 4u) << "the scroller has reached the pointer";
    CPoint where(8, 10);
    bar->onMouseUp(where, CButtonState::kLeft);
    EXPECT_EQ(platform().runningTimerCount(), 0);
}

TEST_F(ScrollbarTest, stepsGoForwardAfterTheScrollerAndStopOnRelease)
{
    auto* bar = makeBar(400);
    ASSERT_EQ(down(bar, CPoint(8, 90)), kMouseEventHandled);
    EXPECT_FLOAT_EQ(bar->getValue(), 25.f / 96.f);
    // A cancel has to stop the repeat just as a release does; the long wait would otherwise bring
    // more steps.
    bar->onMouseCancel();
    platform().advance(1000);
    EXPECT_EQ(listener.values.size(), 1u);
}

TEST_F(ScrollbarTest, draggingKeepsTheGrabOffset)
{
    auto* bar = makeBar(400);
    // The scroller is (2,2,14,27); taken 10 below its top.
    ASSERT_EQ(down(bar, CPoint(8, 12)), kMouseEventHandled);
    EXPECT_EQ(move(bar, CPoint(8, 50)), kMouseEventHandled);
    // The pointer moved 38 from where it took hold, and the travel is 96 - 25 = 71.
    EXPECT_FLOAT_EQ(bar->getValue(), 38.f / 71.f);
    move(bar, CPoint(8, 500));
    EXPECT_EQ(bar->getValue(), 1.f);
    // A move without a button is not a drag, even though no release was sent after the press.
    EXPECT_EQ(move(bar, CPoint(8, 40), 0), kMouseEventNotHandled) << "no button";
    EXPECT_EQ(bar->getValue(), 1.f);
}

// The expected value is for a bar that starts at 0.5, and consumed says whether the event was
// taken.
struct WheelCase {
    uint32_t modifiers;
    uint32_t wheelFlags;
    double deltaY;
    bool consumed;
    float value;
};

class ScrollbarWheelTest : public ScrollbarTest, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(ScrollbarWheelTest, theWheelMovesByTheIncrementWithItsModifiers)
{
    const WheelCase c = GetParam();
    auto* bar = makeBar(400);
    bar->setValue(0.5f);
    bar->setDirty(false);
    auto event = makeWheelEvent(CPoint(8, 50), 0., c.deltaY, c.modifiers, c.wheelFlags);
    bar->onMouseWheelEvent(event);
    EXPECT_EQ(event.isConsumed(), c.consumed);
    EXPECT_FLOAT_EQ(bar->getValue(), c.value);
}

// One unit of deltaY moves the value by 0.05, downwards unless the direction is inverted. Shift
// cuts that to 0.005 and counts only together with the inverted flag, Control alone refuses the
// event, and 20 units are clamped at 0.
INSTANTIATE_TEST_SUITE_P(
    Modifiers, ScrollbarWheelTest,
    ::testing::Values(WheelCase{0, 0, 1., true, 0.45f},
                      WheelCase{0, WheelFlags::InvertedDirection, 1., true, 0.55f},
                      WheelCase{ModifierKey::Control, 0, 1., false, 0.5f},
                      WheelCase{ModifierKey::Shift, 0, 1., false, 0.5f},
                      WheelCase{ModifierKey::Shift, WheelFlags::InvertedDirection, 1., true, 0.505f},
                      WheelCase{ModifierKey::Shift | ModifierKey::Control,
                                WheelFlags::InvertedDirection, 1., true, 0.505f},
                      WheelCase{0, 0, 0., false, 0.5f}, WheelCase{0, 0, 20., true, 0.f}));

TEST_F(ScrollbarTest, theWheelIsIgnoredWithoutScrollerOrMouse)
{
    auto* none = makeBar(50);
    // The same event goes to all three bars, which works only as long as none of them consumes it.
    auto event = makeWheelEvent(CPoint(8, 50), 0., 1.);
    none->onMouseWheelEvent(event);
    EXPECT_FALSE(event.isConsumed());
    auto* disabled = makeBar(400);
    disabled->setMouseEnabled(false);
    disabled->onMouseWheelEvent(event);
    EXPECT_FALSE(event.isConsumed());
    auto* horizontal = makeBar(400, CScrollbar::kHorizontal);
    horizontal->onMouseWheelEvent(event);
    EXPECT_FALSE(event.isConsumed()) << "a horizontal bar reads deltaX";
}

// A hidden overlay bar rests at alpha 0.001, while 0 is kept for a bar that has no scroller.
TEST_F(ScrollbarTest, overlayBarsFadeInOutAndShowThemselvesAfterChanges)
{
    auto* bar = makeBar(400);
    bar->setOverlayStyle(true);
    EXPECT_EQ(bar->getAlpha(), 0.001f);
    CPoint where(8, 50);
    EXPECT_EQ(bar->onMouseEntered(where, 0), kMouseEventNotHandled);
    // The ranges are wide because a fade moves in timer ticks; 48 of 100 ms should be roughly half
    // way.
    platform().advance(48);
    EXPECT_GT(bar->getAlpha(), 0.2f);
    EXPECT_LT(bar->getAlpha(), 0.8f);
    platform().advance(80);
    EXPECT_EQ(bar->getAlpha(), 1.f) << "in after 100 ms";

    bar->onMouseExited(where, 0);
    platform().advance(160);
    EXPECT_GT(bar->getAlpha(), 0.2f);
    EXPECT_LT(bar->getAlpha(), 0.8f);
    platform().advance(160);
    EXPECT_NEAR(bar->getAlpha(), 0.001f, 1e-6) << "out after 300 ms";

    bar->onVisualChange();
    EXPECT_EQ(bar->getAlpha(), 1.f) << "shown at once";
    platform().advance(980);
    EXPECT_EQ(bar->getAlpha(), 1.f) << "for a second";
    // This fade is over 1130 ms after the change, so it is shorter than the 300 ms one after the
    // mouse leaves.
    platform().advance(150);
    EXPECT_NEAR(bar->getAlpha(), 0.001f, 1e-6);

    bar->setScrollSize(CRect(0, 0, 10, 50));
    bar->onVisualChange();
    EXPECT_EQ(bar->getAlpha(), 0.f) << "nothing to show";
    bar->setOverlayStyle(false);
    EXPECT_EQ(bar->getAlpha(), 1.f);
}

// While the mouse is inside, a change must not start the one second countdown that hides the bar
// again.
TEST_F(ScrollbarTest, aBarWithTheMouseInsideIsNotFadedByChanges)
{
    auto* bar = makeBar(400);
    bar->setOverlayStyle(true);
    CPoint where(8, 50);
    bar->onMouseEntered(where, 0);
    platform().advance(200);
    bar->onVisualChange();
    platform().advance(2000);
    EXPECT_EQ(bar->getAlpha(), 1.f);
}

TEST_F(ScrollbarTest, aCopyKeepsTheLookButNoGesture)
{
    auto* bar = makeBar(400);
    bar->setScrollerColor(CColor(1, 2, 3, 4));
    bar->setStepValue(0.3f);
    bar->setOverlayStyle(true);
    // The press beside the scroller puts the bar in the middle of a stepping gesture before it is
    // copied.
    down(bar, CPoint(8, 90));
    auto copy = SharedPointer<CScrollbar>::adopt(dynamic_cast<CScrollbar*>(bar->clone()));
    EXPECT_EQ(copy->getScrollerColor(), CColor(1, 2, 3, 4));
    EXPECT_EQ(copy->getStepValue(), 0.3f);
    EXPECT_TRUE(copy->getOverlayStyle());
    EXPECT_EQ(copy->getScrollerLength(), 25.);
    EXPECT_EQ(copy->getDirection(), CScrollbar::kVertical);
    CPoint where(8, 50);
    // The original is still held down, so it gets its release here.
    bar->onMouseUp(where, CButtonState::kLeft);
}

TEST_F(ScrollbarTest, drawingPaintsTrackAndRoundedScroller)
{
    auto* bar = makeBar(400);
    auto device = platform().makeDeviceContext();
    CDrawContext context(device, CRect(0, 0, 200, 200), 1.);
    device->clearCalls();
    bar->draw(&context);
    // The track's rectangle is the full view, not the area inset by 2 in which the scroller moves.
    EXPECT_EQ(device->callsStartingWith("drawRect"), (Log{"drawRect((0,0,16,100),2)"}));
    EXPECT_EQ(device->callsStartingWith("drawGraphicsPath").size(), 2u) << "filled, then stroked";
    // A bar 6 wide leaves its scroller only 2, so that is drawn as a second rectangle and no path
    // is used.
    auto* thin = add<CScrollbar>(frame, CRect(0, 0, 6, 100), &listener, 1, CScrollbar::kVertical,
                                 CRect(0, 0, 10, 400));
    device->clearCalls();
    thin->draw(&context);
    EXPECT_EQ(device->callsStartingWith("drawRect").size(), 2u) << "too thin for round corners";
    EXPECT_TRUE(device->callsStartingWith("drawGraphicsPath").empty());
}

} // namespace
} // namespace LYRGUI::TestPlatform
