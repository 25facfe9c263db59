/*
 * Lets drawing go into a bitmap and then brings the result back to where the CPU can reach it. The
 * base class runs the pass on the Direct2D target; endDraw ends that pass first and then calls
 * copyBack, which goes through a second, readable bitmap into the locked pixel store.
 */
#include "lyrgui/lib/platform/win32/direct2d/d2dbitmapdevicecontext.h"

#include <cstring>

namespace LYRGUI {

D2DBitmapDeviceContext::D2DBitmapDeviceContext(std::shared_ptr<const D2DGraphicsDevice> device,
                                               D2DBitmap* bitmap, ID2D1DeviceContext* context,
                                               const AffineMatrix& globalTransform)
    : D2DGraphicsDeviceContext(std::move(device), context, globalTransform), bitmap(bitmap)
{
}

D2DBitmapDeviceContext::~D2DBitmapDeviceContext() noexcept
{
    // An unfinished pass ends without a copy-back.
    endDrawPass();
}

bool D2DBitmapDeviceContext::endDraw()
{
    // Direct2D batches drawing until the pass ends, so the target is read after this. A failed
    // pass copies nothing.
    if (!D2DGraphicsDeviceContext::endDraw())
        return false;
    return copyBack();
}

bool D2DBitmapDeviceContext::copyBack()
{
    ID2D1DeviceContext* context = getD2DContext();
    if (!context || !bitmap)
        return false;
    ComPtr<ID2D1Image> targetImage;
    context->GetTarget(&targetImage);
    ComPtr<ID2D1Bitmap1> target;
    if (!targetImage || FAILED(targetImage.As(&target)))
        return false;
    // Every return of false in this method comes before the first write to this address, so a
    // failure leaves the stored pixels as they were.
    SharedPointer<IPlatformBitmapPixelAccess> access = bitmap->lockPixels(true);
    if (!access || !access->getAddress())
        return false;
    const auto width = static_cast<UINT32>(bitmap->getSize().x);
    const auto height = static_cast<UINT32>(bitmap->getSize().y);
    const uint32_t bytesPerRow = access->getBytesPerRow();

    D2D1_BITMAP_PROPERTIES1 props = {};
    props.pixelFormat = D2D1::PixelFormat(DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED);
    props.dpiX = 96.f;
    props.dpiY = 96.f;
    // Direct2D allows CPU_READ only together with CANNOT_DRAW, so the drawing target itself cannot
    // be mapped and this staging copy is needed.
    props.bitmapOptions = static_cast<D2D1_BITMAP_OPTIONS>(D2D1_BITMAP_OPTIONS_CANNOT_DRAW |
                                                           D2D1_BITMAP_OPTIONS_CPU_READ);
    ComPtr<ID2D1Bitmap1> readable;
    if (FAILED(context->CreateBitmap(D2D1::SizeU(width, height), nullptr, bytesPerRow, &props,
                                     &readable)))
        return false;
    const D2D1_POINT_2U origin{0, 0};
    const D2D1_RECT_U source{0, 0, width, height};
    if (FAILED(readable->CopyFromBitmap(&origin, target.Get(), &source)))
        return false;
    D2D1_MAPPED_RECT mapped;
    if (FAILED(readable->Map(D2D1_MAP_OPTIONS_READ, &mapped)))
        return false;
    uint8_t* destination = access->getAddress();
    if (mapped.pitch == bytesPerRow) {
        std::memcpy(destination, mapped.bits, static_cast<size_t>(mapped.pitch) * height);
    } else {
        // The mapped rows may be padded. With 400 bytes a row here and a mapped pitch of 512, each
        // row copies 400 bytes, and row 2 goes from offset 1024 to offset 800.
        const size_t rowBytes = std::min<size_t>(bytesPerRow, mapped.pitch);
        for (UINT32 r = 0; r < height; ++r)
            std::memcpy(destination + static_cast<size_t>(r) * bytesPerRow,
                        mapped.bits + static_cast<size_t>(r) * mapped.pitch, rowBytes);
    }
    readable->Unmap();
    return true;
}

} // namespace LYRGUI
