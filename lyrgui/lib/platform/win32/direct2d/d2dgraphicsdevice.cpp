/*
 * Manages the Direct2D devices in use and what is made on them: drawing contexts for bitmaps and a
 * small store of gradient colour strips. The factory lists devices by their ID2D1Device pointer,
 * and removing one also clears its entries in the bitmap cache and its strips. Strips are looked
 * up by their stops and direction under a mutex, and built outside it. Two process-wide counters
 * let tests simulate lost or refused devices; a drawing pass reports its result through
 * passResult, which turns such a loss into Direct2D's own error code.
 */
#include "lyrgui/lib/platform/win32/direct2d/d2dgraphicsdevice.h"

#include <algorithm>

#include "lyrgui/lib/platform/win32/direct2d/d2dbitmap.h"
#include "lyrgui/lib/platform/win32/direct2d/d2dbitmapcache.h"
#include "lyrgui/lib/platform/win32/direct2d/d2dbitmapdevicecontext.h"
#include "lyrgui/lib/platform/common/gradientstrip.h"

namespace LYRGUI {

namespace {

// Fills share a few gradients; a row past these is made again when next drawn.
constexpr size_t kKeptGradientRows = 32;

// Shared by all devices. Both counts stay at zero unless a test sets them, and then takeOne
// reports false.
std::atomic<int32_t> gDrawingDevicesToLose{0};
std::atomic<int32_t> gNewDevicesToRefuse{0};

// Takes one from a test's count; false when none is left.
bool takeOne(std::atomic<int32_t>& count)
{
    // A failed exchange reloads n, so the test for a positive count is repeated and the count
    // cannot drop below zero. If two threads compete for a count of 1, one gets true and the other
    // reloads 0 and gets false.
    int32_t n = count.load(std::memory_order_relaxed);
    while (n > 0 && !count.compare_exchange_weak(n, n - 1))
        ;
    return n > 0;
}

bool sameStops(const std::vector<D2D1_GRADIENT_STOP>& a, const std::vector<D2D1_GRADIENT_STOP>& b)
{
    // Compares exactly, without tolerance. The form with both end iterators makes lists of
    // different lengths unequal instead of reading past the shorter one.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const D2D1_GRADIENT_STOP& x, const D2D1_GRADIENT_STOP& y) {
        return x.position == y.position && x.color.r == y.color.r && x.color.g == y.color.g &&
               x.color.b == y.color.b && x.color.a == y.color.a;
    });
}

} // namespace

ComPtr<ID2D1Bitmap> makeGradientRow(const std::vector<D2D1_GRADIENT_STOP>& stops, bool column,
                                    ID2D1RenderTarget* renderTarget)
{
    if (!renderTarget)
        return nullptr;
    std::vector<GradientStripStop> row;
    for (const D2D1_GRADIENT_STOP& s : stops)
        row.push_back({s.position, s.color.r, s.color.g, s.color.b, s.color.a});
    const std::vector<uint32_t> pixels = makeGradientStrip(std::move(row), kGradientRowLength);
    const D2D1_BITMAP_PROPERTIES props =
        D2D1::BitmapProperties(D2D1::PixelFormat(DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED), 96.f, 96.f);
    ComPtr<ID2D1Bitmap> bitmap;
    const D2D1_SIZE_U size = column ? D2D1::SizeU(1, kGradientRowLength) : D2D1::SizeU(kGradientRowLength, 1);
    // The pitch is the bytes from one line to the next: 4 for a column, whose lines hold one
    // pixel, and 256 * 4 = 1024 for a row.
    const UINT32 pitch = column ? sizeof(uint32_t) : kGradientRowLength * sizeof(uint32_t);
    if (FAILED(renderTarget->CreateBitmap(size, pixels.data(), pitch, props, &bitmap)))
        return nullptr;
    return bitmap;
}

ComPtr<ID2D1Bitmap> D2DGraphicsDevice::gradientRow(const std::vector<D2D1_GRADIENT_STOP>& stops, bool column,
                                                   ID2D1RenderTarget* renderTarget) const
{
    {
        const std::lock_guard<std::mutex> lock(rowsMutex);
        for (const GradientRow& kept : rows)
            if (kept.column == column && sameStops(kept.stops, stops))
                return kept.bitmap;
    }
    // Made without holding the lock, so other threads can still look up rows meanwhile. A failure
    // is not stored, and the next fill tries again.
    ComPtr<ID2D1Bitmap> bitmap = makeGradientRow(stops, column, renderTarget);
    if (!bitmap)
        return nullptr;
    const std::lock_guard<std::mutex> lock(rowsMutex);
    // Drops the row added first, as a hit does not move an entry. A caller still holding the
    // dropped bitmap keeps it alive through its own reference.
    if (rows.size() >= kKeptGradientRows)
        rows.erase(rows.begin());
    rows.push_back({stops, column, bitmap});
    return bitmap;
}

