/*
 * Steps the control value through the sub-images of a bitmap from a repeating timer and draws the
 * one the value selects. With a multi-frame bitmap the value moves by one frame between minimum
 * and maximum; with a plain strip it is a vertical offset that moves by one image height. The
 * running flag records the wish to play, while a timer is created only for an attached view with a
 * nonzero animation time. Starting, attaching and removing bring the two together.
 */
#include "lyrgui/lib/controls/cautoanimation.h"

#include <cmath>

#include "lyrgui/lib/cdrawcontext.h"
#include "lyrgui/lib/clyrguitimer.h"
#include "lyrgui/lib/cmultiframebitmap.h"

namespace LYRGUI {

CAutoAnimation::CAutoAnimation(const CRect& size, IControlListener* listener, int32_t tag,
                               CBitmap* background, const CPoint& offset)
    : CControl(size, listener, tag, background), bitmapOffset(offset)
{
    heightOfOneImage = size.getHeight();
    setNumSubPixmaps(background ? countOfImages(background->getHeight(), heightOfOneImage) : 0);
    totalHeightOfBitmap = subPixmaps * heightOfOneImage;
}

CAutoAnimation::CAutoAnimation(const CRect& size, IControlListener* listener, int32_t tag,
                               int32_t subPixmaps, double heightOfOneImage, CBitmap* background,
                               const CPoint& offset)
    : CControl(size, listener, tag, background), bitmapOffset(offset)
{
    this->subPixmaps = subPixmaps;
    this->heightOfOneImage = heightOfOneImage;
    totalHeightOfBitmap = subPixmaps * heightOfOneImage;
    setMin(0.f);
    setMax(static_cast<float>(totalHeightOfBitmap - heightOfOneImage - 1.));
}

CAutoAnimation::CAutoAnimation(const CAutoAnimation& other)
    : CControl(other), MultiFrameBitmapView(), IMultiBitmapControl(other),
      bitmapOffset(other.bitmapOffset), totalHeightOfBitmap(other.totalHeightOfBitmap)
{
}

CAutoAnimation::~CAutoAnimation() noexcept = default;

void CAutoAnimation::setNumSubPixmaps(int32_t count)
{
    IMultiBitmapControl::setNumSubPixmaps(count);
    invalid();
}

// The callback captures this as a bare pointer, so the timer must not go on firing after the
// control is gone; that is why it is a member and is dropped on removal. Assigning a new timer
// gives up the hold on the previous one.
void CAutoAnimation::startTimer()
{
    if (animationTime == 0)
        return;
    // A negative time from a document becomes a very long period, never a busy one.
    timer = SharedPointer<CLYRGUITimer>::adopt(new CLYRGUITimer(
        [this](CLYRGUITimer*) {
            nextFrame();
            invalid();
        },
        static_cast<uint32_t>(animationTime), true));
}

void CAutoAnimation::startAnimation()
{
    running = true;
    // Before attachment only the flag is set; onAttached makes the timer later.
    if (isAttached())
        startTimer();
}

void CAutoAnimation::stopAnimation()
{
    // With the flag down, draw paints no image at all, so stopping hides the animation rather than
    // freezing it.
    running = false;
    timer = nullptr;
}

void CAutoAnimation::setAnimationTime(int32_t milliseconds)
{
    animationTime = milliseconds;
    // The time is read when a timer is made; without one, the new value waits for the next start.
    if (timer)
        startTimer();
}

void CAutoAnimation::setBitmapOffset(const CPoint& offset)
{
    bitmapOffset = offset;
    invalid();
}

bool CAutoAnimation::onAttached(CView* parent)
{
    const bool result = CControl::onAttached(parent);
    // Picks up an animation that was started before attachment, or was playing when the view was
    // removed.
    if (animationTime != 0 && running)
        startTimer();
    return result;
}

bool CAutoAnimation::onRemoved(CView* parent)
{
    // Goes before the base class handles the removal, so that no further step comes from this
    // timer. The running flag stays set for a later attachment.
    timer = nullptr;
    return CControl::onRemoved(parent);
}

MouseEventResult CAutoAnimation::onMouseDown(CPoint&, const CButtonState& buttons)
{
    if (!(buttons & CButtonState::kLeft))
        return kMouseEventNotHandled;
    // The value is rewound before starting as well as before stopping, so a restart does not
    // resume where the last run ended.
    setValue(0.f);
    if (!running) {
        startAnimation();
        invalid();
    } else {
        invalid();
        stopAnimation();
    }
    valueChanged();
    // The press has done the whole job, so no move or release needs to follow.
    return kMouseDownEventHandledButNoMoreEvents;
}

void CAutoAnimation::nextFrame()
{
    if (asMultiFrameBitmap(getDrawBackground())) {
        // Wraps around at the end: with bounds 0 and 5, the step after 5 goes to 0.
        setValue(getValue() == getMax() ? getMin() : getValue() + 1.f);
        return;
    }
    float value = getValue() + static_cast<float>(heightOfOneImage);
    if (value >= totalHeightOfBitmap - heightOfOneImage)
        value = 0.f;
    // The plain steps write the offset as it is, past the bounds too.
    storeValueUnclamped(value);
}

void CAutoAnimation::previousFrame()
{
    if (asMultiFrameBitmap(getDrawBackground())) {
        // The mirror of the forward step: from the minimum it goes to the maximum.
        setValue(getValue() != getMin() ? getValue() - 1.f : getMax());
        return;
    }
    float value = getValue() - static_cast<float>(heightOfOneImage);
    if (value < 0.f)
        value = static_cast<float>(totalHeightOfBitmap - heightOfOneImage - 1.);
    storeValueUnclamped(value);
}

void CAutoAnimation::setBackground(CBitmap* background)
{
    CControl::setBackground(background);
    if (auto* frames = asMultiFrameBitmap(getDrawBackground())) {
        // A negative last frame selects the bitmap's own frame count. With first frame 2 and last
        // frame 8, n is 6, and the value runs from 0 to 6, counted from the first frame.
        const int32_t last = getLastFrame() < 0 ? frames->getNumFrames() : getLastFrame();
        const uint16_t n = static_cast<uint16_t>(last - getFirstFrame());
        setMin(0.f);
        setMax(n);
        heightOfOneImage = frames->getFrameSize().y;
        totalHeightOfBitmap = n * heightOfOneImage;
    }
}

void CAutoAnimation::draw(CDrawContext* context)
{
    if (running) {
        if (CBitmap* background = getDrawBackground()) {
            if (auto* frames = asMultiFrameBitmap(background)) {
                // The frame follows from the normalized value, so the bounds set in setBackground
                // decide how the frames are spread over it.
                frames->drawFrame(context, frameForNormalized(*frames, getValueNormalized()),
                                  getViewRect().getTopLeft());
            } else {
                // The plain steps store offsets past the bounds; one that is no
                // finite number (a document's image height) shows the first image.
                const double v = getValue();
                // The offset is cut to whole pixels, 40.7 becoming 40, before the bitmap offset is
                // added; that offset shifts where in the bitmap the strip begins.
                const double y = std::isfinite(v) ? std::trunc(v) : 0.;
                context->drawBitmap(background, getViewRect(),
                                    CPoint(bitmapOffset.x, y + bitmapOffset.y), 1.f);
            }
        }
    }
    setDirty(false);
}

} // namespace LYRGUI
