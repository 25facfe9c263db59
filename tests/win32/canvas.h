#pragma once
// A bitmap to draw into through the platform's own device context, with its
// pixels read back. The device comes from a frame that painted once (under Wine a
// device exists only then); the frame stays open while the canvas lives.
#include <memory>

#include "lyrgui/lib/platform/iplatformbitmap.h"
#include "lyrgui/lib/platform/iplatformgraphicsdevice.h"
#include "tests/win32/testframe.h"

namespace LYRGUI::Win32Test {

// 0xAARRGGBB, premultiplied as stored.
using Pixel = uint32_t;

class Canvas {
public:
    explicit Canvas(int width = 64, int height = 64, double scaleFactor = 1.);

    IPlatformGraphicsDeviceContext& context() const { return *deviceContext; }
    const std::shared_ptr<IPlatformGraphicsDevice>& device() const { return graphicsDevice; }
    const SharedPointer<IPlatformBitmap>& bitmap() const { return target; }
    bool valid() const { return deviceContext != nullptr; }

    // Ends the drawing pass (once) and reads a pixel.
    Pixel pixel(int x, int y);
    uint8_t alpha(int x, int y) { return static_cast<uint8_t>(pixel(x, y) >> 24); }
    // Whether the pixel holds ink (alpha above half).
    bool inked(int x, int y) { return alpha(x, y) > 127; }
    void finish();

private:
    TestFrame frame;
    std::shared_ptr<IPlatformGraphicsDevice> graphicsDevice;
    SharedPointer<IPlatformBitmap> target;
    std::shared_ptr<IPlatformGraphicsDeviceContext> deviceContext;
    bool finished{false};
};

// A bitmap of the given pixel colours (0xAARRGGBB, premultiplied), row by row.
SharedPointer<IPlatformBitmap> makeBitmap(int width, int height, const std::vector<Pixel>& pixels,
                                          double scaleFactor = 1.);
Pixel readPixel(IPlatformBitmap& bitmap, int x, int y);
bool nearPixel(Pixel a, Pixel b, int tolerance = 3);

} // namespace LYRGUI::Win32Test
