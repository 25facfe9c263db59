// The frame's event dispatch: keyboard hooks, mouse observers, the modal view, the
// focus chain, mouse capture and the bookkeeping of the views under the mouse.
#include <algorithm>
#include <utility>

#include "lyrgui/lib/assertion.h"
#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/cframeimpl.h"
#include "lyrgui/lib/controlqueries.h"

namespace LYRGUI {
namespace {

bool isUsable(const CView& view) { return view.isVisible() && view.getMouseEnabled(); }

bool isHandled(MouseEventResult result)
{
    return result != kMouseEventNotImplemented && result != kMouseEventNotHandled;
}

// A content point in the coordinates of the view's own rectangle.
CPoint toViewSpace(const CView& view, const CPoint& content)
{
    return view.getGlobalTransform(true).inverted().transform(content);
}

} // namespace

CFrame::EventHandlingScope::EventHandlingScope(CFrame& frame)
    : frame(frame), previous(frame.pImpl->inEventHandling)
{
    frame.pImpl->inEventHandling = true;
}

CFrame::EventHandlingScope::~EventHandlingScope() noexcept
{
    Impl* impl = frame.pImpl;
    if (!impl)
        return;
    FRAME_ASSERT(impl->inEventHandling == true, "impl.inEventHandling == true", nullptr);
    impl->inEventHandling = previous;
    auto functions = std::move(impl->deferredFunctions);
    impl->deferredFunctions.clear();
    for (auto& function : functions) {
        if (function)
            function();
    }
}

bool CFrame::inEventHandling() const { return pImpl && pImpl->inEventHandling; }

bool CFrame::deferUntilEventEnd(std::function<void()>&& function)
{
    if (!inEventHandling())
        return false;
    pImpl->deferredFunctions.push_back(std::move(function));
    return true;
}

bool CFrame::deferUntilEventEnd(const std::function<void()>& function)
{
    if (!inEventHandling())
        return false;
    pImpl->deferredFunctions.push_back(function);
    return true;
}

CPoint CFrame::toContent(const CPoint& where) const
{
    return getTransform().inverted().transform(where);
}

void CFrame::dispatchAsView(Event& event) { CView::dispatchEvent(event); }

void CFrame::platformOnEvent(Event& event) { dispatchEvent(event); }

void CFrame::dispatchEvent(Event& event)
{
    if (!pImpl)
        return;
    // Held across the scope too: a handler or a deferred function may close the
    // editor, and the scope still reads the frame when it closes.
    SharedPointer<CFrame> self(this);
    EventHandlingScope scope(*this);
    InvalidRectCollector collector(this);
    switch (event.type) {
    case EventType::MouseDown:
        dispatchMouseDownEvent(static_cast<MouseButtonEvent&>(event));
        break;
    case EventType::MouseMove:
        dispatchMouseMoveEvent(static_cast<MouseButtonEvent&>(event));
        break;
    case EventType::MouseUp:
        dispatchMouseUpEvent(static_cast<MouseButtonEvent&>(event));
        break;
    case EventType::MouseEnter:
        break;
    case EventType::MouseExit: {
        auto& exit = static_cast<PointerEvent&>(event);
        if (!getMouseDownView()) {
            clearMouseViews(exit.mousePosition, exit.modifiers, true);
            if (SharedPointer<CTooltipSupport> tooltips = pImpl->tooltipSupport)
                tooltips->hideTooltip();
        }
        event.consume();
        break;
    }
    case EventType::MouseWheel:
    case EventType::ZoomGesture: {
        auto& positioned = static_cast<PositionEvent&>(event);
        const CPoint where = positioned.mousePosition;
        if (SharedPointer<CView> modal = getModalView()) {
            positioned.mousePosition = toContent(where);
            modal->dispatchEvent(event);
        } else {
            dispatchAsView(event);
        }
        // The content under the pointer may have moved.
        PointerEvent check;
        Event::init(check);
        check.mousePosition = where;
        check.modifiers = positioned.modifiers;
        checkMouseViews(check);
        break;
    }
    case EventType::KeyUp:
    case EventType::KeyDown:
        dispatchKeyboardEvent(static_cast<KeyboardEvent&>(event));
        break;
    case EventType::MouseCancel:
    case EventType::Unknown:
        if (SharedPointer<CView> modal = getModalView())
            modal->dispatchEvent(event);
        else
            dispatchAsView(event);
        break;
    }
}

void CFrame::dispatchMouseDownEvent(MouseButtonEvent& event)
{
    const CPoint where = event.mousePosition;
    const CPoint content = toContent(where);
    if (SharedPointer<CTooltipSupport> tooltips = pImpl->tooltipSupport)
        tooltips->onMouseDown(content);

    event.mousePosition = content;
    notifyMouseObservers(event);
    if (event.isConsumed())
        return;
    event.mousePosition = where;
    setMouseDownView(nullptr);

    // Any click ends text editing before it is routed.
    if (isTextEditView(pImpl->focusView))
        setFocusView(nullptr);

    SharedPointer<CView> modal = getModalView();
    if (!modal) {
        dispatchAsView(event);
        return;
    }
    if (!isUsable(*modal))
        return;
    event.mousePosition = content;
    if (isHandled(modal->callMouseListeners(kMouseListenerDown, content,
                                            mouseEventToButtonState(event)))) {
        event.consume();
        return;
    }
    modal->dispatchEvent(event);
    if (event.isConsumed())
        setMouseDownView(modal);
}

void CFrame::dispatchMouseMoveEvent(MouseButtonEvent& event)
{
    const CPoint where = event.mousePosition;
    const CPoint content = toContent(where);
    if (SharedPointer<CTooltipSupport> tooltips = pImpl->tooltipSupport)
        tooltips->onMouseMoved(content);
    checkMouseViews(event);

    event.mousePosition = content;
    notifyMouseObservers(event);
    if (event.isConsumed())
        return;
    event.mousePosition = where;

    if (SharedPointer<CView> modal = getModalView()) {
        if (isUsable(*modal)) {
            event.mousePosition = content;
            if (isHandled(modal->callMouseListeners(kMouseListenerMoved, content,
                                                    mouseEventToButtonState(event)))) {
                event.consume();
                return;
            }
            modal->dispatchEvent(event);
        }
    } else {
        dispatchAsView(event);
    }
    if (event.isConsumed())
        return;

    // Hovering: the views under the mouse, innermost first, each in its own space.
    event.buttonState = 0;
    const ViewList views = pImpl->mouseViews;
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        CView* view = it->get();
        if (view->asViewContainer()) {
            CView* parent = view->getParentView();
            event.mousePosition = parent ? toViewSpace(*parent, content) : content;
        } else {
            event.mousePosition = toViewSpace(*view, content);
        }
        view->dispatchEvent(event);
        if (event.isConsumed())
            break;
    }
}

