/*
 * Changes views step by step as an animation reports its position. The alpha and rectangle targets
 * read their start value when the animation starts, interpolate from it in each step and settle on
 * the end value at the end; without a view they do nothing. The exchange does its setup in the
 * constructor instead, works on the two views it holds and ignores the view passed to its
 * callbacks. Rectangle changes go through one helper that also keeps the mouse area in line.
 */
#include "lyrgui/lib/animation/animations.h"

#include "lyrgui/lib/saturate.h"
#include "lyrgui/lib/assertion.h"
#include "lyrgui/lib/cview.h"
#include "lyrgui/lib/cviewcontainer.h"

namespace LYRGUI {
namespace Animation {
namespace {

// Redraws the old and the new area.
void moveViewTo(CView& view, const CRect& rect)
{
    view.invalid();
    view.setViewRect(rect, true);
    // Mouse hits follow the moved view; a mouseable area that differed from the view's rectangle
    // is overwritten.
    view.setMouseableArea(rect);
    view.invalid();
}

// Drops the fraction, so an edge halfway from 0 to 25 lands on 12, not 12.5.
double truncated(double value) { return static_cast<double>(LYRGUI::saturatingTrunc(value)); }

} // namespace

AlphaValueAnimation::AlphaValueAnimation(float endValue, bool forceEndValueOnFinish)
    : endValue(endValue), forceEndValueOnFinish(forceEndValueOnFinish)
{
}

void AlphaValueAnimation::onAnimationStart(CView* view, const char*)
{
    // Read at the start, not in the constructor, so a change of alpha in between is respected.
    if (view)
        startValue = view->getAlpha();
}

void AlphaValueAnimation::onAnimationStep(CView* view, const char*, float position)
{
    if (view)
        view->setAlpha(startValue + (endValue - startValue) * position);
}

void AlphaValueAnimation::onAnimationEnd(CView* view, const char*, bool wasCanceled)
{
    // Sets the exact end value even if the last step stopped short of position 1; a cancelled fade
    // otherwise keeps the alpha of its last step.
    if (view && (!wasCanceled || forceEndValueOnFinish))
        view->setAlpha(endValue);
}

ViewSizeAnimation::ViewSizeAnimation(const CRect& newRect, bool forceEndValueOnFinish)
    : newRect(newRect), forceEndValueOnFinish(forceEndValueOnFinish)
{
}

void ViewSizeAnimation::onAnimationStart(CView* view, const char*)
{
    if (view)
        startRect = view->getViewRect();
}

void ViewSizeAnimation::onAnimationStep(CView* view, const char*, float position)
{
    if (!view)
        return;
    const double p = position;
    const CRect r(truncated(startRect.left + (newRect.left - startRect.left) * p),
                  truncated(startRect.top + (newRect.top - startRect.top) * p),
                  truncated(startRect.right + (newRect.right - startRect.right) * p),
                  truncated(startRect.bottom + (newRect.bottom - startRect.bottom) * p));
    // A slow move often truncates to the same rectangle as the step before; skipping it saves two
    // redraws.
    if (r != view->getViewRect())
        moveViewTo(*view, r);
}

void ViewSizeAnimation::onAnimationEnd(CView* view, const char*, bool wasCanceled)
{
    if (!view || (wasCanceled && !forceEndValueOnFinish))
        return;
    // The target is used untruncated here, so a rectangle with fractions is reached only at the
    // end.
    if (view->getViewRect() != newRect)
        moveViewTo(*view, newRect);
}

ExchangeViewAnimation::ExchangeViewAnimation(CView* viewToRemove, CView* newView,
                                             AnimationStyle style)
    : newView(newView), viewToRemove(viewToRemove), style(style)
{
    if (newView && newView->isAttached())
        reportAssertion("lib/animation/animations", LYRGUI_STRINGIFY(__LINE__),
                        "newView->isAttached () == false", nullptr);
    if (viewToRemove && !viewToRemove->isAttached())
        reportAssertion("lib/animation/animations", LYRGUI_STRINGIFY(__LINE__),
                        "viewToRemove->isAttached ()", nullptr);
    if (!newView || !viewToRemove)
        return;
    if (CView* parent = viewToRemove->getParentView()) {
        if (CViewContainer* container = parent->asViewContainer())
            container->addView(newView, nullptr);
    }
    // The end alpha has to be read before the new view is made transparent, or the fade would end
    // at 0.
    if (style == kAlphaValueFade) {
        oldViewStartAlpha = viewToRemove->getAlpha();
        newViewEndAlpha = newView->getAlpha();
        newView->setAlpha(0.f);
    } else {
        // Kept from before any movement, because the in-out styles move the old view too. The step
        // to 0 then puts the new view at its starting place before the first tick.
        destinationRect = viewToRemove->getViewRect();
        step(0.f);
    }
}

ExchangeViewAnimation::~ExchangeViewAnimation() noexcept
{
    newView = nullptr;
    viewToRemove = nullptr;
}

void ExchangeViewAnimation::onAnimationStart(CView*, const char*) {}

void ExchangeViewAnimation::onAnimationStep(CView*, const char*, float position)
{
    step(position);
}

void ExchangeViewAnimation::onAnimationEnd(CView*, const char*, bool)
{
    // Brings the new view to its final state even when the animation was cancelled halfway, before
    // the old one is taken out.
    step(1.f);
    if (!viewToRemove)
        return;
    if (CView* parent = viewToRemove->getParentView()) {
        if (CViewContainer* container = parent->asViewContainer())
            container->removeView(viewToRemove, true);
    }
}

void ExchangeViewAnimation::step(float position)
{
    if (!newView || !viewToRemove)
        return;
    const double p = position;
    const CRect& d = destinationRect;
    CRect n = newView->getViewRect();
    const double w = n.getWidth();
    const double h = n.getHeight();
    switch (style) {
    case kAlphaValueFade:
        viewToRemove->setAlpha(oldViewStartAlpha - oldViewStartAlpha * position);
        newView->setAlpha(position * newViewEndAlpha);
        return;
    case kPushInFromLeft:
    case kPushInOutFromLeft:
        // With d.left at 100 and a width of 50 the left edge runs from 50 to 100: the view starts
        // just outside the old one's area and ends flush with its left edge.
        n.left = d.left - w * (1. - p);
        n.right = n.left + w;
        break;
    case kPushInFromRight:
    case kPushInOutFromRight:
        // Ends flush with the right edge, so a narrower view stays on that side: with d.right at
        // 200 and a width of 50, left runs from 200 to 150.
        n.left = d.right - w * p;
        n.right = n.left + w;
        break;
    case kPushInFromTop:
        n.top = d.top - h * (1. - p);
        n.bottom = n.top + h;
        break;
    case kPushInFromBottom:
        n.top = d.bottom - h * p;
        n.bottom = n.top + h;
        break;
    }
    moveViewTo(*newView, n);
    if (style == kPushInOutFromLeft || style == kPushInOutFromRight) {
        const double shift = viewToRemove->getViewRect().getWidth() * p;
        CRect old = d;
        // The shift is applied to the stored rectangle, not the current one, so steps do not add
        // up.
        old.offset(style == kPushInOutFromLeft ? shift : -shift, 0.);
        moveViewTo(*viewToRemove, old);
    }
}

} // namespace Animation
} // namespace LYRGUI
