#include "lyrgui/lib/controls/ctextbutton.h"

#include "lyrgui/lib/cdrawcontext.h"
#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/linestyle.h"

namespace LYRGUI {

CTextButton::CTextButton(const CRect& size, IControlListener* listener, int32_t tag,
                         const Utf8Text& title, int32_t style)
    : CControl(size, listener, tag), font(getStandardFont(StandardFont::System)),
      gradient(CGradient::create(0., 1., CColor(220, 220, 220, 255), CColor(180, 180, 180, 255))),
      gradientHighlighted(
          CGradient::create(0., 1., CColor(180, 180, 180, 255), CColor(100, 100, 100, 255))),
      style(style), title(title)
{
    setWantsFocus(true);
}

CTextButton::~CTextButton() noexcept = default;

bool CTextButton::isInside(const CPoint& where) const
{
    const CRect& r = getViewRect();
    return where.x >= r.left && where.x <= r.right && where.y >= r.top && where.y <= r.bottom;
}

void CTextButton::draw(CDrawContext* context)
{
    const bool highlighted = getValue() == getMax();
    const double lineWidth = frameWidth < 0. ? context->getHairlineWidth() : frameWidth;
    const double h = lineWidth / 2.;
    context->setDrawMode(kDrawModeAntialiased);
    context->setLineWidth(lineWidth);
    context->setLineStyle(LineStyle(LineStyle::kLineCapRound, LineStyle::kLineJoinRound));
    context->setFrameColor(highlighted ? frameColorHighlighted : frameColor);
    const CRect& r = getViewRect();
    if (gradient && gradientHighlighted) {
        if (!outlinePath) {
            CRect outline = r;
            outline.inset(h, h);
            outlinePath = context->createRoundRectGraphicsPath(outline, roundRadius);
        }
        if (outlinePath) {
            // The first stop at the top.
            context->fillLinearGradient(outlinePath, highlighted ? *gradientHighlighted : *gradient,
                                        CPoint(r.left + h, r.top + h),
                                        CPoint(r.left + h, r.bottom - h));
            context->drawGraphicsPath(outlinePath, kPathDrawStroked);
        }
    }
    CRect content = r;
    content.inset(h, h);
    CBitmap* iconToDraw = nullptr;
    CBitmap* disabled = getDisabledBackground();
    if (getMouseEnabled() || !disabled) {
        if (highlighted)
            iconToDraw = iconHighlighted ? iconHighlighted.get() : icon.get();
        else
            iconToDraw = icon ? icon.get() : iconHighlighted.get();
    } else {
        iconToDraw = disabled;
    }
    drawIconAndText(context, iconToDraw, iconPosition, textAlignment, textMargin, content, title,
                    font, highlighted ? textColorHighlighted : textColor, kTruncateNone);
    setDirty(false);
}

MouseEventResult CTextButton::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (!(buttons & CButtonState::kLeft))
        return kMouseEventNotHandled;
    savedValue = getValue();
    startEdit();
    return onMouseMoved(where, buttons);
}

MouseEventResult CTextButton::onMouseMoved(CPoint& where, const CButtonState&)
{
    if (!isEditing())
        return kMouseEventNotHandled;
    // Inside shows the opposite of the state the press began in.
    const bool wasOff = savedValue == getMin();
    if (isInside(where))
        setValue(wasOff ? getMax() : getMin());
    else
        setValue(wasOff ? getMin() : getMax());
    if (isDirty())
        invalid();
    return kMouseEventHandled;
}

MouseEventResult CTextButton::onMouseUp(CPoint&, const CButtonState&)
{
    if (!isEditing())
        return kMouseEventHandled;
    if (getValue() != savedValue) {
        valueChanged();
        if (style == kKickStyle) {
            setValue(getMin());
            valueChanged();
        }
        if (isDirty())
            invalid();
    }
    finishEdit();
    return kMouseEventHandled;
}

MouseEventResult CTextButton::onMouseCancel()
{
    if (!isEditing())
        return kMouseEventHandled;
    setValue(savedValue);
    if (isDirty())
        invalid();
    finishEdit();
    return kMouseEventHandled;
}

