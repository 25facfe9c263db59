/*
 * Exercises CViewContainer through its public calls: child order and ownership, listener events,
 * autosizing, point queries, invalidation, drawing, the focus ring and cloning. Tests based on
 * FrameTest work inside a frame whose platform side records invalid rectangles; those based on
 * ViewTest use a container on its own. The small view and listener types report into counters or
 * string lists held by the test, which compares exact values and sequences. Drawing is checked
 * through the textual calls recorded by a test device context. Listeners live on the test's stack,
 * so they are unregistered before the test returns.
 */
#include "lyrgui/lib/cviewcontainer.h"

#include <algorithm>

#include "lyrgui/lib/cdrawcontext.h"
#include "tests/gui/support/viewtestsupport.h"

namespace LYRGUI::TestPlatform {
namespace {

// Adds one to the caller's counter on destruction, so a test can ask about a view that no longer
// exists. The pointer is not owned and must stay valid until the view is gone.
class DeletionCountingView : public CView {
public:
    DeletionCountingView(const CRect& size, int* deleted) : CView(size), deleted(deleted) {}
    ~DeletionCountingView() noexcept override { ++*deleted; }
    int* deleted;
};

// Counts how often its container reports a new size, which keeps the notification apart from any
// change to the child's own rectangle.
class ParentSizeView : public CView {
public:
    using CView::CView;
    void onParentSizeChanged() override { ++told; }
    int told{0};
};

// Writes one word per notification into a single list, so that both the order of events and the
// absence of extra ones can be compared. Nothing clears the list, so later size checks include
// earlier events.
class OrderListener : public ViewContainerListenerAdapter {
public:
    void onChildAdded(CViewContainer*, CView*) override { events.push_back("added"); }
    void onChildRemoved(CViewContainer*, CView*) override { events.push_back("removed"); }
    void onChildOrderChanged(CViewContainer*, CView*) override { events.push_back("order"); }
    void onTransformChanged(CViewContainer*) override { events.push_back("transform"); }
    std::vector<std::string> events;
};

using CViewContainerTest = ViewTest;
using ContainerInFrameTest = FrameTest;

TEST_F(CViewContainerTest, addViewRefusesNullAndAppendsWhenTheSuccessorIsNoChild)
{
    auto* container = make<CViewContainer>(CRect(0, 0, 100, 100));
    OrderListener listener;
    container->registerViewContainerListener(&listener);
    // Null is refused without an event: the list compared at the end holds three entries for the
    // three views that were added.
    EXPECT_FALSE(container->addView(nullptr));
    auto* a = make<CView>(CRect());
    auto* b = make<CView>(CRect());
    auto* stranger = make<CView>(CRect());
    EXPECT_TRUE(container->addView(a));
    // The second argument is the child to insert before, so b takes place 0 and a moves to place
    // 1.
    EXPECT_TRUE(container->addView(b, a));
    EXPECT_EQ(container->getView(0), b);
    auto* c = make<CView>(CRect());
    // A successor that is no child raises an assertion, yet the call succeeds and c goes to the
    // end, at place 2.
    EXPECT_TRUE(container->addView(c, stranger));
    EXPECT_EQ(takeAssertions(), std::vector<std::string>{"it != pImpl->children.end ()"});
    EXPECT_EQ(container->getView(2), c);
    EXPECT_EQ(container->getView(3), nullptr);
    EXPECT_TRUE(a->isSubview());
    EXPECT_EQ(listener.events, (std::vector<std::string>{"added", "added", "added"}));
    // Passing false takes the children out and leaves their references alone, as the next test
    // shows for a single view.
    container->removeAll(false);
    container->unregisterViewContainerListener(&listener);
}

TEST_F(CViewContainerTest, removeWithReleaseFreesAViewHandedOverAndWithoutKeepsIt)
{
    auto* container = make<CViewContainer>(CRect(0, 0, 100, 100));
    int deleted = 0;
    auto* handedOver = new DeletionCountingView(CRect(), &deleted);
    container->addView(handedOver);
    EXPECT_FALSE(container->removeView(make<CView>(CRect()), true));
    // The container holds no reference beyond the one handed over from new, so releasing it
    // destroys the view within the call.
    EXPECT_TRUE(container->removeView(handedOver, true));
    EXPECT_EQ(deleted, 1);

    auto* kept = new DeletionCountingView(CRect(), &deleted);
    container->addView(kept);
    EXPECT_TRUE(container->removeView(kept, false));
    EXPECT_EQ(deleted, 1);
    // The count is still 1, the reference from new. After a removal without release it belongs to
    // the caller again, who must drop it or the view leaks.
    EXPECT_EQ(kept->getReferenceCount(), 1);
    EXPECT_FALSE(kept->isSubview());
    kept->release();
    EXPECT_EQ(deleted, 2);
}

TEST_F(CViewContainerTest, changeViewZOrderMovesAndTells)
{
    auto* container = make<CViewContainer>(CRect(0, 0, 100, 100));
    CView* views[3];
    for (auto*& v : views) {
        v = make<CView>(CRect());
        container->addView(v);
    }
    OrderListener listener;
    container->registerViewContainerListener(&listener);
    // Moving a view to the place it already has succeeds but sends no event.
    EXPECT_TRUE(container->changeViewZOrder(views[1], 1));
    // Places run from 0 to the number of children minus one, so 3 is refused here, also without an
    // event.
    EXPECT_FALSE(container->changeViewZOrder(views[1], 3));
    EXPECT_TRUE(listener.events.empty());
    // The target is the place the view has after the move: taking views[0] out of [0, 1, 2] leaves
    // [1, 2], and inserting it at 2 gives [1, 2, 0].
    EXPECT_TRUE(container->changeViewZOrder(views[0], 2));
    EXPECT_EQ(container->getView(0), views[1]);
    EXPECT_EQ(container->getView(1), views[2]);
    EXPECT_EQ(container->getView(2), views[0]);
    EXPECT_TRUE(container->changeViewZOrder(views[0], 0));
    EXPECT_EQ(container->getView(0), views[0]);
    EXPECT_EQ(listener.events, (std::vector<std::string>{"order", "order"}));
    container->setTransform(AffineMatrix::scaling(2, 2));
    // Setting an equal matrix again sends nothing: two order events and one transform event make
    // up the 3 expected below.
    container->setTransform(AffineMatrix::scaling(2, 2));
    EXPECT_EQ(listener.events.back(), "transform");
    EXPECT_EQ(listener.events.size(), 3u);
    container->unregisterViewContainerListener(&listener);
    container->removeAll(false);
}

// One run of the random list test. The seed fixes the whole sequence of operations, so a failing
// step can be repeated; views is the pool size and thus the longest the child list can get.
struct PlacesCase {
    const char* name;
    uint32_t seed;
    int views;
};

class PlacesTest : public ViewTest, public ::testing::WithParamInterface<PlacesCase> {};

// Adds before any child, removals and reorders anywhere, checked against a plain list:
// the order, every child's place and the answer for views that are no children.
TEST_P(PlacesTest, placesFollowEveryChangeOfTheList)
{
    const PlacesCase c = GetParam();
    auto* container = make<CViewContainer>(CRect(0, 0, 100, 100));
    std::vector<CView*> pool;
    for (int i = 0; i < c.views; ++i)
        pool.push_back(make<CView>(CRect()));
    // The expected child order. Each operation goes to the container first and is then repeated
    // here.
    std::vector<CView*> model;
    uint32_t state = c.seed;
    const auto next = [&](uint32_t bound) {
        // A linear congruential generator that relies on unsigned wrap-around. The low bits of
        // such a generator repeat after short periods, so the lowest 8 are dropped before the
        // modulo. With seed 1 the first state is 1015568748, shifted 3967065, and modulo 4 that
        // gives 1, so the first step is an add. A bound of 0 gives 0 instead of dividing by zero.
        state = state * 1664525u + 1013904223u;
        return bound ? (state >> 8) % bound : 0u;
    };
    for (int step = 0; step < 2000; ++step) {
        std::vector<CView*> outside;
        for (CView* v : pool) {
            // For a view that is no child, indexOfChild answers the number of children. The
            // container is asked here, not the model, so views never added and views removed
            // earlier are both tested at each step.
            if (container->indexOfChild(v) == container->getNbViews())
                outside.push_back(v);
        }
        ASSERT_EQ(outside.size() + model.size(), pool.size());
        // Two of four values choose an add and one a removal, so the list gains about one view
        // every four steps until the pool is used up; 2000 steps are ample for 300 views. An add
        // with nothing left outside becomes a reorder, and with an empty list a removal or reorder
        // does nothing.
        const uint32_t what = next(4);
        if (what < 2 && !outside.empty()) {
            CView* v = outside[next(static_cast<uint32_t>(outside.size()))];
            ASSERT_FALSE(container->isChild(v));
            // The bound is one more than the length so that the end can be drawn too; before is
            // then null, which appends.
            const auto at = next(static_cast<uint32_t>(model.size() + 1));
            CView* before = at < model.size() ? model[at] : nullptr;
            ASSERT_TRUE(container->addView(v, before));
            model.insert(model.begin() + at, v);
        } else if (what == 2 && !model.empty()) {
            const auto at = next(static_cast<uint32_t>(model.size()));
            ASSERT_TRUE(container->removeView(model[at], false));
            model.erase(model.begin() + at);
        } else if (!model.empty()) {
            const auto from = next(static_cast<uint32_t>(model.size()));
            const auto to = next(static_cast<uint32_t>(model.size()));
            CView* v = model[from];
            ASSERT_TRUE(container->changeViewZOrder(v, to));
            // Erasing has to come first because the target place counts in the list without the
            // view. It is at most the old size minus one, so after the erase it may equal the new
            // size, where insert still accepts end().
            model.erase(model.begin() + from);
            model.insert(model.begin() + to, v);
        }
        ASSERT_EQ(container->getNbViews(), model.size());
        // Place to view and view to place are both compared over the whole list, since one
        // insertion or removal shifts the places of all children behind it.
        for (std::size_t i = 0; i < model.size(); ++i) {
            ASSERT_EQ(container->getView(static_cast<uint32_t>(i)), model[i]) << "step " << step;
            ASSERT_EQ(container->indexOfChild(model[i]), i) << "step " << step;
        }
    }
    container->removeAll(false);
}

// The names become test name suffixes, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Lists, PlacesTest,
                         ::testing::Values(PlacesCase{"short", 1, 12}, PlacesCase{"long", 2, 120},
                                           PlacesCase{"longOther", 3, 300}),
                         [](const auto& info) { return std::string(info.param.name); });

// A view added twice (after the assertion) is found at its first place, and removed
// from there, in long lists as in short ones.
TEST_F(CViewContainerTest, aViewAddedTwiceIsFoundAndRemovedAtItsFirstPlace)
{
    // The flag asks for some child's place before the duplicate goes in, so the long list is tried
    // both with and without an earlier lookup.
    for (const auto& [n, indexedFirst] : {std::pair{4, false}, std::pair{100, true}, std::pair{100, false}}) {
        auto* container = make<CViewContainer>(CRect(0, 0, 100, 100));
        std::vector<CView*> views;
        for (int i = 0; i < n; ++i) {
            views.push_back(make<CView>(CRect()));
            container->addView(views.back());
        }
        CView* twice = views[static_cast<std::size_t>(n / 2)];
        if (indexedFirst) {
            EXPECT_EQ(container->indexOfChild(views[1]), 1u);
        }
        // With n = 4 the view is views[2], and the list becomes [0, 2, 1, 2, 3], so its first
        // place is 1. Removing it there restores [0, 1, 2, 3], and the remaining entry is found at
        // 2, which is n / 2.
        container->addView(twice, views[1]);
        // Both assertions are recorded while the add still goes ahead. Taking them here keeps them
        // out of the comparison at the end of the loop body.
        EXPECT_EQ(takeAssertions(),
                  (std::vector<std::string>{"!pView->isSubview ()", "isSubview () != state"}));
        EXPECT_EQ(container->indexOfChild(twice), 1u);
        EXPECT_TRUE(container->removeView(twice, false));
        EXPECT_EQ(container->getView(1), views[1]);
        EXPECT_EQ(container->indexOfChild(twice), static_cast<std::size_t>(n / 2));
        container->removeAll(false);
        // The one left was no subview any more by then.
        EXPECT_EQ(takeAssertions(), std::vector<std::string>{"isSubview () != state"});
    }
}

// Records what it sees of its container while the container removes it.
class RemovalRecordingView : public CView {
public:
    RemovalRecordingView(const CRect& size, std::vector<std::string>* log, const char* name)
        : CView(size), log(log), name(name)
    {
    }
    ~RemovalRecordingView() noexcept override { log->push_back(std::string("deleted ") + name); }
    // Logs before calling the base class. The expected text has first=self and a count that still
    // includes this view, so the container must not unlink a child before this call.
    bool onRemoved(CView* parent) override
    {
        const CViewContainer* container = parent ? parent->asViewContainer() : nullptr;
        log->push_back(std::string("onRemoved ") + name + " first=" +
                       (container && container->getView(0) == this ? "self" : "other") + " left=" +
                       std::to_string(container ? container->getNbViews() : 0));
        return CView::onRemoved(parent);
    }
    std::vector<std::string>* log;
    const char* name;
};

class RemovalListener : public ViewContainerListenerAdapter {
public:
    explicit RemovalListener(std::vector<std::string>* log) : log(log) {}
    // The cast holds because the test adds nothing but RemovalRecordingView children. Reading the
    // name needs a living view, so the container may release a child only after its listeners have
    // returned.
    void onChildRemoved(CViewContainer* container, CView* view) override
    {
        log->push_back(std::string("told ") + static_cast<RemovalRecordingView*>(view)->name +
                       " subview=" + (view->isSubview() ? "yes" : "no") +
                       " left=" + std::to_string(container->getNbViews()));
    }
    std::vector<std::string>* log;
};

TEST_F(ContainerInFrameTest, removeAllTakesTheChildrenFirstToLastEachUnlinkedBeforeItsListenersHear)
{
    auto* container = new CViewContainer(CRect(0, 0, 100, 100));
    // The frame takes over the reference from new; the removeView with release at the end gives it
    // up.
    frame->addView(container);
    std::vector<std::string> log;
    for (const char* name : {"a", "b", "c"})
        container->addView(new RemovalRecordingView(CRect(), &log, name));
    RemovalListener listener(&log);
    container->registerViewContainerListener(&listener);
    // For child a, the list still holds 3 during onRemoved, then 2 when the listener hears and a
    // is no subview any more, and the deletion comes last. The same three steps finish for one
    // child before the next child is touched.
    EXPECT_TRUE(container->removeAll(true));
    EXPECT_EQ(log, (std::vector<std::string>{
                       "onRemoved a first=self left=3", "told a subview=no left=2", "deleted a",
                       "onRemoved b first=self left=2", "told b subview=no left=1", "deleted b",
                       "onRemoved c first=self left=1", "told c subview=no left=0", "deleted c"}));
    container->unregisterViewContainerListener(&listener);
    frame->removeView(container, true);
}

// The flags go to the container and to both children alike; first and second are the rectangles
// expected for the children after the resize.
struct AutosizeCase {
    const char* name;
    int32_t containerFlags;
    int32_t childFlags;
    CRect first;
    CRect second;
};

class AutosizeTest : public ViewTest, public ::testing::WithParamInterface<AutosizeCase> {};

// The container grows by 10 in width and 20 in height; its children start at
// (0,0,40,40) and (50,50,90,90).
TEST_P(AutosizeTest, childrenFollowTheirFlags)
{
    const AutosizeCase c = GetParam();
    auto* container = make<CViewContainer>(CRect(0, 0, 100, 100));
    container->setAutosizeFlags(c.containerFlags);
    auto* a = make<CView>(CRect(0, 0, 40, 40));
    auto* b = make<CView>(CRect(50, 50, 90, 90));
    a->setAutosizeFlags(c.childFlags);
    b->setAutosizeFlags(c.childFlags);
    container->addView(a);
    container->addView(b);
    // The resize itself moves the children, so they must be added and carry their flags before
    // this call.
    container->setViewRect(CRect(0, 0, 110, 120));
    EXPECT_EQ(a->getViewRect(), c.first);
    EXPECT_EQ(b->getViewRect(), c.second);
    // The mouse area has to follow the view rectangle, otherwise a moved child would react to
    // clicks at its old position.
    EXPECT_EQ(a->getMouseableArea(), c.first);
    container->removeAll(false);
}

// Right alone moves a child by the full 10, left with right keeps the left edge and widens it by
// 10, and bottom works the same way with 20. Column and row flags on the container split the
// growth between the two children: 5 each in width, so the first ends at 45 and the second starts
// at 55, and 10 each in height.
INSTANTIATE_TEST_SUITE_P(
    Flags, AutosizeTest,
    ::testing::Values(
        AutosizeCase{"none", 0, 0, CRect(0, 0, 40, 40), CRect(50, 50, 90, 90)},
        AutosizeCase{"rightMoves", 0, CView::kAutosizeRight, CRect(10, 0, 50, 40),
                     CRect(60, 50, 100, 90)},
        AutosizeCase{"leftRightStretches", 0, CView::kAutosizeLeft | CView::kAutosizeRight,
                     CRect(0, 0, 50, 40), CRect(50, 50, 100, 90)},
        AutosizeCase{"bottomMoves", 0, CView::kAutosizeBottom, CRect(0, 20, 40, 60),
                     CRect(50, 70, 90, 110)},
        AutosizeCase{"all", 0, CView::kAutosizeAll, CRect(0, 0, 50, 60), CRect(50, 50, 100, 110)},
        AutosizeCase{"columnShares", CView::kAutosizeColumn, 0, CRect(0, 0, 45, 40),
                     CRect(55, 50, 100, 90)},
        AutosizeCase{"rowShares", CView::kAutosizeRow, 0, CRect(0, 0, 40, 50),
                     CRect(50, 60, 90, 110)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CViewContainerTest, withChildAutosizingOffChildrenStayButHearTheResize)
{
    auto* container = make<CViewContainer>(CRect(0, 0, 100, 100));
    auto* child = make<ParentSizeView>(CRect(0, 0, 40, 40));
    child->setAutosizeFlags(CView::kAutosizeAll);
    container->addView(child);
    container->enableChildAutosizing(false);
    container->setViewRect(CRect(0, 0, 200, 200));
    EXPECT_EQ(child->getViewRect(), CRect(0, 0, 40, 40));
    // One resize gives exactly one notification, and adding the child gave none.
    EXPECT_EQ(child->told, 1);
    container->removeAll(false);
}

TEST_F(CViewContainerTest, sizeToContentKeepsTheLeftAndTopMarginOnTheOtherSides)
{
    auto* container = make<CViewContainer>(CRect(10, 10, 500, 500));
    // Without children there is no content to measure, so the call reports false.
    EXPECT_FALSE(container->sizeToContent());
    auto* a = make<CView>(CRect(5, 8, 20, 30));
    auto* b = make<CView>(CRect(15, 20, 40, 50));
    container->addView(a);
    container->addView(b);
    b->setVisible(false);
    EXPECT_TRUE(container->sizeToContent());
    // The hidden b is left out. From a come the right edge 20 plus its left margin 5, giving width
    // 25, and the bottom edge 30 plus its top margin 8, giving height 38. The container's origin
    // stays at (10, 10).
    EXPECT_EQ(container->getViewRect(), CRect(10, 10, 35, 48));
    container->removeAll(false);
}

TEST_F(CViewContainerTest, pointQueriesFollowTheirOptions)
{
    auto* root = make<CViewContainer>(CRect(0, 0, 100, 100));
    auto* bottom = make<CView>(CRect(0, 0, 50, 50));
    auto* inner = make<CViewContainer>(CRect(0, 0, 50, 50));
    auto* deep = make<CView>(CRect(10, 10, 20, 20));
    root->addView(bottom);
    // Added last, inner lies above bottom, and queries look at the topmost child first.
    root->addView(inner);
    inner->addView(deep);

    EXPECT_EQ(root->getViewAt(CPoint(5, 5)), bottom) << "a container without deep is passed over";
    EXPECT_EQ(root->getViewAt(CPoint(5, 5), kGetViewIncludeContainers), inner);
    EXPECT_EQ(root->getViewAt(CPoint(15, 15), kGetViewDeep), deep);
    // Once a deep search enters inner, it does not fall back to bottom when inner has no child at
    // the point.
    EXPECT_EQ(root->getViewAt(CPoint(5, 5), kGetViewDeep), nullptr);
    EXPECT_EQ(root->getViewAt(CPoint(5, 5), kGetViewDeep | kGetViewIncludeContainers), inner);
    EXPECT_EQ(root->getContainerAt(CPoint(15, 15), kGetViewDeep), inner);
    EXPECT_EQ(root->getContainerAt(CPoint(15, 15), kGetViewNone), root);

    deep->setMouseEnabled(false);
    EXPECT_EQ(root->getViewAt(CPoint(15, 15), kGetViewDeep | kGetViewMouseEnabled), nullptr);
    // Full transparency hides inner together with its subtree, so the search goes on to bottom
    // unless invisible views are included.
    inner->setAlpha(0.f);
    EXPECT_EQ(root->getViewAt(CPoint(15, 15), kGetViewDeep), bottom);
    EXPECT_EQ(root->getViewAt(CPoint(15, 15), kGetViewDeep | kGetViewIncludeInvisible), deep);

    CViewContainer::ViewList found;
    EXPECT_TRUE(root->getViewsAt(CPoint(15, 15), found,
                                 kGetViewDeep | kGetViewIncludeContainers | kGetViewIncludeInvisible));
    // Results run from the top down, and a container comes after the children found inside it.
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0], deep);
    EXPECT_EQ(found[1], inner);
    EXPECT_EQ(found[2], bottom);
    inner->removeAll(false);
    root->removeAll(false);
}

TEST_F(ContainerInFrameTest, hiddenOrFullyTransparentContainersInvalidateNothing)
{
    auto* container = add<CViewContainer>(frame, CRect(10, 10, 60, 60));
    platformFrame->clearRecords();
    container->invalidateRect(CRect(0, 0, 5, 5));
    ASSERT_EQ(platformFrame->invalidRects().size(), 1u);
    // The rectangle is given in the container's own coordinates and reaches the platform shifted
    // by the container's origin (10, 10).
    EXPECT_EQ(platformFrame->invalidRects()[0], CRect(10, 10, 15, 15));
    container->setAlpha(0.f);
    container->invalidateRect(CRect(0, 0, 5, 5));
    container->invalid();
    container->setAlpha(1.f);
    container->setVisible(false);
    platformFrame->clearRecords();
    container->invalidateRect(CRect(0, 0, 5, 5));
    EXPECT_TRUE(platformFrame->invalidRects().empty());
}

TEST_F(ContainerInFrameTest, invalidationIsMappedByTheTransformAndClipped)
{
    auto* container = add<CViewContainer>(frame, CRect(10, 10, 60, 60));
    container->setTransform(AffineMatrix::scaling(2, 2));
    platformFrame->clearRecords();
    container->invalidateRect(CRect(20, 20, 40, 40));
    ASSERT_EQ(platformFrame->invalidRects().size(), 1u);
    // Scaling gives (40, 40, 80, 80), the origin shifts it to (50, 50, 90, 90), and the
    // container's edge at 60 cuts it off.
    EXPECT_EQ(platformFrame->invalidRects()[0], CRect(50, 50, 60, 60));
    // The same clipping mapped back through the inverse: (60 - 10) / 2 = 25 for the right and
    // bottom edges.
    EXPECT_EQ(container->getVisiblePartOfRect(CRect(20, 20, 40, 40)), CRect(20, 20, 25, 25));
}

struct BackgroundCase {
    bool transparent;
    uint8_t alpha;
    bool painted;
};

class BackgroundTest : public ViewTest, public ::testing::WithParamInterface<BackgroundCase> {};

// Full opacity combined with the transparency flag is the one case that skips the fill; a half
// transparent colour is painted in spite of the flag.
TEST_P(BackgroundTest, transparencyHidesOnlyAnOpaqueBackgroundColour)
{
    const BackgroundCase c = GetParam();
    auto* container = make<CViewContainer>(CRect(0, 0, 50, 50));
    container->setTransparency(c.transparent);
    container->setBackgroundColor(CColor(10, 20, 30, c.alpha));
    auto device = platform().makeDeviceContext();
    auto context = adoptNew<CDrawContext>(device, CRect(0, 0, 50, 50), 1.);
    // Drops whatever setting up the context recorded, so that the count covers the draw alone.
    device->clearCalls();
    container->draw(context);
    EXPECT_EQ(device->callsStartingWith("drawRect").size(), c.painted ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Colours, BackgroundTest,
                         ::testing::Values(BackgroundCase{true, 255, false},
                                           BackgroundCase{true, 128, true},
                                           BackgroundCase{false, 255, true}));

TEST_F(CViewContainerTest, drawingClipsEachChildAndAppliesItsAlpha)
{
    auto* container = make<CViewContainer>(CRect(10, 10, 110, 110));
    container->setBackgroundColorDrawStyle(kDrawStyleFilled);
    auto* shown = make<CViewContainer>(CRect(0, 0, 30, 30));
    shown->setBackgroundColorDrawStyle(kDrawStyleFilled);
    shown->setAlpha(0.5f);
    auto* hidden = make<CViewContainer>(CRect(40, 40, 60, 60));
    hidden->setVisible(false);
    auto* outside = make<CViewContainer>(CRect(80, 80, 90, 90));
    container->addView(shown);
    container->addView(hidden);
    container->addView(outside);

    auto device = platform().makeDeviceContext();
    auto context = adoptNew<CDrawContext>(device, CRect(0, 0, 200, 200), 1.);
    device->clearCalls();
    // The update rectangle is in the parent's coordinates; inside the container it becomes (10,
    // 10, 40, 40). The child outside starts at 80 there and is not drawn.
    container->drawUpdateRect(context, CRect(20, 20, 50, 50));
    const auto rects = device->callsStartingWith("drawRect");
    ASSERT_EQ(rects.size(), 2u) << "the container and the one child in the update area";
    // The update area in container coordinates, grown by 1 on each side.
    EXPECT_EQ(rects[0], "drawRect((9,9,41,41),1)");
    // The update area cut to the child's own 30 by 30, which is (10, 10, 30, 30), again grown by
    // 1.
    EXPECT_EQ(rects[1], "drawRect((9,9,31,31),1)");
    const auto clips = device->callsStartingWith("setClipRect");
    // Clips are in device coordinates: the child covers (10, 10, 40, 40) there, and the update
    // area starts at 20.
    EXPECT_NE(std::find(clips.begin(), clips.end(), "setClipRect(20,20,40,40)"), clips.end());
    const auto alphas = device->callsStartingWith("setGlobalAlpha");
    // The child's alpha is set once and put back to 1 afterwards, so it cannot leak into views
    // drawn later.
    EXPECT_EQ(alphas, (std::vector<std::string>{"setGlobalAlpha(0.5)", "setGlobalAlpha(1)"}));
    EXPECT_EQ(device->callsStartingWith("setTransformMatrix").back(),
              "setTransformMatrix[1,0,0,1,0,0]");
    container->removeAll(false);
}

TEST_F(ContainerInFrameTest, theFocusRingIsFilledEvenOddAroundTheFocusView)
{
    frame->setFocusDrawingEnabled(true);
    frame->setFocusColor(CColor(0, 0, 255, 255));
    frame->setFocusWidth(3);
    auto* container = add<CViewContainer>(frame, CRect(0, 0, 100, 100));
    container->setTransparency(true);
    auto* view = add<CView>(container, CRect(10, 10, 20, 20));
    view->setWantsFocus(true);
    frame->setFocusView(view);
    EXPECT_EQ(frame->getFocusView(), view);

    auto device = platform().makeDeviceContext();
    auto context = adoptNew<CDrawContext>(device, CRect(0, 0, 200, 200), 1.);
    device->clearCalls();
    container->draw(context);
    const auto fills = device->callsStartingWith("drawGraphicsPath");
    ASSERT_EQ(fills.size(), 1u);
    // Under the even-odd rule the area enclosed by both outlines of the ring stays unfilled, which
    // leaves the focused view uncovered.
    EXPECT_NE(fills[0].find(",1,"), std::string::npos) << "even-odd: " << fills[0];
    EXPECT_EQ(device->callsStartingWith("setFillColor").back(), "setFillColor(rgba(0,0,255,255))");
    // The view's rectangle grown by 4 on each side, one more than the focus width of 3. The
    // container keeps it to know which area to redraw later.
    EXPECT_EQ(container->getLastFocusRect(), CRect(6, 6, 24, 24));

    // Losing the focus redraws the last ring and forgets it.
    platformFrame->clearRecords();
    frame->setFocusView(nullptr);
    EXPECT_EQ(container->getLastFocusRect(), CRect());
    EXPECT_FALSE(platformFrame->invalidRects().empty());
}

TEST_F(ContainerInFrameTest, aCopyClonesTheChildrenButNotTheGesturePointers)
{
    auto* container = add<CViewContainer>(frame, CRect(0, 0, 100, 100));
    container->setBackgroundColor(CColor(1, 2, 3, 4));
    container->setBackgroundOffset(CPoint(5, 6));
    auto* child = add<LoggingView>(container, CRect(0, 0, 10, 10), &log, "child");
    // Starts a gesture, so the original holds a pointer to its child that a plain member copy
    // would carry over.
    mouse(EventType::MouseDown, CPoint(5, 5));
    ASSERT_EQ(container->getMouseDownView(), child);

    // The clone arrives with a reference of its own, which adopt takes over without adding
    // another.
    auto copy = SharedPointer<CViewContainer>::adopt(
        static_cast<CViewContainer*>(container->clone()));
    EXPECT_EQ(copy->getNbViews(), 1u);
    EXPECT_NE(copy->getView(0), child);
    // A copied pointer would refer to a child of the original, which the copy neither owns nor
    // contains.
    EXPECT_EQ(copy->getMouseDownView(), nullptr);
    EXPECT_EQ(copy->getBackgroundColor(), CColor(1, 2, 3, 4));
    EXPECT_EQ(copy->getBackgroundOffset(), CPoint(5, 6));
    EXPECT_FALSE(copy->isAttached());
    // Ends the gesture on the original, which still tracks the pressed child.
    mouse(EventType::MouseUp, CPoint(5, 5));
    copy->removeAll();
}

} // namespace
} // namespace LYRGUI::TestPlatform
