/*
 * Shows one of two states and flips the value while the left mouse button is held over the view. A
 * press stores the value in entryValue and opens an edit; each move during that edit works the
 * value out afresh from entryValue, so dragging out restores it and dragging back in flips it
 * again. Release ends the edit, and cancel puts entryValue back first. Return makes the whole
 * change in one step.
 */
#include "lyrgui/lib/controls/cmoviebutton.h"

#include "lyrgui/lib/cdrawcontext.h"
#include "lyrgui/lib/cmultiframebitmap.h"
#include "lyrgui/lib/controls/cmoviebitmap.h"

namespace LYRGUI {

CMovieButton::CMovieButton(const CRect& size, IControlListener* listener, int32_t tag,
                           CBitmap* background)
    : CControl(size, listener, tag, background)
{
    heightOfOneImage = size.getHeight();
    entryValue = getValue();
    setWantsFocus(true);
}

CMovieButton::CMovieButton(const CRect& size, IControlListener* listener, int32_t tag,
                           double heightOfOneImage, CBitmap* background, const CPoint& offset)
    : CControl(size, listener, tag, background), offset(offset)
{
    this->heightOfOneImage = heightOfOneImage;
    entryValue = getValue();
    setWantsFocus(true);
}

CMovieButton::CMovieButton(const CMovieButton& other)
    : CControl(other), MultiFrameBitmapView(), IMultiBitmapControl(), offset(other.offset)
{
    heightOfOneImage = other.heightOfOneImage;
}

void CMovieButton::setNumSubPixmaps(int32_t count)
{
    IMultiBitmapControl::setNumSubPixmaps(count);
    invalid();
}

bool CMovieButton::sizeToContent() { return sizeMultiBitmapViewToContent(*this, heightOfOneImage); }

void CMovieButton::draw(CDrawContext* context)
{
    if (CBitmap* background = getDrawBackground()) {
        if (auto* frames = asMultiFrameBitmap(background)) {
            frames->drawFrame(context, frameForNormalized(*frames, getValueNormalized()),
                              getViewRect().getTopLeft());
        } else {
            // A plain bitmap is read as a strip: with heightOfOneImage 20, the maximum draws from
            // y 20 and any other value from y 0.
            const CPoint where(0., getValue() == getMax() ? heightOfOneImage : 0.);
            context->drawBitmap(background, getViewRect(), where, 1.f);
        }
    }
    setDirty(false);
}

MouseEventResult CMovieButton::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (!(buttons & CButtonState::kLeft))
        return kMouseEventNotHandled;
    entryValue = getValue();
    startEdit();
    // The move handler does the flip, so the change shows at the press itself. It ignores calls
    // outside an edit, so startEdit must come first.
    return onMouseMoved(where, buttons);
}

MouseEventResult CMovieButton::onMouseMoved(CPoint& where, const CButtonState&)
{
    if (!isEditing())
        return kMouseEventNotHandled;
    const CRect& r = getViewRect();
    const bool inside = where.x >= r.left && where.x <= r.right && where.y >= r.top &&
                        where.y <= r.bottom;
    // Compared with entryValue, not the current value, so repeated moves inside do not toggle back
    // and forth. In a range of 0 to 1 entered at 0, inside gives 1 and outside 0, however often
    // the pointer crosses the edge.
    if (inside)
        setValue(entryValue != getMax() ? getMax() : getMin());
    else
        setValue(entryValue);
    if (isDirty()) {
        valueChanged();
        invalid();
    }
    return kMouseEventHandled;
}

MouseEventResult CMovieButton::onMouseUp(CPoint&, const CButtonState&)
{
    if (isEditing())
        finishEdit();
    return kMouseEventHandled;
}

MouseEventResult CMovieButton::onMouseCancel()
{
    if (isEditing()) {
        // The old value is restored and reported before finishEdit, so the restoring change still
        // belongs to the edit.
        setValue(entryValue);
        if (isDirty()) {
            valueChanged();
            invalid();
        }
        finishEdit();
    }
    return kMouseEventHandled;
}

void CMovieButton::onKeyboardEvent(KeyboardEvent& event)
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

} // namespace LYRGUI
