/*
 * Checks a container that draws into a platform layer of its own when the platform offers one, and
 * acts as a plain container when it does not. The switch is platformFrame->makeViewLayers, which
 * the tests set before they add the container, as the layer is made when it joins the frame. From
 * then on the tests follow the layer's recorded size, alpha, z index and invalid rects while
 * views, transforms and scale change. Listener classes note who is told of a change and in which
 * order, also when a container leaves in the middle of it.
 */
#include "lyrgui/lib/clayeredviewcontainer.h"

#include "lyrgui/lib/cdrawcontext.h"
#include "lyrgui/lib/coffscreencontext.h"
#include "tests/gui/support/viewtestsupport.h"

namespace LYRGUI::TestPlatform {
namespace {

// Logs each draw with where its local origin lands on the device.
class DrawLoggingView : public CView {
public:
    // The log is borrowed and has to outlive the view.
    DrawLoggingView(const CRect& size, Log* log) : CView(size), log(log) {}
    void draw(CDrawContext* context) override
    {
        // The view rect is in the parent's coordinates, so its top left sent through the current
        // transform shows every offset applied on the way down. A child at (5,5) in a container at
        // (10,10) logs "draw(15,15)".
        const CPoint origin = context->getCurrentTransform().transform(getViewRect().getTopLeft());
        log->push_back("draw" + fmt(origin));
        CView::draw(context);
    }

private:
    Log* log;
};

class LayeredTest : public FrameTest {
protected:
    // Gives null when the container has no layer, so tests that go on to use the result check it
    // first or rely on makeViewLayers being set.
    RecordingViewLayer* layerOf(CLayeredViewContainer* c)
    {
        return dynamic_cast<RecordingViewLayer*>(c->getPlatformLayer());
    }
};

TEST_F(LayeredTest, withoutLayersItDrawsInvalidatesAndFadesLikeAPlainContainer)
{
    auto* layered = add<CLayeredViewContainer>(frame, CRect(10, 10, 60, 40));
    auto* child = add<DrawLoggingView>(layered, CRect(5, 5, 15, 15), &log);
    EXPECT_EQ(layered->getPlatformLayer(), nullptr);
    EXPECT_TRUE(platformFrame->viewLayers.empty());

    platformFrame->clearRecords();
    child->invalid();
    frame->flushPendingInvalidRects();
    // The child's rect (5,5,15,15) is moved by the container's origin (10,10) on its way to the
    // window.
    EXPECT_EQ(platformFrame->invalidRects(), (std::vector<CRect>{CRect(15, 15, 25, 25)}));

    platformFrame->clearRecords();
    layered->setAlpha(0.5f);
    EXPECT_EQ(layered->getAlpha(), 0.5f);
    // Without a layer a new alpha can only show through a redraw, so the container's whole rect is
    // invalidated.
    EXPECT_EQ(platformFrame->invalidRects(), (std::vector<CRect>{CRect(10, 10, 60, 40)}));

    auto device = platform().makeDeviceContext();
    CDrawContext context(device, CRect(0, 0, 200, 200), 1.);
    layered->drawUpdateRect(&context, layered->getViewRect());
    EXPECT_EQ(log, (Log{"draw(15,15)"}));
}

TEST_F(LayeredTest, aLayerTakesZIndexAlphaAndTheVisibleRectAndFadesWithoutARedraw)
{
    platformFrame->makeViewLayers = true;
    auto* layered = new CLayeredViewContainer(CRect(10, 10, 60, 40));
    // Z index and alpha are set while there is no layer yet. They must be kept and handed over
    // when addView leads to one, before the layer is sized and first invalidated.
    layered->setZIndex(3);
    layered->storeAlpha(0.75f);
    frame->addView(layered);
    auto* layer = layerOf(layered);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getDelegate(), layered);
    EXPECT_EQ(layer->getParentLayer(), nullptr);
    // The size is in the frame's coordinates, while the invalid rect starts at the layer's own
    // origin: 60 - 10 = 50 wide and 40 - 10 = 30 high.
    EXPECT_EQ(layer->calls(), (Log{"setZIndex(3)", "setAlpha(0.75)", "setSize(10,10,60,40)",
                                   "invalidRect(0,0,50,30)"}));

