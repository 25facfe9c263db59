#pragma once
// A view layer without a compositor: it logs what its view asks of it and keeps the
// delegate, so that tests can make the layer draw.
#include <string>
#include <vector>

#include "lyrgui/lib/platform/iplatformviewlayer.h"

namespace LYRGUI::TestPlatform {

class RecordingViewLayer : public IPlatformViewLayer {
public:
    RecordingViewLayer(IPlatformViewLayerDelegate* drawDelegate, IPlatformViewLayer* parentLayer)
        : drawDelegate(drawDelegate), parentLayer(parentLayer)
    {
    }

    void invalidRect(const CRect& size) override;
    void setSize(const CRect& size) override;
    void setZIndex(uint32_t zIndex) override;
    void setAlpha(float alpha) override;
    void onScaleFactorChanged(double newScaleFactor) override;

    IPlatformViewLayerDelegate* getDelegate() const { return drawDelegate; }
    IPlatformViewLayer* getParentLayer() const { return parentLayer; }
    const std::vector<std::string>& calls() const { return log; }
    const std::vector<CRect>& invalidRects() const { return invalidated; }
    void clearRecords();

    // The last values set; size (0,0,0,0), z-index 0, alpha 1 and scale 1 until then.
    CRect size;
    uint32_t zIndex{0};
    float alpha{1.f};
    double scaleFactor{1.};

private:
    IPlatformViewLayerDelegate* drawDelegate;
    IPlatformViewLayer* parentLayer;
    std::vector<std::string> log;
    std::vector<CRect> invalidated;
};

} // namespace LYRGUI::TestPlatform
