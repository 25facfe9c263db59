// How a container routes events, keyboard focus and drags to its children.
#include "lyrgui/lib/controlqueries.h"
#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/cviewcontainer.h"
#include "lyrgui/lib/cviewcontainerdroptarget.h"
#include "lyrgui/lib/idroptarget.h"

namespace LYRGUI {
namespace {

// The event's position in the container's local space for the dispatch to the
// children, given back on every way out.
class LocalPosition {
public:
    // Takes a point that is already converted, since the event's own position is overwritten here.
    LocalPosition(PositionEvent& event, const CPoint& local)
        : event(event), saved(event.mousePosition)
    {
        event.mousePosition = local;
    }
    ~LocalPosition() noexcept { event.mousePosition = saved; }
    LocalPosition(const LocalPosition&) = delete;
    LocalPosition& operator=(const LocalPosition&) = delete;

private:
    PositionEvent& event;
    CPoint saved;
};

// Two answers mean the event was left alone; any other, including the no-more-events ones, counts
// as handled.
bool isHandled(MouseEventResult result)
{
    return result != kMouseEventNotImplemented && result != kMouseEventNotHandled;
}

// A handled answer consumes; the no-more-events answer also asks for no follow-ups.
bool takeResult(MouseEventResult result, Event& event)
{
    if (!isHandled(result))
        return false;
    event.consume();
    if (result == kMouseMoveEventHandledButNoMoreEvents)
        event.flags |= EventFlags::NoFollowUpEvents;
    return true;
}

} // namespace

void CViewContainer::onMouseDownEvent(MouseButtonEvent& event)
{
    const CButtonState buttons = mouseEventToButtonState(event);
    CPoint where = event.mousePosition;
    // The container's own handler goes first, with the parent's coordinates; if it handles the
    // press, the children never see it.
    if (takeResult(onMouseDown(where, buttons), event))
        return;

    const CPoint local = toLocal(event.mousePosition);
    LocalPosition position(event, local);
    CFrame* frame = getFrame();
    CView* const oldFocus = frame ? frame->getFocusView() : nullptr;
    // The children stay referenced through the walk, whatever their handlers remove.
    const ViewList children = getChildren();
    // Walks from the end of the list, the topmost child, towards the front.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        CView* child = it->get();
        if (!child || !child->isVisible() || !child->getMouseEnabled() ||
            !child->hitTestEvent(local, event))
            continue;
        // A modifier click that the control acts on ends the press here: the child is neither
        // focused nor remembered.
        if (event.modifiers != 0 && isControlView(child) &&
            controlModifierClick(child, buttons) != 0) {
            event.consume();
            return;
        }
        if (takeResult(child->callMouseListeners(kMouseListenerDown, local, buttons), event))
            return;
        child->dispatchEvent(event);
        if (event.isConsumed()) {
            // A child removed by its own handling is neither focused nor remembered.
            if (isChild(child, false)) {
                // Read again, as the handler may have detached the container. The focus moves only
                // if it is still where it was before the press, so a handler that set the focus
                // itself keeps its choice.
                frame = getFrame();
                if (child->wantsFocus() && frame && frame->getFocusView() == oldFocus &&
                    isControlView(child))
                    frame->setFocusView(child);
                // A child that wants no follow-ups is not remembered by this press, as moves and
                // the release are routed to the remembered child.
                if (!(event.flags & EventFlags::NoFollowUpEvents))
                    setMouseDownView(child);
            }
            return;
        }
        // An opaque child ends the walk even when it left the event unhandled; a transparent one
        // lets it through to the child below.
        if (!child->getTransparency())
            return;
    }
}

void CViewContainer::onMouseMoveEvent(MouseButtonEvent& event)
{
    const CButtonState buttons = mouseEventToButtonState(event);
    CPoint where = event.mousePosition;
    if (takeResult(onMouseMoved(where, buttons), event))
        return;
    // Moves go only to the child remembered from the press, with no new hit test, so a drag that
    // leaves the child's area still reaches it.
    CView* mouseDownView = getMouseDownView();
    if (!mouseDownView)
        return;
    SharedPointer<CView> hold(mouseDownView);
    const CPoint local = toLocal(event.mousePosition);
    LocalPosition position(event, local);
    if (takeResult(mouseDownView->callMouseListeners(kMouseListenerMoved, local, buttons), event))
        return;
    mouseDownView->dispatchEvent(event);
}

void CViewContainer::onMouseUpEvent(MouseButtonEvent& event)
{
    const CButtonState buttons = mouseEventToButtonState(event);
    CPoint where = event.mousePosition;
    if (isHandled(onMouseUp(where, buttons))) {
        event.consume();
        return;
    }
    CView* mouseDownView = getMouseDownView();
    if (!mouseDownView)
        return;
    SharedPointer<CView> hold(mouseDownView);
    const CPoint local = toLocal(event.mousePosition);
    LocalPosition position(event, local);
    if (isHandled(mouseDownView->callMouseListeners(kMouseListenerUp, local, buttons))) {
        event.consume();
        return;
    }
    mouseDownView->dispatchEvent(event);
    // Comes after the dispatch, so the child is still the remembered one while it handles the
    // release.
    clearMouseDownView();
}

