/*
 * Shows a strip of equal segments and keeps three things in step: the control's value, each
 * segment's selected flag and each segment's rectangle. The value is the source of truth: clicks
 * and arrow keys change it inside an edit bracket, and valueChanged then derives the flags and
 * invalidates what differs. Rectangles come from updateSegmentSizes, which needs an attached view
 * and runs again after a change of list, view rectangle or style. Hit testing and drawing both ask
 * segmentsNear for a short index range, so a long list is not walked in full once it is laid out.
 */
#include "lyrgui/lib/controls/csegmentbutton.h"

#include <algorithm>
#include <cmath>

#include "lyrgui/lib/cdrawcontext.h"
#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/cgraphicspath.h"
#include "lyrgui/lib/controls/devicepixelaxis.h"
#include "lyrgui/lib/saturate.h"

namespace LYRGUI {

CSegmentButton::CSegmentButton(const CRect& size, IControlListener* listener, int32_t tag)
    : CControl(size, listener, tag), font(getStandardFont(StandardFont::System))
{
    setWantsFocus(true);
}

// The laidOut flag is left out, so a copy starts with false and segmentsNear reports its whole
// list until the copy gets a layout of its own. The copied segments share their bitmaps with the
// source through the shared pointers.
CSegmentButton::CSegmentButton(const CSegmentButton& other)
    : CControl(other), segments(other.segments), gradient(other.gradient),
      gradientHighlighted(other.gradientHighlighted), font(other.font),
      textColor(other.textColor), textColorHighlighted(other.textColorHighlighted),
      frameColor(other.frameColor), textAlignment(other.textAlignment),
      textMargin(other.textMargin), roundRadius(other.roundRadius), frameWidth(other.frameWidth),
      style(other.style), selectionMode(other.selectionMode),
      textTruncateMode(other.textTruncateMode), singleModeMax(other.singleModeMax)
{
}

CSegmentButton::~CSegmentButton() noexcept = default;

// Any fraction is cut off. Zero, negative values and NaN all fail the comparison and read as no
// selection.
uint32_t CSegmentButton::selectionBits() const
{
    const float v = getValue();
    return v > 0.f ? static_cast<uint32_t>(saturatingTrunc(v)) : 0u;
}

// The remainder keeps the shift inside 32 bits even when a longer list built in a single mode is
// switched to the multiple mode.
uint32_t CSegmentButton::bitOf(std::size_t index)
{
    return 1u << (index % kMaxMultipleSegments);
}

// The single modes have no limit, because there the value holds a position and not one bit per
// segment.
bool CSegmentButton::canAddOneMoreSegment() const
{
    return selectionMode != SelectionMode::kMultiple || segments.size() < kMaxMultipleSegments;
}

bool CSegmentButton::addSegment(const Segment& segment, int32_t index)
{
    if (!canAddOneMoreSegment())
        return false;
    // The copy is complete before the vector moves anything, so the argument may even be a
    // reference to an element of this list.
    return insertSegment(Segment(segment), index);
}

bool CSegmentButton::addSegment(Segment&& segment, int32_t index)
{
    if (!canAddOneMoreSegment())
        return false;
    return insertSegment(std::move(segment), index);
}

bool CSegmentButton::insertSegment(Segment&& segment, int32_t index)
{
    // An index equal to the list's size is not an append; only -1 is. The refresh below runs
    // either way.
    if (index == -1)
        segments.push_back(std::move(segment));
    else if (index >= 0 && static_cast<std::size_t>(index) < segments.size())
        segments.insert(segments.begin() + index, std::move(segment));
    segmentsChanged();
    return true;
}

void CSegmentButton::removeSegment(int32_t index)
{
    if (index >= 0 && static_cast<std::size_t>(index) < segments.size())
        segments.erase(segments.begin() + index);
    segmentsChanged();
}

void CSegmentButton::removeAllSegments()
{
    // With no rectangles left the layout flag must drop too. In the multiple mode the range then
    // shrinks to 0..0 and the value becomes 0.
    segments.clear();
    laidOut = false;
    fitValueRangeToSegments();
    invalid();
}

// The order matters: the value is first cut down to bits that still have a segment, then the
// rectangles are made, and last the flags are read from the corrected value. A detached button
// skips the flags, as onAttached sets them later.
void CSegmentButton::segmentsChanged()
{
    fitValueRangeToSegments();
    updateSegmentSizes();
    // A segment that arrives with its own flag must not show a selection the value
    // does not hold.
    if (isAttached())
        updateSelectionFromValue();
}

// Makes the maximum the number with one set bit per segment. Three segments give 7, so an old
// value of 13 (1101) becomes 5 (101). The single modes keep whatever range they were given.
void CSegmentButton::fitValueRangeToSegments()
{
    if (selectionMode != SelectionMode::kMultiple)
        return;
    // The list can exceed the limit if it was filled in a single mode, so the count is capped to
    // keep the maximum exact in a float.
    const std::size_t n = std::min(segments.size(), kMaxMultipleSegments);
    const uint32_t all = n == 0 ? 0u : static_cast<uint32_t>((1ull << n) - 1u);
    // The old bits are read before setMax touches the range.
    const uint32_t bits = selectionBits() & all;
    setMax(static_cast<float>(all));
    setValue(static_cast<float>(bits));
}

void CSegmentButton::updateSegmentSizes()
{
    // Detached or empty means no valid layout. The rectangles are then left as they were, and
    // laidOut tells segmentsNear not to rely on them.
    laidOut = isAttached() && !segments.empty();
    if (!laidOut)
        return;
    const CRect& r = getViewRect();
    const std::size_t count = segments.size();
    const double extent = (isHorizontal() ? r.getWidth() : r.getHeight()) / static_cast<double>(count);
    // Both edges are computed from the slot number, not added up, so neighbours share exactly the
    // same edge and no rounding error builds up. In a view 120 wide with four segments, index 0
    // covers 0 to 30, or 90 to 120 from the left edge in an inverse style.
    for (std::size_t i = 0; i < count; ++i) {
        const double slot = static_cast<double>(isInverse() ? count - 1 - i : i);
        CRect s = r;
        if (isHorizontal()) {
            s.left = r.left + slot * extent;
            s.right = r.left + (slot + 1.) * extent;
        } else {
            s.top = r.top + slot * extent;
            s.bottom = r.top + (slot + 1.) * extent;
        }
        segments[i].rect = s;
    }
}

// Returns a half-open index range. It compares along the layout axis only and counts touching
// edges as near, so callers must still test the rectangle itself.
std::pair<std::size_t, std::size_t> CSegmentButton::segmentsNear(const CRect& area) const
{
    const std::size_t count = segments.size();
    if (!laidOut)
        return {0, count};
    const bool horizontal = isHorizontal();
    const bool inverse = isInverse();
    // The halving needs positions that rise, while an inverse style stores them falling by index.
    // Reading by slot hides that difference.
    const auto atSlot = [&](std::size_t slot) -> const CRect& {
        return segments[inverse ? count - 1 - slot : slot].rect;
    };
    const double low = horizontal ? area.left : area.top;
    const double high = horizontal ? area.right : area.bottom;
    // Slots run along the view, so both ends are found by halving.
    std::size_t from = 0;
    std::size_t to = count;
    // Finds the first slot that does not end before the area. With four slots of 25 and an area
    // from 10 to 30, this is slot 0.
    while (from < to) {
        const std::size_t mid = from + (to - from) / 2;
        const CRect& r = atSlot(mid);
        if ((horizontal ? r.right : r.bottom) < low)
            from = mid + 1;
        else
            to = mid;
    }
    std::size_t end = from;
    to = count;
    // Finds the first slot that starts after the area, which is slot 2 in the same case. Starting
    // at the first result keeps the range from turning negative.
    while (end < to) {
        const std::size_t mid = end + (to - end) / 2;
        const CRect& r = atSlot(mid);
        if ((horizontal ? r.left : r.top) <= high)
            end = mid + 1;
        else
            to = mid;
    }
    // Slots are turned back into indices by mirroring and swapping the ends: slots 0 to 2 of four
    // become indices 2 to 4, the end being excluded.
    if (inverse)
        return {count - end, count - from};
    return {from, end};
}

// Sets the flags without asking for a redraw, so callers invalidate where that is needed.
// valueChanged is the counterpart that also invalidates.
void CSegmentButton::updateSelectionFromValue()
{
    if (selectionMode == SelectionMode::kMultiple) {
        const uint32_t bits = selectionBits();
        for (std::size_t i = 0; i < segments.size(); ++i)
            segments[i].selected = (bits & bitOf(i)) != 0;
        return;
    }
    for (Segment& segment : segments)
        segment.selected = false;
    if (segments.empty())
        return;
    // A value outside the range gives -1 and marks the first segment, so a list that is not empty
    // ends up with one marked segment here.
    const int32_t index = getSelectedSegment();
    const std::size_t marked = index < 0 ? 0 : static_cast<std::size_t>(index);
    segments[marked < segments.size() ? marked : 0].selected = true;
}

int32_t CSegmentButton::getSegmentIndex(float normalized) const
{
    // Written as a negated test so that NaN is refused as well.
    if (!(normalized >= 0.f && normalized <= 1.f))
        return -1;
    const auto count = static_cast<int32_t>(segments.size());
    // Splits 0..1 into equal shares: with four segments 0.5 gives 2. A value of 1 would give 4 and
    // is held at 3. An empty list yields -1.
    return std::min(count - 1, saturatingTrunc(static_cast<float>(count) * normalized));
}

int32_t CSegmentButton::getSelectedSegment() const { return getSegmentIndex(getValueNormalized()); }

bool CSegmentButton::isSegmentSelected(int32_t index) const
{
    return index >= 0 && static_cast<std::size_t>(index) < segments.size() &&
           segments[static_cast<std::size_t>(index)].selected;
}

// The index is spread over 0..1 so that both ends are reached, and getSegmentIndex reads the same
// index back: index 3 of 5 is stored as 0.75, and 5 * 0.75 = 3.75 is cut to 3. Changing one
// formula means changing the other.
void CSegmentButton::setSelectedSegment(int32_t index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= segments.size())
        return;
    // One segment gives 0 / 0, which the value model turns into the maximum.
    const float normalized =
        segments.size() > 1 ? static_cast<float>(index) / static_cast<float>(segments.size() - 1)
                            : 1.f;
    startEdit();
    setValueNormalized(normalized);
    valueChanged();
    finishEdit();
}

