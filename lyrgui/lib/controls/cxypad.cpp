#include "lyrgui/lib/controls/cxypad.h"

#include <cmath>

#include "lyrgui/lib/cbitmap.h"
#include "lyrgui/lib/cdrawcontext.h"

namespace LYRGUI {
namespace {

float clampUnit(float v)
{
    if (!(v > 0.f))
        return 0.f;
    return v < 1.f ? v : 1.f;
}

float roundHalfUp(float t) { return std::floor(t + 0.5f); }

} // namespace

CXYPad::CXYPad(const CRect& size) : CParamDisplay(size, nullptr, 0)
{
    CControl::setMax(2.f);
}

CXYPad::CXYPad(const CXYPad& other)
    : CParamDisplay(other), CMouseWheelEditingSupport(other), handleBitmap(other.handleBitmap)
{
}

CXYPad::~CXYPad() noexcept = default;

float CXYPad::calculateValue(float x, float y)
{
    x = clampUnit(x);
    y = clampUnit(y);
    return roundHalfUp(x * 1000.f) * 0.001f + roundHalfUp(y * 1000.f) * 0.0000001f;
}

void CXYPad::calculateXY(float value, float& x, float& y)
{
    x = std::floor(value * 1000.f + 0.5f) * 0.001f;
    y = std::floor((value - x) * 10000000.f + 0.5f) * 0.001f;
}

void CXYPad::setDefaultValue(float value)
{
    const float a = std::floor(value * 1000.f + 0.5f);
    CParamDisplay::setDefaultValue(a * 0.001f + a * 0.0000001f);
}

void CXYPad::setDefaultValue(float x, float y) { CParamDisplay::setDefaultValue(calculateValue(x, y)); }

void CXYPad::setHandleBitmap(CBitmap* bitmap)
{
    handleBitmap = bitmap;
    invalid();
}

bool CXYPad::onRemoved(CView* parent)
{
    mouseEditing = false;
    abandonWheelEdit();
    return CParamDisplay::onRemoved(parent);
}

void CXYPad::draw(CDrawContext* context)
{
    drawBack(context);
    float x;
    float y;
    calculateXY(getValue(), x, y);
    const CRect& r = getViewRect();
    const double s = getRoundRectRadius();
    const CPoint centre(x * (r.getWidth() - s) + r.left + s / 2.,
                        y * (r.getHeight() - s) + r.top + s / 2.);
    if (handleBitmap) {
        const CPoint size = handleBitmap->getSize();
        CRect dest(centre.x - size.x / 2., centre.y - size.y / 2., 0., 0.);
        dest.setSize(size);
        context->drawBitmap(handleBitmap, dest, CPoint(), 1.f);
    } else {
        context->setDrawMode(kDrawModeAntialiased);
        context->setFillColor(getFontColor());
        context->drawEllipse(CRect(centre.x - s / 2., centre.y - s / 2., centre.x + s / 2.,
                                   centre.y + s / 2.),
                             kDrawStyleFilled);
    }
    setDirty(false);
}

void CXYPad::applyPoint(const CPoint& where)
{
    const CRect& r = getViewRect();
    const double s = getRoundRectRadius();
    const double w = r.getWidth() - s;
    const double h = r.getHeight() - s;
    // A pad without travel along an axis keeps that coordinate at 0.
    const float x = w > 0. ? static_cast<float>((where.x - (r.left + s / 2.)) / w) : 0.f;
    const float y = h > 0. ? static_cast<float>((where.y - (r.top + s / 2.)) / h) : 0.f;
    setValue(calculateValue(x, y));
    if (isDirty()) {
        valueChanged();
        invalid();
    }
}

void CXYPad::onMouseDownEvent(MouseButtonEvent& event)
{
    if (event.buttonState != MouseButton::Left)
        return;
    endWheelEdit(this);
    startValue = getValue();
    mouseEditing = true;
    startEdit();
    applyPoint(event.mousePosition);
    event.consume();
}

void CXYPad::onMouseMoveEvent(MouseButtonEvent& event)
{
    if (event.buttonState == MouseButton::Left && isEditing() && mouseEditing) {
        applyPoint(event.mousePosition);
        event.consume();
    }
}

void CXYPad::onMouseUpEvent(MouseButtonEvent& event)
{
    if (isEditing() && mouseEditing) {
        mouseEditing = false;
        finishEdit();
        event.consume();
    }
}

void CXYPad::onMouseCancelEvent(Event& event)
{
    if (isEditing() && mouseEditing) {
        mouseEditing = false;
        setValue(startValue);
        if (isDirty()) {
            valueChanged();
            invalid();
        }
        finishEdit();
        event.consume();
    }
}

void CXYPad::onMouseWheelEvent(MouseWheelEvent& event)
{
    float x;
    float y;
    calculateXY(getValue(), x, y);
    float dx = getWheelInc() * static_cast<float>(event.deltaX);
    float dy = getWheelInc() * static_cast<float>(event.deltaY);
    if (event.wheelFlags & WheelFlags::InvertedDirection) {
        dx = -dx;
        dy = -dy;
    }
    if (event.modifiers & ModifierKey::Shift) {
        dx *= 0.1f;
        dy *= 0.1f;
    }
    onMouseWheelEditing(this);
    setValue(calculateValue(clampUnit(x + dx), clampUnit(y + dy)));
    if (isDirty()) {
        invalid();
        valueChanged();
    }
    event.consume();
}

void CXYPad::onKeyboardEvent(KeyboardEvent& event)
{
    if (event.type == EventType::KeyDown && event.virt == VirtualKey::Escape && isEditing() &&
        mouseEditing) {
        onMouseCancelEvent(event);
        event.consume();
    }
}

} // namespace LYRGUI
