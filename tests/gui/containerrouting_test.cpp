// How a container routes mouse events, focus and drags to its children.
#include "lyrgui/lib/cviewcontainerdroptarget.h"
#include "lyrgui/lib/idroptarget.h"
#include "tests/gui/support/viewtestsupport.h"

namespace LYRGUI::TestPlatform {
namespace {

// Answers a mouse down with a preset result. The default, not implemented, lets the event go on to
// the children, which is what most tests here need.
class OwnHandlerContainer : public CViewContainer {
public:
    using CViewContainer::CViewContainer;
    MouseEventResult onMouseDown(CPoint&, const CButtonState&) override { return ownResult; }
    MouseEventResult ownResult{kMouseEventNotImplemented};
};

// Gives preset answers for down and up, and counts cancels because the test has to see that they
// arrive even though the answer claims nothing.
class AnsweringMouseListener : public ViewMouseListenerAdapter {
public:
    MouseEventResult onViewMouseDown(CView*, CPoint, CButtonState) override { return down; }
    MouseEventResult onViewMouseUp(CView*, CPoint, CButtonState) override { return up; }
    MouseEventResult onViewMouseCancel(CView*) override
    {
        ++cancels;
        return kMouseEventNotImplemented;
    }
    MouseEventResult down{kMouseEventNotImplemented};
    MouseEventResult up{kMouseEventNotImplemented};
    int cancels{0};
};

// The container sits at (10,10), so a position in its own space differs from the dispatched one by
// 10 on both axes and a forgotten conversion shows in the log.
class ContainerRoutingTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        container = make<OwnHandlerContainer>(CRect(10, 10, 110, 110));
    }
    void TearDown() override
    {
        // The children write to log through a plain pointer, so they are removed while the
        // fixture's members still exist.
        container->removeAll(true);
        ViewTest::TearDown();
    }
    LoggingView* child(const CRect& r, const char* name)
    {
        auto* view = new LoggingView(r, &log, name);
        container->addView(view);
        return view;
    }
    // Takes the position in the space around the container. The container shifts it for its
    // children while dispatching and has to restore it, which is checked for each event sent this
    // way. The event is returned by value so that the caller can look at its consumed state and
    // flags.
    MouseButtonEvent dispatch(EventType type, const CPoint& where, uint32_t modifiers = 0)
    {
        auto event = makeMouseEvent(type, where, MouseButton::Left, modifiers);
        container->dispatchEvent(event);
        EXPECT_EQ(event.mousePosition, where) << "the position is given back";
        return event;
    }

    OwnHandlerContainer* container{nullptr};
    Log log;
};

TEST_F(ContainerRoutingTest, anUnconsumedDownPassesATransparentChildOnlyAndInLocalSpace)
{
    auto* below = child(CRect(0, 0, 50, 50), "below");
    // Added later and therefore on top: it is asked before the sibling with the same rect.
    auto* top = child(CRect(0, 0, 50, 50), "top");
    top->downResult = kMouseEventNotHandled;
    top->setTransparency(true);
    auto event = dispatch(EventType::MouseDown, CPoint(15, 15));
    EXPECT_TRUE(event.isConsumed());
    EXPECT_EQ(log, (Log{"top.down(5,5)[2]", "below.down(5,5)[2]"}));
    EXPECT_EQ(container->getMouseDownView(), below);
    // Ends the press, so that the next down starts without a remembered child.
    dispatch(EventType::MouseUp, CPoint(15, 15));

    log.clear();
    // An opaque child ends the search even when it does not handle the down, so below is not asked
    // this time.
    top->setTransparency(false);
    event = dispatch(EventType::MouseDown, CPoint(15, 15));
    EXPECT_FALSE(event.isConsumed());
    EXPECT_EQ(log, Log{"top.down(5,5)[2]"});
}

TEST_F(ContainerRoutingTest, theContainersOwnHandlerComesFirst)
{
    child(CRect(0, 0, 50, 50), "child");
    // A down handled by the container itself reaches no child, and no child is remembered for the
    // moves and the up.
    container->ownResult = kMouseEventHandled;
    auto event = dispatch(EventType::MouseDown, CPoint(15, 15));
    EXPECT_TRUE(event.isConsumed());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(container->getMouseDownView(), nullptr);
}

