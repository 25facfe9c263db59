// Composition on this system: without a composition device there is no factory, and
// frames paint through window render targets without view layers. Over a compositor of
// the test's own, a commit that keeps failing is not repainted without end.
#include <windows.h>

#include "lyrgui/lib/platform/win32/direct2d/d2dgraphicscontext.h"
#include "lyrgui/lib/platform/win32/win32directcomposition.h"
#include "tests/win32/testframe.h"
#include "tests/win32/win32test.h"

namespace LYRGUI::Win32Test {
namespace {

using CompositionTest = Win32Test;
using namespace DirectComposition;

class NoDrawing : public IPlatformViewLayerDelegate {
public:
    void drawViewLayerRects(const std::shared_ptr<IPlatformGraphicsDeviceContext>&, double,
                            const std::vector<CRect>&) override
    {
    }
};

TEST_F(CompositionTest, WithoutACompositionDeviceFramesPaintClassically)
{
    if (factory().getDirectCompositionFactory())
        GTEST_SKIP() << "this system composes windows; the fallback is not reached";
    // The same answer when asked again.
    EXPECT_FALSE(DirectComposition::createFactory(factory().getD2DFactory()));
    EXPECT_FALSE(DirectComposition::createFactory(nullptr));

    TestFrame frame;
    ASSERT_TRUE(frame.window());
    EXPECT_FALSE(frame.frame().paintsThroughComposition());
    EXPECT_EQ(GetWindowLongW(frame.window(), GWL_EXSTYLE) & WS_EX_NOREDIRECTIONBITMAP, 0);
    NoDrawing drawer;
    EXPECT_FALSE(frame.frame().createPlatformViewLayer(&drawer, nullptr));
    frame.paintNow();
    EXPECT_FALSE(frame.callback.drawnRects.empty());
}

// A compositor that composes nothing: it records the rectangles drawn into its surfaces
// (their drawings give no context, so the frame draws nothing there) and its commits, which
// fail while asked to, at most a number of times (so that a frame that repaints without end
// still ends).
class CountingCompositor : public ICompositionDevice {
public:
    struct Log {
        std::vector<CRect> draws;
        int commits{0};
        int failedCommits{0};
        bool failCommits{false};
        int failuresLeft{60};
    };

    explicit CountingCompositor(Log& log) : log(log) {}

    bool init() override { return true; }
    bool recreateDevice() override { return true; }
    bool isDeviceRemoved() override { return false; }
    void releaseLostDevice() override {}
    void* getGraphicsDevice() const override { return nullptr; }
    std::shared_ptr<ICompositionTarget> createTargetForWindow(WindowHandle) override
    {
        return std::make_shared<Target>();
    }
    std::shared_ptr<ICompositionVisual> createVisual() override { return std::make_shared<Visual>(); }
    std::shared_ptr<ICompositionSurfaceFactory> createSurfaceFactory() override
    {
        return std::make_shared<SurfaceFactory>(log);
    }
    std::shared_ptr<ICompositionAnimation> createAnimation() override { return nullptr; }
    bool commit() override
    {
        ++log.commits;
        const bool fail = log.failCommits && log.failuresLeft > 0;
        log.failuresLeft -= fail;
        log.failedCommits += fail;
        return !fail;
    }
    bool getClientSize(WindowHandle window, int32_t& width, int32_t& height) override
    {
        RECT client = {};
        if (!GetClientRect(static_cast<HWND>(window), &client))
            return false;
        width = client.right;
        height = client.bottom;
        return true;
    }

private:
    class Target : public ICompositionTarget {
    public:
        bool setRoot(ICompositionVisual*) override { return true; }
    };
    class Visual : public ICompositionVisual {
    public:
        bool setOffsetX(float) override { return true; }
        bool setOffsetY(float) override { return true; }
        bool setTransform(const AffineMatrix&) override { return true; }
        bool setContent(ICompositionSurface*) override { return true; }
        bool addVisual(ICompositionVisual&, bool, ICompositionVisual*) override { return true; }
        bool removeVisual(ICompositionVisual&) override { return true; }
        bool setOpacity(float) override { return true; }
        bool setOpacity(ICompositionAnimation&) override { return true; }
    };
    class NoContext : public ISurfaceDrawing {
    public:
        std::shared_ptr<IPlatformGraphicsDeviceContext> createGraphicsContext(const AffineMatrix&) override
        {
            return nullptr;
        }
    };
    class Surface : public ICompositionSurface {
    public:
        explicit Surface(Log& log) : log(log) {}
        bool resize(int32_t, int32_t) override { return true; }
        bool draw(int32_t left, int32_t top, int32_t right, int32_t bottom, const DrawFunction& function) override
        {
            const CRect rect(left, top, right, bottom);
            log.draws.push_back(rect);
            NoContext drawing;
            function(drawing, rect, 0, 0);
            return true;
        }
        Log& log;
    };
    class SurfaceFactory : public ICompositionSurfaceFactory {
    public:
        explicit SurfaceFactory(Log& log) : log(log) {}
        std::shared_ptr<ICompositionSurface> createVirtualSurface(int32_t, int32_t) override
        {
            return std::make_shared<Surface>(log);
        }
        Log& log;
    };

