/*
 * Stacks the children along one axis and either sets their rects at once or animates them there.
 * While attached, a child's size notice, a new view rect or a changed style, spacing or margin
 * leads to layoutViews, which first measures the children and then places them. Two members keep
 * this from feeding itself: layoutGuard turns away layouts requested while one is running or the
 * container is being resized, and movingChild marks the child whose notices come from its own
 * animation step.
 */
#include "lyrgui/lib/crowcolumnview.h"

#include <algorithm>
#include <utility>

#include "lyrgui/lib/animation/animations.h"
#include "lyrgui/lib/animation/animator.h"
#include "lyrgui/lib/animation/timingfunctions.h"
#include "lyrgui/lib/cframe.h"

namespace LYRGUI {
namespace {

// The key under which layoutViews starts an animation and isAnimatingTo looks it up; both have to
// use the same name, or a running animation would not be found.
constexpr const char* kResizeAnimation = "CRowColumnResizing";

// The group's (or a child's) offset inside the free space for alignments 1 to 8.
CPoint alignedOffset(int32_t alignment, double freeX, double freeY)
{
    // The numbers run row by row through a three by three grid, with 0 at the top left falling to
    // the default. Free space of 100 by 40 with alignment 5 gives (100, 20). Negative free space
    // is allowed: -20 with alignment 4 shifts by -10, so the overflow spreads to both sides.
    switch (alignment) {
    case 1: return CPoint(freeX / 2., 0.);
    case 2: return CPoint(freeX, 0.);
    case 3: return CPoint(0., freeY / 2.);
    case 4: return CPoint(freeX / 2., freeY / 2.);
    case 5: return CPoint(freeX, freeY / 2.);
    case 6: return CPoint(0., freeY);
    case 7: return CPoint(freeX / 2., freeY);
    case 8: return CPoint(freeX, freeY);
    default: return CPoint();
    }
}

} // namespace

// Moves a child into the rect a layout gave it. Its steps tell the row-column view so:
// the layout placed every child by the sizes it gave them, so no step changes where
// the others go, and laying out again at each step would cost every child per step.
class CRowColumnView::ResizeAnimation : public Animation::ViewSizeAnimation {
public:
    using ViewSizeAnimation::ViewSizeAnimation;

