/*
 * Checks one view class from construction to teardown: its attribute store, geometry,
 * invalidation, event dispatch, hit testing, copying, idle calls and animation hand-over. Small
 * helper classes count or record callbacks, and the tests compare those records with exact
 * expected values. Tests built on ViewTest work with a detached view, while those built on
 * FrameTest attach views to a frame whose platform side records the rectangles sent for redraw.
 * Many attached tests clear these records after building the tree, so that the counts cover just
 * the calls under test. Code that reports a misuse leaves an assertion text, which the test
 * collects with takeAssertions and compares as well.
 */
#include "lyrgui/lib/cview.h"

#include <cstring>

#include "lyrgui/lib/animation/animator.h"
#include "lyrgui/lib/cbitmap.h"
#include "lyrgui/lib/cgraphicspath.h"
#include "lyrgui/lib/findviewcontroller.h"
#include "lyrgui/lib/idleviewupdater.h"
#include "lyrgui/lib/idroptarget.h"
#include "tests/gui/support/viewtestsupport.h"

namespace LYRGUI::TestPlatform {
namespace {

// Stores the previous rect of each size change in call order, so a test can check both how many
// notifications arrived and what they carried.
class SizeListener : public ViewListenerAdapter {
public:
    void onViewSizeChanged(CView*, const CRect& oldSize) override { old.push_back(oldSize); }
    std::vector<CRect> old;
};

// Counts the size messages a child sends to its parent and still forwards each message to the base
// class, so the container behaves as usual while being observed.
class NotifyCounter : public CViewContainer {
public:
    using CViewContainer::CViewContainer;
    MessageResult notify(CBaseObject* sender, MessageId message) override
    {
        if (message == kMsgViewSizeChanged)
            ++sizeMessages;
        return CViewContainer::notify(sender, message);
    }
    int sizeMessages{0};
};

// Makes its own deletion visible through a counter owned by the test. That counter has to outlive
// the last reference to the target, because the destructor writes through the pointer.
class CountingDropTarget : public IDropTarget, public PlainReferenceCounted {
public:
    explicit CountingDropTarget(int* deleted) : deleted(deleted) {}
    ~CountingDropTarget() noexcept override { ++*deleted; }
    DragOperation onDragEnter(DragEventData) override { return DragOperation::Copy; }
    DragOperation onDragMove(DragEventData) override { return DragOperation::Copy; }
    void onDragLeave(DragEventData) override {}
    bool onDrop(DragEventData) override { return true; }
    int* deleted;
};

using CViewTest = ViewTest;
using CViewInFrameTest = FrameTest;

TEST_F(CViewTest, startsVisibleMouseEnabledAndUnattached)
{
    auto* view = make<CView>(CRect(1, 2, 11, 22));
    EXPECT_TRUE(view->hasViewFlag(CView::kMouseEnabled));
    EXPECT_TRUE(view->hasViewFlag(CView::kVisible));
    EXPECT_FALSE(view->isAttached());
    EXPECT_EQ(view->getAutosizeFlags(), 0);
    EXPECT_EQ(view->getAlpha(), 1.f);
    // With no area set, the mouseable area reads as the view's own rect, while the visible rect
    // below is empty because the view is not attached.
    EXPECT_EQ(view->getMouseableArea(), CRect(1, 2, 11, 22));
    EXPECT_EQ(view->getVisibleViewRect(), CRect());
    EXPECT_EQ(view->getReferenceCount(), 1);
}

TEST_F(CViewTest, attributeStoreCopiesAndRefusesBadRequests)
{
    auto* view = make<CView>(CRect(0, 0, 10, 10));
    const CViewAttributeID id = makeViewAttributeID("test");
    // The four characters are packed with the first in the highest byte: t, e, s, t are 0x74,
    // 0x65, 0x73, 0x74.
    EXPECT_EQ(id, 0x74657374u);
    const char value[] = "abc";
    EXPECT_TRUE(view->setAttribute(id, 4, value));
    // A zero size and a null source are both refused, and the value stored before stays intact, as
    // the reads below still find its four bytes.
    EXPECT_FALSE(view->setAttribute(id, 0, "x"));
    EXPECT_FALSE(view->setAttribute(id, 4, nullptr));

    char buffer[8] = {};
    uint32_t size = 0;
    EXPECT_FALSE(view->getAttribute(id, 3, buffer, size)) << "too small a buffer copies nothing";
    EXPECT_EQ(buffer[0], 0);
    EXPECT_TRUE(view->getAttribute(id, sizeof(buffer), buffer, size));
    EXPECT_EQ(size, 4u);
    EXPECT_STREQ(buffer, "abc");

    // Setting an existing id replaces both value and size: the stored size drops from 4 to 2,
    // counting the terminator of "z".
    EXPECT_TRUE(view->setAttribute(id, 2, "z"));
    EXPECT_TRUE(view->getAttributeSize(id, size));
    EXPECT_EQ(size, 2u);
    EXPECT_TRUE(view->removeAttribute(id));
    // The second removal answers false because the first one already took the entry out.
    EXPECT_FALSE(view->removeAttribute(id));
    EXPECT_FALSE(view->getAttributeSize(id, size));
}

// A UI description may attach raw attributes of any id: none of those the view
// dereferences or releases can be written that way.
TEST_F(CViewTest, rawAttributesCannotPlantPointersTheViewWouldRelease)
{
    auto* view = make<CView>(CRect(0, 0, 10, 10));
    const char bytes[8] = {1, 2, 3, 4, 5, 6, 7, 0};
    for (const char* id : {"cvbb", "cvdb", "cvdt", "cvht", "ictr", "vcmd", "vcdt"}) {
        // Room for the four id characters plus a terminating zero, the same shape as the literal
        // passed as "test" above.
        char name[5] = {};
        std::memcpy(name, id, 4);
        const CViewAttributeID attribute = makeViewAttributeID(name);
        // The bytes are deliberately non-zero: if they were stored under one of these ids, the
        // view would later read them as an object pointer. Removal is refused too, so a raw call
        // cannot drop a reference behind the view's back.
        EXPECT_FALSE(view->setAttribute(attribute, sizeof(bytes), bytes)) << id;
        EXPECT_FALSE(view->removeAttribute(attribute)) << id;
    }
    EXPECT_EQ(view->getBackground(), nullptr);
    EXPECT_EQ(view->getDropTarget(), nullptr);
    // An id outside the list still accepts raw bytes, so the refusal depends on the id.
    EXPECT_TRUE(view->setAttribute(makeViewAttributeID("cvtt"), 3, "hi"));
}

TEST_F(CViewInFrameTest, setViewRectNotifiesOnlyOnChange)
{
    auto* parent = add<NotifyCounter>(frame, CRect(0, 0, 100, 100));
    auto* view = add<CView>(parent, CRect(10, 10, 20, 20));
    SizeListener listener;
    view->registerViewListener(&listener);
    // Drops whatever attaching the two views recorded, so that the rect list checked below starts
    // empty.
    platformFrame->clearRecords();

    // The same rect again must have no effect at all: no parent message, no listener call and no
    // dirty flag.
    view->setViewRect(CRect(10, 10, 20, 20));
    EXPECT_EQ(parent->sizeMessages, 0);
    EXPECT_TRUE(listener.old.empty());
    EXPECT_FALSE(view->isDirty());

    view->setViewRect(CRect(10, 10, 30, 30));
    EXPECT_EQ(parent->sizeMessages, 1);
    // ASSERT rather than EXPECT, since the next line indexes the first element and must not run on
    // an empty vector.
    ASSERT_EQ(listener.old.size(), 1u);
    EXPECT_EQ(listener.old[0], CRect(10, 10, 20, 20));
    EXPECT_TRUE(view->isDirty()) << "without immediate invalidation only the flag is set";
    EXPECT_TRUE(platformFrame->invalidRects().empty());
    // The listener lives on the stack and the view stays in the frame after this function, so it
    // has to be unregistered before it goes out of scope.
    view->unregisterViewListener(&listener);
}

// One row of the switch table: the invalidation mode, whether the dirty flag stays set after
// setDirty, and how many rects reach the platform at once.
struct DirtyCase {
    bool immediate;
    bool flagAfter;
    size_t rectsSent;
};

class DirtyTest : public FrameTest, public ::testing::WithParamInterface<DirtyCase> {};

TEST_P(DirtyTest, markingDirtyFollowsTheInvalidationSwitch)
{
    const DirtyCase c = GetParam();
    // The fixture's switch decides which path setDirty takes: with it on, the rect goes out
    // directly and the flag stays clear; with it off, just the flag is set.
    immediateInvalidation = c.immediate;
    auto* view = add<CView>(frame, CRect(5, 5, 15, 25));
    platformFrame->clearRecords();
    view->setDirty(true);
    EXPECT_EQ(view->isDirty(), c.flagAfter);
    ASSERT_EQ(platformFrame->invalidRects().size(), c.rectsSent);
    if (c.rectsSent) {
        EXPECT_EQ(platformFrame->invalidRects()[0], CRect(5, 5, 15, 25));
    }
    // The frame later collects what was only marked.
    frame->invalidateDeferredDirtyViews();
    // Both modes end at exactly one rect. Deferred marking gives 0 at first and 1 from the
    // collection; immediate marking gives 1 at first and nothing more, because no flag was left to
    // collect.
    EXPECT_EQ(platformFrame->invalidRects().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Switch, DirtyTest,
                         ::testing::Values(DirtyCase{false, true, 0}, DirtyCase{true, false, 1}));

// An invalidation from a hidden view is dropped, which fixes the order of steps: hiding has to
// send its rect while the view still counts as visible, and showing has to set the flag first.
// Reversing either order would lose a redraw, and the counts 1 and 2 below would not be reached.
TEST_F(CViewInFrameTest, hidingInvalidatesBeforeTheFlagGoesAndShowingAfter)
{
    auto* view = add<CView>(frame, CRect(0, 0, 10, 10));
    platformFrame->clearRecords();
    view->setVisible(false);
    EXPECT_EQ(platformFrame->invalidRects().size(), 1u);
    // Hiding a view that is already hidden changes nothing, so the count stays at 1.
    view->setVisible(false);
    view->invalid();
    EXPECT_EQ(platformFrame->invalidRects().size(), 1u) << "a hidden view sends nothing";
    view->setVisible(true);
    EXPECT_EQ(platformFrame->invalidRects().size(), 2u);
}

// Full opacity is represented by the absence of the alpha attribute. The sequence 0.5, 0.5, 1
// therefore gives two redraws: one for the first change, none for the repeat, and one when the
// attribute is removed.
TEST_F(CViewInFrameTest, alphaOfOneIsNotStoredAndAnUnchangedAlphaDoesNotRedraw)
{
    auto* view = add<CView>(frame, CRect(0, 0, 10, 10));
    platformFrame->clearRecords();
    view->setAlpha(0.5f);
    EXPECT_TRUE(view->hasViewFlag(CView::kHasAlpha));
    EXPECT_EQ(view->getAlpha(), 0.5f);
    view->setAlpha(0.5f);
    EXPECT_EQ(platformFrame->invalidRects().size(), 1u);
    view->setAlpha(1.f);
    EXPECT_FALSE(view->hasViewFlag(CView::kHasAlpha));
    uint32_t size = 0;
    EXPECT_FALSE(view->getAttributeSize(ViewAttribute::kAlpha, size));
    EXPECT_EQ(platformFrame->invalidRects().size(), 2u);
    view->setAlpha(0.f);
    EXPECT_FALSE(view->isVisible()) << "alpha 0 counts as invisible";
}

// An area equal to the view rect is treated as no separate area, so it grows from 10 to 20 along
// with the view. An area that differs, such as (2,2,5,5), is kept unchanged when the rect becomes
// 30 wide.
TEST_F(CViewTest, mouseableAreaEqualToTheRectFollowsTheRect)
{
    auto* view = make<CView>(CRect(0, 0, 10, 10));
    view->setMouseableArea(CRect(0, 0, 10, 10));
    view->setViewRect(CRect(0, 0, 20, 20));
    EXPECT_EQ(view->getMouseableArea(), CRect(0, 0, 20, 20));
    view->setMouseableArea(CRect(2, 2, 5, 5));
    view->setViewRect(CRect(0, 0, 30, 30));
    EXPECT_EQ(view->getMouseableArea(), CRect(2, 2, 5, 5));
}

TEST_F(CViewInFrameTest, attachingTwiceAndRemovingADetachedViewAnswerFalse)
{
    auto* view = add<CView>(frame, CRect(0, 0, 10, 10));
    EXPECT_TRUE(view->isAttached());
    EXPECT_EQ(view->getFrame(), frame);
    // The view is already attached by add, so a second attach is rejected through the return
    // value, and so is removing a view that was never attached.
    EXPECT_FALSE(view->onAttached(frame));
    auto* loose = make<CView>(CRect());
    EXPECT_FALSE(loose->onRemoved(frame));
}

// One row of the mapping from an old-style mouse result to the two outcomes an event can carry:
// consumed, and no follow-up events.
struct LegacyResultCase {
    EventType type;
    MouseEventResult result;
    bool consumed;
    bool noFollowUps;
};

class LegacyResultTest : public ViewTest, public ::testing::WithParamInterface<LegacyResultCase> {};

TEST_P(LegacyResultTest, legacyAnswersBecomeEventFlags)
{
    const LegacyResultCase c = GetParam();
    auto* view = make<LoggingView>(CRect(0, 0, 10, 10), nullptr, "v");
    // All three handlers get the same answer, so the event type alone decides which one is
    // exercised.
    view->downResult = view->movedResult = view->upResult = c.result;
    auto event = makeMouseEvent(c.type, CPoint(1, 1));
    view->dispatchEvent(event);
    EXPECT_EQ(event.isConsumed(), c.consumed);
    EXPECT_EQ((event.flags & EventFlags::NoFollowUpEvents) != 0, c.noFollowUps);
}

// Each "no more events" answer counts just for its own event type. The mouse-down variant consumes
// a MouseDown and stops follow-ups, but returned from a move or an up it sets neither flag, and
// the mouse-move variant does the same for a down.
INSTANTIATE_TEST_SUITE_P(
    Results, LegacyResultTest,
    ::testing::Values(
        LegacyResultCase{EventType::MouseDown, kMouseEventNotImplemented, false, false},
        LegacyResultCase{EventType::MouseDown, kMouseEventHandled, true, false},
        LegacyResultCase{EventType::MouseDown, kMouseEventNotHandled, false, false},
        LegacyResultCase{EventType::MouseDown, kMouseDownEventHandledButNoMoreEvents, true, true},
        LegacyResultCase{EventType::MouseDown, kMouseMoveEventHandledButNoMoreEvents, false, false},
        LegacyResultCase{EventType::MouseMove, kMouseEventHandled, true, false},
        LegacyResultCase{EventType::MouseMove, kMouseDownEventHandledButNoMoreEvents, false, false},
        LegacyResultCase{EventType::MouseMove, kMouseMoveEventHandledButNoMoreEvents, true, true},
        LegacyResultCase{EventType::MouseUp, kMouseEventHandled, true, false},
        LegacyResultCase{EventType::MouseUp, kMouseDownEventHandledButNoMoreEvents, false, false}));

// Counts the events it is shown and, while consume is set, marks them consumed, which lets a test
// switch between swallowing and passing on.
class ConsumingListener : public ViewEventListenerAdapter {
public:
    void onViewEvent(CView*, Event& event) override
    {
        ++seen;
        if (consume)
            event.consume();
    }
    int seen{0};
    bool consume{true};
};

TEST_F(CViewTest, eventListenersComeFirstNewestFirstAndCanSwallowTheEvent)
{
    Log log;
    auto* view = make<LoggingView>(CRect(0, 0, 10, 10), &log, "v");
    ConsumingListener older;
    ConsumingListener newer;
    view->registerViewEventListener(&older);
    view->registerViewEventListener(&newer);
    auto event = makeMouseEvent(EventType::MouseDown, CPoint(1, 1));
    view->dispatchEvent(event);
    // The listener registered last is asked first. Since it consumes the event, neither the older
    // listener nor the view's own handler is reached.
    EXPECT_EQ(newer.seen, 1);
    EXPECT_EQ(older.seen, 0);
    EXPECT_TRUE(log.empty());
    newer.consume = false;
    older.consume = false;
    // A fresh event is needed because the first one is already marked consumed. Now both listeners
    // let it pass, and the view's handler logs one call.
    auto second = makeMouseEvent(EventType::MouseDown, CPoint(1, 1));
    view->dispatchEvent(second);
    EXPECT_EQ(older.seen, 1);
    EXPECT_EQ(log, Log{"v.down(1,1)[2]"});
    view->unregisterViewEventListener(&older);
    view->unregisterViewEventListener(&newer);
}

TEST_F(CViewTest, wheelWithBothDeltasCallsTheHorizontalAxisFirst)
{
    Log log;
    auto* view = make<LoggingView>(CRect(0, 0, 10, 10), &log, "v");
    view->wheelResult = true;
    auto event = makeWheelEvent(CPoint(3, 4), 1.5, -2., ModifierKey::Shift,
                                WheelFlags::InvertedDirection);
    view->dispatchEvent(event);
    EXPECT_TRUE(event.isConsumed());
    // One event with deltas 1.5 and -2 becomes two handler calls, axis 0 and then axis 1, with the
    // same flags and position. The first call answers true and the second still happens, so a
    // handled axis does not suppress the other.
    EXPECT_EQ(log, (Log{"v.wheel(0,1.5,2064)(3,4)", "v.wheel(1,-2,2064)(3,4)"}));
}

TEST_F(CViewTest, keysGoToTheLegacyHandlersAndAnyAnswerButMinusOneConsumes)
{
    Log log;
    auto* view = make<LoggingView>(CRect(0, 0, 10, 10), &log, "v");
    auto down = makeKeyEvent(EventType::KeyDown, VirtualKey::None, 0, 'a');
    view->dispatchEvent(down);
    // With keyResult left at its default the handler is called but the event stays unconsumed;
    // setting it to 1 makes the key-up count as consumed.
    EXPECT_FALSE(down.isConsumed());
    view->keyResult = 1;
    auto up = makeKeyEvent(EventType::KeyUp, VirtualKey::None, 0, 'a');
    view->dispatchEvent(up);
    EXPECT_TRUE(up.isConsumed());
    EXPECT_EQ(log, (Log{"v.keyDown(97)", "v.keyUp"}));

    Event none;
    // A bare initialised event matches no handler of the view, so dispatching it records one
    // assertion whose text is the condition false.
    Event::init(none);
    view->dispatchEvent(none);
    EXPECT_EQ(takeAssertions(), std::vector<std::string>{"false"});
}

TEST_F(CViewTest, hitTestUsesTheHalfOpenMouseableAreaOrTheHitTestPath)
{
    auto* view = make<CView>(CRect(10, 10, 20, 20));
    EXPECT_TRUE(view->hitTest(CPoint(10, 10)));
    // The right edge is outside: x = 20 misses a rect running from 10 to 20, while the left and
    // top edges at 10 hit.
    EXPECT_FALSE(view->hitTest(CPoint(20, 15)));
    // The path wants a shared pointer, but the factory belongs to the platform object. The empty
    // deleter keeps the path from destroying it when the last shared pointer goes.
    auto path = SharedPointer<CGraphicsPath>::adopt(new CGraphicsPath(
        std::shared_ptr<IPlatformGraphicsPathFactory>(&platform().pathFactory(),
                                                      [](IPlatformGraphicsPathFactory*) {})));
    path->addRect(CRect(0, 0, 2, 2));
    view->setHitTestPath(path);
    // The path is relative to the view's origin: (11,11) becomes (1,1), inside the 2 by 2 rect,
    // while (15,15) becomes (5,5) and misses although it lies within the view.
    EXPECT_TRUE(view->hitTest(CPoint(11, 11)));
    EXPECT_FALSE(view->hitTest(CPoint(15, 15)));
    view->setHitTestPath(nullptr);
    // Clearing the path gives up the view's reference, which leaves the local pointer as the sole
    // owner.
    EXPECT_EQ(path->getReferenceCount(), 1);
}

TEST_F(CViewInFrameTest, globalTransformComposesOriginsAndTransforms)
{
    auto* outer = add<CViewContainer>(frame, CRect(10, 20, 110, 120));
    outer->setTransform(AffineMatrix::scaling(2, 2));
    auto* inner = add<CViewContainer>(outer, CRect(5, 5, 50, 50));
    auto* view = add<CView>(inner, CRect(1, 1, 2, 2));
    frame->setTransform(AffineMatrix::scaling(3, 3));

    // The inner origin (5,5) is scaled by 2 and added to the outer origin (10,20), giving (20,30).
    // The view's own origin (1,1) is not included.
    EXPECT_EQ(view->getGlobalTransform(true), AffineMatrix(2, 0, 0, 2, 20, 30));
    // Passing false also applies the frame's scaling by 3, so the scale 2 becomes 6 and the offset
    // (20,30) becomes (60,90).
    EXPECT_EQ(view->getGlobalTransform(false), AffineMatrix(6, 0, 0, 6, 60, 90));
    inner->setTransform(AffineMatrix::translation(7, 0));
    // A container's own transform is included, though its own origin is not: x is 10 + 2 * 7 = 24
    // and y stays 20.
    EXPECT_EQ(inner->getGlobalTransform(true), AffineMatrix(2, 0, 0, 2, 24, 20));
    CPoint p(0, 0);
    view->localToFrame(p);
    // (10,20) plus (5,5) gives (15,25). The scale, the translation by 7 and the view's own origin
    // play no part.
    EXPECT_EQ(p, CPoint(15, 25)) << "conversions add origins only";
}

// A copy must never release what only its source owns.
TEST_F(CViewTest, copiesShareOwnedAttributesSafely)
{
    int controllersDisposed = 0;
    // Static, so that the lambda below can reach it without a capture. It is pointed at this run's
    // local counter before use.
    static int* disposedCounter = nullptr;
    disposedCounter = &controllersDisposed;
    ControlQueries queries;
    queries.disposeController = [](IController*) { ++*disposedCounter; };
    setControlQueries(queries);

    int dropTargetsDeleted = 0;
    auto bitmap = adoptNew<CBitmap>(10., 10.);
    auto* target = new CountingDropTarget(&dropTargetsDeleted);
    static char controllerStorage;
    // The pointer serves purely as an identity to compare. No controller object exists behind it,
    // and the dispose hook ignores its argument.
    auto* controller = reinterpret_cast<IController*>(&controllerStorage);

    // Created with plain new, so that release() further down destroys it at the moment the test
    // chooses.
    auto* source = new CView(CRect(0, 0, 10, 10));
    source->setBackground(bitmap);
    source->setDisabledBackground(bitmap);
    source->setDropTarget(target);
    // Gives up the creator's reference; from here the target lives through the views that hold it.
    target->release();
    source->setViewController(controller);
    source->setTooltipText("tip");
    source->setMouseableArea(CRect(1, 1, 5, 5));

    auto* copy = static_cast<CView*>(source->clone());
    EXPECT_EQ(copy->getBackground(), bitmap.get());
    EXPECT_EQ(copy->getDisabledBackground(), bitmap.get());
    EXPECT_EQ(copy->getDropTarget(), target);
    EXPECT_EQ(copy->getViewController(), nullptr) << "a controller has one owner";
    EXPECT_EQ(findViewController(source, false), controller);
    EXPECT_EQ(copy->getMouseableArea(), CRect(1, 1, 5, 5));
    uint32_t size = 0;
    EXPECT_TRUE(copy->getAttributeSize(ViewAttribute::kTooltip, size));
    // One reference from the local pointer plus two background slots in each of the two views
    // makes 5.
    EXPECT_EQ(bitmap->getReferenceCount(), 5);

    source->release();
    // The controller goes with the source, its single owner, while the drop target survives
    // because the copy holds its own reference.
    EXPECT_EQ(controllersDisposed, 1);
    EXPECT_EQ(dropTargetsDeleted, 0);
    // Destroying the copy frees the drop target and leaves the controller count at 1, which shows
    // that the controller was not disposed of twice.
    copy->release();
    EXPECT_EQ(controllersDisposed, 1);
    EXPECT_EQ(dropTargetsDeleted, 1);
    EXPECT_EQ(bitmap->getReferenceCount(), 1);
}

TEST_F(CViewInFrameTest, findViewControllerLooksUpTheParentsWhenDeep)
{
    static char storage;
    auto* controller = reinterpret_cast<IController*>(&storage);
    auto* container = add<CViewContainer>(frame, CRect(0, 0, 50, 50));
    auto* view = add<CView>(container, CRect(0, 0, 5, 5));
    container->setViewController(controller);
    // The second argument decides whether parents are searched: the view has no controller itself,
    // so true finds the container's and false finds none. A null view gives null.
    EXPECT_EQ(findViewController(view, true), controller);
    EXPECT_EQ(findViewController(view, false), nullptr);
    EXPECT_EQ(findViewController(nullptr, true), nullptr);
    // Cleared before the container is torn down, because the storage holds no real controller that
    // could be disposed of.
    container->setViewController(nullptr);
}

TEST_F(CViewInFrameTest, idleUpdaterLivesWhileAnAttachedViewWantsIdle)
{
    auto* a = add<LoggingView>(frame, CRect(0, 0, 10, 10), &log, "a");
    a->setIdleEnabled(true);
    EXPECT_TRUE(IdleViewUpdater::isActive());
    EXPECT_EQ(platform().runningTimerCount(), 1);
    // The tick is due after 33 units of the simulated clock: nothing at 32, one idle call after
    // one more.
    platform().advance(32);
    EXPECT_TRUE(log.empty());
    platform().advance(1);
    EXPECT_EQ(log, Log{"a.idle"});
    a->setIdleEnabled(false);
    EXPECT_FALSE(IdleViewUpdater::isActive()) << "the last idle view removed outside a tick";
    EXPECT_EQ(platform().runningTimerCount(), 0);
}

// A view removed from the tree during another view's idle call is not visited and
// leaves no dangling entry behind.
TEST_F(CViewInFrameTest, removingViewsDuringAnIdleTickIsSafe)
{
    auto* a = add<LoggingView>(frame, CRect(0, 0, 10, 10), &log, "a");
    auto* b = add<LoggingView>(frame, CRect(0, 0, 10, 10), &log, "b");
    auto* c = add<LoggingView>(frame, CRect(0, 0, 10, 10), &log, "c");
    for (auto* v : {a, b, c})
        v->setIdleEnabled(true);
    // The callbacks change the view list while the updater is walking it: the first removes a view
    // not yet visited, the last removes itself.
    a->idleAction = [&] { frame->removeView(b, true); };
    c->idleAction = [&] { frame->removeView(c, true); };
    platform().advance(IdleViewUpdater::kIdleRate);
    EXPECT_EQ(log, (Log{"a.idle", "c.idle"}));
    // View a is still attached and wants idle calls, so the updater has to survive this tick.
    EXPECT_TRUE(IdleViewUpdater::isActive());
    // Now the last remaining view removes itself during its own idle call, which empties the list
    // while the tick is still running.
    a->idleAction = [&] { frame->removeView(a, true); };
    platform().advance(IdleViewUpdater::kIdleRate);
    EXPECT_FALSE(IdleViewUpdater::isActive()) << "the updater goes at the end of the tick";
}

// Does nothing on the animation callbacks; it exists to report its deletion through the counter.
class CountedTarget : public Animation::IAnimationTarget {
public:
    explicit CountedTarget(int* deleted) : deleted(deleted) {}
    ~CountedTarget() noexcept override { ++*deleted; }
    void onAnimationStart(CView*, const char*) override {}
    void onAnimationStep(CView*, const char*, float) override {}
    void onAnimationEnd(CView*, const char*, bool) override {}
    int* deleted;
};

// Shares one counter with the target, so a rise of 2 per call means that both objects were freed.
class CountedTiming : public Animation::LinearTimingFunction {
public:
    explicit CountedTiming(int* deleted) : LinearTimingFunction(100), deleted(deleted) {}
    ~CountedTiming() noexcept override { ++*deleted; }
    int* deleted;
};

TEST_F(CViewTest, anAnimationOnADetachedViewIsReportedAndFreesWhatItWasHanded)
{
    auto* view = make<CView>(CRect(0, 0, 10, 10));
    int deleted = 0;
    view->addAnimation("a", new CountedTarget(&deleted), new CountedTiming(&deleted),
                       Animation::DoneFunction([](CView*, const char*, Animation::IAnimationTarget*) {}));
    // The animation cannot start without a frame, yet the view has taken over both objects and
    // must free them on this early exit too, or they would leak.
    EXPECT_EQ(deleted, 2);
    view->addAnimation("a", new CountedTarget(&deleted), new CountedTiming(&deleted),
                       static_cast<CBaseObject*>(nullptr));
    // The cast selects the overload that takes an object to notify instead of a function. It
    // follows the same rule, raising the counter from 2 to 4 and recording a second assertion.
    EXPECT_EQ(deleted, 4);
    EXPECT_EQ(takeAssertions(), (std::vector<std::string>{"isAttached ()", "isAttached ()"}));
}

TEST_F(CViewTest, teardownReportsListenersLeftBehind)
{
    auto* view = new CView(CRect());
    ViewMouseListenerAdapter mouse;
    // Left registered on purpose. The listener is still alive when the view is destroyed, and the
    // recorded text names the list that was not empty.
    view->registerViewMouseListener(&mouse);
    view->release();
    EXPECT_EQ(takeAssertions(), std::vector<std::string>{"pImpl->viewMouseListener->empty ()"});
}

} // namespace
} // namespace LYRGUI::TestPlatform
