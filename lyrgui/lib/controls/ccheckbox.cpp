/*
 * Draws a box with a title and switches the value between minimum and maximum by mouse or Return
 * key. A press opens an edit and remembers the value, moves update only the highlight, the release
 * decides, and a cancel restores the remembered value. The box is either one of six images stacked
 * in the background bitmap or is drawn with lines at a size taken from the font. getBoxRect
 * supplies its geometry to both draw and the focus outline. With kAutoSizeToFit set, a new title,
 * font, style or background also resizes the view.
 */
#include "lyrgui/lib/controls/ccheckbox.h"

#include <cmath>

#include "lyrgui/lib/cbitmap.h"
#include "lyrgui/lib/cdrawcontext.h"
#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/cgraphicspath.h"

namespace LYRGUI {
namespace {

// Tries cap height, then ascent, then the font size, so a platform font that reports neither
// measure still leads to a usable box. Without a font the result is 0.
double capHeightOf(const CFontDesc* font)
{
    if (!font)
        return 0.;
    if (const auto& platformFont = font->getPlatformFont()) {
        if (platformFont->getCapHeight() > 0.)
            return platformFont->getCapHeight();
        if (platformFont->getAscent() > 0.)
            return platformFont->getAscent();
    }
    return font->getSize();
}

// Gives 0 when the font, its painter or the title's platform string is absent, so callers need no
// test of their own.
double titleWidth(const CFontDesc* font, const Utf8Text& title)
{
    const IFontPainter* painter = font ? font->getFontPainter() : nullptr;
    IPlatformString* string = title.getPlatformString();
    return painter && string ? painter->getStringWidth(nullptr, string) : 0.;
}

} // namespace

CCheckBox::CCheckBox(const CRect& size, IControlListener* listener, int32_t tag,
                     const Utf8Text& title, CBitmap* bitmap, int32_t style)
    : CControl(size, listener, tag, bitmap), style(style),
      font(getStandardFont(StandardFont::System))
{
    setTitle(title);
    setBoxFillColor(CColor(255, 255, 255, 255));
    setBoxFrameColor(CColor(0, 0, 0, 255));
    setCheckMarkColor(CColor(255, 0, 0, 255));
    if (style & kAutoSizeToFit)
        sizeToContent();
    setWantsFocus(true);
}

CCheckBox::CCheckBox(const CCheckBox& other)
    : CControl(other), title(other.title), style(other.style), fontColor(other.fontColor),
      boxFrameColor(other.boxFrameColor), boxFillColor(other.boxFillColor),
      checkMarkColor(other.checkMarkColor), frameWidth(other.frameWidth),
      roundRectRadius(other.roundRectRadius), font(other.font)
{
}

CCheckBox::~CCheckBox() noexcept = default;

CRect CCheckBox::getBoxRect() const
{
    const CRect& view = getViewRect();
    // The bitmap holds six images of equal height: one of 20 x 120 gives a box of 20 x 20 in the
    // top left corner of the view.
    if (CBitmap* bitmap = getDrawBackground())
        return CRect(view.left, view.top, view.left + bitmap->getWidth(),
                     view.top + bitmap->getHeight() / 6.);
    // The box is a square of whole units, centred vertically. A cap height of 9.2 gives
    // floor(11.7) = 11; in a view 20 high it moves down by ceil(4.5) = 5, and right by 1.
    const double s = std::floor(capHeightOf(font) + 2.5);
    CRect box(view.left, view.top, view.left + s, view.top + s);
    box.offset(1., std::ceil((view.getHeight() - s) / 2.));
    return box;
}

void CCheckBox::draw(CDrawContext* context)
{
    const float v = getValueNormalized();
    const CRect box = getBoxRect();
    if (CBitmap* bitmap = getDrawBackground()) {
        const double image = bitmap->getHeight() / 6.;
        // From the top the images are off, middle and on, then the same three highlighted. With a
        // height of 120, on starts at 40 and highlighted on at 100.
        double y = v < 0.5f ? 0. : v == 0.5f ? image : 2. * image;
        if (hilight)
            y += bitmap->getHeight() / 2.;
        context->drawBitmap(bitmap, box, CPoint(0., y), 1.f);
    } else {
        // A negative frame width asks for the thinnest line the context can draw.
        const double w = frameWidth < 0. ? context->getHairlineWidth() : frameWidth;
        context->setLineWidth(w);
        context->setLineStyle(kLineStyleSolid);
        context->setDrawMode(kDrawModeAntialiased);
        context->setFrameColor(boxFrameColor);
        context->setFillColor(boxFillColor);
        // Filled first and stroked second, so that the frame lies over the fill. If no path can be
        // made, a plain rectangle without round corners takes its place.
        if (auto path = context->createRoundRectGraphicsPath(box, roundRectRadius)) {
            context->drawGraphicsPath(path, kPathDrawFilled);
            context->drawGraphicsPath(path, kPathDrawStroked);
        } else {
            context->drawRect(box, kDrawStyleFilledAndStroked);
        }
        // The highlight is a second frame just inside the first, in the same colour at half its
        // alpha: 255 becomes 127.
        if (hilight) {
            CRect inner = box;
            inner.inset(w, w);
            CColor halved = boxFrameColor;
            halved.alpha = static_cast<uint8_t>(halved.alpha / 2);
            context->setFrameColor(halved);
            if (auto path = context->createRoundRectGraphicsPath(inner, roundRectRadius))
                context->drawGraphicsPath(path, kPathDrawStroked);
            else
                context->drawRect(inner, kDrawStyleStroked);
        }
        context->setDrawMode(kDrawModeAntialiased);
        context->setFrameColor(checkMarkColor);
        context->setLineWidth(2.);
        const CPoint c = box.getCenter();
        // Only the exact middle draws a dash: in a range from 0 to 1, 0.4 leaves the box empty and
        // 0.6 already counts as checked.
        if (v == 0.5f) {
            context->drawLine(CPoint(box.left + 2., c.y), CPoint(box.right - 2., c.y));
        } else if (v > 0.5f && (style & kDrawCrossBox)) {
            context->drawLine(CPoint(box.left + 2., box.top + 2.),
                              CPoint(box.right - 2., box.bottom - 2.));
            context->drawLine(CPoint(box.left + 2., box.bottom - 2.),
                              CPoint(box.right - 2., box.top + 2.));
        } else if (v > 0.5f) {
            const CPoint a(box.left + 2., c.y);
            const CPoint b(c.x, box.bottom - 2.);
            const CPoint e(box.right + 1., box.top - 1.);
            // A single path draws both strokes of the check mark as one joined line; two separate
            // lines are the fallback.
            if (auto path = context->createGraphicsPath()) {
                path->beginSubpath(a);
                path->addLine(b);
                path->addLine(e);
                context->drawGraphicsPath(path, kPathDrawStroked);
            } else {
                context->drawLine(a, b);
                context->drawLine(b, e);
            }
        }
    }
    if (!title.empty()) {
        context->setFont(font);
        context->setFontColor(fontColor);
        context->setDrawMode(kDrawModeAntialiased);
        // The gap of 5 is the same one sizeToContent reserves; change both together or the title
        // no longer fits the computed width.
        context->drawString(title, CPoint(box.right + 5., box.bottom - 1.), true);
    }
    setDirty(false);
}

bool CCheckBox::onRemoved(CView* parent)
{
    // A view removed in the middle of a press would otherwise still show the highlight when
    // attached again.
    hilight = false;
    return CControl::onRemoved(parent);
}

MouseEventResult CCheckBox::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    // Other buttons are swallowed without opening an edit, so the move and release handlers leave
    // the value alone.
    if (!buttons.isLeftButton())
        return kMouseDownEventHandledButNoMoreEvents;
    // Must precede the call to onMouseMoved below, which does nothing unless an edit is open.
    startEdit();
    previousValue = getValue();
    return onMouseMoved(where, buttons);
}

