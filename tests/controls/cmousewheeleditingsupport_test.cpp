/*
 * Checks when wheel notches over a control open an edit bracket and what closes it: the timeout, a
 * click or the control's removal. Time belongs to the test platform and moves only through
 * advance(), so the limits can be tested to the millisecond. Editor, listener and control write to
 * one log, which several tests clear after their setup so that they compare only what the next
 * step caused.
 */
#include "lyrgui/lib/controls/cmousewheeleditingsupport.h"

#include "tests/controls/controltestsupport.h"

namespace LYRGUI::TestPlatform {
namespace {

class WheelEditTest : public ControlTest {
protected:
    void wheel(double notches = 1.)
    {
        // The point (20, 20) lies inside the rectangle from 10 to 60 that each test gives its
        // control.
        auto event = makeWheelEvent(CPoint(20, 20), 0., notches);
        send(event);
    }
};

TEST_F(WheelEditTest, aWheelGestureIsOneBracketThatEnds500msAfterItsLastNotch)
{
    auto* control = addControl(CRect(10, 10, 60, 60), 4);
    wheel();
    // Gaps of 100 ms are shorter than the timeout, so the three notches share one begin.
    platform().advance(100);
    wheel();
    platform().advance(100);
    wheel();
    EXPECT_EQ(count("listener.begin"), 1);
    EXPECT_EQ(count("editor.begin(4)"), 1);
    EXPECT_EQ(count("listener.end"), 0);
    EXPECT_TRUE(control->isEditing());
    EXPECT_FLOAT_EQ(control->getValue(), 0.3f) << "each notch moved the value";

    // The wait counts from the last notch. Counted from the first, 200 ms would already be used up
    // and the end would come within these 499.
    platform().advance(499);
    EXPECT_EQ(count("listener.end"), 0);
    platform().advance(1);
    EXPECT_EQ(count("editor.end(4)"), 1);
    EXPECT_EQ(count("listener.end"), 1);
    EXPECT_FALSE(control->isEditing());
    EXPECT_EQ(platform().runningTimerCount(), 0u) << "the expired timer stopped itself";
    platform().advance(2000);
    EXPECT_EQ(count("listener.end"), 1);
    EXPECT_EQ(log.back(), "listener.end");
}

TEST_F(WheelEditTest, aClickAfterScrollingClosesTheBracketAtOnce)
{
    auto* control = addControl(CRect(10, 10, 60, 60), 4);
    wheel();
    platform().advance(200);
    log.clear();
    auto down = makeMouseEvent(EventType::MouseDown, CPoint(20, 20));
    send(down);
    // The control sees the press before the wheel's bracket is closed.
    EXPECT_EQ(log, (Log{"control.down", "editor.end(4)", "listener.end"}));
    EXPECT_FALSE(control->isEditing());
    EXPECT_EQ(platform().runningTimerCount(), 0u) << "the wheel timer went with the click";
    platform().advance(1000);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(WheelEditTest, aWheelDuringAnOpenEditLeavesThatEditsBracketAlone)
{
    auto* control = addControl(CRect(10, 10, 60, 60), 4);
    // Stands for a drag in progress. The notches find an edit open, so they add no bracket of
    // their own and have none to close later.
    control->startEdit();
    log.clear();
    wheel();
    wheel();
    platform().advance(500);
    auto down = makeMouseEvent(EventType::MouseDown, CPoint(20, 20));
    send(down);
    EXPECT_EQ(count("listener.begin"), 0);
    EXPECT_EQ(count("listener.end"), 0) << "neither the timer nor the click closes a drag's level";
    EXPECT_TRUE(control->isEditing());
    control->finishEdit();
    EXPECT_EQ(log.back(), "listener.end");
    EXPECT_FALSE(control->isEditing());
}

TEST_F(WheelEditTest, aControlRemovedMidGestureClosesItsBracketOnceAndTakesItsTimer)
{
    auto* control = addControl(CRect(10, 10, 60, 60), 4);
    RecordingListener sub{&log, "sub"};
    control->registerControlListener(&sub);
    wheel();
    // Opens a second level on top of the wheel's. Removal has to close both, yet each listener
    // hears a single end.
    control->startEdit();
    log.clear();
    frame->removeView(control);
    EXPECT_EQ(log, (Log{"editor.end(4)", "listener.end", "sub.end"}));
    EXPECT_EQ(platform().runningTimerCount(), 0);
    platform().advance(1000);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(WheelEditTest, aListenerMayRemoveTheControlWhenTheWheelsBracketEnds)
{
    // Told last of the end, it takes the control out of the tree, which held the
    // only reference.
    struct RemovingListener : IControlListener {
        void onValueChanged(CControl*) override {}
        // Runs inside the control's own end notification, which the timer started. Whoever is
        // still working on the control at that moment needs a reference of its own.
        void onEndEdit(CControl* control) override { frame->removeView(control); }
        CFrame* frame;
    } remover;
    remover.frame = frame;
    auto* control = addControl(CRect(10, 10, 60, 60), 4);
    control->registerControlListener(&remover);
    wheel();
    platform().advance(500);
    EXPECT_EQ(frame->getNbViews(), 0u);
    EXPECT_EQ(count("listener.end"), 1);
}

TEST_F(WheelEditTest, aControlRemovedAndAddedAgainGetsNoLateEndFromItsOldTimer)
{
    auto* control = addControl(CRect(10, 10, 60, 60), 4);
    wheel();
    // With false the frame does not release its reference, so the pointer stays valid and the same
    // control can be added again.
    frame->removeView(control, false);
    frame->addView(control);
    // A new edit the wheel did not open; a timer left from the first stay would close it after 500
    // ms.
    control->startEdit();
    log.clear();
    platform().advance(1000);
    EXPECT_TRUE(control->isEditing());
    EXPECT_TRUE(log.empty());
    control->finishEdit();
}

} // namespace
} // namespace LYRGUI::TestPlatform