TEST_F(ContainerRoutingTest, movesAndUpsFollowTheMouseDownChild)
{
    auto* target = child(CRect(0, 0, 50, 50), "target");
    child(CRect(50, 50, 100, 100), "other");
    dispatch(EventType::MouseDown, CPoint(15, 15));
    // (90,90) is (80,80) inside the container, which lies in the rect of other, but the child that
    // took the down still gets the move.
    dispatch(EventType::MouseMove, CPoint(90, 90));
    dispatch(EventType::MouseUp, CPoint(95, 95));
    // After the up nobody is remembered, and this move adds nothing to the log.
    dispatch(EventType::MouseMove, CPoint(90, 90));
    EXPECT_EQ(log, (Log{"target.down(5,5)[2]", "target.moved(80,80)[2]", "target.up(85,85)[2]"}));
    EXPECT_EQ(container->getMouseDownView(), nullptr);
    (void)target;
}

TEST_F(ContainerRoutingTest, aReplacedMouseDownChildIsCancelledAndReleasedOutsideItself)
{
    auto* first = child(CRect(20, 30, 50, 50), "first");
    auto* second = child(CRect(60, 60, 90, 90), "second");
    container->setMouseDownView(first);
    container->setMouseDownView(second);
    // The up that follows the cancel is placed 10 left of and above the child's top left corner:
    // (20,30) becomes (10,20). A child that acts on an up within its rect is thus not triggered.
    EXPECT_EQ(log, (Log{"first.cancel", "first.up(10,20)[0]"}));
    log.clear();
    second->cancelResult = kMouseEventHandled;
    container->setMouseDownView(first);
    EXPECT_EQ(log, Log{"second.cancel"}) << "a consumed cancel needs no up";
    // Cleared first, so the null below shows that the stranger was not stored, not that an older
    // child was kept.
    container->clearMouseDownView();
    auto* stranger = make<CView>(CRect());
    container->setMouseDownView(stranger);
    EXPECT_EQ(container->getMouseDownView(), nullptr) << "only a child is remembered";
}

TEST_F(ContainerRoutingTest, mouseListenersOfTheChildAnswerBeforeIt)
{
    auto* view = child(CRect(0, 0, 50, 50), "view");
    AnsweringMouseListener listener;
    view->registerViewMouseListener(&listener);
    // This answer both consumes the event and sets the flag that no moves or up shall follow. The
    // child itself does not see the down.
    listener.down = kMouseMoveEventHandledButNoMoreEvents;
    auto event = dispatch(EventType::MouseDown, CPoint(15, 15));
    EXPECT_TRUE(event.isConsumed());
    EXPECT_TRUE(event.flags & EventFlags::NoFollowUpEvents);
    EXPECT_TRUE(log.empty());

    listener.down = kMouseEventNotImplemented;
    listener.up = kMouseEventHandled;
    // The listener now declines, so the down reaches the view, which takes it and becomes the
    // mouse down child.
    dispatch(EventType::MouseDown, CPoint(15, 15));
    event = dispatch(EventType::MouseUp, CPoint(15, 15));
    EXPECT_TRUE(event.isConsumed());
    EXPECT_EQ(container->getMouseDownView(), view) << "a listener's up keeps the child";

    // Sent without dispatch(), whose helper builds an event with a position and a button. The
    // cancel reaches the listener as well as the view, and it also clears the child that the
    // consumed up had left in place.
    Event cancel;
    Event::init(cancel);
    cancel.type = EventType::MouseCancel;
    container->dispatchEvent(cancel);
    EXPECT_EQ(listener.cancels, 1);
    EXPECT_EQ(log.back(), "view.cancel");
    EXPECT_EQ(container->getMouseDownView(), nullptr);
    // The listener lives on the stack while the view stays until TearDown, so the view must forget
    // it here.
    view->unregisterViewMouseListener(&listener);
}

TEST_F(ContainerRoutingTest, aControlsListenerMayTakeAModifierClick)
{
    // Static because the lambdas below capture nothing and can still reach it. It is set to 0
    // again since a static outlives a single run of the test.
    static int modifierClicks = 0;
    modifierClicks = 0;
    ControlQueries queries;
    queries.isControl = [](const CView*) { return true; };
    queries.modifierClick = [](CView*, CButtonState buttons) {
        ++modifierClicks;
        return (buttons & CButtonState::kControl) ? 1 : 0;
    };
    setControlQueries(queries);
    child(CRect(0, 0, 50, 50), "control");
    auto plain = dispatch(EventType::MouseDown, CPoint(15, 15));
    EXPECT_EQ(modifierClicks, 0) << "only a click with modifiers asks";
    dispatch(EventType::MouseUp, CPoint(15, 15));
    log.clear();
    // With the Control modifier the query answers 1, which consumes the click before the child's
    // own handler is called.
    auto withControl = dispatch(EventType::MouseDown, CPoint(15, 15), ModifierKey::Control);
    EXPECT_TRUE(withControl.isConsumed());
    EXPECT_EQ(modifierClicks, 1);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(plain.isConsumed());
}