void CSegmentButton::selectSegment(int32_t index, bool state)
{
    // A bit past the segments would land above the range's maximum.
    if (index < 0 || static_cast<std::size_t>(index) >= segments.size())
        return;
    startEdit();
    // Works on the current bits so the other segments keep their state: with value 5, setting
    // index 1 gives 7, and clearing index 0 gives 4.
    uint32_t bits = selectionBits();
    if (state)
        bits |= bitOf(static_cast<std::size_t>(index));
    else
        bits &= ~bitOf(static_cast<std::size_t>(index));
    setValue(static_cast<float>(bits));
    valueChanged();
    finishEdit();
}

// Compares each flag with the value and invalidates only the segments that differ, so moving a
// single selection repaints two of them. The flags are up to date before the base class's handling
// runs.
void CSegmentButton::valueChanged()
{
    const bool multiple = selectionMode == SelectionMode::kMultiple;
    const int32_t current = multiple ? -1 : getSelectedSegment();
    const uint32_t bits = multiple ? selectionBits() : 0u;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        Segment& segment = segments[i];
        const bool selected =
            multiple ? (bits & bitOf(i)) != 0 : static_cast<int32_t>(i) == current;
        if (selected != segment.selected) {
            segment.selected = selected;
            invalidateRect(segment.rect);
        }
    }
    CControl::valueChanged();
}