void D2DGraphicsDevice::loseNextDrawingDevice() { loseDrawingDevices(1); }

// Replaces the count instead of adding to it; a negative number means none.
void D2DGraphicsDevice::loseDrawingDevices(int32_t passes) { gDrawingDevicesToLose = std::max(passes, 0); }

void D2DGraphicsDevice::refuseNewDevices(int32_t count) { gNewDevicesToRefuse = std::max(count, 0); }

bool D2DGraphicsDevice::refusesNewDevice() { return takeOne(gNewDevicesToRefuse); }

HRESULT D2DGraphicsDevice::passResult(HRESULT endDrawResult) const
{
    // The order matters: a device already lost does not use up the count. With a count of 2, the
    // first pass loses device A, later passes on A leave 1, and the first pass on a new device B
    // takes the last.
    if (!isLost() && takeOne(gDrawingDevicesToLose))
        lost = true;
    return isLost() ? D2DERR_RECREATE_TARGET : endDrawResult;
}

void D2DGraphicsDevice::releaseGradientRows() const
{
    // Declared before the lock, so it is destroyed after it: the bitmaps are released once the
    // mutex is free.
    std::vector<GradientRow> released;
    const std::lock_guard<std::mutex> lock(rowsMutex);
    released.swap(rows);
}

std::shared_ptr<IPlatformGraphicsDeviceContext> D2DGraphicsDevice::createBitmapContext(
    const SharedPointer<IPlatformBitmap>& bitmap) const
{
    auto* d2dBitmap = dynamic_cast<D2DBitmap*>(bitmap.get());
    if (!d2dBitmap || !d2dBitmap->getSource())
        return nullptr;
    ComPtr<ID2D1DeviceContext> context;
    if (FAILED(device->CreateDeviceContext(D2D1_DEVICE_CONTEXT_OPTIONS_NONE, &context)))
        return nullptr;
    // Its pixels are about to change.
    D2DBitmapCache::removeBitmap(d2dBitmap);
    // At 96 dpi one drawing unit is one pixel, so the scale set below is the only scaling.
    D2D1_BITMAP_PROPERTIES1 props = {};
    props.pixelFormat = D2D1::PixelFormat(DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED);
    props.dpiX = 96.f;
    props.dpiY = 96.f;
    // CANNOT_DRAW means this bitmap serves only as a target and cannot itself be drawn as a
    // source.
    props.bitmapOptions = static_cast<D2D1_BITMAP_OPTIONS>(D2D1_BITMAP_OPTIONS_TARGET |
                                                           D2D1_BITMAP_OPTIONS_CANNOT_DRAW);
    ComPtr<ID2D1Bitmap1> target;
    if (FAILED(context->CreateBitmapFromWicBitmap(d2dBitmap->getSource(), &props, &target)))
        return nullptr;
    context->SetTarget(target.Get());
    const auto scale = static_cast<float>(d2dBitmap->getScaleFactor());
    // Lets callers draw in points: at scale factor 2, the point (10, 10) lands on pixel (20, 20).
    context->SetTransform(D2D1::Matrix3x2F::Scale(scale, scale));
    // The context shares ownership of the device, so the device must itself be held by a
    // shared_ptr or shared_from_this throws.
    return std::make_shared<D2DBitmapDeviceContext>(shared_from_this(), d2dBitmap, context.Get(),
                                                    AffineMatrix());
}

std::shared_ptr<IPlatformGraphicsDevice> D2DGraphicsDeviceFactory::getDeviceForScreen(
    PlatformScreenId) const
{
    if (devices.empty())
        return nullptr;
    return devices.front();
}

void D2DGraphicsDeviceFactory::addDevice(const std::shared_ptr<D2DGraphicsDevice>& device)
{
    // Null is ignored, but a device added twice is listed twice.
    if (device)
        devices.push_back(device);
}

std::shared_ptr<D2DGraphicsDevice> D2DGraphicsDeviceFactory::findDevice(ID2D1Device* d2dDevice) const
{
    for (const auto& device : devices)
        if (device->getD2DDevice() == d2dDevice)
            return device;
    return nullptr;
}

void D2DGraphicsDeviceFactory::removeDevice(ID2D1Device* d2dDevice)
{
    // A device let go keeps nothing made on it: frames still holding it draw on a new one.
    D2DBitmapCache::removeDevice(d2dDevice);
    auto it = std::find_if(devices.begin(), devices.end(),
                           [&](const auto& d) { return d->getD2DDevice() == d2dDevice; });
    // The rows are released explicitly because a context may still own the device after it leaves
    // the list.
    if (it != devices.end()) {
        (*it)->releaseGradientRows();
        devices.erase(it);
    }
}

} // namespace LYRGUI
