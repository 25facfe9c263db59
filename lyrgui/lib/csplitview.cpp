/*
 * Splits a container's area among child views in a row or column, putting a separator before every
 * added view but the first, so views sit at even places in the child list and separators at odd
 * ones. The index arithmetic rests on that alternation. Drags, width changes and resizes all pass
 * through requestNewSeparatorSize, which moves a separator and stretches the views beside it
 * within their limits. An optional controller supplies those limits, may supply the drawer, and
 * keeps view sizes between removal and the next attachment. Separators handle the mouse themselves
 * and reach the split view through their parent pointer.
 */
#include "lyrgui/lib/csplitview.h"

#include <algorithm>

#include "lyrgui/lib/assertion.h"
#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/findviewcontroller.h"

namespace LYRGUI {
namespace {

// Shared by all split views. While it is null, getController returns null, so no limits, stored
// sizes or controller drawer apply.
CSplitView::ControllerQuery gControllerQuery = nullptr;

bool isSeparator(const CView* view) { return dynamic_cast<const CSplitViewSeparatorView*>(view); }

// Position along the split axis: left/right or top/bottom.
double nearEdge(const CRect& r, int32_t style) { return style == CSplitView::kHorizontal ? r.left : r.top; }
double farEdge(const CRect& r, int32_t style) { return style == CSplitView::kHorizontal ? r.right : r.bottom; }
// The setters move one edge and leave the opposite one, so they change the extent; offset is used
// where a rectangle must keep its size.
void setNearEdge(CRect& r, int32_t style, double v) { (style == CSplitView::kHorizontal ? r.left : r.top) = v; }
void setFarEdge(CRect& r, int32_t style, double v) { (style == CSplitView::kHorizontal ? r.right : r.bottom) = v; }
double extent(const CRect& r, int32_t style) { return farEdge(r, style) - nearEdge(r, style); }
// A separator is never thinner than nothing: negative (and NaN) widths are 0.
double thickness(double width) { return std::max(0., width); }

// The mouseable area is set along with the view rectangle; otherwise the mouse would still be
// matched against the old place.
void place(CView* view, const CRect& r)
{
    view->setViewRect(r, true);
    view->setMouseableArea(r);
}

} // namespace

// Hands back the query that was set before, so a caller can put it back later.
CSplitView::ControllerQuery CSplitView::setControllerQuery(ControllerQuery query)
{
    return std::exchange(gControllerQuery, query);
}

CSplitView::CSplitView(const CRect& size, int32_t style, double separatorWidth,
                       ISplitViewSeparatorDrawer* separatorDrawer)
    : CViewContainer(size), style(style), separatorWidth(thickness(separatorWidth)),
      separatorDrawer(separatorDrawer)
{
}

CSplitView::~CSplitView() noexcept = default;

ISplitViewController* CSplitView::getController() const
{
    IController* controller = findViewController(this, true);
    return controller && gControllerQuery ? gControllerQuery(controller) : nullptr;
}

// The controller is asked at each call and its drawer wins; the one given at construction is the
// fallback, and the result may be null.
ISplitViewSeparatorDrawer* CSplitView::getDrawer() const
{
    if (ISplitViewController* controller = getController()) {
        if (ISplitViewSeparatorDrawer* drawer = controller->getSeparatorDrawer(const_cast<CSplitView*>(this)))
            return drawer;
    }
    return separatorDrawer;
}

// Only stores the value: children keep their rectangles, and separators keep the style passed to
// them when they were created.
void CSplitView::setStyle(int32_t newStyle) { style = newStyle; }

// Read at the next change of size; nothing is laid out now.
void CSplitView::setResizeMethod(int32_t method) { resizeMethod = method; }

void CSplitView::setSeparatorWidth(double newWidth)
{
    const double width = thickness(newWidth);
    if (width == separatorWidth)
        return;
    // By place, the list read afresh at each step: a move may change what follows.
    const ViewList& children = getChildren();
    for (std::size_t p = 0; p < children.size(); ++p) {
        const SharedPointer<CView> child = children[p];
        if (!isSeparator(child.get()))
            continue;
        CRect r = child->getViewRect();
        // The near edge stays and the far edge takes the change, unless the limits shift the
        // separator; the following view gives or gains the room.
        setFarEdge(r, style, nearEdge(r, style) + width);
        requestNewSeparatorSize(child.get(), r);
    }
    // Used from here on for separators that addView creates.
    separatorWidth = width;
}

// Appends at the end, whatever the second argument. The view keeps its extent along the split and
// takes the container's full extent across it. With a last view ending at 100 and a separator
// width of 10, the separator covers 100 to 110 and the new view starts at 110.
bool CSplitView::addView(CView* view, CView* before)
{
    if (!view)
        return false;
    if (before)
        reportAssertion("lyrgui/lib/csplitview", "364", "pBefore == nullptr", nullptr);
    CRect r = view->getViewRect();
    r.moveTo(0., 0.);
    if (style == kHorizontal)
        r.bottom = getViewRect().getHeight();
    else
        r.right = getViewRect().getWidth();
    const ViewList& children = getChildren();
    if (!children.empty()) {
        const CRect last = children.back()->getViewRect();
        CRect separatorRect;
        if (style == kHorizontal) {
            separatorRect = CRect(last.right, last.top, last.right + separatorWidth, last.bottom);
            r.offset(last.right + separatorWidth, 0.);
        } else {
            separatorRect = CRect(last.left, last.bottom, last.right, last.bottom + separatorWidth);
            r.offset(0., last.bottom + separatorWidth);
        }
        // Counted before the separator goes in: one child gives index 0, three children give index
        // 1.
        const auto index = static_cast<int32_t>((children.size() - 1) / 2);
        // Like any child, its creation reference goes with it on removal.
        CViewContainer::addView(new CSplitViewSeparatorView(separatorRect, style, index));
    }
    place(view, r);
    return CViewContainer::addView(view);
}

// Takes one adjoining separator out with the view, so that views and separators still alternate.
bool CSplitView::removeView(CView* view, bool release)
{
    const ViewList& children = getChildren();
    if (const std::size_t i = indexOfChild(view); i < children.size()) {
        // The separator before the view goes; the first view has none, so the one after it goes
        // instead and the next view becomes the first.
        CView* separator = i > 0 ? children[i - 1].get()
                                 : (children.size() > 1 ? children[1].get() : nullptr);
        if (separator && isSeparator(separator))
            CViewContainer::removeView(separator, true);
    }
    return CViewContainer::removeView(view, release);
}

// Counts separators only, from 0; an index that matches none, negative ones included, returns
// false and the view is not added.
bool CSplitView::addViewToSeparator(int32_t separatorIndex, CView* view)
{
    int32_t index = 0;
    for (const auto& child : getChildren()) {
        auto* separator = dynamic_cast<CSplitViewSeparatorView*>(child.get());
        if (!separator)
            continue;
        if (index++ == separatorIndex)
            return separator->addView(view);
    }
    return false;
}

// Fits the wanted rectangle between the neighbouring separators or the container's ends, less the
// minimum sizes, then gives both adjoining views the edges that result. Returns true only when the
// separator itself changed.
bool CSplitView::requestNewSeparatorSize(CView* separator, const CRect& rect)
{
    const ViewList& children = getChildren();
    const std::size_t p = indexOfChild(separator);
    // Both neighbours must exist, as places p - 1 and p + 1 are read below.
    if (p == 0 || p + 1 >= children.size())
        return false;
    // Held: their handlers may take them out of the list.
    const SharedPointer<CView> hold(separator);
    const SharedPointer<CView> previous = children[p - 1];
    const SharedPointer<CView> next = children[p + 1];
    // Number of the view before the separator, counting views only: place 1 gives 0, place 3 gives
    // 1. The view after it is k + 1.
    const auto k = static_cast<int32_t>((p - 1) / 2);
    const CRect& own = getViewRect();
    double low = 0.;
    double high = style == kHorizontal ? own.getWidth() : own.getHeight();
    if (p >= 3)
        low = farEdge(children[p - 2]->getViewRect(), style);
    if (p + 2 < children.size())
        high = nearEdge(children[p + 2]->getViewRect(), style);
    // A negative value means no limit, so a controller that leaves these untouched constrains
    // nothing.
    double min1 = -1.;
    double max1 = -1.;
    double min2 = -1.;
    double max2 = -1.;
    if (ISplitViewController* controller = getController()) {
        controller->getSubViewSizeConstraint(k, min1, max1, this);
        controller->getSubViewSizeConstraint(k + 1, min2, max2, this);
        if (min1 >= 0.)
            low += min1;
        // In a width of 300 with one separator 10 wide and minimums of 50 and 80, low is 50 and
        // high is 220. A request for 240 to 250 is then shifted by -30 to 210 to 220, leaving the
        // second view exactly 80.
        if (min2 >= 0.)
            high -= min2;
    }
    CRect r = rect;
    if (low > nearEdge(r, style)) {
        const double shift = low - nearEdge(r, style);
        r.offset(style == kHorizontal ? shift : 0., style == kHorizontal ? 0. : shift);
    } else if (high < farEdge(r, style)) {
        const double shift = high - farEdge(r, style);
        r.offset(style == kHorizontal ? shift : 0., style == kHorizontal ? 0. : shift);
    }
    CRect previousRect = previous->getViewRect();
    setFarEdge(previousRect, style, nearEdge(r, style));
    CRect nextRect = next->getViewRect();
    setNearEdge(nextRect, style, farEdge(r, style));
    const double previousSize = extent(previousRect, style);
    const double nextSize = extent(nextRect, style);
    // Maximums are tested only here, and they refuse the request instead of clamping it. No
    // rectangle has been changed yet, so a refusal leaves the layout as it was.
    if ((max1 >= 0. && previousSize > max1) || (min1 >= 0. && previousSize < min1) ||
        (max2 >= 0. && nextSize > max2) || (min2 >= 0. && nextSize < min2))
        return false;
    const auto apply = [](CView* view, const CRect& newRect) {
        view->setViewRect(newRect, true);
        view->setMouseableArea(newRect);
        view->invalid();
    };
    if (previousRect != previous->getViewRect())
        apply(previous.get(), previousRect);
    if (nextRect != next->getViewRect())
        apply(next.get(), nextRect);
    // The views may have been adjusted just above even when the separator stays where it is.
    if (r == separator->getViewRect())
        return false;
    apply(separator, r);
    return true;
}

void CSplitView::setViewRect(const CRect& rect, bool invalidate)
{
    // Read before the base setter overwrites it, since the differences drive the whole layout.
    const CRect old = getViewRect();
    const double dx = rect.getWidth() - old.getWidth();
    const double dy = rect.getHeight() - old.getHeight();
    // The view's own setter: the resize method moves the children, not autosizing.
    CView::setViewRect(rect, invalidate);
    // Children are placed relative to the container's own origin, so a move without a change of
    // size leaves them alone.
    if (dx == 0. && dy == 0.)
        return;
    // A copy, so that the loops below are not disturbed if a child's handler changes the list.
    const ViewList children = getChildren();
    if (children.empty())
        return;
    const bool horizontal = style == kHorizontal;
    const double along = horizontal ? dx : dy;
    const auto growAcross = [&](CRect& r) {
        if (horizontal)
            r.bottom += dy;
        else
            r.right += dx;
    };
    const auto moveAlong = [&](CRect& r, double by) {
        r.offset(horizontal ? by : 0., horizontal ? 0. : by);
    };
    const auto growAlong = [&](CRect& r, double by) {
        if (horizontal)
            r.right += by;
        else
            r.bottom += by;
    };
    switch (resizeMethod) {
    case kResizeFirstView:
    case kResizeSecondView: {
        // Place in the child list: the second view is at 2 because a separator is at 1. Children
        // before it change only across the split, those after it also move along.
        const std::size_t grown = resizeMethod == kResizeFirstView ? 0 : 2;
        for (std::size_t i = 0; i < children.size(); ++i) {
            CRect r = children[i]->getViewRect();
            if (i < grown) {
                growAcross(r);
            } else if (i == grown) {
                growAcross(r);
                growAlong(r, along);
            } else {
                moveAlong(r, along);
                growAcross(r);
            }
            place(children[i].get(), r);
        }
        break;
    }
    case kResizeAllViews: {
        const std::size_t n = children.size();
        // Counts the views, rounding up: five children are three views and two separators. Growing
        // by 30 gives each view 10 and moves the children by 0, 10, 10, 20 and 20, so the last
        // edge moves by the full 30.
        const double views = static_cast<double>(n - n / 2);
        const double share = along / views;
        double offset = 0.;
        for (const auto& child : children) {
            CRect r = child->getViewRect();
            moveAlong(r, offset);
            growAcross(r);
            if (!isSeparator(child.get())) {
                growAlong(r, share);
                offset += share;
            }
            place(child.get(), r);
        }
        break;
    }
    case kResizeLastView:
    default:
        for (std::size_t i = 0; i < children.size(); ++i) {
            CRect r = children[i]->getViewRect();
            growAcross(r);
            if (i + 1 == children.size())
                growAlong(r, along);
            place(children[i].get(), r);
        }
        break;
    }
    // The resize above ignores the limits, so each separator asks for its own place again. If a
    // shrink from 300 to 250 leaves the last view at 220 to 250 with a minimum of 80, its
    // separator moves from 210 to 160 and the view gets 170 to 250.
    for (std::size_t p = 0; p < getChildren().size(); ++p) {
        const SharedPointer<CView> child = getChildren()[p];
        if (isSeparator(child.get()))
            requestNewSeparatorSize(child.get(), child->getViewRect());
    }
}

// Sizes are stored before the base class detaches the view, while the controller can still be
// found. Views are numbered without separators, as onAttached expects.
bool CSplitView::onRemoved(CView* parent)
{
    if (ISplitViewController* controller = isAttached() ? getController() : nullptr) {
        int32_t index = 0;
        for (const auto& child : getChildren()) {
            if (isSeparator(child.get()))
                continue;
            const double size = extent(child->getViewRect(), style);
            controller->storeSubViewSize(index++, size, this);
        }
    }
    return CViewContainer::onRemoved(parent);
}

bool CSplitView::onAttached(CView* parent)
{
    if (!CViewContainer::onAttached(parent))
        return false;
    ISplitViewController* controller = getController();
    if (!controller)
        return true;
    double offset = 0.;
    int32_t index = 0;
    const ViewList children = getChildren();
    for (const auto& child : children) {
        CRect r = child->getViewRect();
        r.offset(style == kHorizontal ? offset : 0., style == kHorizontal ? 0. : offset);
        if (!isSeparator(child.get())) {
            double size = 0.;
            // The index advances even when nothing is restored, so later views still get their own
            // sizes.
            if (controller->restoreSubViewSize(index++, size, this)) {
                const double old = extent(r, style);
                setFarEdge(r, style, nearEdge(r, style) + size);
                // Everything after a restored view moves by its change: a view going from 100 to
                // 150 shifts the following children by 50.
                offset += size - old;
            }
        }
        place(child.get(), r);
    }
    return true;
}

// --- CSplitViewSeparatorView ---

CSplitViewSeparatorView::CSplitViewSeparatorView(const CRect& size, int32_t style, int32_t index)
    : CViewContainer(size), style(style), index(index)
{
    setTransparency(true);
}

// Derived from the current place, as removing views shifts it: place 1 gives 0, place 3 gives 1.
// The index from construction serves only when no place can be found.
int32_t CSplitViewSeparatorView::getIndex() const
{
    const CView* parent = getParentView();
    const CViewContainer* container = parent ? parent->asViewContainer() : nullptr;
    if (!container)
        return index;
    const std::size_t p = container->indexOfChild(this);
    return p < container->getChildren().size() ? static_cast<int32_t>(p / 2) : index;
}

// The drawer paints first, so the separator's children appear on top of it.
void CSplitViewSeparatorView::drawUpdateRect(CDrawContext* context, const CRect& updateRect)
{
    if (auto* splitView = dynamic_cast<CSplitView*>(getParentView())) {
        if (ISplitViewSeparatorDrawer* drawer = splitView->getDrawer())
            drawer->drawSeparator(context, getViewRect(), static_cast<int32_t>(flags), getIndex(),
                                  splitView);
    }
    CViewContainer::drawUpdateRect(context, updateRect);
}

// Calls the base version by name, because the override below answers for the separator's whole
// area and could not tell a child from bare separator.
bool CSplitViewSeparatorView::childUnderPointer(const CPoint& where, const Event& event) const
{
    return CViewContainer::hitTestChildren(where, event);
}

bool CSplitViewSeparatorView::hitTestChildren(const CPoint& where, const Event& event) const
{
    return const_cast<CSplitViewSeparatorView*>(this)->hitTestEvent(where, event);
}

void CSplitViewSeparatorView::onMouseDownEvent(MouseButtonEvent& event)
{
    if (childUnderPointer(event.mousePosition, event)) {
        CViewContainer::onMouseDownEvent(event);
        return;
    }
    if (event.buttonState != MouseButton::Left)
        return;
    flags |= ISplitViewSeparatorDrawer::kMouseDown;
    // Stays at the press position during the whole drag, as startSize stays the rectangle at that
    // moment.
    lastMousePos = event.mousePosition;
    startSize = getViewRect();
    invalid();
    // The pointer has not moved yet, so this call only consumes the event.
    dragMove(event);
}

void CSplitViewSeparatorView::dragMove(MouseButtonEvent& event)
{
    if (flags & ISplitViewSeparatorDrawer::kMouseDown) {
        if (event.mousePosition != lastMousePos) {
            // Measured from the start of the drag, not from the last step, so clamped or refused
            // steps add no drift. A press at 105 on a separator at 100 to 110, dragged to 125,
            // asks for 120 to 130.
            CRect r = startSize;
            if (style == CSplitView::kHorizontal)
                r.offset(event.mousePosition.x - lastMousePos.x, 0.);
            else
                r.offset(0., event.mousePosition.y - lastMousePos.y);
            if (auto* splitView = dynamic_cast<CSplitView*>(getParentView()))
                splitView->requestNewSeparatorSize(this, r);
        }
        event.consume();
        return;
    }
    // Passing between a child and the bare separator does not cross the separator's border, so the
    // hover change is detected here and passed on as a made-up enter or exit event.
    const bool childHit = childUnderPointer(event.mousePosition, event);
    if (flags & ISplitViewSeparatorDrawer::kMouseOver) {
        if (childHit) {
            PointerEvent exitEvent;
            Event::init(exitEvent);
            exitEvent.type = EventType::MouseExit;
            exitEvent.mousePosition = event.mousePosition;
            exitEvent.buttonState = event.buttonState;
            exitEvent.modifiers = event.modifiers;
            onMouseExitEvent(exitEvent);
            if (exitEvent.isConsumed())
                event.consume();
        }
    } else if (!childHit && hitTestEvent(event.mousePosition, event)) {
        PointerEvent enterEvent;
        Event::init(enterEvent);
        enterEvent.type = EventType::MouseEnter;
        enterEvent.mousePosition = event.mousePosition;
        enterEvent.buttonState = event.buttonState;
        enterEvent.modifiers = event.modifiers;
        onMouseEnterEvent(enterEvent);
        if (enterEvent.isConsumed())
            event.consume();
    }
}

void CSplitViewSeparatorView::onMouseMoveEvent(MouseButtonEvent& event)
{
    // A child that took the press keeps receiving the moves; the separator must not drag or change
    // hover meanwhile.
    if (getMouseDownView()) {
        CViewContainer::onMouseMoveEvent(event);
        return;
    }
    dragMove(event);
}

void CSplitViewSeparatorView::onMouseUpEvent(MouseButtonEvent& event)
{
    if (getMouseDownView()) {
        CViewContainer::onMouseUpEvent(event);
        return;
    }
    if (flags & ISplitViewSeparatorDrawer::kMouseDown) {
        flags &= ~ISplitViewSeparatorDrawer::kMouseDown;
        invalid();
        event.consume();
    }
}

void CSplitViewSeparatorView::onMouseEnterEvent(PointerEvent& event)
{
    if (!childUnderPointer(event.mousePosition, event)) {
        flags |= ISplitViewSeparatorDrawer::kMouseOver;
        invalid();
        if (CFrame* frame = getFrame())
            frame->setCursor(style == CSplitView::kHorizontal ? CursorType::ResizeHorizontal
                                                              : CursorType::ResizeVertical);
    }
    event.consume();
}

// Leaves the pressed flag alone, so a drag goes on when the pointer gets ahead of the separator.
void CSplitViewSeparatorView::onMouseExitEvent(PointerEvent& event)
{
    flags &= ~ISplitViewSeparatorDrawer::kMouseOver;
    invalid();
    if (CFrame* frame = getFrame())
        frame->setCursor(CursorType::Arrow);
    event.consume();
}

bool CSplitViewSeparatorView::onRemoved(CView* parent)
{
    // Done while the frame is still reachable; otherwise the resize cursor could stay after the
    // separator is gone.
    if ((flags & ISplitViewSeparatorDrawer::kMouseOver) && getFrame())
        getFrame()->setCursor(CursorType::Arrow);
    return CViewContainer::onRemoved(parent);
}

} // namespace LYRGUI
