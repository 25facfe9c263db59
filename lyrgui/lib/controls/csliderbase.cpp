/*
 * Turns presses, drags, ramps, wheel turns and arrow keys into a normalized value, and turns that
 * value back into a handle rectangle. Positions are measured along one axis from the view's start
 * plus offsetHandle, over a travel of handleRange. onMouseDown picks the mode and fixes delta, the
 * pointer position that stands for zero travel; onMouseMoved subtracts it to get the value, while
 * doRampStep works toward the pointer until it hands over to onMouseMoved. mouseEditing tells a
 * mouse gesture from other edits, and onMouseUp, onMouseCancel and onRemoved close the gesture
 * through endGesture.
 */
#include <cmath>

#include "lyrgui/lib/saturate.h"
#include "lyrgui/lib/assertion.h"
#include "lyrgui/lib/clyrguitimer.h"
#include "lyrgui/lib/controls/cslider.h"
#include "lyrgui/lib/controls/fineeditmodifier.h"

namespace LYRGUI {
namespace {

// Shared by the sliders whose own mode is UseGlobal. onMouseDown reads it at the press, so a
// change takes effect with the next press, not in a running drag.
CSliderMode globalSliderMode = CSliderMode::FreeClick;

void checkStyle(int32_t style)
{
    using S = CSliderBase;
    LYRGUI_ASSERT_TEXT(((style & S::kHorizontal) || (style & S::kVertical)) &&
                           !((style & S::kVertical) && (style & S::kHorizontal)),
                       "((_style & kHorizontal) || (_style & kVertical)) && !((_style & "
                       "kVertical) && (_style & kHorizontal))",
                       nullptr);
}

} // namespace

CSliderBase::CSliderBase(const CRect& size, IControlListener* listener, int32_t tag)
    : CControl(size, listener, tag, nullptr)
{
}

// The gesture fields are left out of the list and take their defaults, so a copy made in the
// middle of a drag starts idle.
CSliderBase::CSliderBase(const CSliderBase& other)
    : CControl(other), CMouseWheelEditingSupport(other), style(other.style),
      zoomFactor(other.zoomFactor), mode(other.mode), offsetHandle(other.offsetHandle),
      handleSize(other.handleSize), handleRange(other.handleRange), minPos(other.minPos),
      maxPos(other.maxPos), minBase(other.minBase)
{
}

CSliderBase::~CSliderBase() noexcept = default;

void CSliderBase::setStyle(int32_t newStyle)
{
    checkStyle(newStyle);
    style = newStyle;
}

CSliderMode CSliderBase::getEffectiveSliderMode() const
{
    return mode == CSliderMode::UseGlobal ? globalSliderMode : mode;
}

void CSliderBase::setGlobalMode(CSliderMode newMode)
{
    // getEffectiveSliderMode resolves one step only, so UseGlobal stored here would come back as
    // the effective mode.
    LYRGUI_ASSERT_TEXT(newMode != CSliderMode::UseGlobal, "mode != CSliderMode::UseGlobal",
                       "do not set the global mode to use global");
    globalSliderMode = newMode;
}

CSliderMode CSliderBase::getGlobalMode() { return globalSliderMode; }

void CSliderBase::setOffsetHandle(const CPoint& offset)
{
    offsetHandle = offset;
    updatePositions();
}

bool CSliderBase::isInverseStyle() const
{
    // Pixels grow to the right and downward, so a value that grows left or upward has to be
    // mirrored as 1 - v.
    return isStyleHorizontal() ? (style & kRight) != 0 : (style & kBottom) != 0;
}

bool CSliderBase::isStyleKeysInverted() const
{
    // Differs from isInverseStyle for vertical sliders: up raises the value unless the value grows
    // downward, so kTop is the one that flips.
    return isStyleHorizontal() ? (style & kRight) != 0 : (style & kTop) != 0;
}

void CSliderBase::updatePositions()
{
    // minPos is the handle's near edge at the start of the travel, maxPos its far edge at the end.
    // Offset 2, range 80 and handle 20 give 2 and 102.
    minPos = along(offsetHandle) + minBase;
    maxPos = minPos + handleRange + along(handleSize);
}

void CSliderBase::setHandleSize(const CPoint& size)
{
    handleSize = size;
    updatePositions();
}

double CSliderBase::viewStart() const { return along(getViewRect().getTopLeft()); }

double CSliderBase::normalizedValue() const
{
    const float range = getMax() - getMin();
    return range == 0.f ? 0. : (getValue() - getMin()) / range;
}

float CSliderBase::fineZoom() const
{
    return zoomFactor > 0.f && std::isfinite(zoomFactor) ? zoomFactor : 1.f;
}

void CSliderBase::setViewRect(const CRect& rect, bool invalidate)
{
    // The base class goes first because viewStart() reads the rectangle through getViewRect().
    CControl::setViewRect(rect, invalidate);
    minBase = along(rect.getTopLeft()) - viewStart();
    // The offset is taken off at both ends: width 104, offset 2 and handle 20 leave a travel of
    // 80.
    if (isStyleHorizontal())
        handleRange = rect.getWidth() - (2. * offsetHandle.x + handleSize.x);
    else
        handleRange = rect.getHeight() - (2. * offsetHandle.y + handleSize.y);
    updatePositions();
}

CRect CSliderBase::calculateHandleRect(float normalized) const
{
    // With range 80, offset 2 and handle 20, a value of 0.25 under kBottom becomes 0.75, so the
    // handle spans 62 to 82 before the view's origin is added.
    const double v = isInverseStyle() ? 1. - normalized : normalized;
    const double p = std::floor(v * handleRange);
    CRect r;
    if (isStyleHorizontal()) {
        r.left = std::max(minPos, offsetHandle.x + p);
        r.right = std::min(maxPos, r.left + handleSize.x);
        r.top = offsetHandle.y;
        r.bottom = r.top + handleSize.y;
    } else {
        r.top = std::max(minPos, offsetHandle.y + p);
        r.bottom = std::min(maxPos, r.top + handleSize.y);
        r.left = offsetHandle.x;
        r.right = r.left + handleSize.x;
    }
    r.offset(getViewRect().getTopLeft());
    return r;
}

void CSliderBase::endGesture()
{
    storedButtons = 0;
    rampTimer = nullptr;
    mouseEditing = false;
}

bool CSliderBase::onRemoved(CView* parent)
{
    endGesture();
    abandonWheelEdit();
    return CControl::onRemoved(parent);
}

MouseEventResult CSliderBase::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (!(buttons & CButtonState::kLeft))
        return kMouseEventNotHandled;
    endWheelEdit(this);

