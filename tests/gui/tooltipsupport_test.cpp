/*
 * Moves a simulated mouse over two views and steps a manual clock to check when tooltips appear
 * and vanish. A mouse event reaches the frame's tooltip support, which changes state and waits on
 * timers, and the resulting show and hide calls are recorded by the platform frame. A full cycle
 * runs from hidden through waiting, just shown, shown and hiding back to hidden. Tests compare
 * both the state and the recorded calls, so records are cleared before the part under test. The
 * last two tests also call a support object directly, to reach cases where a view or the platform
 * frame has gone.
 */
#include "lyrgui/lib/tooltipsupport.h"

#include "tests/gui/support/viewtestsupport.h"

namespace LYRGUI::TestPlatform {
namespace {

class TooltipTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        frame->enableTooltips(true, 1000);
        first = add<CView>(frame, CRect(10, 10, 60, 30));
        first->setTooltipText("first");
        second = add<CView>(frame, CRect(100, 10, 150, 30));
        second->setTooltipText("second");
        // Drops what building the views recorded, so that a test sees just the calls it causes.
        platformFrame->clearRecords();
    }

    void moveTo(const CPoint& where) { mouse(EventType::MouseMove, where, 0); }
    CTooltipSupport::State state() const { return frame->getTooltipSupport()->getState(); }
    std::vector<std::string> tooltipCalls() const
    {
        std::vector<std::string> calls;
        for (const auto& call : platformFrame->calls()) {
            // The missing first letter lets the search match both "Tooltip" and "tooltip".
            if (call.find("ooltip") != std::string::npos)
                calls.push_back(call);
        }
        return calls;
    }
    // Rests on the first view until its tooltip is fully shown.
    void showFirst()
    {
        moveTo(CPoint(20, 20));
        platform().advance(1000);
        platform().advance(100);
        // A failed ASSERT leaves this helper but not the calling test, which would run on.
        ASSERT_EQ(state(), CTooltipSupport::kShown);
        platformFrame->clearRecords();
    }

    CView* first{nullptr};
    CView* second{nullptr};
};

TEST_F(TooltipTest, restingForTheDelayShowsTheTooltipThenSettles)
{
    moveTo(CPoint(20, 20));
    EXPECT_EQ(state(), CTooltipSupport::kWaitingToShow);
    platform().advance(999);
    EXPECT_TRUE(tooltipCalls().empty());
    platform().advance(1);
    EXPECT_EQ(tooltipCalls(), std::vector<std::string>{"showTooltip((10,10,60,30),first)"});
    EXPECT_EQ(state(), CTooltipSupport::kJustShown);
    platform().advance(100);
    EXPECT_EQ(state(), CTooltipSupport::kShown);
    // Once settled, a resting tooltip keeps no timer going.
    EXPECT_EQ(platform().runningTimerCount(), 0);
}

TEST_F(TooltipTest, aViewWithAnEmptyTooltipShowsNothing)
{
    first->setTooltipText("");
    moveTo(CPoint(20, 20));
    platform().advance(2000);
    EXPECT_TRUE(tooltipCalls().empty());
    EXPECT_EQ(state(), CTooltipSupport::kHidden);
    first->setTooltipText(nullptr);
    // The pointer goes to an empty spot first, so that coming back enters the view anew with its
    // null text.
    moveTo(CPoint(150, 150));
    moveTo(CPoint(20, 20));
    EXPECT_EQ(state(), CTooltipSupport::kHidden) << "no tooltip at all: not even a wait";
}

TEST_F(TooltipTest, leavingHidesAfter200MsAndTheNextTooltipFollowsAfter50Ms)
{
    showFirst();
    moveTo(CPoint(180, 180));
    EXPECT_EQ(state(), CTooltipSupport::kHiding);
    platform().advance(199);
    EXPECT_TRUE(tooltipCalls().empty());
    platform().advance(1);
    EXPECT_EQ(tooltipCalls(), std::vector<std::string>{"hideTooltip"});
    EXPECT_EQ(state(), CTooltipSupport::kHidden);

    showFirst();
    // Going straight to the second view replaces the tooltip after 50 ms instead of 1000, and no
    // hideTooltip call comes in between.
    moveTo(CPoint(110, 20));
    EXPECT_EQ(state(), CTooltipSupport::kWaitingToShow);
    platform().advance(50);
    EXPECT_EQ(tooltipCalls(), std::vector<std::string>{"showTooltip((100,10,150,30),second)"});
}

TEST_F(TooltipTest, aSmallMoveKeepsTheTooltipAndALargerOneStartsHiding)
{
    showFirst();
    moveTo(CPoint(21, 20));
    EXPECT_EQ(state(), CTooltipSupport::kShown);
    // This point is still inside the first view, so it is the distance moved that starts the
    // hiding, not leaving the view.
    moveTo(CPoint(24, 20));
    EXPECT_EQ(state(), CTooltipSupport::kHiding);
    platform().advance(200);
    EXPECT_EQ(state(), CTooltipSupport::kHidden);
}

TEST_F(TooltipTest, aMouseDownHidesAtOnce)
{
    showFirst();
    mouse(EventType::MouseDown, CPoint(20, 20));
    EXPECT_EQ(state(), CTooltipSupport::kHidden);
    EXPECT_EQ(tooltipCalls(), std::vector<std::string>{"hideTooltip"});
    mouse(EventType::MouseUp, CPoint(20, 20));
}

TEST_F(TooltipTest, aViewRemovedWhileWaitingShowsNothing)
{
    moveTo(CPoint(20, 20));
    frame->removeView(first, true);
    platform().advance(2000);
    // A hide call would be accepted here; a show call would not.
    for (const auto& call : tooltipCalls())
        EXPECT_EQ(call.find("showTooltip"), std::string::npos);
    EXPECT_EQ(state(), CTooltipSupport::kHidden);
}

TEST_F(TooltipTest, aViewThatLeftTheTreeUnnoticedIsDroppedWhenTheWaitEnds)
{
    // This support is separate from the one the frame uses, so it learns of the removal only when
    // its own 500 ms wait ends.
    auto support = adoptNew<CTooltipSupport>(frame, 500);
    support->onMouseEntered(first);
    EXPECT_EQ(support->getCurrentView(), first);
    // Passing false leaves the view's reference with the test, which needs the view alive during
    // the wait and releases it at the end.
    frame->removeView(first, false);
    platform().advance(500);
    EXPECT_EQ(support->getState(), CTooltipSupport::kHidden);
    EXPECT_EQ(support->getCurrentView(), nullptr);
    first->release();
}

// The frame closed, its platform frame gone, while a tooltip is about to hide.
TEST_F(TooltipTest, copesWithAFrameWhosePlatformFrameIsGone)
{
    showFirst();
    // These references keep the frame, the second view and the support alive past close(), so the
    // pending timer and the later calls still have valid objects.
    auto keep = SharedPointer<CFrame>(frame);
    auto keepSecond = SharedPointer<CView>(second);
    auto support = SharedPointer<CTooltipSupport>(frame->getTooltipSupport());
    frame->close();
    frame = nullptr;
    EXPECT_EQ(keep->getPlatformFrame(), nullptr);
    EXPECT_EQ(support->getState(), CTooltipSupport::kHiding);
    platform().advance(200);
    EXPECT_EQ(support->getState(), CTooltipSupport::kHidden);
    support->onMouseEntered(second);
    platform().advance(1000);
    EXPECT_EQ(support->getState(), CTooltipSupport::kHidden);
    support->hideTooltip();
    support = nullptr;
    keep = nullptr;
}

} // namespace
} // namespace LYRGUI::TestPlatform
