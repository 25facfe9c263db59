// A row-column view laid out with animation while attached: its children move into
// their rects in the animation's time, each with the animation of its layout.
#include <gtest/gtest.h>

#include "lyrgui/lib/animation/animationtimer.h"
#include "lyrgui/lib/animation/animator.h"
#include "lyrgui/lib/crowcolumnview.h"
#include "tests/gui/support/viewtestsupport.h"

namespace LYRGUI::TestPlatform {
namespace {

// Counts its layouts.
class CountingRows : public CRowColumnView {
public:
    using CRowColumnView::CRowColumnView;
    void layoutViews() override
    {
        ++layouts;
        CRowColumnView::layoutViews();
    }
    int layouts{0};
};

class RowColumnAnimationTest : public FrameTest {
protected:
    // Rows of 40 children 10 x 2, animated from spacing 0.
    void SetUp() override
    {
        FrameTest::SetUp();
        rows = add<CountingRows>(frame, CRect(0, 0, 100, 200), CRowColumnView::kRowStyle, 0, 0., CRect());
        for (int i = 0; i < 40; ++i)
            children.push_back(add<CView>(rows, CRect(0, 0, 10, 2)));
        rows->setAnimateViewResizing(true);
        rows->layouts = 0;
    }
    // Where the children go with that spacing.
    bool allAt(double spacing) const
    {
        for (size_t i = 0; i < children.size(); ++i) {
            const double top = static_cast<double>(i) * (2. + spacing);
            if (children[i]->getViewRect() != CRect(0, top, 10, top + 2))
                return false;
        }
        return true;
    }

    CountingRows* rows{nullptr};
    std::vector<CView*> children;
};

TEST_F(RowColumnAnimationTest, childrenMoveTogetherAndTheirStepsLayNothingOutAgain)
{
    rows->setSpacing(1.);
    EXPECT_EQ(rows->layouts, 1);
    EXPECT_TRUE(allAt(0.)) << "animated, not set";
    platform().advance(100);
    EXPECT_FALSE(allAt(0.));
    EXPECT_FALSE(allAt(1.));
    // From the first tick, 16 ms on, the animation takes 200 ms, ending at a tick.
    platform().advance(140);
    EXPECT_TRUE(allAt(1.)) << "all in their rects within the animation's time";
    EXPECT_EQ(rows->layouts, 1) << "a step that only moves a child changes no other child's rect";
    EXPECT_FALSE(Animation::Detail::Timer::exists());
}

TEST_F(RowColumnAnimationTest, aLayoutToTheSameRectsKeepsTheRunningAnimations)
{
    rows->setSpacing(1.);
    platform().advance(100);
    rows->layoutViews();
    platform().advance(140);
    EXPECT_TRUE(allAt(1.)) << "not started again at 100 ms";
}

TEST_F(RowColumnAnimationTest, aLayoutToOtherRectsTurnsTheAnimationsThere)
{
    rows->setSpacing(1.);
    platform().advance(100);
    rows->setSpacing(3.);
    platform().advance(140);
    EXPECT_FALSE(allAt(3.)) << "started again at 100 ms";
    platform().advance(80);
    EXPECT_TRUE(allAt(3.));
}

// A child resized by the animation lays the others out again on each step, toward
// rects that follow its size.
// The layout placed each child by the size it gave it: growing steps move no other
// child, so they lay nothing out again.
TEST_F(RowColumnAnimationTest, childrenGrowingIntoAStretchedLayoutEndWhereOneLayoutPutsThem)
{
    rows->setLayoutStyle(CRowColumnView::kStretchEqualy);
    platform().advance(100);
    EXPECT_LT(children.front()->getViewRect().getWidth(), 100.);
    platform().advance(200);
    for (size_t i = 0; i < children.size(); ++i) {
        const double top = static_cast<double>(i) * 2.;
        EXPECT_EQ(children[i]->getViewRect(), CRect(0, top, 100, top + 2)) << i;
    }
    EXPECT_EQ(rows->layouts, 1);
    const int before = rows->layouts;
    rows->layoutViews();
    for (size_t i = 0; i < children.size(); ++i)
        EXPECT_FALSE(children[i]->getFrame()->getAnimator()->getRunningTarget(children[i], "CRowColumnResizing"))
            << "a layout again finds every child in place";
    EXPECT_EQ(rows->layouts, before + 1);
}

// Hidden when clipped, shown again when the move brings it back inside.
TEST_F(RowColumnAnimationTest, aMovingChildIsShownOrHiddenByWhereItIs)
{
    rows->setHideClippedSubviews(true);
    rows->setSpacing(4.); // the last ones end past the bottom: 39 x 6 + 2 > 200
    platform().advance(300);
    EXPECT_TRUE(allAt(4.));
    EXPECT_TRUE(children.front()->isVisibleFlag());
    EXPECT_FALSE(children.back()->isVisibleFlag());
    rows->setSpacing(0.);
    platform().advance(300);
    EXPECT_TRUE(allAt(0.));
    EXPECT_TRUE(children.back()->isVisibleFlag()) << "shown as it moves back inside";
}

} // namespace
} // namespace LYRGUI::TestPlatform
