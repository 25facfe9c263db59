// View layers on a fake compositor and the manual clock: invalid rectangles widened
// and clipped, one timer per period, the draw through the delegate at the surface
// offset, setSize redrawing all, alpha by commit alone, and a lost device on the
// timer's commit redrawing everything.
#include "lyrgui/lib/platform/composition/win32viewlayer.h"

#include "tests/gui/support/callformat.h"
#include "tests/gui/support/fakecompositiondevice.h"
#include "tests/gui/support/guitest.h"
#include "tests/gui/support/testtimer.h"

namespace LYRGUI::TestPlatform {
namespace {

using namespace DirectComposition;

// Writes one entry per draw call, the rectangles followed by "x" and the scale, so "(0,0,4,4)x1"
// is one rectangle at scale 1. The contexts are kept so that their calls can be read after the
// draw has ended.
class RecordingDelegate : public IPlatformViewLayerDelegate {
public:
    void drawViewLayerRects(const std::shared_ptr<IPlatformGraphicsDeviceContext>& context, double scaleFactor,
                            const std::vector<CRect>& rects) override
    {
        std::string text;
        for (const CRect& r : rects)
            text += fmt(r);
        drawn.push_back(text + "x" + fmt(scaleFactor));
        contexts.push_back(std::dynamic_pointer_cast<RecordingDeviceContext>(context));
    }
    std::vector<std::string> drawn;
    std::vector<std::shared_ptr<RecordingDeviceContext>> contexts;
};

class ViewLayerTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        auto fake = std::make_unique<FakeCompositionDevice>();
        // The factory takes ownership of the fake device, so this plain pointer is valid just as
        // long as the factory lives.
        device = fake.get();
        device->clientSizes[window] = {400, 300};
        factory = Factory::create(std::move(fake));
        ASSERT_TRUE(factory);
        root = factory->createVisualForHWND(window);
        ASSERT_TRUE(root);
        layer = adoptNew<Win32ViewLayer>(factory->createChildVisual(root, 100, 100), &drawDelegate,
                                         [this](Win32ViewLayer* l) { destroyed.push_back(l); });
        fakeVisual = device->rootOf(window)->children.at(0);
    }
    void TearDown() override
    {
        // Taken down from the leaf up: the layer before the root visual, and that before the
        // factory that owns the device. The layer's destroy callback writes to a member of the
        // fixture, which still exists here.
        layer = nullptr;
        root = nullptr;
        factory = nullptr;
        GuiTest::TearDown();
    }

    std::vector<CRect> pending() const
    {
        return std::vector<CRect>(layer->getInvalidRects().begin(), layer->getInvalidRects().end());
    }
    // Gives null for no timer and for more than one, so a test that asserts on it checks for
    // exactly one.
    const TestTimer* onlyTimer() const
    {
        return platform().timers().size() == 1 ? platform().timers()[0] : nullptr;
    }
    TestPlatformFactory& platform() const { return TestPlatformFactory::get(); }

    WindowHandle window{reinterpret_cast<WindowHandle>(0x300)};
    FakeCompositionDevice* device{nullptr};
    std::unique_ptr<Factory> factory;
    std::shared_ptr<IVisual> root;
    RecordingDelegate drawDelegate;
    std::vector<Win32ViewLayer*> destroyed;
    SharedPointer<Win32ViewLayer> layer;
    FakeCompositionVisual* fakeVisual{nullptr};
};

TEST_F(ViewLayerTest, SetSizePlacesTheVisualAndInvalidatesEverything)
{
    layer->invalidRect(CRect(0, 0, 5, 5));
    // The left and top edges round down and the right and bottom up: 60.1 becomes 61, and 61 - 10
    // gives the width 51. The earlier small rectangle is replaced by the whole layer, counted from
    // its own origin.
    layer->setSize(CRect(10.5, 20.2, 60.1, 50));
    EXPECT_EQ(fakeVisual->offsetX, 10.f);
    EXPECT_EQ(fakeVisual->offsetY, 20.f);
    EXPECT_EQ(fakeVisual->content->width, 51);
    EXPECT_EQ(fakeVisual->content->height, 30);
    EXPECT_EQ(layer->getViewSize(), CRect(0, 0, 51, 30));
    EXPECT_EQ(pending(), (std::vector<CRect>{CRect(0, 0, 51, 30)}));
}

