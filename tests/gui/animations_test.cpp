/*
 * Steps view animations by hand and checks the alpha, rectangles and container membership that
 * they leave behind. Most of the tests call start, step and end directly with a chosen fraction,
 * so no clock is involved; the cancelled exchange instead runs through the container and the
 * simulated platform time. Fades and resizes act on one view and may stop halfway, while an
 * exchange does its setup in the constructor and finishes its swap even when cancelled.
 */
#include "lyrgui/lib/animation/animations.h"

#include "lyrgui/lib/animation/animator.h"
#include "tests/gui/support/viewtestsupport.h"

namespace LYRGUI::TestPlatform {
namespace {

using Animation::AlphaValueAnimation;
using Animation::ExchangeViewAnimation;
using Animation::ViewSizeAnimation;

// Deduces the type, so that the result of a `new` goes straight into an owning pointer.
template <class T>
SharedPointer<T> adopt(T* object)
{
    return SharedPointer<T>::adopt(object);
}

using AnimationsTest = FrameTest;

// How a fade to 0 ends after one step to a quarter of the way, where alpha is 0.75. Cancelling
// keeps that value unless `force` is set; a normal end reaches the target either way.
struct AlphaCase {
    bool force;
    bool cancelled;
    float alphaAfter;
};

class AlphaTest : public FrameTest, public ::testing::WithParamInterface<AlphaCase> {};

TEST_P(AlphaTest, aCancelledFadeStaysWhereItWasUnlessForced)
{
    auto* view = add<CView>(frame, CRect(0, 0, 10, 10));
    auto fade = adopt(new AlphaValueAnimation(0.f, GetParam().force));
    fade->onAnimationStart(view, "fade");
    fade->onAnimationStep(view, "fade", 0.25f);
    EXPECT_EQ(view->getAlpha(), 0.75f);
    fade->onAnimationEnd(view, "fade", GetParam().cancelled);
    EXPECT_EQ(view->getAlpha(), GetParam().alphaAfter);
}

INSTANTIATE_TEST_SUITE_P(Ends, AlphaTest,
                         ::testing::Values(AlphaCase{false, true, 0.75f}, AlphaCase{true, true, 0.f},
                                           AlphaCase{false, false, 0.f}));

// Steps round down to whole units: at 0.504 the width is 100 + 100.5 * 0.504 = 150.65, which
// becomes 150, and at 0.505 it is 150.75, also 150. Just the uncancelled end sets the fractional
// 200.5.
TEST_F(AnimationsTest, viewSizeStepsLandOnWholeUnitsAndTheEndIsExact)
{
    auto* view = add<CView>(frame, CRect(0, 0, 100, 100));
    auto size = adopt(new ViewSizeAnimation(CRect(0, 0, 200.5, 100)));
    size->onAnimationStart(view, "size");
    size->onAnimationStep(view, "size", 0.504f);
    EXPECT_EQ(view->getViewRect(), CRect(0, 0, 150, 100));
    // Drops the redraws of the first step, so that the list checked next belongs to the second
    // step alone.
    platformFrame->clearRecords();
    size->onAnimationStep(view, "size", 0.505f);
    EXPECT_TRUE(platformFrame->invalidRects().empty()) << "the same whole rect: no redraw";
    size->onAnimationStep(view, "size", 1.f);
    EXPECT_EQ(view->getViewRect(), CRect(0, 0, 200, 100));
    size->onAnimationEnd(view, "size", false);
    EXPECT_EQ(view->getViewRect(), CRect(0, 0, 200.5, 100));
    EXPECT_EQ(view->getMouseableArea(), CRect(0, 0, 200.5, 100));

    // Cancelled before any step, the resize leaves the view at the size it already had.
    auto cancelled = adopt(new ViewSizeAnimation(CRect(0, 0, 10, 10)));
    cancelled->onAnimationStart(view, "size");
    cancelled->onAnimationEnd(view, "size", true);
    EXPECT_EQ(view->getViewRect(), CRect(0, 0, 200.5, 100));
}

// Rectangles of the new view at the start and halfway, and of the old view halfway. The old view
// moves in the two push-in-out styles and stays put in the others.
struct SlideCase {
    ExchangeViewAnimation::AnimationStyle style;
    CRect newAtStart;
    CRect newAtHalf;
    CRect oldAtHalf;
};

class SlideTest : public FrameTest, public ::testing::WithParamInterface<SlideCase> {};

// The old view sits at (10,10,60,40); the new one is 50 x 30 at (0,0).
TEST_P(SlideTest, theNewViewSlidesIntoTheOldOnesPlace)
{
    const SlideCase c = GetParam();
    auto* container = add<CViewContainer>(frame, CRect(0, 0, 200, 200));
    auto* old = add<CView>(container, CRect(10, 10, 60, 40));
    auto* incoming = new CView(CRect(0, 0, 50, 30));
    // The constructor already puts the new view into the container at its starting place, so the
    // test can step without calling onAnimationStart.
    auto exchange = adopt(new ExchangeViewAnimation(old, incoming, c.style));
    EXPECT_EQ(incoming->getParentView(), container);
    EXPECT_EQ(incoming->getViewRect(), c.newAtStart);
    exchange->onAnimationStep(container, "x", 0.5f);
    EXPECT_EQ(incoming->getViewRect(), c.newAtHalf);
    EXPECT_EQ(old->getViewRect(), c.oldAtHalf);
    // Holds a reference to the old view, since the end of the exchange takes it out of the
    // container and the pointer is used again afterwards.
    SharedPointer<CView> keepOld(old);
    exchange->onAnimationEnd(container, "x", false);
    // The new view takes the old one's position along the axis of movement and keeps its own on
    // the other: a sideways slide ends at (10, 0), a vertical one at (0, 10).
    EXPECT_EQ(incoming->getViewRect().getTopLeft(),
              c.style == ExchangeViewAnimation::kPushInFromTop ||
                      c.style == ExchangeViewAnimation::kPushInFromBottom
                  ? CPoint(0, 10)
                  : CPoint(10, 0));
    EXPECT_FALSE(container->isChild(old));
    EXPECT_EQ(container->getNbViews(), 1u);
}

// From the left, the new view starts its own width before its goal: 10 - 50 = -40, and is at -40 +
// 25 = -15 halfway. From the right it starts at the old view's right edge, 60. Vertical slides do
// the same with the height of 30.
INSTANTIATE_TEST_SUITE_P(
    Styles, SlideTest,
    ::testing::Values(
        SlideCase{ExchangeViewAnimation::kPushInFromLeft, CRect(-40, 0, 10, 30),
                  CRect(-15, 0, 35, 30), CRect(10, 10, 60, 40)},
        SlideCase{ExchangeViewAnimation::kPushInFromRight, CRect(60, 0, 110, 30),
                  CRect(35, 0, 85, 30), CRect(10, 10, 60, 40)},
        SlideCase{ExchangeViewAnimation::kPushInFromTop, CRect(0, -20, 50, 10),
                  CRect(0, -5, 50, 25), CRect(10, 10, 60, 40)},
        SlideCase{ExchangeViewAnimation::kPushInFromBottom, CRect(0, 40, 50, 70),
                  CRect(0, 25, 50, 55), CRect(10, 10, 60, 40)},
        SlideCase{ExchangeViewAnimation::kPushInOutFromLeft, CRect(-40, 0, 10, 30),
                  CRect(-15, 0, 35, 30), CRect(35, 10, 85, 40)},
        SlideCase{ExchangeViewAnimation::kPushInOutFromRight, CRect(60, 0, 110, 30),
                  CRect(35, 0, 85, 30), CRect(-15, 10, 35, 40)}));

TEST_F(AnimationsTest, aCrossfadeBringsTheNewViewToItsOwnAlpha)
{
    auto* container = add<CViewContainer>(frame, CRect(0, 0, 200, 200));
    auto* old = add<CView>(container, CRect(10, 10, 60, 40));
    auto* incoming = new CView(CRect(10, 10, 60, 40));
    // Set before the exchange is built, because the constructor takes this alpha as the goal and
    // then sets the view to 0. Halfway it is therefore 0.25, while the old view is at 0.5.
    incoming->setAlpha(0.5f);
    auto exchange = adopt(new ExchangeViewAnimation(old, incoming, ExchangeViewAnimation::kAlphaValueFade));
    EXPECT_EQ(incoming->getAlpha(), 0.f);
    exchange->onAnimationStep(container, "x", 0.5f);
    EXPECT_EQ(incoming->getAlpha(), 0.25f);
    EXPECT_EQ(old->getAlpha(), 0.5f);
    exchange->onAnimationEnd(container, "x", false);
    EXPECT_EQ(incoming->getAlpha(), 0.5f);
    EXPECT_EQ(container->getNbViews(), 1u);
}

TEST_F(AnimationsTest, aCancelledExchangeStillFinishes)
{
    auto* container = add<CViewContainer>(frame, CRect(0, 0, 200, 200));
    auto* old = add<CView>(container, CRect(10, 10, 60, 40));
    auto* incoming = new CView(CRect(0, 0, 50, 30));
    container->addAnimation("swap",
                            new ExchangeViewAnimation(old, incoming,
                                                      ExchangeViewAnimation::kPushInFromLeft),
                            new Animation::LinearTimingFunction(1000), nullptr);
    platform().advance(16);
    EXPECT_EQ(incoming->getViewRect(), CRect(-40, 0, 10, 30));
    // Taking the animation out ends it long before its 1000 ms are over. The new view still jumps
    // to its final place and the old one is removed, so the container is not left with both.
    container->removeAnimation("swap");
    EXPECT_EQ(incoming->getViewRect(), CRect(10, 0, 60, 30));
    EXPECT_EQ(container->getNbViews(), 1u);
    EXPECT_EQ(container->getView(0), incoming);
    EXPECT_EQ(incoming->getReferenceCount(), 2) << "held by the container alone";
}

// Both arguments are wrong on purpose: the view to remove has no parent and the new one has. Both
// assertions are recorded, so the first failure does not keep the second from being checked.
TEST_F(AnimationsTest, anExchangeAssertsItsPreconditions)
{
    auto* attached = add<CView>(frame, CRect());
    auto* loose = make<CView>(CRect());
    {
        // The inner scope destroys the exchange before the assertions are read, so any raised by
        // its destruction would show up in the list too.
        auto exchange = adopt(new ExchangeViewAnimation(loose, attached,
                                                        ExchangeViewAnimation::kAlphaValueFade));
    }
    EXPECT_EQ(takeAssertions(), (std::vector<std::string>{"newView->isAttached () == false",
                                                          "viewToRemove->isAttached ()"}));
}

} // namespace
} // namespace LYRGUI::TestPlatform
