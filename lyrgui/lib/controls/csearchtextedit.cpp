/*
 * Adds a clear mark and a faded placeholder to a text field. The mark's square is computed from
 * the view's height, and the text gets what is left beside it, both when drawn here and when the
 * platform's edit control is open. A click on the mark empties the text as a complete edit of its
 * own; other clicks go to the base class.
 */
#include "lyrgui/lib/controls/csearchtextedit.h"

#include <numbers>

#include "lyrgui/lib/ccolor.h"
#include "lyrgui/lib/cdrawcontext.h"
#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/cgraphicspath.h"

namespace LYRGUI {
namespace {

constexpr int32_t kRightAlign = 2;

} // namespace

CSearchTextEdit::CSearchTextEdit(const CRect& size, IControlListener* listener, int32_t tag,
                                 CBitmap* background, int32_t style)
    : CTextEdit(size, listener, tag, nullptr, background, style)
{
    setPlaceholderString("Search");
}

CSearchTextEdit::~CSearchTextEdit() noexcept = default;

void CSearchTextEdit::setClearMarkInset(const CPoint& inset)
{
    if (inset != clearMarkInset) {
        clearMarkInset = inset;
        invalid();
    }
}

CRect CSearchTextEdit::getClearMarkRect() const
{
    const CRect& r = getViewRect();
    const double h = r.getHeight();
    const CPoint& i = clearMarkInset;
    // Right-aligned text begins at the right edge, so the mark moves to the left. For a view of
    // 100 by 20 and an inset of 2 by 2, the mark spans x from 2 to 18 there and from 82 to 98
    // otherwise.
    if (getHoriAlign() == kRightAlign)
        return CRect(r.left + i.x, r.top + i.y, r.left + h - i.x, r.bottom - i.y);
    return CRect(r.right - h + i.x, r.top + i.y, r.right - i.x, r.bottom - i.y);
}

CRect CSearchTextEdit::getTextRect() const
{
    CRect r = getViewRect();
    const CRect mark = getClearMarkRect();
    // The text area ends at the inset edge of the mark, so a larger horizontal inset also gives
    // the text more room.
    if (getHoriAlign() == kRightAlign)
        r.left = mark.right;
    else
        r.right = mark.left;
    return r;
}

CRect CSearchTextEdit::editRect() const { return getGlobalTransform().transform(getTextRect()); }

CRect CSearchTextEdit::editVisibleRect() const
{
    // Clipping happens in the view's own coordinates, and the global transform is applied only
    // afterwards. The frame's bounds are used only when there is no parent view.
    CRect r = getTextRect();
    if (CView* parent = getParentView()) {
        if (const CViewContainer* container = parent->asViewContainer())
            r = container->getVisiblePartOfRect(r);
    } else if (const CFrame* frame = getFrame()) {
        r.clipTo(frame->getViewRect());
    }
    return getGlobalTransform().transform(r);
}

void CSearchTextEdit::editTextChanged()
{
    // The mark appears with the first character and vanishes with the last, so its area is redrawn
    // as the text changes.
    invalidateRect(getClearMarkRect());
    CTextEdit::editTextChanged();
}

void CSearchTextEdit::drawClearMark(CDrawContext* context) const
{
    const IPlatformTextEdit* control = getPlatformTextEdit();
    // During editing the platform control holds the current text, so it decides whether the mark
    // is shown; otherwise the stored text does.
    if (control ? control->getText().empty() : getText().empty())
        return;
    auto path = context->createGraphicsPath();
    if (!path)
        return;
    CRect r = getClearMarkRect();
    CColor color = getFontColor();
    color.alpha = static_cast<uint8_t>(color.alpha / 2);
    context->setFillColor(color);
    context->setDrawMode(kDrawModeAntialiased);
    context->drawEllipse(r, kDrawStyleFilled);
    double h = 0., s = 0., v = 0.;
    colorToHSV(color, h, s, v);
    CColor cross = color;
    // Inverting the brightness sets the cross off from its disc: a black font gives a white cross.
    // The halved alpha is then put back so that both are equally translucent.
    colorFromHSV(cross, h, s, 1. - v);
    cross.alpha = color.alpha;
    context->setFrameColor(cross);
    context->setLineWidth(2.);
    // The inset keeps the cross inside the disc: a mark 16 wide is inset by 16 / 6.28 + 1, about
    // 3.5, on each side.
    const double dx = r.getWidth() / (2. * std::numbers::pi) + 1.;
    const double dy = r.getHeight() / (2. * std::numbers::pi) + 1.;
    r.inset(dx, dy);
    path->beginSubpath(r.getTopLeft());
    path->addLine(r.getBottomRight());
    path->beginSubpath(CPoint(r.left, r.bottom));
    path->addLine(CPoint(r.right, r.top));
    context->drawGraphicsPath(path, kPathDrawStroked);
}

void CSearchTextEdit::draw(CDrawContext* context)
{
    drawBack(context, nullptr);
    drawClearMark(context);
    // While the platform control is open it shows the text itself, so only the background and the
    // mark are drawn here.
    if (getPlatformTextEdit()) {
        setDirty(false);
        return;
    }
    context->setDrawMode(kDrawModeAntialiased);
    if (!getText().empty()) {
        drawPlatformText(context, shownText(), getTextRect());
    } else {
        const CColor stored = getFontColor();
        CColor faded = stored;
        faded.alpha = static_cast<uint8_t>(faded.alpha / 2);
        // The font colour is swapped just for this one drawing call and must be restored
        // afterwards, or later text would be drawn faded too.
        storeFontColorForDraw(faded);
        drawPlatformText(context, getPlaceholderString(), getTextRect());
        storeFontColorForDraw(stored);
    }
    setDirty(false);
}

MouseEventResult CSearchTextEdit::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    const CRect mark = getClearMarkRect();
    if (buttons.isLeftButton() && !getText().empty() && mark.contains(where)) {
        // Clearing is wrapped in its own edit, so the listener sees a begin, the change to empty
        // text and an end. The click is then used up and does not open the text for editing.
        startEdit();
        setText("");
        valueChanged();
        finishEdit();
        return kMouseDownEventHandledButNoMoreEvents;
    }
    return CTextEdit::onMouseDown(where, buttons);
}

} // namespace LYRGUI
