/*
 * Lays text out line by line on demand and paints the lines an update shows. stepLine produces one
 * line from a cursor; extendLayout drives it down the text and stores sample cursors, from which
 * cursorAt reaches a given line without starting over. keepLinesNear holds finished lines around
 * the visible part, and linesToDraw takes lines from there or lays them out on the spot. Setters
 * discard the kept lines or the whole layout, and a later draw rebuilds them. layOut must succeed
 * before any stepping, since it sets the line height and inset used there.
 */
#include "lyrgui/lib/controls/cmultilinetextlabel.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "lyrgui/lib/affinematrix.h"
#include "lyrgui/lib/cdrawcontext.h"
#include "lyrgui/lib/controls/devicepixelaxis.h"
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
    // The mask keeps the payload bits of the lead byte. For E2 82 AC the length is 3 and the mask
    // 0x0F, leaving 2; the next bytes add 0x02 and 0x2C, giving 0x20AC.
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
    // The range test comes first because std::isspace is undefined for values that do not fit an
    // unsigned char. Spaces outside ASCII, such as U+00A0, therefore never allow a wrap.
    return codePoint < 0x80 && std::isspace(static_cast<int>(codePoint)) != 0;
}

// A line may wrap just behind one of these.
bool isBreakCharacter(uint32_t codePoint)
{
    // strchr also finds the terminating zero of its string, so without the first test a zero
    // character would count as a break.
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
    // Without a context the width is measured with no device, as applyAutoHeight does.
    return painter->getStringWidth(context ? context->getPlatformDeviceContext().get() : nullptr,
                                   string);
}

void CMultiLineTextLabel::dropLines()
{
    lines.clear();
    // Clearing the flag makes the next draw rebuild the window. The sample cursors can stay,
    // because they hold positions before centring.
    keptValid = false;
}

void CMultiLineTextLabel::dropLayout()
{
    dropLines();
    laidOut = false;
    samples.clear();
}

bool CMultiLineTextLabel::layOut(CDrawContext* context)
{
    if (!laidOut) {
        CFontDesc* font = getFont();
        const auto& platformFont = font ? font->getPlatformFont() : SharedPointer<IPlatformFont>();
        // laidOut stays false here, so a later call tries again once a usable font is there.
        if (!platformFont || !font->getFontPainter())
            return false;
        laidOut = true;
        lineHeight = platformFont->getAscent() + platformFont->getDescent() + platformFont->getLeading();
        insetY = getTextInset().y;
        samples.clear();
        frontier = LineCursor{};
        frontier.y = insetY;
        complete = false;
        anyLine = false;
        linesBottom = 0.;
        dropLines();
    }
    // Where a centred block goes is known once all of it is measured.
    if (verticalCentered)
        extendLayout(std::numeric_limits<int64_t>::max(), context);
    return true;
}

