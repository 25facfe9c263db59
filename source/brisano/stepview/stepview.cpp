/*
 * Keeps a row of step values and turns mouse, keyboard and programmatic changes into one path:
 * changeStepValue() clamps, stores, moves the indicator, tells the listener and invalidates the
 * column. Gestures wrap these calls in startEdit() and finishEdit(), and endRunningEdit() closes
 * an edit however the gesture ends. Painting reads only the stored state, so a setter stores first
 * and invalidates afterwards. A new playing step starts a fade in the fades vector, which runs
 * parallel to steps; a single named animation then drives updateHighlights(), which turns elapsed
 * time into the opacity drawUpdateRect() uses.
 */
#include "source/brisano/stepview/stepview.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "lyrgui/lib/animation/timingfunctions.h"
#include "lyrgui/lib/assertion.h"
#include "lyrgui/lib/cbitmap.h"
#include "lyrgui/lib/cdrawcontext.h"
#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/cgraphicspath.h"
#include "source/brisano/randomseed.h"
#include "source/brisano/stepview/highlighttiming.h"
#include "source/brisano/stepview/istepviewlistener.h"
#include "source/brisano/stepview/myanimation.h"

namespace Corvane::Lyr::Brisano {

using namespace LYRGUI;

namespace {

constexpr int32_t kPressButtons = CButtonState::kLeft | CButtonState::kMiddle | CButtonState::kRight |
                                  CButtonState::kFourth | CButtonState::kFifth;
constexpr int32_t kModifierMask = 0xF0;
constexpr int32_t kAltShift = CButtonState::kAlt | CButtonState::kShift;
constexpr int32_t kAltControl = CButtonState::kAlt | CButtonState::kControl;

constexpr const char* kHighlightAnimation = "highlight";

// Exactly the left button: left and right together fail, and so does a move with no button held.
bool isLeftPress(const CButtonState& buttons) { return (buttons & kPressButtons) == CButtonState::kLeft; }

// Edges touching count as meeting, as views meet update rectangles.
bool meets(const CRect& a, const CRect& b)
{
    return a.right >= b.left && b.right >= a.left && a.bottom >= b.top && b.bottom >= a.top;
}

int32_t truncated(double v)
{
    // Converting a non-finite or out-of-range double to int32_t is undefined, so the first becomes
    // 0 and the second is held at a billion either way.
    if (!std::isfinite(v))
        return 0;
    return static_cast<int32_t>(std::clamp(v, -1e9, 1e9));
}

} // namespace

StepView::StepView(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* bitmap,
                   uint32_t stepCount)
    : CControl(size, listener, tag, nullptr), indicatorBitmap(bitmap),
      randomGradient(CGradient::create(0., 1., CColor(0, 255, 0, 255), CColor(0, 0, 255, 255)))
{
    if (bitmap) {
        indicatorWidth = truncated(bitmap->getWidth());
        indicatorHeight = truncated(bitmap->getHeight());
    }
    // Both vectors keep this size, and steps[i].index stays i; updateHighlights() relies on that
    // when it indexes fades by step.index unchecked. The horizontal edges of the rects come later,
    // from setViewRect().
    steps.resize(stepCount);
    fades.resize(stepCount);
    for (uint32_t i = 0; i < stepCount; ++i)
        steps[i].index = i;
}

StepView::StepView(const StepView& other) = default;

StepView::~StepView() noexcept = default;

bool StepView::checkIndex(uint32_t index) const
{
    LYRGUI_ASSERT_TEXT(index < steps.size(), "idx < steps.size ()", nullptr);
    return index < steps.size();
}

float StepView::getStepValue(uint32_t index) const { return checkIndex(index) ? steps[index].value : 0.f; }

void StepView::setStepValue(uint32_t index, float value)
{
    if (checkIndex(index))
        changeStepValue(steps[index], value);
}

void StepView::setStepActualValue(uint32_t index, float value)
{
    if (!checkIndex(index))
        return;
    // Stored unclamped, since a negative value means that no line is drawn. The line can lie at
    // any height, hence the whole column is redrawn.
    steps[index].actualValue = value;
    invalidStepColumn(steps[index]);
}

void StepView::setActiveStepCount(uint64_t count)
{
    if (count == activeStepCount)
        return;
    // The count decides the look of every step: with 8 of 16 active, steps 0 to 7 are drawn in
    // full and may show a line, steps 8 to 15 are drawn at 0.4 opacity without one.
    activeStepCount = count;
    invalid();
}

void StepView::setRandomRange(double range)
{
    if (range == randomRange)
        return;
    // NaN compares unequal to everything, so it gets past the test above and ends here as 0, which
    // draws no bars.
    randomRange = std::isfinite(range) ? range : 0.;
    invalid();
}

void StepView::setRandomGradient(CGradient* gradient)
{
    // A null gradient is accepted and turns the range bars off, because drawing tests the pointer
    // first.
    if (gradient != randomGradient.get())
        randomGradient = SharedPointer<CGradient>(gradient);
    invalid();
}

void StepView::changeStepValue(Step& step, float value)
{
    // NaN would pass through the clamp and differ from any stored value, and so reach the listener
    // and the rect.
    if (std::isnan(value))
        return;
    value = std::clamp(value, getMin(), getMax());
    if (value == step.value)
        return;
    // Stored before the listener is called: a listener that answers by setting the same value
    // again stops at the equality test instead of recursing.
    step.value = value;
    const CRect& r = getViewRect();
    // The travel is the view height less one indicator. With a height of 170 and an indicator of
    // 10, value 0.75 puts the top 0.25 * 160 = 40 below the view's top.
    step.rect.top = r.top + float((1.f - value) * float(truncated(r.getHeight() - indicatorHeight)));
    step.rect.bottom = step.rect.top + indicatorHeight;
    if (auto* stepListener = dynamic_cast<IStepViewListener*>(getListener()))
        stepListener->onStepValueEdited(step.index, value);
    invalidStepColumn(step);
}

void StepView::setViewRect(const CRect& rect, bool invalidate)
{
    // Without a bitmap the indicator size follows from the view: 330 by 200 with 16 steps gives
    // 20.625 and 12.5, rounded up to 21 by 13. It must be known before layoutSteps() runs.
    if (!indicatorBitmap && !steps.empty()) {
        const double count = double(steps.size());
        indicatorWidth = truncated(std::ceil(rect.getWidth() / count));
        indicatorHeight = truncated(std::ceil(rect.getHeight() / count));
    }
    CControl::setViewRect(rect, invalidate);
    layoutSteps();
}

void StepView::layoutSteps()
{
    const CRect& r = getViewRect();
    for (Step& step : steps) {
        // One unit of margin, then one unit between neighbours: indicators 20 wide start at 1, 22
        // and 43.
        step.rect.left = r.left + 1 + double(step.index) * (indicatorWidth + 1);
        step.rect.right = step.rect.left + indicatorWidth;
        step.rect.top = r.top + float((1.f - step.value) * float(truncated(r.getHeight()) - indicatorHeight));
        step.rect.bottom = step.rect.top + indicatorHeight;
    }
}

void StepView::invalidStepColumn(const Step& step)
{
    const CRect& r = getViewRect();
    // The full height covers the indicator's old and new place as well as the playing tint.
    invalidateRect(CRect(step.rect.left, r.top, step.rect.right, r.bottom));
}

void StepView::invalidStepColumn(int32_t index)
{
    // Takes -1 quietly, so callers can pass a playing step that stands for none.
    if (index >= 0 && size_t(index) < steps.size())
        invalidStepColumn(steps[size_t(index)]);
}

int32_t StepView::stepIndexAt(const CPoint& where) const
{
    // Only x counts. A point between two indicators, such as 21.5 where they span 1 to 21 and 22
    // to 42, belongs to no step.
    for (const Step& step : steps)
        if (where.x >= step.rect.left && where.x <= step.rect.right)
            return int32_t(step.index);
    return -1;
}

void StepView::dispatchEvent(Event& event)
{
    // The type is tested first because the cast to MouseButtonEvent holds only for a mouse-down. A
    // press the check accepts bypasses CControl::dispatchEvent().
    if (event.type == EventType::MouseDown && defaultValueEventCheck &&
        defaultValueEventCheck(this, static_cast<const MouseButtonEvent&>(event))) {
        onMouseDownEvent(static_cast<MouseButtonEvent&>(event));
        return;
    }
    CControl::dispatchEvent(event);
}

void StepView::draw(CDrawContext* context) { drawUpdateRect(context, getViewRect()); }

void StepView::drawUpdateRect(CDrawContext* context, const CRect& updateRect)
{
    CView::draw(context);
    const CRect& r = getViewRect();
    if (playingStep >= 0 && size_t(playingStep) < steps.size()) {
        const Step& playing = steps[size_t(playingStep)];
        if (meets(playing.rect, updateRect)) {
            context->setFillColor(playingColumnColor);
            context->drawRect(CRect(playing.rect.left, r.top, playing.rect.right, r.bottom), kDrawStyleFilled);
        }
    }
    // Without a bitmap the playing column is all that gets painted.
    if (!indicatorBitmap)
        return;
    // The bar extends this far above and below the indicator: a height of 200 and a range of 0.1
    // give 20 on each side.
    const double e = r.getHeight() * randomRange;
    SharedPointer<CGraphicsPath> path;
    if (randomGradient && randomRange != 0.) {
        path = context->createGraphicsPath();
        // Built once at the origin; the translation below moves it to each step.
        if (path)
            path->addRect(CRect(0, 0, indicatorWidth, 2 * e + indicatorHeight));
    }
    context->setFrameColor(actualValueColor);
    context->setLineWidth(indicatorHeight);
    for (const Step& step : steps) {
        // Widened by the bar, so a step is also painted when only its bar touches the update
        // rectangle.
        CRect reach = step.rect;
        reach.top -= e;
        reach.bottom += e;
        if (!meets(reach, updateRect))
            continue;
        if (path) {
            const AffineMatrix at = AffineMatrix::translation(step.rect.left, step.rect.top - e);
            context->fillLinearGradient(path, *randomGradient, CPoint(step.rect.left, step.rect.top - e),
                                        CPoint(step.rect.left, step.rect.bottom + e), false, &at);
        }
        const bool active = step.index < activeStepCount;
        if (active && step.actualValue >= 0.f && step.highlightOpacity > 0.f) {
            // The saved state confines the line's alpha to the line; the indicator that follows
            // sets its own.
            context->saveState();
            context->setGlobalAlpha(step.highlightOpacity);
            // The centre of an indicator at that value. With height and bottom at 200, an
            // indicator of 10 and value 0.5, y is 200 - 95 - 5 = 100.
            const double y = r.bottom - step.actualValue * (r.getHeight() - indicatorHeight) - indicatorHeight * 0.5;
            context->drawLine(CPoint(step.rect.left, y), CPoint(step.rect.right, y));
            context->restoreState();
        }
        indicatorBitmap->draw(context, step.rect, CPoint(), active ? 1.f : 0.4f);
    }
    CFrame* frame = getFrame();
    if (frame && frame->getFocusView() == this && focusStep >= 0 && size_t(focusStep) < steps.size() &&
        meets(steps[size_t(focusStep)].rect, updateRect)) {
        // Painted last, over the indicator, and only while this view holds the keyboard focus.
        context->setFillColor(focusColor);
        context->drawRect(steps[size_t(focusStep)].rect, kDrawStyleFilled);
    }
}

bool StepView::hasEditableSize() const
{
    // Guards the mouse arithmetic: it divides by width and height, and clamps an index to count -
    // 1, which needs at least one step.
    const CRect& r = getViewRect();
    return std::isfinite(r.getWidth()) && std::isfinite(r.getHeight()) && r.getWidth() >= 1. &&
           r.getHeight() >= 1. && !steps.empty();
}

MouseEventResult StepView::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (!getMouseEnabled() || !isLeftPress(buttons))
        return kMouseDownEventHandledButNoMoreEvents;
    // The modifiers are compared as a whole, so Alt with Shift does not also match plain Alt. The
    // three gestures below open and close their own edit and ask for no further mouse events.
    const int32_t modifiers = buttons & kModifierMask;
    if (modifiers == CControl::defaultValueModifier) {
        resetSteps();
        return kMouseDownEventHandledButNoMoreEvents;
    }
    if (modifiers == CButtonState::kAlt) {
        fillStepsLinear(true);
        return kMouseDownEventHandledButNoMoreEvents;
    }
    if (modifiers == kAltShift) {
        fillStepsLinear(false);
        return kMouseDownEventHandledButNoMoreEvents;
    }
    const CRect& r = getViewRect();
    shiftAllMode = modifiers == kAltControl;
    if (shiftAllMode)
        grabValue = float(1. - (where.y - r.top) / r.getHeight());
    savedValues.clear();
    for (const Step& step : steps)
        savedValues.push_back(step.value);
    // A press while an edit runs (a key held, or a release that went elsewhere) joins
    // it, so that one release ends it.
    if (!isEditing())
        startEdit();
    // The press counts as the first move, so a plain click already sets a value.
    return onMouseMoved(where, buttons);
}

