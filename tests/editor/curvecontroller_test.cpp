// What every curve controller does alike, for each effect that has one: the view it
// makes, the drag parameters the view follows and edits, and how it leaves views,
// parameters and an open edit.
#include "framework/editor/basecurvecontroller.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "source/classlist.h"
#include "source/dravik/dravikcontroller.h"
#include "source/dravik/dravikcurvecontroller.h"
#include "source/dravik/dravikparameters.h"
#include "source/fennoch/fennochcontroller.h"
#include "source/fennoch/fennochcurvecontroller.h"
#include "source/fennoch/fennochparameters.h"
#include "source/wexmoor/wexmoorcontroller.h"
#include "source/wexmoor/wexmoorcurvecontroller.h"
#include "source/wexmoor/wexmoorparameters.h"
#include "tests/support/curvecontrollertest.h"

namespace LYRGUI::TestPlatform {
namespace {

namespace Dravik = Corvane::Lyr::Dravik;
namespace Fennoch = Corvane::Lyr::Fennoch;
namespace Wexmoor = Corvane::Lyr::Wexmoor;

// One row holds what differs between effects, so each test body is written once and runs for every
// row. Tags and parameter ids are separate numbers: Fennoch's x tag is 1, yet its x value edits
// parameter 2, as perform(2,0.6) in its drag calls shows.
struct CurveCase {
    const char* name;
    CurveEffect effect;
    int32_t xTag;
    int32_t yTag;
    int32_t style;
    // The parameters the view's x and y values show and edit.
    std::optional<uint32_t> xId;
    // Unlike xId this is present in every row, so the tests set and read it without a check.
    uint32_t yId;
    // Whether the drawing scale follows the y parameter.
    bool scaleFollowsY;
    // In the order of listening.
    std::vector<uint32_t> listened;
    // The host's calls for a drag from the middle of a 100 by 100 view, 10 right and 20 up.
    std::vector<std::string> dragCalls;
    // The host's calls when the controller goes during a drag.
    std::vector<std::string> endCalls;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the effect's name for a
// failing case; without it the raw bytes of the struct would appear.
void PrintTo(const CurveCase& c, std::ostream* out) { *out << c.name; }

// The expected drag values start from 0.5 in a view 100 wide and high: 10 right gives 0.5 + 10/100
// = 0.6 for x, 20 up gives 0.7 for y. The order of calls is part of the expectation: Fennoch ends
// its edits in the reverse of the order it began them, Wexmoor in the same order.
const CurveCase kCases[] = {
    {"Dravik",
     curveEffect<Dravik::CurveController, Dravik::Controller>(Dravik::createControllerObject),
     1,
     -1,
     5,
     std::nullopt,
     Dravik::kDepthId,
     true,
     {Dravik::kDepthId, Dravik::kWaveformId},
     {"begin(1)", "perform(1,0.7)", "end(1)"},
     {"end(1)"}},
    {"Fennoch",
     curveEffect<Fennoch::CurveController, Fennoch::Controller>(Fennoch::createControllerObject),
     1,
     2,
     3,
     Fennoch::kToneId,
     Fennoch::kSharpnessId,
     false,
     {Fennoch::kSharpnessId, Fennoch::kToneId, Fennoch::kFeedbackId},
     {"begin(1)", "begin(2)", "perform(2,0.6)", "perform(1,0.7)", "end(2)", "end(1)"},
     {"end(2)", "end(1)"}},
    {"Wexmoor",
     curveEffect<Wexmoor::CurveController, Wexmoor::Controller>(Wexmoor::createControllerObject),
     0,
     1,
     7,
     Wexmoor::kPitchId,
     Wexmoor::kDepthId,
     true,
     {Wexmoor::kPitchId, Wexmoor::kDepthId, Wexmoor::kWaveformId, Wexmoor::kEnableLfoId},
     {"begin(0)", "begin(1)", "perform(0,0.6)", "perform(1,0.7)", "end(0)", "end(1)"},
     {"end(0)", "end(1)"}},
};

class CurveControllersTest : public CurveControllerTest, public ::testing::WithParamInterface<CurveCase> {
protected:
    void SetUp() override { start(GetParam().effect); }