bool CMultiLineTextLabel::stepLine(LineCursor& cursor, CDrawContext* context, Line* out) const
{
    const std::string& text = getText().getString();
    const double left = getTextInset().x;
    const double width = getViewRect().getWidth();
    const double right = width - left;
    // The inset is taken off both sides: a width of 100 with an inset of 4 leaves 92, from x 4 to
    // 96.
    const double maxWidth = width - 2. * left;
    // Shared end of every path that yields a line. Rectangles reach insetY past the line height,
    // so neighbours overlap with a positive inset: at height 14 and inset 2 the first spans 2 to
    // 18, the second 16 to 32. The cursor advances the same whether or not the line is wanted,
    // which keeps skipped and produced lines in step.
    const auto finish = [&](double lineLeft, double lineRight, Utf8Text&& lineText) {
        if (out)
            *out = Line{CRect(lineLeft, cursor.y, lineRight, cursor.y + lineHeight + insetY), std::move(lineText)};
        cursor.y += lineHeight;
        ++cursor.index;
        return true;
    };
    for (;;) {
        if (!cursor.wrapping) {
            // Each source line moves start one past its line feed or the text's end. So "a\n"
            // gives one line, not two, while the middle of "a\n\nb" gives an empty one.
            if (cursor.start >= text.size())
                return false;
            const std::size_t feed = text.find('\n', cursor.start);
            const std::size_t stop = feed == std::string::npos ? text.size() : feed;
            const std::size_t from = cursor.start;
            if (lineLayout != LineLayout::kWrap) {
                cursor.start = stop + 1;
                // Without wrapping one source line is exactly one output line, so skipping it
                // needs no measuring.
                if (!out)
                    return finish(0., 0., Utf8Text());
                Utf8Text line(text.substr(from, stop - from));
                const double lineWidth = measure(line, context);
                if (lineLayout == LineLayout::kTruncate) {
                    if (lineWidth > maxWidth)
                        line = fitStringToWidth(LYRGUI::kTruncateTail, line, getFont(), maxWidth, CPoint(), 0);
                    return finish(left, right, std::move(line));
                }
                return finish(left, left + lineWidth, std::move(line));
            }
            Utf8Text line(text.substr(from, stop - from));
            // A source line that fits as a whole avoids the character walk. The negated test also
            // lets a width that is not a number count as fitting.
            if (!(measure(line, context) > maxWidth)) {
                cursor.start = stop + 1;
                return finish(left, right, std::move(line));
            }
            // The wrapping state lives in the cursor, so a sample taken in the middle of a long
            // source line can resume there.
            cursor.wrapping = true;
            cursor.walk = from;
            cursor.lineEnd = stop;
        }
        // The wrapping walk, from where the cursor left it: each output line ends where
        // the text up to a character first overflows, at the last break before it.
        const char* const base = text.data();
        const char* const end = base + cursor.lineEnd;
        const char* lineStart = base + cursor.start;
        const char* breakPos = nullptr;
        const char* pos = base + cursor.walk;
        while (pos < end && *pos != 0) {
            uint32_t codePoint = 0;
            const char* next = nextCharacter(pos, end, codePoint);
            if (isSpace(codePoint)) {
                // The break lies before a space, which keeps the space off the end of the line.
                breakPos = pos;
            } else if (isBreakCharacter(codePoint)) {
                // A break character stays on its line, so the break lies behind it. The walk has
                // then passed it, and the following character is measured together with it.
                pos = next;
                breakPos = pos;
                if (pos >= end || *pos == 0)
                    break;
                next = nextCharacter(pos, end, codePoint);
            }
            // With characters 10 wide and a limit of 35, "ab cd" overflows at "c" (40). The break
            // before the space ends the line as "ab", the space is skipped and the next line
            // starts at "c".
            if (measure(Utf8Text(std::string(lineStart, next)), context) > maxWidth) {
                // With no break to use, the line is cut just before the overflowing character:
                // "abcd" in the same width gives "abc" and "d".
                const char* stop = breakPos && breakPos != lineStart ? breakPos : pos;
                Utf8Text piece = out ? Utf8Text(std::string(lineStart, stop)) : Utf8Text();
                const char* nextStart = stop;
                if (nextStart < end) {
                    uint32_t first = 0;
                    const char* after = nextCharacter(nextStart, end, first);
                    if (isSpace(first))
                        nextStart = after;
                }
                cursor.start = static_cast<std::size_t>(nextStart - base);
                // The walk resumes behind the overflowing character, not at the new line's start.
                // It thus moves on with every line, even when start stays where it was, and the
                // loop must end.
                cursor.walk = static_cast<std::size_t>(next - base);
                return finish(left, right, std::move(piece));
            }
            pos = next;
        }
        cursor.wrapping = false;
        const std::size_t lineEnd = cursor.lineEnd;
        cursor.start = lineEnd + 1;
        // What is left of the source line becomes its last piece. If nothing is left, as when "ab
        // " wrapped at its final space, no blank line is added and the loop goes on with the next
        // source line.
        if (pos > lineStart)
            return finish(left, right, out ? Utf8Text(std::string(lineStart, pos)) : Utf8Text());
    }
}

