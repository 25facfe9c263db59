#include "lyrgui/lib/controls/cmultilinetextlabel.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <limits>
#include <string>

#include "lyrgui/lib/affinematrix.h"
#include "lyrgui/lib/cdrawcontext.h"
#include "lyrgui/lib/textfitting.h"

namespace LYRGUI {
namespace {

// One character from its lead byte. A sequence cut by the end of the text, broken
// by a byte that does not continue it, or led by a byte that leads nothing counts
// as that one byte, so the walk never steps past the end.
const char* nextCharacter(const char* pos, const char* end, uint32_t& codePoint)
{
    const auto lead = static_cast<uint8_t>(*pos);
    codePoint = lead;
    if (lead < 0x80)
        return pos + 1;
    const std::ptrdiff_t length = lead < 0xC0 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF8 ? 4 : 0;
    if (length == 0 || end - pos < length)
        return pos + 1;
    uint32_t decoded = lead & (0xFFu >> (length + 1));
    for (std::ptrdiff_t i = 1; i < length; ++i) {
        const auto b = static_cast<uint8_t>(pos[i]);
        if ((b & 0xC0) != 0x80)
            return pos + 1;
        decoded = (decoded << 6) | (b & 0x3Fu);
    }
    codePoint = decoded;
    return pos + length;
}

bool isSpace(uint32_t codePoint)
{
    return codePoint < 0x80 && std::isspace(static_cast<int>(codePoint)) != 0;
}

// A line may wrap just behind one of these.
bool isBreakCharacter(uint32_t codePoint)
{
    return codePoint != 0 && codePoint < 0x80 &&
           std::strchr("!&*+,-./:;?\\_", static_cast<int>(codePoint)) != nullptr;
}

} // namespace

CMultiLineTextLabel::CMultiLineTextLabel(const CRect& size) : CTextLabel(size) {}

CMultiLineTextLabel::~CMultiLineTextLabel() noexcept = default;

double CMultiLineTextLabel::measure(const Utf8Text& text, CDrawContext* context) const
{
    const CFontDesc* font = getFont();
    const IFontPainter* painter = font ? font->getFontPainter() : nullptr;
    IPlatformString* string = text.getPlatformString();
    if (!painter || !string)
        return 0.;
    return painter->getStringWidth(context ? context->getPlatformDeviceContext().get() : nullptr,
                                   string);
}

void CMultiLineTextLabel::addLine(Utf8Text&& text, double left, double top, double right)
{
    anyLine = true;
    linesBottom = top + lineHeight + insetY;
    if (top <= keepBottom && linesBottom >= keepTop)
        lines.push_back(Line{CRect(left, top, right, top + lineHeight + insetY), std::move(text)});
    else
        keptAll = false;
}

void CMultiLineTextLabel::dropLines()
{
    lines.clear();
    laidOut = false;
}

void CMultiLineTextLabel::recalculateLines(CDrawContext* context, const CRect* shown)
{
    dropLines();
    anyLine = false;
    linesBottom = 0.;
    keptAll = true;
    keepShift = 0.;
    CFontDesc* font = getFont();
    const auto& platformFont = font ? font->getPlatformFont() : SharedPointer<IPlatformFont>();
    if (!platformFont || !font->getFontPainter())
        return;
    laidOut = true;
    lineHeight = platformFont->getAscent() + platformFont->getDescent() + platformFont->getLeading();
    const CPoint& inset = getTextInset();
    insetY = inset.y;
    const double height = getViewRect().getHeight();
    // A line whose top lies below the view (or below what a negative inset shows of
    // it) never shows; what follows it counts only toward the height of the block.
    bandLimit = height + std::max(0., -inset.y);
    keepTop = -std::numeric_limits<double>::infinity();
    keepBottom = bandLimit;
    const bool wholeHeight = autoHeight || verticalCentered;
    laidOutWhole = wholeHeight;
    if (shown && lineHeight > 0.) {
        if (verticalCentered) {
            // Where the block goes is known once all of it is measured.
            keepTop = std::numeric_limits<double>::infinity();
            keepBottom = -keepTop;
            layOutLines(context, true);
            if (anyLine)
                keepShift = std::max(0., (height - inset.y - linesBottom) / 2.);
            anyLine = false;
            linesBottom = 0.;
            keptAll = true;
        }
        // The part shown, and as much again above and below it.
        const double extra = shown->getHeight();
        keepTop = shown->top - extra - keepShift;
        keepBottom = std::min(bandLimit, shown->bottom + extra) - keepShift;
    }
    layOutLines(context, wholeHeight);

    if (verticalCentered && anyLine) {
        const double d = (height - inset.y - linesBottom) / 2.;
        if (d > 0.) {
            for (Line& line : lines)
                line.rect.offset(0., d);
            linesBottom += d;
        }
    }
}

void CMultiLineTextLabel::layOutLines(CDrawContext* context, bool wholeHeight)
{
    CFontDesc* font = getFont();
    const CPoint& inset = getTextInset();
    const double width = getViewRect().getWidth();
    const double maxWidth = width - 2. * inset.x;
    const std::string& text = getText().getString();
    double y = inset.y;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t feed = text.find('\n', start);
        const std::size_t stop = feed == std::string::npos ? text.size() : feed;
        const bool above = y + lineHeight + insetY < keepTop;
        if ((y > keepBottom || above) && lineHeight >= 0.) {
            if (!above && !wholeHeight) {
                keptAll = false;
                break;
            }
            if (lineLayout != LineLayout::kWrap) {
                keptAll = false;
                // One line each, none kept: no need to measure.
                start = stop + 1;
                anyLine = true;
                linesBottom = y + lineHeight + insetY;
                y += lineHeight;
                continue;
            }
        }
        Utf8Text line(text.substr(start, stop - start));
        start = stop + 1;
        const double lineWidth = measure(line, context);
        switch (lineLayout) {
        case LineLayout::kTruncate:
            if (lineWidth > maxWidth)
                line = fitStringToWidth(LYRGUI::kTruncateTail, line, font, maxWidth, CPoint(), 0);
            addLine(std::move(line), inset.x, y, width - inset.x);
            break;
        case LineLayout::kWrap:
            if (lineWidth > maxWidth) {
                wrapLine(line, context, y);
                continue;
            }
            addLine(std::move(line), inset.x, y, width - inset.x);
            break;
        case LineLayout::kClip:
        default:
            addLine(std::move(line), inset.x, y, inset.x + lineWidth);
            break;
        }
        y += lineHeight;
    }
}

