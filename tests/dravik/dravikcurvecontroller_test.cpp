/*
 * Feeds waveform values to the controller and checks the line drawn in a view, column by column. A
 * view is drawn when it is added, from its own size, and again when the waveform changes. Removing
 * the current view from the frame clears the controller's pointer to it.
 */
#include "source/dravik/dravikcurvecontroller.h"

#include "source/classlist.h"
#include "source/dravik/dravikcontroller.h"
#include "source/dravik/dravikparameters.h"
#include "tests/support/curvecontrollertest.h"

namespace LYRGUI::TestPlatform {
namespace {

namespace Dravik = Corvane::Lyr::Dravik;
using DravikCurveTest = EffectCurveTest<Dravik::CurveController, Dravik::Controller, Dravik::createControllerObject>;

TEST_F(DravikCurveTest, theWaveformIsDrawnFromTheFirstSizeAndFollowsItsParameter)
{
    set(Dravik::kWaveformId, 0.25); // square
    CurveView* view = addView(200, 50);
    std::vector<float> square(200, -24.f);
    std::fill(square.begin() + 100, square.end(), 24.f);
    square.back() = 0.f;
    EXPECT_EQ(view->getCurve(0), square);

    set(Dravik::kWaveformId, 0.5); // rising saw
    EXPECT_FLOAT_EQ(view->getCurve(0)[0], 24.f);
    EXPECT_FLOAT_EQ(view->getCurve(0)[100], 0.f);
    EXPECT_TRUE(editCalls(*host->handler).empty()) << "the host's own changes go nowhere back";
}

TEST_F(DravikCurveTest, aDeletedViewIsForgottenAndASecondViewTakesOver)
{
    CurveView* first = addView(200, 50);
    CurveView* second = addView(100, 40);
    frame->removeView(first);
    EXPECT_EQ(controller->getCurveView(), second);
    set(Dravik::kWaveformId, 0.25);
    // The peak is half the view's height less one: 40 / 2 - 1 = 19 here, 50 / 2 - 1 = 24 in the
    // 200 by 50 view.
    EXPECT_FLOAT_EQ(second->getCurve(0)[0], -19.f);
    frame->removeView(second);
    EXPECT_EQ(controller->getCurveView(), nullptr);
    set(Dravik::kWaveformId, 0.75);
}

} // namespace
} // namespace LYRGUI::TestPlatform