void CMultiLineTextLabel::extendLayout(int64_t line, CDrawContext* context, double below)
{
    while (!complete && frontier.index <= line && !(frontier.y > below)) {
        if (frontier.index % kLinesPerSample == 0 &&
            static_cast<int64_t>(samples.size()) == frontier.index / kLinesPerSample)
            samples.push_back(frontier);
        // Saved first because stepLine moves frontier.y on to the next line.
        const double top = frontier.y;
        if (!stepLine(frontier, context, nullptr)) {
            complete = true;
            break;
        }
        anyLine = true;
        linesBottom = top + lineHeight + insetY;
    }
}

bool CMultiLineTextLabel::cursorAt(int64_t line, CDrawContext* context, LineCursor& cursor)
{
    if (line < 0)
        return false;
    extendLayout(line, context);
    if (complete && line >= frontier.index)
        return false;
    const auto sample = std::min(static_cast<std::size_t>(line / kLinesPerSample), samples.size() - 1);
    cursor = samples[sample];
    while (cursor.index < line) {
        if (!stepLine(cursor, context, nullptr))
            return false;
    }
    return true;
}

std::pair<int64_t, int64_t> CMultiLineTextLabel::linesWithin(double top, double bottom) const
{
    const double h = lineHeight;
    // Such a height cannot be divided by, so only the first line is offered.
    if (!std::isfinite(h) || h == 0.)
        return {0, 0};
    const double origin = insetY + centringShift();
    double first = (top - origin) / h;
    double last = (bottom - origin) / h;
    // A negative line height stacks the lines upwards, which swaps the two ends of the range.
    if (h < 0.)
        std::swap(first, last);
    if (std::isnan(first) || std::isnan(last))
        return {0, -1};
    // A line or two more each way: the tops are summed, not multiplied.
    constexpr double kMost = 9007199254740992.;
    first = std::clamp(std::floor(first) - 2., 0., kMost);
    last = std::clamp(std::ceil(last) + 2., -1., kMost);
    return {static_cast<int64_t>(first), static_cast<int64_t>(last)};
}

double CMultiLineTextLabel::centringShift() const
{
    // Until the whole text is measured linesBottom is not final, so no shift is given.
    if (!verticalCentered || !complete || !anyLine)
        return 0.;
    // A height of 100, an inset of 10 and a last bottom of 70 give a shift of 10. Text taller than
    // the view gets none and starts at its inset.
    const double d = (getViewRect().getHeight() - getTextInset().y - linesBottom) / 2.;
    return d > 0. ? d : 0.;
}

double CMultiLineTextLabel::bandLimit() const
{
    // A line whose top lies below the view (or below what a negative inset shows of it)
    // never shows.
    return getViewRect().getHeight() + std::max(0., -getTextInset().y);
}

