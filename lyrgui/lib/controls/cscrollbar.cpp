/*
 * Turns a visible-to-total size ratio into a scroller and turns pointer, timer and wheel input
 * into a value from 0 to 1. The geometry rests on scrollerArea, the view inset by 2 on each side,
 * and on scrollerLength, which is recalculated when the view or the scroll size changes; a length
 * of 0 means there is nothing to scroll and switches most input off. A press on the scroller
 * starts a drag, while a press beside it steps at once and then repeats through a timer that calls
 * notify. In overlay style the alpha value is animated as the pointer enters and leaves or the
 * value changes.
 */
#include "lyrgui/lib/controls/cscrollbar.h"

#include <algorithm>

#include "lyrgui/lib/animation/animations.h"
#include "lyrgui/lib/animation/timingfunctions.h"
#include "lyrgui/lib/cdrawcontext.h"
#include "lyrgui/lib/cgraphicspath.h"
#include "lyrgui/lib/drawdefs.h"
#include "lyrgui/lib/linestyle.h"

namespace LYRGUI {
namespace {

constexpr const char* kAlphaAnimation = "AlphaValueAnimation";
constexpr float kHiddenAlpha = 0.001f;
constexpr uint32_t kFirstRepeatMs = 250;
constexpr uint32_t kRepeatMs = 80;

float clampUnit(float v) { return std::min(std::max(v, 0.f), 1.f); }

} // namespace

CScrollbar::CScrollbar(const CRect& size, IControlListener* listener, int32_t tag,
                       int32_t direction, const CRect& scrollSize)
    : CControl(size, listener, tag, nullptr), direction(direction), scrollSize(scrollSize),
      scrollerArea(size)
{
    setTransparency(true);
    setWheelInc(0.05f);
    // The inset must come before the length calculation, which limits the scroller to the track
    // inside this area.
    scrollerArea.inset(2., 2.);
    calculateScrollerLength();
}

CScrollbar::CScrollbar(const CScrollbar& other)
    : CControl(other), direction(other.direction), scrollSize(other.scrollSize),
      scrollerArea(other.scrollerArea), stepValue(other.stepValue),
      scrollerLength(other.scrollerLength), frameColor(other.frameColor),
      scrollerColor(other.scrollerColor), backgroundColor(other.backgroundColor),
      overlayStyle(other.overlayStyle), drawer(other.drawer)
{
    // The timer, the drag state and mouseIsInside are not taken over, so the copy starts without a
    // running gesture.
    calculateScrollerLength();
}

CScrollbar::~CScrollbar() noexcept { timer = nullptr; }

CBaseObject* CScrollbar::clone() const { return new CScrollbar(*this); }

double CScrollbar::trackLength() const
{
    // A view narrower than the two insets would give a negative length, so it is reported as 0.
    const double length =
        direction == kHorizontal ? scrollerArea.getWidth() : scrollerArea.getHeight();
    return std::max(length, 0.);
}

void CScrollbar::calculateScrollerLength()
{
    const CRect& r = getViewRect();
    const double barLength = direction == kHorizontal ? r.getWidth() : r.getHeight();
    const double extent =
        direction == kHorizontal ? scrollSize.getWidth() : scrollSize.getHeight();
    // The share of the content that is visible. A bar of 200 over an extent of 800 gives 0.25 and
    // a scroller of 50; an empty extent gives 0.
    double ratio = extent > 0. ? barLength / extent : 0.;
    // Content that fits entirely needs no scroller, so a ratio of 1 or more becomes 0. The negated
    // test also catches a NaN, which a plain >= would let through.
    if (!(ratio < 1.))
        ratio = 0.;
    double length = barLength * ratio;
    // Very long content would leave a scroller too small to grab: 200 over 10000 gives 4, which is
    // raised to 8. A length of 0 stays 0, as it means there is no scroller.
    if (length > 0. && length < 8.)
        length = 8.;
    // The track is 4 shorter than the bar: a scroller longer than the track would
    // overhang it and a drag would run backwards.
    length = std::min(length, trackLength());
    if (length != scrollerLength) {
        scrollerLength = length;
        setDirty(true);
    }
}

CRect CScrollbar::getScrollerRect() const
{
    // The value covers only the free part of the track. With a track of 196 and a scroller of 50
    // the travel is 146, so a value of 0.5 puts the scroller 73 past the track's start.
    const double travel = trackLength() - scrollerLength;
    const double offset = travel * getValue();
    CRect r = scrollerArea;
    if (direction == kVertical) {
        r.top = scrollerArea.top + offset;
        r.bottom = r.top + scrollerLength;
    } else {
        r.left = scrollerArea.left + offset;
        r.right = r.left + scrollerLength;
    }
    return r;
}

void CScrollbar::setViewRect(const CRect& rect, bool invalidate)
{
    // The area follows the new rectangle first, and the length is calculated last because it reads
    // both this area and the view rectangle stored by the base class.
    scrollerArea = rect;
    scrollerArea.inset(2., 2.);
    CControl::setViewRect(rect, invalidate);
    calculateScrollerLength();
}

// Only the raw pointer is kept, without a reference, so the drawer has to outlive its use by the
// bar and by any copy of it.
void CScrollbar::setDrawer(IScrollbarDrawer* newDrawer) { drawer = newDrawer; }

void CScrollbar::setScrollSize(const CRect& newScrollSize)
{
    if (newScrollSize == scrollSize)
        return;
    scrollSize = newScrollSize;
    calculateScrollerLength();
    setDirty(true);
}

void CScrollbar::setStepValue(float value) { stepValue = value; }
void CScrollbar::setFrameColor(const CColor& color) { frameColor = color; }
void CScrollbar::setScrollerColor(const CColor& color) { scrollerColor = color; }
void CScrollbar::setBackgroundColor(const CColor& color) { backgroundColor = color; }

void CScrollbar::setOverlayStyle(bool state)
{
    if (state == overlayStyle)
        return;
    overlayStyle = state;
    setAlpha(overlayStyle ? kHiddenAlpha : 1.f);
}

void CScrollbar::draw(CDrawContext* context)
{
    if (!context)
        return;
    const CRect& r = getViewRect();
    if (drawer) {
        drawer->drawScrollbarBackground(context, r, direction, this);
    } else {
        context->setDrawMode(kDrawModeAliased);
        context->setLineWidth(1.);
        context->setFillColor(backgroundColor);
        context->setFrameColor(frameColor);
        context->setLineStyle(kLineStyleSolid);
        context->drawRect(r, kDrawStyleFilledAndStroked);
    }
    if (scrollerLength > 0.) {
        const CRect scroller = getScrollerRect();
        if (drawer) {
            drawer->drawScrollbarScroller(context, scroller, direction, this);
        } else {
            context->setLineWidth(1.);
            context->setFillColor(scrollerColor);
            context->setFrameColor(frameColor);
            const double thickness = direction == kVertical ? r.getWidth() : r.getHeight();
            // Half the thickness less the inset of 2. A bar 16 thick gives 6, later capped at 4;
            // one 8 thick gives 2, which is not above the limit, and gets a plain rectangle.
            const double radius = thickness * 0.5 - 2.;
            SharedPointer<CGraphicsPath> path;
            if (radius > 2.)
                path = context->createGraphicsPath();
            if (path) {
                context->setDrawMode(static_cast<int32_t>(0xF0000001u));
                path->addRoundRect(scroller, std::min(radius, 4.));
                context->drawGraphicsPath(path, kPathDrawFilled);
                context->drawGraphicsPath(path, kPathDrawStroked);
            } else {
                context->setDrawMode(kDrawModeNonIntegral);
                context->drawRect(scroller, kDrawStyleFilledAndStroked);
            }
        }
    }
    setDirty(false);
}

MouseEventResult CScrollbar::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    // The button state is compared as a whole, so the left button combined with any other bit is
    // refused, as is a bar without a scroller.
    if (static_cast<int32_t>(buttons) != CButtonState::kLeft || scrollerLength == 0.)
        return kMouseDownEventHandledButNoMoreEvents;
    startPoint = where;
    // The scroller's place at the press is frozen here; the drag measures from it, not from the
    // scroller as it moves.
    scrollerRect = getScrollerRect();
    if (scrollerRect.contains(where)) {
        scrolling = true;
        return kMouseEventHandled;
    }
    scrolling = false;
    if (!scrollerArea.contains(where))
        return kMouseDownEventHandledButNoMoreEvents;
    // With no timer set, doStepping skips its stop test, so the first step is taken directly. The
    // new timer then waits 250 ms before the repeats begin.
    timer = nullptr;
    doStepping();
    timer = SharedPointer<CLYRGUITimer>::adopt(new CLYRGUITimer(this, kFirstRepeatMs));
    return kMouseEventHandled;
}

