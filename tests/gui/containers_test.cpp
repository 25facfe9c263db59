/*
 * Puts scroll, row-column, shadow and split views into a test frame and compares their geometry
 * with exact numbers. Layout depends on being attached to the frame, so several tests build a view
 * first and check it before and after adding it. The shadow tests count the offscreen bitmaps
 * requested and compare pixels, which shows when a shadow is kept and when it is rendered again.
 * The split view tests send mouse events straight to the separators and use a controller that
 * limits and stores sizes. Some of this goes through process-wide hooks, the filter factory and
 * the controller query, which have to be put back afterwards.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

#include "lyrgui/lib/cbitmap.h"
#include "lyrgui/lib/cbitmapfilter.h"
#include "lyrgui/lib/cbitmapfilterstandard.h"
#include "lyrgui/lib/cdrawcontext.h"
#include "lyrgui/lib/coffscreencontext.h"
#include "lyrgui/lib/controls/cscrollbar.h"
#include "lyrgui/lib/crowcolumnview.h"
#include "lyrgui/lib/cscrollview.h"
#include "lyrgui/lib/cshadowviewcontainer.h"
#include "lyrgui/lib/csplitview.h"
#include "tests/gui/support/viewtestsupport.h"

namespace LYRGUI::TestPlatform {
namespace {

using ContainerTest = FrameTest;

// --- Scroll view ---

struct BarsCase {
    int32_t style;
    CRect containerSize;
    // The bars expected to be in use, which with automatic hiding can be fewer than the style
    // allows.
    int32_t activeBars;
    // The rect left for the content, in the scroll view's own space.
    CRect inner;
};

class ScrollBarsTest : public ContainerTest, public ::testing::WithParamInterface<BarsCase> {};

TEST_P(ScrollBarsTest, styleAndSizesGiveTheActiveBarsAndTheInnerRect)
{
    const BarsCase c = GetParam();
    auto* view = add<CScrollView>(frame, CRect(0, 0, 100, 100), c.containerSize, c.style, 16.);
    EXPECT_EQ(view->getActiveScrollbars(), c.activeBars);
    EXPECT_EQ(view->getScrollContainer()->getViewRect(), c.inner);
    // The base class method is named because CScrollView's own child methods deal with the
    // content, while this one also sees the bars.
    EXPECT_EQ(view->getScrollContainer(), view->CViewContainer::getView(0)) << "lowest child";
}

constexpr int32_t kH = CScrollView::kHorizontalScrollbar;
constexpr int32_t kV = CScrollView::kVerticalScrollbar;
constexpr int32_t kNoFrame = CScrollView::kDontDrawFrame;
constexpr int32_t kAuto = CScrollView::kAutoHideScrollbars;
constexpr int32_t kOverlay = CScrollView::kOverlayScrollbars;

// The view is 100 x 100 with bars 16 thick, which leaves 84. Without kAuto a bar stays even for
// content of 50. With a frame the rect starts at 1. Content of 90 x 300 needs the vertical bar, 90
// no longer fits into 84, and so the horizontal one appears too. With kOverlay the bars take no
// room: the width stays 100, 90 fits, and just the vertical bar is used.
INSTANTIATE_TEST_SUITE_P(
    Styles, ScrollBarsTest,
    ::testing::Values(BarsCase{kH | kV | kNoFrame, CRect(0, 0, 200, 200), kH | kV, CRect(0, 0, 84, 84)},
                      BarsCase{kH | kV, CRect(0, 0, 200, 200), kH | kV, CRect(1, 1, 84, 84)},
                      BarsCase{kV | kNoFrame, CRect(0, 0, 50, 50), kV, CRect(0, 0, 84, 100)},
                      BarsCase{kH | kV | kNoFrame | kAuto, CRect(0, 0, 50, 50), 0, CRect(0, 0, 100, 100)},
                      // Taller content needs the vertical bar; the rest is then too narrow.
                      BarsCase{kH | kV | kNoFrame | kAuto, CRect(0, 0, 90, 300), kH | kV, CRect(0, 0, 84, 84)},
                      BarsCase{kH | kV | kNoFrame | kAuto | kOverlay, CRect(0, 0, 90, 300), kV, CRect(0, 0, 100, 100)},
                      BarsCase{kH | kV | kNoFrame | kAuto, CRect(0, 0, 300, 90), kH | kV, CRect(0, 0, 84, 84)},
                      BarsCase{kV | kNoFrame | kAuto, CRect(0, 0, 50, 150), kV, CRect(0, 0, 84, 100)}));

TEST_F(ContainerTest, offsetsRoundToWholePixelsAndClamp)
{
    auto* view = add<CScrollView>(frame, CRect(0, 0, 100, 100), CRect(0, 0, 300, 300),
                                  kH | kV | kNoFrame, 16.);
    auto* sc = view->getScrollContainer();
    auto* child = add<CView>(view, CRect(0, 0, 10, 10));
    // -3.4 rounds to -3 and 7.5 to 8. The child moves right by the change in x but up by the
    // change in y, so a positive y scrolls down while a negative x scrolls to the right.
    sc->setScrollOffset(CPoint(-3.4, 7.5));
    EXPECT_EQ(sc->getScrollOffset(), CPoint(-3, 8));
    EXPECT_EQ(child->getViewRect(), CRect(-3, -8, 7, 2)) << "moved by (dx, old y - new y)";
    EXPECT_EQ(child->getMouseableArea(), CRect(-3, -8, 7, 2)) << "the area moves once";
    EXPECT_EQ(sc->getViewAt(CPoint(1, 1)), child);
    // Rounds to the same whole pixels as before, so the offset does not drift.
    sc->setScrollOffset(CPoint(-3.2, 7.6));
    EXPECT_EQ(sc->getScrollOffset(), CPoint(-3, 8));
    sc->setScrollOffset(CPoint(1e300, -1e300));
    EXPECT_EQ(sc->getScrollOffset(), CPoint(300, 0));
    // The lower limit of x is the visible width less the content width, 84 - 300 = -216, and the
    // upper one is 300. y goes from 0 to the full content height of 300.
    sc->setScrollOffset(CPoint(-1e300, 1e300));
    EXPECT_EQ(sc->getScrollOffset(), CPoint(-216, 300));
}

TEST_F(ContainerTest, aBarValueBecomesAnOffset)
{
    // The height of 116 less the bar of 16 shows 100 of the 300 high content, so bar values from 0
    // to 1 cover offsets from 0 to 200.
    auto* view = add<CScrollView>(frame, CRect(0, 0, 100, 116), CRect(0, 0, 100, 300),
                                  kH | kV | kNoFrame, 16.);
    auto* bar = view->getVerticalScrollbar();
    ASSERT_TRUE(bar);
    EXPECT_EQ(view->getScrollContainer()->getViewRect().getHeight(), 100.);
    bar->setValue(1.f);
    // Called by hand, since the test sets the value without the bar telling its listener.
    view->onValueChanged(bar);
    EXPECT_EQ(view->getScrollOffset().y, 200.);
    bar->setValue(0.5f);
    view->onValueChanged(bar);
    EXPECT_EQ(view->getScrollOffset().y, 100.);
    view->resetScrollOffset();
    EXPECT_EQ(view->getScrollOffset(), CPoint(0, 0));
}

TEST_F(ContainerTest, makeRectVisibleScrollsOnlyWhatIsOutside)
{
    // 116 less 16 leaves 100 visible in both directions, which keeps the offsets below easy to
    // follow.
    auto* view = add<CScrollView>(frame, CRect(0, 0, 116, 116), CRect(0, 0, 300, 300),
                                  kH | kV | kNoFrame, 16.);
    view->makeRectVisible(CRect(10, 10, 50, 50));
    EXPECT_EQ(view->getScrollOffset(), CPoint(0, 0));
    view->makeRectVisible(CRect(0, 120, 150, 140));
    EXPECT_EQ(view->getScrollOffset().x, 0.) << "a rect starting at 0 does not scroll sideways";
    // The rect's bottom at 140 is 40 past the visible 100, and the view scrolls by just that much.
    EXPECT_EQ(view->getScrollOffset().y, 40.);
    view->makeRectVisible(CRect(120, 0, 140, 20));
    // The right edge at 140 is again 40 too far, and x grows negative when scrolling to the right.
    EXPECT_EQ(view->getScrollOffset().x, -40.);

    auto* horizontalOnly = add<CScrollView>(frame, CRect(0, 0, 100, 116), CRect(0, 0, 300, 300),
                                            kH | kNoFrame, 16.);
    // The rect lies far below, but without a vertical bar in the style the view does not scroll
    // that way. Its 10 to 20 in x is visible already.
    horizontalOnly->makeRectVisible(CRect(10, 200, 20, 220));
    EXPECT_EQ(horizontalOnly->getScrollOffset(), CPoint(0, 0));
}

// Records what reaches the wrapped drop target.
class RecordingDropTarget : public IDropTarget, public PlainReferenceCounted {
public:
    DragOperation onDragEnter(DragEventData) override { return DragOperation::Copy; }
    DragOperation onDragMove(DragEventData) override
    {
        ++moves;
        return DragOperation::Move;
    }
    void onDragLeave(DragEventData) override {}
    bool onDrop(DragEventData) override { return true; }
    int moves{0};
};

TEST_F(ContainerTest, autoDragScrollsByTheDepthIntoTheEdgeBand)
{
    // kAutoDragScrolling makes the inner container wrap the drop target set on it, so that a drag
    // near the edge scrolls before or after the call is passed on.
    auto* view = add<CScrollView>(frame, CRect(0, 0, 100, 116), CRect(0, 0, 100, 300),
                                  kH | kV | kNoFrame | CScrollView::kAutoDragScrolling, 16.);
    auto* sc = view->getScrollContainer();
    auto wrapped = adoptNew<RecordingDropTarget>();
    sc->setDropTarget(wrapped);
    auto target = sc->getDropTarget();
    EXPECT_NE(target.get(), static_cast<IDropTarget*>(wrapped.get())) << "wrapped";
    // Starts in the middle of the range of 200, so there is room to scroll up.
    sc->setScrollOffset(CPoint(0, 100));
    DragEventData data;
    data.pos = CPoint(50, 4);
    EXPECT_EQ(target->onDragMove(data), DragOperation::Move);
    EXPECT_EQ(wrapped->moves, 1);
    // 6 above the visible area: y 94 goes through the bar's value (0.47 in single
    // precision) and comes back truncated.
    EXPECT_EQ(view->getScrollOffset().y, 93.);
    // 93 - 6 = 87, and the bar value 0.435 is slightly high in single precision, so truncating
    // keeps 87 this time.
    target->onDragMove(data);
    EXPECT_EQ(view->getScrollOffset().y, 87.);
    EXPECT_EQ(target->onDragEnter(data), DragOperation::Copy);
    EXPECT_TRUE(target->onDrop(data));
    // Without the automatic scrolling the container hands out the target that was set, unwrapped.
    sc->setAutoDragScroll(false);
    EXPECT_EQ(sc->getDropTarget().get(), static_cast<IDropTarget*>(wrapped.get()));
}

TEST_F(ContainerTest, aSingleChildGivesTheContainerSize)
{
    // Created without the frame to see the size before attaching; addView() below passes the
    // ownership on.
    auto* view = new CScrollView(CRect(0, 0, 100, 100), CRect(0, 0, 10, 10), kV | kNoFrame, 16.);
    auto* child = new CView(CRect(0, 0, 60, 400));
    view->addView(child);
    EXPECT_EQ(view->getContainerSize(), CRect(0, 0, 10, 10)) << "detached";
    frame->addView(view);
    EXPECT_EQ(view->getContainerSize(), CRect(0, 0, 60, 400));
    // Being the single child, it keeps deciding the size: a later change of its rect is followed
    // without another call on the scroll view.
    child->setViewRect(CRect(0, 0, 60, 500));
    EXPECT_EQ(view->getContainerSize(), CRect(0, 0, 60, 500));
}

TEST_F(ContainerTest, aCopyHoldsItsBarsFirstAndTheInnerContainerLast)
{
    // In a view built directly the inner container is the lowest child, but in a copy it comes
    // after the bars. Find the parts with the accessors and not by their place in the list.
    auto* view = add<CScrollView>(frame, CRect(0, 0, 100, 100), CRect(0, 0, 300, 300),
                                  kH | kV | kNoFrame, 16.);
    add<CView>(view, CRect(0, 0, 10, 10));
    // clone() gives a base class pointer with one reference, which adopt() takes over. A copy of
    // the wrong type would be null here and stop at the assertion.
    auto copy = SharedPointer<CScrollView>::adopt(dynamic_cast<CScrollView*>(view->clone()));
    ASSERT_TRUE(copy);
    const auto& children = copy->getChildren();
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0].get(), static_cast<CView*>(copy->getHorizontalScrollbar()));
    EXPECT_EQ(children[1].get(), static_cast<CView*>(copy->getVerticalScrollbar()));
    EXPECT_EQ(children[2].get(), static_cast<CView*>(copy->getScrollContainer()));
    EXPECT_EQ(copy->getNbViews(), 1u) << "the content was copied";
    // The copied bar has to report to the copy; the original as listener would scroll the wrong
    // view.
    EXPECT_EQ(copy->getVerticalScrollbar()->getListener(), copy.get());
}

TEST_F(ContainerTest, aScrollViewGoesWithoutItsBarsCallingBack)
{
    auto* view = new CScrollView(CRect(0, 0, 100, 100), CRect(0, 0, 300, 300), kH | kV, 16.);
    add<CView>(view, CRect(0, 0, 10, 10));
    frame->addView(view);
    // The bars outlive the scroll view here; what they would tell it reaches nobody.
    const SharedPointer<CScrollbar> bars[] = {view->getHorizontalScrollbar(), view->getVerticalScrollbar()};
    ASSERT_TRUE(bars[0] && bars[1]);
    EXPECT_EQ(bars[1]->getListener(), view);
    // Drops the frame's reference, and with it the scroll view, while the array keeps both bars
    // alive.
    frame->removeView(view, true);
    for (const auto& bar : bars) {
        EXPECT_EQ(bar->getListener(), nullptr);
        EXPECT_EQ(bar->getReferenceCount(), 1);
        EXPECT_FALSE(bar->isSubview());
        // A listener or parent pointer left over in the bar would be followed by these calls and
        // lead to a deleted scroll view.
        bar->setValue(0.5f);
        bar->valueChanged();
        bar->setViewRect(CRect(0, 0, 50, 16), true);
    }
}

// --- Row-column view ---

TEST_F(ContainerTest, rowsStackWithMarginAndSpacingAndSizeToFit)
{
    // Margin 5 and spacing 2: the first row starts at 5 and ends at 15, the second starts at 15 +
    // 2 = 17.
    auto* rows = new CRowColumnView(CRect(0, 0, 100, 100), CRowColumnView::kRowStyle, 0, 2.,
                                    CRect(5, 5, 5, 5));
    auto* a = add<CView>(rows, CRect(0, 0, 30, 10));
    auto* b = add<CView>(rows, CRect(0, 0, 40, 20));
    EXPECT_EQ(a->getViewRect(), CRect(0, 0, 30, 10)) << "no layout while detached";
    frame->addView(rows);
    EXPECT_EQ(a->getViewRect(), CRect(5, 5, 35, 15));
    EXPECT_EQ(b->getViewRect(), CRect(5, 17, 45, 37));
    EXPECT_TRUE(rows->sizeToContent());
    // The widest child gives 5 + 40 + 5 = 50. The height is 5 + 10 + 2 + 20 + 2 + 5 = 44, so the
    // spacing is counted after the last row too.
    EXPECT_EQ(rows->getViewRect(), CRect(0, 0, 50, 44));
}

// One arrangement of a 20 x 10 and a 40 x 30 child in a 100 x 100 view, with the rects expected
// for both.
struct LayoutCase {
    int32_t style;
    int32_t layoutStyle;
    CRect first;
    CRect second;
};

class RowColumnLayoutTest : public ContainerTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RowColumnLayoutTest, layoutStylesPlaceEachChild)
{
    const LayoutCase c = GetParam();
    auto* view = add<CRowColumnView>(frame, CRect(0, 0, 100, 100), c.style, c.layoutStyle, 0., CRect());
    auto* a = add<CView>(view, CRect(0, 0, 20, 10));
    auto* b = add<CView>(view, CRect(0, 0, 40, 30));
    EXPECT_EQ(a->getViewRect(), c.first);
    EXPECT_EQ(b->getViewRect(), c.second);
}

// In the first case both rows take the full width and the height of the taller child, 30. In the
// second a is centred in a row of 30 and begins at 10, and b starts at 0 + 10. In the third the
// widths add up to 60, so the columns begin at (100 - 60) / 2 = 20. In the last the heights add up
// to 40, so the rows begin at 60 and end at the bottom right.
INSTANTIATE_TEST_SUITE_P(
    Styles, RowColumnLayoutTest,
    ::testing::Values(
        LayoutCase{CRowColumnView::kRowStyle, 3, CRect(0, 0, 100, 30), CRect(0, 30, 100, 60)},
        // The cursor moves on by each child's own height.
        LayoutCase{CRowColumnView::kRowStyle, 1, CRect(40, 10, 60, 20), CRect(30, 10, 70, 40)},
        // The group (40 x 30 wide and 50 high... ) centred in the whole view.
        LayoutCase{CRowColumnView::kColumnStyle, 8, CRect(20, 45, 40, 55), CRect(40, 35, 80, 65)},
        LayoutCase{CRowColumnView::kRowStyle, 12, CRect(80, 60, 100, 70), CRect(60, 70, 100, 100)}));

TEST_F(ContainerTest, clippedChildrenAreHiddenAndResizingAnimates)
{
    auto* view = add<CRowColumnView>(frame, CRect(0, 0, 100, 50), CRowColumnView::kRowStyle, 0, 0., CRect());
    // The view is 50 high: a takes 0 to 30 and fits, b takes 30 to 60 and does not.
    view->setHideClippedSubviews(true);
    auto* a = add<CView>(view, CRect(0, 0, 20, 30));
    auto* b = add<CView>(view, CRect(0, 0, 20, 30));
    EXPECT_TRUE(a->isVisibleFlag());
    EXPECT_FALSE(b->isVisibleFlag()) << "reaches past the bottom";
    view->setSpacing(0.);
    view->setAnimateViewResizing(true);
    // A left margin of 10 calls for a new layout; with animation on the child is still at its old
    // place right afterwards.
    view->setMargin(CRect(10, 0, 0, 0));
    EXPECT_EQ(a->getViewRect().left, 0.) << "animated, not set";
    // Every step's size notice restarts the animation, so it creeps in.
    platform().advance(5000);
    EXPECT_EQ(a->getViewRect(), CRect(10, 0, 30, 30));
}

// --- Shadow ---

// Registered as "Box Blur": records the radii it runs with.
class RecordingBlur : public BitmapFilter::Standard::BoxBlur {
public:
    bool run(bool replace) override
    {
        // Recorded before the filter runs, so that a failed run would be listed as well.
        radii().push_back(getProperty("Radius").getInteger());
        return BoxBlur::run(replace);
    }
    // Static, because the factory creates the filter objects and a test has no way to reach them.
    // SetUp() empties the list, as it lasts from one test to the next.
    static std::vector<int32_t>& radii()
    {
        static std::vector<int32_t> list;
        return list;
    }
};

// Replaces the "Box Blur" registration so that the shadow code uses the recording filter without
// knowing it. The factory is shared by the whole process, hence TearDown() registers the standard
// filter again.
class ShadowTest : public ContainerTest {
protected:
    void SetUp() override
    {
        ContainerTest::SetUp();
        RecordingBlur::radii().clear();
        BitmapFilter::Factory::instance().registerFilter(
            "Box Blur", [] { return adoptNew<RecordingBlur>(); });
    }
    void TearDown() override
    {
        BitmapFilter::Factory::instance().registerFilter(
            "Box Blur", [] { return adoptNew<BitmapFilter::Standard::BoxBlur>(); });
        ContainerTest::TearDown();
    }
    // Rendering a shadow creates one bitmap context on the device, so this count tells a new
    // rendering from a reused one.
    int renders() { return platform().testDevice().bitmapContextsCreated; }
    // Uses a new device context for each call, so a shadow that is not rendered again was kept by
    // the container and not by the context.
    void draw(CShadowViewContainer* shadow, double scale = 1., const AffineMatrix& m = AffineMatrix())
    {
        auto device = platform().makeDeviceContext();
        CDrawContext context(device, CRect(0, 0, 200, 200), scale);
        CDrawContext::TransformScope scope(context, m);
        shadow->drawUpdateRect(&context, shadow->getViewRect());
    }
};

TEST_F(ShadowTest, blurSizeFourRunsBoxesOfSevenNineAndNine)
{
    int32_t sizes[3];
    // The three passes of box blur stand in for one smooth blur; their sizes are checked first
    // alone and then as they reach the filter.
    ASSERT_TRUE(CShadowViewContainer::boxSizesForBlur(4., sizes));
    EXPECT_EQ(std::vector<int32_t>(sizes, sizes + 3), (std::vector<int32_t>{7, 9, 9}));
    auto* shadow = add<CShadowViewContainer>(frame, CRect(10, 10, 60, 60));
    add<CViewContainer>(shadow, CRect(5, 5, 20, 20));
    draw(shadow);
    EXPECT_EQ(RecordingBlur::radii(), (std::vector<int32_t>{7, 9, 9}));
    EXPECT_TRUE(shadow->getBackground());
}

TEST_F(ShadowTest, onlySizeOffsetBlurChildrenAndScaleRenderAgain)
{
    auto* shadow = add<CShadowViewContainer>(frame, CRect(10, 10, 60, 60));
    add<CViewContainer>(shadow, CRect(5, 5, 20, 20));
    draw(shadow);
    const int first = renders();
    EXPECT_EQ(first, 1);
    // The intensity is applied as alpha when the finished bitmap is drawn, and the new rect below
    // keeps the size of 50 x 50, so the pixels stay valid.
    shadow->setShadowIntensity(0.8f);
    shadow->setViewRect(CRect(20, 20, 70, 70));
    draw(shadow);
    EXPECT_EQ(renders(), first) << "intensity and a move reuse the shadow";
    shadow->setShadowOffset(CPoint(2, 2));
    draw(shadow);
    EXPECT_EQ(renders(), first + 1);
    shadow->setShadowBlurSize(2.);
    draw(shadow);
    EXPECT_EQ(renders(), first + 2);
    add<CView>(shadow, CRect(0, 0, 5, 5));
    draw(shadow);
    EXPECT_EQ(renders(), first + 3);
    // The context's own scale is still 1; the factor 2 comes from the transform, which the shadow
    // must take into account to stay sharp.
    draw(shadow, 1., AffineMatrix::scaling(2, 2));
    EXPECT_EQ(renders(), first + 4) << "zoom renders at scale 2";
    EXPECT_EQ(shadow->getBackground()->getPlatformBitmap()->getScaleFactor(), 2.);
}

TEST_F(ShadowTest, aZeroWideContainerAndANonFiniteBlurCastNoShadow)
{
    // Left and right are both 10, so there is an area of no width and nothing to render.
    auto* empty = add<CShadowViewContainer>(frame, CRect(10, 10, 10, 60));
    draw(empty);
    EXPECT_EQ(renders(), 0);
    auto* shadow = add<CShadowViewContainer>(frame, CRect(10, 10, 60, 60));
    shadow->setShadowBlurSize(std::numeric_limits<double>::infinity());
    draw(shadow);
    EXPECT_EQ(renders(), 0);
    EXPECT_FALSE(shadow->getBackground());
    // Tested besides infinity because NaN makes every ordered comparison false and so passes a
    // check written as too large or too small.
    shadow->setShadowBlurSize(std::numeric_limits<double>::quiet_NaN());
    draw(shadow);
    EXPECT_FALSE(shadow->getBackground());
}

TEST_F(ShadowTest, theShadowIsDrawnAtTheIntensity)
{
    auto* shadow = add<CShadowViewContainer>(frame, CRect(0, 0, 50, 50));
    add<CViewContainer>(shadow, CRect(5, 5, 20, 20));
    shadow->setShadowIntensity(0.5f);
    auto device = platform().makeDeviceContext();
    CDrawContext context(device, CRect(0, 0, 200, 200), 1.);
    shadow->drawUpdateRect(&context, shadow->getViewRect());
    ASSERT_EQ(device->callsStartingWith("drawBitmap").size(), 1u);
    const auto alphas = device->callsStartingWith("setGlobalAlpha");
    // Searched for in the list, as other alpha values may be set around the one for the shadow.
    EXPECT_NE(std::find(alphas.begin(), alphas.end(), "setGlobalAlpha(0.5)"), alphas.end());
}

// Paints its rect into the bitmap of an offscreen context it is drawn into, as a
// platform would: an alpha pattern fixed to its own pixels, clipped to the context's
// clip. Counts its draws elsewhere.
class PaintingView : public CView {
public:
    explicit PaintingView(const CRect& size) : CView(size) {}
    void draw(CDrawContext* context) override
    {
        // Any other context, or a bitmap that is not the test platform's, has no bytes to write
        // to. Such a draw is counted, which lets a test see children that were drawn directly.
        auto* offscreen = dynamic_cast<COffscreenContext*>(context);
        auto* target = offscreen && offscreen->getBitmap()
                           ? dynamic_cast<TestBitmap*>(offscreen->getBitmap()->getPlatformBitmap().get())
                           : nullptr;
        if (!target) {
            ++drawsElsewhere;
            return;
        }
        const double s = context->getScaleFactor();
        const AffineMatrix& t = context->getCurrentTransform();
        CRect r = getViewRect();
        // Clipped in the view's own space before the transform is applied, as the clip rect is in
        // that space too.
        r.clipTo(context->getClipRect());
        // Taken from the unclipped rect: the pattern then stays fixed to the view, and a clipped
        // rendering has the same pixel values as a full one.
        const CPoint origin = t.transform(getViewRect().getTopLeft());
        const CPoint a = t.transform(r.getTopLeft());
        const CPoint b = t.transform(r.getBottomRight());
        // Rounds to a whole pixel and keeps it within the bitmap, so the loops cannot write
        // outside its bytes.
        const auto clamp = [](double v, double limit) {
            return static_cast<int64_t>(std::clamp(std::round(v), 0., limit));
        };
        const CPoint pixels = target->getSize();
        for (int64_t y = clamp(a.y * s, pixels.y); y < clamp(b.y * s, pixels.y); ++y) {
            for (int64_t x = clamp(a.x * s, pixels.x); x < clamp(b.x * s, pixels.x); ++x) {
                // Rows are found with getBytesPerRow(), as a row may be longer than four bytes
                // times the width.
                uint8_t* p = target->bytes().data() + y * target->getBytesPerRow() + x * 4;
                const auto u = static_cast<int64_t>(std::round(x - origin.x * s));
                const auto v = static_cast<int64_t>(std::round(y - origin.y * s));
                p[0] = 0x40;
                // Alpha varies between pixels, so a shift by one shows up in a comparison. For u 1
                // and v 2 it is 128 + 37 + 22 = 187; starting at 128 it is never clear.
                p[3] = static_cast<uint8_t>(128 + (u * 37 + v * 11) % 128);
            }
        }
    }
    int drawsElsewhere{0};
};

// The offscreen bitmaps asked for, as "width x height" in pixels.
class ShadowPartTest : public ShadowTest {
protected:
    // Three children spread over a 300 x 300 area, and an offset that differs in x and y, so that
    // swapped axes would change the result.
    CShadowViewContainer* shadowWithChildren(const CRect& rect)
    {
        auto* shadow = add<CShadowViewContainer>(frame, rect);
        shadow->setShadowOffset(CPoint(2, 3));
        add<PaintingView>(shadow, CRect(20, 20, 120, 90));
        add<PaintingView>(shadow, CRect(150, 40, 290, 280));
        add<PaintingView>(shadow, CRect(60, 200, 130, 299));
        return shadow;
    }
    // Draws into a surface of the given size, which decides how much of the shadow can be seen.
    // Without an update rect the whole view is asked for. The calls are copied because the device
    // context goes away at the end.
    void drawInto(CShadowViewContainer* shadow, const CRect& surface, double scale = 1.,
                  const CRect* update = nullptr)
    {
        auto device = platform().makeDeviceContext();
        CDrawContext context(device, surface, scale);
        shadow->drawUpdateRect(&context, update ? *update : shadow->getViewRect());
        lastCalls = device->calls();
    }
    std::vector<std::string> lastCalls;
};

// The container's rect, the scale of the context, and the single offscreen bitmap expected, in
// pixels.
struct PartCase {
    CRect rect;
    double scale;
    std::string offscreen;
};

class ShadowPartSizeTest : public ShadowPartTest, public ::testing::WithParamInterface<PartCase> {};

// The 200 x 200 frame shows a part of the container; the blur of 4 reaches 3 + 4 + 4
// pixels at scale 1 and 7 + 9 + 9 at scale 2.
TEST_P(ShadowPartSizeTest, onlyThePartTheFrameShowsIsRenderedWithTheBlursReach)
{
    const PartCase c = GetParam();
    auto* shadow = shadowWithChildren(c.rect);
    // Leaves just the requests made by drawing to be compared.
    platform().bitmapRequests.clear();
    drawInto(shadow, CRect(0, 0, 200, 200), c.scale);
    EXPECT_EQ(platform().bitmapRequests, std::vector<std::string>{c.offscreen});
    EXPECT_EQ(renders(), 1);
}

// A container seen whole needs no reach: 150 at scale 1 and 300 at scale 2. At the frame's top
// left corner the reach is added on the right and bottom, 200 + 11 = 211, or 400 + 25 = 425 at
// scale 2. From the middle of a container it is added on both sides, 200 + 22 = 222. In the last
// case 50 units show at the container's left edge, 50 + 11 = 61, and the middle of its height,
// 222.
INSTANTIATE_TEST_SUITE_P(
    Parts, ShadowPartSizeTest,
    ::testing::Values(PartCase{CRect(10, 10, 160, 160), 1., "150x150"},
                      PartCase{CRect(10, 10, 160, 160), 2., "300x300"},
                      PartCase{CRect(0, 0, 1024, 1024), 1., "211x211"},
                      PartCase{CRect(-300, -500, 724, 524), 1., "222x222"},
                      PartCase{CRect(0, 0, 1024, 1024), 2., "425x425"},
                      PartCase{CRect(150, -300, 1174, 724), 1., "61x222"}));

TEST_F(ShadowPartTest, aPartGivesTheWholeShadowsPixelsWhereItIsSeen)
{
    for (const double scale : {1., 2.}) {
        SCOPED_TRACE(scale);
        // Seen whole in a large context, and from (50, 50) to (250, 250) in the frame.
        auto* whole = shadowWithChildren(CRect(0, 0, 300, 300));
        drawInto(whole, CRect(0, 0, 400, 400), scale);
        // At -50 the frame shows the container's 50 to 250 on both axes, with content cut off on
        // all four sides.
        auto* part = shadowWithChildren(CRect(-50, -50, 250, 250));
        drawInto(part, CRect(0, 0, 200, 200), scale);
        auto& all = dynamic_cast<TestBitmap&>(*whole->getBackground()->getPlatformBitmap());
        auto& some = dynamic_cast<TestBitmap&>(*part->getBackground()->getPlatformBitmap());
        const auto reach = static_cast<int64_t>(scale == 1. ? 11 : 25);
        // The part's first pixel within the whole bitmap: 50 - 11 = 39 at scale 1 and 100 - 25 =
        // 75 at scale 2.
        const auto first = static_cast<int64_t>(50 * scale) - reach;
        const auto seen = static_cast<int64_t>(200 * scale);
        ASSERT_EQ(all.getSize(), CPoint(300 * scale, 300 * scale));
        // The seen pixels plus the reach on both sides: 222 at scale 1 and 450 at scale 2.
        ASSERT_EQ(some.getSize(), CPoint(seen + 2 * reach, seen + 2 * reach));
        int differing = 0;
        int shaded = 0;
        // Compares the seen pixels alone. In the reach around them the blur lacks content from
        // beyond the part, so values there may differ from the whole shadow.
        for (int64_t y = first + reach; y < first + reach + seen; ++y) {
            for (int64_t x = first + reach; x < first + reach + seen; ++x) {
                const uint8_t* a = all.bytes().data() + y * all.getBytesPerRow() + x * 4;
                // The same pixel lies first pixels further left and up in the part: x 50 of the
                // whole is x 11 of the part at scale 1.
                const uint8_t* b = some.bytes().data() + (y - first) * some.getBytesPerRow() + (x - first) * 4;
                differing += std::memcmp(a, b, 4) != 0;
                shaded += a[3] != 0;
            }
        }
        EXPECT_EQ(differing, 0);
        // Guards against a comparison of two empty bitmaps, which would find no difference either.
        EXPECT_GT(shaded, 10000) << "the children cast a shadow there";
        // The part is drawn where it lies in the container.
        const CRect where(first / scale, first / scale, (first + seen + 2 * reach) / scale,
                          (first + seen + 2 * reach) / scale);
        // Looks for the drawing of the part with its rect in the container's units, 39 to 261 at
        // scale 1 and 37.5 to 262.5 at scale 2, and no offset into the bitmap.
        const auto bitmaps = std::count_if(lastCalls.begin(), lastCalls.end(), [&](const std::string& call) {
            return call.rfind("drawBitmap(", 0) == 0 && call.find(fmt(where) + "," + fmt(CPoint())) != std::string::npos;
        });
        EXPECT_EQ(bitmaps, 1);
        // Clears the frame for the next scale.
        frame->removeView(whole);
        frame->removeView(part);
    }
}

TEST_F(ShadowPartTest, anotherPartSeenIsRenderedAndARedrawWithinThePartIsNot)
{
    auto* shadow = shadowWithChildren(CRect(0, 0, 1024, 1024));
    drawInto(shadow, CRect(0, 0, 200, 200));
    EXPECT_EQ(renders(), 1);
    // Lies within the 0 to 200 that the first drawing rendered, so the kept bitmap covers it.
    const CRect inside(20, 30, 60, 90);
    drawInto(shadow, CRect(0, 0, 200, 200), 1., &inside);
    EXPECT_EQ(renders(), 1) << "a partial redraw within what was rendered";
    // As a scroll container moves its content: no change of size. Rendered again, the
    // part has a margin of the part seen around it.
    shadow->setViewRect(CRect(-400, -600, 624, 424));
    platform().bitmapRequests.clear();
    drawInto(shadow, CRect(0, 0, 200, 200));
    EXPECT_EQ(renders(), 2);
    // The frame now shows 400 to 600 in x. With 200 more on both sides and the reach of 11 that
    // makes 200 + 400 + 22 = 622.
    EXPECT_EQ(platform().bitmapRequests, std::vector<std::string>{"622x622"});
    // The margin begins at 400 - 200 = 200, so a view that starts at 205 is still covered, and the
    // one at 195 below is not.
    shadow->setViewRect(CRect(-205, -600, 819, 424));
    drawInto(shadow, CRect(0, 0, 200, 200));
    EXPECT_EQ(renders(), 2) << "195 pixels more on the left are within the margin";
    shadow->setViewRect(CRect(-195, -600, 829, 424));
    drawInto(shadow, CRect(0, 0, 200, 200));
    EXPECT_EQ(renders(), 3) << "past it";
    drawInto(shadow, CRect(0, 0, 200, 200));
    EXPECT_EQ(renders(), 3);
    shadow->setShadowOffset(CPoint(1, 1));
    platform().bitmapRequests.clear();
    drawInto(shadow, CRect(0, 0, 200, 200));
    EXPECT_EQ(platform().bitmapRequests, std::vector<std::string>{"222x222"}) << "a new shadow has none";
}

TEST_F(ShadowPartTest, aPartPastTwoToThe24PixelsDrawsTheChildrenWithoutAShadow)
{
    // 4100 x 4100 is 16,810,000 pixels, just above 2 to the 24th, which is 16,777,216. The surface
    // of 4200 shows all of it, so no smaller part can be rendered instead.
    auto* shadow = add<CShadowViewContainer>(frame, CRect(0, 0, 4100, 4100));
    auto* child = add<PaintingView>(shadow, CRect(10, 10, 50, 50));
    platform().bitmapRequests.clear();
    drawInto(shadow, CRect(0, 0, 4200, 4200));
    EXPECT_TRUE(platform().bitmapRequests.empty());
    EXPECT_EQ(renders(), 0);
    EXPECT_FALSE(shadow->getBackground());
    // The child is drawn straight into the context, once per drawing; a try to render the shadow
    // would not add to this count.
    EXPECT_EQ(child->drawsElsewhere, 1);
    drawInto(shadow, CRect(0, 0, 4200, 4200));
    EXPECT_EQ(renders(), 0) << "not tried again";
    EXPECT_EQ(child->drawsElsewhere, 2);
}

// --- Split view ---

class Limits : public ISplitViewController {
public:
    // Sets a minimum for view 1 alone and leaves the other values as the caller passed them in.
    bool getSubViewSizeConstraint(int32_t index, double& minSize, double& maxSize, CSplitView*) override
    {
        if (index == 1)
            minSize = 40.;
        (void)maxSize;
        return true;
    }
    ISplitViewSeparatorDrawer* getSeparatorDrawer(CSplitView*) override { return nullptr; }
    bool storeSubViewSize(int32_t index, const double& size, CSplitView*) override
    {
        stored[index] = size;
        return true;
    }
    // Answers false and leaves size untouched when nothing was stored for the index, so the view
    // keeps the size it has.
    bool restoreSubViewSize(int32_t index, double& size, CSplitView*) override
    {
        const auto it = stored.find(index);
        if (it == stored.end())
            return false;
        size = it->second;
        return true;
    }
    // The sizes by view index, separators not counted. Tests read it and also change it to see
    // what gets restored.
    std::map<int32_t, double> stored;
};

class SplitTest : public ContainerTest {
protected:
    // Three views 50 wide and two separators of 10 use 170 of the 200, so there are 30 left at the
    // right end.
    CSplitView* makeThree()
    {
        auto* split = add<CSplitView>(frame, CRect(0, 0, 200, 100), CSplitView::kHorizontal, 10.);
        for (int i = 0; i < 3; ++i)
            views.push_back(add<CView>(split, CRect(0, 0, 50, 20)));
        return split;
    }
    // Children alternate between views and separators, which puts separator k at 2k + 1: the first
    // at 1, the second at 3.
    CView* separator(CSplitView* split, int k) { return split->getChildren()[2 * k + 1].get(); }
    // Presses in the middle of the separator, moves sideways and lets go. The handlers are called
    // directly, so the positions are in the space of the split view and no routing takes part.
    void drag(CSplitView* split, int k, double by)
    {
        CView* sep = separator(split, k);
        const CPoint start = sep->getViewRect().getCenter();
        auto down = makeMouseEvent(EventType::MouseDown, start);
        sep->onMouseDownEvent(down);
        auto move = makeMouseEvent(EventType::MouseMove, CPoint(start.x + by, start.y));
        sep->onMouseMoveEvent(move);
        auto up = makeMouseEvent(EventType::MouseUp, CPoint(start.x + by, start.y));
        sep->onMouseUpEvent(up);
    }
    // Plain pointers to views that the split view owns; a test that removes a view must not use
    // its entry any more.
    std::vector<CView*> views;
};

TEST_F(SplitTest, viewsAndSeparatorsAlternate)
{
    auto* split = makeThree();
    ASSERT_EQ(split->getChildren().size(), 5u);
    // The views were added 20 high and take the split view's full height of 100.
    EXPECT_EQ(views[0]->getViewRect(), CRect(0, 0, 50, 100));
    EXPECT_EQ(views[1]->getViewRect(), CRect(60, 0, 110, 100));
    EXPECT_EQ(views[2]->getViewRect(), CRect(120, 0, 170, 100));
    EXPECT_EQ(separator(split, 0)->getViewRect(), CRect(50, 0, 60, 100));
    EXPECT_EQ(separator(split, 1)->getViewRect(), CRect(110, 0, 120, 100));
    EXPECT_EQ(dynamic_cast<CSplitViewSeparatorView*>(separator(split, 1))->getIndex(), 1);
    auto* extra = new CView(CRect(0, 0, 10, 10));
    // Inserting before another view is not supported: an assertion is reported, and the view goes
    // to the end all the same.
    split->addView(extra, views[0]);
    EXPECT_EQ(takeAssertions(), std::vector<std::string>{"pBefore == nullptr"});
    EXPECT_EQ(split->getChildren().back().get(), extra);
}

TEST_F(SplitTest, draggingMovesTheBoundaryWithinTheControllersLimits)
{
    auto* split = makeThree();
    drag(split, 0, 15);
    // The boundary moves from 50 to 65. View 1 gives up the 15 and keeps its right edge at 110, so
    // view 2 does not move.
    EXPECT_EQ(views[0]->getViewRect(), CRect(0, 0, 65, 100));
    EXPECT_EQ(views[1]->getViewRect(), CRect(75, 0, 110, 100));

    Limits limits;
    // The query turns the controller pointer back into the type it was made from, and the object
    // is not used as an IController in between. The hook is shared by all split views, so the old
    // one is kept for the end of the test.
    const auto previous = CSplitView::setControllerQuery(
        [](IController* c) { return reinterpret_cast<ISplitViewController*>(c); });
    split->setViewController(reinterpret_cast<IController*>(&limits));
    // View 1 is 35 wide at this point and so below its new minimum. Dragging right therefore moves
    // the separator back from 65 to 60.
    drag(split, 0, 15);
    // View 1 keeps its minimum of 40: the separator stops at 110 - 40 - 10.
    EXPECT_EQ(views[1]->getViewRect(), CRect(70, 0, 110, 100));
    EXPECT_EQ(separator(split, 0)->getViewRect(), CRect(60, 0, 70, 100));

    split->removeView(views[0], true);
    // Keeps the list in step with the split view, whose remaining views and separators are
    // numbered from 0 again.
    views.erase(views.begin());
    ASSERT_EQ(split->getChildren().size(), 3u);
    EXPECT_EQ(dynamic_cast<CSplitViewSeparatorView*>(separator(split, 0))->getIndex(), 0);
    drag(split, 0, -30);
    EXPECT_EQ(views[1]->getViewRect().getWidth(), 80.) << "now view 1 of the two: limited to 40";
    // 170 - 90 = 80 wide, above the minimum of 40, so the drag is not cut short here.
    EXPECT_EQ(views[1]->getViewRect(), CRect(90, 0, 170, 100));
    // The split view stays in the frame after limits is gone, so it has to forget the controller
    // first.
    split->setViewController(nullptr);
    CSplitView::setControllerQuery(previous);
}

TEST_F(SplitTest, resizingWithAllGrowsEveryViewAlike)
{
    auto* split = makeThree();
    split->setResizeMethod(CSplitView::kResizeAllViews);
    // The 30 more are shared by three views, 10 each, and the separators keep their 10. The height
    // of all follows.
    split->setViewRect(CRect(0, 0, 230, 120));
    EXPECT_EQ(views[0]->getViewRect(), CRect(0, 0, 60, 120));
    EXPECT_EQ(views[1]->getViewRect(), CRect(70, 0, 130, 120));
    EXPECT_EQ(views[2]->getViewRect(), CRect(140, 0, 200, 120));
    split->setResizeMethod(CSplitView::kResizeLastView);
    // All 20 go to the last view, from 60 to 80; the others stay where they are.
    split->setViewRect(CRect(0, 0, 250, 120));
    EXPECT_EQ(views[2]->getViewRect(), CRect(140, 0, 220, 120));
    split->setResizeMethod(CSplitView::kResizeFirstView);
    // The first view takes the 10, and whatever is to its right moves by as much without changing
    // its width.
    split->setViewRect(CRect(0, 0, 260, 120));
    EXPECT_EQ(views[0]->getViewRect(), CRect(0, 0, 70, 120));
    EXPECT_EQ(views[2]->getViewRect(), CRect(150, 0, 230, 120));
}

TEST_F(SplitTest, removingTheFirstOrLastTakesItsSeparator)
{
    auto* split = makeThree();
    // Five children become three and then one: a view at either end takes the separator next to it
    // along, so the row never begins or ends with a separator.
    split->removeView(views[2], true);
    EXPECT_EQ(split->getChildren().size(), 3u);
    split->removeView(views[0], true);
    EXPECT_EQ(split->getChildren().size(), 1u);
}

TEST_F(SplitTest, sizesAreStoredOnRemovalAndRestoredOnAttach)
{
    Limits limits;
    const auto previous = CSplitView::setControllerQuery(
        [](IController* c) { return reinterpret_cast<ISplitViewController*>(c); });
    auto* split = new CSplitView(CRect(0, 0, 200, 100), CSplitView::kHorizontal, 10.);
    split->setViewController(reinterpret_cast<IController*>(&limits));
    split->addView(new CView(CRect(0, 0, 50, 20)));
    split->addView(new CView(CRect(0, 0, 50, 20)));
    frame->addView(split);
    // Keeps the split view alive when the frame releases it below, so the same object can be
    // attached twice.
    SharedPointer<CSplitView> keep(split);
    frame->removeView(split, true);
    EXPECT_EQ(limits.stored, (std::map<int32_t, double>{{0, 50.}, {1, 50.}}));
    // Changed behind the split view's back, so the 80 seen after attaching can only come from the
    // controller.
    limits.stored[0] = 80.;
    frame->addView(split);
    // addView() takes over a reference, but the one left belongs to keep. This adds one, so that
    // the frame and keep each have their own to release.
    split->retain();
    EXPECT_EQ(split->getChildren()[0]->getViewRect(), CRect(0, 0, 80, 100));
    // The separator follows the restored width and starts at 80; the second view keeps its stored
    // 50, from 90 to 140.
    EXPECT_EQ(split->getChildren()[1]->getViewRect(), CRect(80, 0, 90, 100));
    EXPECT_EQ(split->getChildren()[2]->getViewRect(), CRect(90, 0, 140, 100));
    split->setViewController(nullptr);
    CSplitView::setControllerQuery(previous);
}

TEST_F(SplitTest, aNegativeSeparatorWidthIsNone)
{
    // NaN is neither above nor below 0, so it is tried separately from a negative number.
    for (const double width : {-10., std::nan("")}) {
        auto* split = add<CSplitView>(frame, CRect(0, 0, 200, 100), CSplitView::kHorizontal, width);
        EXPECT_EQ(split->getSeparatorWidth(), 0.);
        add<CView>(split, CRect(0, 0, 20, 20));
        add<CView>(split, CRect(0, 0, 20, 20));
        ASSERT_EQ(split->getChildren().size(), 3u);
        // A separator without width is still a child between the views, which keeps the 2k + 1
        // numbering valid.
        EXPECT_EQ(separator(split, 0)->getViewRect(), CRect(20, 0, 20, 100));
        EXPECT_EQ(split->getChildren()[2]->getViewRect(), CRect(20, 0, 40, 100));
        split->setSeparatorWidth(6.);
        EXPECT_EQ(separator(split, 0)->getViewRect(), CRect(20, 0, 26, 100));
        // The setter has to apply the same limit as the constructor, here coming from a valid
        // width of 6.
        split->setSeparatorWidth(width);
        EXPECT_EQ(split->getSeparatorWidth(), 0.);
        EXPECT_EQ(separator(split, 0)->getViewRect().getWidth(), 0.);
        frame->removeView(split, true);
    }
}

TEST_F(SplitTest, hoveringShowsTheResizeCursor)
{
    auto* split = makeThree();
    CView* sep = separator(split, 0);
    // (55,50) is on the first separator, which spans 50 to 60; the exit below is sent from outside
    // it.
    auto enter = makeMouseEvent(EventType::MouseEnter, CPoint(55, 50), 0);
    sep->onMouseEnterEvent(enter);
    EXPECT_EQ(platformFrame->cursor, CursorType::ResizeHorizontal);
    auto exit = makeMouseEvent(EventType::MouseExit, CPoint(70, 50), 0);
    sep->onMouseExitEvent(exit);
    // The separator has to restore the cursor itself on exit, or the resize cursor would stay over
    // the views.
    EXPECT_EQ(platformFrame->cursor, CursorType::Arrow);
}

} // namespace
} // namespace LYRGUI::TestPlatform