TEST_F(ContainerRoutingTest, wheelSkipsHiddenChildrenAndPassesTransparentOnes)
{
    auto* below = child(CRect(0, 0, 50, 50), "below");
    auto* glass = child(CRect(0, 0, 50, 50), "glass");
    auto* hidden = child(CRect(0, 0, 50, 50), "hidden");
    // Alpha 0 takes the topmost child out of the search altogether; it gets no call, unlike glass,
    // which is asked and passes the wheel on.
    hidden->setAlpha(0.f);
    glass->setTransparency(true);
    below->wheelResult = true;
    auto wheel = makeWheelEvent(CPoint(15, 15), 0., -1.);
    container->dispatchEvent(wheel);
    EXPECT_TRUE(wheel.isConsumed());
    EXPECT_EQ(log, (Log{"glass.wheel(1,-1,0)(5,5)", "below.wheel(1,-1,0)(5,5)"}));
    EXPECT_EQ(wheel.mousePosition, CPoint(15, 15));
}

using ContainerFocusTest = FrameTest;

TEST_F(ContainerFocusTest, aConsumedClickFocusesAControlThatWantsFocus)
{
    ControlQueries queries;
    // Makes the plain LoggingView count as a control, which a click must hit to move the focus.
    queries.isControl = [](const CView*) { return true; };
    setControlQueries(queries);
    auto* control = add<LoggingView>(frame, CRect(0, 0, 50, 50), &log, "control");
    control->setWantsFocus(true);
    mouse(EventType::MouseDown, CPoint(10, 10));
    EXPECT_EQ(frame->getFocusView(), control);
    mouse(EventType::MouseUp, CPoint(10, 10));
}

// A child that removes and releases itself in its own mouse down is neither
// focused nor remembered, and nothing touches it afterwards.
TEST_F(ContainerFocusTest, aChildThatRemovesItselfDuringItsMouseDownIsForgotten)
{
    ControlQueries queries;
    queries.isControl = [](const CView*) { return true; };
    setControlQueries(queries);
    struct SelfRemoving : CView {
        using CView::CView;
        MouseEventResult onMouseDown(CPoint&, const CButtonState&) override
        {
            // Gives up the container's reference along with the place in it, so nothing after this
            // line may use a member; returning a constant is all that is left to do.
            getParentView()->asViewContainer()->removeView(this, true);
            return kMouseEventHandled;
        }
    };
    auto* container = add<CViewContainer>(frame, CRect(0, 0, 100, 100));
    auto* view = add<SelfRemoving>(container, CRect(0, 0, 50, 50));
    view->setWantsFocus(true);
    // From here on view may point to a deleted object, so the checks go through the container and
    // the frame.
    mouse(EventType::MouseDown, CPoint(10, 10));
    EXPECT_EQ(container->getNbViews(), 0u);
    EXPECT_EQ(container->getMouseDownView(), nullptr);
    EXPECT_EQ(frame->getFocusView(), nullptr);
    // A pointer kept from the mouse down would be used by this move or by the up after it.
    mouse(EventType::MouseMove, CPoint(12, 12));
    mouse(EventType::MouseUp, CPoint(12, 12));
}

TEST_F(ContainerFocusTest, focusTraversalDescendsIntoContainersAndSkipsUnusableViews)
{
    auto* a = add<LoggingView>(frame, CRect(0, 0, 10, 10), &log, "A");
    auto* group = add<CViewContainer>(frame, CRect(0, 0, 50, 50));
    auto* disabled = add<LoggingView>(group, CRect(0, 0, 10, 10), &log, "D");
    auto* inner = add<LoggingView>(group, CRect(0, 0, 10, 10), &log, "I");
    auto* last = add<LoggingView>(frame, CRect(0, 0, 10, 10), &log, "L");
    for (auto* v : {a, disabled, inner, last})
        v->setWantsFocus(true);
    disabled->setMouseEnabled(false);
    frame->setFocusView(a);
    // With null as the starting view the search begins at the current focus view.
    EXPECT_TRUE(frame->focusNextView(nullptr, false));
    EXPECT_EQ(frame->getFocusView(), inner);
    EXPECT_TRUE(frame->focusNextView(nullptr, false));
    EXPECT_EQ(frame->getFocusView(), last);
    EXPECT_TRUE(frame->focusNextView(nullptr, true));
    EXPECT_EQ(frame->getFocusView(), inner);
}

