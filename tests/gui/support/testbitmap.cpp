/*
 * Holds zeroed pixels in a plain byte vector and hands out access objects that point straight into
 * it, while counting the locks.
 */
#include "tests/gui/support/testbitmap.h"

#include <algorithm>
#include <cmath>

#include "lyrgui/lib/sharedpointer.h"
#include "tests/gui/support/callformat.h"

namespace LYRGUI::TestPlatform {
namespace {

class TestPixelAccess : public IPlatformBitmapPixelAccess {
public:
    TestPixelAccess(TestBitmap* bitmap, PixelByteOrder format)
        : bitmap(bitmap), format(format)
    {
    }
    uint8_t* getAddress() const override { return bitmap->bytes().data(); }
    uint32_t getBytesPerRow() const override { return bitmap->getBytesPerRow(); }
    PixelByteOrder getPixelFormat() const override { return format; }

private:
    // Shares ownership, so the pixel address outlives other references to the bitmap.
    SharedPointer<TestBitmap> bitmap;
    PixelByteOrder format;
};

} // namespace

TestBitmap::TestBitmap(const std::string& name, const CPoint& size, PixelByteOrder format)
    : name(name), size(size), format(format)
{
    // Fractions are dropped and negative sizes become 0, which leaves no pixels.
    const auto width = static_cast<uint32_t>(std::max(0., std::floor(size.x)));
    const auto height = static_cast<uint32_t>(std::max(0., std::floor(size.y)));
    // Rounds up to 16 bytes: 5 pixels take 20 bytes, (20 + 15) / 16 is 2, so the row is 32.
    bytesPerRow = (width * 4 + 15) / 16 * 16;
    pixels.assign(static_cast<std::size_t>(bytesPerRow) * height, 0);
}

SharedPointer<IPlatformBitmapPixelAccess> TestBitmap::lockPixels(bool alphaPremultiplied)
{
    if (lockFails)
        return nullptr;
    ++locks;
    // The flag is only noted; the bytes are not converted. A failed lock changes neither it nor
    // the count.
    lastPremultiplied = alphaPremultiplied;
    return adoptNew<TestPixelAccess>(this, format);
}

std::string TestBitmap::describe() const { return name + "@" + fmt(scaleFactor); }

} // namespace LYRGUI::TestPlatform
