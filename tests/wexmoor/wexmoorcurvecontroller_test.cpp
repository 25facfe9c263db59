/*
 * Sets parameters on the controller, adds a view of a given width and height, and compares the
 * points that the view then holds. Curve 0 carries the LFO waveform and curve 1 the carrier. Some
 * tests change a parameter after the view exists and read the same view again, so updates are
 * checked as well as the first fill.
 */
#include "source/wexmoor/wexmoorcurvecontroller.h"

#include "source/classlist.h"
#include "source/wexmoor/wexmoorcontroller.h"
#include "source/wexmoor/wexmoorparameters.h"
#include "tests/support/curvecontrollertest.h"

namespace LYRGUI::TestPlatform {
namespace {

namespace Wexmoor = Corvane::Lyr::Wexmoor;
using WexmoorCurveTest =
    EffectCurveTest<Wexmoor::CurveController, Wexmoor::Controller, Wexmoor::createControllerObject>;

const float s = 2.8284271f; // 4 x sqrt(0.5)

TEST_F(WexmoorCurveTest, withTheLfoOffCurveOneIsFlatAndTheCarrierUnmodulated)
{
    set(Wexmoor::kEnableLfoId, 0.);
    set(Wexmoor::kPitchId, 0.); // 1 Hz: one table entry per pixel
    CurveView* view = addView(8, 10);
    expectCurve(view->getCurve(0), std::vector<float>(8, 0.f));
    // With the LFO off, pixels 5 and 6 repeat the first half's -s and -4; the square wave in the
    // next test turns them into s and 4.
    expectCurve(view->getCurve(1), {0.f, -s, -4.f, -s, 0.f, -s, -4.f, 0.f});
}

TEST_F(WexmoorCurveTest, withTheLfoOnTheCarrierIsShapedByTheWaveform)
{
    set(Wexmoor::kEnableLfoId, 1.);
    set(Wexmoor::kPitchId, 0.);
    set(Wexmoor::kWaveformId, 0.25); // square
    CurveView* view = addView(8, 10);
    expectCurve(view->getCurve(0), {-4.f, -4.f, -4.f, -4.f, 4.f, 4.f, 4.f, 0.f});
    expectCurve(view->getCurve(1), {0.f, -s, -4.f, -s, 0.f, s, 4.f, 0.f});
    set(Wexmoor::kEnableLfoId, 0.);
    // The open view must follow the switch without being added again.
    expectCurve(view->getCurve(0), std::vector<float>(8, 0.f));
}

TEST_F(WexmoorCurveTest, atFiveThousandHertzThePhaseAdvancesSixteenEntriesPerPixel)
{
    set(Wexmoor::kEnableLfoId, 0.);
    set(Wexmoor::kPitchId, 1.);
    CurveView* view = addView(64, 10);
    // Sixteen entries are a quarter cycle on a 64-pixel view, so pixels alternate between zero and
    // peak.
    expectCurveStart(view->getCurve(1), {0.f, -4.f, 0.f, -4.f, 0.f, -4.f});
}

TEST_F(WexmoorCurveTest, depthMovesYAndTheScaleWithoutRecomputing)
{
    set(Wexmoor::kDepthId, 0.3);
    CurveView* view = addView(8, 10);
    EXPECT_FLOAT_EQ(view->getYValue(), 0.3f);
    EXPECT_FLOAT_EQ(view->getCurveScale(), 0.3f);
    const float c1[8] = {};
    // The zeros act as a marker: a depth change that refilled the curve would overwrite them.
    view->setCurvePoints(0, c1, 8);
    set(Wexmoor::kDepthId, 0.8);
    EXPECT_FLOAT_EQ(view->getYValue(), 0.8f);
    EXPECT_FLOAT_EQ(view->getCurveScale(), 0.8f);
    EXPECT_EQ(view->getCurve(0), std::vector<float>(8, 0.f));
}

} // namespace
} // namespace LYRGUI::TestPlatform
