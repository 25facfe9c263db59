#pragma once
// A device context drawing into a D2DBitmap: each finished pass copies the drawn
// pixels back into the bitmap's own pixel store.
#include "lyrgui/lib/platform/win32/direct2d/d2dbitmap.h"
#include "lyrgui/lib/platform/win32/direct2d/d2dgraphicscontext.h"

namespace LYRGUI {

class D2DBitmapDeviceContext : public D2DGraphicsDeviceContext {
public:
    D2DBitmapDeviceContext(std::shared_ptr<const D2DGraphicsDevice> device, D2DBitmap* bitmap,
                           ID2D1DeviceContext* context, const AffineMatrix& globalTransform);
    ~D2DBitmapDeviceContext() noexcept override;

    // False when the pass or the copy-back fails; the bitmap then keeps its pixels.
    bool endDraw() override;

private:
    bool copyBack();

    SharedPointer<D2DBitmap> bitmap;
};

} // namespace LYRGUI
