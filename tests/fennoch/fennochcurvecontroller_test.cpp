#include "source/fennoch/fennochcurvecontroller.h"

#include <memory>

#include "framework/adapters/editcontrolleradapter.h"
#include "source/classlist.h"
#include "source/fennoch/fennochcontroller.h"
#include "source/fennoch/fennochparameters.h"
#include "tests/controls/controltestsupport.h"
#include "tests/support/effecthost.h"
#include "tests/support/effectviewsupport.h"

namespace LYRGUI::TestPlatform {
namespace {

using Corvane::Lyr::CurveView;
using Corvane::Lyr::Fennoch::CurveController;
namespace Fennoch = Corvane::Lyr::Fennoch;

class FennochCurveTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        auto& effect =
            static_cast<LYR3::Controller::EditControllerAdapter<Fennoch::Controller>*>(host.edit.get())->controller();
        controller = std::make_unique<CurveController>(&parent, *effect.parameters(), effect.componentHandler());
    }
    void TearDown() override
    {
        controller.reset();
        ControlTest::TearDown();
    }

    CurveView* addView(double width, double height)
    {
        auto* view = static_cast<CurveView*>(controller->createCustomView(customViewAttributes("CurveView"), &description));
        frame->addView(view);
        view->setViewRect(CRect(0, 0, width, height));
        return view;
    }
    void set(uint32_t id, double value) { host.edit->setParameterNormalizedValue(id, value); }
    static void expectCurve(const std::vector<float>& curve, const std::vector<float>& expected)
    {
        ASSERT_EQ(curve.size(), expected.size());
        for (size_t i = 0; i < curve.size(); ++i)
            EXPECT_NEAR(curve[i], expected[i], 1e-4) << "column " << i;
    }

    LYR3::Testing::ControllerHost host{Fennoch::createControllerObject};
    LoggingParentController parent;
    StubDescription description;
    std::unique_ptr<CurveController> controller;
};

TEST_F(FennochCurveTest, theViewShowsToneAndSharpnessAsItsValues)
{
    set(Fennoch::kToneId, 0.2);
    set(Fennoch::kSharpnessId, 0.7);
    CurveView* view = addView(8, 10);
    EXPECT_EQ(view->getXTag(), 1);
    EXPECT_EQ(view->getYTag(), 2);
    EXPECT_EQ(view->getStyle(), 3);
    EXPECT_FLOAT_EQ(view->getXValue(), 0.2f);
    EXPECT_FLOAT_EQ(view->getYValue(), 0.7f);
    set(Fennoch::kToneId, 0.9);
    EXPECT_FLOAT_EQ(view->getXValue(), 0.9f);
}

// Entries are the curve times -(10 / 2 - 1) = -4, the last column 0.
TEST_F(FennochCurveTest, sharpnessZeroIsOneCosinePeriodAndToneZeroRipplesOncePerTableEntry)
{
    set(Fennoch::kSharpnessId, 0.);
    set(Fennoch::kToneId, 0.);
    CurveView* view = addView(8, 10);
    const float s = 2.8284271f; // 4 x sqrt(0.5)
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

INSTANTIATE_TEST_SUITE_P(Values, FennochColourTest,
                         ::testing::Values(ColourCase{0., CColor(50, 50, 140, 255)},
                                           ColourCase{0.5, CColor(85, 128, 190, 255)},
                                           ColourCase{1., CColor(121, 207, 240, 255)}));

TEST_F(FennochCurveTest, aDragSetsToneThenSharpnessAndBracketsBothInThePartsOrder)
{
    set(Fennoch::kToneId, 0.5);
    set(Fennoch::kSharpnessId, 0.5);
    CurveView* view = addView(100, 100);
    down(view, 50, 50);
    move(view, 60, 30);
    up(view, 60, 30);
    EXPECT_NEAR(host.value(Fennoch::kToneId), 0.6, 1e-6);
    EXPECT_NEAR(host.value(Fennoch::kSharpnessId), 0.7, 1e-6);
    EXPECT_EQ(roundNumbers(editCalls(*host.handler)),
              (std::vector<std::string>{"begin(1)", "begin(2)", "perform(2,0.6)", "perform(1,0.7)", "end(2)",
                                        "end(1)"}));
}

TEST_F(FennochCurveTest, aWheelTurnReachesTheHostAsOneBracket)
{
    set(Fennoch::kSharpnessId, 0.5);
    CurveView* view = addView(100, 100);
    view->onWheel(CPoint(), kMouseWheelAxisY, -10.f, CButtonState());
    EXPECT_NEAR(host.value(Fennoch::kSharpnessId), 0.6, 1e-6);
    const std::vector<std::string> calls = editCalls(*host.handler);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "begin(1)");
    EXPECT_EQ(calls.back(), "end(1)");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "begin(2)"), std::count(calls.begin(), calls.end(), "end(2)"));
}

} // namespace
} // namespace LYRGUI::TestPlatform
