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

    // Candidate k keeps the text less k characters (stepped as the lead bytes say)
    // behind or in front of "..". Widths shrink as k grows, so the fewest removed
    // characters that fit are found by halving, measuring once per probe.
    if (mode != kTruncateHead && mode != kTruncateTail)
        return text;
    const char* const first = text.begin();
    const char* const last = text.end();
    const auto cut = [&](std::size_t k) {
        const char* pos = mode == kTruncateHead ? first : last;
        for (; k > 0; --k)
            pos = mode == kTruncateHead ? nextCharacter(pos, last) : previousCharacter(first, pos);
        return pos;
    };
    const auto candidateFor = [&](std::size_t k) {
        const char* pos = cut(k);
        std::string bytes;
        if (mode == kTruncateHead) {
            bytes.reserve(2 + static_cast<std::size_t>(last - pos));
            bytes.append("..").append(pos, last);
        } else {
            bytes.reserve(static_cast<std::size_t>(pos - first) + 2);
            bytes.append(first, pos).append("..");
        }
        return Utf8Text(std::move(bytes));
    };
    std::size_t steps = 0; // removals until nothing is left
    if (mode == kTruncateHead) {
        for (const char* pos = first; pos != last; ++steps)
            pos = nextCharacter(pos, last);
    } else {
        for (const char* pos = last; pos != first; ++steps)
            pos = previousCharacter(first, pos);
    }
    // The smallest k below steps whose candidate fits; steps when none does.
    std::size_t low = 1;
    std::size_t high = steps;
    Utf8Text fitting;
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        Utf8Text candidate = candidateFor(middle);
        if (fits(candidate)) {
            high = middle;
            fitting = std::move(candidate);
        } else {
            low = middle + 1;
        }
    }
    if (low < steps)
        return fitting;
    // The text is used up: only the placeholder is left.
    if (steps == 0 || (flags & kFitStringRemoveWhenOnlyPlaceholder))
        return Utf8Text();
    return Utf8Text("..");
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
