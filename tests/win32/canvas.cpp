/*
 * Sets up a bitmap to draw into and compares what ends up in it. The constructor opens one drawing
 * pass, tests draw through its context, and the first pixel read closes the pass for good. Bitmaps
 * are written and read through the same pixel lock, so both sides share one layout.
 */
#include "tests/win32/canvas.h"

#include <cstring>

#include "lyrgui/lib/platform/win32/win32factory.h"
#include "tests/win32/win32test.h"

namespace LYRGUI::Win32Test {

Canvas::Canvas(int width, int height, double scaleFactor) : frame(CRect(0, 0, 16, 16))
{
    frame.paintNow();
    const Win32Factory* factory = getWin32Factory();
    graphicsDevice = factory->getGraphicsDeviceFactory().getDeviceForScreen(0);
    // An early return leaves the context null, which valid() reports.
    if (!graphicsDevice)
        return;
    target = factory->createBitmapWithSize(CPoint(width * scaleFactor, height * scaleFactor));
    target->setScaleFactor(scaleFactor);
    deviceContext = graphicsDevice->createBitmapContext(target);
    if (!deviceContext)
        return;
    deviceContext->beginDraw();
    // The clip is in logical units, while the bitmap above was sized in pixels.
    deviceContext->setClipRect(CRect(0, 0, width, height));
}

void Canvas::finish()
{
    if (!finished && deviceContext)
        deviceContext->endDraw();
    finished = true;
}

Pixel Canvas::pixel(int x, int y)
{
    finish();
    // Coordinates are bitmap pixels: at scale 2, logical 5 is read at 10.
    return readPixel(*target, x, y);
}

SharedPointer<IPlatformBitmap> makeBitmap(int width, int height, const std::vector<Pixel>& pixels,
                                          double scaleFactor)
{
    auto bitmap = getWin32Factory()->createBitmapWithSize(CPoint(width, height));
    bitmap->setScaleFactor(scaleFactor);
    auto access = bitmap->lockPixels(true);
    if (!access)
        return nullptr;
    // Rows are copied singly because the bitmap's row stride may exceed width * 4.
    for (int y = 0; y < height; ++y)
        std::memcpy(access->getAddress() + y * access->getBytesPerRow(),
                    pixels.data() + static_cast<size_t>(y) * width, static_cast<size_t>(width) * 4);
    return bitmap;
}

Pixel readPixel(IPlatformBitmap& bitmap, int x, int y)
{
    auto access = bitmap.lockPixels(true);
    if (!access)
        return 0xDEADBEEF;
    Pixel p;
    std::memcpy(&p, access->getAddress() + y * access->getBytesPerRow() + x * 4, 4);
    return p;
}

bool nearPixel(Pixel a, Pixel b, int tolerance)
{
    // Comparing by channel keeps a small difference from carrying into the next byte.
    for (int shift : {0, 8, 16, 24}) {
        const int ca = static_cast<int>((a >> shift) & 0xFF);
        const int cb = static_cast<int>((b >> shift) & 0xFF);
        if (std::abs(ca - cb) > tolerance)
            return false;
    }
    return true;
}

} // namespace LYRGUI::Win32Test
