/*
 * Keeps the content size, the bar values and the inner container's offset in step.
 * recalculateSubViews decides which bars show and places them with the container; a bar's value
 * then reaches the container through onValueChanged. Scrolling from code sets the bars too, so an
 * axis that has no bar object does not move that way. The bars and the container are children of
 * the base class, while the child methods overridden here reach into the container, so work on the
 * view's own parts has to name CViewContainer explicitly.
 */
#include "lyrgui/lib/cscrollview.h"

#include <algorithm>

#include "lyrgui/lib/saturate.h"
#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/controls/cscrollbar.h"
#include "lyrgui/lib/drawdefs.h"

namespace LYRGUI {


namespace {

// The tags tell onValueChanged which axis a bar drives.
constexpr int32_t kHorizontalTag = 0;
constexpr int32_t kVerticalTag = 1;

} // namespace

CScrollView::CScrollView(const CRect& size, const CRect& containerSize, int32_t style,
                         double scrollbarWidth, CBitmap* background)
    : CViewContainer(size), containerSize(containerSize), scrollbarWidth(scrollbarWidth),
      style(style)
{
    if (background)
        setBackground(background);
    // Creates the container and the active bars; called from a constructor, this runs this class's
    // version even if a derived class overrides it.
    recalculateSubViews();
}

CScrollView::CScrollView(const CScrollView& other)
    : CViewContainer(other), containerSize(other.containerSize),
      scrollbarWidth(other.scrollbarWidth), style(other.style),
      activeScrollbarStyle(other.activeScrollbarStyle)
{
    // Starts without children, so that the parts cloned below are the only ones and the member
    // pointers refer to them. The override would do nothing here, as sc is still null.
    CViewContainer::removeAll(true);
    const auto copyOf = [](CView* view) { return dynamic_cast<CView*>(view->clone()); };
    // A bar that the other view keeps but does not show is not cloned; recalculateSubViews creates
    // it once it is needed.
    if ((activeScrollbarStyle & kHorizontalScrollbar) && other.hsb) {
        if (CView* copy = copyOf(other.hsb)) {
            hsb = dynamic_cast<CScrollbar*>(copy);
            if (hsb)
                hsb->setListener(this);
            CViewContainer::addView(copy);
        }
    }
    if ((activeScrollbarStyle & kVerticalScrollbar) && other.vsb) {
        if (CView* copy = copyOf(other.vsb)) {
            vsb = dynamic_cast<CScrollbar*>(copy);
            if (vsb)
                vsb->setListener(this);
            CViewContainer::addView(copy);
        }
    }
    if (other.sc) {
        if (CView* copy = copyOf(other.sc)) {
            sc = dynamic_cast<CScrollContainer*>(copy);
            CViewContainer::addView(copy);
        }
    }
}

CScrollView::~CScrollView() noexcept { releaseScrollbars(); }

void CScrollView::releaseScrollbars()
{
    // The bars outlive this view's listener part only if told: unregister and clear
    // before they are destroyed with the children.
    for (CScrollbar* bar : {vsb, hsb}) {
        if (!bar)
            continue;
        bar->unregisterViewListener(this);
        bar->setListener(nullptr);
    }
}

void CScrollView::beforeDelete()
{
    // Has to come before the children are removed, while the bar pointers can still be used.
    releaseScrollbars();
    // The own children are released here: removeAll is forwarded to the content.
    CViewContainer::removeAll(true);
    // With the pointers cleared, the destructor's releaseScrollbars finds nothing to do and the
    // forwarding methods return false, 0 or null.
    vsb = nullptr;
    hsb = nullptr;
    sc = nullptr;
    CViewContainer::beforeDelete();
}

CBaseObject* CScrollView::clone() const { return new CScrollView(*this); }

void CScrollView::recalculateSubViews()
{
    // Resizing the container can lead back here, through followSingleChild and setContainerSize,
    // when bars hide automatically; the nested call returns before it disturbs the layout under
    // way.
    if (recalculating)
        return;
    recalculating = true;
    const double w = getViewRect().getWidth();
    const double h = getViewRect().getHeight();
    const CRect& cs = containerSize;
    // The area left for the container, less one pixel on each side for a frame: with the content
    // at (0, 0), a framed 200 by 100 view gives (1, 1, 199, 99).
    CRect r(cs.left, cs.top, w, h);
    if (!(style & kDontDrawFrame))
        r = CRect(cs.left + 1., cs.top + 1., w - 1., h - 1.);

    const double s = scrollbarWidth;
    const bool overlay = (style & kOverlayScrollbars) != 0;
    if (!(style & kAutoHideScrollbars)) {
        activeScrollbarStyle = style & (kHorizontalScrollbar | kVerticalScrollbar);
    } else {
        const double cw = cs.getWidth();
        const double ch = cs.getHeight();
        const double vw = r.getWidth();
        const double vh = r.getHeight();
        activeScrollbarStyle = 0;
        if (style & kHorizontalScrollbar) {
            // One bar takes room from the other axis and can make the second necessary. In that
            // 198 by 98 area with 16-pixel bars, content of 190 by 300 needs the vertical bar,
            // which leaves 182 and so calls for the horizontal one too. Overlay bars take no room,
            // so there the vertical one is enough.
            if ((style & kVerticalScrollbar) && ch > vh) {
                activeScrollbarStyle = kVerticalScrollbar;
                if (overlay ? vw < cw : vw - s < cw)
                    activeScrollbarStyle |= kHorizontalScrollbar;
            } else {
                if (vw < cw)
                    activeScrollbarStyle = kHorizontalScrollbar;
                // The same test the other way round: content of 300 by 90 needs the horizontal
                // bar, which leaves a height of 82, less than 90.
                if (activeScrollbarStyle == kHorizontalScrollbar && (style & kVerticalScrollbar) &&
                    (overlay ? ch > vh : ch > vh - s))
                    activeScrollbarStyle |= kVerticalScrollbar;
            }
        } else if (style & kVerticalScrollbar) {
            if (vh < ch)
                activeScrollbarStyle = kVerticalScrollbar;
        }
    }
    const bool horizontal = (activeScrollbarStyle & kHorizontalScrollbar) != 0;
    const bool vertical = (activeScrollbarStyle & kVerticalScrollbar) != 0;

    if (horizontal) {
        CRect sbr(0., h - s, w, h);
        if (vertical) {
            // Ends one pixel inside the vertical bar, so the two overlap by a pixel at the corner.
            sbr.right = w - s + 1.;
            if (hsb && vsb && !vsb->isVisibleFlag())
                hsb->invalid();
        }
        if (hsb) {
            hsb->setViewRect(sbr, true);
            hsb->setMouseableArea(sbr);
            hsb->setVisible(true);
        } else {
            hsb = new CScrollbar(sbr, this, kHorizontalTag, CScrollbar::kHorizontal, cs);
            hsb->setAutosizeFlags(kAutosizeLeft | kAutosizeRight | kAutosizeBottom);
            // The unqualified addView would put the bar into the content.
            CViewContainer::addView(hsb);
            hsb->registerViewListener(this);
        }
        if (!overlay)
            r.bottom = h - s;
        hsb->setOverlayStyle(overlay);
    } else if (hsb) {
        // Hidden, not removed: the bar keeps its value and is reused when it is needed again.
        hsb->setVisible(false);
    }

    if (vertical) {
        CRect sbr(w - s, 0., w, h);
        if (horizontal) {
            sbr.bottom = h - s + 1.;
            if (vsb && hsb && !hsb->isVisibleFlag())
                vsb->invalid();
        }
        if (vsb) {
            vsb->setViewRect(sbr, true);
            vsb->setMouseableArea(sbr);
            vsb->setVisible(true);
        } else {
            vsb = new CScrollbar(sbr, this, kVerticalTag, CScrollbar::kVertical, cs);
            vsb->setAutosizeFlags(kAutosizeTop | kAutosizeRight | kAutosizeBottom);
            CViewContainer::addView(vsb);
            vsb->registerViewListener(this);
        }
        if (!overlay)
            r.right = w - s;
        vsb->setOverlayStyle(overlay);
    } else if (vsb) {
        vsb->setVisible(false);
    }

    if (sc) {
        sc->setViewRect(r, true);
        sc->setMouseableArea(r);
    } else {
        sc = new CScrollContainer(r, cs);
        sc->setAutosizeFlags(kAutosizeAll);
        // Goes ahead of the bars in the child list, not after them.
        CViewContainer::addView(sc, CViewContainer::getView(0));
    }
    sc->setAutoDragScroll((style & kAutoDragScrolling) != 0);
    recalculating = false;
}

void CScrollView::setStyle(int32_t newStyle)
{
    if (newStyle == style)
        return;
    if ((newStyle ^ style) & kDontDrawFrame)
        setBackgroundColorDrawStyle(!(newStyle & kDontDrawFrame) ? kDrawStyleFilled
                                                                 : kDrawStyleFilledAndStroked);
    // Stored before the layout runs, since recalculateSubViews reads the new style.
    style = newStyle;
    recalculateSubViews();
}

void CScrollView::setScrollbarWidth(double width)
{
    if (width == scrollbarWidth)
        return;
    scrollbarWidth = width;
    recalculateSubViews();
}

CPoint CScrollView::getScrollOffset() const { return sc ? sc->getScrollOffset() : CPoint(); }

void CScrollView::applyBarValue(CScrollbar* bar, float value)
{
    // The value is clamped before onValueChanged reads it, so callers may pass one outside the
    // range. The direct call at the end moves the content.
    bar->setValue(value);
    bar->clampValue();
    bar->onVisualChange();
    bar->invalid();
    onValueChanged(bar);
}

void CScrollView::resetScrollOffset()
{
    for (CScrollbar* bar : {vsb, hsb}) {
        if (bar)
            applyBarValue(bar, 0.f);
    }
}

CRect CScrollView::getVisibleRect() const
{
    CRect r(0., 0., getViewRect().getWidth(), getViewRect().getHeight());
    if (!(style & kDontDrawFrame)) {
        r.right -= 2.;
        r.bottom -= 2.;
    }
    // For example, a framed 200 by 100 view with both bars fixed and 16 wide gives 182 by 82.
    if (!(style & (kOverlayScrollbars | kAutoHideScrollbars))) {
        if (style & kHorizontalScrollbar)
            r.bottom -= scrollbarWidth;
        if (style & kVerticalScrollbar)
            r.right -= scrollbarWidth;
    }
    return r;
}

void CScrollView::onValueChanged(CControl* control)
{
    if (!sc || !control)
        return;
    const float value = control->getValue();
    const CRect& cs = containerSize;
    const CRect& v = sc->getViewRect();
    const CPoint o = sc->getScrollOffset();
    switch (control->getTag()) {
    case kVerticalTag:
        // The value is the share of the hidden extent that is scrolled away: content 500 high in a
        // container 100 high at 0.5 gives 200 below the content's top. If the content fits, an
        // offset left from before goes back to 0.
        if (cs.getHeight() > v.getHeight()) {
            sc->setScrollOffset(
                CPoint(o.x, saturatingTrunc((cs.getHeight() - v.getHeight()) * value + cs.top)));
        } else if (o.y > 0.) {
            sc->setScrollOffset(CPoint(o.x, 0.));
        }
        break;
    case kHorizontalTag:
        // As for the height, but x runs negative: content 500 wide in a container 200 wide at 0.5
        // gives -150.
        if (cs.getWidth() > v.getWidth()) {
            sc->setScrollOffset(
                CPoint(saturatingTrunc(cs.left - (cs.getWidth() - v.getWidth()) * value), o.y));
        } else if (o.x < 0.) {
            sc->setScrollOffset(CPoint(0., o.y));
        }
        break;
    default:
        break;
    }
}

void CScrollView::setContainerSize(const CRect& cs, bool keepVisibleArea)
{
    const CRect old = containerSize;
    containerSize = cs;
    // The container gets the new size before the bars are updated, because onValueChanged below
    // sets offsets that are clamped against it.
    if (sc)
        sc->setContainerSize(cs);
    if (style & kAutoHideScrollbars)
        recalculateSubViews();
    const auto update = [&](CScrollbar* bar, bool vertical) {
        if (!bar)
            return;
        // Read before it is overwritten. A bar just created by recalculateSubViews already has the
        // new size, so its value is not rescaled.
        const CRect oldScrollSize = bar->getScrollSize();
        const float value = bar->getValue();
        bar->setScrollSize(cs);
        const double viewExtent = vertical ? getViewRect().getHeight() : getViewRect().getWidth();
        const double newExtent = vertical ? cs.getHeight() : cs.getWidth();
        const double oldExtent = vertical ? oldScrollSize.getHeight() : oldScrollSize.getWidth();
        if (viewExtent >= newExtent) {
            bar->setValue(0.f);
        } else if (sc && keepVisibleArea && oldExtent != newExtent) {
            // Keeps the distance scrolled, not the share: in a view 100 high, content growing from
            // 500 to 900 turns 0.5 into 0.25, and both stand for 200. The divisor is positive, as
            // content that fits was handled above. If the old content fitted, the ratio is not
            // above 0 and the value becomes 0.
            const float ratio = (static_cast<float>(oldExtent) - static_cast<float>(viewExtent)) /
                                (static_cast<float>(newExtent) - static_cast<float>(viewExtent));
            bar->setValue(std::min(std::max(ratio * value, 0.f), 1.f));
        }
        if (old != cs)
            bar->onVisualChange();
        // Called even if the value stayed the same, since the same value means another offset once
        // the sizes differ.
        onValueChanged(bar);
    };
    update(vsb, true);
    update(hsb, false);
}

void CScrollView::setViewRect(const CRect& rect, bool invalidate)
{
    const bool autoHide = (style & kAutoHideScrollbars) != 0;
    // Switched off while the base class resizes, so that size changes coming back from the content
    // do not choose bars halfway through. The call at the end does so once, with the style
    // restored.
    style &= ~kAutoHideScrollbars;
    CViewContainer::setViewRect(rect, invalidate);
    if (autoHide)
        style |= kAutoHideScrollbars;
    setContainerSize(containerSize, true);
}

void CScrollView::setAutosizeFlags(int32_t flags)
{
    CViewContainer::setAutosizeFlags(flags);
    if (sc)
        sc->setAutosizeFlags(flags);
}

void CScrollView::makeRectVisible(const CRect& rect)
{
    if (!sc)
        return;
    const CPoint o = sc->getScrollOffset();
    const CRect& v = sc->getViewRect();
    const bool bordered = !(style & kDontDrawFrame);
    const double vw = v.getWidth() + (bordered ? 2. : 0.);
    const double vh = v.getHeight();
    if (rect.top >= 0. && rect.bottom <= vh && rect.left >= 0. && rect.right <= vw)
        return;
    // The offset changes by just the part that sticks out: at y 50, a top of -20 gives 30. The top
    // edge has precedence if both edges stick out.
    double y = o.y;
    if (rect.top < 0.)
        y = o.y + rect.top;
    else if (rect.bottom > vh)
        y = o.y + (rect.bottom - vh);
    double x = o.x;
    if (rect.left < 0.)
        x = o.x - rect.left;
    else if (rect.right > vw && rect.left != 0.)
        x = o.x - (rect.right - vw);
    const double ch = containerSize.getHeight();
    const double cw = containerSize.getWidth();
    if (vsb && y != o.y) {
        // Turns the offset back into a bar value; equal extents give 0 instead of a division by
        // zero.
        const float value =
            ch == vh ? 0.f : static_cast<float>(y - v.top) / static_cast<float>(ch - vh);
        applyBarValue(vsb, value);
    }
    if (hsb && x != o.x) {
        const double left = v.left - (bordered ? 1. : 0.);
        // The sign is turned because x is negative when scrolled right.
        const float value =
            cw == vw ? 0.f : -static_cast<float>(x - left) / static_cast<float>(cw - vw);
        applyBarValue(hsb, value);
    }
}

MessageResult CScrollView::notify(CBaseObject* sender, MessageId message)
{
    if (message == kMsgNewFocusView && (style & kFollowFocusView) && sc) {
        CFrame* frame = getFrame();
        CView* focus = frame ? frame->getFocusView() : nullptr;
        if (focus && sc->isChild(focus, true)) {
            // The focus view can be nested deep in the content, so its rectangle goes by way of
            // frame coordinates into those of this view, which makeRectVisible expects.
            CPoint p;
            focus->localToFrame(p);
            frameToLocal(p);
            CRect r = focus->getViewRect();
            r.offset(p.x, p.y);
            makeRectVisible(r);
        }
    }
    return CViewContainer::notify(sender, message);
}

void CScrollView::onMouseWheelEvent(MouseWheelEvent& event)
{
    // The base class goes first; the bars get only what was not consumed there.
    CViewContainer::onMouseWheelEvent(event);
    if (event.isConsumed())
        return;
    if (vsb && event.deltaY != 0.)
        vsb->onMouseWheelEvent(event);
    if (hsb && event.deltaX != 0.)
        hsb->onMouseWheelEvent(event);
}

void CScrollView::drawBackgroundRect(CDrawContext* context, const CRect&)
{
    CViewContainer::drawBackgroundRect(
        context, CRect(0., 0., getViewRect().getWidth(), getViewRect().getHeight()));
}

void CScrollView::onViewSizeChanged(CView* view, const CRect&)
{
    for (CScrollbar* bar : {vsb, hsb}) {
        // A resized bar has to be recomputed even though the content size is the same, a case in
        // which setContainerSize skips the visual update.
        if (bar && view == bar) {
            bar->setScrollSize(containerSize);
            bar->onVisualChange();
        }
    }
}

void CScrollView::onViewWillDelete(CView* view)
{
    for (CScrollbar* bar : {vsb, hsb}) {
        if (bar && view == bar)
            bar->unregisterViewListener(this);
    }
}

bool CScrollView::addView(CView* view, CView* before)
{
    return sc ? sc->addView(view, before) : false;
}

bool CScrollView::removeView(CView* view, bool release)
{
    return sc ? sc->removeView(view, release) : false;
}

bool CScrollView::removeAll(bool release) { return sc ? sc->removeAll(release) : false; }

// Counts content views only; the bars and the container itself do not show up here or in getView.
uint32_t CScrollView::getNbViews() const { return sc ? sc->getNbViews() : 0; }

CView* CScrollView::getView(uint32_t index) const { return sc ? sc->getView(index) : nullptr; }

bool CScrollView::changeViewZOrder(CView* view, uint32_t newIndex)
{
    return sc ? sc->changeViewZOrder(view, newIndex) : false;
}

} // namespace LYRGUI
