#pragma once
// Composed window content: a root visual per window whose virtual surface holds the
// frame's drawing, and child visuals with surfaces of their own for the view layers.
// Rectangles are drawn straight into the surfaces and a commit publishes them. The
// factory recovers from a lost device (one failed commit, one recovery, the answer
// false so that the caller redraws everything) and can overlay fading rectangles over
// every redrawn area. The platform factory owns the one factory, which outlives every
// visual; a frame owns its root, a view layer its child. User-interface thread only.
#include <cstdint>
#include <memory>

#include "lyrgui/lib/platform/composition/compositiondevice.h"

namespace LYRGUI::DirectComposition {

class IVisual {
public:
    virtual bool setPosition(int32_t x, int32_t y) = 0;
    virtual bool resize(int32_t width, int32_t height) = 0;
    virtual bool update(const CRect& rect, const DrawFunction& drawFunction) = 0;
    virtual bool setOpacity(float opacity) = 0;
    // False after a failed commit: the device was rebuilt and everything must be drawn again.
    virtual bool commit() = 0;
    virtual bool setZIndex(int32_t zIndex) = 0;
    virtual ~IVisual() noexcept = default;
};

struct FactoryImpl;

class Factory {
public:
    // None when the device cannot be made.
    static std::unique_ptr<Factory> create(std::unique_ptr<ICompositionDevice> device);
    ~Factory() noexcept;

    std::shared_ptr<IVisual> createVisualForHWND(WindowHandle window);
    // Null when the parent is not one of ours or has no root.
    std::shared_ptr<IVisual> createChildVisual(const std::shared_ptr<IVisual>& parent, int32_t width,
                                               int32_t height);
    static void removeVisualFromParent(const std::shared_ptr<IVisual>& visual);
    // The Direct2D device the surfaces draw with, opaque here.
    void* getDevice() const;

    void setShowRedrawAreas(bool state);
    bool getShowRedrawAreas() const;

    bool init();
    bool recreateDevice();
    // Recovers as a failed commit does when the device reports itself removed.
    void checkDevice();
    bool commit();

    ICompositionDevice& getCompositionDevice() const;

private:
    explicit Factory(std::unique_ptr<FactoryImpl> impl);
    std::unique_ptr<FactoryImpl> impl;
};

} // namespace LYRGUI::DirectComposition
