/*
 * Exercises the frame between its views and the platform window: collecting redraw rects, zoom and
 * size changes, work deferred to the end of an event, painting, closing and platform queries.
 * Several tests put a view over the whole frame whose mouse down runs the code under test, so that
 * it executes inside event dispatch. The recorded rects and calls of the platform frame then show
 * what got through. CFrameTest cases start with an open frame, while CFrameUnopenedTest cases
 * create, open and close their own.
 */
#include "lyrgui/lib/cframe.h"

#include "lyrgui/lib/cbitmap.h"
#include "lyrgui/lib/cdrawcontext.h"
#include "lyrgui/lib/platform/idatapackage.h"
#include "lyrgui/lib/invalidrectlist.h"
#include "tests/gui/support/viewtestsupport.h"

namespace LYRGUI::TestPlatform {
namespace {

// Stands in for the editor: it records what the frame reports and gives the answers a test has
// set.
class TestEditor : public LYRGUIEditorInterface {
public:
    int32_t queryKnobMode() const override { return knobMode; }
    void onBeginEdit(int32_t tag) override { edits.push_back("begin" + std::to_string(tag)); }
    void onEndEdit(int32_t tag) override { edits.push_back("end" + std::to_string(tag)); }
    bool approveSizeChange(const CRect& newRect, const CRect&) override
    {
        // Counted before answering, so a count of 0 proves the frame did not ask at all.
        ++approvals;
        lastRequest = newRect;
        return approve;
    }