void CMultiLineTextLabel::wrapLine(const Utf8Text& line, CDrawContext* context, double& y)
{
    const double left = getTextInset().x;
    const double right = getViewRect().getWidth() - left;
    const double maxWidth = right - left;
    const char* const end = line.end();
    const char* lineStart = line.begin();
    const char* breakPos = nullptr;
    const char* pos = lineStart;
    const auto emit = [&](const char* stop) {
        addLine(Utf8Text(std::string(lineStart, stop)), left, y, right);
        y += lineHeight;
    };
    while (pos < end && *pos != 0) {
        uint32_t codePoint = 0;
        const char* next = nextCharacter(pos, end, codePoint);
        if (isSpace(codePoint)) {
            breakPos = pos;
        } else if (isBreakCharacter(codePoint)) {
            pos = next;
            breakPos = pos;
            if (pos >= end || *pos == 0)
                break;
            next = nextCharacter(pos, end, codePoint);
        }
        if (measure(Utf8Text(std::string(lineStart, next)), context) > maxWidth) {
            const char* stop = breakPos && breakPos != lineStart ? breakPos : pos;
            emit(stop);
            lineStart = stop;
            if (lineStart < end) {
                uint32_t first = 0;
                const char* after = nextCharacter(lineStart, end, first);
                if (isSpace(first))
                    lineStart = after;
            }
            breakPos = nullptr;
        }
        pos = next;
    }
    if (pos > lineStart)
        emit(pos);
}