bool CSegmentButton::onAttached(CView* parent)
{
    if (!CControl::onAttached(parent))
        return false;
    // Both steps wait for the base class to succeed, since the layout is made only while
    // isAttached() holds.
    updateSelectionFromValue();
    updateSegmentSizes();
    return true;
}

void CSegmentButton::setViewRect(const CRect& rect, bool invalidate)
{
    // The base class goes first because the layout reads the new rectangle through getViewRect().
    CControl::setViewRect(rect, invalidate);
    updateSegmentSizes();
}

MouseEventResult CSegmentButton::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (!buttons.isLeftButton())
        return kMouseDownEventHandledButNoMoreEvents;
    // An area without size at the pointer narrows the search. Beside a shared edge it can hold two
    // segments, so contains() decides and the loop stops at the first hit.
    const auto [first, last] = segmentsNear(CRect(where, CPoint()));
    for (std::size_t i = first; i < last; ++i) {
        const CRect& r = segments[i].rect;
        if (!r.contains(where))
            continue;
        auto index = static_cast<int32_t>(i);
        const int32_t current = getSelectedSegment();
        switch (selectionMode) {
        // Clicking the segment that is already chosen opens no edit bracket.
        case SelectionMode::kSingle:
            if (index != current)
                setSelectedSegment(index);
            break;
        case SelectionMode::kSingleToggle:
            // A click on the current segment steps on to the next and wraps at the end: in a list
            // of three, clicking the chosen index 2 selects 0.
            if (index == current)
                index = static_cast<std::size_t>(index + 1) < segments.size() ? index + 1 : 0;
            setSelectedSegment(index);
            break;
        case SelectionMode::kMultiple: {
            startEdit();
            // Exclusive or flips the clicked segment's bit alone: value 5 with a click on index 1
            // becomes 7, and a second click brings back 5.
            setValue(static_cast<float>(selectionBits() ^ bitOf(i)));
            valueChanged();
            finishEdit();
            break;
        }
        }
        break;
    }
    return kMouseDownEventHandledButNoMoreEvents;
}

