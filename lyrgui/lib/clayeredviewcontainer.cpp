#include "lyrgui/lib/clayeredviewcontainer.h"

#include <list>
#include <unordered_map>
#include <utility>
#include <vector>

#include "lyrgui/lib/cdrawcontext.h"
#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/coffscreencontext.h"

namespace LYRGUI {
namespace {

bool isFrame(const CView* view) { return view && static_cast<const CView*>(view->getFrame()) == view; }

// The layered containers one relay tells, in the order they joined. Each leaves in
// constant time through the position it was handed; during a pass a leaver only
// blanks its entry and a joiner waits behind the pass's last entry, as in a
// listener list.
class LayeredFanOut {
public:
    using Position = std::list<CLayeredViewContainer*>::iterator;

    Position join(CLayeredViewContainer* container)
    {
        ++live;
        return entries.insert(entries.end(), container);
    }
    void leave(Position position)
    {
        --live;
        if (passes > 0)
            *position = nullptr;
        else
            entries.erase(position);
    }
    bool unused() const { return live == 0 && passes == 0; }

    template <typename Proc>
    void forEach(Proc&& proc)
    {
        if (entries.empty())
            return;
        ++passes;
        const auto last = std::prev(entries.end());
        for (auto it = entries.begin();; ++it) {
            if (*it)
                proc(*it);
            if (it == last)
                break;
        }
        if (--passes == 0)
            entries.remove(nullptr);
    }

private:
    std::list<CLayeredViewContainer*> entries;
    std::size_t live{0};
    int passes{0};
};

// One entry in an owner's listener list stands for every layered container below
// it (for a frame's scale listeners: every one with a layer), so that a child
// joining or leaving the owner is not told to each of them, and each leaves the
// owner without a search of its list. Derived registers itself with attach.
template <typename Derived, typename Owner>
class LayeredRelay {
public:
    static Derived* join(Owner* owner, CLayeredViewContainer* container, LayeredFanOut::Position& position)
    {
        std::unique_ptr<Derived>& relay = relays()[owner];
        if (!relay) {
            relay.reset(new Derived(owner));
            relay->attach(true);
        }
        position = relay->members.join(container);
        return relay.get();
    }
    // May delete the relay.
    void leave(LayeredFanOut::Position position)
    {
        members.leave(position);
        retireIfUnused();
    }

protected:
    explicit LayeredRelay(Owner* owner) : owner(owner) {}
    ~LayeredRelay() = default;

    // May delete the relay.
    template <typename Proc>
    void tell(Proc&& proc)
    {
        members.forEach(std::forward<Proc>(proc));
        retireIfUnused();
    }

    Owner* const owner;

private:
    static std::unordered_map<Owner*, std::unique_ptr<Derived>>& relays()
    {
        static std::unordered_map<Owner*, std::unique_ptr<Derived>> all;
        return all;
    }
    void retireIfUnused()
    {
        if (!members.unused())
            return;
        static_cast<Derived*>(this)->attach(false);
        relays().erase(owner); // deletes this
    }

    LayeredFanOut members;
};

class TransformRelay : public LayeredRelay<TransformRelay, CViewContainer>,
                       public ViewContainerListenerAdapter {
public:
    explicit TransformRelay(CViewContainer* owner) : LayeredRelay(owner) {}
    void attach(bool state)
    {
        if (state)
            owner->registerViewContainerListener(this);
        else
            owner->unregisterViewContainerListener(this);
    }
    void onTransformChanged(CViewContainer* container) override
    {
        tell([container](CLayeredViewContainer* layered) { layered->onTransformChanged(container); });
    }
};

class ScaleRelay : public LayeredRelay<ScaleRelay, CFrame>, public IScaleFactorChangedListener {
public:
    explicit ScaleRelay(CFrame* owner) : LayeredRelay(owner) {}
    void attach(bool state)
    {
        if (state)
            owner->registerScaleFactorChangedListener(this);
        else
            owner->unregisterScaleFactorChangedListener(this);
    }
    void onScaleFactorChanged(CFrame* frame, double newScaleFactor) override
    {
        tell([frame, newScaleFactor](CLayeredViewContainer* layered) {
            layered->onScaleFactorChanged(frame, newScaleFactor);
        });
    }
};

} // namespace

struct CLayeredViewContainer::Memberships {
    std::vector<std::pair<TransformRelay*, LayeredFanOut::Position>> ancestors;
    ScaleRelay* scale{nullptr};
    LayeredFanOut::Position scalePosition;
};

CLayeredViewContainer::CLayeredViewContainer(const CRect& size) : CViewContainer(size) {}

CLayeredViewContainer::~CLayeredViewContainer() noexcept
{
    layer = nullptr;
    // Never left standing in a relay, however the tree let go of this container.
    if (memberships) {
        registerWithAncestors(false);
        if (memberships->scale)
            memberships->scale->leave(memberships->scalePosition);
    }
}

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
            if (!memberships)
                memberships = std::make_unique<Memberships>();
            memberships->scale = ScaleRelay::join(frame, this, memberships->scalePosition);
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
            if (memberships && memberships->scale)
                std::exchange(memberships->scale, nullptr)->leave(memberships->scalePosition);
        }
    }
    return CViewContainer::onRemoved(parent);
}

void CLayeredViewContainer::registerWithAncestors(bool state)
{
    if (!state) {
        if (memberships) {
            for (auto& [relay, position] : std::exchange(memberships->ancestors, {}))
                relay->leave(position);
        }
        return;
    }
    if (!memberships)
        memberships = std::make_unique<Memberships>();
    // Up to and including the frame, whose transform is the zoom.
    for (CView* p = getParentView(); p; p = p->getParentView()) {
        if (CViewContainer* container = p->asViewContainer()) {
            auto& [relay, position] = memberships->ancestors.emplace_back();
            relay = TransformRelay::join(container, this, position);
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
