#include <cmath>
#include <numbers>

#include "lyrgui/lib/cbitmap.h"
#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/controls/cknob.h"
#include "lyrgui/lib/controls/fineeditmodifier.h"

namespace LYRGUI {
namespace {

constexpr int32_t kKnobModeLinear = 2;
constexpr double kPi = std::numbers::pi;

// a - 2 pi k for the k that puts it into [-pi, pi): what subtracting and adding
// 2 pi one turn at a time gives, for any size of angle.
double wrapToHalfTurn(double a)
{
    double r = std::fmod(a + kPi, 2. * kPi);
    if (r < 0.)
        r += 2. * kPi;
    return r - kPi;
}

} // namespace

CKnobBase::CKnobBase(const CRect& size, IControlListener* listener, int32_t tag,
                     CBitmap* background)
    : CControl(size, listener, tag, background)
{
    setStartAngle(static_cast<float>(3. * kPi / 4.));
    setRangeAngle(static_cast<float>(3. * kPi / 2.));
}

CKnobBase::CKnobBase(const CKnobBase& other)
    : CControl(other), CMouseWheelEditingSupport(other), insetValue(other.insetValue),
      startAngle(other.startAngle), rangeAngle(other.rangeAngle), zoomFactor(other.zoomFactor),
      knobRange(other.knobRange)
{
}

CKnobBase::~CKnobBase() noexcept = default;

float CKnobBase::dragRange(const CButtonState& buttons) const
{
    float range = knobRange;
    if (holdsFineEdit(buttons))
        range = zoomFactor * knobRange;
    // A zoom factor of 0 (or one that overflows) would make the coefficient infinite.
    if (!(range > 0.f) || !std::isfinite(range))
        range = knobRange;
    return range;
}

void CKnobBase::valueToPoint(CPoint& point) const
{
    const CRect& r = getViewRect();
    const double w = r.getWidth();
    const double h = r.getHeight();
    const float normalized = isRange() ? (getValue() - getMin()) / (getMax() - getMin()) : 0.f;
    const float angle = normalized * rangeAngle + startAngle;
    point.x = std::cos(angle) * (w / 2. - insetValue) + w / 2. + 0.5;
    point.y = std::sin(angle) * (h / 2. - insetValue) + h / 2. + 0.5;
}

float CKnobBase::valueFromPoint(CPoint& point) const
{
    const CRect& r = getViewRect();
    const double w = r.getWidth();
    const double h = r.getHeight();
    double a = std::atan2((point.y - h / 2.) / (h / 2. - insetValue),
                          (point.x - w / 2.) / (w / 2. - insetValue));
    const double half = rangeAngle / 2.;
    a = wrapToHalfTurn(a - (startAngle + half));
    // An infinite angle from a document has no place on the dial.
    if (!std::isfinite(a) || !std::isfinite(half))
        return getMin();
    if (half < 0.)
        a = -a;
    if (a > half)
        return getMax();
    if (a < -half)
        return getMin();
    return getMin() +
           (getMax() - getMin()) * static_cast<float>(a / static_cast<double>(rangeAngle) + 0.5);
}

void CKnobBase::setStartAngle(float angle)
{
    startAngle = angle;
    setDirty(true);
}

void CKnobBase::setRangeAngle(float angle)
{
    rangeAngle = angle;
    setDirty(true);
}

void CKnobBase::setKnobRange(float range)
{
    if (range > 0.f)
        knobRange = range;
}

void CKnobBase::setViewRect(const CRect& rect, bool invalidate)
{
    CControl::setViewRect(rect, invalidate);
    setDirty(true);
}

bool CKnobBase::sizeToContent()
{
    CBitmap* background = getDrawBackground();
    if (!background)
        return false;
    CRect r = getViewRect();
    r.setWidth(background->getWidth());
    r.setHeight(background->getHeight());
    setViewRect(r, true);
    setMouseableArea(r);
    return true;
}

void CKnobBase::setMin(float minValue)
{
    CControl::setMin(minValue);
    if (getValue() < minValue)
        setValue(minValue);
    setDirty(true);
}

void CKnobBase::setMax(float maxValue)
{
    CControl::setMax(maxValue);
    if (getValue() > maxValue)
        setValue(maxValue);
    setDirty(true);
}

bool CKnobBase::onRemoved(CView* parent)
{
    mouseState.reset();
    abandonWheelEdit();
    return CControl::onRemoved(parent);
}

MouseEventResult CKnobBase::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (!buttons.isLeftButton())
        return kMouseEventNotHandled;
    endWheelEdit(this);
    startEdit();
    if (!mouseState)
        mouseState = std::make_unique<MouseEditingState>();
    MouseEditingState& state = *mouseState;
    state = MouseEditingState{};
    state.firstPoint = where;
    state.lastPoint = CPoint(-1., -1.);
    state.startValue = getOldValue();
    state.entryValue = getValue();
    state.range = knobRange;
    state.coef = (getMax() - getMin()) / state.range;
    state.buttons = buttons;