// Answers Copy to an enter and Move to a move, so the operation a caller gets back tells which of
// the two calls it came from.
class RecordingDropTarget : public IDropTarget, public PlainReferenceCounted {
public:
    RecordingDropTarget(Log* log, std::string name) : log(log), name(std::move(name)) {}
    DragOperation onDragEnter(DragEventData data) override
    {
        log->push_back(name + ".enter" + fmt(data.pos));
        return DragOperation::Copy;
    }
    DragOperation onDragMove(DragEventData data) override
    {
        log->push_back(name + ".move" + fmt(data.pos));
        return DragOperation::Move;
    }
    void onDragLeave(DragEventData data) override { log->push_back(name + ".leave" + fmt(data.pos)); }
    bool onDrop(DragEventData data) override
    {
        log->push_back(name + ".drop" + fmt(data.pos));
        return true;
    }
    Log* log;
    std::string name;
};

using DropTargetTest = FrameTest;

TEST_F(DropTargetTest, aDragIsHandedToTheChildUnderThePointer)
{
    auto* left = add<CView>(frame, CRect(0, 0, 50, 50));
    auto* right = add<CView>(frame, CRect(100, 0, 150, 50));
    auto leftTarget = adoptNew<RecordingDropTarget>(&log, "L");
    auto rightTarget = adoptNew<RecordingDropTarget>(&log, "R");
    left->setDropTarget(leftTarget);
    right->setDropTarget(rightTarget);

    DragEventData data;
    data.pos = CPoint(10, 10);
    // The frame follows the enter with a move to the same child, so the Move of the second call
    // replaces the Copy of the first.
    EXPECT_EQ(frame->platformDragEnter(data), DragOperation::Move);
    data.pos = CPoint(120, 10);
    // One move across the gap makes three calls besides the answer's own: L is left, R is entered
    // and then moved over, and L's leave already carries the new position.
    EXPECT_EQ(frame->platformDragMove(data), DragOperation::Move);
    // x 75 lies between the children, 0 to 50 and 100 to 150, so R is left and nothing takes its
    // place.
    data.pos = CPoint(75, 10);
    EXPECT_EQ(frame->platformDragMove(data), DragOperation::None);
    EXPECT_FALSE(frame->platformDrop(data)) << "nothing with a drop target under the pointer";
    data.pos = CPoint(110, 10);
    // The drag was outside R, so it has to enter again before the drop can reach it. The drop ends
    // the drag without a leave.
    frame->platformDragEnter(data);
    EXPECT_TRUE(frame->platformDrop(data));
    EXPECT_EQ(log, (Log{"L.enter(10,10)", "L.move(10,10)", "L.leave(120,10)", "R.enter(120,10)",
                        "R.move(120,10)", "R.leave(75,10)", "R.enter(110,10)", "R.move(110,10)",
                        "R.drop(110,10)"}));
    // Makes the views let go of their targets, so that just the test's own reference remains to be
    // counted.
    left->setDropTarget(nullptr);
    right->setDropTarget(nullptr);
    EXPECT_EQ(leftTarget->getReferenceCount(), 1);
}

TEST_F(DropTargetTest, theFrameKeepsOneDropTargetAndOtherContainersMakeNewOnes)
{
    EXPECT_EQ(frame->getDropTarget().get(), frame->getDropTarget().get());
    auto* container = add<CViewContainer>(frame, CRect(0, 0, 50, 50));
    // Both targets are held at the same time; if the first were freed, the second could get its
    // address and look like the same one.
    auto first = container->getDropTarget();
    auto second = container->getDropTarget();
    EXPECT_NE(first.get(), second.get());
}

TEST_F(DropTargetTest, nestedContainersPassTheDragOnInLocalCoordinates)
{
    auto* outer = add<CViewContainer>(frame, CRect(20, 20, 120, 120));
    auto* view = add<CView>(outer, CRect(10, 10, 30, 30));
    auto target = adoptNew<RecordingDropTarget>(&log, "V");
    view->setDropTarget(target);
    DragEventData data;
    // 35 less the outer container's 20 gives 15, which is within the view's 10 to 30. The target
    // gets (15,15), the position in the space of the view's parent, and not (5,5) from the view's
    // own corner.
    data.pos = CPoint(35, 35);
    EXPECT_EQ(frame->platformDragEnter(data), DragOperation::Move);
    frame->platformDragLeave(data);
    // The inner container's target treats an enter as a move, and its parent then
    // asks it for the move as well.
    EXPECT_EQ(log, (Log{"V.enter(15,15)", "V.move(15,15)", "V.move(15,15)", "V.leave(15,15)"}));
    view->setDropTarget(nullptr);
}

} // namespace
} // namespace LYRGUI::TestPlatform
