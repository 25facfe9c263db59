/*
 * Implements a spring-loaded switch that leaves its middle value only while a mouse button, a key
 * or a recent wheel turn holds it at an end. The three inputs share one value but each tracks its
 * own hold: mouseEditing for the button, keyOpenedEdit for the key, springOpenedEdit with
 * springTimer for the wheel. Whichever input opens an edit with startEdit sets its flag, and the
 * matching end of the hold clears that flag before calling finishEdit. Removal from the parent
 * drops all of these holds at once.
 */
#include "lyrgui/lib/controls/crockerswitch.h"

#include "lyrgui/lib/cdrawcontext.h"
#include "lyrgui/lib/clyrguitimer.h"
#include "lyrgui/lib/cmultiframebitmap.h"

namespace LYRGUI {

CRockerSwitch::CRockerSwitch(const CRect& size, IControlListener* listener, int32_t tag,
                             double heightOfOneImage, CBitmap* background, const CPoint& offset,
                             int32_t style)
    : CControl(size, listener, tag, background), offset(offset), style(style)
{
    init(heightOfOneImage);
}

CRockerSwitch::CRockerSwitch(const CRect& size, IControlListener* listener, int32_t tag,
                             CBitmap* background, const CPoint& offset, int32_t style)
    : CControl(size, listener, tag, background), offset(offset), style(style)
{
    // Without an explicit image height, one frame is taken to be as tall as the control itself.
    init(size.getHeight());
}

CRockerSwitch::CRockerSwitch(const CRect& size, IControlListener* listener, int32_t tag,
                             CBitmap* background, int32_t style)
    : CControl(size, listener, tag, background), style(style)
{
    init(size.getHeight());
}

CRockerSwitch::CRockerSwitch(const CRockerSwitch& other)
    : CControl(other), MultiFrameBitmapView(), IMultiBitmapControl(), offset(other.offset),
      style(other.style)
{
    // The hold flags, startValue and springTimer are not copied, so a copy made in the middle of a
    // gesture has no timer and no open hold of its own.
    subPixmaps = 3;
    heightOfOneImage = other.heightOfOneImage;
}

CRockerSwitch::~CRockerSwitch() noexcept = default;

void CRockerSwitch::init(double heightOfOne)
{
    subPixmaps = 3;
    invalid();
    heightOfOneImage = heightOfOne;
    setWantsFocus(true);
    setMin(-1.f);
    setMax(1.f);
    // This has to follow setMin and setMax, because middle() is computed from them: -1 + (1 - -1)
    // / 2 = 0.
    setValue(middle());
}

CBaseObject* CRockerSwitch::clone() const { return new CRockerSwitch(*this); }

void CRockerSwitch::setNumSubPixmaps(int32_t count)
{
    IMultiBitmapControl::setNumSubPixmaps(count);
    invalid();
}

bool CRockerSwitch::isStyleKey(VirtualKey key) const
{
    // The horizontal bit decides alone: a style with both bits set counts as horizontal, and one
    // with neither as vertical.
    if (style & kHorizontal)
        return key == VirtualKey::Left || key == VirtualKey::Right;
    return key == VirtualKey::Up || key == VirtualKey::Down;
}

MouseEventResult CRockerSwitch::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (!(buttons & CButtonState::kLeft))
        return kMouseEventNotHandled;
    // Kept so that dragging out of the control, or a cancel, can put back the value from before
    // the press.
    startValue = getValue();
    mouseEditing = true;
    startEdit();
    // Running the move logic at once makes the press itself choose an end, without waiting for the
    // pointer to move. It needs mouseEditing and the open edit set above, or it would return
    // early.
    return onMouseMoved(where, buttons);
}

MouseEventResult CRockerSwitch::onMouseMoved(CPoint& where, const CButtonState&)
{
    // Moves count only during a press that began here; an edit opened by the wheel or a key does
    // not let the pointer change the value.
    if (!isEditing() || !mouseEditing)
        return kMouseEventHandled;
    const CRect& r = getViewRect();
    const bool inside = where.x >= r.left && where.x <= r.right && where.y >= r.top &&
                        where.y <= r.bottom;
    if (!inside) {
        setValue(startValue);
    } else if (style & kHorizontal) {
        // The exact centre belongs to the minimum: in a view from x = 0 to 100, x = 50 gives -1
        // and x = 51 gives 1.
        setValue(where.x <= r.left + r.getWidth() / 2. ? getMin() : getMax());
    } else {
        setValue(where.y <= r.top + r.getHeight() / 2. ? getMin() : getMax());
    }
    if (isDirty()) {
        valueChanged();
        invalid();
    }
    return kMouseEventHandled;
}

MouseEventResult CRockerSwitch::onMouseUp(CPoint&, const CButtonState&)
{
    if (isEditing() && mouseEditing) {
        mouseEditing = false;
        setValue(middle());
        if (isDirty())
            invalid();
        finishEdit();
    }
    return kMouseEventHandled;
}