void CTextButton::onKeyboardEvent(KeyboardEvent& event)
{
    if (event.type != EventType::KeyDown || event.modifiers != 0 ||
        event.virt != VirtualKey::Return)
        return;
    event.consume();
    if (style == kKickStyle) {
        if (getValue() == getMax())
            return;
        startEdit();
        setValue(getMax());
        invalid();
        valueChanged();
        setValue(getMin());
        invalid();
        valueChanged();
        finishEdit();
        return;
    }
    startEdit();
    setValue(getValue() != getMin() ? getMin() : getMax());
    invalid();
    valueChanged();
    finishEdit();
}

void CTextButton::setViewRect(const CRect& rect, bool invalidate)
{
    outlinePath = nullptr;
    CControl::setViewRect(rect, invalidate);
}

bool CTextButton::onRemoved(CView* parent)
{
    outlinePath = nullptr;
    // A press cut off here showed a value nobody was told of.
    if (isEditing())
        setValue(savedValue);
    return CControl::onRemoved(parent);
}

bool CTextButton::sizeToContent()
{
    const IFontPainter* painter = font ? font->getFontPainter() : nullptr;
    IPlatformString* string = title.getPlatformString();
    if (title.empty() || !painter || !string)
        return false;
    CRect r = getViewRect();
    r.right = r.left + (roundRadius + 1.) * 4. + painter->getStringWidth(nullptr, string);
    setViewRect(r, true);
    setMouseableArea(r);
    return true;
}

bool CTextButton::getFocusPath(CGraphicsPath& outPath)
{
    const double focusWidth = frameFocusWidth(*this);
    CRect r = getViewRect();
    CRect ring = r;
    ring.extend(focusWidth, focusWidth);
    outPath.addRoundRect(ring, roundRadius);
    outPath.closeSubpath();
    outPath.addRoundRect(r, roundRadius);
    return true;
}

void CTextButton::setTitle(const Utf8Text& newTitle)
{
    title = newTitle;
    invalid();
}

void CTextButton::setFont(CFontDesc* newFont)
{
    if (newFont != font.get())
        font = newFont;
    invalid();
}

void CTextButton::setTextColor(const CColor& color)
{
    textColor = color;
    invalid();
}

void CTextButton::setTextColorHighlighted(const CColor& color)
{
    textColorHighlighted = color;
    invalid();
}

void CTextButton::setGradient(CGradient* newGradient)
{
    if (newGradient != gradient.get())
        gradient = newGradient;
    invalid();
}

void CTextButton::setGradientHighlighted(CGradient* newGradient)
{
    if (newGradient != gradientHighlighted.get())
        gradientHighlighted = newGradient;
    invalid();
}

void CTextButton::setFrameColor(const CColor& color)
{
    frameColor = color;
    invalid();
}

void CTextButton::setFrameColorHighlighted(const CColor& color)
{
    frameColorHighlighted = color;
    invalid();
}

void CTextButton::setFrameWidth(double width)
{
    frameWidth = width;
    outlinePath = nullptr;
    invalid();
}

void CTextButton::setRoundRadius(double radius)
{
    roundRadius = radius;
    outlinePath = nullptr;
    invalid();
}

void CTextButton::setStyle(int32_t newStyle) { style = newStyle; }

void CTextButton::setIcon(CBitmap* newIcon)
{
    if (newIcon == icon.get())
        return;
    icon = newIcon;
    invalid();
}

void CTextButton::setIconHighlighted(CBitmap* newIcon)
{
    if (newIcon == iconHighlighted.get())
        return;
    iconHighlighted = newIcon;
    invalid();
}

void CTextButton::setIconPosition(IconPosition position)
{
    if (position == iconPosition)
        return;
    iconPosition = position;
    invalid();
}

void CTextButton::setTextMargin(double margin)
{
    if (margin == textMargin)
        return;
    textMargin = margin;
    invalid();
}

void CTextButton::setTextAlignment(int32_t alignment)
{
    if (alignment == textAlignment)
        return;
    textAlignment = alignment;
    invalid();
}

} // namespace LYRGUI