MouseEventResult StepView::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    if (!isLeftPress(buttons) || !isEditing() || !hasEditableSize())
        return kMouseEventHandled;
    const CRect& r = getViewRect();
    const double x = where.x - r.left;
    const double y = where.y - r.top;
    if (!std::isfinite(x) || !std::isfinite(y))
        return kMouseEventHandled;
    if (shiftAllMode) {
        const float v = float(1. - y / r.getHeight());
        if (v == grabValue || !std::isfinite(grabValue))
            return kMouseEventHandled;
        // Computed from the values at the press, not the current ones: grabbed at 0.5 and dragged
        // to 0.7, a saved 0.3 becomes 0.5 and a saved 0.9 stops at 1, yet later moves still start
        // from 0.9.
        for (Step& step : steps)
            if (step.index < savedValues.size())
                changeStepValue(step, savedValues[step.index] + v - grabValue);
        return kMouseEventHandled;
    }
    const double count = double(steps.size());
    // With a width of 160 and 16 steps, x = 25 gives floor(2.5), step 2. The clamp lets a drag
    // beyond the sides go on editing the first or last step.
    const int32_t i = int32_t(std::clamp(std::floor(x / r.getWidth() * count), 0., count - 1.));
    // Height 200 and y = 50 give 0.75; above or below the view, changeStepValue() clamps.
    changeStepValue(steps[size_t(i)], float(1. - y / r.getHeight()));
    if (i != focusStep) {
        invalidStepColumn(focusStep);
        focusStep = i;
    }
    return kMouseEventHandled;
}