    Log& log;
};

// Every failed commit rebuilds the device and asks for everything again; one that keeps
// failing is tried a few more paints in a row, then the classic path takes the paints and
// composition is tried again in time, until a commit holds.
TEST_F(CompositionTest, ACommitThatKeepsFailingIsRepaintedAFewTimesThenTriedAgainInTime)
{
    factory().setPaintPathOverride(PaintPath::CopiedBitmap);
    CountingCompositor::Log log;
    factory().setDirectCompositionFactory(Factory::create(std::make_unique<CountingCompositor>(log)));
    {
        HostWindow host;
        TestFrame t(CRect(0, 0, 40, 30), host.window);
        ASSERT_TRUE(t.frame().paintsThroughComposition());
        t.paintNow();
        pumpFor(100);
        ASSERT_FALSE(log.draws.empty());
        EXPECT_TRUE(t.callback.drawnRects.empty()) << "composed";

        log.failCommits = true;
        const size_t composedBefore = log.draws.size();
        const ULONGLONG start = GetTickCount64();
        t.paintNow();
        pumpFor(400);
        const ULONGLONG seconds = (GetTickCount64() - start) / 1000;
        // The paint and three more; then at most one try a second.
        const size_t composed = log.draws.size() - composedBefore;
        EXPECT_GE(composed, 4u);
        EXPECT_LE(composed, 4u + seconds + 1) << "composed again and again";
        EXPECT_EQ(log.draws.back(), CRect(0, 0, 40, 30));
        // The classic path drew the last paint, on a device of its own.
        ASSERT_FALSE(t.callback.drawnRects.empty());
        EXPECT_EQ(t.callback.drawnRects.back(), CRect(0, 0, 40, 30));
        EXPECT_TRUE(dynamic_cast<D2DGraphicsDeviceContext*>(t.callback.lastContext.get()));
        EXPECT_EQ(t.frame().getPaintPath(), PaintPath::Composition);

        // Nothing asks for a paint: the timer tries composition again, and it holds.
        const size_t classicPaints = t.callback.drawnRects.size();
        const size_t composedAtRecovery = log.draws.size();
        log.failCommits = false;
        const int failed = log.failedCommits;
        EXPECT_TRUE(pumpUntil([&] { return log.draws.size() > composedAtRecovery; }, 5000));
        EXPECT_EQ(log.failedCommits, failed);
        EXPECT_EQ(log.draws.back(), CRect(0, 0, 40, 30));
        EXPECT_EQ(t.callback.drawnRects.size(), classicPaints) << "composed again";
        // And stops trying.
        const size_t settled = log.draws.size();
        pumpFor(1500);
        EXPECT_EQ(log.draws.size(), settled);
    }
    factory().setDirectCompositionFactory(nullptr);
}

} // namespace
} // namespace LYRGUI::Win32Test
