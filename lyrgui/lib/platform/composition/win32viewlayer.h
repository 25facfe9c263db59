#pragma once
// A view layer drawn into its own composed child visual: it collects invalid
// rectangles, draws them at most about once per 16 ms from a timer (or when the frame
// paints) and asks its delegate to draw the content; the compositor places, stacks and
// fades it without redrawing the window. User-interface thread only.
#include <cstdint>
#include <functional>
#include <memory>

#include "lyrgui/lib/invalidrectlist.h"
#include "lyrgui/lib/platform/composition/directcomposition.h"
#include "lyrgui/lib/platform/iplatformtimer.h"
#include "lyrgui/lib/platform/iplatformviewlayer.h"
#include "lyrgui/lib/sharedpointer.h"

namespace LYRGUI {

class Win32ViewLayer : public IPlatformViewLayer, public IPlatformTimerCallback {
public:
    using DestroyFunction = std::function<void(Win32ViewLayer*)>;

    // The delegate is not owned; the function is called when the layer goes.
    Win32ViewLayer(std::shared_ptr<DirectComposition::IVisual> visual, IPlatformViewLayerDelegate* drawDelegate,
                   DestroyFunction onDestroy);
    ~Win32ViewLayer() noexcept override;

    void invalidRect(const CRect& size) override;
    void setSize(const CRect& size) override;
    void setZIndex(uint32_t zIndex) override;
    void setAlpha(float alpha) override;
    void onScaleFactorChanged(double newScaleFactor) override;

    // Draws the pending rectangles now; the frame commits afterwards. False when none.
    bool drawInvalidRects();
    void fire() override;

    const std::shared_ptr<DirectComposition::IVisual>& getVisual() const { return visual; }
    const CRect& getViewSize() const { return viewSize; }
    const InvalidRectList& getInvalidRects() const { return invalidRects; }
    bool hasPendingTimer() const { return static_cast<bool>(timer); }

private:
    void scheduleRedraw();
    void drawRects();
    void drawRect(DirectComposition::ISurfaceDrawing& drawing, const CRect& rect, int32_t offsetX,
                  int32_t offsetY);

    std::shared_ptr<DirectComposition::IVisual> visual;
    DestroyFunction onDestroy;
    IPlatformViewLayerDelegate* drawDelegate;
    CRect viewSize;
    uint64_t lastDrawTime{0};
    InvalidRectList invalidRects;
    SharedPointer<IPlatformTimer> timer;
};

} // namespace LYRGUI