    layer->clearRecords();
    platformFrame->clearRecords();
    layered->setAlpha(0.25f);
    // The layer already has z index 3, so this call must not reach it; only the 4 does.
    layered->setZIndex(3);
    layered->setZIndex(4);
    frame->flushPendingInvalidRects();
    EXPECT_EQ(layer->calls(), (Log{"setAlpha(0.25)", "setZIndex(4)"}));
    EXPECT_EQ(layered->getAlpha(), 0.25f);
    EXPECT_TRUE(platformFrame->invalidRects().empty()) << "the window is not redrawn";
}

TEST_F(LayeredTest, invalidationGoesToTheLayerInLayerCoordinates)
{
    platformFrame->makeViewLayers = true;
    auto* layered = add<CLayeredViewContainer>(frame, CRect(10, 10, 60, 40));
    auto* child = add<DrawLoggingView>(layered, CRect(5, 5, 15, 15), &log);
    auto* layer = layerOf(layered);
    ASSERT_NE(layer, nullptr);
    layer->clearRecords();
    platformFrame->clearRecords();
    child->invalid();
    layered->invalid();
    frame->flushPendingInvalidRects();
    // The child's rect arrives without the container's (10,10) added, and invalidating the
    // container covers the layer from (0,0) to its full 50 by 30. The window itself gets nothing.
    EXPECT_EQ(layer->invalidRects(), (std::vector<CRect>{CRect(5, 5, 15, 15), CRect(0, 0, 50, 30)}));
    EXPECT_TRUE(platformFrame->invalidRects().empty());
}

TEST_F(LayeredTest, aNestedLayerLiesUnderItsParentLayerAndIsSizedRelativeToIt)
{
    platformFrame->makeViewLayers = true;
    auto* outer = add<CLayeredViewContainer>(frame, CRect(10, 10, 110, 110));
    // This container has no layer, so the inner one has to look past it to find its parent layer,
    // yet its offset still counts in the inner layer's size.
    auto* plain = add<CViewContainer>(outer, CRect(5, 5, 95, 95));
    auto* inner = add<CLayeredViewContainer>(plain, CRect(20, 20, 50, 50));
    ASSERT_EQ(platformFrame->viewLayers.size(), 2u);
    EXPECT_EQ(layerOf(inner)->getParentLayer(), outer->getPlatformLayer());
    // (20,20,50,50) + plain's origin (5,5) + outer's origin (10,10), less the outer
    // layer's visible origin (10,10).
    EXPECT_EQ(layerOf(inner)->size, CRect(25, 25, 55, 55));
}

TEST_F(LayeredTest, aContainerPartlyOutsideItsParentGetsALayerOfTheVisiblePart)
{
    platformFrame->makeViewLayers = true;
    auto* parent = add<CViewContainer>(frame, CRect(50, 50, 150, 150));
    auto* layered = add<CLayeredViewContainer>(parent, CRect(80, -10, 130, 40));
    // In the frame the container covers (130,40,180,90). Cut to the parent's (50,50,150,150), that
    // leaves (130,50,150,90).
    EXPECT_EQ(layerOf(layered)->size, CRect(130, 50, 150, 90));
}

TEST_F(LayeredTest, ancestorTransformsMoveAndScaleTheLayer)
{
    platformFrame->makeViewLayers = true;
    auto* parent = add<CViewContainer>(frame, CRect(0, 0, 200, 200));
    auto* layered = add<CLayeredViewContainer>(parent, CRect(10, 10, 30, 30));
    // The container itself is not touched here: it has to hear of the ancestor's change and resize
    // its layer. Moving by 5 gives (15,10,35,30).
    parent->setTransform(AffineMatrix::translation(5, 0));
    EXPECT_EQ(layerOf(layered)->size, CRect(15, 10, 35, 30));
    // The frame's scale applies on top of the parent's shift: (15,10,35,30) doubled is
    // (30,20,70,60).
    frame->setTransform(AffineMatrix::scaling(2, 2));
    EXPECT_EQ(layerOf(layered)->size, CRect(30, 20, 70, 60));
    // Ten units more in width become twenty on the layer, from 70 to 90, because the ancestors'
    // transforms still apply.
    layered->setViewRect(CRect(10, 10, 40, 30));
    EXPECT_EQ(layerOf(layered)->size, CRect(30, 20, 90, 60));
    frame->setTransform(AffineMatrix());
}

TEST_F(LayeredTest, withALayerOnlyABitmapSnapshotDrawsTheChildrenInline)
{
    platformFrame->makeViewLayers = true;
    auto* layered = add<CLayeredViewContainer>(frame, CRect(10, 10, 60, 40));
    add<DrawLoggingView>(layered, CRect(5, 5, 15, 15), &log);

    auto device = platform().makeDeviceContext();
    CDrawContext plain(device, CRect(0, 0, 200, 200), 1.);
    // On screen the layer shows the children, so drawing them into the window's context as well
    // would paint them twice.
    layered->drawUpdateRect(&plain, layered->getViewRect());
    EXPECT_TRUE(log.empty());

    // Being an offscreen context is not enough: without a bitmap behind it the children are still
    // left out.
    auto withoutBitmap = SharedPointer<COffscreenContext>::adopt(new COffscreenContext(CRect(0, 0, 200, 200)));
    layered->drawUpdateRect(withoutBitmap, layered->getViewRect());
    EXPECT_TRUE(log.empty());

    // A snapshot holds only what is drawn into its bitmap, so the children have to be drawn inline
    // or they would be absent from it.
    auto snapshot = COffscreenContext::create(200., 200.);
    layered->drawUpdateRect(snapshot, layered->getViewRect());
    EXPECT_EQ(log, (Log{"draw(15,15)"}));
}

TEST_F(LayeredTest, theLayerDrawsTheChildrenRelativeToTheVisibleOrigin)
{
    platformFrame->makeViewLayers = true;
    auto* parent = add<CViewContainer>(frame, CRect(0, 0, 100, 100));
    auto* inside = add<CLayeredViewContainer>(parent, CRect(10, 10, 60, 40));
    add<DrawLoggingView>(inside, CRect(5, 5, 15, 15), &log);
    auto* outside = add<CLayeredViewContainer>(parent, CRect(-20, 50, 30, 80));
    add<DrawLoggingView>(outside, CRect(25, 5, 35, 15), &log);

    auto device = platform().makeDeviceContext();
    // Calls the delegate directly, in place of the platform, with rects in layer coordinates. The
    // container's position in the parent must not show: the child logs (5,5), not (15,15).
    layerOf(inside)->getDelegate()->drawViewLayerRects(device, 1., {CRect(0, 0, 50, 30)});
    // 20 of the outside container's 50 lie left of its parent: its child at 25
    // shows 5 into the layer.
    layerOf(outside)->getDelegate()->drawViewLayerRects(device, 1., {CRect(0, 0, 30, 30)});
    EXPECT_EQ(log, (Log{"draw(5,5)", "draw(5,5)"}));
    // The drawing has to restore each device state it saved, or its offset would leak into
    // whatever is drawn next.
    EXPECT_EQ(device->savedStateDepth(), 0);
}

TEST_F(LayeredTest, scaleChangesReachTheLayerAndRemovalReleasesIt)
{
    platformFrame->makeViewLayers = true;
    auto* parent = add<CViewContainer>(frame, CRect(0, 0, 100, 100));
    auto* layered = new CLayeredViewContainer(CRect(10, 10, 60, 40));
    parent->addView(layered);
    // Takes a reference of its own, so that the layer can still be inspected after the container
    // has let go of it.
    auto layer = platformFrame->viewLayers.front();
    frame->platformScaleFactorChanged(2.);
    EXPECT_EQ(layer->scaleFactor, 2.);

    // Keeps the container alive past removeView, since its layer pointer is read afterwards.
    SharedPointer<CLayeredViewContainer> keep(layered);
    parent->removeView(layered);
    EXPECT_EQ(layered->getPlatformLayer(), nullptr);
    EXPECT_EQ(layer->getReferenceCount(), 2) << "only the test and the recording frame hold it";
    layer->clearRecords();
    // Scale and transform changes both go out after the removal; a container still registered with
    // the frame or its old parent would pass them on to the layer.
    frame->platformScaleFactorChanged(3.);
    parent->setTransform(AffineMatrix::translation(1, 1));
    EXPECT_TRUE(layer->calls().empty()) << "no longer a listener";
    frame->platformScaleFactorChanged(1.);
}

// Removes the layered container from its parent while the parent tells its
// listeners of a transform change.
class RemovingListener : public ViewContainerListenerAdapter {
public:
    // Logs each call but removes at most once: std::exchange clears victim before removeView runs,
    // so a later change, or one set off by the removal, finds nothing to remove.
    void onTransformChanged(CViewContainer* container) override
    {
        log.push_back("remover");
        if (victim)
            container->removeView(std::exchange(victim, nullptr));
    }
    // Null means that the listener only logs.
    CView* victim{nullptr};
    Log log;
};

// Stands behind the container in the listener order to show whether a dispatch still gets to the
// end.
class CountingListener : public ViewContainerListenerAdapter {
public:
    void onTransformChanged(CViewContainer*) override { ++count; }
    int count{0};
};

TEST_F(LayeredTest, leavingDuringTheAncestorsDispatchLeavesTheDispatchIntact)
{
    platformFrame->makeViewLayers = true;
    auto* parent = add<CViewContainer>(frame, CRect(0, 0, 100, 100));
    RemovingListener remover;
    CountingListener after;
    parent->registerViewContainerListener(&remover);
    // Added between the two registrations, so the container's own listener sits in the middle: the
    // remover runs before it and the counter after it.
    auto* layered = add<CLayeredViewContainer>(parent, CRect(10, 10, 60, 40));
    parent->registerViewContainerListener(&after);
    remover.victim = layered;
    // The remover takes the container out while the parent is going through its listeners. The
    // counter must still be told exactly once, neither skipped nor told twice.
    parent->setTransform(AffineMatrix::translation(2, 2));
    EXPECT_EQ(after.count, 1);
    parent->setTransform(AffineMatrix());
    EXPECT_EQ(after.count, 2);
    EXPECT_EQ(remover.log.size(), 2u);
    // The listeners are locals while the parent lives on in the frame, so they have to be
    // unregistered before the test returns.
    parent->unregisterViewContainerListener(&remover);
    parent->unregisterViewContainerListener(&after);
}

// Logs the transform and scale changes it is told of, and counts what it is told
// of children coming and going anywhere above it.
class WatchingLayered : public CLayeredViewContainer {
public:
    WatchingLayered(const CRect& size, std::string name, Log* log)
        : CLayeredViewContainer(size), name(std::move(name)), log(log)
    {
    }
    // Logs before forwarding to the base class, which keeps the layer up to date, so the log shows
    // the order in which containers are reached.
    void onTransformChanged(CViewContainer* container) override
    {
        log->push_back(name + " transform");
        CLayeredViewContainer::onTransformChanged(container);
    }
    void onScaleFactorChanged(CFrame* frame, double newScaleFactor) override
    {
        log->push_back(name + " scale");
        CLayeredViewContainer::onScaleFactorChanged(frame, newScaleFactor);
    }
    // These three count without forwarding, so told rises for any such message, whichever
    // container it concerns.
    void onChildAdded(CViewContainer*, CView*) override { ++told; }
    void onChildRemoved(CViewContainer*, CView*) override { ++told; }
    void onChildOrderChanged(CViewContainer*, CView*) override { ++told; }