void CSegmentButton::onKeyboardEvent(KeyboardEvent& event)
{
    // Events refused here are not consumed, so they remain available to others.
    if (event.type != EventType::KeyDown || event.modifiers != 0 || event.character != 0 ||
        selectionMode == SelectionMode::kMultiple)
        return;
    const int32_t current = getSelectedSegment();
    // Both neighbours stop at the ends, without wrapping. If the value is out of range, current is
    // -1 and both lead to segment 0; with an empty list setSelectedSegment turns that index down.
    const int32_t previous = std::max(current - 1, 0);
    const int32_t next =
        current < static_cast<int32_t>(segments.size()) - 1 ? current + 1 : current;
    const bool horizontal = isHorizontal();
    const bool inverse = isInverse();
    int32_t index = current;
    switch (event.virt) {
    case VirtualKey::Left:
        // Arrows follow what is seen: an inverse style places higher indices further left, so Left
        // then means the next index. An arrow across the layout changes nothing but is still
        // consumed below.
        if (horizontal)
            index = inverse ? next : previous;
        break;
    case VirtualKey::Right:
        if (horizontal)
            index = inverse ? previous : next;
        break;
    case VirtualKey::Up:
        if (!horizontal)
            index = inverse ? next : previous;
        break;
    case VirtualKey::Down:
        if (!horizontal)
            index = inverse ? previous : next;
        break;
    default:
        return;
    }
    event.consume();
    if (index != current)
        setSelectedSegment(index);
}

void CSegmentButton::draw(CDrawContext* context) { CView::draw(context); }

