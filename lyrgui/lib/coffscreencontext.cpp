/*
 * Builds draw contexts whose target is a bitmap, and renders into such a bitmap through a
 * callback. The create that takes a size checks the request, makes a platform bitmap and then a
 * device context over it, and passes both on to the create whose constructor wraps the platform
 * bitmap in a CBitmap. renderBitmapOffscreen runs the full sequence: create, beginDraw, the
 * callback, endDraw, and only then takes the bitmap out.
 */
#include "lyrgui/lib/coffscreencontext.h"

#include <cmath>
#include <utility>

#include "lyrgui/lib/platform/iplatformfactory.h"
#include "lyrgui/lib/platform/platformfactory.h"

namespace LYRGUI {
namespace {

// Pixel sizes a platform bitmap can have at all; anything else is refused before
// it reaches the platform.
bool isPixelExtent(double v) { return std::isfinite(v) && v >= 1. && v <= 2147483647.; }

} // namespace

SharedPointer<COffscreenContext> COffscreenContext::create(const CPoint& size, double scaleFactor)
{
    // The negated comparisons also refuse NaN, which a plain test for less than 1 would let
    // through.
    if (!(size.x >= 1.) || !(size.y >= 1.))
        return nullptr;
    // The scaled size is tested as well: 10 x 10 at scale 0.05 gives half a pixel and is refused,
    // although the size alone passed.
    if (!(scaleFactor > 0.) || !isPixelExtent(size.x * scaleFactor) ||
        !isPixelExtent(size.y * scaleFactor))
        return nullptr;
    IPlatformFactory* factory = getPlatformFactory();
    if (!factory)
        return nullptr;
    auto device = factory->getGraphicsDeviceFactory().getDeviceForScreen(0);
    if (!device)
        return nullptr;
    const CPoint pixelSize(size.x * scaleFactor, size.y * scaleFactor);
    auto platformBitmap = factory->createBitmapWithSize(pixelSize);
    if (!platformBitmap)
        return nullptr;
    // Must come before the final create, because the constructor reads the scale factor back from
    // this bitmap.
    platformBitmap->setScaleFactor(scaleFactor);
    auto deviceContext = device->createBitmapContext(platformBitmap);
    if (!deviceContext)
        return nullptr;
    // The surface is given in pixels: 100 x 50 at scale 2 becomes a 200 x 100 rectangle.
    return create(deviceContext, CRect(0., 0., pixelSize.x, pixelSize.y), platformBitmap);
}

SharedPointer<COffscreenContext> COffscreenContext::create(
    const PlatformDeviceContextPtr& device, const CRect& surfaceRect,
    const SharedPointer<IPlatformBitmap>& bitmap)
{
    return SharedPointer<COffscreenContext>::adopt(
        new COffscreenContext(device, surfaceRect, bitmap));
}

COffscreenContext::COffscreenContext(const CRect& surfaceRect) : CDrawContext(surfaceRect) {}

COffscreenContext::COffscreenContext(CBitmap* bitmap)
    : CDrawContext(CRect(0., 0., bitmap ? bitmap->getWidth() : 0.,
                         bitmap ? bitmap->getHeight() : 0.)),
      bitmap(bitmap)
{
}

COffscreenContext::COffscreenContext(const PlatformDeviceContextPtr& device,
                                     const CRect& surfaceRect,
                                     const SharedPointer<IPlatformBitmap>& platformBitmap)
    : CDrawContext(device, surfaceRect, platformBitmap ? platformBitmap->getScaleFactor() : 1.)
{
    if (platformBitmap)
        bitmap = SharedPointer<CBitmap>::adopt(new CBitmap(platformBitmap));
}

COffscreenContext::~COffscreenContext() noexcept { bitmap = nullptr; }

double COffscreenContext::getWidth() const { return bitmap ? bitmap->getWidth() : 0.; }

double COffscreenContext::getHeight() const { return bitmap ? bitmap->getHeight() : 0.; }

void COffscreenContext::copyFrom(CDrawContext* target, const CRect& destRect,
                                 const CPoint& srcOffset)
{
    if (bitmap && target)
        target->drawBitmap(bitmap, destRect, srcOffset, 1.f);
}

SharedPointer<CBitmap> renderBitmapOffscreen(
    const CPoint& size, double scaleFactor,
    std::function<void(COffscreenContext& context)> drawFunction)
{
    // Dropped on leaving, whichever way: what it captured goes with it.
    const auto function = std::move(drawFunction);
    auto context = COffscreenContext::create(size, scaleFactor);
    if (!context)
        return nullptr;
    context->beginDraw();
    if (function)
        function(*context);
    context->endDraw();
    // A counted reference of its own, taken before the context is released, keeps the bitmap alive
    // when the context's destructor drops its hold.
    SharedPointer<CBitmap> result(context->getBitmap());
    context = nullptr;
    return result;
}

} // namespace LYRGUI
