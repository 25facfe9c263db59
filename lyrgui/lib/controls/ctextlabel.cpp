#include "lyrgui/lib/controls/ctextlabel.h"

#include "lyrgui/lib/cdrawcontext.h"
#include "lyrgui/lib/textfitting.h"

namespace LYRGUI {

CTextLabel::CTextLabel(const CRect& size, const Utf8Text& text, CBitmap* background, int32_t style)
    : CParamDisplay(size, background, style)
{
    setText(text);
}

CTextLabel::CTextLabel(const CTextLabel& other)
    : CParamDisplay(other), textTruncateMode(other.textTruncateMode)
{
    text = other.text;
    calculateTruncatedText();
    setDirty(true);
}

CTextLabel::~CTextLabel() noexcept = default;

void CTextLabel::setText(const Utf8Text& newText)
{
    if (newText == text)
        return;
    text = newText;
    if (textTruncateMode != kTruncateNone)
        calculateTruncatedText();
    setDirty(true);
}

void CTextLabel::setTextTruncateMode(int32_t mode)
{
    if (mode == textTruncateMode)
        return;
    textTruncateMode = mode;
    calculateTruncatedText();
}

void CTextLabel::calculateTruncatedText()
{
    // Rotated labels are never shortened.
    if (getTextRotation() != 0.) {
        truncatedText.clear();
        return;
    }
    CFontDesc* font = getFont();
    if (textTruncateMode != kTruncateNone && !text.empty() && font && font->getFontPainter()) {
        const double width = getViewRect().getWidth() - 2. * getTextInset().x;
        truncatedText = fitStringToWidth(textTruncateMode == kTruncateHead ? LYRGUI::kTruncateHead
                                                                           : LYRGUI::kTruncateTail,
                                         text, font, width, CPoint(), 0);
        if (truncatedText == text)
            truncatedText.clear();
        if (listeners)
            listeners->forEach(
                [this](ITextLabelListener* l) { l->onTextLabelTruncatedTextChanged(this); });
    } else if (!truncatedText.empty()) {
        truncatedText.clear();
    }
}

void CTextLabel::markDirty()
{
    calculateTruncatedText();
    CParamDisplay::markDirty();
}

void CTextLabel::setViewRect(const CRect& rect, bool invalidate)
{
    const double oldWidth = getViewRect().getWidth();
    CParamDisplay::setViewRect(rect, invalidate);
    if (textTruncateMode != kTruncateNone && getViewRect().getWidth() != oldWidth)
        calculateTruncatedText();
}

bool CTextLabel::sizeToContent()
{
    CFontDesc* font = getFont();
    const IFontPainter* painter = font ? font->getFontPainter() : nullptr;
    IPlatformString* string = text.getPlatformString();
    if (!painter || !string)
        return false;
    const double width = painter->getStringWidth(nullptr, string);
    if (!(width > 0.))
        return false;
    CRect r = getViewRect();
    r.right = r.left + width + 2. * getTextInset().x;
    setViewRect(r, true);
    setMouseableArea(r);
    return true;
}

void CTextLabel::valueChanged()
{
    std::string converted;
    if (convertValue(getValue(), converted))
        setText(Utf8Text(converted));
    CParamDisplay::valueChanged();
}

void CTextLabel::draw(CDrawContext* context)
{
    drawBack(context);
    drawPlatformText(context, truncatedText.empty() ? text : truncatedText);
    setDirty(false);
}

void CTextLabel::registerTextLabelListener(ITextLabelListener* listener)
{
    if (!listener)
        return;
    if (!listeners)
        listeners = std::make_unique<ListenerList<ITextLabelListener>>();
    listeners->add(listener);
}

void CTextLabel::unregisterTextLabelListener(ITextLabelListener* listener)
{
    if (listeners)
        listeners->remove(listener);
}

} // namespace LYRGUI