TEST_F(ViewLayerTest, InvalidRectsAreWidenedToWholePixelsAndClippedToTheLayer)
{
    layer->setSize(CRect(0, 0, 50, 40));
    layer->drawInvalidRects();
    // The last case lies beyond the 50 by 40 layer: clipping leaves no width or height at its own
    // corner (70,50), and the empty rectangle still joins the list.
    const struct {
        const char* name;
        CRect rect;
        CRect expected;
    } cases[] = {
        {"fractional edges widen", CRect(1.5, 2.5, 10.2, 20.7), CRect(1, 2, 11, 21)},
        {"reversed edges", CRect(10.2, 20.7, 1.5, 2.5), CRect(1, 2, 11, 21)},
        {"clipped", CRect(-5, -5, 60, 10), CRect(0, 0, 50, 10)},
        {"outside: empty, still added", CRect(70, 50, 90, 60), CRect(70, 50, 70, 50)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the list left by the case before, so that just this case's rectangle is pending.
        layer->drawInvalidRects();
        layer->invalidRect(c.rect);
        EXPECT_EQ(pending(), (std::vector<CRect>{c.expected}));
    }
}

TEST_F(ViewLayerTest, InvalidationsWithinOnePeriodShareOneTimerWhoseFireDrawsThemAll)
{
    layer->setSize(CRect(0, 0, 50, 40));
    // Long after the last draw (none yet): no wait.
    ASSERT_TRUE(onlyTimer());
    EXPECT_EQ(onlyTimer()->getPeriod(), 1u);
    platform().advance(1);
    EXPECT_EQ(drawDelegate.drawn, (std::vector<std::string>{"(0,0,50,40)x1"}));
    EXPECT_FALSE(layer->hasPendingTimer());
    EXPECT_EQ(platform().timers().size(), 0u);

    // Within the period the wait is the time since the draw.
    platform().advance(5);
    layer->invalidRect(CRect(0, 0, 4, 4));
    // The second rectangle joins the running timer: it neither starts another nor restarts the
    // wait.
    layer->invalidRect(CRect(20, 20, 30, 30));
    ASSERT_TRUE(onlyTimer());
    EXPECT_EQ(onlyTimer()->getPeriod(), 5u);
    drawDelegate.drawn.clear();
    const int commits = device->commits;
    platform().advance(5);
    // Both rectangles reach the delegate in the order they were added, one call for each, and a
    // single commit then covers the two.
    EXPECT_EQ(drawDelegate.drawn, (std::vector<std::string>{"(0,0,4,4)x1", "(20,20,30,30)x1"}));
    EXPECT_EQ(device->commits, commits + 1);
    EXPECT_EQ(platform().timers().size(), 0u);

    // More than 15 ms later: no wait again.
    platform().advance(16);
    layer->invalidRect(CRect(0, 0, 4, 4));
    ASSERT_TRUE(onlyTimer());
    EXPECT_EQ(onlyTimer()->getPeriod(), 1u);
}

TEST_F(ViewLayerTest, EachRectangleIsDrawnClippedAndClearedAtTheSurfaceOffset)
{
    layer->setSize(CRect(0, 0, 50, 40));
    // Uses up the full redraw that setSize() asked for, so that the records below hold one small
    // rectangle.
    layer->drawInvalidRects();
    drawDelegate.drawn.clear();
    drawDelegate.contexts.clear();
    layer->invalidRect(CRect(3, 4, 13, 14));
    EXPECT_TRUE(layer->drawInvalidRects());
    // The first call emptied the list, so the second finds nothing to draw and says so with false.
    EXPECT_FALSE(layer->drawInvalidRects());
    ASSERT_EQ(drawDelegate.contexts.size(), 1u);
    FakeCompositionSurface* surface = fakeVisual->content;
    ASSERT_FALSE(surface->transforms.empty());
    // The translation moves the rectangle's corner (3,4) to (100,200) on the surface: 3 + 97 and 4
    // + 196. Drawing code can therefore go on using the layer's own coordinates.
    EXPECT_EQ(fmt(surface->transforms.back()), "[1,0,0,1,97,196]");
    // The clip is set before the clear, so the clear cannot touch pixels beside the rectangle.
    EXPECT_EQ(drawDelegate.contexts[0]->calls(),
              (std::vector<std::string>{"setClipRect(3,4,13,14)", "clearRect((3,4,13,14))"}));
    EXPECT_EQ(surface->draws.back(), CRect(3, 4, 13, 14));
}

TEST_F(ViewLayerTest, AlphaTakesEffectByCommitAlone)
{
    layer->setSize(CRect(0, 0, 50, 40));
    layer->drawInvalidRects();
    const size_t draws = fakeVisual->content->draws.size();
    const int commits = device->commits;
    layer->setAlpha(0.25f);
    EXPECT_EQ(fakeVisual->opacity, 0.25f);
    // setAlpha() commits by itself at once; no timer has to fire and nothing becomes invalid.
    EXPECT_EQ(device->commits, commits + 1);
    EXPECT_EQ(fakeVisual->content->draws.size(), draws);
    EXPECT_TRUE(layer->getInvalidRects().empty());
}

TEST_F(ViewLayerTest, ALostDeviceOnTheTimersCommitRedrawsTheWholeLayer)
{
    layer->setSize(CRect(0, 0, 50, 40));
    platform().advance(1);
    // Puts the first draw more than 15 ms back, so that the next invalidation waits just 1 ms.
    platform().advance(20);
    layer->invalidRect(CRect(1, 1, 2, 2));
    drawDelegate.drawn.clear();
    // Both settings must be in place before the timer fires: its commit fails once and the device
    // reports itself removed.
    device->failingCommits = 1;
    device->removed = true;
    platform().advance(1);
    device->removed = false;
    EXPECT_EQ(device->lostDeviceReleases, 1);
    // The small rectangle had been drawn before the commit failed; its result went with the old
    // device, hence the full redraw.
    EXPECT_EQ(drawDelegate.drawn, (std::vector<std::string>{"(1,1,2,2)x1"}));
    // A new timer of its own draws everything into the new surface.
    EXPECT_EQ(pending(), (std::vector<CRect>{CRect(0, 0, 50, 40)}));
    ASSERT_TRUE(onlyTimer());
    platform().advance(20);
    EXPECT_EQ(drawDelegate.drawn.back(), "(0,0,50,40)x1");
    // The rebuilt tree holds a new visual, so it is fetched from the root again. fakeVisual names
    // the one from before the loss and is used for the comparison alone.
    FakeCompositionVisual* rebuilt = device->rootOf(window)->children.at(0);
    EXPECT_NE(rebuilt, fakeVisual);
    EXPECT_EQ(rebuilt->content->draws, (std::vector<CRect>{CRect(0, 0, 50, 40)}));
}

TEST_F(ViewLayerTest, DestructionDetachesTheVisualAndReleasesThePendingTimer)
{
    layer->setSize(CRect(0, 0, 50, 40));
    ASSERT_TRUE(layer->hasPendingTimer());
    // The address is noted while the layer lives and is later compared, not followed.
    Win32ViewLayer* raw = layer.get();
    // Drops the last reference, so the destructor runs here: it reports the layer to the callback,
    // takes the visual out of the tree and lets the unfired timer go.
    layer = nullptr;
    EXPECT_EQ(destroyed, (std::vector<Win32ViewLayer*>{raw}));
    EXPECT_TRUE(device->rootOf(window)->children.empty());
    EXPECT_EQ(platform().timers().size(), 0u);
}

} // namespace
} // namespace LYRGUI::TestPlatform