MouseEventResult CCheckBox::onMouseMoved(CPoint& where, const CButtonState&)
{
    if (!isEditing())
        return kMouseEventNotHandled;
    // The value is left alone during the drag; a redraw is requested only when the pointer crosses
    // the edge of the view.
    const bool inside = getViewRect().contains(where);
    if (inside != hilight) {
        hilight = inside;
        invalid();
    }
    return kMouseEventHandled;
}

MouseEventResult CCheckBox::onMouseUp(CPoint& where, const CButtonState&)
{
    // A release without a press of its own changes nothing.
    if (!isEditing())
        return kMouseEventHandled;
    hilight = false;
    // The new value depends on the one held at the press: in a range from 0 to 1, both 0 and 0.5
    // go to 1, and 1 goes to 0. A release outside puts the old value back.
    if (getViewRect().contains(where))
        setValue(getMax() > previousValue ? getMax() : getMin());
    else
        setValue(previousValue);
    if (isDirty()) {
        valueChanged();
        invalid();
    }
    // The edit is closed last, so the value change is reported while it is still open.
    finishEdit();
    return kMouseEventHandled;
}

MouseEventResult CCheckBox::onMouseCancel()
{
    if (!isEditing())
        return kMouseEventHandled;
    // A cancel ends like a release outside the view, wherever the pointer is.
    setValue(previousValue);
    hilight = false;
    if (isDirty())
        valueChanged();
    invalid();
    finishEdit();
    return kMouseEventHandled;
}

