/*
 * Chooses one of six stacked pictures from the value, the inverse flag, the edit and the hover
 * flag, and repaints whenever one of the last two changes. As an action button it follows each
 * completed click with a second edit that returns the value to the minimum.
 */
#include "framework/editor/views/sixstatebutton.h"

#include "lyrgui/lib/cbitmap.h"
#include "lyrgui/lib/cdrawcontext.h"
#include "lyrgui/lib/cmultiframebitmap.h"

namespace LYRGUI {

SixStateButton::SixStateButton(const CRect& size) : COnOffButton(size, nullptr, -1, nullptr, 0) {}

int32_t SixStateButton::pictureIndex() const
{
    // Only the exact maximum counts as on; any value below it shows an off picture.
    bool on = getValue() == getMax();
    if (isBitmapInverse())
        on = !on;
    // An edit outranks hovering, so a pressed button under the pointer shows look 2. On and
    // hovered gives 3 + 1 = 4, or 1 when inverse.
    const int32_t look = isEditing() ? 2 : isHovered() ? 1 : 0;
    return (on ? 3 : 0) + look;
}

void SixStateButton::draw(CDrawContext* context)
{
    if (CBitmap* background = getBackground()) {
        const int32_t index = pictureIndex();
        if (auto* frames = dynamic_cast<CMultiFrameBitmap*>(background)) {
            frames->drawFrame(context, uint16_t(index), getViewRect().getTopLeft());
        } else {
            // A plain bitmap is one column: at height 120 a picture is 20 high, and index 4 starts
            // at 80.
            const double pictureHeight = background->getHeight() / kPictureCount;
            background->draw(context, getViewRect(), CPoint(0, pictureHeight * index), 1.f);
        }
    }
    setDirty(false);
}

MouseEventResult SixStateButton::onMouseUp(CPoint& where, const CButtonState& buttons)
{
    // The edit is tested before the base class handles the release, since that may end it.
    if (!isActionButton() || !isEditing())
        return COnOffButton::onMouseUp(where, buttons);
    const MouseEventResult result = COnOffButton::onMouseUp(where, buttons);
    // The fall back to off gets its own edit bracket, so it is reported as a change separate from
    // the click.
    startEdit();
    setValue(getMin());
    valueChanged();
    finishEdit();
    invalid();
    return result;
}

MouseEventResult SixStateButton::onMouseEntered(CPoint&, const CButtonState&)
{
    setHovered(true);
    invalid();
    return kMouseEventHandled;
}

MouseEventResult SixStateButton::onMouseExited(CPoint&, const CButtonState&)
{
    setHovered(false);
    invalid();
    return kMouseEventHandled;
}

bool SixStateButton::sizeToContent()
{
    CBitmap* background = getBackground();
    if (!background)
        return false;
    CRect r = getViewRect();
    r.right = r.left + background->getWidth();
    r.bottom = r.top + background->getHeight() / kPictureCount;
    setViewRect(r, true);
    // The mouse area is set along with the view, or clicks would still follow the former size.
    setMouseableArea(r);
    return true;
}

void SixStateButton::startEdit()
{
    COnOffButton::startEdit();
    invalid();
}

void SixStateButton::finishEdit()
{
    COnOffButton::finishEdit();
    invalid();
}

} // namespace LYRGUI