void CScrollbar::doStepping()
{
    const CRect r = getScrollerRect();
    // This stops repeats once the scroller has come under the pointer or the pointer has left the
    // bar. The timer itself runs on, so stepping resumes if the pointer moves further along the
    // track.
    if (timer && (!getViewRect().contains(startPoint) || r.contains(startPoint)))
        return;
    const bool backward = direction == kHorizontal ? r.left > startPoint.x : r.top > startPoint.y;
    const double track = trackLength();
    if (!(track > 0.))
        return;
    // One step is the scroller's share of the track: a scroller of 50 in a track of 196 moves the
    // value by about 0.255, and clampUnit holds the result within 0 and 1.
    const float step = static_cast<float>(scrollerLength) / static_cast<float>(track);
    const float newValue = clampUnit(backward ? getValue() - step : getValue() + step);
    if (newValue != getValue()) {
        setValue(newValue);
        valueChanged();
        invalid();
    }
}

MessageResult CScrollbar::notify(CBaseObject* sender, MessageId message)
{
    if (message == timerFiredMessage && timer) {
        // The step may end in a listener that releases the timer.
        SharedPointer<CLYRGUITimer> keep = timer;
        doStepping();
        // The listener may have cleared the timer during the step, so it is tested again before
        // the delay drops from 250 to 80 ms.
        if (timer)
            timer->setFireTime(kRepeatMs);
        return kMessageHandled;
    }
    return CControl::notify(sender, message);
}

