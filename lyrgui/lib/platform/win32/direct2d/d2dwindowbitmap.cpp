#include "lyrgui/lib/platform/win32/direct2d/d2dwindowbitmap.h"

#include <algorithm>

#include "lyrgui/lib/platform/win32/direct2d/d2dgraphicsdevice.h"

namespace LYRGUI {

std::unique_ptr<D2DWindowBitmap> D2DWindowBitmap::create(const std::shared_ptr<D2DGraphicsDevice>& device,
                                                         UINT32 width, UINT32 height)
{
    if (!device || !device->getD2DDevice() || width == 0 || height == 0)
        return nullptr;
    std::unique_ptr<D2DWindowBitmap> bitmap(new D2DWindowBitmap);
    if (FAILED(device->getD2DDevice()->CreateDeviceContext(D2D1_DEVICE_CONTEXT_OPTIONS_NONE,
                                                           &bitmap->d2dContext)))
        return nullptr;
    D2D1_BITMAP_PROPERTIES1 props = {};
    props.pixelFormat = D2D1::PixelFormat(DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED);
    props.dpiX = 96.f;
    props.dpiY = 96.f;
    props.bitmapOptions =
        static_cast<D2D1_BITMAP_OPTIONS>(D2D1_BITMAP_OPTIONS_TARGET | D2D1_BITMAP_OPTIONS_CANNOT_DRAW);
    const D2D1_SIZE_U size = D2D1::SizeU(width, height);
    if (FAILED(bitmap->d2dContext->CreateBitmap(size, nullptr, 0, &props, &bitmap->target)))
        return nullptr;
    props.bitmapOptions =
        static_cast<D2D1_BITMAP_OPTIONS>(D2D1_BITMAP_OPTIONS_CANNOT_DRAW | D2D1_BITMAP_OPTIONS_CPU_READ);
    if (FAILED(bitmap->d2dContext->CreateBitmap(size, nullptr, 0, &props, &bitmap->readable)))
        return nullptr;
    bitmap->d2dContext->SetTarget(bitmap->target.Get());
    bitmap->d2dContext->SetDpi(96.f, 96.f);
    bitmap->context = std::make_shared<D2DGraphicsDeviceContext>(device, bitmap->d2dContext.Get(), AffineMatrix());
    bitmap->width = width;
    bitmap->height = height;
    return bitmap;
}

bool D2DWindowBitmap::show(HDC dc, const RECT& rect)
{
    const auto left = static_cast<UINT32>(std::clamp<LONG>(rect.left, 0, LONG(width)));
    const auto top = static_cast<UINT32>(std::clamp<LONG>(rect.top, 0, LONG(height)));
    const auto right = static_cast<UINT32>(std::clamp<LONG>(rect.right, 0, LONG(width)));
    const auto bottom = static_cast<UINT32>(std::clamp<LONG>(rect.bottom, 0, LONG(height)));
    if (right <= left || bottom <= top)
        return true;
    const D2D1_POINT_2U at{left, top};
    const D2D1_RECT_U source{left, top, right, bottom};
    if (FAILED(readable->CopyFromBitmap(&at, target.Get(), &source)))
        return false;
    D2D1_MAPPED_RECT mapped;
    if (FAILED(readable->Map(D2D1_MAP_OPTIONS_READ, &mapped)))
        return false;
    // The rows of the rectangle as a top-down DIB as wide as the mapped pitch.
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = static_cast<LONG>(mapped.pitch / 4);
    info.bmiHeader.biHeight = -static_cast<LONG>(bottom - top);
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const BYTE* rows = mapped.bits + static_cast<size_t>(top) * mapped.pitch;
    SetDIBitsToDevice(dc, static_cast<int>(left), static_cast<int>(top), right - left, bottom - top,
                      static_cast<int>(left), 0, 0, bottom - top, rows, &info, DIB_RGB_COLORS);
    readable->Unmap();
    return true;
}

} // namespace LYRGUI