MouseEventResult StepView::onMouseUp(CPoint&, const CButtonState&)
{
    endRunningEdit();
    shiftAllMode = false;
    return kMouseEventHandled;
}

MouseEventResult StepView::onMouseCancel()
{
    endRunningEdit();
    shiftAllMode = false;
    return kMouseEventHandled;
}

void StepView::endRunningEdit()
{
    // Release, cancel, focus loss and key-up all come here, and more than one may follow the same
    // edit; the test keeps finishEdit() matched to one startEdit().
    if (isEditing())
        finishEdit();
}

void StepView::onFocusLost()
{
    // A key edit whose key-up goes elsewhere would stay open.
    endRunningEdit();
    shiftAllMode = false;
    CControl::onFocusLost();
}

void StepView::onKeyboardEvent(KeyboardEvent& event)
{
    if (event.character != 0 || steps.empty())
        return;
    // Key-down opens the edit and repeats join it, so holding Up or Down is one edit that ends at
    // the release.
    if (event.type == EventType::KeyUp) {
        if (event.virt == VirtualKey::Up || event.virt == VirtualKey::Down) {
            endRunningEdit();
            event.consume();
        }
        return;
    }
    if (event.type != EventType::KeyDown)
        return;
    const float amount = event.modifiers == ModifierKey::Shift ? getWheelInc() * 0.1f : 0.1f;
    const int32_t last = int32_t(steps.size()) - 1;
    // Keeps the index valid for the cases below, which use it unchecked.
    focusStep = std::clamp(focusStep, 0, last);
    switch (event.virt) {
    case VirtualKey::Escape:
        // With no edit to cancel, Escape stays unconsumed and remains available to others.
        if (!isEditing())
            return;
        for (Step& step : steps)
            if (step.index < savedValues.size())
                changeStepValue(step, savedValues[step.index]);
        finishEdit();
        break;
    case VirtualKey::Left:
        invalidStepColumn(focusStep);
        // Wraps round: left from step 0 of 16 goes to step 15.
        focusStep = focusStep == 0 ? last : focusStep - 1;
        invalidStepColumn(focusStep);
        break;
    case VirtualKey::Right:
        invalidStepColumn(focusStep);
        focusStep = focusStep == last ? 0 : focusStep + 1;
        invalidStepColumn(focusStep);
        break;
    case VirtualKey::Up: {
        if (!isEditing())
            startEdit();
        Step& step = steps[size_t(focusStep)];
        changeStepValue(step, std::min(1.f, step.value + amount));
        break;
    }
    case VirtualKey::Down: {
        if (!isEditing())
            startEdit();
        Step& step = steps[size_t(focusStep)];
        changeStepValue(step, std::max(0.f, step.value - amount));
        break;
    }
    default:
        return;
    }
    event.consume();
}

