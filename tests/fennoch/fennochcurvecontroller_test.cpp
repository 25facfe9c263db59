/*
 * Checks the two curves of a view, column by column, and their colours against worked numbers. A
 * test sets parameters through the shared fixture, adds a view of a given width and height, then
 * reads heights and colours back by curve index. Sharpness and Tone are tested through the shape,
 * Feedback through the colour of the second curve.
 */
#include "source/fennoch/fennochcurvecontroller.h"

#include "source/classlist.h"
#include "source/fennoch/fennochcontroller.h"
#include "source/fennoch/fennochparameters.h"
#include "tests/support/curvecontrollertest.h"

namespace LYRGUI::TestPlatform {
namespace {

namespace Fennoch = Corvane::Lyr::Fennoch;
using FennochCurveTest =
    EffectCurveTest<Fennoch::CurveController, Fennoch::Controller, Fennoch::createControllerObject>;

// Entries are the curve times -(10 / 2 - 1) = -4, the last column 0.
TEST_F(FennochCurveTest, sharpnessZeroIsOneCosinePeriodAndToneZeroRipplesOncePerTableEntry)
{
    set(Fennoch::kSharpnessId, 0.);
    set(Fennoch::kToneId, 0.);
    CurveView* view = addView(8, 10);
    const float s = 2.8284271f; // 4 x sqrt(0.5)
    // The columns are 4 x cos(2 pi i / 8). The eighth would come to s again, but the last column
    // is held at 0.
    expectCurve(view->getCurve(0), {4.f, s, 0.f, -s, -4.f, -s, 0.f, 0.f});
    expectCurve(view->getCurve(1), {4.f, 3.1715729f, 0.f, -0.8284271f, 4.f, -0.8284271f, 0.f, 0.f});
}

TEST_F(FennochCurveTest, toneOneAdvancesTheRippleByEighteenEntries)
{
    set(Fennoch::kSharpnessId, 0.);
    set(Fennoch::kToneId, 1.);
    CurveView* view = addView(8, 10);
    const float s = 2.8284271f;
    expectCurve(view->getCurve(1), {4.f, s, 4.f, -s, 4.f, -s, 4.f, 0.f});
}

TEST_F(FennochCurveTest, fullSharpnessLeavesOneMiddleEntryAtMinusOne)
{
    set(Fennoch::kSharpnessId, 1.);
    CurveView* view = addView(101, 10);
    std::vector<float> expected(101, 4.f);
    expected.back() = 0.f;
    expectCurve(view->getCurve(0), expected);
}

struct ColourCase {
    double feedback;
    CColor colour;
};

class FennochColourTest : public FennochCurveTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(FennochColourTest, feedbackRecoloursOnlyCurveTwo)
{
    set(Fennoch::kFeedbackId, GetParam().feedback == 0.5 ? 0.1 : 1. - GetParam().feedback);
    CurveView* view = addView(8, 10);
    EXPECT_EQ(view->getCurveColor(1), CColor(60, 140, 180, 255)) << "the description's colour until Feedback moves";
    const std::vector<float> curve = view->getCurve(1);
    set(Fennoch::kFeedbackId, GetParam().feedback);
    EXPECT_EQ(view->getCurveColor(1), GetParam().colour);
    EXPECT_EQ(view->getCurveColor(0), CColor(121, 207, 240, 255));
    EXPECT_EQ(view->getCurve(1), curve);
}

// The middle colour lies halfway between the outer two, cut to whole numbers: (50 + 121) / 2 =
// 85.5 gives 85.
INSTANTIATE_TEST_SUITE_P(Values, FennochColourTest,
                         ::testing::Values(ColourCase{0., CColor(50, 50, 140, 255)},
                                           ColourCase{0.5, CColor(85, 128, 190, 255)},
                                           ColourCase{1., CColor(121, 207, 240, 255)}));

} // namespace
} // namespace LYRGUI::TestPlatform
