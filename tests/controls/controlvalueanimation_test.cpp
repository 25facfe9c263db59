/*
 * Checks how an animated control value moves, ends and is clamped, and that none of it reaches the
 * listener or the editor. The first and last tests run animations on the platform's hand-driven
 * clock, while the others call the start, step and end callbacks directly to pick exact positions.
 * The shared log must stay empty while the value moves.
 */
#include "lyrgui/lib/animation/controlvalueanimation.h"

#include "lyrgui/lib/animation/timingfunctions.h"
#include "tests/controls/controltestsupport.h"

namespace LYRGUI::TestPlatform {
namespace {

using Animation::ControlValueAnimation;
using Animation::LinearTimingFunction;

using ControlValueAnimationTest = ControlTest;

TEST_F(ControlValueAnimationTest, theValueMovesOnTheAnimationClockAsADisplayValueOnly)
{
    auto* control = addControl(CRect(10, 10, 60, 60));
    control->setMin(10.f);
    control->setMax(20.f);
    control->setValue(12.f);
    control->setDirty(false);
    log.clear();

    // Eight ticks of 16 make 128 of the 160 long run, so the loop ends with the value still
    // between 12 and 18.
    control->addAnimation("value", new ControlValueAnimation(18.f), new LinearTimingFunction(160),
                          nullptr);
    // Dropping the earlier records makes sure that a rectangle found after the loop comes from the
    // animation.
    platformFrame->clearRecords();
    float previous = control->getValue();
    int steps = 0;
    for (int i = 0; i < 8; ++i) {
        platform().advance(16);
        const float now = control->getValue();
        EXPECT_GE(now, previous);
        if (now != previous)
            ++steps;
        previous = now;
    }
    EXPECT_GT(steps, 2);
    EXPECT_GT(control->getValue(), 12.f);
    EXPECT_LT(control->getValue(), 18.f);
    EXPECT_FALSE(platformFrame->invalidRects().empty()) << "the moving value is redrawn";

    platform().advance(200);
    EXPECT_EQ(control->getValue(), 18.f);
    EXPECT_TRUE(log.empty()) << "no listener, no edit bracket, no editor";
    EXPECT_FALSE(control->isEditing());
}

// With a start of 0.5 and a target of 1, a cancelled run stays at 0.75 unless force is set; a run
// that ends normally lands on 1 either way.
struct EndCase {
    bool force;
    bool cancelled;
    float valueAfter;
};

class ControlValueEndTest : public ControlTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ControlValueEndTest, aCancelledAnimationStaysWhereItWasUnlessForced)
{
    auto* control = addControl(CRect(10, 10, 60, 60));
    control->setValue(0.5f);
    auto animation =
        SharedPointer<ControlValueAnimation>::adopt(new ControlValueAnimation(1.f, GetParam().force));
    animation->onAnimationStart(control, "value");
    animation->onAnimationStep(control, "value", 0.5f);
    EXPECT_EQ(control->getValue(), 0.75f);
    animation->onAnimationEnd(control, "value", GetParam().cancelled);
    EXPECT_EQ(control->getValue(), GetParam().valueAfter);
    EXPECT_TRUE(log.empty());
}

INSTANTIATE_TEST_SUITE_P(Ends, ControlValueEndTest,
                         ::testing::Values(EndCase{false, true, 0.75f}, EndCase{true, true, 1.f},
                                           EndCase{false, false, 1.f}));

TEST_F(ControlValueAnimationTest, stepsAreClampedByTheControlAndStartAtTheFirstTick)
{
    auto* control = addControl(CRect(10, 10, 60, 60));
    auto animation = SharedPointer<ControlValueAnimation>::adopt(new ControlValueAnimation(4.f));
    control->setValue(0.25f);
    animation->onAnimationStart(control, "value");
    control->setValue(0.5f);
    animation->onAnimationStep(control, "value", 0.f);
    EXPECT_EQ(control->getValue(), 0.25f) << "the start was taken at the first tick";
    // Half way from 0.25 to 4 is 2.125, which the control cuts to its maximum of 1.
    animation->onAnimationStep(control, "value", 0.5f);
    EXPECT_EQ(control->getValue(), 1.f) << "clamped to the control's range";
}

TEST_F(ControlValueAnimationTest, onAnAnyOtherViewItDoesNothing)
{
    auto* view = new CView(CRect(0, 0, 10, 10));
    frame->addView(view);
    const float alpha = view->getAlpha();
    view->addAnimation("value", new ControlValueAnimation(0.f, true), new LinearTimingFunction(50),
                       nullptr);
    platform().advance(200);
    EXPECT_EQ(view->getAlpha(), alpha);
    // The null view calls have no expectations: they pass by returning without a crash.
    auto direct = SharedPointer<ControlValueAnimation>::adopt(new ControlValueAnimation(1.f));
    direct->onAnimationStart(nullptr, "value");
    direct->onAnimationStep(nullptr, "value", 0.5f);
    direct->onAnimationEnd(nullptr, "value", false);
}

} // namespace
} // namespace LYRGUI::TestPlatform