MouseEventResult CRockerSwitch::onMouseCancel()
{
    if (isEditing() && mouseEditing) {
        mouseEditing = false;
        // Unlike a release, a cancel returns to the value before the press and reports that change
        // to the listener.
        setValue(startValue);
        if (isDirty()) {
            valueChanged();
            invalid();
        }
        finishEdit();
    }
    return kMouseEventHandled;
}

void CRockerSwitch::onMouseWheelEvent(MouseWheelEvent& event)
{
    if (event.deltaY == 0.)
        return;
    // Turning with a positive deltaY selects the minimum, a negative one the maximum; the size of
    // the turn does not matter.
    setValue(event.deltaY > 0. ? getMin() : getMax());
    if (isDirty()) {
        invalid();
        // An edit already opened by the mouse or a key is reused. The flag records that the wheel
        // opened this one, so that notify closes only its own.
        if (!isEditing()) {
            startEdit();
            springOpenedEdit = true;
        }
        valueChanged();
    }
    if (!springTimer)
        springTimer = SharedPointer<CLYRGUITimer>::adopt(
            new CLYRGUITimer(this, kSpringBackTime, false));
    // Restarting on each turn measures the 200 ms from the last one, so steady turning keeps the
    // switch at its end.
    springTimer->stop();
    springTimer->start();
    event.consume();
}

MessageResult CRockerSwitch::notify(CBaseObject* sender, MessageId message)
{
    if (message != timerFiredMessage || !springTimer || sender != springTimer.get())
        return CControl::notify(sender, message);
    // The timer stays whole until this returns; it goes in every case. No event
    // dispatch holds the rocker here, and a listener may remove it.
    SharedPointer<CRockerSwitch> self(this);
    // Cleared before the listener is called, so that isSpringPending() is already false there and
    // a new wheel turn creates a fresh timer.
    springTimer = nullptr;
    if (getValue() != middle()) {
        setValue(middle());
        if (!isEditing()) {
            startEdit();
            springOpenedEdit = true;
        }
        valueChanged();
    }
    if (springOpenedEdit) {
        springOpenedEdit = false;
        finishEdit();
    }
    setDirty(true);
    return kMessageHandled;
}

void CRockerSwitch::onKeyboardEvent(KeyboardEvent& event)
{
    if (event.modifiers != 0 || !isStyleKey(event.virt))
        return;
    if (event.type == EventType::KeyDown) {
        // Left and Up lead to the minimum, matching the left and upper halves used by the mouse.
        const bool toMin = event.virt == VirtualKey::Left || event.virt == VirtualKey::Up;
        setValue(toMin ? getMin() : getMax());
        invalid();
        // A held key repeats its down: one level for the whole hold.
        if (!keyOpenedEdit) {
            keyOpenedEdit = true;
            startEdit();
        }
        valueChanged();
        event.consume();
    } else if (event.type == EventType::KeyUp) {
        releaseKey();
        event.consume();
    }
}

void CRockerSwitch::releaseKey()
{
    setValue(middle());
    invalid();
    valueChanged();
    if (keyOpenedEdit) {
        keyOpenedEdit = false;
        finishEdit();
    }
}

void CRockerSwitch::onFocusLost()
{
    // The key-up may go to another view once the focus is gone, so the hold is ended here. Without
    // a held key nothing is announced.
    if (keyOpenedEdit)
        releaseKey();
    CControl::onFocusLost();
}

bool CRockerSwitch::onRemoved(CView* parent)
{
    // Back at rest before the bracket closes: a held key or a pending spring-back
    // announces the middle as its own end would, a held button returns unannounced
    // as its release does.
    const bool announce = keyOpenedEdit || springTimer;
    // The reason to announce has been read by now; clearing the timer and the flags first would
    // lose it.
    springTimer = nullptr;
    springOpenedEdit = false;
    keyOpenedEdit = false;
    mouseEditing = false;
    if (getValue() != middle()) {
        setValue(middle());
        invalid();
        if (announce)
            valueChanged();
    }
    return CControl::onRemoved(parent);
}

bool CRockerSwitch::sizeToContent() { return sizeMultiBitmapViewToContent(*this, heightOfOneImage); }

void CRockerSwitch::draw(CDrawContext* context)
{
    if (CBitmap* background = getDrawBackground()) {
        // A multi-frame bitmap picks its frame from the normalized value and ignores offset and
        // heightOfOneImage.
        if (auto* frames = asMultiFrameBitmap(background)) {
            frames->drawFrame(context, frameForNormalized(*frames, getValueNormalized()),
                              getViewRect().getTopLeft());
        } else {
            // A plain bitmap stacks its images downwards as minimum, middle, maximum. With a
            // height of 20 and no offset they start at y = 0, 20 and 40.
            CPoint where = offset;
            if (getValue() == getMax())
                where.y += 2. * heightOfOneImage;
            else if (getValue() == middle())
                where.y += heightOfOneImage;
            context->drawBitmap(background, getViewRect(), where, 1.f);
        }
    }
    setDirty(false);
}

} // namespace LYRGUI
