#include "lyrgui/lib/clayeredviewcontainer.h"

#include "lyrgui/lib/cdrawcontext.h"
#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/coffscreencontext.h"

namespace LYRGUI {
namespace {

bool isFrame(const CView* view) { return view && static_cast<const CView*>(view->getFrame()) == view; }

} // namespace

CLayeredViewContainer::CLayeredViewContainer(const CRect& size) : CViewContainer(size) {}

CLayeredViewContainer::~CLayeredViewContainer() noexcept { layer = nullptr; }

void CLayeredViewContainer::setZIndex(uint32_t newZIndex)
{
    if (newZIndex == zIndex)
        return;
    zIndex = newZIndex;
    if (layer)
        layer->setZIndex(zIndex);
}

bool CLayeredViewContainer::onAttached(CView* parent)
{
    if (isAttached())
        return false;
    // The frame must be reachable while the layer is made.
    setParentView(parent);
    storeFrame(parent ? parent->getFrame() : nullptr);
    if (CFrame* frame = getFrame()) {
        for (CView* p = parent; p && p != static_cast<CView*>(frame); p = p->getParentView()) {
            if (auto* layered = dynamic_cast<CLayeredViewContainer*>(p)) {
                parentLayerView = layered;
                break;
            }
        }
        if (IPlatformFrame* platformFrame = frame->getPlatformFrame()) {
            layer = platformFrame->createPlatformViewLayer(
                this, parentLayerView ? parentLayerView->getPlatformLayer() : nullptr);
        }
        if (layer) {
            layer->setZIndex(zIndex);
            layer->setAlpha(getAlpha());
            updateLayerSize();
            frame->registerScaleFactorChangedListener(this);
        }
    }
    registerWithAncestors(true);
    setParentView(nullptr);
    storeFrame(nullptr);
    return CViewContainer::onAttached(parent);
}

bool CLayeredViewContainer::onRemoved(CView* parent)
{
    if (isAttached()) {
        registerWithAncestors(false);
        if (layer) {
            layer = nullptr;
            parentLayerView = nullptr;
            if (CFrame* frame = getFrame())
                frame->unregisterScaleFactorChangedListener(this);
        }
    }
    return CViewContainer::onRemoved(parent);
}

void CLayeredViewContainer::registerWithAncestors(bool state)
{
    // Up to and including the frame, whose transform is the zoom.
    for (CView* p = getParentView(); p; p = p->getParentView()) {
        if (CViewContainer* container = p->asViewContainer()) {
            if (state)
                container->registerViewContainerListener(this);
            else
                container->unregisterViewContainerListener(this);
        }
        if (isFrame(p))
            break;
    }
}

void CLayeredViewContainer::updateLayerSize()
{
    if (!layer)
        return;
    CRect r = getTransform().transform(getViewRect());
    CFrame* frame = getFrame();
    for (CView* p = getParentView(); p && !isFrame(p); p = p->getParentView()) {
        const CViewContainer* container = p->asViewContainer();
        if (!container)
            continue;
        r = container->getTransform().transform(r);
        const CRect& parentRect = container->getViewRect();
        r.offset(parentRect.left, parentRect.top);
        r.clipTo(parentRect);
    }
    if (frame)
        r = frame->getTransform().transform(r);
    if (parentLayerView) {
        const CPoint origin = parentLayerView->getGlobalTransform().transform(
            parentLayerView->getVisibleViewRect().getTopLeft());
        r.offset(-origin.x, -origin.y);
    }
    layer->setSize(r);
}

AffineMatrix CLayeredViewContainer::getLayerTransform(bool includeOwn) const
{
    // Applied to a point: the own transform first, the frame's last.
    AffineMatrix m;
    for (const CView* p = getParentView(); p && !isFrame(p); p = p->getParentView()) {
        if (const CViewContainer* container = p->asViewContainer())
            m = container->getTransform() * m;
    }
    if (includeOwn)
        m = m * getTransform();
    if (const CFrame* frame = getFrame())
        m = frame->getTransform() * m;
    return m;
}

void CLayeredViewContainer::drawUpdateRect(CDrawContext* context, const CRect& updateRect)
{
    // A layer draws the children itself; only a snapshot into a bitmap draws them
    // inline, so that it shows the layered content.
    if (layer) {
        auto* offscreen = dynamic_cast<COffscreenContext*>(context);
        if (!offscreen || !offscreen->getBitmap())
            return;
    }
    CViewContainer::drawUpdateRect(context, updateRect);
}

void CLayeredViewContainer::invalidateRect(const CRect& rect)
{
    if (!layer) {
        CViewContainer::invalidateRect(rect);
        return;
    }
    layer->invalidRect(getLayerTransform().transform(rect));
}

void CLayeredViewContainer::invalid()
{
    if (!layer) {
        CViewContainer::invalid();
        return;
    }
    const CRect& r = getViewRect();
    layer->invalidRect(getLayerTransform().transform(CRect(0., 0., r.getWidth(), r.getHeight())));
}

void CLayeredViewContainer::setViewRect(const CRect& rect, bool invalidate)
{
    CViewContainer::setViewRect(rect, invalidate);
    updateLayerSize();
}

void CLayeredViewContainer::onParentSizeChanged()
{
    CViewContainer::onParentSizeChanged();
    if (layer) {
        updateLayerSize();
        invalid();
    }
}

void CLayeredViewContainer::setAlpha(float alpha)
{
    if (!layer) {
        CViewContainer::setAlpha(alpha);
        return;
    }
    storeAlpha(alpha);
    layer->setAlpha(alpha);
}

void CLayeredViewContainer::drawViewLayerRects(
    const std::shared_ptr<IPlatformGraphicsDeviceContext>& context, double scaleFactor,
    const std::vector<CRect>& rects)
{
    // The container's own transform is applied by its drawing below, so only the
    // transforms above it map the layer.
    const AffineMatrix m = getLayerTransform(false);
    // The layer's origin is the top-left of the container's visible part (in the
    // parent's coordinates), also when the container reaches out of its parent.
    const CPoint offset = getVisibleViewRect().getTopLeft();
    const CRect& r = getViewRect();
    auto drawContext = SharedPointer<CDrawContext>::adopt(
        new CDrawContext(context, CRect(0., 0., r.getWidth(), r.getHeight()), scaleFactor));
    CDrawContext::TransformScope layerScope(*drawContext, m);
    CDrawContext::TransformScope originScope(*drawContext,
                                             AffineMatrix::translation(-offset.x, -offset.y));
    const AffineMatrix inverse = m.inverted();
    for (const CRect& rect : rects) {
        CRect update = inverse.transform(rect);
        update.offset(offset.x, offset.y);
        drawContext->saveState();
        drawContext->setClipRect(update);
        CViewContainer::drawUpdateRect(drawContext, update);
        drawContext->restoreState();
    }
}

void CLayeredViewContainer::onTransformChanged(CViewContainer*) { updateLayerSize(); }

void CLayeredViewContainer::onScaleFactorChanged(CFrame*, double newScaleFactor)
{
    if (layer)
        layer->onScaleFactorChanged(newScaleFactor);
}

} // namespace LYRGUI