    const CSliderMode effective = getEffectiveSliderMode();
    const CRect& view = getViewRect();
    const double base = along(offsetHandle) + viewStart();
    bool onHandle = false;
    if (effective == CSliderMode::FreeClick) {
        // Half the handle less one pixel puts its centre under the pointer. View start 100, offset
        // 2 and handle 20 give delta 111; a press at 151 is then 40 into a travel of 80, value
        // 0.5.
        delta = along(handleSize) / 2. - 1. + base;
    } else {
        const double v = isInverseStyle() ? 1. - normalizedValue() : normalizedValue();
        const int32_t e = LYRGUI::saturatingTrunc(v * handleRange);
        // Keeps the distance between pointer and handle. At value 0.5 and range 80, e is 40; a
        // press at 150 gives delta 110, and a drag to 158 gives 48 / 80 = 0.6.
        delta = along(where) - e;
        CRect handle;
        if (isStyleHorizontal()) {
            handle = CRect(base + e, view.top + offsetHandle.y, 0., 0.);
        } else {
            handle = CRect(view.left + offsetHandle.x, base + e, 0., 0.);
        }
        handle.setSize(handleSize);
        onHandle = handle.contains(where);
    }
    // Leaves before startEdit, so a press beside the handle opens no edit and changes no value.
    if (effective == CSliderMode::Touch && !onHandle)
        return kMouseDownEventHandledButNoMoreEvents;

    fineStartTaken = false;
    storedButtons = buttons;
    if (effective == CSliderMode::Ramp && !onHandle)
        rampTimer = SharedPointer<CLYRGUITimer>::adopt(new CLYRGUITimer(
            [this](CLYRGUITimer*) { doRampStep(); }, kRampPeriod, true));
    startValue = getValue();
    mouseEditing = true;
    startEdit();
    lastPoint = where;
    // A press with the fine-edit modifier leaves the value alone; the first move then takes
    // fineStart, as fineStartTaken is still false.
    if (holdsFineEdit(buttons))
        return kMouseEventHandled;
    return onMouseMoved(where, buttons);
}

MouseEventResult CSliderBase::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    // isEditing() can also be true for an edit the mouse did not open, hence the second flag.
    if (!buttons.isLeftButton() || !isEditing() || !mouseEditing)
        return kMouseEventNotHandled;
    // During a ramp the pointer only sets the target; doRampStep changes the value.
    if (rampTimer) {
        lastPoint = where;
        return kMouseEventHandled;
    }
    const bool fine = holdsFineEdit(buttons);
    if (!fineStartTaken) {
        fineStart = static_cast<float>(normalizedValue());
        fineStartTaken = true;
    }
    // fineStart is the anchor of the slow-down. It follows the current value until fine editing
    // begins and stays put while the same buttons and modifiers are held.
    if (buttons != storedButtons) {
        fineStart = static_cast<float>(normalizedValue());
        if (fine)
            storedButtons = buttons;
    } else if (!fine) {
        fineStart = static_cast<float>(normalizedValue());
    }
    // Without travel every point is the minimum.
    float h = handleRange > 0. ? static_cast<float>((along(where) - delta) / handleRange) : 0.f;
    if (isInverseStyle())
        h = 1.f - h;
    // Only the distance from the anchor shrinks: anchor 0.5, zoom 10 and a pointer at 0.8 give
    // 0.53.
    if (fine)
        h = (h - fineStart) / fineZoom() + fineStart;
    setValueNormalized(h);
    if (isDirty()) {
        valueChanged();
        invalid();
    }
    return kMouseEventHandled;
}

