#include "lyrgui/lib/cview.h"

#include <cstring>
#include <unordered_map>
#include <vector>

#include "lyrgui/lib/animation/animator.h"
#include "lyrgui/lib/assertion.h"
#include "lyrgui/lib/cbitmap.h"
#include "lyrgui/lib/cdrawcontext.h"
#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/cgraphicspath.h"
#include "lyrgui/lib/controlqueries.h"
#include "lyrgui/lib/cviewcontainer.h"
#include "lyrgui/lib/idleviewupdater.h"
#include "lyrgui/lib/idroptarget.h"
#include "lyrgui/lib/listenerlist.h"

#define VIEW_ASSERT(cond, text, message)                                                          \
    do {                                                                                           \
        if (!(cond))                                                                               \
            ::LYRGUI::reportAssertion("lib/cview", LYRGUI_STRINGIFY(__LINE__), text, message);     \
    } while (false)

namespace LYRGUI {

const MessageId kMsgViewSizeChanged = "kMsgViewSizeChanged";
const MessageId kMsgNewFocusView = "kMsgNewFocusView";
const MessageId kMsgOldFocusView = "kMsgOldFocusView";

bool immediateInvalidation = false;

bool ViewAttribute::isReserved(CViewAttributeID id)
{
    switch (id) {
    case kBackground:
    case kDisabledBackground:
    case kDropTarget:
    case kHitTestPath:
    case kController:
    case kMouseDownView:
    case kFrameDropTarget:
        return true;
    default:
        return false;
    }
}

struct CView::Impl {
    std::unordered_map<CViewAttributeID, std::vector<uint8_t>> attributes;
    std::unique_ptr<ListenerList<IViewListener>> viewListeners;
    std::unique_ptr<ListenerList<IViewEventListener>> viewEventListeners;
    std::unique_ptr<ListenerList<IViewMouseListener>> viewMouseListener;
    CRect viewRect;
    uint32_t viewFlags{kMouseEnabled | kVisible};
    int32_t autosizeFlags{kAutosizeNone};
    CFrame* frame{nullptr};
    CView* parentView{nullptr};