void StepView::randomizeSteps(bool slightly)
{
    // Made on first use, and again after setRandomSource() was given an empty function.
    if (!randomSource)
        randomSource = [generator = std::mt19937(randomDeviceSeed())]() mutable { return uint32_t(generator()); };
    startEdit();
    for (Step& step : steps) {
        // The upper 24 bits fit a float exactly, so u lies in 0 to just below 1: 0x80000000 gives
        // 0.5. In the slight mode that u leaves the step where it is, and the extremes move it by
        // about 0.1.
        const float u = float(randomSource() >> 8) * 0x1p-24f;
        changeStepValue(step, slightly ? step.value + u * 0.2f - 0.1f : u);
    }
    finishEdit();
}

void StepView::setRandomSource(RandomSource source)
{
    randomSource = std::move(source);
}

void StepView::setClock(Clock source) { clock = std::move(source); }

uint64_t StepView::readClock(const CFrame& frame) const { return clock ? clock() : frame.getTicks(); }

void StepView::resetSteps()
{
    startEdit();
    // The control's own value returns to the default along with the steps, within the same edit.
    setValue(getDefaultValue());
    const float target = std::clamp(getDefaultValue(), getMin(), getMax());
    for (Step& step : steps)
        changeStepValue(step, target);
    finishEdit();
}

