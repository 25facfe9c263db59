/*
 * Runs a momentary button whose value is at the maximum while pressed and returns to the minimum
 * on release. A mouse press opens an edit, moves set the value by whether the pointer is inside,
 * and the release reports the result and closes the edit. The Return key reports the maximum at
 * once and the minimum in releaseKey, with keyOpenedEdit marking an edit that the key began.
 */
#include "lyrgui/lib/controls/ckickbutton.h"

#include "lyrgui/lib/cdrawcontext.h"
#include "lyrgui/lib/cmultiframebitmap.h"
#include "lyrgui/lib/controls/cmoviebitmap.h"

namespace LYRGUI {

CKickButton::CKickButton(const CRect& size, IControlListener* listener, int32_t tag,
                         CBitmap* background, const CPoint& offset)
    : CControl(size, listener, tag, background), offset(offset)
{
    // A multi-frame bitmap picks its image by frame, so the height is 0; a plain one takes the
    // view's height as the distance between its two images.
    heightOfOneImage = asMultiFrameBitmap(background) ? 0. : size.getHeight();
    setWantsFocus(true);
}

CKickButton::CKickButton(const CRect& size, IControlListener* listener, int32_t tag,
                         double heightOfOneImage, CBitmap* background, const CPoint& offset)
    : CControl(size, listener, tag, background), offset(offset)
{
    this->heightOfOneImage = heightOfOneImage;
    setWantsFocus(true);
}

// The copy's keyOpenedEdit starts false, so a clone made during a key press does not inherit that
// press.
CKickButton::CKickButton(const CKickButton& other)
    : CControl(other), MultiFrameBitmapView(), IMultiBitmapControl(), offset(other.offset)
{
    heightOfOneImage = other.heightOfOneImage;
}

void CKickButton::setNumSubPixmaps(int32_t count)
{
    IMultiBitmapControl::setNumSubPixmaps(count);
    invalid();
}

bool CKickButton::sizeToContent() { return sizeMultiBitmapViewToContent(*this, heightOfOneImage); }

void CKickButton::draw(CDrawContext* context)
{
    clampValue();
    if (CBitmap* background = getDrawBackground()) {
        if (auto* frames = asMultiFrameBitmap(background)) {
            frames->drawFrame(context, frameForNormalized(*frames, getValueNormalized()),
                              getViewRect().getTopLeft());
        } else {
            CPoint where = offset;
            // The pressed image lies below the released one: with a height of 20 the drawing
            // starts 20 further down. Values short of the maximum show the released image.
            if (getValue() == getMax())
                where.y += heightOfOneImage;
            context->drawBitmap(background, getViewRect(), where, 1.f);
        }
    }
    setDirty(false);
}

MouseEventResult CKickButton::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (!(buttons & CButtonState::kLeft))
        return kMouseEventNotHandled;
    startEdit();
    // Passing through the move handler sets the value for the press at once.
    return onMouseMoved(where, buttons);
}

MouseEventResult CKickButton::onMouseMoved(CPoint& where, const CButtonState&)
{
    if (!isEditing())
        return kMouseEventNotHandled;
    const CRect& r = getViewRect();
    // All four edges count as inside. Sliding out and back switches the value, but listeners are
    // not called from here.
    const bool inside = where.x >= r.left && where.x <= r.right && where.y >= r.top &&
                        where.y <= r.bottom;
    setValue(inside ? getMax() : getMin());
    if (isDirty())
        invalid();
    return kMouseEventHandled;
}

MouseEventResult CKickButton::onMouseUp(CPoint&, const CButtonState&)
{
    if (!isEditing())
        return kMouseEventHandled;
    // With a range of 0 to 1, a release inside reports 1 and then 0, while one outside reports
    // just 0.
    if (getValue() > 0.f)
        valueChanged();
    setValue(getMin());
    valueChanged();
    if (isDirty())
        invalid();
    finishEdit();
    return kMouseEventHandled;
}

// An aborted press goes back to the minimum without reporting the maximum.
MouseEventResult CKickButton::onMouseCancel()
{
    if (!isEditing())
        return kMouseEventHandled;
    setValue(getMin());
    if (isDirty()) {
        valueChanged();
        invalid();
    }
    finishEdit();
    return kMouseEventHandled;
}

void CKickButton::onKeyboardEvent(KeyboardEvent& event)
{
    if (event.modifiers != 0 || event.virt != VirtualKey::Return)
        return;
    if (event.type == EventType::KeyDown) {
        // A repeated key-down finds the maximum already set, so it opens no second edit but is
        // still consumed.
        if (getValue() != getMax()) {
            keyOpenedEdit = true;
            startEdit();
            setValue(getMax());
            invalid();
            valueChanged();
        }
        event.consume();
    } else if (event.type == EventType::KeyUp && isEditing()) {
        releaseKey();
        event.consume();
    }
}

void CKickButton::releaseKey()
{
    // Cleared before the listeners run, so a focus loss they cause does not release the key twice.
    keyOpenedEdit = false;
    setValue(getMin());
    invalid();
    valueChanged();
    finishEdit();
}

void CKickButton::onFocusLost()
{
    // An edit begun with the mouse goes on when the focus leaves.
    if (keyOpenedEdit && isEditing())
        releaseKey();
    keyOpenedEdit = false;
    CControl::onFocusLost();
}

bool CKickButton::onRemoved(CView* parent)
{
    // A press cut off here lets go as a release would, while the frame can still
    // hear the end: a held Return told the listeners of the maximum, a held button
    // told them nothing yet.
    if (isEditing() && keyOpenedEdit)
        releaseKey();
    else if (isEditing())
        setValue(getMin());
    keyOpenedEdit = false;
    return CControl::onRemoved(parent);
}

} // namespace LYRGUI