    void onAnimationStep(CView* view, const char* name, float position) override
    {
        moving(view, [&] { ViewSizeAnimation::onAnimationStep(view, name, position); });
    }
    void onAnimationEnd(CView* view, const char* name, bool wasCanceled) override
    {
        moving(view, [&] { ViewSizeAnimation::onAnimationEnd(view, name, wasCanceled); });
    }

private:
    template <typename Move>
    void moving(CView* view, Move&& move)
    {
        // A null view, or one whose parent is not a row-column view, is moved without any marking.
        auto* rows = view ? dynamic_cast<CRowColumnView*>(view->getParentView()) : nullptr;
        if (!rows) {
            move();
            return;
        }
        // Holds a reference across the move, because movingChild is written back afterwards and
        // the code run by the step might release the container.
        SharedPointer<CRowColumnView> hold(rows);
        // Keeps the previous value, so that a move nested inside another restores the outer child
        // instead of clearing the mark.
        CView* outer = std::exchange(rows->movingChild, view);
        move();
        rows->movingChild = outer;
    }
};

CRowColumnView::CRowColumnView(const CRect& size, int32_t style, int32_t layoutStyle,
                               double spacing, const CRect& margin)
    : CAutoLayoutContainerView(size), style(style), layoutStyle(layoutStyle), spacing(spacing),
      margin(margin)
{
}

CRowColumnView::~CRowColumnView() noexcept = default;

CBaseObject* CRowColumnView::clone() const { return new CRowColumnView(*this); }

MessageResult CRowColumnView::notify(CBaseObject* sender, MessageId message)
{
    if (message == kMsgViewSizeChanged && isAttached()) {
        // The check for a null sender matters: movingChild is null between steps, and two nulls
        // would compare equal and then be dereferenced.
        if (sender && sender == movingChild) {
            // The siblings stay where they are, but the moved child may have entered or left the
            // clipped area, so its visibility alone is recomputed.
            if (isHideClippedSubviews())
                movingChild->setVisible(movingChild->getVisibleViewRect() == movingChild->getViewRect());
        } else {
            layoutViews();
        }
    }
    return CAutoLayoutContainerView::notify(sender, message);
}

void CRowColumnView::setViewRect(const CRect& rect, bool invalidate)
{
    // The guard belongs to an outer call here. The rect is applied and the guard left alone, since
    // clearing it would open the outer call to nested layouts.
    if (layoutGuard) {
        CViewContainer::setViewRect(rect, invalidate);
        return;
    }
    layoutGuard = true;
    CViewContainer::setViewRect(rect, invalidate);
    // Has to be lowered first, because layoutViews returns at once while the guard is up.
    layoutGuard = false;
    if (isAttached())
        layoutViews();
}

void CRowColumnView::setStyle(int32_t newStyle)
{
    if (newStyle == style)
        return;
    style = newStyle;
    if (isAttached())
        layoutViews();
}

void CRowColumnView::setLayoutStyle(int32_t newLayoutStyle)
{
    if (newLayoutStyle == layoutStyle)
        return;
    layoutStyle = newLayoutStyle;
    if (isAttached())
        layoutViews();
}

void CRowColumnView::setSpacing(double newSpacing)
{
    if (newSpacing == spacing)
        return;
    spacing = newSpacing;
    if (isAttached())
        layoutViews();
}

void CRowColumnView::setMargin(const CRect& newMargin)
{
    if (newMargin == margin)
        return;
    margin = newMargin;
    if (isAttached())
        layoutViews();
}

// Only stores the flag, as setHideClippedSubviews does; unlike the setters above, neither starts a
// layout, so the change shows at the next one.
void CRowColumnView::setAnimateViewResizing(bool state)
{
    flags = state ? (flags | kAnimateViewResizing) : (flags & ~kAnimateViewResizing);
}

void CRowColumnView::setHideClippedSubviews(bool state)
{
    flags = state ? (flags | kHideClippedSubViews) : (flags & ~kHideClippedSubViews);
}

void CRowColumnView::layoutViews()
{
    if (layoutGuard)
        return;
    layoutGuard = true;
    // A copy of the list, so that code run by resizing a child cannot disturb the loops if it
    // alters the children.
    const ViewList children = getChildren();
    const CRect& v = getViewRect();
    CPoint cell;
    double sumWidth = 0.;
    double sumHeight = 0.;
    for (const auto& child : children) {
        const CRect& r = child->getViewRect();
        cell.x = std::max(cell.x, r.getWidth());
        cell.y = std::max(cell.y, r.getHeight());
        sumWidth += r.getWidth();
        sumHeight += r.getHeight();
    }
    // Gaps lie between children only: three children with spacing 5 give 10. The empty case is
    // separate because size() - 1 would wrap around.
    const double gaps = children.empty() ? 0. : spacing * static_cast<double>(children.size() - 1);
    double groupWidth;
    double groupHeight;
    // Along the stacking axis the group is the sum of the children and the cell keeps the largest
    // child; across it the cell spans the view inside its margins. A column view 100 high with
    // margins of 10 and 10 has cells 80 high.
    if (style == kColumnStyle) {
        groupWidth = sumWidth + gaps;
        groupHeight = cell.y;
        cell.y = v.getHeight() - (margin.top + margin.bottom);
    } else {
        groupHeight = sumHeight + gaps;
        groupWidth = cell.x;
        cell.x = v.getWidth() - (margin.left + margin.right);
    }
    // Maps the positions after kTopLeft to 1 to 8, for example kMiddleCenter as 8 - 4 = 4.
    // kTopLeft and the equal-size styles give 0, which means no offset.
    const int32_t alignment =
        (layoutStyle >= kTopCenter && layoutStyle <= kBottomRight) ? layoutStyle - kTopLeft : 0;
    const CPoint groupOrigin =
        alignedOffset(alignment, v.getWidth() - groupWidth, v.getHeight() - groupHeight);

    CPoint cursor(margin.left, margin.top);
    for (const auto& child : children) {
        const CRect current = child->getViewRect();
        CRect r = current;
        r.moveTo(cursor);
        switch (layoutStyle) {
        case kLeftTopEqualy:
            break;
        case kCenterEqualy:
            r.offset((cell.x - r.getWidth()) / 2., (cell.y - r.getHeight()) / 2.);
            break;
        case kRightBottomEqualy:
            r.offset(cell.x - r.getWidth(), cell.y - r.getHeight());
            break;
        case kStretchEqualy:
            // The one style that changes a child's size; the others only move it.
            r.right = r.left + cell.x;
            r.bottom = r.top + cell.y;
            break;
        default:
            if (layoutStyle >= kTopLeft && layoutStyle <= kBottomRight) {
                // Aligns the child against its siblings, and only across the stacking axis, since
                // the cursor decides the place along it. In a row layout with a group 100 wide, a
                // child 60 wide aligned right moves by 40.
                const CPoint inGroup = alignedOffset(alignment, groupWidth - r.getWidth(),
                                                     groupHeight - r.getHeight());
                if (style == kColumnStyle) {
                    r.top += inGroup.y;
                    r.bottom += inGroup.y;
                } else {
                    r.left += inGroup.x;
                    r.right += inGroup.x;
                }
                r.offset(groupOrigin.x, groupOrigin.y);
            }
            break;
        }
        if (r != current) {
            if (isAttached() && isAnimateViewResizing() && viewResizeAnimationTime != 0) {
                // One animation per child and layout: one that goes there already runs on.
                if (!isAnimatingTo(child, r))
                    child->addAnimation(kResizeAnimation, new ResizeAnimation(r, false),
                                        new Animation::LinearTimingFunction(viewResizeAnimationTime),
                                        Animation::DoneFunction());
            } else {
                // A size notice from the child arrives while layoutGuard is up, so the layout it
                // asks for returns at once.
                child->setViewRect(r, true);
                child->setMouseableArea(r);
            }
        }
        // Advances by the target size in r and not by the child's current one: an animated child
        // has not reached its rect yet, and a stretched one has a new size.
        if (style == kColumnStyle)
            cursor.x += spacing + r.getWidth();
        else
            cursor.y += spacing + r.getHeight();
    }
    // A child that is clipped even partly is hidden as a whole. Animated children are tested where
    // they stand now; notify repeats the test as they move.
    if (isHideClippedSubviews()) {
        for (const auto& child : children)
            child->setVisible(child->getVisibleViewRect() == child->getViewRect());
    }
    layoutGuard = false;
}

bool CRowColumnView::isAnimatingTo(CView* child, const CRect& rect) const
{
    // Without a frame or an animator nothing can be running, and the answer is false. The cast
    // also rejects a target of another type under the same name.
    CFrame* frame = child->getFrame();
    Animation::Animator* animator = frame ? frame->getAnimator() : nullptr;
    const auto* running =
        animator ? dynamic_cast<const ResizeAnimation*>(animator->getRunningTarget(child, kResizeAnimation))
                 : nullptr;
    return running && running->getNewRect() == rect;
}

bool CRowColumnView::sizeToContent()
{
    const ViewList& children = getChildren();
    if (children.empty())
        return false;
    double w = 0.;
    double h = 0.;
    for (const auto& child : children) {
        const CRect& r = child->getViewRect();
        if (style == kRowStyle) {
            w = std::max(w, r.getWidth());
            // Two rows of 20 and 30 with spacing 5 add up to 60; margins of 2 and 2 make the view
            // 64 high.
            h += r.getHeight() + spacing;
        } else {
            w += r.getWidth() + spacing;
            h = std::max(h, r.getHeight());
        }
    }
    const CRect& v = getViewRect();
    const CRect r(v.left, v.top, v.left + w + margin.left + margin.right,
                  v.top + h + margin.top + margin.bottom);
    // True means that the view fits its content, even if nothing had to change; false is returned
    // only without children.
    if (r == v)
        return true;
    // Invalidated before and after the change, so that the area given up by a shrinking view is
    // redrawn as well as the new one.
    invalid();
    const bool autosizing = hasViewFlag(kAutosizeSubviews);
    // The children were just measured, and autosizing would stretch them along with the view and
    // spoil the result. The earlier setting is put back afterwards.
    enableChildAutosizing(false);
    // Calls the base version directly, which bypasses the layout pass at the end of this class's
    // own setViewRect.
    CViewContainer::setViewRect(r, true);
    setMouseableArea(r);
    enableChildAutosizing(autosizing);
    invalid();
    return true;
}

} // namespace LYRGUI
