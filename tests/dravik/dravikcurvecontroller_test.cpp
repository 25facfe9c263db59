#include "source/dravik/dravikcurvecontroller.h"

#include <memory>

#include "source/dravik/dravikparameters.h"
#include "tests/controls/controltestsupport.h"
#include "tests/dravik/dravikhost.h"
#include "tests/support/effectviewsupport.h"

namespace LYRGUI::TestPlatform {
namespace {

using Corvane::Lyr::CurveView;
using Corvane::Lyr::Dravik::CurveController;
namespace Dravik = Corvane::Lyr::Dravik;

class DravikCurveTest : public ControlTest {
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

    CurveView* addView(double width = 200, double height = 50)
    {
        auto* view = static_cast<CurveView*>(controller->createCustomView(customViewAttributes("CurveView"), &description));
        EXPECT_NE(view, nullptr);
        frame->addView(view);
        view->setViewRect(CRect(0, 0, width, height));
        return view;
    }
    void setFromHost(uint32_t id, double value) { host.edit->setParameterNormalizedValue(id, value); }

    Dravik::Testing::ControllerHost host;
    LoggingParentController parent;
    StubDescription description;
    std::unique_ptr<CurveController> controller;
};

TEST_F(DravikCurveTest, makesOnlyTheCurveViewAndPassesNoOtherNameOn)
{
    EXPECT_EQ(controller->createCustomView(customViewAttributes("StepView"), &description), nullptr);
    EXPECT_EQ(controller->createCustomView(UIAttributes(), &description), nullptr);
    EXPECT_TRUE(parent.log.empty());

    setFromHost(Dravik::kDepthId, 0.6);
    CurveView* view = addView();
    EXPECT_EQ(view->getXTag(), 1);
    EXPECT_EQ(view->getYTag(), -1);
    EXPECT_EQ(view->getStyle(), 5);
    EXPECT_FLOAT_EQ(view->getCurveScale(), 0.6f);
    EXPECT_EQ(view->getCurveColor(0), CColor(121, 207, 240, 255));
    EXPECT_EQ(view->getCurveColor(1), CColor(60, 140, 180, 255));
    EXPECT_EQ(view->getFillColor(), CColor(255, 255, 255, 100));
    EXPECT_EQ(view->getListener(), controller.get());
}

TEST_F(DravikCurveTest, theDescriptionsColoursWin)
{
    description.colors = {{"curve1.frame", CColor(1, 2, 3, 4)},
                          {"curve2.frame", CColor(5, 6, 7, 8)},
                          {"curve.fill", CColor(9, 10, 11, 12)}};
    CurveView* view = addView();
    EXPECT_EQ(view->getCurveColor(0), CColor(1, 2, 3, 4));
    EXPECT_EQ(view->getCurveColor(1), CColor(5, 6, 7, 8));
    EXPECT_EQ(view->getFillColor(), CColor(9, 10, 11, 12));
}

TEST_F(DravikCurveTest, theWaveformIsDrawnFromTheFirstSizeAndFollowsItsParameter)
{
    setFromHost(Dravik::kWaveformId, 0.25); // square
    CurveView* view = addView(200, 50);
    std::vector<float> square(200, -24.f);
    std::fill(square.begin() + 100, square.end(), 24.f);
    square.back() = 0.f;
    EXPECT_EQ(view->getCurve(0), square);

    setFromHost(Dravik::kWaveformId, 0.5); // rising saw
    EXPECT_FLOAT_EQ(view->getCurve(0)[0], 24.f);
    EXPECT_FLOAT_EQ(view->getCurve(0)[100], 0.f);
    EXPECT_TRUE(editCalls(*host.handler).empty()) << "the host's own changes go nowhere back";
}

TEST_F(DravikCurveTest, aDragStartsFromDepthAndEditsOnlyDepth)
{
    setFromHost(Dravik::kDepthId, 0.3);
    CurveView* view = addView(200, 50);
    EXPECT_FLOAT_EQ(view->getYValue(), 0.3f) << "y follows Depth from the first size";
    setFromHost(Dravik::kDepthId, 0.4);
    EXPECT_FLOAT_EQ(view->getYValue(), 0.4f);
    EXPECT_FLOAT_EQ(view->getCurveScale(), 0.4f);

    host.handler->clear();
    down(view, 100, 25);
    move(view, 150, 15); // 10 up in 50: +0.2
    up(view, 150, 15);
    EXPECT_NEAR(host.value(Dravik::kDepthId), 0.6, 1e-6);
    EXPECT_EQ(roundNumbers(editCalls(*host.handler)),
              (std::vector<std::string>{"begin(1)", "perform(1,0.6)", "end(1)"}));
}

TEST_F(DravikCurveTest, aControllerGoingMidDragEndsItsEditsAndLeavesTheViewAndParameters)
{
    CurveView* view = addView();
    down(view, 100, 25);
    move(view, 100, 20);
    host.handler->clear();
    controller.reset();
    EXPECT_EQ(editCalls(*host.handler), (std::vector<std::string>{"end(1)"}));
    EXPECT_EQ(view->getListener(), nullptr);
    setFromHost(Dravik::kWaveformId, 1.0);
    setFromHost(Dravik::kDepthId, 0.1);
    move(view, 100, 10);
    up(view, 100, 10);
}

TEST_F(DravikCurveTest, aDeletedViewIsForgottenAndASecondViewTakesOver)
{
    CurveView* first = addView();
    CurveView* second = addView(100, 40);
    frame->removeView(first);
    EXPECT_EQ(controller->getCurveView(), second);
    setFromHost(Dravik::kWaveformId, 0.25);
    EXPECT_FLOAT_EQ(second->getCurve(0)[0], -19.f);
    frame->removeView(second);
    EXPECT_EQ(controller->getCurveView(), nullptr);
    setFromHost(Dravik::kWaveformId, 0.75);
}

TEST_F(DravikCurveTest, anotherControlsCallsGoToTheParent)
{
    TestControl other(CRect(0, 0, 5, 5));
    controller->onBeginEdit(&other);
    controller->onValueChanged(&other);
    controller->onEndEdit(&other);
    EXPECT_EQ(parent.log, (std::vector<std::string>{"parent.begin", "parent.value", "parent.end"}));
    EXPECT_TRUE(editCalls(*host.handler).empty());
}

} // namespace
} // namespace LYRGUI::TestPlatform