void CMultiLineTextLabel::keepLinesNear(const CRect& visible, CDrawContext* context)
{
    // The part shown, and as much again above and below it, within what can show.
    const double extra = visible.getHeight();
    double top = visible.top - extra;
    double bottom = std::min(bandLimit(), visible.bottom + extra);
    // A line reaches lineHeight + insetY below its top, so one starting that far above the span
    // can still show in it. linesToDraw widens its range the same way.
    auto [first, last] = linesWithin(top - lineHeight - insetY, bottom);
    constexpr auto kMost = static_cast<int64_t>(kMaxKeptLines);
    if (last - first + 1 > kMost) {
        // A small font: fewer lines around the part shown. When that part alone holds
        // more than are kept, none are (the draw lays out the few it paints).
        const auto [shownFirst, shownLast] = linesWithin(visible.top - lineHeight - insetY,
                                                         std::min(bandLimit(), visible.bottom));
        // Returning here leaves the earlier window untouched, which is why linesToDraw checks the
        // span again after this call.
        if (!(lineHeight > 0.) || shownLast - shownFirst + 1 > kMost)
            return;
        // The room left is shared between both sides: with 48 lines shown, 1000 more are allowed
        // above and 1000 below.
        const int64_t slack = (kMost - (shownLast - shownFirst + 1)) / 2;
        first = std::max(first, shownFirst - slack);
        last = std::min(last, shownLast + slack);
        // The span whose lines all lie within those numbers.
        const double origin = insetY + centringShift();
        top = std::max(top, origin + static_cast<double>(first + 3) * lineHeight + insetY);
        bottom = std::min(bottom, origin + static_cast<double>(last - 3) * lineHeight);
    }
    dropLines();
    // Set after dropLines, which clears it, and before the early return below: a span that holds
    // no line is still a valid, empty window.
    keptValid = true;
    // linesToDraw reuses the window whenever the visible part lies within these bounds, so they
    // must not claim more than the lines cover.
    keptTop = top;
    keptBottom = bottom;
    keptFirst = first;
    LineCursor cursor;
    if (first > last || !cursorAt(first, context, cursor))
        return;
    const double shift = centringShift();
    for (int64_t i = first; i <= last; ++i) {
        Line line;
        if (!stepLine(cursor, context, &line))
            break;
        if (shift > 0.)
            line.rect.offset(0., shift);
        const bool near = line.rect.top <= bottom && line.rect.bottom >= top;
        if (near) {
            // The range is generous, so the first line really kept may come later than first.
            // keptFirst must match lines[0], because linesToDraw indexes by the difference.
            if (lines.empty())
                keptFirst = i;
            lines.push_back(std::move(line));
        } else if (!lines.empty()) {
            break;
        }
    }
}

void CMultiLineTextLabel::linesToDraw(CDrawContext* context, const CRect& visible,
                                      std::vector<const Line*>& drawn, std::deque<Line>& scratch)
{
    const double limit = bandLimit();
    // Nothing below the limit can show, so an update area reaching past it does not force a
    // rebuild.
    const bool kept = keptValid && visible.top >= keptTop && std::min(visible.bottom, limit) <= keptBottom;
    if (!kept)
        keepLinesNear(visible, context);
    const bool fromKept = keptValid && visible.top >= keptTop && std::min(visible.bottom, limit) <= keptBottom;
    auto [first, last] = linesWithin(visible.top - lineHeight - insetY, std::min(visible.bottom, limit));
    if (fromKept) {
        // Keeps the index within the kept lines; with none kept, last falls below first and the
        // loop does not run.
        first = std::max(first, keptFirst);
        last = std::min(last, keptFirst + static_cast<int64_t>(lines.size()) - 1);
    }
    // Lines thinner than a device pixel: the first that starts in each pixel row.
    const DevicePixelAxis pixels(*context, DevicePixelAxis::Axis::kVertical, 0.);
    const bool thin = pixels.thinnerThanPixel(lineHeight);
    const double origin = insetY + centringShift();
    const double shift = centringShift();
    LineCursor cursor;
    bool positioned = false;
    const auto lineAt = [&](int64_t i) -> const Line* {
        if (fromKept)
            return &lines[static_cast<std::size_t>(i - keptFirst)];
        // Far ahead, the nearest kept cursor is nearer than walking.
        if (!positioned || i < cursor.index || i - cursor.index > kLinesPerSample) {
            if (!cursorAt(i, context, cursor))
                return nullptr;
            positioned = true;
        }
        while (cursor.index < i) {
            if (!stepLine(cursor, context, nullptr))
                return nullptr;
        }
        Line line;
        if (!stepLine(cursor, context, &line))
            return nullptr;
        // stepLine works without centring, so the shift is added here, as keepLinesNear does for
        // its lines.
        if (shift > 0.)
            line.rect.offset(0., shift);
        // The caller gets pointers into scratch. A deque leaves its elements in place on
        // push_back, whereas a growing vector would move them and invalidate what drawn already
        // holds.
        scratch.push_back(std::move(line));
        return &scratch.back();
    };
    for (int64_t i = first; i <= last;) {
        const Line* line = lineAt(i);
        if (!line)
            break;
        const CRect& r = line->rect;
        // Edges that touch count as visible.
        const bool across = r.top <= visible.bottom && r.bottom >= visible.top && r.top <= limit;
        if (!across) {
            ++i;
            continue;
        }
        // A line off to the side is not painted, but it still counts as its pixel row's line when
        // the next index is chosen.
        if (r.left <= visible.right && r.right >= visible.left)
            drawn.push_back(line);
        i = thin ? pixels.nextInOtherPixel(origin, lineHeight, i, last + 1) : i + 1;
    }
}