// Paints in layers: the gradient over the whole outline, then the segments near the update, then
// frame and separators on top.
void CSegmentButton::drawUpdateRect(CDrawContext* context, const CRect& updateRect)
{
    // Catches a value that was set without a call to valueChanged, which would leave the flags
    // stale.
    if (getOldValue() != getValue())
        updateSelectionFromValue();
    const double lineWidth = frameWidth < 0. ? context->getHairlineWidth() : frameWidth;
    const bool drawFrame = lineWidth != 0. && frameColor.alpha != 0;
    const CRect& r = getViewRect();
    SharedPointer<CGraphicsPath> path;
    if (gradient || gradientHighlighted || drawFrame) {
        path = context->createGraphicsPath();
        if (!path) {
            setDirty(false);
            return;
        }
        // Half the line width is taken off each side so that the stroke stays inside the view; a
        // width of 2 insets by 1.
        CRect outline = r;
        outline.inset(lineWidth / 2., lineWidth / 2.);
        path->addRoundRect(outline, roundRadius);
    }
    context->setDrawMode(kDrawModeAntialiased);
    if (drawFrame) {
        context->setLineStyle(kLineStyleSolid);
        context->setLineWidth(lineWidth);
        context->setFrameColor(frameColor);
    }
    const bool horizontal = isHorizontal();
    if (gradient)
        context->fillLinearGradient(path, *gradient, r.getTopLeft(),
                                    horizontal ? r.getBottomLeft() : r.getTopRight());
    // Segments start at origin + index * step along the view; those thinner than a
    // device pixel are drawn once a pixel, and the selected ones among them too.
    const std::size_t count = segments.size();
    // An empty list makes this quotient not finite. It does no harm, because laidOut is false then
    // and the index ranges below are empty.
    const double extent = (horizontal ? r.getWidth() : r.getHeight()) / static_cast<double>(count);
    const double step = isInverse() ? -extent : extent;
    // This is where index 0 starts. For four inverse segments across 120 it is 90 from the left
    // with a step of -30, so index 1 starts at 60.
    const double origin = (horizontal ? r.left : r.top) + (isInverse() ? static_cast<double>(count) - 1. : 0.) * extent;
    const DevicePixelAxis pixels(*context,
                                 horizontal ? DevicePixelAxis::Axis::kHorizontal : DevicePixelAxis::Axis::kVertical,
                                 horizontal ? r.top : r.left);
    const bool thin = laidOut && pixels.thinnerThanPixel(extent);
    const auto nextShown = [&](std::size_t index, std::size_t end) -> std::size_t {
        if (!thin)
            return index + 1;
        return static_cast<std::size_t>(pixels.nextInOtherPixel(origin, step, static_cast<int64_t>(index),
                                                                static_cast<int64_t>(end)));
    };
    // Whether the segment met the update.
    const auto drawSegment = [&](Segment& segment) {
        if (!segment.rect.intersects(updateRect))
            return false;
        // The highlight below fills the full rounded outline, and this clip cuts it to one
        // segment. That gives the end segments their round corners.
        CDrawContext::ClipScope clip(*context, segment.rect);
        if (clip.isEmpty())
            return false;
        const bool selected = segment.selected;
        if (selected && gradientHighlighted)
            context->fillLinearGradient(path, *gradientHighlighted, segment.rect.getTopLeft(),
                                        horizontal ? segment.rect.getBottomLeft()
                                                   : segment.rect.getTopRight());
        // A missing highlighted background falls back to the normal one; icons have no such
        // fallback.
        CBitmap* background = selected && segment.backgroundHighlighted
                                  ? segment.backgroundHighlighted.get()
                                  : segment.background.get();
        if (background)
            context->drawBitmap(background, segment.rect);
        CRect textRect = segment.rect;
        drawIconAndText(context, selected ? segment.iconHighlighted.get() : segment.icon.get(),
                        segment.iconPosition, textAlignment, textMargin, textRect, segment.title,
                        font, selected ? textColorHighlighted : textColor, textTruncateMode);
        return true;
    };
    const auto [first, last] = segmentsNear(updateRect);
    for (std::size_t index = first; index < last;) {
        // One that missed the update leaves its pixel to the next.
        const std::size_t next = drawSegment(segments[index]) ? nextShown(index, last) : index + 1;
        // Segments passed over because they share a pixel are still drawn if selected, or a
        // selection could vanish in a dense strip.
        for (std::size_t skipped = index + 1; skipped < next; ++skipped) {
            if (segments[skipped].selected)
                drawSegment(segments[skipped]);
        }
        index = next;
    }
    if (drawFrame) {
        // Separators whose stroke may reach into the update.
        CRect reach = updateRect;
        reach.extend(lineWidth, lineWidth);
        // A line width that is not finite would spoil the comparisons in the search, so all
        // segments are taken then.
        const auto [near, far] =
            std::isfinite(lineWidth) ? segmentsNear(reach) : std::pair<std::size_t, std::size_t>(0, segments.size());
        // A separator sits on a segment's leading edge. The segment in the first slot is left out
        // because the frame already runs there: index 0 normally, the last index in an inverse
        // style. Four segments get three separators.
        const std::size_t from = std::max<std::size_t>(near, isInverse() ? 0 : 1);
        const std::size_t to = std::min(far, isInverse() ? segments.size() - 1 : segments.size());
        for (std::size_t i = from; i < to && i < segments.size(); i = nextShown(i, to)) {
            const CRect& s = segments[i].rect;
            // The separators join the outline's path so that one stroke draws both. The path must
            // not be used for gradient fills after this point.
            path->beginSubpath(s.getTopLeft());
            path->addLine(horizontal ? s.getBottomLeft() : s.getTopRight());
        }
        context->drawGraphicsPath(path, kPathDrawStroked);
    }
    setDirty(false);
}