void StepView::fillStepsLinear(bool rising)
{
    startEdit();
    // At least 1, so a single step divides by 1 and gets 0 rising or 1 falling. With 16 steps,
    // step 3 gets 0.2 rising and 0.8 falling.
    const float last = float(std::max<size_t>(steps.size(), 2) - 1);
    for (Step& step : steps) {
        const float i = float(step.index);
        changeStepValue(step, rising ? i / last : (last - i) / last);
    }
    finishEdit();
}

void StepView::setPlayingStep(int32_t index)
{
    // A repeated report leaves lastPlayTime alone, so the interval measured next spans the whole
    // step.
    if (index == playingStep)
        return;
    if (!checkIndex(uint32_t(index)) && index >= 0)
        return;
    invalidStepColumn(playingStep);
    playingStep = index;
    if (index >= 0) {
        invalidStepColumn(index);
        startStepOpacityAnimation(uint32_t(index));
    }
    if (CFrame* frame = getFrame())
        lastPlayTime = readClock(*frame);
}

void StepView::startStepOpacityAnimation(uint32_t index)
{
    CFrame* frame = getFrame();
    if (!frame || !isAttached() || index >= fades.size())
        return;
    const uint64_t now = readClock(*frame);
    // The first change, or a clock that went backwards, has no usable interval and takes the fixed
    // one.
    const uint64_t interval = lastPlayTime != 0 && now >= lastPlayTime ? now - lastPlayTime : kFirstStepIntervalMs;
    // Outputs that arrive in one batch measure no interval; the fade still gets a tick.
    const uint64_t cycles = std::min<uint64_t>(activeStepCount, 1u << 20) + 1;
    // Steps 125 ms apart with 16 active fade over 125 * 17 = 2125 ms. The caps on both factors
    // keep the product well inside 64 bits, and the upper limit fits the animation's 32-bit
    // length.
    const uint64_t duration = std::clamp<uint64_t>(std::min<uint64_t>(interval, 1u << 30) * cycles,
                                                   kMinimumHighlightMs, std::numeric_limits<uint32_t>::max());
    fades[index] = Fade{0, duration, true};
    // One animation runs every step's fade: each change replaces it by one that lasts
    // until the last fade ends, so a host relaying the playing step for hours leaves no
    // more work per tick than the first change did.
    // A fade still pending starts at the new animation's first tick, as the animation
    // does: it needs its whole duration.
    uint64_t remaining = duration;
    for (const Fade& fade : fades) {
        if (fade.pending)
            remaining = std::max(remaining, fade.duration);
        else if (fade.duration != 0 && fade.start + fade.duration > now)
            remaining = std::max(remaining, fade.start + fade.duration - now);
    }
    // The end of the animation replaced here is no tick: the new fade waits for one.
    replacingHighlight = true;
    // From here the fades' time is this reading plus the animation's own milliseconds: a
    // second reading at a tick could be a clock step later than the animation's, and leave
    // a fade unfinished when the animation ends.
    highlightStart = now;
    highlightElapsed = 0;
    // The timing callback records the elapsed milliseconds that updateHighlights() reads. The
    // animation's position is ignored, because each fade has its own length.
    addAnimation(kHighlightAnimation, new MyAnimation([this](float) { updateHighlights(); }),
                 new HighlightTiming(uint32_t(std::min<uint64_t>(remaining, std::numeric_limits<uint32_t>::max())),
                                     [this](uint32_t milliseconds) { highlightElapsed = milliseconds; }),
                 Animation::DoneFunction());
    replacingHighlight = false;
}