    // The value of the drag's x parameter, where the effect has one.
    void setX(double value)
    {
        // Dravik has no x parameter, so this does nothing there and the tests can call it for any
        // effect.
        if (GetParam().xId)
            set(*GetParam().xId, value);
    }
};

TEST_P(CurveControllersTest, makesOnlyTheCurveViewAndPassesNoOtherNameOn)
{
    // Neither a different view name nor missing attributes may yield a view, and the empty parent
    // log shows that the request was not handed on either.
    EXPECT_EQ(controller->createCustomView(customViewAttributes("StepView"), &description), nullptr);
    EXPECT_EQ(controller->createCustomView(UIAttributes(), &description), nullptr);
    EXPECT_TRUE(parent.log.empty());

    set(GetParam().yId, 0.6);
    CurveView* view = addView(200, 50);
    EXPECT_EQ(view->getXTag(), GetParam().xTag);
    EXPECT_EQ(view->getYTag(), GetParam().yTag);
    EXPECT_EQ(view->getStyle(), GetParam().style);
    // The y parameter was set to 0.6 before the view existed, so a scale that only followed later
    // changes would fail here.
    EXPECT_FLOAT_EQ(view->getCurveScale(), GetParam().scaleFollowsY ? 0.6f : 1.f);
    // The description names no colours in this test, so these are the controller's own defaults.
    EXPECT_EQ(view->getCurveColor(0), CColor(121, 207, 240, 255));
    EXPECT_EQ(view->getCurveColor(1), CColor(60, 140, 180, 255));
    EXPECT_EQ(view->getFillColor(), CColor(255, 255, 255, 100));
    EXPECT_EQ(view->getListener(), controller.get());
}

TEST_P(CurveControllersTest, theDescriptionsColoursWin)
{
    // The colours must be in place before the view is made. All twelve components differ, so a
    // swapped name or channel shows up.
    description.colors = {{"curve1.frame", CColor(1, 2, 3, 4)},
                          {"curve2.frame", CColor(5, 6, 7, 8)},
                          {"curve.fill", CColor(9, 10, 11, 12)}};
    CurveView* view = addView(200, 50);
    EXPECT_EQ(view->getCurveColor(0), CColor(1, 2, 3, 4));
    EXPECT_EQ(view->getCurveColor(1), CColor(5, 6, 7, 8));
    EXPECT_EQ(view->getFillColor(), CColor(9, 10, 11, 12));
}

// A drag starts from the view's own values: they follow the parameters from the first
// size on, or the first drag jumps.
TEST_P(CurveControllersTest, theViewsValuesFollowTheDragParametersFromTheFirstSize)
{
    // Two different values, neither of them 0.5, tell a swapped axis from a correct one.
    setX(0.2);
    set(GetParam().yId, 0.7);
    CurveView* view = addView(100, 100);
    if (GetParam().xId) {
        EXPECT_FLOAT_EQ(view->getXValue(), 0.2f);
    }
    EXPECT_FLOAT_EQ(view->getYValue(), 0.7f);
    // This second change comes while the view exists, so it checks the update through listening
    // rather than the initial values.
    setX(0.9);
    set(GetParam().yId, 0.4);
    if (GetParam().xId) {
        EXPECT_FLOAT_EQ(view->getXValue(), 0.9f);
    }
    EXPECT_FLOAT_EQ(view->getYValue(), 0.4f);
    EXPECT_FLOAT_EQ(view->getCurveScale(), GetParam().scaleFollowsY ? 0.4f : 1.f);
}

TEST_P(CurveControllersTest, aDragEditsItsParametersAndBracketsThemInTheEffectsOrder)
{
    setX(0.5);
    set(GetParam().yId, 0.5);
    CurveView* view = addView(100, 100);
    // Setting the parameters and making the view may not count towards the calls compared below.
    host->handler->clear();
    down(view, 50, 50);
    // View coordinates grow downwards, so going from 50 to 30 raises y by 20/100.
    move(view, 60, 30);
    up(view, 60, 30);
    if (GetParam().xId) {
        EXPECT_NEAR(host->value(*GetParam().xId), 0.6, 1e-6);
    }
    EXPECT_NEAR(host->value(GetParam().yId), 0.7, 1e-6);
    // The calls are compared as text, so their numbers are rounded first.
    EXPECT_EQ(roundNumbers(editCalls(*host->handler)), GetParam().dragCalls);
}

TEST_P(CurveControllersTest, aWheelTurnReachesTheHostAsOneBracket)
{
    set(GetParam().yId, 0.5);
    CurveView* view = addView(100, 100);
    // A distance of -10 raises the y value by 0.1.
    view->onWheel(CPoint(), kMouseWheelAxisY, -10.f, CButtonState());
    EXPECT_NEAR(host->value(GetParam().yId), 0.6, 1e-6);
    const std::vector<std::string> calls = editCalls(*host->handler);
    // Calling front() or back() on an empty vector is undefined, so the test has to stop here if
    // nothing was recorded.
    ASSERT_FALSE(calls.empty());
    // For Wexmoor the bracket runs from begin(0) to end(1), so its x parameter is opened too,
    // although the wheel turns along y.
    EXPECT_EQ(calls.front(), GetParam().dragCalls.front());
    EXPECT_EQ(calls.back(), GetParam().dragCalls.back());
    // Whichever parameters the turn opened must be closed equally often; one that was not touched
    // passes with 0 and 0.
    for (uint32_t id : GetParam().listened) {
        const std::string begin = "begin(" + std::to_string(id) + ")";
        const std::string end = "end(" + std::to_string(id) + ")";
        EXPECT_EQ(std::count(calls.begin(), calls.end(), begin), std::count(calls.begin(), calls.end(), end)) << id;
    }
}

TEST_P(CurveControllersTest, aControllerGoingMidDragEndsItsEditsAndLeavesTheViewAndParameters)
{
    CurveView* view = addView(200, 50);
    down(view, 100, 25);
    move(view, 100, 20);
    // Drops the begin and perform calls so far, leaving only what the controller's destruction
    // sends.
    host->handler->clear();
    controller.reset();
    EXPECT_EQ(editCalls(*host->handler), GetParam().endCalls);
    // The view outlives the controller, so a listener left behind would be a dangling pointer for
    // the calls below.
    EXPECT_EQ(view->getListener(), nullptr);
    for (uint32_t id : GetParam().listened)
        set(id, 1.0);
    set(GetParam().yId, 0.1);
    // The drag carries on in a view without a listener; these calls have no expectation beyond
    // running through.
    move(view, 100, 10);
    up(view, 100, 10);
}

TEST_P(CurveControllersTest, listenersAreGoneAfterTheController)
{
    CurveView* view = addView(8, 10);
    // Parameters store their listeners under this interface, so the lookup needs the pointer
    // converted to that type.
    const auto* listener = dynamic_cast<const LYR3::Controller::IParameterListener*>(controller.get());
    ASSERT_NE(listener, nullptr);
    std::vector<size_t> before;
    for (uint32_t id : GetParam().listened) {
        // The count is taken while the controller listens. Afterwards it must be exactly one
        // lower, which also shows that other listeners stayed registered.
        before.push_back(parameters->parameterById(id)->listeners().size());
        EXPECT_TRUE(parameters->parameterById(id)->listeners().contains(listener)) << id;
    }
    controller.reset();
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(parameters->parameterById(GetParam().listened[i])->listeners().size(), before[i] - 1);
    for (uint32_t id : GetParam().listened)
        set(id, 0.9);
    // A new size and a click exercise the view's own notifications once the controller is gone.
    view->setViewRect(CRect(0, 0, 20, 10));
    down(view, 5, 5);
    up(view, 5, 5);
}

TEST_P(CurveControllersTest, anotherControlsCallsGoToTheParent)
{
    // A control the controller did not make: its edits must reach the parent in order and cause no
    // host edit.
    TestControl other(CRect(0, 0, 5, 5));
    controller->onBeginEdit(&other);
    controller->onValueChanged(&other);
    controller->onEndEdit(&other);
    EXPECT_EQ(parent.log, (std::vector<std::string>{"parent.begin", "parent.value", "parent.end"}));
    EXPECT_TRUE(editCalls(*host->handler).empty());
}

// The row's name becomes the test's suffix, so it must be unique and made of letters and digits. A
// further row in kCases runs the whole suite for another effect.
INSTANTIATE_TEST_SUITE_P(Effects, CurveControllersTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CurveCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace LYRGUI::TestPlatform