void CSliderBase::doRampStep()
{
    // A timer call has no event dispatch holding the slider; a listener may remove it.
    SharedPointer<CSliderBase> self(this);
    const float v = getValueNormalized();
    const CRect r = calculateHandleRect(v);
    const double m = isStyleHorizontal() ? r.getCenter().x : r.getCenter().y;
    float step;
    // The sign says which side of the handle the pointer is on, with up counting as a rise; the
    // key inversion then corrects it for kRight and kTop. A wheel increment of 0.1 makes one tick
    // 0.01.
    if (isStyleHorizontal())
        step = lastPoint.x < m ? -0.1f : 0.1f;
    else
        step = lastPoint.y < m ? 0.1f : -0.1f;
    if (isStyleKeysInverted())
        step = -step;
    // The same zero point as delta in a FreeClick press, so u is the value that centres the handle
    // on the pointer.
    const double t = viewStart() + along(offsetHandle) + along(handleSize) / 2. - 1.;
    float u = handleRange > 0. ? static_cast<float>((along(lastPoint) - t) / handleRange) : 0.f;
    if (isInverseStyle())
        u = 1.f - u;
    float n = v + getWheelInc() * step;
    // The step would pass the pointer, so the value lands on it instead: from 0.50 a step to 0.51
    // with the pointer at 0.505 ends at 0.505.
    if ((step < 0.f && u > n) || (step > 0.f && u < n)) {
        // Reached the pointer: from here on the handle's centre follows it. The
        // timer stays whole until its callback returns.
        rampTimer = nullptr;
        delta = t;
        n = u;
    }
    setValueNormalized(n);
    if (isDirty()) {
        valueChanged();
        invalid();
    }
}

MouseEventResult CSliderBase::onMouseUp(CPoint&, const CButtonState&)
{
    if (isEditing() && mouseEditing) {
        // The gesture state is cleared first, so whatever finishEdit calls finds no drag or ramp
        // open.
        endGesture();
        finishEdit();
    }
    return kMouseEventHandled;
}

MouseEventResult CSliderBase::onMouseCancel()
{
    if (isEditing() && mouseEditing) {
        // The value from the press is restored and reported while the edit is still open.
        setValue(startValue);
        if (isDirty()) {
            valueChanged();
            invalid();
        }
        endGesture();
        finishEdit();
    }
    return kMouseEventHandled;
}

void CSliderBase::onMouseWheelEvent(MouseWheelEvent& event)
{
    // Movement along the other axis gives 0 and leaves the event unconsumed.
    float d = static_cast<float>(isStyleHorizontal() ? event.deltaX : event.deltaY);
    if (d == 0.f)
        return;
    onMouseWheelEditing(this);
    // With a wheel increment of 0.1, a delta of 1 lowers a kLeft slider by 0.1 and raises a kRight
    // one, which flips twice.
    if (isStyleHorizontal())
        d = -d;
    if (isStyleKeysInverted())
        d = -d;
    if (holdsFineEdit(event))
        d *= 0.1f;
    setValueNormalized(getValueNormalized() + getWheelInc() * d);
    if (isDirty()) {
        invalid();
        valueChanged();
    }
    event.consume();
}

void CSliderBase::onKeyboardEvent(KeyboardEvent& event)
{
    if (event.type != EventType::KeyDown)
        return;
    // Escape is consumed only when it cancels a mouse gesture; otherwise it stays free for other
    // handlers.
    if (event.virt == VirtualKey::Escape) {
        if (isEditing() && mouseEditing) {
            onMouseCancel();
            event.consume();
        }
        return;
    }
    float direction = arrowKeyDirection(event.virt);
    if (direction == 0.f)
        return;
    if (isStyleKeysInverted())
        direction = -direction;
    float step = direction * getWheelInc();
    if (holdsFineEdit(event))
        step *= 0.1f;
    setValueNormalized(getValueNormalized() + step);
    // Each key step that changes the value is a complete edit of its own; at the end of the range
    // no edit is opened.
    if (isDirty()) {
        invalid();
        startEdit();
        valueChanged();
        finishEdit();
    }
    event.consume();
    // An arrow key during a drag also ends the drag, and onMouseCancel puts back the value from
    // the press.
    if (isEditing() && mouseEditing)
        onMouseCancel();
}

} // namespace LYRGUI
