#pragma once
// A window's pixels drawn by Direct2D into a bitmap of a device and copied into the
// paint's device context with GDI: the way that shows where a window render target on a
// child window stays invisible (Wine). Drawing goes through the same device context as
// every other surface; only the way to the screen differs.
#include <windows.h>

#include <memory>

#include "lyrgui/lib/crect.h"
#include "lyrgui/lib/platform/win32/direct2d/d2dgraphicscontext.h"

namespace LYRGUI {

class D2DWindowBitmap {
public:
    // Null when the device cannot make a bitmap of that size.
    static std::unique_ptr<D2DWindowBitmap> create(const std::shared_ptr<D2DGraphicsDevice>& device,
                                                   UINT32 width, UINT32 height);

    // One small drawing of every kind, shown: a device's first use of each (which Wine's
    // software renderers compile then) belongs to making the device.
    static void warmUp(const std::shared_ptr<D2DGraphicsDevice>& device, ID2D1Factory* factory);

    const std::shared_ptr<D2DGraphicsDeviceContext>& getContext() const { return context; }
    const D2DGraphicsDevice* getDevice() const;
    UINT32 getWidth() const { return width; }
    UINT32 getHeight() const { return height; }
    // Copies the rectangle (window pixels, clipped to the bitmap) of what was drawn to the
    // same place in the device context; false when the pixels could not be read (its device
    // lost among others).
    bool show(HDC dc, const RECT& rect);

private:
    D2DWindowBitmap() = default;

    ComPtr<ID2D1DeviceContext> d2dContext;
    ComPtr<ID2D1Bitmap1> target;
    // CPU-readable: the drawn rectangles are copied here and read from here.
    ComPtr<ID2D1Bitmap1> readable;
    std::shared_ptr<D2DGraphicsDeviceContext> context;
    UINT32 width{0};
    UINT32 height{0};
};

} // namespace LYRGUI
