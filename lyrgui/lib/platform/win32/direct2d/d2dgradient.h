#pragma once
// The platform gradient: the common colour stops, turned into a Direct2D stop
// collection for the render target that draws them.
#include <d2d1.h>

#include "lyrgui/lib/platform/platformgradientbase.h"
#include "lyrgui/lib/platform/win32/win32support.h"

namespace LYRGUI {

class D2DGradient : public PlatformGradientBase {
public:
    ~D2DGradient() noexcept override = default;

    // Stops in map order, alpha scaled by the global alpha; null on failure.
    ComPtr<ID2D1GradientStopCollection> createGradientStopCollection(
        ID2D1RenderTarget* renderTarget, double globalAlpha) const;
    // The stops as handed to Direct2D.
    std::vector<D2D1_GRADIENT_STOP> makeGradientStops(double globalAlpha) const;
};

} // namespace LYRGUI
