/*
 * Gives positioned access to a bitmap's locked pixels, four bytes each. The factory checks the
 * bitmap, locks it, picks the subclass that matches the platform's byte order and starts at the
 * first pixel. Moves update the coordinates and the byte pointer together, and colour reads and
 * writes then use that pointer without further checks.
 */
#include "lyrgui/lib/cbitmappixelaccess.h"

#include <cmath>

namespace LYRGUI {

SharedPointer<CBitmapPixelAccess> CBitmapPixelAccess::create(CBitmap* bitmap,
                                                             bool alphaPremultiplied)
{
    if (!bitmap)
        return nullptr;
    const SharedPointer<IPlatformBitmap>& platformBitmap = bitmap->getPlatformBitmap();
    if (!platformBitmap)
        return nullptr;
    // An empty bitmap has no pixel to stand on: its largest index would wrap.
    const CPoint size = platformBitmap->getSize();
    // Written as a negation so that a NaN size fails too. The upper bound keeps the later
    // conversion to 32 bits defined.
    if (!(size.x >= 1. && size.y >= 1. && size.x < 4294967296. && size.y < 4294967296.))
        return nullptr;
    SharedPointer<IPlatformBitmapPixelAccess> access = platformBitmap->lockPixels(alphaPremultiplied);
    if (!access || !access->getAddress())
        return nullptr;
    SharedPointer<CBitmapPixelAccess> result;
    // The arguments are the byte positions of red, green, blue and alpha: ARGB has alpha first,
    // hence 1, 2, 3, 0.
    switch (access->getPixelFormat()) {
    case PixelByteOrder::ARGB:
        result = adoptNew<CBitmapPixelAccessOrder<1, 2, 3, 0>>();
        break;
    case PixelByteOrder::RGBA:
        result = adoptNew<CBitmapPixelAccessOrder<0, 1, 2, 3>>();
        break;
    case PixelByteOrder::ABGR:
        result = adoptNew<CBitmapPixelAccessOrder<3, 2, 1, 0>>();
        break;
    case PixelByteOrder::BGRA:
        result = adoptNew<CBitmapPixelAccessOrder<2, 1, 0, 3>>();
        break;
    default: return nullptr;
    }
    result->init(bitmap, access, static_cast<uint32_t>(size.x), static_cast<uint32_t>(size.y));
    return result;
}

void CBitmapPixelAccess::init(CBitmap* forBitmap,
                              const SharedPointer<IPlatformBitmapPixelAccess>& access,
                              uint32_t width, uint32_t height)
{
    bitmap = forBitmap;
    pixelAccess = access;
    address = access->getAddress();
    currentPos = address;
    bytesPerRow = access->getBytesPerRow();
    // The last valid indices are kept, not the counts, so both sizes must be at least 1.
    maxX = width - 1;
    maxY = height - 1;
    x = 0;
    y = 0;
}

bool CBitmapPixelAccess::operator++()
{
    if (x < maxX) {
        ++x;
        currentPos += 4;
        return true;
    }
    if (y < maxY) {
        x = 0;
        ++y;
        // Computed from the row number, since a row can be longer than its pixels: 10 pixels take
        // 40 bytes while bytesPerRow may be 48.
        currentPos = address + static_cast<std::size_t>(y) * bytesPerRow;
        return true;
    }
    return false;
}

bool CBitmapPixelAccess::setPosition(uint32_t newX, uint32_t newY)
{
    if (newX > maxX || newY > maxY)
        return false;
    x = newX;
    y = newY;
    currentPos = address + static_cast<std::size_t>(y) * bytesPerRow + static_cast<std::size_t>(x) * 4;
    return true;
}

} // namespace LYRGUI
