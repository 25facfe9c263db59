/*
 * Shifts the content views by the difference between the old and the new offset, then repaints or
 * moves pixels already drawn. Size news from a lone child goes through notify and
 * followSingleChild to the scroll view, which hands the content size back through
 * setContainerSize, where the offset is clamped again. Drag moves also go by way of the scroll
 * view, which is asked to reveal a rectangle shifted by the pointer's depth in an edge band.
 */
#include "lyrgui/lib/cscrollcontainer.h"

#include <cmath>

#include "lyrgui/lib/saturate.h"
#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/cscrollview.h"

namespace LYRGUI {


CScrollContainer::CScrollContainer(const CRect& size, const CRect& containerSize)
    : CViewContainer(size), containerSize(containerSize)
{
    setTransparency(true);
}

CScrollContainer::CScrollContainer(const CScrollContainer& other)
    : CViewContainer(other), containerSize(other.containerSize), offset(other.offset),
      autoDragScroll(other.autoDragScroll)
{
}

CScrollContainer::~CScrollContainer() noexcept = default;

CBaseObject* CScrollContainer::clone() const { return new CScrollContainer(*this); }

void CScrollContainer::setContainerSize(const CRect& newSize)
{
    containerSize = newSize;
    // A smaller size can pull the offset back: at x -300 in a view 200 wide, shrinking the content
    // from 500 to 300 makes -100 the lowest x and moves the children right by 200.
    setScrollOffset(offset, false);
}

void CScrollContainer::setScrollOffset(CPoint newOffset, bool)
{
    // Halves round up, so -2.5 becomes -2.
    newOffset.x = std::floor(newOffset.x + 0.5);
    newOffset.y = std::floor(newOffset.y + 0.5);
    const double width = getViewRect().getWidth();
    const double csWidth = containerSize.getWidth();
    if (csWidth >= width)
        newOffset.x = std::max(newOffset.x, containerSize.left - (csWidth - width));
    else
        newOffset.x = std::max(newOffset.x, containerSize.left - csWidth);
    newOffset.x = std::min(newOffset.x, containerSize.right);
    newOffset.y = std::max(newOffset.y, containerSize.top);
    newOffset.y = std::min(newOffset.y, containerSize.bottom);
    // Document sizes reach far: the steps saturate instead of wrapping.
    const int32_t dx = saturatingTrunc(newOffset.x - offset.x);
    // y grows when scrolling down while the children move up, hence the reversed difference: from
    // 0 to 40 gives -40.
    const int32_t dy = saturatingTrunc(offset.y - newOffset.y);
    if (dx == 0 && dy == 0)
        return;
    // Keeps notify from treating the moves below as size changes of a child.
    inScrolling = true;
    offset = newOffset;
    const ViewList children = getChildren();
    for (const auto& child : children) {
        // Read before the move: an area that is the view rect follows it.
        CRect area = child->getMouseableArea();
        area.offset(dx, dy);
        CRect r = child->getViewRect();
        r.offset(dx, dy);
        child->setViewRect(r, false);
        child->setMouseableArea(area);
    }
    inScrolling = false;
    if (!isAttached())
        return;
    // Moving pixels would drag along whatever shows through from behind, so a transparent
    // container is redrawn whole.
    if (getTransparency()) {
        invalid();
        return;
    }
    const CRect local(0., 0., getViewRect().getWidth(), getViewRect().getHeight());
    CPoint origin;
    localToFrame(origin);
    CRect scrollRect = local;
    scrollRect.offset(origin.x, origin.y);
    CRect visible = getVisiblePartOfRect(local);
    visible.offset(origin.x, origin.y);
    scrollRect.clipTo(visible);
    if (dx > 0)
        scrollRect.right -= dx;
    else if (dx < 0)
        scrollRect.left -= dx;
    // The source shrinks so that it still fits after the move: with dy -40 its top starts 40 lower
    // and lands on the old top edge.
    if (dy > 0)
        scrollRect.bottom -= dy;
    else if (dy < 0)
        scrollRect.top -= dy;
    if (CFrame* frame = getFrame())
        frame->scrollRect(scrollRect, CPoint(dx, dy));
}

void CScrollContainer::followSingleChild()
{
    if (getNbViews() != 1)
        return;
    auto* scrollView = dynamic_cast<CScrollView*>(getParentView());
    if (!scrollView)
        return;
    const CRect& child = getView(0)->getViewRect();
    const CRect candidate(containerSize.left, containerSize.top,
                          containerSize.left + child.getWidth(),
                          containerSize.top + child.getHeight());
    // The comparison ends the round trip: once the scroll view has passed the size back, the
    // candidate is equal and nothing more is sent.
    if (candidate != containerSize)
        scrollView->setContainerSize(candidate, false);
}

bool CScrollContainer::onAttached(CView* parent)
{
    const bool result = CViewContainer::onAttached(parent);
    if (result)
        followSingleChild();
    return result;
}

MessageResult CScrollContainer::notify(CBaseObject* sender, MessageId message)
{
    if (message == kMsgViewSizeChanged && !inScrolling) {
        auto* view = dynamic_cast<CView*>(sender);
        if (view && isChild(view, false))
            followSingleChild();
    }
    if (CView* parent = getParentView())
        return parent->notify(sender, message);
    return kMessageNotHandled;
}

bool CScrollContainer::isDirty() const
{
    if (CView::isDirty())
        return true;
    for (const auto& child : getChildren()) {
        if (!child->isDirty())
            continue;
        if (!child->isVisible())
            continue;
        const CRect visible = child->getVisibleViewRect();
        if (visible.getWidth() > 0. && visible.getHeight() > 0.)
            return true;
        // A dirty child scrolled out of sight loses its flag here, although the method is const;
        // hidden children were skipped above with theirs left set.
        child->setDirty(false);
    }
    return false;
}

SharedPointer<IDropTarget> CScrollContainer::getDropTarget()
{
    auto target = CViewContainer::getDropTarget();
    if (!autoDragScroll)
        return target;
    return SharedPointer<IDropTarget>::adopt(new DropTarget(this, target));
}

bool getAutoScrollOffset(const CScrollContainer& container, const CPoint& where, float& dx,
                         float& dy)
{
    const CRect& v = container.getViewRect();
    dx = 0.f;
    dy = 0.f;
    // With left at 0, x 4 gives -6 and x 10 gives 0, which does not count as a scroll. The left
    // band is tested first, so it wins where the bands of a narrow container overlap.
    if (where.x <= v.left + 10.)
        dx = static_cast<float>(where.x - (v.left + 10.));
    else if (where.x >= v.right - 10.)
        dx = static_cast<float>(where.x - (v.right - 10.));
    if (where.y <= v.top + 10.)
        dy = static_cast<float>(where.y - (v.top + 10.));
    else if (where.y >= v.bottom - 10.)
        dy = static_cast<float>(where.y - (v.bottom - 10.));
    return dx != 0.f || dy != 0.f;
}

void autoScrollForPoint(CScrollContainer& container, const CPoint& where)
{
    float dx = 0.f;
    float dy = 0.f;
    if (!getAutoScrollOffset(container, where, dx, dy))
        return;
    auto* scrollView = dynamic_cast<CScrollView*>(container.getParentView());
    if (!scrollView)
        return;
    const CRect& v = container.getViewRect();
    // A rectangle as large as the view, shifted by the depth, sticks out on the side to scroll to,
    // so deeper points scroll further per move.
    CRect r(0., 0., v.getWidth(), v.getHeight());
    r.offset(dx, dy);
    scrollView->makeRectVisible(r);
}

// The wrapped target is held by a counted reference and may be null; the container is a plain
// pointer and has to outlive its use here.
CScrollContainer::DropTarget::DropTarget(CScrollContainer* container,
                                         const SharedPointer<IDropTarget>& wrapped)
    : container(container), wrapped(wrapped)
{
}

CScrollContainer::DropTarget::~DropTarget() noexcept = default;

DragOperation CScrollContainer::DropTarget::onDragEnter(DragEventData data)
{
    return wrapped ? wrapped->onDragEnter(data) : DragOperation::None;
}

DragOperation CScrollContainer::DropTarget::onDragMove(DragEventData data)
{
    // Scrolls first, so the wrapped target handles the move with the children already in their new
    // places.
    if (container)
        autoScrollForPoint(*container, data.pos);
    return wrapped ? wrapped->onDragMove(data) : DragOperation::None;
}

void CScrollContainer::DropTarget::onDragLeave(DragEventData data)
{
    if (wrapped)
        wrapped->onDragLeave(data);
}

bool CScrollContainer::DropTarget::onDrop(DragEventData data)
{
    return wrapped ? wrapped->onDrop(data) : false;
}

} // namespace LYRGUI