void CCheckBox::onKeyboardEvent(KeyboardEvent& event)
{
    // Only Return pressed without modifiers toggles. Any other event leaves here unconsumed and
    // stays available to other handlers.
    if (event.type != EventType::KeyDown || event.modifiers != 0 ||
        event.virt != VirtualKey::Return)
        return;
    setValue(getMax() > getValue() ? getMax() : getMin());
    invalid();
    startEdit();
    valueChanged();
    finishEdit();
    event.consume();
}

bool CCheckBox::sizeToContent()
{
    // With no title or no way to measure it there is no width to compute; the view keeps its size
    // and the caller gets false.
    if (title.empty() || !font || !font->getFontPainter())
        return false;
    CRect r = getViewRect();
    const CBitmap* bitmap = getDrawBackground();
    if (bitmap)
        r.bottom = r.top + bitmap->getHeight() / 6.;
    // Without a bitmap the view height stands in for the box width. With left 10, height 20 and a
    // title 60 wide, the right edge is 10 + 20 + 5 + 60 = 95.
    const double boxRight = r.left + (bitmap ? bitmap->getWidth() : getViewRect().getHeight());
    r.right = boxRight + 5. + titleWidth(font, title);
    setViewRect(r, true);
    // The mouseable area is kept apart from the view rectangle and has to follow it, or it would
    // still describe the old size.
    setMouseableArea(r);
    return true;
}

void CCheckBox::setBackground(CBitmap* background)
{
    CControl::setBackground(background);
    if (style & kAutoSizeToFit)
        sizeToContent();
}

bool CCheckBox::getFocusPath(CGraphicsPath& outPath)
{
    if (!wantsFocus())
        return true;
    const double focusWidth = frameFocusWidth(*this);
    CRect box = getBoxRect();
    outPath.addRoundRect(box, roundRectRadius);
    // The two nested outlines bound a ring of the focus width around the box; the title stays
    // outside it.
    box.extend(focusWidth, focusWidth);
    outPath.addRoundRect(box, roundRectRadius);
    return true;
}

void CCheckBox::setTitle(const Utf8Text& newTitle)
{
    title = newTitle;
    if (style & kAutoSizeToFit)
        sizeToContent();
}

void CCheckBox::setFont(CFontDesc* newFont)
{
    if (newFont == font.get())
        return;
    // Null is accepted: the cap height is then 0 and the drawn box shrinks to floor(2.5) = 2
    // units, and the sizing below is skipped.
    font = newFont;
    if (font && (style & kAutoSizeToFit))
        sizeToContent();
}

void CCheckBox::setFontColor(const CColor& color)
{
    fontColor = color;
    invalid();
}

void CCheckBox::setBoxFrameColor(const CColor& color)
{
    boxFrameColor = color;
    invalid();
}

void CCheckBox::setBoxFillColor(const CColor& color)
{
    boxFillColor = color;
    invalid();
}

void CCheckBox::setCheckMarkColor(const CColor& color)
{
    checkMarkColor = color;
    invalid();
}

void CCheckBox::setStyle(int32_t newStyle)
{
    if (newStyle == style)
        return;
    style = newStyle;
    // Switching the auto-size flag on fits the view at once; switching it off leaves the current
    // size.
    if (style & kAutoSizeToFit)
        sizeToContent();
    invalid();
}

void CCheckBox::setFrameWidth(double width)
{
    if (width != frameWidth) {
        frameWidth = width;
        invalid();
    }
}

void CCheckBox::setRoundRectRadius(double radius)
{
    if (radius != roundRectRadius) {
        roundRectRadius = radius;
        invalid();
    }
}

} // namespace LYRGUI
