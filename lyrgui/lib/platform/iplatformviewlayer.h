#pragma once
// A separately composed layer of a frame window, and the delegate that draws it.
#include <cstdint>
#include <memory>
#include <vector>

#include "lyrgui/lib/crect.h"
#include "lyrgui/lib/ireference.h"
#include "lyrgui/lib/platform/platformfwd.h"

namespace LYRGUI {

class IPlatformViewLayerDelegate {
public:
    virtual ~IPlatformViewLayerDelegate() noexcept = default;
    virtual void drawViewLayerRects(const std::shared_ptr<IPlatformGraphicsDeviceContext>& context,
                                    double scaleFactor, const std::vector<CRect>& rects) = 0;
};

class IPlatformViewLayer : public AtomicReferenceCounted {
public:
    // In layer coordinates.
    virtual void invalidRect(const CRect& size) = 0;
    // In window coordinates, relative to the parent layer when nested.
    virtual void setSize(const CRect& size) = 0;
    virtual void setZIndex(uint32_t zIndex) = 0;
    virtual void setAlpha(float alpha) = 0;
    virtual void onScaleFactorChanged(double newScaleFactor) = 0;
};

} // namespace LYRGUI
