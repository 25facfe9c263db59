// A view's listeners: registration and the mouse listeners' calls.
#include "lyrgui/lib/cview.h"

#include "lyrgui/lib/cviewimpl.h"

namespace LYRGUI {

void CView::registerViewListener(IViewListener* listener)
{
    if (!pImpl->viewListeners)
        pImpl->viewListeners = std::make_unique<ListenerList<IViewListener>>();
    pImpl->viewListeners->add(listener);
}

void CView::unregisterViewListener(IViewListener* listener)
{
    if (pImpl->viewListeners)
        pImpl->viewListeners->remove(listener);
}

void CView::registerViewEventListener(IViewEventListener* listener)
{
    if (!pImpl->viewEventListeners)
        pImpl->viewEventListeners = std::make_unique<ListenerList<IViewEventListener>>();
    pImpl->viewEventListeners->add(listener);
}

void CView::unregisterViewEventListener(IViewEventListener* listener)
{
    if (pImpl->viewEventListeners)
        pImpl->viewEventListeners->remove(listener);
}

void CView::registerViewMouseListener(IViewMouseListener* listener)
{
    if (!pImpl->viewMouseListener)
        pImpl->viewMouseListener = std::make_unique<ListenerList<IViewMouseListener>>();
    pImpl->viewMouseListener->add(listener);
}

void CView::unregisterViewMouseListener(IViewMouseListener* listener)
{
    if (pImpl->viewMouseListener)
        pImpl->viewMouseListener->remove(listener);
}

MouseEventResult CView::callMouseListeners(MouseListenerCall kind, CPoint pos,
                                           CButtonState buttons)
{
    MouseEventResult result = kMouseEventNotHandled;
    if (!pImpl->viewMouseListener)
        return result;
    pImpl->viewMouseListener->forEachReverse([&](IViewMouseListener* listener) {
        MouseEventResult r = kMouseEventNotImplemented;
        switch (kind) {
        case kMouseListenerDown:
            r = listener->onViewMouseDown(this, pos, buttons);
            break;
        case kMouseListenerMoved:
            r = listener->onViewMouseMoved(this, pos, buttons);
            break;
        case kMouseListenerUp:
            r = listener->onViewMouseUp(this, pos, buttons);
            break;
        case kMouseListenerCancel:
            r = listener->onViewMouseCancel(this);
            break;
        }
        if (r != kMouseEventNotImplemented && r != kMouseEventNotHandled) {
            result = r;
            return true;
        }
        return false;
    });
    return result;
}

void CView::callMouseListenersEnteredExited(bool entered)
{
    if (!pImpl->viewMouseListener)
        return;
    pImpl->viewMouseListener->forEachReverse([&](IViewMouseListener* listener) {
        if (entered)
            listener->onViewMouseEntered(this);
        else
            listener->onViewMouseExited(this);
        return false;
    });
}

} // namespace LYRGUI
