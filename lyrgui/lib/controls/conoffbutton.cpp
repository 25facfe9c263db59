/*
 * Draws the upper or lower half of a bitmap and toggles between minimum and maximum. A left press
 * only opens an edit; the release flips the value if the pointer is still inside, then closes the
 * edit, and a cancel closes it without a flip. Return flips at once.
 */
#include "lyrgui/lib/controls/conoffbutton.h"

#include "lyrgui/lib/cbitmap.h"
#include "lyrgui/lib/cdrawcontext.h"

namespace LYRGUI {

COnOffButton::COnOffButton(const CRect& size, IControlListener* listener, int32_t tag,
                           CBitmap* background, int32_t style)
    : CControl(size, listener, tag, background), style(style)
{
    setWantsFocus(true);
}

COnOffButton::COnOffButton(const COnOffButton& other) : CControl(other), style(other.style) {}

void COnOffButton::draw(CDrawContext* context)
{
    if (CBitmap* background = getDrawBackground()) {
        // For a bitmap 40 high the maximum draws from y 20; any other value, also one in between,
        // draws from y 0.
        const CPoint where(0., getValue() == getMax() ? background->getHeight() / 2. : 0.);
        context->drawBitmap(background, getViewRect(), where, 1.f);
    }
    setDirty(false);
}

MouseEventResult COnOffButton::onMouseDown(CPoint&, const CButtonState& buttons)
{
    if (!(buttons & CButtonState::kLeft))
        return kMouseEventNotHandled;
    startEdit();
    return kMouseEventHandled;
}

MouseEventResult COnOffButton::onMouseMoved(CPoint&, const CButtonState&)
{
    return kMouseEventHandled;
}

MouseEventResult COnOffButton::onMouseUp(CPoint& where, const CButtonState&)
{
    // Without a left press no edit is open, so a stray release leaves the value alone.
    if (!isEditing())
        return kMouseEventHandled;
    if (getViewRect().contains(where)) {
        // Anything but the maximum goes to the maximum: in a range of 0 to 1, 0.3 becomes 1 and
        // the next click gives 0.
        setValue(getValue() != getMax() ? getMax() : getMin());
        invalid();
        valueChanged();
    }
    finishEdit();
    return kMouseEventHandled;
}

MouseEventResult COnOffButton::onMouseCancel()
{
    // Nothing needs restoring, because the value does not change before the release.
    if (isEditing())
        finishEdit();
    return kMouseEventHandled;
}

void COnOffButton::onKeyboardEvent(KeyboardEvent& event)
{
    if (event.type != EventType::KeyDown || event.modifiers != 0 ||
        event.virt != VirtualKey::Return)
        return;
    setValue(getValue() != getMax() ? getMax() : getMin());
    invalid();
    startEdit();
    valueChanged();
    finishEdit();
    event.consume();
}

bool COnOffButton::sizeToContent()
{
    CBitmap* background = getBackground();
    if (!background)
        return false;
    CRect r = getViewRect();
    // The bitmap holds two images, so one of 30 by 40 gives a view of 30 by 20. The mouse area is
    // set to the same rectangle to match.
    r.setSize(CPoint(background->getWidth(), background->getHeight() / 2.));
    setViewRect(r, true);
    setMouseableArea(r);
    return true;
}

} // namespace LYRGUI
