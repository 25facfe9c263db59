#pragma once
// A bitmap holding a grid of equal frames (film strips of animated controls),
// laid out row by row: frame i lies in column i mod framesPerRow and row
// i div framesPerRow.
#include <cstdint>

#include "lyrgui/lib/cbitmap.h"

namespace LYRGUI {

struct MultiFrameDesc {
    CPoint frameSize;
    uint16_t numFrames{0};
    uint16_t framesPerRow{0};
};

class CMultiFrameBitmap : public CBitmap {
public:
    // The description is stored without a check.
    CMultiFrameBitmap(const ResourceDescription& desc, const MultiFrameDesc& multiFrameDesc);

    // Refused (false, the old one kept) without frames per row or when the frames do
    // not fit the bitmap.
    bool setMultiFrameDesc(const MultiFrameDesc& desc);
    const MultiFrameDesc& getMultiFrameDesc() const { return description; }
    CPoint getFrameSize() const { return description.frameSize; }
    uint16_t getNumFrames() const { return description.numFrames; }
    uint16_t getNumFramesPerRow() const { return description.framesPerRow; }

    // The whole bitmap without frames; the index is clamped to the last frame.
    CRect calcFrameRect(uint32_t frameIndex) const;
    void drawFrame(CDrawContext* context, uint16_t frameIndex, const CPoint& pos);

    // min(n - 1, trunc(n x value)); a value outside [0, 1] is reported.
    virtual uint16_t frameIndexFromNormalized(float value) const;
    // index / (n - 1); an index past the last frame is reported.
    virtual float normalizedFromFrameIndex(uint16_t frameIndex) const;

private:
    CPoint frameOffset(uint32_t frameIndex) const;

    MultiFrameDesc description;
};

} // namespace LYRGUI