void StepView::updateHighlights()
{
    if (replacingHighlight)
        return;
    CFrame* frame = getFrame();
    const uint64_t now = frame ? highlightStart + highlightElapsed : 0;
    bool redraw = false;
    for (Step& step : steps) {
        Fade& fade = fades[step.index];
        if (fade.pending && frame) {
            fade.pending = false;
            fade.start = now;
        }
        float opacity = 0.f;
        // Testing now against start first keeps the unsigned difference from wrapping. A fade of
        // 2125 ms gives exactly 1 at its first tick and 0.8 after 425 ms.
        if (frame && !fade.pending && fade.duration != 0 && now >= fade.start && now - fade.start < fade.duration)
            opacity = std::clamp(1.f - float(double(now - fade.start) / double(fade.duration)), 0.f, 1.f);
        // A finished fade is cleared to duration 0, which startStepOpacityAnimation() skips when
        // it looks for the longest one left. Without a frame every fade ends here.
        if (opacity == 0.f)
            fade = Fade{};
        if (opacity == step.highlightOpacity)
            continue;
        // A line that appears or goes is drawn at once, a fading one every other tick.
        const bool startsOrEnds = opacity == 1.f || opacity == 0.f;
        step.highlightOpacity = opacity;
        // Only a drawn line changes the picture.
        if (step.index < activeStepCount && step.actualValue >= 0.f)
            redraw = redraw || startsOrEnds || now - lastHighlightRedraw >= kHighlightRedrawMs;
    }
    // The whole view: a tick costs the same with one line fading as with sixteen.
    if (redraw) {
        // Updated only when a redraw is requested, so the throttle counts from the last one and
        // not from the last tick.
        lastHighlightRedraw = now;
        invalid();
    }
}

} // namespace Corvane::Lyr::Brisano