void CMultiLineTextLabel::drawUpdateRect(CDrawContext* context, const CRect& updateRect)
{
    const CPoint& inset = getTextInset();
    const bool ready = !getText().empty() && layOut(context);
    bool looked = false;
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
            // Line rectangles are relative to the view, so the origin moves to its corner; visible
            // is shifted by the same amount to be comparable with them.
            CDrawContext::TransformScope toView(*context,
                                                AffineMatrix::translation(view.left, view.top));
            CRect visible = clipScope.get();
            visible.offset(-view.left, -view.top);
            std::vector<const Line*> drawn;
            std::deque<Line> scratch;
            if (ready) {
                linesToDraw(context, visible, drawn, scratch);
                looked = true;
            }
            const bool antialias = getAntialias();
            const auto drawLines = [&] {
                for (const Line* line : drawn)
                    context->drawString(line->text, line->rect, getHoriAlign(), antialias);
            };
            // The shadow goes first so that the text covers it. Its translation adds to the view's
            // and ends with this block, before the text itself is drawn.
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
    // A draw that shows nothing still lays the text out, near the view's own area.
    if (ready && !looked && !keptValid)
        keepLinesNear(CRect(0., 0., getViewRect().getWidth(), getViewRect().getHeight()), context);
    setDirty(false);
}

void CMultiLineTextLabel::setViewRect(const CRect& rect, bool invalidate)
{
    // The sizes are compared before the base class receives the new rectangle. A pure move changes
    // neither and keeps layout and lines.
    const CRect& old = getViewRect();
    const bool heightChanged = rect.getHeight() != old.getHeight();
    const bool widthChanged = rect.getWidth() != old.getWidth();
    // A clip layout does not depend on the width; what shows of any depends on the height.
    if (widthChanged && lineLayout != LineLayout::kClip)
        dropLayout();
    else if (heightChanged)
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
    // The next layOut then reads font, line height and inset afresh.
    dropLayout();
    CTextLabel::markDirty();
}

void CMultiLineTextLabel::setText(const Utf8Text& text)
{
    // Equal text keeps its layout, but the automatic height is still applied below.
    if (text != getText()) {
        CTextLabel::setText(text);
        dropLayout();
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
    dropLayout();
    setDirty(true);
}

void CMultiLineTextLabel::setAutoHeight(bool state)
{
    if (state == autoHeight)
        return;
    autoHeight = state;
    // While detached only the flag changes, and switching off leaves the current height as it is.
    if (autoHeight && isAttached())
        applyAutoHeight();
}

void CMultiLineTextLabel::setVerticalCentered(bool state)
{
    if (state == verticalCentered)
        return;
    verticalCentered = state;
    // Centring only adds a shift to finished lines, so the layout stays valid. Switched on, the
    // next layOut measures whatever part of the text is still missing.
    dropLines();
    setDirty(true);
}

void CMultiLineTextLabel::applyAutoHeight()
{
    // The height needs every line, also those below the view.
    const bool measured = !getText().empty() && layOut(nullptr);
    if (measured)
        extendLayout(std::numeric_limits<int64_t>::max(), nullptr);
    CRect r = getViewRect();
    // Without centring, three lines of height 14 with an inset of 2 end at 46, and the inset below
    // makes the height 48. Empty text or a font that cannot measure gives height 0.
    r.bottom = r.top + (measured && anyLine ? getTextInset().y + linesBottom + centringShift() : 0.);
    // This runs the override above: the width is unchanged, so a new height drops only the kept
    // lines and the layout just made survives.
    setViewRect(r, true);
}

} // namespace LYRGUI
