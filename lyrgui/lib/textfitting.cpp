#include "lyrgui/lib/textfitting.h"

#include <string>

#include "lyrgui/lib/cbitmap.h"
#include "lyrgui/lib/cdrawcontext.h"
#include "lyrgui/lib/cfontdesc.h"
#include "lyrgui/lib/drawdefs.h"

namespace LYRGUI {
namespace {

double measure(const IFontPainter& painter, const Utf8Text& text)
{
    IPlatformString* string = text.getPlatformString();
    return string ? painter.getStringWidth(nullptr, string) : 0.;
}

// The lead byte's length, never past end.
const char* nextCharacter(const char* pos, const char* end)
{
    const auto b = static_cast<uint8_t>(*pos);
    std::ptrdiff_t length = 1;
    if (b & 0x80)
        length = (b & 0x20) ? ((b & 0x10) ? 4 : 3) : 2;
    return end - pos > length ? pos + length : end;
}

// Back over one character: up to four bytes, never before begin.
const char* previousCharacter(const char* begin, const char* pos)
{
    --pos;
    if (pos > begin && (static_cast<uint8_t>(*pos) & 0x80)) {
        --pos;
        if (pos > begin && !(static_cast<uint8_t>(*pos) & 0x40)) {
            --pos;
            if (pos > begin && !(static_cast<uint8_t>(*pos) & 0x40))
                --pos;
        }
    }
    return pos;
}

} // namespace

Utf8Text fitStringToWidth(TextTruncateMode mode, const Utf8Text& text, CFontDesc* font,
                          double maxWidth, const CPoint& inset, uint32_t flags)
{
    if (mode == kTruncateNone || !font)
        return text;
    if (!font->getPlatformFont())
        return text;
    const IFontPainter* painter = font->getFontPainter();
    if (!painter)
        return text;
    const auto fits = [&](const Utf8Text& candidate) {
        return !(measure(*painter, candidate) + 2. * inset.x > maxWidth);
    };
    if (fits(text))
        return text;

    const char* start = text.begin();
    const char* end = text.end();
    Utf8Text candidate;
    bool haveCandidate = false;
    while (start != end) {
        if (mode == kTruncateHead) {
            start = nextCharacter(start, end);
            candidate = Utf8Text(std::string("..") + std::string(start, end));
        } else if (mode == kTruncateTail) {
            end = previousCharacter(start, end);
            candidate = Utf8Text(std::string(start, end) + "..");
        } else {
            return text;
        }
        haveCandidate = true;
        if (fits(candidate)) {
            if (start != end)
                return candidate;
            break;
        }
    }
    if (flags & kFitStringRemoveWhenOnlyPlaceholder)
        return Utf8Text();
    return haveCandidate ? candidate : Utf8Text();
}

void drawIconAndText(CDrawContext* context, CBitmap* icon, IconPosition iconPosition,
                     int32_t textAlignment, double margin, CRect& rect, const Utf8Text& title,
                     CFontDesc* font, const CColor& textColor, TextTruncateMode truncateMode)
{
    if (!context)
        return;
    const double m = margin;
    if (!icon) {
        if (textAlignment == kTextAlignLeft)
            rect.left += m;
        else if (textAlignment == kTextAlignRight)
            rect.right -= m;
    } else {
        const double w = icon->getWidth();
        const double h = icon->getHeight();
        const double fontSize = font ? font->getSize() : 0.;
        const double l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
        CRect iconRect(l, t, l + w, t + h);
        CRect textRect = rect;
        switch (iconPosition) {
        case IconPosition::Left:
            iconRect.moveTo(l + m, t + ((b - t) - h) / 2.);
            textRect.left = textAlignment == kTextAlignLeft ? l + w + 2. * m : l + w + m;
            textRect.right = r - m;
            break;
        case IconPosition::Right:
            iconRect.moveTo(r - w - m, t + ((b - t) - h) / 2.);
            textRect.left = l + m;
            textRect.right = textAlignment == kTextAlignRight ? r - w - 2. * m : r - w - m;
            break;
        case IconPosition::CenterAbove:
        case IconPosition::CenterBelow: {
            const double iconLeft = l + ((r - l) - w) / 2.;
            if (title.empty()) {
                iconRect.moveTo(iconLeft, t + ((b - t) - h) / 2.);
                break;
            }
            double iconTop;
            if (iconPosition == IconPosition::CenterAbove) {
                iconTop = t + ((b - t) - (h + m + fontSize)) / 2.;
                textRect.top = iconTop + h + m;
            } else {
                iconTop = t + ((b - t) - h) / 2. + (fontSize + m) / 2.;
                textRect.top = iconTop - (fontSize + m);
            }
            textRect.bottom = textRect.top + fontSize;
            iconRect.moveTo(iconLeft, iconTop);
            if (textAlignment == kTextAlignLeft)
                textRect.left = l + m;
            else if (textAlignment == kTextAlignRight)
                textRect.right = r - m;
            break;
        }
        default: break; // the icon at the top-left corner, the text unchanged
        }
        context->drawBitmap(icon, iconRect, CPoint(), 1.f);
        rect = textRect;
    }
    if (title.empty())
        return;
    context->setFont(font);
    context->setFontColor(textColor);
    if (truncateMode == kTruncateNone) {
        context->drawString(title, rect, textAlignment, true);
        return;
    }
    const Utf8Text fitted = fitStringToWidth(truncateMode, title, font, rect.getWidth(), CPoint(),
                                             kFitStringRemoveWhenOnlyPlaceholder);
    if (!fitted.empty())
        context->drawString(fitted, rect, textAlignment, true);
}

} // namespace LYRGUI