// Adds two nested outlines, the outer one larger by the focus width. With a frame width of 2 and a
// focus width of 3, the inner lies 1 inside the view and the outer 2 outside it. No drawing
// context is at hand for the hairline width, so a negative frame width counts as 1.
bool CSegmentButton::getFocusPath(CGraphicsPath& outPath)
{
    const double lineWidth = frameWidth < 0. ? 1. : frameWidth;
    const double focusWidth = frameFocusWidth(*this);
    CRect r = getViewRect();
    r.inset(lineWidth / 2., lineWidth / 2.);
    outPath.addRoundRect(r, roundRadius);
    r.extend(focusWidth, focusWidth);
    outPath.addRoundRect(r, roundRadius);
    return true;
}

void CSegmentButton::setFont(CFontDesc* newFont)
{
    // Compared by identity, so changing the same font object in place asks for no redraw here.
    if (newFont == font.get())
        return;
    font = newFont;
    invalid();
}

void CSegmentButton::setFrameColor(const CColor& color)
{
    if (color == frameColor)
        return;
    frameColor = color;
    invalid();
}

void CSegmentButton::setFrameWidth(double width)
{
    // Segment rectangles do not depend on the frame, so a redraw is enough. Zero turns off frame
    // and separators, and a negative width means a hairline.
    if (width == frameWidth)
        return;
    frameWidth = width;
    invalid();
}

void CSegmentButton::setGradient(CGradient* newGradient)
{
    // Null removes the fill. As with the font, identity is compared and not content.
    if (newGradient == gradient.get())
        return;
    gradient = newGradient;
    invalid();
}

void CSegmentButton::setGradientHighlighted(CGradient* newGradient)
{
    if (newGradient == gradientHighlighted.get())
        return;
    gradientHighlighted = newGradient;
    invalid();
}

void CSegmentButton::setRoundRadius(double radius)
{
    if (radius == roundRadius)
        return;
    roundRadius = radius;
    invalid();
}

void CSegmentButton::setTextAlignment(int32_t alignment)
{
    if (alignment == textAlignment)
        return;
    textAlignment = alignment;
    invalid();
}

void CSegmentButton::setTextColor(const CColor& color)
{
    if (color == textColor)
        return;
    textColor = color;
    invalid();
}

void CSegmentButton::setTextColorHighlighted(const CColor& color)
{
    if (color == textColorHighlighted)
        return;
    textColorHighlighted = color;
    invalid();
}

void CSegmentButton::setTextMargin(double margin)
{
    if (margin == textMargin)
        return;
    textMargin = margin;
    invalid();
}

void CSegmentButton::setTextTruncateMode(TextTruncateMode mode)
{
    if (mode == textTruncateMode)
        return;
    textTruncateMode = mode;
    invalid();
}

void CSegmentButton::setStyle(int32_t newStyle)
{
    if (newStyle == style)
        return;
    style = newStyle;
    // The style decides axis and direction, so the rectangles must be remade before the redraw.
    // The value and the chosen index stay the same.
    updateSegmentSizes();
    invalid();
}

void CSegmentButton::setSelectionMode(SelectionMode mode)
{
    if (mode == selectionMode)
        return;
    if (mode == SelectionMode::kMultiple) {
        // The maximum is saved before fitValueRangeToSegments overwrites it, and the mode is set
        // before that call, which does nothing in a single mode.
        singleModeMax = getMax();
        selectionMode = mode;
        fitValueRangeToSegments();
    } else {
        const bool wasMultiple = selectionMode == SelectionMode::kMultiple;
        selectionMode = mode;
        // Switching between the two single modes leaves the range alone; the saved maximum is only
        // put back when the multiple mode ends.
        if (wasMultiple)
            setMax(singleModeMax);
    }
    if (isAttached()) {
        // The same value now means something else, so the flags are read again. A detached button
        // gets this in onAttached.
        updateSelectionFromValue();
        invalid();
    }
}

} // namespace LYRGUI
