#pragma once
// The frame range of a control drawn from a CMultiFrameBitmap, and the one rule
// that picks the frame for a normalized value within that range.
#include <cstdint>

namespace LYRGUI {

class CBitmap;
class CMultiFrameBitmap;
class CView;

class MultiFrameBitmapView {
public:
    // The bitmap as a multi-frame bitmap, or null.
    static CMultiFrameBitmap* asMultiFrameBitmap(CBitmap* bitmap);

    void setFirstFrame(int32_t frame) { firstFrame = frame; }
    int32_t getFirstFrame() const { return firstFrame; }
    // Negative means the bitmap's last frame.
    void setLastFrame(int32_t frame) { lastFrame = frame; }
    int32_t getLastFrame() const { return lastFrame; }

    // The last frame in use: the bitmap's last when the field is negative.
    int32_t effectiveLastFrame(const CMultiFrameBitmap& bitmap) const;
    // The default range is the whole bitmap; any other maps v into it first.
    bool hasFrameRange() const { return firstFrame != 0 || lastFrame >= firstFrame; }
    // v is taken into [0, 1] first (NaN as 0), so no value reaches the bitmap's
    // assertions; a range outside the bitmap is cut to it.
    uint16_t frameForNormalized(const CMultiFrameBitmap& bitmap, float v) const;
    // The inverse image of a frame inside the range: first + last - frame.
    uint16_t invertedFrame(const CMultiFrameBitmap& bitmap, uint16_t frame) const;
    // The normalized value of a frame index within the range (the switches' keys).
    float normalizedForFrame(const CMultiFrameBitmap& bitmap, int32_t frame) const;

private:
    int32_t firstFrame{0};
    int32_t lastFrame{-1};
};

// The shared size rule of the film-strip controls: the frame size of a multi-frame
// bitmap, else the bitmap's width by the height of one image.
bool sizeMultiBitmapViewToContent(CView& view, double heightOfOneImage);

} // namespace LYRGUI
