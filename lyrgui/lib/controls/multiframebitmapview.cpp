/*
 * Turns a normalized value into a frame index and back, optionally squeezed into a part of the
 * bitmap's frames. The bitmap supplies the mapping between index and value; the code here converts
 * the two range ends to normalized values s and t and interpolates between them. Indexes are cut
 * to the bitmap before they are narrowed to uint16_t, so a negative one cannot wrap.
 */
#include "lyrgui/lib/controls/multiframebitmapview.h"

#include <algorithm>

#include "lyrgui/lib/cmultiframebitmap.h"
#include "lyrgui/lib/cview.h"

namespace LYRGUI {
namespace {

float clampUnit(float v)
{
    if (!(v > 0.f))
        return 0.f;
    return v < 1.f ? v : 1.f;
}

int32_t clampFrame(int32_t frame, int32_t count)
{
    // The inner max keeps the upper bound at 0 for an empty bitmap; std::clamp with bounds 0 and
    // -1 would be undefined.
    return std::clamp(frame, 0, std::max(count - 1, 0));
}

} // namespace

CMultiFrameBitmap* MultiFrameBitmapView::asMultiFrameBitmap(CBitmap* bitmap)
{
    return dynamic_cast<CMultiFrameBitmap*>(bitmap);
}

int32_t MultiFrameBitmapView::effectiveLastFrame(const CMultiFrameBitmap& bitmap) const
{
    const int32_t count = bitmap.getNumFrames();
    return lastFrame < 0 ? count - 1 : lastFrame;
}

uint16_t MultiFrameBitmapView::frameForNormalized(const CMultiFrameBitmap& bitmap, float v) const
{
    v = clampUnit(v);
    if (hasFrameRange()) {
        const int32_t count = bitmap.getNumFrames();
        if (count < 2)
            return 0;
        const float s = bitmap.normalizedFromFrameIndex(
            static_cast<uint16_t>(clampFrame(firstFrame, count)));
        const float t = bitmap.normalizedFromFrameIndex(
            static_cast<uint16_t>(clampFrame(effectiveLastFrame(bitmap), count)));
        // With s = 0.25 and t = 0.75, v = 1 becomes 0.75 and v = 0 becomes 0.25.
        v = clampUnit((t - s) * v + s);
    }
    return bitmap.frameIndexFromNormalized(v);
}

uint16_t MultiFrameBitmapView::invertedFrame(const CMultiFrameBitmap& bitmap, uint16_t frame) const
{
    const int32_t last = effectiveLastFrame(bitmap);
    // In the range 2 to 5, frame 3 becomes 2 + 5 - 3 = 4. A frame outside the range comes back
    // unchanged.
    if (firstFrame <= frame && frame <= last)
        return static_cast<uint16_t>(
            clampFrame(firstFrame + last - frame, bitmap.getNumFrames()));
    return frame;
}

float MultiFrameBitmapView::normalizedForFrame(const CMultiFrameBitmap& bitmap, int32_t frame) const
{
    const int32_t count = bitmap.getNumFrames();
    if (count < 2)
        return 0.f;
    const float n = bitmap.normalizedFromFrameIndex(static_cast<uint16_t>(clampFrame(frame, count)));
    if (!hasFrameRange())
        return n;
    const float s =
        bitmap.normalizedFromFrameIndex(static_cast<uint16_t>(clampFrame(firstFrame, count)));
    const float t = bitmap.normalizedFromFrameIndex(
        static_cast<uint16_t>(clampFrame(effectiveLastFrame(bitmap), count)));
    // Both ends fall on one frame, and the division below would be by zero.
    if (t == s)
        return 0.f;
    return (n - s) / (t - s);
}

bool sizeMultiBitmapViewToContent(CView& view, double heightOfOneImage)
{
    CBitmap* background = view.getDrawBackground();
    if (!background)
        return false;
    CRect r = view.getViewRect();
    if (auto* frames = MultiFrameBitmapView::asMultiFrameBitmap(background))
        r.setSize(frames->getFrameSize());
    else
        r.setSize(CPoint(background->getWidth(), heightOfOneImage));
    view.setViewRect(r, true);
    view.setMouseableArea(r);
    return true;
}

} // namespace LYRGUI
