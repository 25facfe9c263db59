#pragma once
// The composition device the composed window content is built on, as the few calls it
// makes: devices, targets, visuals, virtual surfaces, opacity animations and the
// commit. The Windows layer implements it over DirectComposition; tests over a fake.
// User-interface thread only. Objects are handed out shared; null means the call failed.
#include <cstdint>
#include <functional>
#include <memory>

#include "lyrgui/lib/affinematrix.h"
#include "lyrgui/lib/crect.h"
#include "lyrgui/lib/platform/platformfwd.h"

namespace LYRGUI::DirectComposition {

// A window handle (HWND on Windows), opaque here.
using WindowHandle = void*;

// What a surface gives while one of its rectangles is being drawn.
class ISurfaceDrawing {
public:
    // A device context drawing into the surface's backing store under that base transform.
    virtual std::shared_ptr<IPlatformGraphicsDeviceContext> createGraphicsContext(
        const AffineMatrix& baseTransform) = 0;

protected:
    ~ISurfaceDrawing() noexcept = default;
};

// Called with the drawing, the update rectangle and its offset inside the backing store;
// it draws the rectangle's content translated by (offset x - left, offset y - top).
using DrawFunction = std::function<void(ISurfaceDrawing& drawing, const CRect& rect,
                                        int32_t offsetX, int32_t offsetY)>;

class ICompositionSurface {
public:
    virtual ~ICompositionSurface() noexcept = default;
    virtual bool resize(int32_t width, int32_t height) = 0;
    // Begins drawing the rectangle, calls the function and ends; false when either fails.
    virtual bool draw(int32_t left, int32_t top, int32_t right, int32_t bottom,
                      const DrawFunction& function) = 0;
};

class ICompositionAnimation {
public:
    virtual ~ICompositionAnimation() noexcept = default;
    virtual bool reset() = 0;
    virtual bool addCubic(double beginOffset, float constant, float linear, float quadratic,
                          float cubic) = 0;
    virtual bool end(double endOffset, float endValue) = 0;
};

class ICompositionVisual {
public:
    virtual ~ICompositionVisual() noexcept = default;
    virtual bool setOffsetX(float x) = 0;
    virtual bool setOffsetY(float y) = 0;
    virtual bool setTransform(const AffineMatrix& matrix) = 0;
    // Null clears the content.
    virtual bool setContent(ICompositionSurface* surface) = 0;
    // Placed above (insertAbove) or below the reference; without one, below all
    // children (insertAbove) or above all of them.
    virtual bool addVisual(ICompositionVisual& child, bool insertAbove, ICompositionVisual* reference) = 0;
    virtual bool removeVisual(ICompositionVisual& child) = 0;
    virtual bool setOpacity(float opacity) = 0;
    virtual bool setOpacity(ICompositionAnimation& animation) = 0;
};

class ICompositionTarget {
public:
    virtual ~ICompositionTarget() noexcept = default;
    // Null clears the root.
    virtual bool setRoot(ICompositionVisual* visual) = 0;
};

class ICompositionSurfaceFactory {
public:
    virtual ~ICompositionSurfaceFactory() noexcept = default;
    // Premultiplied BGRA.
    virtual std::shared_ptr<ICompositionSurface> createVirtualSurface(int32_t width, int32_t height) = 0;
};

class ICompositionDevice {
public:
    virtual ~ICompositionDevice() noexcept = default;

    // Makes the graphics devices and the composition device, each replacing what was held.
    virtual bool init() = 0;
    // Makes a new Direct3D device and context only.
    virtual bool recreateDevice() = 0;
    virtual bool isDeviceRemoved() = 0;
    // After a loss: forgets the graphics device's bitmaps and releases the Direct3D
    // context and device and the composition device.
    virtual void releaseLostDevice() = 0;
    // The Direct2D device (ID2D1Device on Windows), opaque here.
    virtual void* getGraphicsDevice() const = 0;

    virtual std::shared_ptr<ICompositionTarget> createTargetForWindow(WindowHandle window) = 0;
    virtual std::shared_ptr<ICompositionVisual> createVisual() = 0;
    // On the current Direct2D device.
    virtual std::shared_ptr<ICompositionSurfaceFactory> createSurfaceFactory() = 0;
    virtual std::shared_ptr<ICompositionAnimation> createAnimation() = 0;
    virtual bool commit() = 0;
    // False when the size cannot be read.
    virtual bool getClientSize(WindowHandle window, int32_t& width, int32_t& height) = 0;
};

} // namespace LYRGUI::DirectComposition