void CFrame::dispatchMouseUpEvent(MouseButtonEvent& event)
{
    notifyMouseObservers(event);
    if (!event.isConsumed()) {
        if (SharedPointer<CView> modal = getModalView()) {
            if (isUsable(*modal)) {
                const CPoint content = toContent(event.mousePosition);
                event.mousePosition = content;
                if (isHandled(modal->callMouseListeners(kMouseListenerUp, content,
                                                        mouseEventToButtonState(event))))
                    event.consume();
                else
                    modal->dispatchEvent(event);
                // The modal view has had the up of its gesture: ending the capture must
                // not send it a cancel and a second up as well.
                if (getMouseDownView() == modal.get())
                    clearMouseDownView();
            }
        } else {
            dispatchAsView(event);
        }
    }
    setMouseDownView(nullptr);
}

void CFrame::dispatchKeyboardEvent(KeyboardEvent& event)
{
    pImpl->keyboardHooks.forEachReverse([&](IKeyboardHook* hook) {
        hook->onKeyboardEvent(event, this);
        return event.isConsumed();
    });
    if (event.isConsumed())
        return;

    if (CView* focus = pImpl->focusView) {
        // The whole chain is held: a handler may take any of it out of the tree.
        ViewList chain;
        chain.emplace_back(focus);
        for (CView* parent = focus->getParentView(); parent && parent != this;
             parent = parent->getParentView())
            chain.emplace_back(parent);
        for (const auto& view : chain) {
            if (!view->getMouseEnabled())
                continue;
            view->dispatchEvent(event);
            if (event.isConsumed())
                return;
        }
    }

    if (SharedPointer<CView> modal = getModalView()) {
        modal->dispatchEvent(event);
        if (event.isConsumed())
            return;
    }

    if (event.type == EventType::KeyDown && event.virt == VirtualKey::Tab &&
        (event.modifiers == 0 || event.modifiers == ModifierKey::Shift)) {
        if (focusNextView(pImpl->focusView, event.modifiers == ModifierKey::Shift))
            event.consume();
    }
}

void CFrame::notifyMouseObservers(MouseButtonEvent& event)
{
    pImpl->mouseObservers.forEach(
        [&](IMouseObserver* observer) { observer->onMouseEvent(event, this); });
}

void CFrame::notifyMouseEntered(CView* view)
{
    view->callMouseListenersEnteredExited(true);
    pImpl->mouseObservers.forEach(
        [&](IMouseObserver* observer) { observer->onMouseEntered(view, this); });
}

void CFrame::notifyMouseExited(CView* view)
{
    pImpl->mouseObservers.forEach(
        [&](IMouseObserver* observer) { observer->onMouseExited(view, this); });
    view->callMouseListenersEnteredExited(false);
}

void CFrame::sendMouseEnter(CView* view, const PointerEvent& trigger)
{
    SharedPointer<CView> hold(view);
    PointerEvent enter;
    Event::init(enter);
    enter.type = EventType::MouseEnter;
    enter.modifiers = trigger.modifiers;
    enter.buttonState = trigger.buttonState;
    enter.mousePosition = toViewSpace(*view, toContent(trigger.mousePosition));
    view->dispatchEvent(enter);
    notifyMouseEntered(view);
}

