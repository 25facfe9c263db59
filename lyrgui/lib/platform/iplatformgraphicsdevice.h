#pragma once
// The graphics device seam: a device factory hands out devices, a device makes
// bitmap contexts, and a device context draws. Device contexts, devices and path
// factories are shared through std::shared_ptr.
#include <memory>

#include "lyrgui/lib/affinematrix.h"
#include "lyrgui/lib/ccolor.h"
#include "lyrgui/lib/crect.h"
#include "lyrgui/lib/linestyle.h"
#include "lyrgui/lib/ninepartoffsets.h"
#include "lyrgui/lib/platform/platformfwd.h"
#include "lyrgui/lib/sharedpointer.h"

namespace LYRGUI {

class IPlatformGraphicsDeviceContextBitmapExt {
public:
    virtual ~IPlatformGraphicsDeviceContextBitmapExt() noexcept = default;
    // Each answers whether it drew; on false the draw context draws the parts itself.
    virtual bool drawBitmapNinePartTiled(IPlatformBitmap& bitmap, const CRect& dest,
                                         const NinePartOffsets& offsets, double alpha,
                                         BitmapQuality quality) = 0;
    virtual bool fillRectWithBitmap(IPlatformBitmap& bitmap, const CRect& srcRect,
                                    const CRect& dstRect, double alpha,
                                    BitmapQuality quality) = 0;
};

// Keeps its own drawing state (transform, clip, colours, alpha, line style) and its
// own saved-state stack. Strokes use the frame colour, line width and line style;
// fills the fill colour; both are scaled by the global alpha.
class IPlatformGraphicsDeviceContext {
public:
    virtual ~IPlatformGraphicsDeviceContext() noexcept = default;

    virtual const IPlatformGraphicsDevice& getDevice() const = 0;
    virtual std::shared_ptr<IPlatformGraphicsPathFactory> getGraphicsPathFactory() const = 0;

    virtual bool beginDraw() = 0;
    virtual bool endDraw() = 0;

    virtual bool drawLine(LineSegment line) = 0;
    virtual bool drawLines(const LineSegments& lines) = 0;
    virtual bool drawPolygon(const PolygonPoints& polygon, DeviceDrawStyle style) = 0;
    virtual bool drawRect(const CRect& rect, DeviceDrawStyle style) = 0;
    // Angles in degrees.
    virtual bool drawArc(const CRect& rect, double startAngle, double endAngle,
                         DeviceDrawStyle style) = 0;
    virtual bool drawEllipse(const CRect& rect, DeviceDrawStyle style) = 0;
    // May answer false; the draw context then fills a 1 x 1 rectangle itself.
    virtual bool drawPoint(const CPoint& point, const CColor& color) = 0;
    // offset: the point of the bitmap, in bitmap units, that lands on dest's top-left.
    virtual bool drawBitmap(IPlatformBitmap& bitmap, const CRect& dest, const CPoint& offset,
                            double alpha, BitmapQuality quality) = 0;
    virtual bool clearRect(const CRect& rect) = 0;
    virtual bool drawGraphicsPath(IPlatformGraphicsPath& path, DevicePathDrawMode mode,
                                  const AffineMatrix* transformation) = 0;
    virtual bool fillLinearGradient(IPlatformGraphicsPath& path, const IPlatformGradient& gradient,
                                    const CPoint& startPoint, const CPoint& endPoint, bool evenOdd,
                                    const AffineMatrix* transformation) = 0;
    virtual bool fillRadialGradient(IPlatformGraphicsPath& path, const IPlatformGradient& gradient,
                                    const CPoint& center, double radius,
                                    const CPoint& originOffset, bool evenOdd,
                                    const AffineMatrix* transformation) = 0;

    virtual void saveGlobalState() = 0;
    virtual void restoreGlobalState() = 0;

    virtual void setLineStyle(const LineStyle& style) = 0;
    virtual void setLineWidth(double width) = 0;
    // Below 0x10000000 the device aligns the geometry it draws to device pixels.
    virtual void setDrawMode(int32_t mode) = 0;
    // In device coordinates.
    virtual void setClipRect(const CRect& clip) = 0;
    virtual void setFillColor(const CColor& color) = 0;
    virtual void setFrameColor(const CColor& color) = 0;
    virtual void setGlobalAlpha(double alpha) = 0;
    // The full current transform.
    virtual void setTransformMatrix(const AffineMatrix& matrix) = 0;

    // The bitmap extension, or null.
    virtual IPlatformGraphicsDeviceContextBitmapExt* asBitmapExt() = 0;
};

class IPlatformGraphicsDevice {
public:
    virtual ~IPlatformGraphicsDevice() noexcept = default;
    // A context drawing into the bitmap, in its logical units; null on failure.
    virtual std::shared_ptr<IPlatformGraphicsDeviceContext> createBitmapContext(
        const SharedPointer<IPlatformBitmap>& bitmap) const = 0;
};

class IPlatformGraphicsDeviceFactory {
public:
    virtual ~IPlatformGraphicsDeviceFactory() noexcept = default;
    // Null when there is no device.
    virtual std::shared_ptr<IPlatformGraphicsDevice> getDeviceForScreen(
        PlatformScreenId screen) const = 0;
};

} // namespace LYRGUI