    template <typename Proc>
    void forEachViewListener(Proc&& proc)
    {
        if (viewListeners)
            viewListeners->forEach(proc);
    }
};

namespace {

template <typename T>
T* readPointer(const CView& view, CViewAttributeID id)
{
    T* pointer = nullptr;
    uint32_t size = 0;
    if (view.getAttribute(id, sizeof(pointer), &pointer, size) && size == sizeof(pointer))
        return pointer;
    return nullptr;
}

} // namespace

CView::CView(const CRect& size) : pImpl(std::make_unique<Impl>()) { pImpl->viewRect = size; }

// A copy shares nothing that only its source owns: backgrounds and the hit-test
// path are retained through their setters, the drop target gets a reference of the
// copy's own, and neither the controller nor the pointers a container keeps into
// its own children are taken over.
CView::CView(const CView& other) : CBaseObject(other), pImpl(std::make_unique<Impl>())
{
    pImpl->viewRect = other.pImpl->viewRect;
    pImpl->viewFlags = other.pImpl->viewFlags &
                       ~(kIsAttached | kIsSubview | kHasBackground | kHasDisabledBackground |
                         kHasMouseableArea);
    pImpl->autosizeFlags = other.pImpl->autosizeFlags;
    setMouseableArea(other.getMouseableArea());
    setHitTestPath(other.getHitTestPath());
    setBackground(other.getBackground());
    setDisabledBackground(other.getDisabledBackground());
    for (const auto& [id, bytes] : other.pImpl->attributes) {
        if (!ViewAttribute::isReserved(id))
            pImpl->attributes[id] = bytes;
    }
    setDropTarget(readPointer<IDropTarget>(other, ViewAttribute::kDropTarget));
}

CView::~CView() noexcept = default;

void CView::beforeDelete()
{
    if (pImpl->viewListeners) {
        pImpl->viewListeners->forEach([this](IViewListener* l) { l->onViewWillDelete(this); });
        VIEW_ASSERT(pImpl->viewListeners->isEmpty(), "pImpl->viewListeners->empty ()",
                    "View listeners not empty");
    }
    if (pImpl->viewMouseListener)
        VIEW_ASSERT(pImpl->viewMouseListener->isEmpty(), "pImpl->viewMouseListener->empty ()",
                    "View mouse listeners not empty");
    VIEW_ASSERT(isAttached() == false, "isAttached () == false", "View is still attached");

    setHitTestPath(nullptr);
    setDropTarget(nullptr);
    setBackground(nullptr);
    setDisabledBackground(nullptr);
    setViewController(nullptr);
    pImpl->attributes.clear();
}

MessageResult CView::notify(CBaseObject*, MessageId) { return kMessageNotHandled; }

CBaseObject* CView::clone() const { return new CView(*this); }

void CView::draw(CDrawContext* context)
{
    if (CBitmap* background = getDrawBackground(); background && context)
        background->draw(context, getViewRect(), CPoint(), 1.f);
    setDirty(false);
}

void CView::drawUpdateRect(CDrawContext* context, const CRect&) { draw(context); }

bool CView::intersectsRect(const CRect& rect) const
{
    const CRect& r = pImpl->viewRect;
    return rect.right >= r.left && r.right >= rect.left && rect.bottom >= r.top &&
           r.bottom >= rect.top;
}

bool CView::isDirty() const { return hasViewFlag(kDirty); }

void CView::setDirty(bool state)
{
    if (!immediateInvalidation || !isAttached()) {
        setViewFlag(kDirty, state);
        return;
    }
    if (state) {
        if (asViewContainer()) {
            if (CView* parent = getParentView())
                parent->invalidateRect(getViewRect());
            else
                invalidateRect(getViewRect());
        } else {
            invalidateRect(getViewRect());
        }
    }
    setViewFlag(kDirty, false);
}

void CView::invalidateRect(const CRect& rect)
{
    if (!hasViewFlag(kIsAttached) || !hasViewFlag(kVisible))
        return;
    VIEW_ASSERT(pImpl->parentView, "pImpl->parentView", nullptr);
    if (pImpl->parentView)
        pImpl->parentView->invalidateRect(rect);
}

void CView::invalid()
{
    setDirty(false);
    invalidateRect(getViewRect());
}

void CView::setVisible(bool state)
{
    if (hasViewFlag(kVisible) == state)
        return;
    if (state) {
        setViewFlag(kVisible, true);
        invalid();
    } else {
        invalid();
        setViewFlag(kVisible, false);
    }
}

void CView::dispatchEvent(Event& event)
{
    if (pImpl->viewEventListeners) {
        pImpl->viewEventListeners->forEachReverse([&](IViewEventListener* listener) {
            listener->onViewEvent(this, event);
            return event.isConsumed();
        });
        if (event.isConsumed())
            return;
    }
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
    CPoint where = event.mousePosition;
    const MouseEventResult result = onMouseDown(where, mouseEventToButtonState(event));
    if (result == kMouseEventHandled) {
        event.consume();
    } else if (result == kMouseDownEventHandledButNoMoreEvents) {
        event.consume();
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
    if (getMouseEnabled() == state)
        return;
    setViewFlag(kMouseEnabled, state);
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
    if (rect == pImpl->viewRect) {
        setViewFlag(kHasMouseableArea, false);
        eraseAttribute(ViewAttribute::kMouseableArea);
    } else {
        setViewFlag(kHasMouseableArea, true);
        writeAttribute(ViewAttribute::kMouseableArea, rect);
    }
}

MouseEventResult CView::onMouseDown(CPoint&, const CButtonState&) { return kMouseEventNotImplemented; }
MouseEventResult CView::onMouseUp(CPoint&, const CButtonState&) { return kMouseEventNotImplemented; }
MouseEventResult CView::onMouseMoved(CPoint&, const CButtonState&) { return kMouseEventNotImplemented; }
MouseEventResult CView::onMouseCancel() { return kMouseEventNotImplemented; }
MouseEventResult CView::onMouseEntered(CPoint&, const CButtonState&) { return kMouseEventNotImplemented; }
MouseEventResult CView::onMouseExited(CPoint&, const CButtonState&) { return kMouseEventNotImplemented; }

bool CView::onWheel(const CPoint&, CMouseWheelAxis, float, const CButtonState&) { return false; }

bool CView::hitTest(const CPoint& where, const CButtonState&)
{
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
        return hitTest(where, -1);
    }
}

SharedPointer<IDropTarget> CView::getDropTarget()
{
    return SharedPointer<IDropTarget>(readPointer<IDropTarget>(*this, ViewAttribute::kDropTarget));
}

void CView::onKeyboardEvent(KeyboardEvent& event)
{
    const LegacyKeyCode keyCode = keyboardEventToKeyCode(event);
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

void CView::setViewRect(const CRect& rect, bool invalidate)
{
    if (rect == pImpl->viewRect)
        return;
    const CRect oldRect = pImpl->viewRect;
    if (invalidate && immediateInvalidation) {
        invalid();
        pImpl->viewRect = rect;
        setDirty(true);
    } else {
        pImpl->viewRect = rect;
        if (invalidate)
            setDirty(true);
    }
    if (CView* parent = getParentView())
        parent->notify(this, kMsgViewSizeChanged);
    pImpl->forEachViewListener([&](IViewListener* l) { l->onViewSizeChanged(this, oldRect); });
}

CRect CView::getVisibleViewRect() const
{
    if (CView* parent = getParentView()) {
        if (const CViewContainer* container = parent->asViewContainer())
            return container->getVisiblePartOfRect(getViewRect());
    }
    return CRect();
}

CPoint& CView::frameToLocal(CPoint& point) const
{
    if (CView* parent = getParentView())
        return parent->frameToLocal(point);
    return point;
}

CPoint& CView::localToFrame(CPoint& point) const
{
    if (CView* parent = getParentView())
        return parent->localToFrame(point);
    return point;
}

void CView::setAutosizeFlags(int32_t flags) { pImpl->autosizeFlags = flags; }

void CView::onFocusLost()
{
    pImpl->forEachViewListener([this](IViewListener* l) { l->onViewFocusLost(this); });
}

void CView::onFocusGained()
{
    pImpl->forEachViewListener([this](IViewListener* l) { l->onViewFocusGained(this); });
}

bool CView::wantsFocus() const { return hasViewFlag(kWantsFocus); }

void CView::setWantsFocus(bool state) { setViewFlag(kWantsFocus, state); }

void CView::setBackground(CBitmap* background)
{
    // The new one is retained before the old one goes: they may be the same bitmap.
    if (background)
        background->retain();
    if (hasViewFlag(kHasBackground)) {
        CBitmap* old = getBackground();
        eraseAttribute(ViewAttribute::kBackground);
        setViewFlag(kHasBackground, false);
        if (old)
            old->release();
    }
    if (background) {
        writeAttribute(ViewAttribute::kBackground, background);
        setViewFlag(kHasBackground, true);
    }
    if (getMouseEnabled())
        setDirty(true);
}

void CView::setDisabledBackground(CBitmap* background)
{
    if (background)
        background->retain();
    if (hasViewFlag(kHasDisabledBackground)) {
        CBitmap* old = getDisabledBackground();
        eraseAttribute(ViewAttribute::kDisabledBackground);
        setViewFlag(kHasDisabledBackground, false);
        if (old)
            old->release();
    }
    if (background) {
        writeAttribute(ViewAttribute::kDisabledBackground, background);
        setViewFlag(kHasDisabledBackground, true);
    }
    if (!getMouseEnabled())
        setDirty(true);
}

void CView::setTransparency(bool state)
{
    if (getTransparency() == state)
        return;
    setViewFlag(kTransparencyEnabled, state);
    setDirty(true);
}

void CView::setAlpha(float alpha)
{
    const float old = getAlpha();
    storeAlpha(alpha);
    if (old != alpha) {
        if (CView* parent = getParentView())
            parent->invalidateRect(getViewRect());
    }
}

bool CView::onAttached(CView* parent)
{
    if (isAttached())
        return false;
    VIEW_ASSERT(parent && parent->asViewContainer(), "parent->asViewContainer ()", nullptr);
    pImpl->parentView = parent;
    pImpl->frame = parent ? parent->getFrame() : nullptr;
    setViewFlag(kIsAttached, true);
    if (CFrame* frame = pImpl->frame)
        frame->onViewAdded(this);
    if (wantsIdle())
        IdleViewUpdater::add(this);
    pImpl->forEachViewListener([this](IViewListener* l) { l->onViewAttached(this); });
    return true;
}

bool CView::onRemoved(CView*)
{
    if (!isAttached())
        return false;
    if (wantsIdle())
        IdleViewUpdater::remove(this);
    pImpl->forEachViewListener([this](IViewListener* l) { l->onViewRemoved(this); });
    if (CFrame* frame = pImpl->frame)
        frame->onViewRemoved(this);
    pImpl->parentView = nullptr;
    pImpl->frame = nullptr;
    setViewFlag(kIsAttached, false);
    return true;
}

LYRGUIEditorInterface* CView::getEditor() const
{
    return pImpl->frame ? pImpl->frame->getEditorInterface() : nullptr;
}

void CView::storeFrame(CFrame* frame) { pImpl->frame = frame; }
void CView::setParentView(CView* parent) { pImpl->parentView = parent; }
const CRect& CView::getViewRect() const { return pImpl->viewRect; }
CFrame* CView::getFrame() const { return pImpl->frame; }
CView* CView::getParentView() const { return pImpl->parentView; }

CRect CView::getMouseableArea() const
{
    CRect area;
    if (hasViewFlag(kHasMouseableArea) && readAttribute(ViewAttribute::kMouseableArea, area))
        return area;
    return pImpl->viewRect;
}

AffineMatrix CView::getGlobalTransform(bool ignoreFrame) const
{
    std::vector<const CViewContainer*> chain;
    for (const CView* p = getParentView(); p; p = p->getParentView()) {
        // A frame is its own frame.
        const bool isFrame = static_cast<const CView*>(p->getFrame()) == p;
        if (ignoreFrame && isFrame)
            break;
        if (const CViewContainer* container = p->asViewContainer())
            chain.push_back(container);
    }
    AffineMatrix result;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        AffineMatrix m = (*it)->getTransform();
        m.dx += (*it)->getViewRect().left;
        m.dy += (*it)->getViewRect().top;
        result = result * m;
    }
    if (const CViewContainer* self = asViewContainer())
        result = result * self->getTransform();
    return result;
}

int32_t CView::getAutosizeFlags() const { return pImpl->autosizeFlags; }

bool CView::hasViewFlag(uint32_t bits) const { return (pImpl->viewFlags & bits) != 0; }

void CView::setViewFlag(uint32_t bits, bool state)
{
    if (state)
        pImpl->viewFlags |= bits;
    else
        pImpl->viewFlags &= ~bits;
}

bool CView::isVisible() const { return hasViewFlag(kVisible) && getAlpha() > 0.f; }

void CView::setSubviewState(bool state)
{
    VIEW_ASSERT(isSubview() != state, "isSubview () != state", "");
    setViewFlag(kIsSubview, state);
}

bool CView::setAttribute(CViewAttributeID id, uint32_t size, const void* buffer)
{
    if (!buffer || size == 0 || ViewAttribute::isReserved(id))
        return false;
    storeAttribute(id, size, buffer);
    return true;
}

bool CView::getAttribute(CViewAttributeID id, uint32_t capacity, void* buffer,
                         uint32_t& size) const
{
    const auto it = pImpl->attributes.find(id);
    if (it == pImpl->attributes.end() || !buffer || capacity < it->second.size())
        return false;
    std::memcpy(buffer, it->second.data(), it->second.size());
    size = static_cast<uint32_t>(it->second.size());
    return true;
}

bool CView::getAttributeSize(CViewAttributeID id, uint32_t& size) const
{
    const auto it = pImpl->attributes.find(id);
    if (it == pImpl->attributes.end())
        return false;
    size = static_cast<uint32_t>(it->second.size());
    return true;
}

bool CView::removeAttribute(CViewAttributeID id)
{
    if (ViewAttribute::isReserved(id))
        return false;
    return eraseAttribute(id);
}

void CView::storeAttribute(CViewAttributeID id, uint32_t size, const void* buffer)
{
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    pImpl->attributes[id].assign(bytes, bytes + size);
}

bool CView::eraseAttribute(CViewAttributeID id) { return pImpl->attributes.erase(id) != 0; }

CBitmap* CView::getBackground() const
{
    return hasViewFlag(kHasBackground) ? readPointer<CBitmap>(*this, ViewAttribute::kBackground)
                                       : nullptr;
}

CBitmap* CView::getDisabledBackground() const
{
    return hasViewFlag(kHasDisabledBackground)
               ? readPointer<CBitmap>(*this, ViewAttribute::kDisabledBackground)
               : nullptr;
}

CBitmap* CView::getDrawBackground() const
{
    if (CBitmap* disabled = getDisabledBackground())
        return getMouseEnabled() ? getBackground() : disabled;
    return getBackground();
}

float CView::getAlpha() const
{
    if (!hasViewFlag(kHasAlpha))
        return 1.f;
    const auto it = pImpl->attributes.find(ViewAttribute::kAlpha);
    if (it == pImpl->attributes.end() || it->second.empty() || it->second.size() > sizeof(float))
        return 1.f;
    float alpha = 0.f;
    std::memcpy(&alpha, it->second.data(), it->second.size());
    return alpha;
}

void CView::storeAlpha(float alpha)
{
    if (alpha != 1.f) {
        writeAttribute(ViewAttribute::kAlpha, alpha);
        setViewFlag(kHasAlpha, true);
    } else {
        eraseAttribute(ViewAttribute::kAlpha);
        setViewFlag(kHasAlpha, false);
    }
}

void CView::setTooltipText(const char* utf8Text)
{
    if (utf8Text)
        storeAttribute(ViewAttribute::kTooltip, static_cast<uint32_t>(std::strlen(utf8Text) + 1),
                       utf8Text);
    else
        eraseAttribute(ViewAttribute::kTooltip);
}

void CView::setIdleEnabled(bool state)
{
    if (wantsIdle() == state)
        return;
    setViewFlag(kWantsIdle, state);
    if (!isAttached())
        return;
    if (state)
        IdleViewUpdater::add(this);
    else
        IdleViewUpdater::remove(this);
}

CGraphicsPath* CView::getHitTestPath() const
{
    return readPointer<CGraphicsPath>(*this, ViewAttribute::kHitTestPath);
}

void CView::setHitTestPath(CGraphicsPath* path)
{
    if (path)
        path->retain();
    if (CGraphicsPath* old = getHitTestPath()) {
        eraseAttribute(ViewAttribute::kHitTestPath);
        old->release();
    }
    eraseAttribute(ViewAttribute::kHitTestPath);
    if (path)
        writeAttribute(ViewAttribute::kHitTestPath, path);
}

void CView::setDropTarget(IDropTarget* dropTarget)
{
    if (dropTarget)
        dropTarget->retain();
    if (IDropTarget* old = readPointer<IDropTarget>(*this, ViewAttribute::kDropTarget)) {
        eraseAttribute(ViewAttribute::kDropTarget);
        old->release();
    }
    eraseAttribute(ViewAttribute::kDropTarget);
    if (dropTarget)
        writeAttribute(ViewAttribute::kDropTarget, dropTarget);
}

void CView::setViewController(IController* controller)
{
    IController* old = getViewController();
    if (old == controller)
        return;
    eraseAttribute(ViewAttribute::kController);
    if (controller)
        writeAttribute(ViewAttribute::kController, controller);
    disposeViewController(old);
}

IController* CView::getViewController() const
{
    return readPointer<IController>(*this, ViewAttribute::kController);
}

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

void CView::addAnimation(const char* name, Animation::IAnimationTarget* target,
                         Animation::ITimingFunction* timingFunction,
                         Animation::DoneFunction doneFunction, bool notifyOnCancel)
{
    VIEW_ASSERT(isAttached(), "isAttached ()",
                "to start an animation, the view needs to be attached");
    Animation::Animator* animator = getFrame() ? getFrame()->getAnimator() : nullptr;
    if (!animator) {
        // Nothing takes them over: free what was handed in.
        Animation::Detail::disposeTarget(target);
        Animation::Detail::disposeTimingFunction(timingFunction);
        return;
    }
    animator->addAnimation(this, name, target, timingFunction, std::move(doneFunction),
                           notifyOnCancel);
}

void CView::addAnimation(const char* name, Animation::IAnimationTarget* target,
                         Animation::ITimingFunction* timingFunction,
                         CBaseObject* notificationObject)
{
    VIEW_ASSERT(isAttached(), "isAttached ()",
                "to start an animation, the view needs to be attached");
    Animation::Animator* animator = getFrame() ? getFrame()->getAnimator() : nullptr;
    if (!animator) {
        Animation::Detail::disposeTarget(target);
        Animation::Detail::disposeTimingFunction(timingFunction);
        return;
    }
    animator->addAnimation(this, name, target, timingFunction, notificationObject);
}

void CView::removeAnimation(const char* name)
{
    if (CFrame* frame = getFrame()) {
        if (Animation::Animator* animator = frame->getAnimator())
            animator->removeAnimation(this, name);
    }
}

void CView::removeAllAnimations()
{
    if (CFrame* frame = getFrame()) {
        if (Animation::Animator* animator = frame->getAnimator())
            animator->removeAnimations(this);
    }
}

bool CView::doDrag(const DragDescription& dragDescription,
                   const SharedPointer<IDragCallback>& callback)
{
    CFrame* frame = getFrame();
    return frame ? frame->doDrag(dragDescription, callback) : false;
}

int32_t CView::doLegacyDrag(IDataPackage* source, const CPoint& offset, CBitmap* dragBitmap)
{
    CFrame* frame = getFrame();
    IPlatformFrame* platformFrame = frame ? frame->getPlatformFrame() : nullptr;
    if (!platformFrame)
        return -1;
    return platformFrame->doLegacyDrag(source, offset, dragBitmap);
}

} // namespace LYRGUI
