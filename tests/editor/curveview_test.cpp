/*
 * Drives a curve view through the control test fixture and compares its values, curve buffers,
 * drawing calls and listener log with fixed expectations. A size comes first: it sets the column
 * count and the centre, fills both curves with placeholders and resets X and Y, so values and
 * points are set after it. The mouse and wheel tests follow the edit brackets in the shared log,
 * where 0 is the control's own tag and the X and Y tags get brackets of their own. The drawing
 * tests compare recorded platform calls as text.
 */
#include "framework/editor/views/curveview.h"

#include <cmath>
#include <functional>
#include <limits>

#include "tests/controls/controltestsupport.h"

namespace LYRGUI::TestPlatform {
namespace {

using Corvane::Lyr::CurveView;

class CurveViewTest : public ControlTest {
protected:
    // A view in the frame at (0, 0, width, height) with the recording listener.
    CurveView* addCurve(double width = 120, double height = 120, int32_t xTag = -1, int32_t yTag = -1)
    {
        // The frame takes the view over in addView(), so no test deletes it. The rectangle is set
        // here, before a test sets values, because a new size puts both back to 0.
        auto* view = new CurveView();
        view->setListener(&listener);
        view->setXTag(xTag);
        view->setYTag(yTag);
        view->setViewRect(CRect(0, 0, width, height));
        frame->addView(view);
        return view;
    }
};

// Logs the view's values when the size notice arrives.
struct SizeWatcher : ViewListenerAdapter {
    void onViewSizeChanged(CView* view, const CRect&) override
    {
        auto* curve = static_cast<CurveView*>(view);
        seen = {curve->getXValue(), curve->getYValue()};
    }
    // Starts at a pair the reset can't produce, so a notice that never came would not pass for one
    // that saw 0 and 0.
    std::pair<float, float> seen{-1.f, -1.f};
};

TEST_F(CurveViewTest, aNewSizeGivesPlaceholderCurvesAndResetsBothValuesBeforeTheNotice)
{
    CurveView* view = addCurve(200, 80);
    view->setXValue(0.7f);
    view->setYValue(0.3f);
    SizeWatcher watcher;
    view->registerViewListener(&watcher);
    view->setViewRect(CRect(0, 0, 150.7, 61));
    // The watcher lives on the stack, so it has to be off the view before the test ends.
    view->unregisterViewListener(&watcher);

    EXPECT_EQ(watcher.seen, std::make_pair(0.f, 0.f));
    // The width of 150.7 is cut to 150 columns and the centre is 61 / 2 cut to 30, while the
    // placeholder entries keep the uncut half, 30.5.
    EXPECT_EQ(view->getPointCount(), 150);
    EXPECT_EQ(view->getCentre(), 30);
    EXPECT_EQ(view->getCurve(0), std::vector<float>(150, 30.5f));
    EXPECT_EQ(view->getCurve(1), std::vector<float>(150, 30.5f));

    view->setXValue(0.7f);
    // Both corners shift by 10, so the rectangle is still 150.7 by 61.
    view->setViewRect(CRect(10, 10, 160.7, 71));
    EXPECT_EQ(view->getXValue(), 0.7f) << "a move keeps the size and the values";
}

TEST_F(CurveViewTest, sizesUnderOnePixelOrNotFiniteGiveNoColumnsAndHugeOnesAreCapped)
{
    CurveView view;
    // Infinity counts as no size and is not capped like a large finite width. NaN compares false
    // with everything, so a plain test for "under 1" would let it through.
    for (double width : {0.5, -20., std::numeric_limits<double>::quiet_NaN(),
                         std::numeric_limits<double>::infinity()}) {
        view.resizeCurveBuffers(width, 40);
        EXPECT_EQ(view.getPointCount(), 0) << width;
        EXPECT_TRUE(view.getCurve(0).empty()) << width;
    }
    view.resizeCurveBuffers(1e7, 40);
    EXPECT_EQ(view.getPointCount(), CurveView::kMaxPointCount);
}

// One call of setCurvePoints(): sized tells whether the view gets its rectangle first, data
// whether an array or null is passed, and count may differ from the four columns.
struct PointsCase {
    const char* what;
    bool sized;
    bool data;
    int32_t count;
    std::vector<float> curve; // expected curve 1 of a 4-column, 10-high view (empty: unchanged)
};

class CurvePointsTest : public CurveViewTest, public ::testing::WithParamInterface<PointsCase> {};

// In a view 10 high the centre is 5 and a value of 1 spans 5 - 1 = 4 pixels, negated because Y
// grows downwards: 1 gives -4, -1 gives 4, 0.5 gives -2. The fourth value, 0.25, would give -1,
// but its column is the last and holds 0. With two values the third column keeps its placeholder
// 5, and the last is set to 0 all the same.
TEST_P(CurvePointsTest, valuesScaleToTheHeightAndTheLastColumnIsZero)
{
    const PointsCase c = GetParam();
    auto* view = new CurveView();
    frame->addView(view);
    if (c.sized)
        view->setViewRect(CRect(0, 0, 4, 10));
    const std::vector<float> before = view->getCurve(0);
    // Six values, so that the largest count in the table stays inside the array.
    const float values[6] = {1.f, -1.f, 0.5f, 0.25f, 1.f, 1.f};
    // Cleared just before the call, so that a flag left by adding or sizing the view can't be
    // taken for a change of the curve.
    view->setDirty(false);
    view->setCurvePoints(0, c.data ? values : nullptr, c.count);
    if (c.curve.empty()) {
        EXPECT_EQ(view->getCurve(0), before);
        EXPECT_FALSE(view->isDirty());
    } else {
        EXPECT_EQ(view->getCurve(0), c.curve);
        EXPECT_EQ(view->getCurve(1), std::vector<float>(4, 5.f)) << "the other curve stays";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CurvePointsTest,
    ::testing::Values(PointsCase{"all", true, true, 4, {-4.f, 4.f, -2.f, 0.f}},
                      PointsCase{"fewer", true, true, 2, {-4.f, 4.f, 5.f, 0.f}},
                      PointsCase{"more are cut", true, true, 6, {-4.f, 4.f, -2.f, 0.f}},
                      PointsCase{"none", true, true, 0, {}}, PointsCase{"negative", true, true, -3, {}},
                      PointsCase{"no data", true, false, 4, {}},
                      PointsCase{"before any size", false, true, 4, {}}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "more are cut" becomes
        // more_are_cut.
        std::string name = info.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// x and y are the values expected after the drag. 30 of 120 pixels make 0.25; Shift takes a third
// of that, Alt holds X and Control holds Y, so the two together hold both.
struct DragCase {
    const char* what;
    int32_t modifiers;
    float x;
    float y;
};

class CurveDragTest : public CurveViewTest, public ::testing::WithParamInterface<DragCase> {};

// From (0.5, 0.5), 30 pixels right and 30 up in a 120 x 120 view.
TEST_P(CurveDragTest, aDragMovesBothValuesByThePixelsTheModifiersAllow)
{
    const DragCase c = GetParam();
    CurveView* view = addCurve();
    view->setXValue(0.5f);
    view->setYValue(0.5f);
    const int32_t buttons = CButtonState::kLeft | c.modifiers;
    down(view, 60, 60, buttons);
    move(view, 90, 30, buttons);
    EXPECT_NEAR(view->getXValue(), c.x, 1e-6);
    EXPECT_NEAR(view->getYValue(), c.y, 1e-6);
    up(view, 90, 30, buttons);
}

INSTANTIATE_TEST_SUITE_P(Modifiers, CurveDragTest,
                         ::testing::Values(DragCase{"none", 0, 0.75f, 0.75f},
                                           DragCase{"shift", CButtonState::kShift, 0.5f + 0.25f / 3, 0.5f + 0.25f / 3},
                                           DragCase{"alt", CButtonState::kAlt, 0.5f, 0.75f},
                                           DragCase{"control", CButtonState::kControl, 0.75f, 0.5f},
                                           DragCase{"alt_control", CButtonState::kAlt | CButtonState::kControl, 0.5f, 0.5f}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(CurveViewTest, aControlDragThroughTheFrameMovesXAlone)
{
    CurveView* view = addCurve();
    view->setXValue(0.5f);
    view->setYValue(0.5f);
    // No view is named here: the events carry a position, a button and a modifier, so finding the
    // view is part of what is tested.
    for (auto [type, where] : {std::pair{EventType::MouseDown, CPoint(60, 60)},
                               std::pair{EventType::MouseMove, CPoint(90, 30)},
                               std::pair{EventType::MouseUp, CPoint(90, 30)}}) {
        auto event = makeMouseEvent(type, where, MouseButton::Left, ModifierKey::Control);
        send(event);
    }
    EXPECT_NEAR(view->getXValue(), 0.75f, 1e-6);
    EXPECT_EQ(view->getYValue(), 0.5f);
    EXPECT_FALSE(view->isEditing());
    EXPECT_EQ(count("listener.begin"), 1);
    EXPECT_EQ(count("listener.end"), 1);
}

TEST_F(CurveViewTest, dragsClampAndOnlyChangesReachTheListener)
{
    CurveView* view = addCurve(120, 120, 1, 2);
    down(view, 60, 60);
    // Y starts at 0 and 260 pixels of 120 would add about 2.17, so the value stops at 1. The next
    // move asks for still more, finds 1 unchanged and logs no second value notice.
    move(view, 60, -200);
    EXPECT_EQ(view->getYValue(), 1.f);
    move(view, 60, -300);
    up(view, 60, -300);
    // Tags 1 and 2 begin before the listener and tag 0. At the end 1 and 2 close first, then 0,
    // and the listener last.
    EXPECT_EQ(log, (Log{"editor.begin(1)", "editor.begin(2)", "listener.begin", "editor.begin(0)",
                        "listener.value(0)", "editor.end(1)", "editor.end(2)", "editor.end(0)", "listener.end"}));
}

TEST_F(CurveViewTest, aCancelledDragOrASecondPressLeavesNoBracketOpen)
{
    CurveView* view = addCurve(120, 120, 1, 2);
    down(view, 60, 60);
    // The cancel has to close the brackets of both axes and of the control itself, since a release
    // may never follow it.
    view->onMouseCancel();
    EXPECT_FALSE(view->isEditing());
    EXPECT_EQ(count("editor.end(1)"), 1);
    EXPECT_EQ(count("editor.end(2)"), 1);
    EXPECT_EQ(count("listener.end"), 1);
    up(view, 60, 60);
    EXPECT_EQ(count("listener.end"), 1) << "a release after the cancel ends nothing more";

    log.clear();
    down(view, 60, 60);
    // This press finds an edit still running and must not open the listener's bracket a second
    // time; the one release then closes it.
    down(view, 70, 60); // the first release went elsewhere
    up(view, 70, 60);
    EXPECT_FALSE(view->isEditing());
    EXPECT_EQ(count("listener.begin"), 1);
    EXPECT_EQ(count("listener.end"), 1);
    // Only the balance is checked, so closing and reopening the axis bracket on the second press
    // would pass too.
    EXPECT_EQ(count("editor.begin(1)"), count("editor.end(1)"));
}

TEST_F(CurveViewTest, withoutTagsADragStillBracketsItsControlEditAndReportsChanges)
{
    CurveView* view = addCurve();
    down(view, 60, 60);
    move(view, 61, 60);
    up(view, 61, 60);
    // No bracket with -1 appears, but the edit of tag 0 and the value notice stay. One pixel of
    // 120 is enough to count as a change.
    EXPECT_EQ(log, (Log{"listener.begin", "editor.begin(0)", "listener.value(0)", "editor.end(0)",
                        "listener.end"}));
    log.clear();
    EXPECT_EQ(down(view, 60, 60, CButtonState::kRight), kMouseEventNotHandled);
    EXPECT_TRUE(log.empty());
}

TEST_F(CurveViewTest, theWheelStepsOneValuePerAxisInsideItsOwnBracket)
{
    CurveView* view = addCurve(120, 60, 4, 5);
    view->setXValue(0.5f);
    view->setYValue(0.5f);
    // A turn is measured in pixels of its axis: 12 / 120 adds 0.1 to X. On Y the sign is reversed
    // and Shift takes a third, so 3 / 60 / 3 = 1 / 60 comes off.
    EXPECT_TRUE(view->onWheel(CPoint(1, 1), kMouseWheelAxisX, 12.f, CButtonState()));
    EXPECT_NEAR(view->getXValue(), 0.6f, 1e-6);
    EXPECT_TRUE(view->onWheel(CPoint(1, 1), kMouseWheelAxisY, 3.f, CButtonState(CButtonState::kShift)));
    EXPECT_NEAR(view->getYValue(), 0.5f - 1.f / 60, 1e-6);
    // Each turn is a whole edit and brackets just the tag of the turned axis, 4 for X and then 5
    // for Y. That inner bracket closes before the value notice goes out.
    EXPECT_EQ(log, (Log{"listener.begin", "editor.begin(0)", "editor.begin(4)", "editor.end(4)",
                        "listener.value(0)", "editor.end(0)", "listener.end", "listener.begin",
                        "editor.begin(0)", "editor.begin(5)", "editor.end(5)", "listener.value(0)",
                        "editor.end(0)", "listener.end"}));
}

TEST_F(CurveViewTest, aWheelTurnWithTagMinusOneChangesYWithoutAFrameBracket)
{
    CurveView* view = addCurve();
    view->setYValue(0.5f);
    // 12 / 120 = 0.1 comes off Y, and the change is reported although there is no tag to bracket.
    view->onWheel(CPoint(1, 1), kMouseWheelAxisY, 12.f, CButtonState());
    EXPECT_NEAR(view->getYValue(), 0.4f, 1e-6);
    EXPECT_EQ(count("editor.begin(-1)"), 0);
    EXPECT_EQ(count("listener.value(0)"), 1);
}

TEST_F(CurveViewTest, aViewUnderOnePixelChangesNothingOnADragOrTurn)
{
    // Either side under one pixel stops both axes: at 0.5 x 100 the 50 pixels upwards would fit Y,
    // yet Y stays.
    for (const CRect& size : {CRect(0, 0, 0.5, 100), CRect(0, 0, 100, 0.5), CRect(0, 0, 0, 0)}) {
        CurveView* view = addCurve(size.getWidth(), size.getHeight());
        view->setYValue(0.5f);
        down(view, 0, 0);
        move(view, 50, -50);
        up(view, 50, -50);
        view->onWheel(CPoint(), kMouseWheelAxisY, 5.f, CButtonState());
        EXPECT_EQ(view->getXValue(), 0.f);
        EXPECT_EQ(view->getYValue(), 0.5f);
        // The log is not cleared between rounds, so this covers the earlier views too. It also
        // shows that setYValue() by itself reports nothing.
        EXPECT_EQ(count("listener.value(0)"), 0);
        EXPECT_FALSE(view->isEditing());
    }
}

TEST_F(CurveViewTest, pointsThatAreNotNumbersChangeNothing)
{
    CurveView* view = addCurve();
    view->setYValue(0.5f);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    down(view, 60, 60);
    // NaN compares false with both ends of the range, so a clamp made of comparisons alone could
    // let it into the value.
    move(view, nan, nan);
    // The release point is not applied either: it lies 60 pixels above the press, but Y keeps 0.5.
    up(view, 0, 0);
    EXPECT_EQ(view->getYValue(), 0.5f);
    view->onWheel(CPoint(), kMouseWheelAxisY, std::numeric_limits<float>::infinity(), CButtonState());
    EXPECT_EQ(view->getYValue(), 0.5f);
}

TEST_F(CurveViewTest, drawsTheCentreLineTheSecondCurveAndTheAreaAndLeavesTheLastColumnOut)
{
    CurveView* view = addCurve(5, 20);
    // The size stays 5 x 20, so this is a move. Away from the origin, the left and top offsets
    // show in the coordinates.
    view->setViewRect(CRect(10, 20, 15, 40));
    view->setStyle(CurveView::kCurve1Area | CurveView::kCurve2Line | CurveView::kClosedOnCentre);
    view->setCurveScale(0.5f);
    // Column 0 lies at 30 - 9 x 0.5 = 25.5 and column 3 at 30 + 4.5 x 0.5 = 32.25. Columns 1 and
    // 2, at 27.75 and 30, are on the line between them and get no point. The last value, 1, is
    // replaced by 0.
    const float c1[5] = {1.f, 0.5f, 0.f, -0.5f, 1.f};
    // The line adds 0.5 to reach the pixel middles: 34.5 becomes 35 in column 0 and 25.5 becomes
    // 26 in column 2.
    const float c2[5] = {-1.f, 0.f, 1.f, 0.f, -1.f};
    view->setCurvePoints(0, c1, 5);
    view->setCurvePoints(1, c2, 5);
    // Entries -9 x value; drawn at top + centre (30) + entry x 0.5.
    EXPECT_EQ(drawCalls(view, {"drawLine", "drawGraphicsPath", "setDrawMode"}),
              (std::vector<std::string>{
                  "setDrawMode(1)", "drawLine((10,30),(14,30))",
                  // The second curve on the middles of pixel rows, its drop down the last column's;
                  // columns on a straight run between their neighbours left out.
                  "drawGraphicsPath(path{begin(10,30.5) line(10,35) line(12,26) line(13,30.5) "
                  "begin(14.5,30.5) line(14.5,30.5) finish},2,none)",
                  "drawGraphicsPath(path{begin(10,30) line(10,25.5) line(13,32.25) line(14,30) finish},0,none)",
                  "drawGraphicsPath(path{begin(10,30) line(10,25.5) line(13,32.25) line(14,30) finish},2,none)",
                  "setDrawMode(0)"}));
}

TEST_F(CurveViewTest, openCurvesStartAtTheirFirstEntry)
{
    CurveView* view = addCurve(3, 20);
    view->setStyle(CurveView::kCurve1Area | CurveView::kCurve2Line);
    const float c[3] = {1.f, 1.f, 1.f};
    view->setCurvePoints(0, c, 3);
    view->setCurvePoints(1, c, 3);
    // Without kClosedOnCentre there is no centre line and no starting point on the centre: the
    // area begins at 10 - 9 = 1 and the line at 1.5. Column 2 holds the forced 0 and is not
    // reached.
    EXPECT_EQ(drawCalls(view, {"drawLine", "drawGraphicsPath"}),
              (std::vector<std::string>{"drawGraphicsPath(path{begin(0,1.5) line(1,1.5) finish},2,none)",
                                        "drawGraphicsPath(path{begin(0,1) line(1,1) finish},0,none)",
                                        "drawGraphicsPath(path{begin(0,1) line(1,1) finish},2,none)"}));
}

TEST_F(CurveViewTest, paintsReuseTheCurvesPathsUntilTheCurvesTheScaleOrThePlaceChange)
{
    CurveView* view = addCurve(4, 20);
    view->setStyle(CurveView::kCurve1Area | CurveView::kCurve2Line);
    const float c[4] = {1.f, 0.5f, 0.f, 1.f};
    view->setCurvePoints(0, c, 4);
    view->setCurvePoints(1, c, 4);
    // A reference to the running counter, so later paints show in it. Paths may have been made
    // before, hence the differences below.
    int& made = platform().pathFactory().pathsCreated;
    const int before = made;
    drawCalls(view);
    const int first = made - before;
    EXPECT_GT(first, 0);
    drawCalls(view);
    drawCalls(view);
    EXPECT_EQ(made - before, first) << "the second and third paint made paths";
    // The first change hands in the same points again: the call alone must bring new paths,
    // whether or not the numbers differ. The third keeps the size at 4 x 20 and changes just the
    // place.
    const std::vector<std::function<void()>> changes = {
        [&] { view->setCurvePoints(1, c, 4); },
        [&] { view->setCurveScale(0.5f); },
        [&] { view->setViewRect(CRect(5, 0, 9, 20)); },
        [&] { view->setStyle(CurveView::kCurve1Area); },
    };
    // The changes add up on one view, and the count is taken anew each round so that one change
    // can't cover for another.
    for (size_t i = 0; i < changes.size(); ++i) {
        const int seen = made;
        changes[i]();
        drawCalls(view);
        EXPECT_GT(made, seen) << "change " << i;
    }
}

// clone() answers null, so code that copies views has to expect no copy here.
TEST_F(CurveViewTest, isNeverCopied) { EXPECT_EQ(CurveView().clone(), nullptr); }

} // namespace
} // namespace LYRGUI::TestPlatform