void CMultiLineTextLabel::drawUpdateRect(CDrawContext* context, const CRect& updateRect)
{
    const CPoint& inset = getTextInset();
    if (!getText().empty()) {
        // The part of the view this draw shows, in view coordinates.
        CRect shown = updateRect;
        shown.inset(inset.x, inset.y);
        const bool any = !shown.isEmpty();
        shown.normalize();
        shown.clipTo(context->getClipRect());
        shown.offset(-getViewRect().left, -getViewRect().top);
        const bool showsAny = any && !shown.isEmpty();
        if (!laidOut) {
            recalculateLines(context, showsAny ? &shown : nullptr);
        } else if (!keptAll && showsAny &&
                   (shown.top < keepTop + keepShift ||
                    std::min(shown.bottom, bandLimit) > keepBottom + keepShift)) {
            recalculateLines(context, &shown);
        }
    }
    drawBack(context);
    CRect clip = updateRect;
    clip.inset(inset.x, inset.y);
    // An inset past half the update leaves an inverted, so empty, clip.
    if (!clip.isEmpty()) {
        CDrawContext::ClipScope clipScope(*context, clip);
        if (!clipScope.isEmpty()) {
            context->setDrawMode(kDrawModeAntialiased);
            context->setFont(getFont());
            const CRect& view = getViewRect();
            CDrawContext::TransformScope toView(*context,
                                                AffineMatrix::translation(view.left, view.top));
            CRect visible = clipScope.get();
            visible.offset(-view.left, -view.top);
            const bool antialias = getAntialias();
            // Lines run down the view: the first that may show is found by halving.
            auto from = lines.begin();
            if (lineHeight >= 0.)
                from = std::partition_point(lines.begin(), lines.end(), [&](const Line& line) {
                    return line.rect.bottom < visible.top;
                });
            const auto drawLines = [&] {
                for (auto it = from; it != lines.end(); ++it) {
                    const Line& line = *it;
                    const CRect& r = line.rect;
                    // Edges that touch count as visible.
                    const bool shown = r.left <= visible.right && r.right >= visible.left &&
                                       r.top <= visible.bottom && r.bottom >= visible.top;
                    if (shown)
                        context->drawString(line.text, r, getHoriAlign(), antialias);
                    else if (r.top > visible.bottom)
                        break;
                }
            };
            if (getStyle() & kShadowText) {
                const CPoint& offset = getShadowTextOffset();
                CDrawContext::TransformScope shadow(*context,
                                                    AffineMatrix::translation(offset.x, offset.y));
                context->setFontColor(getShadowColor());
                drawLines();
            }
            context->setFontColor(getFontColor());
            drawLines();
        }
    }
    setDirty(false);
}

void CMultiLineTextLabel::setViewRect(const CRect& rect, bool invalidate)
{
    const CRect& old = getViewRect();
    const bool heightChanged = rect.getHeight() != old.getHeight();
    // A clip layout does not depend on the width.
    if ((heightChanged || rect.getWidth() != old.getWidth()) &&
        (lineLayout != LineLayout::kClip || heightChanged))
        dropLines();
    CTextLabel::setViewRect(rect, invalidate);
}

void CMultiLineTextLabel::setValue(float value)
{
    CTextLabel::setValue(value);
    std::string converted;
    if (convertValue(getValue(), converted))
        setText(Utf8Text(std::move(converted)));
}

void CMultiLineTextLabel::markDirty()
{
    dropLines();
    CTextLabel::markDirty();
}

void CMultiLineTextLabel::setText(const Utf8Text& text)
{
    if (text != getText()) {
        CTextLabel::setText(text);
        dropLines();
    }
    if (autoHeight && isAttached())
        applyAutoHeight();
}

void CMultiLineTextLabel::setTextTruncateMode(int32_t)
{
    CTextLabel::setTextTruncateMode(kTruncateNone);
}

void CMultiLineTextLabel::setLineLayout(LineLayout layout)
{
    if (layout == lineLayout)
        return;
    lineLayout = layout;
    dropLines();
    setDirty(true);
}

void CMultiLineTextLabel::setAutoHeight(bool state)
{
    if (state == autoHeight)
        return;
    autoHeight = state;
    if (autoHeight && isAttached())
        applyAutoHeight();
}

void CMultiLineTextLabel::setVerticalCentered(bool state)
{
    if (state == verticalCentered)
        return;
    verticalCentered = state;
    dropLines();
    setDirty(true);
}

void CMultiLineTextLabel::applyAutoHeight()
{
    // The height needs every line, also those below the view.
    if (!laidOut || !laidOutWhole)
        recalculateLines(nullptr);
    CRect r = getViewRect();
    r.bottom = r.top + (anyLine ? getTextInset().y + linesBottom : 0.);
    setViewRect(r, true);
}

} // namespace LYRGUI