    std::string name;
    Log* log;
    int told{0};
};

TEST_F(LayeredTest, siblingsAreNotToldOfEachOtherComingAndGoing)
{
    platformFrame->makeViewLayers = true;
    auto* parent = add<CViewContainer>(frame, CRect(0, 0, 200, 200));
    constexpr int kCount = 200;
    std::vector<WatchingLayered*> layered;
    // Twenty to a row, one unit apart: number 199 lies at (19,9). The last one is left in place by
    // the loop below and would have heard of 199 removals.
    for (int i = 0; i < kCount; ++i)
        layered.push_back(add<WatchingLayered>(parent, CRect(i % 20, i / 20, i % 20 + 5, i / 20 + 5), "", &log));
    for (int i = 0; i + 1 < kCount; ++i)
        parent->removeView(layered[static_cast<std::size_t>(i)], true);
    // Adding and removing them costs each sibling nothing, whatever their count.
    EXPECT_EQ(layered.back()->told, 0);
    parent->setTransform(AffineMatrix::translation(1, 1));
    // The name is empty, hence the leading space. A single entry means that the removed containers
    // are no longer told.
    EXPECT_EQ(log, (Log{" transform"}));
    parent->setTransform(AffineMatrix());
}

TEST_F(LayeredTest, transformAndScaleChangesReachTheContainersInTheOrderTheyCame)
{
    platformFrame->makeViewLayers = true;
    auto* parent = add<CViewContainer>(frame, CRect(0, 0, 200, 200));
    RemovingListener remover; // told first, it takes no one away until the end
    parent->registerViewContainerListener(&remover);
    // The containers are told in the order in which they were added, and b1 follows b directly
    // although c joined the parent after it, because b1 hangs below b.
    auto* a = add<WatchingLayered>(parent, CRect(0, 0, 20, 20), "a", &log);
    auto* b = add<WatchingLayered>(parent, CRect(30, 0, 80, 50), "b", &log);
    add<WatchingLayered>(b, CRect(5, 5, 15, 15), "b1", &log);
    add<WatchingLayered>(parent, CRect(90, 0, 110, 20), "c", &log);
    parent->setTransform(AffineMatrix::translation(2, 0));
    EXPECT_EQ(log, (Log{"a transform", "b transform", "b1 transform", "c transform"}));

    // A container that leaves and comes back is told last.
    parent->removeView(a, false);
    // The false above keeps the container alive for this call. Joining again puts it behind c, not
    // back in its old place.
    parent->addView(a);
    log.clear();
    parent->setTransform(AffineMatrix());
    EXPECT_EQ(log, (Log{"b transform", "b1 transform", "c transform", "a transform"}));
    log.clear();
    frame->platformScaleFactorChanged(2.);
    EXPECT_EQ(log, (Log{"b scale", "b1 scale", "c scale", "a scale"}));
    log.clear();
    // A container's own transform concerns what lies inside it: b1 is told, while b and its
    // siblings are not.
    b->setTransform(AffineMatrix::translation(1, 1));
    EXPECT_EQ(log, (Log{"b1 transform"}));
    b->setTransform(AffineMatrix());

    // Leaving during a change: the rest are still told, the one gone is not.
    log.clear();
    remover.victim = b;
    // The listener removes b during the dispatch; this reference keeps it, and b1 within it, from
    // being destroyed before the log is checked.
    SharedPointer<CView> keepB(b);
    parent->setTransform(AffineMatrix::translation(3, 3));
    parent->unregisterViewContainerListener(&remover);
    // The remover runs first, so b is gone before its turn, and b1 leaves along with it. The
    // others keep their order.
    EXPECT_EQ(log, (Log{"c transform", "a transform"}));
    // Puts the scale back to 1 at the end, after the change to 2 above.
    frame->platformScaleFactorChanged(1.);
}

} // namespace
} // namespace LYRGUI::TestPlatform