MouseEventResult CScrollbar::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    if (!(static_cast<int32_t>(buttons) & CButtonState::kLeft))
        return kMouseEventNotHandled;
    if (scrolling) {
        double p;
        double track;
        double extent;
        if (direction == kHorizontal) {
            // The distance between the press and the scroller's leading edge is taken off, so the
            // scroller does not jump to the pointer. With the track starting at 2 and the scroller
            // at 75, a press at 80 moved to 95 gives 95 - 5 - 2 = 88; over a travel of 146 that is
            // a value of about 0.60.
            p = where.x - (startPoint.x - scrollerRect.left) - scrollerArea.left;
            track = scrollerArea.getWidth();
            extent = scrollerRect.getWidth();
        } else {
            p = where.y - (startPoint.y - scrollerRect.top) - scrollerArea.top;
            track = scrollerArea.getHeight();
            extent = scrollerRect.getHeight();
        }
        const double travel = static_cast<double>(static_cast<float>(track)) - extent;
        // No travel: the scroller fills the track and cannot move.
        if (travel > 0.) {
            const double ratio = static_cast<double>(static_cast<float>(p)) / travel;
            const float newValue = clampUnit(static_cast<float>(ratio));
            if (newValue != getValue()) {
                setValue(newValue);
                valueChanged();
                invalid();
            }
        }
    } else {
        const CPoint old = startPoint;
        // While paging, the target follows the pointer, and the next timer step reads it from
        // here.
        startPoint = where;
        const CRect r = getScrollerRect();
        // If the scroller had already reached the old target, a move beyond it steps at once
        // instead of waiting for the timer.
        if (getViewRect().contains(where) && r.contains(old) && !scrollerRect.contains(startPoint))
            doStepping();
    }
    return kMouseEventHandled;
}

