/*
 * Resizes an input bitmap into a newly made one whose pixel size comes from the "OutputRect"
 * property. The shared run checks the property and the size limits, locks input and output, hands
 * both pixel accesses to the virtual scalePixels and stores the result once the locks are gone.
 * One scaler copies the source pixel that each position falls in, the other blends four
 * neighbours. Both walk the destination row by row and map each of its pixels back to a source
 * position.
 */
#include <cmath>
#include <cstring>

#include "lyrgui/lib/cbitmap.h"
#include "lyrgui/lib/cbitmapfilterstandard.h"
#include "lyrgui/lib/cbitmappixelaccess.h"
#include "lyrgui/lib/platform/common/pngdecoder.h"

namespace LYRGUI::BitmapFilter::Standard {
namespace {

// ceil(far) - floor(near) as a pixel count; 0 for NaN, infinities and counts that
// do not fit 31 bits.
uint32_t pixelExtent(double nearEdge, double farEdge)
{
    // Both edges are widened to whole pixels: 0.5 to 10.2 gives 11 - 0 = 11. Edges that enclose
    // nothing, such as 5 to 5, give 0.
    const double extent = std::ceil(farEdge) - std::floor(nearEdge);
    if (!std::isfinite(extent) || extent < 1. || extent > 2147483647.)
        return 0;
    return static_cast<uint32_t>(extent);
}

// Does no bounds check, so x and y must lie inside the bitmap. The offset is computed in size_t,
// since a row index times the bytes per row can exceed 32 bits.
uint8_t* pixelAt(const CBitmapPixelAccess& access, uint32_t x, uint32_t y)
{
    IPlatformBitmapPixelAccess* raw = access.getPlatformBitmapPixelAccess();
    return raw->getAddress() + static_cast<std::size_t>(y) * raw->getBytesPerRow() +
           static_cast<std::size_t>(x) * 4;
}

} // namespace

ScaleBase::ScaleBase(const char* description) : FilterBase(description)
{
    registerProperty("InputBitmap", Property(Property::kObject));
    registerProperty("OutputRect", Property::fromRect(CRect(0., 0., 10., 10.)));
}

bool ScaleBase::run(bool replaceInputBitmap)
{
    // The result has its own size, so there is no in-place mode; asking for one fails before
    // anything is allocated.
    if (replaceInputBitmap)
        return false;
    const Property& outputRect = getProperty("OutputRect");
    if (outputRect.getType() != Property::kRect)
        return false;
    const CRect r = outputRect.getRect();
    const uint32_t width = pixelExtent(r.left, r.right);
    const uint32_t height = pixelExtent(r.top, r.bottom);
    if (width == 0 || height == 0)
        return false;
    // A document declares the size: no more pixels than the PNG decoder takes.
    if (static_cast<uint64_t>(width) * height > PNG::kMaxPixels || !outputFits(width, height))
        return false;
    CBitmap* input = getInputBitmap(*this);
    if (!input)
        return false;
    auto output = SharedPointer<CBitmap>::adopt(new CBitmap(width, height));
    // Premultiplied pixels are asked for on both sides, so that blending weighs a colour by its
    // alpha and a fully transparent neighbour adds no colour of its own.
    auto source = CBitmapPixelAccess::create(input, true);
    auto destination = CBitmapPixelAccess::create(output, true);
    if (!source || !destination)
        return false;
    scalePixels(*source, *destination);
    // Each access keeps its pixels locked while it lives, so both are released before the output
    // is handed on.
    source = nullptr;
    destination = nullptr;
    storeOutputBitmap(output);
    return true;
}

ScaleLinear::ScaleLinear() : ScaleBase("A Linear Scale Filter") {}

// Advances by source size / destination size for each output pixel and drops the fraction. Four
// columns scaled to eight give a step of 0.5 and read columns 0, 0, 1, 1, 2, 2, 3, 3.
void ScaleLinear::scalePixels(CBitmapPixelAccess& source, CBitmapPixelAccess& destination)
{
    const uint32_t sourceWidth = source.getBitmapWidth();
    const uint32_t sourceHeight = source.getBitmapHeight();
    const uint32_t width = destination.getBitmapWidth();
    const uint32_t height = destination.getBitmapHeight();
    const float stepX = static_cast<float>(sourceWidth) / static_cast<float>(width);
    const float stepY = static_cast<float>(sourceHeight) / static_cast<float>(height);
    float row = 0.f;
    for (uint32_t y = 0; y < height; ++y, row += stepY) {
        // The steps are summed in float, so rounding can carry the position past the last row; the
        // limit keeps the read inside the source.
        const uint32_t sy = std::min(static_cast<uint32_t>(row), sourceHeight - 1);
        float column = 0.f;
        for (uint32_t x = 0; x < width; ++x, column += stepX) {
            const uint32_t sx = std::min(static_cast<uint32_t>(column), sourceWidth - 1);
            // The four bytes are copied without reordering, which needs both bitmaps to share one
            // pixel format.
            std::memcpy(pixelAt(destination, x, y), pixelAt(source, sx, sy), 4);
        }
    }
}

ScaleBiliniear::ScaleBiliniear() : ScaleBase("A Biliniear Scale Filter") {}

void ScaleBiliniear::scalePixels(CBitmapPixelAccess& source, CBitmapPixelAccess& destination)
{
    const uint32_t width = destination.getBitmapWidth();
    const uint32_t height = destination.getBitmapHeight();
    // One is taken off the source size so that a right-hand neighbour exists: three columns scaled
    // to four give 0.5 and the positions 0, 0.5, 1 and 1.5. A source one pixel wide gives 0, and
    // each position stays on that column.
    const float fx = static_cast<float>(source.getBitmapWidth() - 1) / static_cast<float>(width);
    const float fy = static_cast<float>(source.getBitmapHeight() - 1) / static_cast<float>(height);
    const auto mix = [](uint8_t c00, uint8_t c10, uint8_t c01, uint8_t c11, float ax, float ay) {
        // The four weights sum to 1: with ax = 0.25 and ay = 0, c00 = 100 and c10 = 200 mix to 75
        // + 50 = 125. The conversion below drops the fraction.
        const float v = static_cast<float>(c10) * ax * (1.f - ay) +
                        static_cast<float>(c00) * (1.f - ax) * (1.f - ay) +
                        static_cast<float>(c01) * ay * (1.f - ax) +
                        static_cast<float>(c11) * ax * ay;
        return static_cast<uint8_t>(std::min(std::max(v, 0.f), 255.f));
    };
    // setColor writes at the current position and the increment after it moves on, so the loops
    // must start here and go row by row.
    destination.setPosition(0, 0);
    CColor c00, c10, c01, c11;
    // No source index reaches this value, so the first pixel always reads its colours.
    uint32_t lastX = UINT32_MAX;
    uint32_t lastY = UINT32_MAX;
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            const float sx = static_cast<float>(x) * fx;
            const float sy = static_cast<float>(y) * fy;
            const auto ix = static_cast<uint32_t>(sx);
            const auto iy = static_cast<uint32_t>(sy);
            const float ax = sx - static_cast<float>(ix);
            const float ay = sy - static_cast<float>(iy);
            // A position past the last column or row is not moved to: the colour read
            // before is used again. From a position inside, the same one reads the same
            // four colours as the pixel before.
            if (ix != lastX || iy != lastY) {
                const bool inside = source.setPosition(ix, iy);
                source.getColor(c00);
                source.setPosition(ix + 1, iy);
                source.getColor(c10);
                source.setPosition(ix, iy + 1);
                source.getColor(c01);
                source.setPosition(ix + 1, iy + 1);
                source.getColor(c11);
                // A refused position is not remembered, so the next output pixel reads again.
                lastX = inside ? ix : UINT32_MAX;
                lastY = inside ? iy : UINT32_MAX;
            }
            CColor result;
            result.red = mix(c00.red, c10.red, c01.red, c11.red, ax, ay);
            result.green = mix(c00.green, c10.green, c01.green, c11.green, ax, ay);
            result.blue = mix(c00.blue, c10.blue, c01.blue, c11.blue, ax, ay);
            result.alpha = mix(c00.alpha, c10.alpha, c01.alpha, c11.alpha, ax, ay);
            destination.setColor(result);
            ++destination;
        }
    }
}

} // namespace LYRGUI::BitmapFilter::Standard
