/*
 * Shows a knob as one picture out of a set, chosen by the normalized value. A multi-frame bitmap
 * brings its own frame size and count; a plain bitmap holds the images stacked vertically, and its
 * count follows from the bitmap height and the height of one image. Changing the background or the
 * image height refreshes these numbers, and draw uses them for the plain case, leaving the frame
 * lookup to the multi-frame bitmap.
 */
#include <algorithm>
#include <cmath>

#include "lyrgui/lib/saturate.h"
#include "lyrgui/lib/assertion.h"
#include "lyrgui/lib/cdrawcontext.h"
#include "lyrgui/lib/cmultiframebitmap.h"
#include "lyrgui/lib/controls/cknob.h"

namespace LYRGUI {


CAnimKnob::CAnimKnob(const CRect& size, IControlListener* listener, int32_t tag,
                     CBitmap* background)
    : CKnobBase(size, listener, tag, background)
{
    heightOfOneImage = size.getHeight();
    subPixmaps = 0;
    if (background) {
        if (auto* frames = asMultiFrameBitmap(background)) {
            heightOfOneImage = frames->getFrameSize().y;
            subPixmaps = frames->getNumFrames();
        } else {
            subPixmaps = countOfImages(background->getHeight(), heightOfOneImage);
        }
    }
    invalid();
}

CAnimKnob::CAnimKnob(const CRect& size, IControlListener* listener, int32_t tag,
                     int32_t subPixmaps, double heightOfOneImage, CBitmap* background,
                     const CPoint&)
    : CKnobBase(size, listener, tag, background)
{
    LYRGUI_ASSERT_TEXT(background && !asMultiFrameBitmap(background),
                       "background && !dynamic_cast<CMultiFrameBitmap*> (background)",
                       "Use the other constrcutor when using a CMultiFrameBitmap");
    // This count lasts only if the next call cannot work one out: with a plain background and a
    // positive image height it is replaced by the count taken from the bitmap height.
    this->subPixmaps = subPixmaps;
    setHeightOfOneImage(heightOfOneImage);
}

CAnimKnob::CAnimKnob(const CAnimKnob& other)
    : CKnobBase(other), MultiFrameBitmapView(), IMultiBitmapControl(),
      inverseBitmap(other.inverseBitmap)
{
    subPixmaps = other.subPixmaps;
    setHeightOfOneImage(other.heightOfOneImage);
}

CAnimKnob::~CAnimKnob() noexcept = default;

CBaseObject* CAnimKnob::clone() const { return new CAnimKnob(*this); }

void CAnimKnob::setHeightOfOneImage(const double& height)
{
    CBitmap* background = getBackground();
    // A multi-frame bitmap dictates the image height, so a height given from outside is ignored.
    if (asMultiFrameBitmap(background))
        return;
    IMultiBitmapControl::setHeightOfOneImage(height);
    if (background && heightOfOneImage > 0.)
        setNumSubPixmaps(countOfImages(background->getHeight(), heightOfOneImage));
}

void CAnimKnob::setNumSubPixmaps(int32_t count)
{
    IMultiBitmapControl::setNumSubPixmaps(count);
    invalid();
}

void CAnimKnob::setBackground(CBitmap* background)
{
    CKnobBase::setBackground(background);
    if (auto* frames = asMultiFrameBitmap(background)) {
        heightOfOneImage = frames->getFrameSize().y;
        setNumSubPixmaps(frames->getNumFrames());
        return;
    }
    // The view height stands in only while no image height is known; one set earlier survives a
    // change of background.
    if (heightOfOneImage == 0.)
        heightOfOneImage = getViewRect().getHeight();
    if (background && heightOfOneImage > 0.)
        setNumSubPixmaps(countOfImages(background->getHeight(), heightOfOneImage));
}

bool CAnimKnob::sizeToContent() { return sizeMultiBitmapViewToContent(*this, heightOfOneImage); }

void CAnimKnob::draw(CDrawContext* context)
{
    CBitmap* background = getDrawBackground();
    if (!background) {
        setDirty(false);
        return;
    }
    const float v = getValueNormalized();
    if (auto* frames = asMultiFrameBitmap(background)) {
        uint16_t frame = frameForNormalized(*frames, v);
        if (inverseBitmap)
            frame = invertedFrame(*frames, frame);
        frames->drawFrame(context, frame, getViewRect().getTopLeft());
    } else {
        CPoint offset;
        // Whole sub-images only; an image height below one pixel has no whole one
        // to snap to, and the first image is shown.
        const int32_t h = saturatingTrunc(heightOfOneImage);
        if (v >= 0.f && h >= 1) {
            // The distance to the top of the last image, not the full strip height, so that a
            // value of 1 lands on the last image instead of below it.
            const double d = heightOfOneImage * (subPixmaps > 0 ? subPixmaps - 1 : 0);
            const int32_t y = saturatingTrunc(std::floor((inverseBitmap ? 1. - v : v) * d));
            // Snaps down to the top of an image. With 5 images of height 40, d is 160; a value of
            // 0.6 gives y = 96, and 96 - 16 = 80 is the third image.
            offset.y = y - (y % h);
        }
        context->drawBitmap(background, getViewRect(), offset, 1.f);
    }
    setDirty(false);
}

} // namespace LYRGUI
