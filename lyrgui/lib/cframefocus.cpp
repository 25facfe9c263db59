// The frame's keyboard focus, its modal view sessions, what it does when views
// enter and leave its tree, window activation, and its hit tests under a modal view.
#include <algorithm>

#include "lyrgui/lib/assertion.h"
#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/cframeimpl.h"
#include "lyrgui/lib/controls/ccontrol.h"

namespace LYRGUI {
namespace {

// One for all frames: nested focus requests are dropped while a change runs.
bool gFocusChangeUnderWay = false;

// The count the view-tree stamps of all frames are taken from, and the last change of
// a tree not attached.
uint64_t gLastTreeStamp = 0;
uint64_t gDetachedTreeStamp = 0;

constexpr CViewAttributeID kFocusDrawingEnabled = makeViewAttributeID("vfde");
constexpr CViewAttributeID kFocusColor = makeViewAttributeID("vfco");
constexpr CViewAttributeID kFocusWidth = makeViewAttributeID("vfwi");
constexpr double kDefaultFocusWidth = 2.;

// The view's ancestors below the frame, innermost first, then the frame: each
// hears the focus message. All are held while they are told.
void notifyFocusChain(CFrame& frame, CView& view, MessageId message)
{
    // The chain is collected before anyone is told, because a parent's reaction may change the
    // tree and disturb a walk over getParentView().
    CViewContainer::ViewList chain;
    for (CView* parent = view.getParentView(); parent && parent != &frame;
         parent = parent->getParentView())
        chain.emplace_back(parent);
    for (const auto& parent : chain)
        parent->notify(&view, message);
    // The qualified call runs the container's own notify without virtual dispatch.
    frame.CViewContainer::notify(&view, message);
}

} // namespace

// While the frame is active the pointer changes first, then come the new view's ancestors, the old
// one's ancestors, onFocusLost, onFocusGained and last the observers. Code called on the way
// therefore already sees the new view in getFocusView(). A view that is not attached counts as
// null, so asking for one takes the focus from its present holder.
void CFrame::setFocusView(CView* view)
{
    if (!pImpl || view == pImpl->focusView)
        return;
    if (gFocusChangeUnderWay && pImpl->focusView)
        return;
    if (view) {
        // Under a modal container a view outside it is refused. Null is not tested here, so the
        // focus can still be cleared.
        if (CView* modal = getModalView()) {
            if (const CViewContainer* container = modal->asViewContainer();
                container && !container->isChild(view, true))
                return;
        }
    }
    if (!pImpl->active) {
        // Only a view in the tree can be remembered: leaving the tree is what clears
        // the pointer again, and a detached view would not get the focus anyway.
        pImpl->savedFocusView = view && view->isAttached() ? view : nullptr;
        return;
    }
    // Both views are held because the pointers in Impl are not retained and the callbacks below
    // may remove either view.
    SharedPointer<CView> oldFocus(pImpl->focusView);
    gFocusChangeUnderWay = true;
    pImpl->focusView = view && view->isAttached() ? view : nullptr;
    SharedPointer<CView> newFocus(pImpl->focusView);

    if (newFocus && newFocus->wantsFocus()) {
        newFocus->invalid();
        notifyFocusChain(*this, *newFocus, kMsgNewFocusView);
    }
    if (oldFocus) {
        if (oldFocus->wantsFocus()) {
            oldFocus->invalid();
            notifyFocusChain(*this, *oldFocus, kMsgOldFocusView);
        }
        oldFocus->onFocusLost();
    }
    // Asked again, since the notifications above may have changed the answer. onFocusLost goes to
    // the old view whatever it answers.
    if (newFocus && newFocus->wantsFocus())
        newFocus->onFocusGained();
    if (pImpl) {
        pImpl->focusObservers.forEach([&](IFocusViewObserver* observer) {
            observer->onFocusViewChanged(this, newFocus, oldFocus);
        });
    }
    gFocusChangeUnderWay = false;
}

CView* CFrame::getFocusView() const { return pImpl ? pImpl->focusView : nullptr; }

// Moves the focus on by climbing from oldFocus: each container on the way up is asked for the view
// next to the child just left, until one takes it. Without a modal view, a null oldFocus stands
// for the current focus view.
bool CFrame::focusNextView(CView* oldFocus, bool reverse)
{
    if (!pImpl)
        return false;
    if (CView* modal = getModalView()) {
        CViewContainer* container = modal->asViewContainer();
        if (!container) {
            if (oldFocus == modal)
                return false;
            setFocusView(modal);
            return true;
        }
        if (oldFocus && container->isChild(oldFocus, true)) {
            CView* child = oldFocus;
            CView* parent = oldFocus->getParentView();
            if (!parent)
                return false;
            while (parent && parent != modal) {
                if (CViewContainer* p = parent->asViewContainer(); p && p->focusNextView(child, reverse))
                    return true;
                child = parent;
                parent = parent->getParentView();
            }
            if (container->focusNextView(child, reverse))
                return true;
        }
        // Reached when oldFocus is outside the modal container or nothing follows it there.
        // Starting from null wraps the search round, so the focus stays within the modal view.
        return container->focusNextView(nullptr, reverse);
    }

    if (!oldFocus)
        oldFocus = pImpl->focusView;
    if (!oldFocus)
        return CViewContainer::focusNextView(nullptr, reverse);
    if (oldFocus->getParentView() == this) {
        if (CViewContainer::focusNextView(oldFocus, reverse))
            return true;
        setFocusView(nullptr);
        return false;
    }
    CView* child = oldFocus;
    for (CView* parent = oldFocus->getParentView(); parent; parent = parent->getParentView()) {
        if (CViewContainer* p = parent->asViewContainer(); p && p->focusNextView(child, reverse))
            return true;
        child = parent;
    }
    return CViewContainer::focusNextView(oldFocus, reverse);
}

void CFrame::platformOnActivate(bool state)
{
    if (!pImpl)
        return;
    // The frame is held first and the collector made second, so the collector is destroyed while
    // the frame still exists, even if a callback drops the last other reference.
    SharedPointer<CFrame> self(this);
    InvalidRectCollector collector(this);
    onActivate(state);
}

void CFrame::onActivate(bool state)
{
    if (!pImpl || state == pImpl->active)
        return;
    if (state) {
        pImpl->active = true;
        if (CView* saved = pImpl->savedFocusView) {
            setFocusView(saved);
            pImpl->savedFocusView = nullptr;
        } else {
            focusNextView(nullptr, false);
        }
    } else {
        if (SharedPointer<CTooltipSupport> tooltips = pImpl->tooltipSupport)
            tooltips->hideTooltip();
        // The view is remembered and the focus cleared while active is still true. With active
        // cleared first, setFocusView(nullptr) would take its inactive branch, leave the focus
        // where it is and overwrite savedFocusView with null.
        pImpl->savedFocusView = pImpl->focusView;
        setFocusView(nullptr);
        pImpl->active = false;
    }
}

bool CFrame::isActive() const { return pImpl && pImpl->active; }

void CFrame::registerFocusViewObserver(IFocusViewObserver* observer)
{
    if (pImpl)
        pImpl->focusObservers.add(observer);
}

void CFrame::unregisterFocusViewObserver(IFocusViewObserver* observer)
{
    if (pImpl)
        pImpl->focusObservers.remove(observer);
}

void CFrame::setFocusDrawingEnabled(bool state)
{
    // The presence of the attribute is the setting: focusDrawingEnabled() asks for its size and
    // does not read the value, so off means erased and not a stored 0.
    if (state) {
        const uint8_t on = 1;
        writeAttribute(kFocusDrawingEnabled, on);
    } else {
        eraseAttribute(kFocusDrawingEnabled);
    }
}

bool CFrame::focusDrawingEnabled() const
{
    uint32_t size = 0;
    return getAttributeSize(kFocusDrawingEnabled, size);
}

void CFrame::setFocusColor(const CColor& color) { writeAttribute(kFocusColor, color); }

CColor CFrame::getFocusColor() const
{
    CColor color;
    if (!readAttribute(kFocusColor, color))
        return CColor(255, 0, 0, 255);
    return color;
}

void CFrame::setFocusWidth(double width) { writeAttribute(kFocusWidth, width); }

double CFrame::getFocusWidth() const
{
    double width = 0.;
    if (!readAttribute(kFocusWidth, width))
        return kDefaultFocusWidth;
    return width;
}

double frameFocusWidth(const CView& view)
{
    const CFrame* frame = view.getFrame();
    return frame ? frame->getFocusWidth() : kDefaultFocusWidth;
}

// Puts the view into the frame as the new modal view and returns the session number that
// endModalViewSession needs. Null, an attached view or one that addView refuses gives nullopt and
// leaves the stack as it was. Numbers count up from 1 and do not go back when a session ends.
std::optional<ModalViewSessionID> CFrame::beginModalViewSession(CView* view)
{
    if (!pImpl || !view || view->isAttached() || !CViewContainer::addView(view, nullptr))
        return std::nullopt;
    const ModalViewSessionID identifier = ++pImpl->lastModalSessionId;
    pImpl->modalViewSessionStack.push_back({identifier, SharedPointer<CView>(view)});
    activateModalViewSession();
    return identifier;
}

// Brings focus and mouse tracking in line with the view on top of the stack, both for a new
// session and for one uncovered when the session above it ends. The views under the mouse are
// dropped first, since they may lie outside the modal view.
void CFrame::activateModalViewSession()
{
    clearMouseViews(CPoint(), 0, true);
    SharedPointer<CView> modal = getModalView();
    if (!modal)
        return;
    if (CViewContainer* container = modal->asViewContainer())
        container->focusNextView(nullptr, false);
    else if (modal->wantsFocus())
        setFocusView(modal);
    else
        setFocusView(nullptr);
    if (isAttached()) {
        // An event is made up at the current pointer position, so that the views now under the
        // mouse are found without waiting for it to move.
        PointerEvent event;
        Event::init(event);
        IPlatformFrame* platformFrame = getPlatformFrame();
        if (!platformFrame || !platformFrame->getCurrentMousePosition(event.mousePosition))
            event.mousePosition = CPoint();
        checkMouseViews(event);
    }
}

// Sessions end strictly from the top: with 1 and 2 open, ending 1 returns false and changes
// nothing until 2 has ended.
bool CFrame::endModalViewSession(ModalViewSessionID sessionID)
{
    if (!pImpl || pImpl->modalViewSessionStack.empty() ||
        pImpl->modalViewSessionStack.back().identifier != sessionID)
        return false;
    // This reference keeps the view alive once its entry is gone. The entry is popped before the
    // removal, so getModalView() no longer names the view while the removal and its callbacks run.
    SharedPointer<CView> view = pImpl->modalViewSessionStack.back().view;
    pImpl->modalViewSessionStack.pop_back();
    CViewContainer::removeView(view, true);
    if (pImpl && !pImpl->modalViewSessionStack.empty())
        activateModalViewSession();
    return true;
}

CView* CFrame::getModalView() const
{
    if (!pImpl || pImpl->modalViewSessionStack.empty())
        return nullptr;
    return pImpl->modalViewSessionStack.back().view;
}

bool CFrame::setModalView(CView* view)
{
    if (!pImpl)
        return false;
    if (!pImpl->modalViewSessionStack.empty()) {
        if (view)
            return false;
        endLegacyModalViewSession();
        return true;
    }
    if (view)
        pImpl->legacyModalViewSessionID = beginModalViewSession(view);
    return true;
}

void CFrame::endLegacyModalViewSession()
{
    if (!pImpl)
        return;
    FRAME_ASSERT(pImpl->legacyModalViewSessionID, "pImpl->legacyModalViewSessionID", nullptr);
    if (!pImpl->legacyModalViewSessionID)
        return;
    const ModalViewSessionID identifier = *pImpl->legacyModalViewSessionID;
    const bool onTop = !pImpl->modalViewSessionStack.empty() &&
                       pImpl->modalViewSessionStack.back().identifier == identifier;
    FRAME_ASSERT(onTop,
                 "pImpl->modalViewSessionStack.top ().identifier == "
                 "*pImpl->legacyModalViewSessionID",
                 nullptr);
    // The caller that handed the view in keeps it; the extra reference is only
    // taken when the session really ends, or it would never be given back.
    if (onTop)
        pImpl->modalViewSessionStack.back().view->retain();
    endModalViewSession(identifier);
    pImpl->legacyModalViewSessionID.reset();
}

void CFrame::endAllModalViewSessions()
{
    if (!pImpl)
        return;
    // The legacy session goes through its own method, which also takes the reference owed to the
    // caller and clears the stored number. The loop then passes the identifier on top, so each
    // pass removes one entry.
    if (pImpl->legacyModalViewSessionID)
        endLegacyModalViewSession();
    while (pImpl && !pImpl->modalViewSessionStack.empty())
        endModalViewSession(pImpl->modalViewSessionStack.back().identifier);
}

bool CFrame::removeAll(bool release)
{
    if (pImpl) {
        endAllModalViewSessions();
        // The pointer is cleared before onFocusLost, so the view no longer finds itself focused.
        // setFocusView is bypassed, so neither ancestors nor focus observers hear of this change.
        if (SharedPointer<CView> focus = pImpl->focusView) {
            pImpl->focusView = nullptr;
            focus->onFocusLost();
        }
        pImpl->savedFocusView = nullptr;
        clearMouseViews(CPoint(), 0, false);
    }
    return CViewContainer::removeAll(release);
}

void CFrame::onViewAdded(CView* view)
{
    if (!pImpl || !view)
        return;
    if (const auto* control = dynamic_cast<const CControl*>(view))
        pImpl->controlTagStamps[control->getTag()] = ++gLastTreeStamp;
    if (pImpl->viewTreeObserver)
        pImpl->viewTreeObserver->onViewAdded(this, view);
    if (view->observesWindowActivation()) {
        pImpl->windowActivationViews.add(view);
        // A joining view is told the present state at once; otherwise it would know nothing until
        // the window next changes.
        view->onWindowActivationChanged(pImpl->windowActive);
    }
}

// Drops what the frame keeps about the leaving view. focusView and savedFocusView are plain
// pointers and would dangle if they went on naming it or a view inside it.
void CFrame::onViewRemoved(CView* view)
{
    if (!pImpl || !view)
        return;
    if (const auto* control = dynamic_cast<const CControl*>(view))
        pImpl->controlTagStamps[control->getTag()] = ++gLastTreeStamp;
    else if (view->asViewContainer())
        pImpl->containerRemovalStamp = ++gLastTreeStamp;
    removeFromMouseViews(view);
    if (view == pImpl->savedFocusView)
        pImpl->savedFocusView = nullptr;
    // A focus change under way drops the request; the pointer must go all the same.
    if (view == pImpl->focusView) {
        // While inactive, setFocusView(nullptr) would not touch focusView but wipe savedFocusView,
        // which may name another view.
        if (pImpl->active)
            setFocusView(nullptr);
        if (view == pImpl->focusView)
            pImpl->focusView = nullptr;
    }
    // A leaving container takes its subtree along, so both pointers are checked against its nested
    // views too. The test is repeated after setFocusView because a callback may have moved the
    // focus elsewhere, and that choice is kept.
    if (CViewContainer* container = view->asViewContainer()) {
        if (pImpl->focusView && container->isChild(pImpl->focusView, true)) {
            setFocusView(nullptr);
            if (pImpl->focusView && container->isChild(pImpl->focusView, true))
                pImpl->focusView = nullptr;
        }
        if (pImpl->savedFocusView && container->isChild(pImpl->savedFocusView, true))
            pImpl->savedFocusView = nullptr;
    }
    if (pImpl->viewTreeObserver)
        pImpl->viewTreeObserver->onViewRemoved(this, view);
    // Always: the view may have changed its answer since it joined.
    pImpl->windowActivationViews.remove(view);
    if (pImpl->animator)
        pImpl->animator->removeAnimations(view);
}

// Gives a number that grows when a search for the tag could find something else, so a caller can
// compare it with one it kept. Child order and detached trees concern every tag, so the newest of
// the three counts: with order 4, detached 7 and tag 5 the result is 7. A tag without an entry
// counts as 0.
uint64_t CFrame::controlTagStamp(int32_t tag) const
{
    if (!pImpl)
        return 0;
    const auto found = pImpl->controlTagStamps.find(tag);
    return std::max({pImpl->childOrderStamp, gDetachedTreeStamp,
                     found == pImpl->controlTagStamps.end() ? 0 : found->second});
}

uint64_t CFrame::containerRemovalStamp() const { return pImpl ? pImpl->containerRemovalStamp : 0; }

void CFrame::onControlTagChanged(int32_t oldTag, int32_t newTag)
{
    if (!pImpl)
        return;
    // One change concerns both tags, so they share a stamp: with the count at 8, both get 9.
    pImpl->controlTagStamps[oldTag] = ++gLastTreeStamp;
    pImpl->controlTagStamps[newTag] = gLastTreeStamp;
}

void CFrame::onDetachedTreeChanged() { gDetachedTreeStamp = ++gLastTreeStamp; }

void CFrame::onChildOrderChanged()
{
    if (pImpl)
        pImpl->childOrderStamp = ++gLastTreeStamp;
}

void CFrame::setViewTreeObserver(IViewTreeObserver* observer)
{
    if (pImpl)
        pImpl->viewTreeObserver = observer;
}

IViewTreeObserver* CFrame::getViewTreeObserver() const
{
    return pImpl ? pImpl->viewTreeObserver : nullptr;
}

void CFrame::platformOnWindowActivate(bool state)
{
    if (!pImpl || state == pImpl->windowActive)
        return;
    // Stored before the views are told, so a view added during the loop gets the new state from
    // onViewAdded.
    pImpl->windowActive = state;
    SharedPointer<CFrame> self(this);
    InvalidRectCollector collector(this);
    pImpl->windowActivationViews.forEach(
        [&](CView* view) { view->onWindowActivationChanged(state); });
}

// An open modal view hides the rest of the frame: a point outside it finds nothing, even where
// other views lie. With kGetViewDeep a modal container answers for its children, and that may be
// null; without it the modal view itself is returned.
CView* CFrame::getViewAt(const CPoint& where, uint32_t options) const
{
    CView* modal = getModalView();
    if (!modal)
        return CViewContainer::getViewAt(where, options);
    const CPoint content = toContent(where);
    if (!modal->getViewRect().contains(content))
        return nullptr;
    if (CViewContainer* container = modal->asViewContainer(); container && (options & kGetViewDeep))
        return container->getViewAt(content, options);
    return modal;
}

CViewContainer* CFrame::getContainerAt(const CPoint& where, uint32_t options) const
{
    CView* modal = getModalView();
    if (!modal)
        return CViewContainer::getContainerAt(where, options);
    const CPoint content = toContent(where);
    if (!modal->getViewRect().contains(content))
        return nullptr;
    // A modal view that is no container gives null even when the point is on it.
    CViewContainer* container = modal->asViewContainer();
    if (!container)
        return nullptr;
    if (options & kGetViewDeep)
        return container->getContainerAt(content, options);
    return container;
}

bool CFrame::getViewsAt(const CPoint& where, ViewList& views, uint32_t options) const
{
    CView* modal = getModalView();
    if (!modal)
        return CViewContainer::getViewsAt(where, views, options);
    const CPoint content = toContent(where);
    if (!modal->getViewRect().contains(content))
        return false;
    CViewContainer* container = modal->asViewContainer();
    if (container && (options & kGetViewDeep))
        container->getViewsAt(content, views, options);
    // The modal view comes after its children in the list. A container is added only with
    // kGetViewIncludeContainers, a plain view without it. The result is true for a point inside
    // even if nothing was added.
    if (((options & kGetViewIncludeContainers) || !container) &&
        (!(options & kGetViewMouseEnabled) || modal->getMouseEnabled()) &&
        ((options & kGetViewIncludeInvisible) || modal->isVisible()))
        views.emplace_back(modal);
    return true;
}

bool CFrame::hitTestChildren(const CPoint& where, const Event& event) const
{
    CView* modal = getModalView();
    if (!modal)
        return CViewContainer::hitTestChildren(where, event);
    const CPoint content = toContent(where);
    // The modal view must pass these tests itself before its children are asked; a plain view that
    // passes is the hit.
    if (!modal->isVisible() || !modal->getMouseEnabled() || !modal->hitTestEvent(content, event))
        return false;
    if (const CViewContainer* container = modal->asViewContainer())
        return container->hitTestChildren(content, event);
    return true;
}

} // namespace LYRGUI
