/*
 * Creates bitmaps through the test platform factory and reaches their raw bytes, four to a pixel.
 * The readers and writers share one address calculation and do not convert between formats, so a
 * test has to use the byte order it asked for.
 */
#pragma once
// Tiny memory bitmaps for the filter tests: made in a chosen pixel format and read
// and written byte by byte.
#include <cstdint>
#include <vector>

#include "lyrgui/lib/cbitmap.h"
#include "tests/gui/support/guitest.h"

namespace LYRGUI::TestPlatform {

inline SharedPointer<CBitmap> makeBitmap(uint32_t width, uint32_t height,
                                         PixelByteOrder format = PixelByteOrder::BGRA,
                                         double scale = 1.)
{
    auto& factory = TestPlatformFactory::get();
    // The format is a setting on the shared factory, so it is put back after the bitmap is made
    // and later bitmaps are unaffected.
    const PixelByteOrder previous = factory.nextPixelFormat;
    factory.nextPixelFormat = format;
    // The size is given in points: 4 pixels at scale 2 are passed as 2.
    auto bitmap = SharedPointer<CBitmap>::adopt(
        new CBitmap(CPoint(width / scale, height / scale), scale));
    factory.nextPixelFormat = previous;
    return bitmap;
}

// The cast throws std::bad_cast if the platform bitmap is of another class.
inline TestBitmap& pixelsOf(CBitmap* bitmap)
{
    return dynamic_cast<TestBitmap&>(*bitmap->getPlatformBitmap());
}

inline uint8_t* pixel(CBitmap* bitmap, uint32_t x, uint32_t y)
{
    TestBitmap& b = pixelsOf(bitmap);
    // Steps by the bitmap's own row length, which may exceed width times 4. With 16 bytes per row,
    // pixel (1,2) starts at byte 36. Nothing checks x and y.
    return b.bytes().data() + static_cast<std::size_t>(y) * b.getBytesPerRow() + x * 4;
}

// Needs at least four bytes; further ones are ignored.
inline void setPixel(CBitmap* bitmap, uint32_t x, uint32_t y, std::vector<uint8_t> bytes)
{
    uint8_t* p = pixel(bitmap, x, y);
    for (std::size_t i = 0; i < 4; ++i)
        p[i] = bytes[i];
}

inline std::vector<uint8_t> bytesAt(CBitmap* bitmap, uint32_t x, uint32_t y)
{
    const uint8_t* p = pixel(bitmap, x, y);
    return {p[0], p[1], p[2], p[3]};
}

// One byte of every pixel, row by row.
inline std::vector<int> channel(CBitmap* bitmap, int byteIndex)
{
    const CPoint size = bitmap->getPlatformBitmap()->getSize();
    std::vector<int> values;
    for (uint32_t y = 0; y < static_cast<uint32_t>(size.y); ++y)
        for (uint32_t x = 0; x < static_cast<uint32_t>(size.x); ++x)
            values.push_back(pixel(bitmap, x, y)[byteIndex]);
    return values;
}

} // namespace LYRGUI::TestPlatform
