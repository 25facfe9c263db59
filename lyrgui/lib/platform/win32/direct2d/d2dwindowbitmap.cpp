/*
 * Draws into an offscreen Direct2D bitmap and brings rectangles of it to a GDI device context.
 * create sets up a device context with two bitmaps of one size, a target to draw on and a readable
 * copy; show moves a rectangle from the first to the second, maps it and hands its rows to GDI.
 * warmUp runs a small throwaway bitmap through the same path, with one drawing after another, to
 * get their first use over with. Drawing has to be ended before show copies it.
 */
#include "lyrgui/lib/platform/win32/direct2d/d2dwindowbitmap.h"

#include <algorithm>

#include "lyrgui/lib/platform/win32/direct2d/d2dgraphicsdevice.h"

namespace LYRGUI {
namespace {

// Four bytes per pixel in the order blue, green, red, alpha, which is also the layout of a 32-bit
// DIB, so show can pass rows to GDI unconverted. At 96 dpi one Direct2D unit is one pixel.
D2D1_BITMAP_PROPERTIES1 bitmapProperties(D2D1_BITMAP_OPTIONS options)
{
    D2D1_BITMAP_PROPERTIES1 props = {};
    props.pixelFormat = D2D1::PixelFormat(DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED);
    props.dpiX = 96.f;
    props.dpiY = 96.f;
    props.bitmapOptions = options;
    return props;
}

} // namespace

std::unique_ptr<D2DWindowBitmap> D2DWindowBitmap::create(const std::shared_ptr<D2DGraphicsDevice>& device,
                                                         UINT32 width, UINT32 height)
{
    // Refuses an empty size up front; callers see null for this as for any failure below.
    if (!device || !device->getD2DDevice() || width == 0 || height == 0)
        return nullptr;
    std::unique_ptr<D2DWindowBitmap> bitmap(new D2DWindowBitmap);
    if (FAILED(device->getD2DDevice()->CreateDeviceContext(D2D1_DEVICE_CONTEXT_OPTIONS_NONE,
                                                           &bitmap->d2dContext)))
        return nullptr;
    // Direct2D does not let the CPU read a bitmap that is a render target, so one bitmap cannot
    // serve both ends and two are made.
    D2D1_BITMAP_PROPERTIES1 props =
        bitmapProperties(static_cast<D2D1_BITMAP_OPTIONS>(D2D1_BITMAP_OPTIONS_TARGET | D2D1_BITMAP_OPTIONS_CANNOT_DRAW));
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

// Relies on context being set, which holds for every bitmap that create returns.
const D2DGraphicsDevice* D2DWindowBitmap::getDevice() const { return context->getGraphicsDevice().get(); }

bool D2DWindowBitmap::show(HDC dc, const RECT& rect)
{
    if (getDevice()->isLost())
        return false;
    // Clamped while still signed: converted first, a left of -5 would become 4294967291. In a
    // bitmap 100 wide, a rectangle from -5 to 120 becomes 0 to 100.
    const auto left = static_cast<UINT32>(std::clamp<LONG>(rect.left, 0, LONG(width)));
    const auto top = static_cast<UINT32>(std::clamp<LONG>(rect.top, 0, LONG(height)));
    const auto right = static_cast<UINT32>(std::clamp<LONG>(rect.right, 0, LONG(width)));
    const auto bottom = static_cast<UINT32>(std::clamp<LONG>(rect.bottom, 0, LONG(height)));
    // Nothing of the rectangle lies inside the bitmap. That is success, as there is nothing to
    // copy.
    if (right <= left || bottom <= top)
        return true;
    // Same position in both bitmaps, so window coordinates hold for the readable copy too.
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
    // Rows may be padded: a bitmap 100 pixels wide can have a pitch of 512 bytes, which makes the
    // DIB 128 wide. Using the bitmap's width instead would skew the picture from row to row.
    info.bmiHeader.biWidth = static_cast<LONG>(mapped.pitch / 4);
    // A negative height tells GDI that the first row in memory is the top one.
    info.bmiHeader.biHeight = -static_cast<LONG>(bottom - top);
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // Skips the rows above the rectangle: top 10 with a pitch of 512 starts 5120 bytes in. The
    // columns are not skipped here, so left is passed on as the source x, while the source y is 0.
    const BYTE* rows = mapped.bits + static_cast<size_t>(top) * mapped.pitch;
    SetDIBitsToDevice(dc, static_cast<int>(left), static_cast<int>(top), right - left, bottom - top,
                      static_cast<int>(left), 0, 0, bottom - top, rows, &info, DIB_RGB_COLORS);
    // Needed before the next show, as a mapped bitmap cannot be copied into.
    readable->Unmap();
    return true;
}

void D2DWindowBitmap::warmUp(const std::shared_ptr<D2DGraphicsDevice>& device, ID2D1Factory* factory)
{
    // create also turns away a null device, so this one test covers it.
    const std::unique_ptr<D2DWindowBitmap> bitmap = create(device, 16, 16);
    if (!bitmap || !factory)
        return;
    ID2D1DeviceContext* context = bitmap->d2dContext.Get();
    ComPtr<ID2D1Bitmap1> picture;
    // Premultiplied colours, so no channel exceeds its alpha: 0x80402010 has alpha 0x80 over 0x40,
    // 0x20 and 0x10. The twelve values not listed are zero, fully transparent.
    const uint32_t pixels[16] = {0xff808080u, 0x80402010u, 0xffffffffu, 0u};
    D2D1_BITMAP_PROPERTIES1 props = bitmapProperties(D2D1_BITMAP_OPTIONS_NONE);
    // The 16 is the pitch in bytes, four pixels of four bytes.
    if (FAILED(context->CreateBitmap(D2D1::SizeU(4, 4), pixels, 16, &props, &picture)))
        return;
    ComPtr<ID2D1SolidColorBrush> brush;
    ComPtr<ID2D1BitmapBrush> tiles;
    ComPtr<ID2D1BitmapBrush> row;
    ComPtr<ID2D1PathGeometry> path;
    ComPtr<ID2D1GeometrySink> sink;
    context->BeginDraw();
    context->Clear(D2D1::ColorF(1.f, 1.f, 1.f, 0.f));
    context->PushAxisAlignedClip(D2D1::RectF(0.f, 0.f, 15.f, 15.f), D2D1_ANTIALIAS_MODE_ALIASED);
    // Failures from here on only skip the drawing concerned; nothing depends on the picture.
    if (SUCCEEDED(context->CreateSolidColorBrush(D2D1::ColorF(0.5f, 0.25f, 0.125f, 0.75f), &brush))) {
        context->FillRectangle(D2D1::RectF(1.f, 1.f, 8.f, 8.f), brush.Get());
        context->DrawLine(D2D1::Point2F(0.5f, 3.5f), D2D1::Point2F(12.5f, 3.5f), brush.Get(), 1.f);
        context->DrawEllipse(D2D1::Ellipse(D2D1::Point2F(8.f, 8.f), 5.f, 5.f), brush.Get(), 2.f);
        context->FillEllipse(D2D1::Ellipse(D2D1::Point2F(8.f, 8.f), 3.f, 3.f), brush.Get());
        if (SUCCEEDED(factory->CreatePathGeometry(&path)) && SUCCEEDED(path->Open(&sink))) {
            sink->BeginFigure(D2D1::Point2F(2.f, 2.f), D2D1_FIGURE_BEGIN_FILLED);
            sink->AddBezier(D2D1::BezierSegment(D2D1::Point2F(10.f, 0.f), D2D1::Point2F(14.f, 6.f),
                                                D2D1::Point2F(12.f, 12.f)));
            sink->AddLine(D2D1::Point2F(3.f, 13.f));
            // Left unclosed: the fill treats the figure as closed, while the stroke leaves the
            // last side out.
            sink->EndFigure(D2D1_FIGURE_END_OPEN);
            if (SUCCEEDED(sink->Close())) {
                context->FillGeometry(path.Get(), brush.Get());
                context->DrawGeometry(path.Get(), brush.Get(), 3.f);
            }
        }
    }
    // Scaled up from 4 to 8 pixels with blending and half opacity, then drawn below at its own
    // size with nearest-neighbour sampling.
    context->DrawBitmap(picture.Get(), D2D1::RectF(0.f, 0.f, 8.f, 8.f), 0.5f,
                        D2D1_INTERPOLATION_MODE_LINEAR, nullptr, nullptr);
    context->DrawBitmap(picture.Get(), D2D1::RectF(8.f, 8.f, 12.f, 12.f), 1.f,
                        D2D1_INTERPOLATION_MODE_NEAREST_NEIGHBOR, nullptr, nullptr);
    // Text draws its glyphs as opacity masks.
    if (brush) {
        // FillOpacityMask fails unless antialiasing is aliased, so the mode is switched for this
        // call and put back after it.
        context->SetAntialiasMode(D2D1_ANTIALIAS_MODE_ALIASED);
        context->FillOpacityMask(picture.Get(), brush.Get(), D2D1_OPACITY_MASK_CONTENT_TEXT_NATURAL,
                                 D2D1::RectF(4.f, 4.f, 8.f, 8.f), D2D1::RectF(0.f, 0.f, 4.f, 4.f));
        context->SetAntialiasMode(D2D1_ANTIALIAS_MODE_PER_PRIMITIVE);
    }
    if (SUCCEEDED(context->CreateBitmapBrush(picture.Get(), &tiles)))
        context->FillRectangle(D2D1::RectF(0.f, 8.f, 16.f, 16.f), tiles.Get());
    // Linear gradients, as a stretched row of their colours. No gradient brush: once a
    // device has made one, Wine draws everything after it several times slower.
    if (SUCCEEDED(context->CreateBitmapBrush(
            picture.Get(),
            D2D1::BitmapBrushProperties(D2D1_EXTEND_MODE_CLAMP, D2D1_EXTEND_MODE_CLAMP,
                                        D2D1_BITMAP_INTERPOLATION_MODE_LINEAR),
            D2D1::BrushProperties(1.f, D2D1::Matrix3x2F(4.f, 0.f, 0.f, 1.f, 1.f, 1.f)), &row)))
        context->FillRectangle(D2D1::RectF(0.f, 0.f, 16.f, 16.f), row.Get());
    // Each pushed clip must be popped before EndDraw, or EndDraw reports an error.
    context->PopAxisAlignedClip();
    context->EndDraw();
    // And the way to the screen, into a bitmap of GDI's.
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP gdiBitmap = dc ? CreateCompatibleBitmap(dc, 16, 16) : nullptr;
    if (gdiBitmap) {
        HGDIOBJ old = SelectObject(dc, gdiBitmap);
        bitmap->show(dc, RECT{0, 0, 16, 16});
        // GDI does not delete a bitmap that is still selected, so the old one goes back first.
        SelectObject(dc, old);
        DeleteObject(gdiBitmap);
    }
    if (dc)
        DeleteDC(dc);
}


} // namespace LYRGUI