MouseEventResult CScrollbar::onMouseUp(CPoint&, const CButtonState&)
{
    timer = nullptr;
    return kMouseEventHandled;
}

MouseEventResult CScrollbar::onMouseCancel()
{
    timer = nullptr;
    return kMouseEventHandled;
}

void CScrollbar::onMouseWheelEvent(MouseWheelEvent& event)
{
    if (scrollerLength == 0. || !getMouseEnabled())
        return;
    const bool inverted = (event.wheelFlags & WheelFlags::InvertedDirection) != 0;
    // Events with modifiers are left unconsumed, unless Shift is among them and the direction is
    // flagged as inverted.
    if (event.modifiers != 0 && !((event.modifiers & ModifierKey::Shift) && inverted))
        return;
    float distance = static_cast<float>(direction == kVertical ? event.deltaY : event.deltaX);
    if (distance == 0.f)
        return;
    if (inverted)
        distance = -distance;
    if (event.modifiers & ModifierKey::Shift)
        distance *= 0.1f;
    // A positive distance moves towards 0. At the default increment of 0.05 a distance of 1 takes
    // 0.5 to 0.45; with Shift it is a tenth of that, giving 0.495.
    setValue(getValue() - getWheelInc() * distance);
    clampValue();
    if (isDirty()) {
        onVisualChange();
        valueChanged();
        invalid();
    }
    event.consume();
}

MouseEventResult CScrollbar::onMouseEntered(CPoint&, const CButtonState&)
{
    if (overlayStyle && scrollerLength != 0. && isAttached())
        addAnimation(kAlphaAnimation, new Animation::AlphaValueAnimation(1.f, false),
                     new Animation::LinearTimingFunction(100), Animation::DoneFunction());
    // Recorded whatever the style, and read by onVisualChange, which then leaves the alpha alone
    // while the pointer is over the bar.
    mouseIsInside = true;
    return kMouseEventNotHandled;
}

MouseEventResult CScrollbar::onMouseExited(CPoint&, const CButtonState&)
{
    if (overlayStyle && scrollerLength != 0. && isAttached()) {
        Animation::ITimingFunction* timing = nullptr;
        if (getAlpha() == 1.f) {
            auto* fade = new Animation::InterpolationTimingFunction(400, 0.f, 1.f);
            fade->addPoint(0.75f, 1.f);
            timing = fade;
        } else {
            timing = new Animation::LinearTimingFunction(100);
        }
        addAnimation(kAlphaAnimation, new Animation::AlphaValueAnimation(kHiddenAlpha, false),
                     timing, Animation::DoneFunction());
    }
    mouseIsInside = false;
    return kMouseEventNotHandled;
}

void CScrollbar::onVisualChange()
{
    if (!isAttached() || !overlayStyle || mouseIsInside)
        return;
    if (scrollerLength != 0.) {
        auto* timing = new Animation::InterpolationTimingFunction(1100, 0.f, 1.f);
        // The curve stays at 0 up to this point, 0.90909094 of 1100 ms or about 1000 ms, so the
        // bar remains fully visible for a second and fades out in the last 100 ms.
        timing->addPoint(0.90909094f, 0.f);
        addAnimation(kAlphaAnimation, new Animation::AlphaValueAnimation(kHiddenAlpha, false),
                     timing, Animation::DoneFunction());
        setAlpha(1.f);
    } else {
        // Without a scroller there is nothing to show, so a running fade is dropped before the bar
        // is hidden outright.
        removeAnimation(kAlphaAnimation);
        setAlpha(0.f);
    }
}

} // namespace LYRGUI
