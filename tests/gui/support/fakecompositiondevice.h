#pragma once
// A composition device without a compositor: it keeps the visual tree it is told to
// build (children bottom to top), records surface draws and commits, and can fail its
// commits or report its device removed.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "lyrgui/lib/platform/composition/compositiondevice.h"
#include "tests/gui/support/recordingdevicecontext.h"

namespace LYRGUI::TestPlatform {

class FakeCompositionSurface;

class FakeCompositionVisual : public DirectComposition::ICompositionVisual {
public:
    explicit FakeCompositionVisual(int id) : id(id) {}
    bool setOffsetX(float x) override { offsetX = x; return true; }
    bool setOffsetY(float y) override { offsetY = y; return true; }
    bool setTransform(const AffineMatrix& matrix) override { transform = matrix; return true; }
    bool setContent(DirectComposition::ICompositionSurface* surface) override;
    bool addVisual(DirectComposition::ICompositionVisual& child, bool insertAbove,
                   DirectComposition::ICompositionVisual* reference) override;
    bool removeVisual(DirectComposition::ICompositionVisual& child) override;
    bool setOpacity(float value) override { opacity = value; return true; }
    bool setOpacity(DirectComposition::ICompositionAnimation&) override { ++animations; return true; }

    int id;
    float offsetX{0.f};
    float offsetY{0.f};
    AffineMatrix transform;
    float opacity{1.f};
    int animations{0};
    FakeCompositionSurface* content{nullptr};
    // Bottom to top.
    std::vector<FakeCompositionVisual*> children;
};

class FakeCompositionSurface : public DirectComposition::ICompositionSurface {
public:
    FakeCompositionSurface(int32_t width, int32_t height) : width(width), height(height) {}
    bool resize(int32_t w, int32_t h) override;
    bool draw(int32_t left, int32_t top, int32_t right, int32_t bottom,
              const DirectComposition::DrawFunction& function) override;

    int32_t width;
    int32_t height;
    std::vector<CRect> draws;
    // Base transforms of the contexts the draw functions made.
    std::vector<AffineMatrix> transforms;
    std::vector<std::shared_ptr<RecordingDeviceContext>> contexts;
    bool failDraws{false};
    // Where drawing starts inside the backing store.
    static constexpr int32_t kOffsetX = 100;
    static constexpr int32_t kOffsetY = 200;
};

class FakeCompositionTarget : public DirectComposition::ICompositionTarget {
public:
    bool setRoot(DirectComposition::ICompositionVisual* visual) override
    {
        root = static_cast<FakeCompositionVisual*>(visual);
        return true;
    }
    FakeCompositionVisual* root{nullptr};
};

class FakeCompositionDevice : public DirectComposition::ICompositionDevice {
public:
    bool init() override;
    bool recreateDevice() override { return true; }
    bool isDeviceRemoved() override { return removed; }
    void releaseLostDevice() override { ++lostDeviceReleases; }
    void* getGraphicsDevice() const override { return generation ? const_cast<int*>(&generation) : nullptr; }
    std::shared_ptr<DirectComposition::ICompositionTarget> createTargetForWindow(
        DirectComposition::WindowHandle window) override;
    std::shared_ptr<DirectComposition::ICompositionVisual> createVisual() override;
    std::shared_ptr<DirectComposition::ICompositionSurfaceFactory> createSurfaceFactory() override;
    std::shared_ptr<DirectComposition::ICompositionAnimation> createAnimation() override;
    bool commit() override;
    bool getClientSize(DirectComposition::WindowHandle window, int32_t& width, int32_t& height) override;

    // The root of the window's latest target.
    FakeCompositionVisual* rootOf(DirectComposition::WindowHandle window) const;
    // The children of a visual by id, bottom to top.
    static std::vector<int> childIds(const FakeCompositionVisual* visual);
    FakeCompositionVisual* visual(int id) const;
    FakeCompositionSurface* latestSurface() const;

    // Options. Commits fail while failingCommits is above 0 (each failure counts it
    // down) or forever when negative; the device reports removed while removed holds.
    int failingCommits{0};
    bool removed{false};
    bool failInit{false};
    std::map<DirectComposition::WindowHandle, std::pair<int32_t, int32_t>> clientSizes;

    // Records.
    int generation{0};
    int commits{0};
    int failedCommits{0};
    int lostDeviceReleases{0};
    int animationsCreated{0};
    std::vector<std::shared_ptr<FakeCompositionVisual>> visuals;
    std::vector<std::weak_ptr<FakeCompositionSurface>> surfaces;
    std::map<DirectComposition::WindowHandle, std::shared_ptr<FakeCompositionTarget>> targets;
};

} // namespace LYRGUI::TestPlatform