    const CFrame* frame = getFrame();
    const int32_t mode = frame ? frame->getKnobMode() : CFrame::kDefaultKnobMode;
    const bool alt = (static_cast<int32_t>(buttons) & CButtonState::kAlt) != 0;
    const bool circular = (mode != kKnobModeLinear && !alt) || (mode == kKnobModeLinear && alt);
    if (circular) {
        CPoint local = where - getViewRect().getTopLeft();
        state.startValue = valueFromPoint(local);
        state.lastPoint = where;
    } else {
        state.range = dragRange(buttons);
        state.isLinear = true;
        state.lastPoint = where;
        state.coef = (getMax() - getMin()) / state.range;
    }
    return onMouseMoved(where, buttons);
}

MouseEventResult CKnobBase::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    if (!buttons.isLeftButton() || !isEditing() || !mouseState)
        return kMouseEventNotHandled;
    MouseEditingState& state = *mouseState;
    if (where == state.lastPoint)
        return kMouseEventHandled;
    state.lastPoint = where;
    if (state.isLinear) {
        const float distance = static_cast<float>((state.firstPoint.y - where.y) +
                                                  (where.x - state.firstPoint.x));
        if (buttons != state.buttons) {
            // The entry value absorbs the change of coefficient: no jump when the
            // fine-edit modifier goes down or up mid-drag.
            state.range = dragRange(buttons);
            const float coef = (getMax() - getMin()) / state.range;
            state.entryValue += (state.coef - coef) * distance;
            state.coef = coef;
            state.buttons = buttons;
        }
        setValue(state.coef * distance + state.entryValue);
    } else {
        CPoint local = where - getViewRect().getTopLeft();
        const float v = valueFromPoint(local);
        const float half = (getMax() - getMin()) / 2.f;
        setValue(v);
        // A jump across the gap between the ends sticks at the end being approached.
        if (state.startValue - v > half)
            setValue(getMax());
        else if (v - state.startValue > half)
            setValue(getMin());
        else
            state.startValue = v;
    }
    if (getOldValue() != getValue())
        valueChanged();
    if (isDirty())
        invalid();
    return kMouseEventHandled;
}

MouseEventResult CKnobBase::onMouseUp(CPoint&, const CButtonState&)
{
    // Only the gesture's own level: a wheel's or a key's bracket is not the mouse's.
    if (isEditing() && mouseState) {
        finishEdit();
        mouseState.reset();
    }
    return kMouseEventHandled;
}

MouseEventResult CKnobBase::onMouseCancel()
{
    if (isEditing() && mouseState) {
        setValue(mouseState->startValue);
        if (isDirty()) {
            valueChanged();
            invalid();
        }
        finishEdit();
        mouseState.reset();
    }
    return kMouseEventHandled;
}

void CKnobBase::onMouseWheelEvent(MouseWheelEvent& event)
{
    onMouseWheelEditing(this);
    float step = getWheelInc() * static_cast<float>(event.deltaY);
    if (holdsFineEdit(event))
        step *= 0.1f;
    setValueNormalized(getValueNormalized() + step);
    if (isDirty()) {
        invalid();
        valueChanged();
    }
    event.consume();
}

void CKnobBase::onKeyboardEvent(KeyboardEvent& event)
{
    if (event.type != EventType::KeyDown)
        return;
    if (event.virt == VirtualKey::Escape) {
        // Only a mouse gesture has a value to go back to.
        if (isEditing() && mouseState) {
            onMouseCancel();
            event.consume();
        }
        return;
    }
    float direction = arrowKeyDirection(event.virt);
    if (direction == 0.f)
        return;
    float step = direction * getWheelInc();
    if (holdsFineEdit(event))
        step *= 0.1f;
    setValueNormalized(getValueNormalized() + step);
    if (isDirty()) {
        invalid();
        startEdit();
        valueChanged();
        finishEdit();
    }
    event.consume();
    if (isEditing() && mouseState)
        onMouseCancel();
}

} // namespace LYRGUI
