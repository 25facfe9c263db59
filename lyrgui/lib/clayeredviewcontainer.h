#pragma once
// A container whose children draw into a platform view layer of their own, when the
// platform frame can make one: the compositor then places, stacks and fades it, so
// moving or fading the container redraws nothing underneath. Without a layer it is
// a plain view container.
#include <cstdint>
#include <memory>

#include "lyrgui/lib/cviewcontainer.h"
#include "lyrgui/lib/frameobservers.h"
#include "lyrgui/lib/iviewcontainerlistener.h"
#include "lyrgui/lib/platform/iplatformviewlayer.h"

namespace LYRGUI {

class CLayeredViewContainer : public CViewContainer,
                              public IPlatformViewLayerDelegate,
                              public ViewContainerListenerAdapter,
                              public IScaleFactorChangedListener {
public:
    explicit CLayeredViewContainer(const CRect& size = CRect());
    ~CLayeredViewContainer() noexcept override;

    void setZIndex(uint32_t zIndex);
    uint32_t getZIndex() const { return zIndex; }
    // Null while detached or when the platform made none.
    IPlatformViewLayer* getPlatformLayer() const { return layer.get(); }

    void drawUpdateRect(CDrawContext* context, const CRect& updateRect) override;
    void invalidateRect(const CRect& rect) override;
    void invalid() override;
    void setViewRect(const CRect& rect, bool invalidate = true) override;
    void onParentSizeChanged() override;
    void setAlpha(float alpha) override;
    bool onRemoved(CView* parent) override;
    bool onAttached(CView* parent) override;

    // --- IPlatformViewLayerDelegate ---
    void drawViewLayerRects(const std::shared_ptr<IPlatformGraphicsDeviceContext>& context,
                            double scaleFactor, const std::vector<CRect>& rects) override;
    // --- IViewContainerListener: an ancestor's transform ---
    void onTransformChanged(CViewContainer* container) override;
    // --- IScaleFactorChangedListener ---
    void onScaleFactorChanged(CFrame* frame, double newScaleFactor) override;

private:
    void updateLayerSize();
    // The own transform (when asked for), the ancestors' below the frame, then the
    // frame's.
    AffineMatrix getLayerTransform(bool includeOwn = true) const;
    void registerWithAncestors(bool state);

    // Where this container stands in the relays of its ancestors and its frame.
    struct Memberships;
    std::unique_ptr<Memberships> memberships;
    SharedPointer<IPlatformViewLayer> layer;
    CLayeredViewContainer* parentLayerView{nullptr};
    uint32_t zIndex{0};
};

} // namespace LYRGUI
