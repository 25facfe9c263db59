#include "source/wexmoor/wexmoorcurvecontroller.h"

#include <memory>

#include "source/wexmoor/wexmoorparameters.h"
#include "tests/controls/controltestsupport.h"
#include "tests/support/effectviewsupport.h"
#include "tests/wexmoor/wexmoorhost.h"

namespace LYRGUI::TestPlatform {
namespace {

using Corvane::Lyr::CurveView;
using Corvane::Lyr::Wexmoor::CurveController;
namespace Wexmoor = Corvane::Lyr::Wexmoor;

class WexmoorCurveTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        controller = std::make_unique<CurveController>(&parent, *host.controller().parameters(),
                                                       host.controller().componentHandler());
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
        ASSERT_GE(curve.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(curve[i], expected[i], 1e-4) << "column " << i;
    }

    Wexmoor::Testing::ControllerHost host;
    LoggingParentController parent;
    StubDescription description;
    std::unique_ptr<CurveController> controller;
};

const float s = 2.8284271f; // 4 x sqrt(0.5)

TEST_F(WexmoorCurveTest, withTheLfoOffCurveOneIsFlatAndTheCarrierUnmodulated)
{
    set(Wexmoor::kEnableLfoId, 0.);
    set(Wexmoor::kPitchId, 0.); // 1 Hz: one table entry per pixel
    CurveView* view = addView(8, 10);
    EXPECT_EQ(view->getStyle(), 7);
    EXPECT_EQ(view->getXTag(), 0);
    EXPECT_EQ(view->getYTag(), 1);
    expectCurve(view->getCurve(0), std::vector<float>(8, 0.f));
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
    expectCurve(view->getCurve(0), std::vector<float>(8, 0.f));
}

TEST_F(WexmoorCurveTest, atFiveThousandHertzThePhaseAdvancesSixteenEntriesPerPixel)
{
    set(Wexmoor::kEnableLfoId, 0.);
    set(Wexmoor::kPitchId, 1.);
    CurveView* view = addView(64, 10);
    expectCurve(view->getCurve(1), {0.f, -4.f, 0.f, -4.f, 0.f, -4.f});
}

TEST_F(WexmoorCurveTest, depthMovesYAndTheScaleWithoutRecomputing)
{
    set(Wexmoor::kDepthId, 0.3);
    CurveView* view = addView(8, 10);
    EXPECT_FLOAT_EQ(view->getYValue(), 0.3f);
    EXPECT_FLOAT_EQ(view->getCurveScale(), 0.3f);
    const float c1[8] = {};
    view->setCurvePoints(0, c1, 8);
    set(Wexmoor::kDepthId, 0.8);
    EXPECT_FLOAT_EQ(view->getYValue(), 0.8f);
    EXPECT_FLOAT_EQ(view->getCurveScale(), 0.8f);
    EXPECT_EQ(view->getCurve(0), std::vector<float>(8, 0.f));
}

TEST_F(WexmoorCurveTest, aDragEditsPitchAndDepthAndEndsInThePartsOrder)
{
    set(Wexmoor::kPitchId, 0.5);
    set(Wexmoor::kDepthId, 0.5);
    CurveView* view = addView(100, 100);
    down(view, 50, 50);
    move(view, 60, 40);
    up(view, 60, 40);
    EXPECT_EQ(roundNumbers(editCalls(*host.handler)),
              (std::vector<std::string>{"begin(0)", "begin(1)", "perform(0,0.6)", "perform(1,0.6)", "end(0)",
                                        "end(1)"}));
}

TEST_F(WexmoorCurveTest, listenersAreGoneAfterTheController)
{
    CurveView* view = addView(8, 10);
    const std::vector<uint32_t> ids{Wexmoor::kPitchId, Wexmoor::kDepthId, Wexmoor::kWaveformId, Wexmoor::kEnableLfoId};
    std::vector<size_t> before;
    for (uint32_t id : ids) {
        before.push_back(host.controller().parameters()->parameterById(id)->listeners().size());
        EXPECT_TRUE(host.controller().parameters()->parameterById(id)->listeners().contains(controller.get()));
    }
    controller.reset();
    for (size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(host.controller().parameters()->parameterById(ids[i])->listeners().size(), before[i] - 1);
    set(Wexmoor::kPitchId, 0.9);
    view->setViewRect(CRect(0, 0, 20, 10));
    down(view, 5, 5);
    up(view, 5, 5);
}

} // namespace
} // namespace LYRGUI::TestPlatform
