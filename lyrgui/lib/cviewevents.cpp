// A view's events: dispatch to the typed handlers, hit tests, keys and focus.
#include "lyrgui/lib/cview.h"

#include "lyrgui/lib/cgraphicspath.h"
#include "lyrgui/lib/cviewimpl.h"

namespace LYRGUI {

void CView::dispatchEvent(Event& event)
{
    // Listeners come before the view's own handler, and an event they consume does not reach it.
    if (pImpl->viewEventListeners) {
        pImpl->viewEventListeners->forEachReverse([&](IViewEventListener* listener) {
            listener->onViewEvent(this, event);
            return event.isConsumed();
        });
        if (event.isConsumed())
            return;
    }
    // The casts go by the type alone, so a sender must build the class that belongs to it: a
    // MouseUp, for example, has to be a MouseButtonEvent.
    switch (event.type) {
    case EventType::MouseDown:
        onMouseDownEvent(static_cast<MouseButtonEvent&>(event));
        break;
    case EventType::MouseMove:
        onMouseMoveEvent(static_cast<MouseButtonEvent&>(event));
        break;
    case EventType::MouseUp:
        onMouseUpEvent(static_cast<MouseButtonEvent&>(event));
        break;
    case EventType::MouseCancel:
        onMouseCancelEvent(event);
        break;
    case EventType::MouseEnter:
        onMouseEnterEvent(static_cast<PointerEvent&>(event));
        break;
    case EventType::MouseExit:
        onMouseExitEvent(static_cast<PointerEvent&>(event));
        break;
    case EventType::MouseWheel:
        onMouseWheelEvent(static_cast<MouseWheelEvent&>(event));
        break;
    case EventType::ZoomGesture:
        onZoomGestureEvent(static_cast<ZoomGestureEvent&>(event));
        break;
    case EventType::KeyUp:
    case EventType::KeyDown:
        onKeyboardEvent(static_cast<KeyboardEvent&>(event));
        break;
    case EventType::Unknown:
        VIEW_ASSERT(false, "false", nullptr);
        break;
    }
}

void CView::onMouseDownEvent(MouseButtonEvent& event)
{
    // The handler takes the point by non-const reference; the copy keeps its changes out of the
    // event.
    CPoint where = event.mousePosition;
    const MouseEventResult result = onMouseDown(where, mouseEventToButtonState(event));
    if (result == kMouseEventHandled) {
        event.consume();
    } else if (result == kMouseDownEventHandledButNoMoreEvents) {
        event.consume();
        // Besides being consumed, the event tells a containing view not to remember this one for
        // the moves and release that follow.
        event.flags |= EventFlags::NoFollowUpEvents;
    }
}

void CView::onMouseMoveEvent(MouseButtonEvent& event)
{
    CPoint where = event.mousePosition;
    const MouseEventResult result = onMouseMoved(where, mouseEventToButtonState(event));
    if (result == kMouseEventHandled) {
        event.consume();
    } else if (result == kMouseMoveEventHandledButNoMoreEvents) {
        event.consume();
        event.flags |= EventFlags::NoFollowUpEvents;
    }
}

void CView::onMouseUpEvent(MouseButtonEvent& event)
{
    CPoint where = event.mousePosition;
    // Unlike for a press or a move, only the plain handled answer counts here.
    if (onMouseUp(where, mouseEventToButtonState(event)) == kMouseEventHandled)
        event.consume();
}

void CView::onMouseCancelEvent(Event& event)
{
    if (onMouseCancel() == kMouseEventHandled)
        event.consume();
}

void CView::onMouseEnterEvent(PointerEvent& event)
{
    CPoint where = event.mousePosition;
    if (onMouseEntered(where, mouseEventToButtonState(event)) == kMouseEventHandled)
        event.consume();
}

void CView::onMouseExitEvent(PointerEvent& event)
{
    CPoint where = event.mousePosition;
    if (onMouseExited(where, mouseEventToButtonState(event)) == kMouseEventHandled)
        event.consume();
}

void CView::onMouseWheelEvent(MouseWheelEvent& event)
{
    CButtonState buttons = modifiersToButtonState(event.modifiers);
    if (event.wheelFlags & WheelFlags::InvertedDirection)
        buttons |= CButtonState::kWheelInverted;
    // Each axis with a delta gets its own call, and either one can consume the event; a handled X
    // call does not stop the Y call. Deltas of 0 and 1.5 give a single call, for the Y axis with
    // 1.5.
    if (event.deltaX != 0. &&
        onWheel(event.mousePosition, kMouseWheelAxisX, static_cast<float>(event.deltaX), buttons))
        event.consume();
    if (event.deltaY != 0. &&
        onWheel(event.mousePosition, kMouseWheelAxisY, static_cast<float>(event.deltaY), buttons))
        event.consume();
}

void CView::onZoomGestureEvent(ZoomGestureEvent&) {}

void CView::setMouseEnabled(bool state)
{
    // Setting the same state again tells nobody. On a real change the flag is set before the
    // listeners run, so they already read the new state.
    if (getMouseEnabled() == state)
        return;
    setViewFlag(kMouseEnabled, state);
    // The view is marked dirty because the background to show can depend on the state.
    if (getDisabledBackground())
        setDirty(true);
    pImpl->forEachViewListener(
        [&](IViewListener* l) { l->onViewMouseEnabledChanged(this, state); });
    if (pImpl->viewMouseListener)
        pImpl->viewMouseListener->forEach(
            [&](IViewMouseListener* l) { l->onViewMouseEnabledChanged(this, state); });
}

void CView::setMouseableArea(const CRect& rect)
{
    // An area equal to the view's rectangle is not stored: with the flag off, getMouseableArea
    // answers with the current view rectangle, so the area follows the view when that changes.
    if (rect == pImpl->viewRect) {
        setViewFlag(kHasMouseableArea, false);
        eraseAttribute(ViewAttribute::kMouseableArea);
    } else {
        setViewFlag(kHasMouseableArea, true);
        writeAttribute(ViewAttribute::kMouseableArea, rect);
    }
}

// The defaults from here on leave the event unhandled, so it stays unconsumed and a container can
// offer a press to the child beneath if this view is transparent.
MouseEventResult CView::onMouseDown(CPoint&, const CButtonState&) { return kMouseEventNotImplemented; }

MouseEventResult CView::onMouseUp(CPoint&, const CButtonState&) { return kMouseEventNotImplemented; }

MouseEventResult CView::onMouseMoved(CPoint&, const CButtonState&) { return kMouseEventNotImplemented; }

MouseEventResult CView::onMouseCancel() { return kMouseEventNotImplemented; }

MouseEventResult CView::onMouseEntered(CPoint&, const CButtonState&) { return kMouseEventNotImplemented; }

MouseEventResult CView::onMouseExited(CPoint&, const CButtonState&) { return kMouseEventNotImplemented; }

bool CView::onWheel(const CPoint&, CMouseWheelAxis, float, const CButtonState&) { return false; }

bool CView::hitTest(const CPoint& where, const CButtonState&)
{
    // A hit-test path takes the place of the mouseable area. It is tested relative to the view's
    // top left corner: for a view at (10, 20), the point (15, 26) becomes (5, 6).
    if (CGraphicsPath* path = getHitTestPath()) {
        CPoint local = where;
        local -= pImpl->viewRect.getTopLeft();
        return path->hitTest(local, false, nullptr);
    }
    return getMouseableArea().contains(where);
}

bool CView::hitTestEvent(const CPoint& where, const Event& event)
{
    switch (event.type) {
    case EventType::MouseDown:
    case EventType::MouseMove:
    case EventType::MouseUp:
        return hitTest(where, mouseEventToButtonState(static_cast<const MouseButtonEvent&>(event)));
    case EventType::MouseEnter:
    case EventType::MouseExit:
        return hitTest(where, mouseEventToButtonState(static_cast<const PointerEvent&>(event)));
    default:
        // For other events, such as a wheel turn, no button state is worked out and -1 is passed
        // in its place.
        return hitTest(where, -1);
    }
}

void CView::onKeyboardEvent(KeyboardEvent& event)
{
    const LegacyKeyCode keyCode = keyboardEventToKeyCode(event);
    // -1 means the key was not handled; any other answer, 0 included, consumes the event.
    int32_t result = -1;
    if (event.type == EventType::KeyUp) {
        result = onKeyUp(keyCode);
    } else if (event.type == EventType::KeyDown) {
        result = onKeyDown(keyCode);
    } else {
        VIEW_ASSERT(false, "false", nullptr);
        return;
    }
    if (result != -1)
        event.consume();
}

int32_t CView::onKeyDown(LegacyKeyCode) { return -1; }

int32_t CView::onKeyUp(LegacyKeyCode) { return -1; }

void CView::onFocusLost()
{
    // The listeners hear of the change only through this base method, so an override that does not
    // call it leaves them untold.
    pImpl->forEachViewListener([this](IViewListener* l) { l->onViewFocusLost(this); });
}

void CView::onFocusGained()
{
    pImpl->forEachViewListener([this](IViewListener* l) { l->onViewFocusGained(this); });
}

bool CView::wantsFocus() const { return hasViewFlag(kWantsFocus); }

void CView::setWantsFocus(bool state) { setViewFlag(kWantsFocus, state); }

CRect CView::getMouseableArea() const
{
    CRect area;
    // The flag is tested first, which spares views without an area of their own the attribute
    // lookup. A failed read also falls back to the view rectangle.
    if (hasViewFlag(kHasMouseableArea) && readAttribute(ViewAttribute::kMouseableArea, area))
        return area;
    return pImpl->viewRect;
}

} // namespace LYRGUI
