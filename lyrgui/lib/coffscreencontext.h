#pragma once
// A draw context that draws into a bitmap of its own instead of a window: made for
// a size and a scale factor, drawn into between beginDraw and endDraw, and giving
// the bitmap to draw elsewhere.
#include <functional>

#include "lyrgui/lib/cbitmap.h"
#include "lyrgui/lib/cdrawcontext.h"
#include "lyrgui/lib/sharedpointer.h"

namespace LYRGUI {

class COffscreenContext : public CDrawContext {
public:
    // Null below 1 x 1, without a device, or when the bitmap or its context cannot
    // be made. The bitmap has size x scale factor pixels and knows its scale factor.
    static SharedPointer<COffscreenContext> create(const CPoint& size, double scaleFactor = 1.);
    static SharedPointer<COffscreenContext> create(double width, double height,
                                                   double scaleFactor = 1.)
    {
        return create(CPoint(width, height), scaleFactor);
    }
    // Over a device context drawing into the platform bitmap.
    static SharedPointer<COffscreenContext> create(const PlatformDeviceContextPtr& device,
                                                   const CRect& surfaceRect,
                                                   const SharedPointer<IPlatformBitmap>& bitmap);

    // No bitmap and no device.
    explicit COffscreenContext(const CRect& surfaceRect);
    // No device; the surface is the bitmap's size.
    explicit COffscreenContext(CBitmap* bitmap);
    COffscreenContext(const PlatformDeviceContextPtr& device, const CRect& surfaceRect,
                      const SharedPointer<IPlatformBitmap>& bitmap);
    ~COffscreenContext() noexcept override;

    // The bitmap's size in user units; 0 without a bitmap.
    double getWidth() const;
    double getHeight() const;
    CBitmap* getBitmap() const { return bitmap; }

    // Draws the bitmap into the target at full opacity; nothing without one.
    void copyFrom(CDrawContext* target, const CRect& destRect, const CPoint& srcOffset = CPoint());

private:
    SharedPointer<CBitmap> bitmap;
};

// Renders through the draw function into a new bitmap; null (and the function not
// called) when no context can be made. The function is dropped on every path.
SharedPointer<CBitmap> renderBitmapOffscreen(
    const CPoint& size, double scaleFactor,
    std::function<void(COffscreenContext& context)> drawFunction);

} // namespace LYRGUI
