/*
 * Keeps a view's rectangle, flags and links to its parent and frame, and passes redraw requests up
 * the parent chain. All state lives in the Impl, so the copy constructor decides item by item what
 * a copy may take over. onAttached sets the links before it tells anyone, and onRemoved clears
 * them only after everyone has been told. With immediateInvalidation off, a change only raises
 * kDirty until draw clears it; with it on, an attached view hands its area to the parent at once.
 */
#include "lyrgui/lib/cview.h"

#include <cstring>
#include <unordered_map>
#include <vector>

#include "lyrgui/lib/cbitmap.h"
#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/idleviewupdater.h"
#include "lyrgui/lib/cviewimpl.h"

namespace LYRGUI {

const MessageId kMsgViewSizeChanged = "kMsgViewSizeChanged";
const MessageId kMsgNewFocusView = "kMsgNewFocusView";
const MessageId kMsgOldFocusView = "kMsgOldFocusView";

bool immediateInvalidation = false;

CView::CView(const CRect& size) : pImpl(std::make_unique<Impl>()) { pImpl->viewRect = size; }

// A copy shares nothing that only its source owns: backgrounds and the hit-test
// path are retained through their setters, the drop target gets a reference of the
// copy's own, and neither the controller nor the pointers a container keeps into
// its own children are taken over.
CView::CView(const CView& other) : CBaseObject(other), pImpl(std::make_unique<Impl>())
{
    pImpl->viewRect = other.pImpl->viewRect;
    // Attached and subview describe the source's place in a tree, which the copy does not have.
    // The background flags are cleared because the setters below raise them again when they store
    // a bitmap. kHasAlpha stays, since the loop below copies the alpha bytes.
    pImpl->viewFlags = other.pImpl->viewFlags &
                       ~(kIsAttached | kIsSubview | kHasBackground | kHasDisabledBackground |
                         kHasMouseableArea);
    pImpl->autosizeFlags = other.pImpl->autosizeFlags;
    setMouseableArea(other.getMouseableArea());
    setHitTestPath(other.getHitTestPath());
    setBackground(other.getBackground());
    setDisabledBackground(other.getDisabledBackground());
    // Reserved ids hold pointers; copying their bytes would give two views one reference between
    // them. The setters around this loop handle those the copy takes over.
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
        // Listeners are told while the view still has all its attributes. They must unregister
        // during this call, as the assertion after it expects an empty list.
        pImpl->viewListeners->forEach([this](IViewListener* l) { l->onViewWillDelete(this); });
        VIEW_ASSERT(pImpl->viewListeners->isEmpty(), "pImpl->viewListeners->empty ()",
                    "View listeners not empty");
    }
    if (pImpl->viewMouseListener)
        VIEW_ASSERT(pImpl->viewMouseListener->isEmpty(), "pImpl->viewMouseListener->empty ()",
                    "View mouse listeners not empty");
    VIEW_ASSERT(isAttached() == false, "isAttached () == false", "View is still attached");

    // Each setter gives up what the view holds. clear() comes last because it drops only bytes: a
    // pointer still stored then would vanish without being released.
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
    // With a view from 0 to 10, a rectangle starting at 10 passes (10 >= 10), one starting at 10.5
    // does not.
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
        // A container's rectangle is already in its parent's coordinates, so it goes straight to
        // the parent instead of through the container's own virtual invalidateRect. Without a
        // parent, that is the only route left.
        if (asViewContainer()) {
            if (CView* parent = getParentView())
                parent->invalidateRect(getViewRect());
            else
                invalidateRect(getViewRect());
        } else {
            invalidateRect(getViewRect());
        }
    }
    // The area has been handed on by now, so no flag is left for a later pass. setDirty(false)
    // also ends here and requests nothing.
    setViewFlag(kDirty, false);
}

void CView::invalidateRect(const CRect& rect)
{
    // Tests the flag, not isVisible(), so a view with alpha 0 still passes requests on.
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
        // The flag goes up first, because invalidateRect drops requests from a hidden view. Hiding
        // runs the other way round for the same reason.
        setViewFlag(kVisible, true);
        invalid();
    } else {
        invalid();
        setViewFlag(kVisible, false);
    }
}

void CView::setViewRect(const CRect& rect, bool invalidate)
{
    if (rect == pImpl->viewRect)
        return;
    // A copy, not a reference: viewRect is overwritten before the listeners receive the old value.
    const CRect oldRect = pImpl->viewRect;
    if (invalidate && immediateInvalidation) {
        // Two areas need redrawing. For a move from 0..10 to 20..30, invalid() reports 0..10 while
        // the old rectangle is still stored, then setDirty reports 20..30.
        invalid();
        pImpl->viewRect = rect;
        setDirty(true);
    } else {
        pImpl->viewRect = rect;
        if (invalidate)
            setDirty(true);
    }
    // Parent and listeners are told even when invalidate is false, and both already see the new
    // rectangle. An unchanged rectangle returned above, so it causes no message.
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
    // A plain view adds nothing of its own, as its rectangle is in the parent's coordinates.
    // Without a parent the point comes back unchanged.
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

bool CView::onAttached(CView* parent)
{
    if (isAttached())
        return false;
    VIEW_ASSERT(parent && parent->asViewContainer(), "parent->asViewContainer ()", nullptr);
    pImpl->parentView = parent;
    // The parent must know its frame by now; otherwise the view is attached without one and
    // onViewAdded is skipped.
    pImpl->frame = parent ? parent->getFrame() : nullptr;
    setViewFlag(kIsAttached, true);
    if (CFrame* frame = pImpl->frame)
        frame->onViewAdded(this);
    // setIdleEnabled on a detached view only stores the flag; the registration it left out happens
    // here.
    if (wantsIdle())
        IdleViewUpdater::add(this);
    pImpl->forEachViewListener([this](IViewListener* l) { l->onViewAttached(this); });
    return true;
}

bool CView::onRemoved(CView*)
{
    if (!isAttached())
        return false;
    // Idle calls stop first; listeners and frame are then told while getParentView() and
    // getFrame() still answer. Clearing the links earlier would also skip onViewRemoved on the
    // frame.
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
    // The chain was gathered from the parent upwards, so walking it backwards multiplies from the
    // outermost container inwards. Two nested containers at left 10 and 5, with identity
    // transforms, give a dx of 15.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        AffineMatrix m = (*it)->getTransform();
        m.dx += (*it)->getViewRect().left;
        m.dy += (*it)->getViewRect().top;
        result = result * m;
    }
    // Only the view's own transform is added here, not its left and top.
    if (const CViewContainer* self = asViewContainer())
        result = result * self->getTransform();
    return result;
}

int32_t CView::getAutosizeFlags() const { return pImpl->autosizeFlags; }

// With several bits, one match is enough: kVisible | kDirty is true for a hidden dirty view.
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
    // The state must really change: a view that is already a subview cannot be added a second
    // time.
    VIEW_ASSERT(isSubview() != state, "isSubview () != state", "");
    setViewFlag(kIsSubview, state);
}

void CView::setIdleEnabled(bool state)
{
    if (wantsIdle() == state)
        return;
    setViewFlag(kWantsIdle, state);
    // The updater only holds attached views; for a detached one the stored flag is enough, as
    // onAttached reads it.
    if (!isAttached())
        return;
    if (state)
        IdleViewUpdater::add(this);
    else
        IdleViewUpdater::remove(this);
}

} // namespace LYRGUI