void CViewContainer::onMouseCancelEvent(Event& event)
{
    CView* mouseDownView = getMouseDownView();
    if (!mouseDownView)
        return;
    SharedPointer<CView> hold(mouseDownView);
    // A cancel has no position or buttons, so the listeners get defaults. Their answer is ignored
    // and the child's own handler runs as well.
    mouseDownView->callMouseListeners(kMouseListenerCancel, CPoint(), 0);
    mouseDownView->dispatchEvent(event);
    clearMouseDownView();
}

void CViewContainer::onMouseWheelEvent(MouseWheelEvent& event) { dispatchToViewUnderMouse(event); }

void CViewContainer::onZoomGestureEvent(ZoomGestureEvent& event)
{
    dispatchToViewUnderMouse(event);
}

void CViewContainer::dispatchToViewUnderMouse(PositionEvent& event)
{
    const CPoint local = toLocal(event.mousePosition);
    LocalPosition position(event, local);
    const ViewList children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        CView* child = it->get();
        // Looks at the mouseable area alone, so a hit-test path set on the child plays no part
        // here.
        if (!child->isVisible() || !child->getMouseEnabled() ||
            !child->getMouseableArea().contains(local))
            continue;
        child->dispatchEvent(event);
        if (!child->getTransparency() || event.isConsumed())
            break;
    }
}

CView* CViewContainer::getMouseDownView() const
{
    CView* view = nullptr;
    if (!readAttribute(ViewAttribute::kMouseDownView, view))
        return nullptr;
    return view;
}

void CViewContainer::setMouseDownView(CView* view)
{
    CView* old = getMouseDownView();
    if (old && old != view) {
        SharedPointer<CView> hold(old);
        if (CViewContainer* container = old->asViewContainer()) {
            // A nested container is not sent the cancel itself; it drops its own remembered child
            // the same way, down to the innermost view.
            container->setMouseDownView(nullptr);
        } else {
            Event cancel;
            Event::init(cancel);
            cancel.type = EventType::MouseCancel;
            old->dispatchEvent(cancel);
            if (!cancel.isConsumed()) {
                // A view that does not consume the cancel gets a release as well, placed outside
                // it: with its top left at (30, 40), the release is at (20, 30).
                MouseButtonEvent up;
                Event::init(up);
                up.type = EventType::MouseUp;
                up.mousePosition = old->getViewRect().getTopLeft() - CPoint(10., 10.);
                old->dispatchEvent(up);
            }
        }
    }
    // Tested after the old child's handlers have run, as they may have removed the new one. Null,
    // or a view that is no child, leaves nothing remembered.
    if (view && isChild(view, false))
        writeAttribute(ViewAttribute::kMouseDownView, view);
    else
        eraseAttribute(ViewAttribute::kMouseDownView);
}

void CViewContainer::clearMouseDownView() { eraseAttribute(ViewAttribute::kMouseDownView); }

bool CViewContainer::focusNextView(CView* oldFocus, bool reverse)
{
    CFrame* frame = getFrame();
    if (!frame)
        return false;
    // The walk starts at the old focus view's place; the list is read afresh at each step
    // and the child in hand held, whatever its handlers change.
    const ViewList& children = getChildren();
    std::size_t start = reverse ? children.size() : 0;
    // The old focus view itself is skipped in both directions. With four children and the old
    // focus at index 1, forward visits 2 and 3, and reverse visits only 0. A view that is no
    // direct child ends the search.
    if (oldFocus) {
        start = indexOfChild(oldFocus);
        if (start == children.size())
            return false;
        if (!reverse)
            ++start;
    }
    const auto visit = [&](std::size_t index) {
        const SharedPointer<CView> child = children[index];
        if (child->wantsFocus() && child->getMouseEnabled() && child->isVisible()) {
            frame->setFocusView(child.get());
            return true;
        }
        // A container that does not take the focus itself is searched from its first child, or
        // from its last in reverse.
        if (CViewContainer* container = child->asViewContainer())
            return container->focusNextView(nullptr, reverse);
        return false;
    };
    if (reverse) {
        for (std::size_t i = start; i-- > 0;) {
            // Handlers run by an earlier visit may have shortened the list, so the index is
            // checked before each use.
            if (i < children.size() && visit(i))
                return true;
        }
    } else {
        for (std::size_t i = start; i < children.size(); ++i) {
            if (visit(i))
                return true;
        }
    }
    return false;
}

SharedPointer<IDropTarget> CViewContainer::getDropTarget()
{
    // The frame reuses one stored target across calls, so its record of the current child carries
    // over.
    if (static_cast<CView*>(getFrame()) == this) {
        IDropTarget* own = nullptr;
        if (!readAttribute(ViewAttribute::kFrameDropTarget, own) || !own) {
            // The attribute keeps the creation reference until the frame goes.
            own = new CViewContainerDropTarget(this);
            writeAttribute(ViewAttribute::kFrameDropTarget, own);
        }
        return SharedPointer<IDropTarget>(own);
    }
    if (auto target = CView::getDropTarget())
        return target;
    // The caller's pointer takes over the creation reference and is the sole owner, whereas the
    // frame's target above gains a second reference.
    return SharedPointer<IDropTarget>::adopt(new CViewContainerDropTarget(this));
}

} // namespace LYRGUI