    // With -1 the frame falls back to CFrame::kDefaultKnobMode; a value such as 1 is used as it
    // is.
    int32_t knobMode{-1};
    bool approve{true};
    int approvals{0};
    CRect lastRequest;
    std::vector<std::string> edits;
};

// Keeps each reported factor in order, so an unwanted repeat shows up as an extra entry. The frame
// is given its address, so tests unregister it before it goes out of scope.
class ScaleListener : public IScaleFactorChangedListener {
public:
    void onScaleFactorChanged(CFrame*, double scale) override { scales.push_back(scale); }
    std::vector<double> scales;
};

// A view whose mouse down runs a test's action.
class ActionView : public CView {
public:
    ActionView(const CRect& size, std::function<void()> action)
        : CView(size), action(std::move(action))
    {
    }
    MouseEventResult onMouseDown(CPoint&, const CButtonState&) override
    {
        // Calling an empty std::function would throw.
        if (action)
            action();
        return kMouseEventHandled;
    }
    std::function<void()> action;
};

// One sequence of add() calls and the exact list expected afterwards, order included.
struct MergeCase {
    const char* name;
    std::vector<CRect> added;
    std::vector<CRect> result;
};

class InvalidRectListTest : public ::testing::TestWithParam<MergeCase> {};

TEST_P(InvalidRectListTest, mergesByTheAreaRule)
{
    InvalidRectList list;
    for (const CRect& r : GetParam().added)
        list.add(r);
    EXPECT_EQ(list.data(), GetParam().result);
}

// Rects merge when their union covers no more than they do together. "touching" has 100 + 100 =
// 200 and a union of 200, so one rect remains; "apart" has a union of 300 and stays as two. In
// "unionRestarts" the third rect joins the first to (0,0,30,10), which now touches (30,0,40,10),
// so the grown rect must be checked against the list again.
INSTANTIATE_TEST_SUITE_P(
    Cases, InvalidRectListTest,
    ::testing::Values(
        MergeCase{"touching", {CRect(0, 0, 10, 10), CRect(10, 0, 20, 10)}, {CRect(0, 0, 20, 10)}},
        MergeCase{"apart",
                  {CRect(0, 0, 10, 10), CRect(20, 0, 30, 10)},
                  {CRect(0, 0, 10, 10), CRect(20, 0, 30, 10)}},
        MergeCase{"inside", {CRect(0, 0, 10, 10), CRect(2, 2, 5, 5)}, {CRect(0, 0, 10, 10)}},
        MergeCase{"equal", {CRect(1, 1, 5, 5), CRect(1, 1, 5, 5)}, {CRect(1, 1, 5, 5)}},
        MergeCase{"swallowsAll",
                  {CRect(1, 1, 5, 5), CRect(6, 6, 9, 9), CRect(0, 0, 20, 20)},
                  {CRect(0, 0, 20, 20)}},
        MergeCase{"unionRestarts",
                  {CRect(0, 0, 10, 10), CRect(30, 0, 40, 10), CRect(10, 0, 30, 10)},
                  {CRect(0, 0, 40, 10)}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InvalidRectListAnswer, tellsWhetherTheRectWasAppended)
{
    InvalidRectList list;
    EXPECT_TRUE(list.add(CRect(0, 0, 10, 10)));
    // Already covered by the first rect, so nothing is added and the answer is false. The next
    // rect counts as added even though it is merged and the list still holds one entry.
    EXPECT_FALSE(list.add(CRect(2, 2, 3, 3)));
    EXPECT_TRUE(list.add(CRect(10, 0, 20, 10)));
    EXPECT_EQ(list.data().size(), 1u);
}

using CFrameTest = FrameTest;
using CFrameUnopenedTest = ViewTest;

TEST_F(CFrameUnopenedTest, openNeedsAParentAndAPlatformFrame)
{
    // There is no delete for this frame; the test ends its use with close().
    auto* frame = new CFrame(CRect(0, 0, 100, 100), nullptr);
    EXPECT_FALSE(frame->open(nullptr));
    platform().failFrames = true;
    // The test platform needs no real window, only a non-null pointer.
    int parent = 0;
    EXPECT_FALSE(frame->open(&parent));
    EXPECT_EQ(frame->getPlatformFrame(), nullptr);
    // Must be harmless while there is no platform frame. The failed attempt also must not block
    // the next open().
    frame->invalid();
    platform().failFrames = false;
    EXPECT_TRUE(frame->open(&parent));
    EXPECT_TRUE(frame->isAttached());
    EXPECT_EQ(frame->getParentView(), nullptr);
    EXPECT_FALSE(frame->open(&parent)) << "already open";
    // This platform frame came from the successful open(), so the single full-size rect was sent
    // then and not by the earlier invalid().
    ASSERT_EQ(platform().lastFrame->invalidRects().size(), 1u);
    EXPECT_EQ(platform().lastFrame->invalidRects()[0], CRect(0, 0, 100, 100));
    frame->close();
}

// A rect in the frame's content coordinates and the whole-pixel window rect it must become at the
// given zoom.
struct ZoomCase {
    double zoom;
    CRect content;
    CRect window;
};

class ZoomInvalidationTest : public FrameTest, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(ZoomInvalidationTest, rectsAreMappedAndRoundedOutward)
{
    ASSERT_TRUE(frame->setZoom(GetParam().zoom));
    // The zoom change may record rects of its own, and exactly one is expected below.
    platformFrame->clearRecords();
    frame->invalidateRect(GetParam().content);
    ASSERT_EQ(platformFrame->invalidRects().size(), 1u);
    EXPECT_EQ(platformFrame->invalidRects()[0], GetParam().window);
}

// Left and top round down, right and bottom round up, so no partly covered pixel is missed. At
// zoom 2, 0.2 becomes 0.4 and then 0, while 10.1 becomes 20.2 and then 21. At zoom 1.5, 1 becomes
// 1.5 and then 1, while 3 becomes 4.5 and then 5.
INSTANTIATE_TEST_SUITE_P(Zooms, ZoomInvalidationTest,
                         ::testing::Values(ZoomCase{2., CRect(0.2, 0.2, 10.1, 10.1), CRect(0, 0, 21, 21)},
                                           ZoomCase{1., CRect(0.2, 0.2, 10.1, 10.1), CRect(0, 0, 11, 11)},
                                           ZoomCase{1.5, CRect(1, 1, 3, 3), CRect(1, 1, 5, 5)}));

TEST_F(CFrameTest, anInvisibleFrameSendsAndCollectsNothing)
{
    frame->setAlpha(0.f);
    frame->invalidateRect(CRect(0, 0, 10, 10));
    frame->setAlpha(1.f);
    frame->setVisible(false);
    platformFrame->clearRecords();
    frame->invalidateRect(CRect(0, 0, 10, 10));
    EXPECT_TRUE(platformFrame->invalidRects().empty());
    frame->setVisible(true);
}

TEST_F(CFrameTest, redrawsDuringAnEventAreMergedAndSentAtItsEndOrAfter16Ms)
{
    std::vector<size_t> sentDuring;
    add<ActionView>(frame, CRect(0, 0, 200, 200), [&] {
        frame->invalidateRect(CRect(0, 0, 10, 10));
        frame->invalidateRect(CRect(10, 0, 20, 10));
        sentDuring.push_back(platformFrame->invalidRects().size());
        // Exactly 16 ms is not yet late enough: the next rect is still only collected. One more
        // millisecond makes the following invalidateRect send all that is waiting, itself
        // included.
        platform().advance(16);
        frame->invalidateRect(CRect(50, 50, 60, 60));
        sentDuring.push_back(platformFrame->invalidRects().size());
        platform().advance(1);
        frame->invalidateRect(CRect(100, 100, 110, 110));
        sentDuring.push_back(platformFrame->invalidRects().size());
        frame->invalidateRect(CRect(150, 150, 160, 160));
    });
    platformFrame->clearRecords();
    mouse(EventType::MouseDown, CPoint(5, 5));
    // The 3 are the merged (0,0,20,10) and the two rects after it. The fourth rect is held back
    // until the event ends.
    EXPECT_EQ(sentDuring, (std::vector<size_t>{0, 0, 3}));
    EXPECT_EQ(platformFrame->invalidRects(),
              (std::vector<CRect>{CRect(0, 0, 20, 10), CRect(50, 50, 60, 60),
                                  CRect(100, 100, 110, 110), CRect(150, 150, 160, 160)}));
    mouse(EventType::MouseUp, CPoint(5, 5));

    platformFrame->clearRecords();
    frame->invalidateRect(CRect(1, 1, 2, 2));
    EXPECT_EQ(platformFrame->invalidRects().size(), 1u) << "outside event handling at once";
}

TEST_F(CFrameTest, zoomOfZeroIsRefused)
{
    // A scale of zero has no inverse, so it has to be turned down before zoom, transform or size
    // are touched.
    EXPECT_FALSE(frame->setZoom(0.));
    EXPECT_EQ(frame->getZoom(), 1.);
    EXPECT_EQ(frame->getTransform(), AffineMatrix());
    EXPECT_EQ(frame->getViewRect(), CRect(0, 0, 200, 200));
}

TEST_F(CFrameTest, zoomScalesTheFrameAndTellsTheScaleListeners)
{
    ScaleListener listener;
    frame->registerScaleFactorChangedListener(&listener);
    auto* child = add<CView>(frame, CRect(0, 0, 100, 100));
    // These flags would stretch the child along with the frame, yet zooming must leave its rect
    // alone: the transform does the scaling. The frame's own kAutosizeSubviews flag must be set
    // afterwards.
    child->setAutosizeFlags(CView::kAutosizeAll);
    ASSERT_TRUE(frame->setZoom(1.5));
    EXPECT_EQ(frame->getViewRect(), CRect(0, 0, 300, 300));
    EXPECT_EQ(frame->getTransform(), AffineMatrix::scaling(1.5, 1.5));
    EXPECT_EQ(child->getViewRect(), CRect(0, 0, 100, 100)) << "the layout is kept";
    EXPECT_TRUE(frame->hasViewFlag(CView::kAutosizeSubviews));
    frame->platformScaleFactorChanged(2.);
    // A repeated platform factor tells the listeners nothing. They hear 1.5 for the zoom and then
    // 1.5 * 2 = 3.
    frame->platformScaleFactorChanged(2.);
    EXPECT_EQ(listener.scales, (std::vector<double>{1.5, 3.}));
    EXPECT_EQ(frame->getScaleFactor(), 3.);
    frame->unregisterScaleFactorChangedListener(&listener);
}

TEST_F(CFrameUnopenedTest, refusedSizeChangesLeaveTheFrameAlone)
{
    TestEditor editor;
    auto* frame = new CFrame(CRect(0, 0, 100, 100), &editor);
    int parent = 0;
    ASSERT_TRUE(frame->open(&parent));
    ScaleListener listener;
    frame->registerScaleFactorChangedListener(&listener);

    EXPECT_TRUE(frame->setSize(100, 100));
    EXPECT_EQ(editor.approvals, 0) << "an unchanged size asks nobody";

    editor.approve = false;
    EXPECT_FALSE(frame->setSize(120, 100));
    // Zooming resizes the frame, so it needs the editor's approval too. On refusal, zoom,
    // transform and rect stay as they were, and no listener hears of a new factor.
    EXPECT_FALSE(frame->setZoom(2.));
    EXPECT_EQ(frame->getZoom(), 1.);
    EXPECT_EQ(frame->getTransform(), AffineMatrix());
    EXPECT_EQ(frame->getViewRect(), CRect(0, 0, 100, 100));
    EXPECT_TRUE(listener.scales.empty());

    editor.approve = true;
    // The platform frame can still refuse a size that the editor has approved.
    platform().lastFrame->acceptSize = false;
    EXPECT_FALSE(frame->setSize(120, 100));
    platform().lastFrame->acceptSize = true;
    // The height differs from the earlier attempts, so lastRequest below can only come from this
    // call.
    EXPECT_TRUE(frame->setSize(120, 110));
    EXPECT_EQ(editor.lastRequest, CRect(0, 0, 120, 110));
    EXPECT_EQ(frame->getViewRect(), CRect(0, 0, 120, 110));
    frame->unregisterScaleFactorChangedListener(&listener);
    frame->close();
}

TEST_F(CFrameUnopenedTest, editorForwardingAndKnobMode)
{
    TestEditor editor;
    auto* frame = new CFrame(CRect(0, 0, 100, 100), &editor);
    frame->startEdit(7);
    frame->finishEdit(7);
    EXPECT_EQ(editor.edits, (std::vector<std::string>{"begin7", "end7"}));
    // The default belongs to the class and not to this frame, so it is put back to 0 before the
    // test ends.
    CFrame::kDefaultKnobMode = 2;
    EXPECT_EQ(frame->getKnobMode(), 2);
    editor.knobMode = 1;
    EXPECT_EQ(frame->getKnobMode(), 1);
    CFrame::kDefaultKnobMode = 0;
    frame->close();
}

TEST_F(CFrameTest, deferredFunctionsRunWhenTheEventEndsAfterItsRectsWereSent)
{
    // Outside an event there is no end to wait for, so the function is refused.
    EXPECT_FALSE(frame->deferUntilEventEnd([] {}));
    std::vector<std::string> order;
    // Starts as true so that false at the end proves the nested call was made and refused.
    bool nestedAnswer = true;
    add<ActionView>(frame, CRect(0, 0, 200, 200), [&] {
        frame->invalidateRect(CRect(0, 0, 10, 10));
        EXPECT_TRUE(frame->deferUntilEventEnd([&] {
            order.push_back("deferred after " +
                            std::to_string(platformFrame->invalidRects().size()) + " rects");
            nestedAnswer = frame->deferUntilEventEnd([] {});
        }));
        // An empty function is accepted, but must not be called when the event ends.
        EXPECT_TRUE(frame->deferUntilEventEnd(std::function<void()>()));
        EXPECT_TRUE(frame->inEventHandling());
    });
    platformFrame->clearRecords();
    mouse(EventType::MouseDown, CPoint(1, 1));
    // The count of 1 shows that the collected rect went to the platform before the deferred
    // function ran.
    EXPECT_EQ(order, std::vector<std::string>{"deferred after 1 rects"});
    EXPECT_FALSE(nestedAnswer) << "deferring from the outermost queue is refused";
    EXPECT_FALSE(frame->inEventHandling());
    mouse(EventType::MouseUp, CPoint(1, 1));
}

// A handler that closes the editor must not pull the frame away under the
// running dispatch.
TEST_F(CFrameTest, closingTheFrameFromAHandlerIsSafe)
{
    int deleted = 0;
    // Closes the frame from its own mouse down. The destructor counts into a variable of the test,
    // which outlives the view.
    struct Counted : CView {
        Counted(int* d) : CView(CRect(0, 0, 200, 200)), d(d) {}
        ~Counted() noexcept override { ++*d; }
        MouseEventResult onMouseDown(CPoint&, const CButtonState&) override
        {
            getFrame()->close();
            return kMouseEventHandled;
        }
        int* d;
    };
    add<Counted>(frame, &deleted);
    CFrame* closing = frame;
    // The frame is gone after the event, so the fixture must not keep a pointer to it. The event
    // is therefore sent through the local pointer.
    frame = nullptr;
    auto event = makeMouseEvent(EventType::MouseDown, CPoint(5, 5));
    closing->platformOnEvent(event);
    // The view is destroyed exactly once, and by the time platformOnEvent returns. The platform
    // frame can still be examined and has lost its callback.
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(platformFrame->getCallback(), nullptr);
    EXPECT_EQ(platformFrame->calls(), (std::vector<std::string>{"setMouseCursor(0)", "onFrameClosed"}));
}

TEST_F(CFrameTest, paintingDrawsEachNonEmptyRectClipped)
{
    frame->setBackgroundColorDrawStyle(kDrawStyleFilled);
    // With a filled background each painted rect leaves a drawRect call that can be counted.
    auto device = platform().makeDeviceContext();
    platformFrame->getCallback()->platformDrawRects(
        device, 1., {CRect(0, 0, 10, 10), CRect(5, 5, 5, 20), CRect(20, 20, 30, 40)});
    // The second rect has no width (5 to 5) and is skipped. The others are drawn one unit larger
    // on each side, so (0,0,10,10) becomes (-1,-1,11,11).
    const auto rects = device->callsStartingWith("drawRect");
    EXPECT_EQ(rects, (std::vector<std::string>{"drawRect((-1,-1,11,11),1)",
                                               "drawRect((19,19,31,41),1)"}));
    // The clip is the requested rect without that extra unit, which keeps the enlarged drawing
    // inside it.
    const auto clips = device->callsStartingWith("setClipRect");
    EXPECT_NE(std::find(clips.begin(), clips.end(), "setClipRect(20,20,30,40)"), clips.end());
}

TEST_F(CFrameTest, dragsAreRefusedWhileTheFrameIsMouseDisabled)
{
    frame->setMouseEnabled(false);
    DragEventData data;
    EXPECT_EQ(frame->platformDragEnter(data), DragOperation::None);
    EXPECT_EQ(frame->platformDragMove(data), DragOperation::None);
    EXPECT_FALSE(frame->platformDrop(data));
    // Gives no answer to check; it only has to return quietly, like setCursor and scrollRect in
    // the next test.
    frame->platformDragLeave(data);
    frame->setMouseEnabled(true);
}

TEST_F(CFrameTest, platformQueriesQuietlyFailWithoutAPlatformFrame)
{
    // Never opened, so each query has to report failure, or no buttons, without a platform frame
    // to ask.
    auto* loose = new CFrame(CRect(0, 0, 50, 50), nullptr);
    CRect size;
    double x = 0;
    double y = 0;
    CPoint where;
    EXPECT_FALSE(loose->getSize(size));
    EXPECT_FALSE(loose->getPosition(x, y));
    EXPECT_FALSE(loose->setPosition(1, 1));
    EXPECT_FALSE(loose->getCurrentMouseLocation(where));
    EXPECT_EQ(static_cast<int32_t>(loose->getCurrentMouseButtons()), 0);
    EXPECT_FALSE(loose->doDrag(DragDescription(), nullptr));
    loose->setCursor(CursorType::Move);
    loose->scrollRect(CRect(0, 0, 5, 5), CPoint(1, 1));
    loose->close();

    platformFrame->mousePosition = CPoint(7, 8);
    EXPECT_TRUE(frame->getCurrentMouseLocation(where));
    EXPECT_EQ(where, CPoint(7, 8));
    platformFrame->mouseButtons = CButtonState::kLeft;
    EXPECT_EQ(static_cast<int32_t>(frame->getCurrentMouseButtons()), CButtonState::kLeft);
    EXPECT_TRUE(frame->setPosition(10, 20));
    // Moving keeps the size: 10 + 200 = 210 and 20 + 200 = 220.
    EXPECT_EQ(frame->getViewRect(), CRect(10, 20, 210, 220));
}

} // namespace
} // namespace LYRGUI::TestPlatform