void CFrame::sendMouseExit(CView* view, const PointerEvent& trigger)
{
    SharedPointer<CView> hold(view);
    PointerEvent exit;
    Event::init(exit);
    exit.type = EventType::MouseExit;
    exit.modifiers = trigger.modifiers;
    exit.buttonState = trigger.buttonState;
    exit.mousePosition = toViewSpace(*view, toContent(trigger.mousePosition));
    view->dispatchEvent(exit);
    notifyMouseExited(view);
}

namespace {

void eraseAll(CViewContainer::ViewList& list, CView* view)
{
    list.erase(std::remove_if(list.begin(), list.end(),
                              [view](const SharedPointer<CView>& v) { return v.get() == view; }),
               list.end());
}

} // namespace

void CFrame::checkMouseViews(const PointerEvent& event)
{
    if (!pImpl || getMouseDownView())
        return;
    const CPoint where = event.mousePosition;
    constexpr uint32_t options = kGetViewDeep | kGetViewMouseEnabled | kGetViewIncludeContainers;
    SharedPointer<CView> view;
    if (CView* modal = getModalView()) {
        const CPoint content = toContent(where);
        if (modal->getViewRect().contains(content)) {
            if (CViewContainer* container = modal->asViewContainer())
                view = container->getViewAt(content, options);
            else
                view = modal;
        }
    } else {
        view = CViewContainer::getViewAt(where, options);
    }

    auto& mouseViews = pImpl->mouseViews;
    SharedPointer<CView> last = mouseViews.empty() ? nullptr : mouseViews.back();
    if (view == last)
        return;

    SharedPointer<CTooltipSupport> tooltips = pImpl->tooltipSupport;
    if (tooltips && last)
        tooltips->onMouseExited(last);
    if (!view || view.get() == this) {
        clearMouseViews(where, event.modifiers, true);
        return;
    }
    if (tooltips)
        tooltips->onMouseEntered(view);

    if (last && !last->asViewContainer()) {
        sendMouseExit(last, event);
        eraseAll(mouseViews, last);
    }
    while (!mouseViews.empty()) {
        SharedPointer<CView> entry = mouseViews.back();
        if (entry == view)
            return;
        if (CViewContainer* container = entry->asViewContainer();
            container && container->isChild(view, true))
            break;
        sendMouseExit(entry, event);
        eraseAll(mouseViews, entry);
    }

    ViewList joined;
    if (!mouseViews.empty()) {
        CView* ancestor = mouseViews.back();
        for (CView* parent = view->getParentView(); parent && parent != ancestor && parent != this;
             parent = parent->getParentView())
            joined.emplace(joined.begin(), parent);
    } else {
        for (CView* parent = view->getParentView(); parent && parent != this;
             parent = parent->getParentView())
            joined.emplace(joined.begin(), parent);
    }
    joined.push_back(view);
    mouseViews.insert(mouseViews.end(), joined.begin(), joined.end());
    for (const auto& entry : joined)
        sendMouseEnter(entry, event);
}

void CFrame::clearMouseViews(const CPoint& where, uint32_t modifiers, bool sendExit)
{
    if (!pImpl)
        return;
    // Taken out first: the exit handlers may look at the views under the mouse.
    const ViewList views = std::move(pImpl->mouseViews);
    pImpl->mouseViews.clear();
    SharedPointer<CTooltipSupport> tooltips = pImpl->tooltipSupport;
    const CPoint content = toContent(where);
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        CView* view = it->get();
        if (sendExit) {
            PointerEvent exit;
            Event::init(exit);
            exit.type = EventType::MouseExit;
            exit.modifiers = modifiers;
            exit.mousePosition = toViewSpace(*view, content);
            view->dispatchEvent(exit);
        }
        if (tooltips)
            tooltips->onMouseExited(view);
        notifyMouseExited(view);
    }
}

void CFrame::removeFromMouseViews(CView* view)
{
    if (!pImpl)
        return;
    auto& mouseViews = pImpl->mouseViews;
    const auto first = std::find_if(mouseViews.begin(), mouseViews.end(),
                                    [view](const SharedPointer<CView>& v) { return v.get() == view; });
    if (first == mouseViews.end())
        return;
    const ViewList removed(first, mouseViews.end());
    mouseViews.erase(first, mouseViews.end());
    SharedPointer<CTooltipSupport> tooltips = pImpl->tooltipSupport;
    for (const auto& entry : removed) {
        if (tooltips)
            tooltips->onMouseExited(entry);
        notifyMouseExited(entry);
    }
}

const CViewContainer::ViewList& CFrame::getMouseViews() const
{
    static const ViewList none;
    return pImpl ? pImpl->mouseViews : none;
}

} // namespace LYRGUI
