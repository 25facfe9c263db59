#include "lyrgui/lib/cmultiframebitmap.h"

#include <algorithm>

#include "lyrgui/lib/assertion.h"
#include "lyrgui/lib/cdrawcontext.h"

namespace LYRGUI {

CMultiFrameBitmap::CMultiFrameBitmap(const ResourceDescription& desc,
                                     const MultiFrameDesc& multiFrameDesc)
    : CBitmap(desc), description(multiFrameDesc)
{
}

bool CMultiFrameBitmap::setMultiFrameDesc(const MultiFrameDesc& desc)
{
    if (desc.framesPerRow == 0)
        return false;
    if (getWidth() < desc.framesPerRow * desc.frameSize.x)
        return false;
    if (getHeight() < (desc.numFrames / desc.framesPerRow) * desc.frameSize.y)
        return false;
    description = desc;
    return true;
}

CPoint CMultiFrameBitmap::frameOffset(uint32_t frameIndex) const
{
    if (description.numFrames == 0)
        return CPoint();
    frameIndex = std::min<uint32_t>(frameIndex, description.numFrames - 1u);
    // A description made without frames per row (the constructor does not check)
    // counts as a single column instead of dividing by zero.
    const uint32_t perRow = std::max<uint32_t>(description.framesPerRow, 1u);
    return CPoint((frameIndex % perRow) * description.frameSize.x,
                  (frameIndex / perRow) * description.frameSize.y);
}

CRect CMultiFrameBitmap::calcFrameRect(uint32_t frameIndex) const
{
    if (description.numFrames == 0)
        return CRect(0., 0., getWidth(), getHeight());
    return CRect(frameOffset(frameIndex), description.frameSize);
}

void CMultiFrameBitmap::drawFrame(CDrawContext* context, uint16_t frameIndex, const CPoint& pos)
{
    draw(context, CRect(pos, description.frameSize), frameOffset(frameIndex), 1.f);
}

uint16_t CMultiFrameBitmap::frameIndexFromNormalized(float value) const
{
    LYRGUI_ASSERT_TEXT(value >= 0. && value <= 1., "value >= 0. && value <= 1.",
                       "Only normalized values are allowed");
    const uint32_t n = description.numFrames;
    if (n == 0)
        return 0;
    // The product in float, truncated toward zero; out-of-range values (and NaN)
    // end at the first or last frame instead of an unrepresentable conversion.
    const float product = static_cast<float>(n) * value;
    if (!(product >= 1.f))
        return 0;
    if (product >= static_cast<float>(n))
        return static_cast<uint16_t>(n - 1);
    return static_cast<uint16_t>(std::min<uint32_t>(n - 1, static_cast<uint32_t>(product)));
}

float CMultiFrameBitmap::normalizedFromFrameIndex(uint16_t frameIndex) const
{
    const int32_t steps = static_cast<int32_t>(description.numFrames) - 1;
    LYRGUI_ASSERT_TEXT(frameIndex <= steps, "(value - stepOffset) <= steps",
                       "Value must be smaller or equal then steps");
    return static_cast<float>(frameIndex) / static_cast<float>(steps);
}

} // namespace LYRGUI
