/*
 * Keeps a tree of composed visuals for each window and draws, stacks and moves them through an
 * abstract composition device. Drawing goes to a visual's own surface, while commits and redraw
 * marks climb from child to parent up to the root, which passes commits on to the state shared
 * with the factory. A failed commit there sets up the listed roots again and rebuilds their
 * children. Parents know children by raw pointer and children own a share of their parent, so a
 * child must leave its parent before it is released, and the factory must outlive its roots.
 */
#include "lyrgui/lib/platform/composition/directcomposition.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "lyrgui/lib/assertion.h"
#include "lyrgui/lib/ccolor.h"
#include "lyrgui/lib/platform/iplatformfactory.h"
#include "lyrgui/lib/platform/iplatformgraphicsdevice.h"
#include "lyrgui/lib/platform/iplatformtimer.h"
#include "lyrgui/lib/platform/platformfactory.h"
#include "lyrgui/lib/sharedpointer.h"

namespace LYRGUI::DirectComposition {
namespace {

constexpr const char* kSourceFile = "lyrgui/lib/platform/win32/win32directcomposition";

// The macro itself does not leave the function, so code after it still has to cope with the failed
// condition, as setZIndex does with a null parent.
#define COMPOSITION_ASSERT(cond, text)                                                             \
    do {                                                                                           \
        if (!(cond))                                                                               \
            reportAssertion(kSourceFile, LYRGUI_STRINGIFY(__LINE__), text, nullptr);               \
    } while (false)

} // namespace

class RootVisual;

// A visual and the virtual surface it shows.
struct VisualSurfacePair {
    std::shared_ptr<ICompositionVisual> visual;
    // Declared after the visual: released first.
    std::shared_ptr<ICompositionSurface> surface;
    // Offset and size are remembered here to skip calls that change nothing and to give a rebuilt
    // visual its old place after a device loss.
    int32_t offsetX{0};
    int32_t offsetY{0};
    int32_t width{0};
    int32_t height{0};

    // The rectangle holds whole pixels.
    bool update(const CRect& r, const DrawFunction& draw)
    {
        return surface->draw(static_cast<int32_t>(r.left), static_cast<int32_t>(r.top),
                             static_cast<int32_t>(r.right), static_cast<int32_t>(r.bottom), draw);
    }
};

namespace {

// Depth 0 is an update of the root itself, 1 of its direct child, and so on; from 4 down the
// levels share one colour.
CColor redrawAreaColor(uint32_t depth)
{
    switch (depth) {
    case 0: return CColor(255, 255, 0, 255);
    case 1: return CColor(255, 0, 0, 255);
    case 2: return CColor(255, 0, 255, 255);
    case 3: return CColor(0, 255, 255, 255);
    default: return CColor(0, 255, 0, 255);
    }
}

} // namespace

struct FactoryImpl {
    std::unique_ptr<ICompositionDevice> device;
    // Not owned. A root is entered after its first set-up succeeded and takes itself out through
    // onDestroy.
    std::vector<RootVisual*> surfaces;
    bool showRedrawAreas{false};
    // Set while the roots are set up again: their commits then do not recover.
    bool recovering{false};

    // The device commit; a failure recovers once and answers false.
    bool commit();
    void recover();
};

// A child node of the tree, and the base of the root. The shared parent pointer keeps the whole
// chain up to the root alive as long as a child is attached; the raw list downwards avoids an
// ownership cycle.
class Visual : public IVisual {
public:
    Visual(std::shared_ptr<Visual> parent, std::shared_ptr<VisualSurfacePair> pair)
        : parent(std::move(parent)), pair(std::move(pair))
    {
    }
    // Both conditions hold only if removeFromParent ran before the last reference went; otherwise
    // the parent's list would still point here.
    ~Visual() noexcept override
    {
        COMPOSITION_ASSERT(children.empty(), "children.empty ()");
        COMPOSITION_ASSERT(parent == nullptr, "parent == nullptr");
    }

    bool setPosition(int32_t x, int32_t y) override
    {
        if (x == pair->offsetX && y == pair->offsetY)
            return true;
        pair->offsetX = x;
        pair->offsetY = y;
        return pair->visual->setOffsetX(static_cast<float>(x)) &&
               pair->visual->setOffsetY(static_cast<float>(y));
    }

    bool resize(int32_t width, int32_t height) override
    {
        if (width == pair->width && height == pair->height)
            return true;
        // The size is stored only after the surface took it, so a failed resize is tried again by
        // the next call with the same numbers.
        if (!pair->surface->resize(width, height))
            return false;
        pair->width = width;
        pair->height = height;
        return true;
    }

    bool update(const CRect& rect, const DrawFunction& drawFunction) override
    {
        // An empty rectangle is refused here, whereas the root takes it to mean its whole client
        // area.
        if (!drawFunction || rect.right <= rect.left || rect.top >= rect.bottom)
            return false;
        const CRect r(static_cast<int32_t>(rect.left), static_cast<int32_t>(rect.top),
                      static_cast<int32_t>(rect.right), static_cast<int32_t>(rect.bottom));
        if (!pair->update(r, drawFunction))
            return false;
        addRedrawArea(r, 0);
        return true;
    }

    bool setOpacity(float opacity) override { return pair->visual->setOpacity(opacity); }

    // Climbs to the root, whose override reaches the device; a detached visual has nothing to
    // commit to and answers false.
    bool commit() override { return parent ? parent->commit() : false; }

    bool setZIndex(int32_t newIndex) override
    {
        if (newIndex == zIndex)
            return true;
        // Stored before the re-insertion below, because addChild compares this value to find the
        // place.
        zIndex = newIndex;
        COMPOSITION_ASSERT(parent, "getParent ()");
        // With no sibling the order cannot change, so the new number alone is enough. Otherwise
        // the visual is taken out and put back, and the commit shows the new order at once.
        if (parent && parent->children.size() >= 2) {
            parent->removeChild(this);
            parent->addChild(this);
            parent->commit();
        }
        return true;
    }

    virtual bool removeFromParent()
    {
        COMPOSITION_ASSERT(parent, "parent");
        if (!parent)
            return true;
        parent->removeChild(this);
        // Comes after removeChild, since this may drop the last reference to the parent. Nothing
        // is committed here; that is left to the caller.
        parent = nullptr;
        return true;
    }

    virtual RootVisual* getRootVisual() { return parent ? parent->getRootVisual() : nullptr; }

    virtual void addRedrawArea(const CRect& rect, uint32_t depth)
    {
        if (!parent)
            return;
        // Turns the rectangle into the parent's coordinates, one step for each level: left 5, top
        // 5 in a visual at offset 10, 20 becomes 15, 25. The root's override ends the climb with
        // window coordinates.
        CRect r = rect;
        r.offset(CPoint(pair->offsetX, pair->offsetY));
        parent->addRedrawArea(r, depth + 1);
    }

    // The visual that children must stay below. The root answers with its redraw overlay, so
    // children added while it shows do not cover it.
    virtual ICompositionVisual* getTopReference() { return nullptr; }

    // Below the lowest child whose z-index is not lower, else below the top reference.
    // The list is kept in stacking order, bottom to top, so that the walk finds the
    // place among all siblings whatever order they came in.
    void addChild(Visual* child)
    {
        // With siblings at z-index 0, 2 and 5, a new 2 stops at the existing 2 and goes directly
        // below it, giving 0, new 2, old 2, 5. Among equals the latest is therefore the lowest.
        auto it = std::find_if(children.begin(), children.end(),
                               [&](const Visual* sibling) { return sibling->zIndex >= child->zIndex; });
        // When both are missing the reference is null, which together with false places the child
        // above all others.
        ICompositionVisual* reference = it != children.end() ? (*it)->pair->visual.get() : getTopReference();
        pair->visual->addVisual(*child->pair->visual, false, reference);
        children.insert(it, child);
    }

    // A child that is not in the list is no error; the answer is true either way.
    bool removeChild(Visual* child)
    {
        auto it = std::find(children.begin(), children.end(), child);
        if (it != children.end()) {
            pair->visual->removeVisual(*child->pair->visual);
            children.erase(it);
        }
        return true;
    }

    // After a device loss: every child gets a new pair of its old size and offset and
    // goes back into the tree in the old order; content is redrawn by the caller.
    void rebuildChildren(RootVisual& root);

    std::shared_ptr<Visual> parent;
    std::shared_ptr<VisualSurfacePair> pair;
    std::vector<Visual*> children;
    int32_t zIndex{0};
};

// A coloured mark over a rectangle that was just redrawn. The animation does the fading on the
// device, and the timer only tells when the mark can be taken away.
class SurfaceRedrawArea : public IPlatformTimerCallback {
public:
    using EndFunction = std::function<void(SurfaceRedrawArea&)>;

    SurfaceRedrawArea(std::shared_ptr<VisualSurfacePair> pair, EndFunction endFunction, const CRect& rect)
        : pair(std::move(pair)), endFunction(std::move(endFunction)), rect(rect)
    {
    }
    ~SurfaceRedrawArea() noexcept
    {
        // The timer calls back into this object, so it must not run on after it.
        if (timer)
            timer->stop();
    }

    // Fades from 0.8 to nothing in a quarter second and ends after it.
    void start(ICompositionDevice& device)
    {
        animation = device.createAnimation();
        if (animation) {
            animation->reset();
            // Opacity is 0.8 - 3.2 * t with t in seconds: 0.4 after 0.125 and 0 at 0.25, which
            // matches the end value and the 250 ms of the timer. Change them together.
            animation->addCubic(0., 0.8f, -3.2f, 0.f, 0.f);
            animation->end(0.25, 0.f);
            pair->visual->setOpacity(*animation);
        }
        if (!timer)
            if (IPlatformFactory* platform = getPlatformFactory())
                timer = platform->createTimer(this);
        if (timer) {
            // Stopped first so that a restarted mark gets its full quarter second again.
            timer->stop();
            timer->start(250);
        }
    }

    void fire() override
    {
        if (timer)
            timer->stop();
        // Moved into a local so that the function being run does not live inside the object it may
        // destroy. The area is not started again afterwards, as ending it also takes it out of the
        // root's list.
        EndFunction end = std::move(endFunction);
        endFunction = nullptr;
        // May destroy this area.
        if (end)
            end(*this);
    }

    std::shared_ptr<VisualSurfacePair> pair;
    EndFunction endFunction;
    std::shared_ptr<ICompositionAnimation> animation;
    SharedPointer<IPlatformTimer> timer;
    CRect rect;
};

// The top of one window's tree. It owns the window's target and the surface factory from which its
// descendants get their surfaces, and optionally an overlay holding the redraw marks.
class RootVisual : public Visual {
public:
    // The pair stays null until setUp succeeds in making one, which is why the destructor tests
    // it.
    RootVisual(FactoryImpl* impl, WindowHandle window) : Visual(nullptr, nullptr), impl(impl), window(window) {}

    ~RootVisual() noexcept override
    {
        // Done while the pair still exists, because the overlay has to be taken off its visual.
        setShowRedrawAreas(false);
        COMPOSITION_ASSERT(children.empty(), "children.empty ()");
        // Links are cut from the outside in: the target lets go of the visual and the visual of
        // its surface before the objects themselves are released.
        if (target)
            target->setRoot(nullptr);
        if (pair && pair->visual)
            pair->visual->setContent(nullptr);
        if (pair)
            pair->surface = nullptr;
        surfaceFactory = nullptr;
        if (pair)
            pair->visual = nullptr;
        target = nullptr;
        // Out of the factory's list first: a recovery in this last commit must not set
        // up a root that is going away.
        if (onDestroy) {
            auto destroy = std::move(onDestroy);
            onDestroy = nullptr;
            destroy(*this);
        }
        // Makes the cut links take effect. It goes through the raw factory pointer, so the factory
        // must still be alive.
        impl->commit();
    }

    // Runs for a new root and again for each listed root in a recovery. It covers the root's own
    // objects only; children are rebuilt separately afterwards.
    bool setUp()
    {
        ICompositionDevice& device = *impl->device;
        target = device.createTargetForWindow(window);
        if (!target)
            return false;
        auto newPair = std::make_shared<VisualSurfacePair>();
        newPair->visual = device.createVisual();
        if (!newPair->visual)
            return false;
        surfaceFactory = device.createSurfaceFactory();
        if (!surfaceFactory)
            return false;
        int32_t width = 0, height = 0;
        // An unreadable size gives an empty surface, which a later resize can enlarge.
        if (!device.getClientSize(window, width, height))
            width = height = 0;
        newPair->surface = surfaceFactory->createVirtualSurface(width, height);
        if (!newPair->surface)
            return false;
        newPair->width = width;
        newPair->height = height;
        // Replaced only once both visual and surface exist; a failure before this point leaves the
        // former pair in place.
        pair = newPair;
        if (!pair->visual->setContent(pair->surface.get()))
            return false;
        if (!target->setRoot(pair->visual.get()))
            return false;
        return commit();
    }

    // Makes a visual already showing a new surface, for children, the overlay and redraw marks
    // alike. The result is not in the tree yet; the caller adds it. Null when either object cannot
    // be made.
    std::shared_ptr<VisualSurfacePair> makePair(int32_t width, int32_t height)
    {
        if (!surfaceFactory)
            return nullptr;
        auto newPair = std::make_shared<VisualSurfacePair>();
        newPair->visual = impl->device->createVisual();
        if (!newPair->visual)
            return nullptr;
        newPair->surface = surfaceFactory->createVirtualSurface(width, height);
        if (!newPair->surface)
            return nullptr;
        newPair->width = width;
        newPair->height = height;
        newPair->visual->setContent(newPair->surface.get());
        return newPair;
    }

    // A root has no parent or siblings, so position and z-index are refused, while removal has
    // nothing to do and succeeds.
    bool setPosition(int32_t, int32_t) override { return false; }
    bool setZIndex(int32_t) override { return false; }
    bool removeFromParent() override { return true; }
    RootVisual* getRootVisual() override { return this; }
    ICompositionVisual* getTopReference() override { return overlay ? overlay->visual.get() : nullptr; }
    bool commit() override { return impl->commit(); }

    bool update(const CRect& rect, const DrawFunction& drawFunction) override
    {
        if (!drawFunction)
            return false;
        CRect r;
        // An empty rectangle stands for the whole client area, read afresh from the window and not
        // from the stored size.
        if (rect.right <= rect.left || rect.top >= rect.bottom) {
            int32_t width = 0, height = 0;
            if (!impl->device->getClientSize(window, width, height))
                width = height = 0;
            r = CRect(0, 0, width, height);
        } else {
            r = CRect(static_cast<int32_t>(rect.left), static_cast<int32_t>(rect.top),
                      static_cast<int32_t>(rect.right), static_cast<int32_t>(rect.bottom));
        }
        pair->update(r, drawFunction);
        addRedrawArea(r, 0);
        return true;
    }

    void setShowRedrawAreas(bool state)
    {
        if (state) {
            // Turning it on twice keeps the existing overlay and its running marks.
            if (overlay || !pair)
                return;
            overlay = makePair(pair->width, pair->height);
            // False without a reference means above all children, so the marks are not hidden by
            // content.
            if (overlay)
                pair->visual->addVisual(*overlay->visual, false, nullptr);
            return;
        }
        // Destroying the areas stops their timers, so none fires for an overlay that is gone.
        redrawAreas.clear();
        if (overlay) {
            if (pair && pair->visual)
                pair->visual->removeVisual(*overlay->visual);
            overlay = nullptr;
        }
    }

    void addRedrawArea(const CRect& rect, uint32_t depth) override
    {
        if (!overlay)
            return;
        // The same rectangle drawn again restarts its fade instead of stacking a second mark, and
        // keeps the colour of the depth that first made it.
        for (const auto& area : redrawAreas)
            if (area->rect == rect) {
                area->start(*impl->device);
                return;
            }
        const auto width = static_cast<int32_t>(rect.getWidth());
        const auto height = static_cast<int32_t>(rect.getHeight());
        auto areaPair = makePair(width, height);
        if (!areaPair)
            return;
        auto area = std::make_shared<SurfaceRedrawArea>(
            areaPair, [this](SurfaceRedrawArea& a) { endRedrawArea(a); }, rect);
        areaPair->visual->setOffsetX(static_cast<float>(rect.left));
        areaPair->visual->setOffsetY(static_cast<float>(rect.top));
        // One pixel stretched over the rectangle.
        areaPair->visual->setTransform(AffineMatrix(width, 0., 0., height, 0., 0.));
        areaPair->surface->resize(1, 1);
        const CColor color = redrawAreaColor(depth);
        // The update rectangle begins at 0, 0, so the offset alone is the pixel's place in the
        // backing store.
        areaPair->update(CRect(0, 0, 1, 1), [color](ISurfaceDrawing& drawing, const CRect&, int32_t x, int32_t y) {
            if (auto context = drawing.createGraphicsContext(AffineMatrix())) {
                context->setFillColor(color);
                context->drawRect(CRect(x, y, x + 1, y + 1), DeviceDrawStyle::Filled);
            }
        });
        area->start(*impl->device);
        // True without a reference means below all siblings: a newer mark lies under the older
        // ones.
        overlay->visual->addVisual(*areaPair->visual, true, nullptr);
        redrawAreas.push_back(std::move(area));
    }

    void endRedrawArea(SurfaceRedrawArea& area)
    {
        // Found by address, since the timer's callback knows only the area itself.
        auto it = std::find_if(redrawAreas.begin(), redrawAreas.end(),
                               [&](const std::shared_ptr<SurfaceRedrawArea>& a) { return a.get() == &area; });
        if (it == redrawAreas.end())
            return;
        if (overlay)
            overlay->visual->removeVisual(*area.pair->visual);
        // Kept until the commit is done: the area is still in its own timer's call.
        const std::shared_ptr<SurfaceRedrawArea> ending = *it;
        // Erased before the commit, because a failing commit can start a recovery that clears this
        // list.
        redrawAreas.erase(it);
        commit();
    }

    FactoryImpl* impl;
    std::function<void(RootVisual&)> onDestroy;
    WindowHandle window;
    std::shared_ptr<ICompositionTarget> target;
    std::shared_ptr<ICompositionSurfaceFactory> surfaceFactory;
    std::shared_ptr<VisualSurfacePair> overlay;
    std::vector<std::shared_ptr<SurfaceRedrawArea>> redrawAreas;
};

void Visual::rebuildChildren(RootVisual& root)
{
    // The list is emptied because addChild fills it again, comparing each child only with those
    // already put back.
    const std::vector<Visual*> old = std::move(children);
    children.clear();
    // Top to bottom: each goes below those above it, keeping equal z-indices in order.
    for (auto it = old.rbegin(); it != old.rend(); ++it) {
        Visual* child = *it;
        // Read before the pair is replaced, as a new pair starts at offset 0, 0.
        const int32_t x = child->pair->offsetX;
        const int32_t y = child->pair->offsetY;
        if (auto newPair = root.makePair(child->pair->width, child->pair->height)) {
            child->pair = newPair;
            child->pair->offsetX = x;
            child->pair->offsetY = y;
            if (x != 0 || y != 0) {
                child->pair->visual->setOffsetX(static_cast<float>(x));
                child->pair->visual->setOffsetY(static_cast<float>(y));
            }
        }
        addChild(child);
        // Only after the child has its new pair, since the grandchildren are added to that pair's
        // visual.
        child->rebuildChildren(root);
    }
}

// False is returned even when the recovery worked: the surfaces are then new, and the caller has
// to draw and commit again.
bool FactoryImpl::commit()
{
    if (device->commit())
        return true;
    if (!recovering)
        recover();
    return false;
}

// Sets up the listed roots and their trees again. The flag keeps a failing commit inside setUp
// from starting another recovery within this one.
void FactoryImpl::recover()
{
    recovering = true;
    // A commit can fail with the device still present; the trees are then rebuilt on the same
    // device.
    if (device->isDeviceRemoved()) {
        device->releaseLostDevice();
        device->init();
    }
    // A copy, so that the walk does not depend on the list staying unchanged.
    const std::vector<RootVisual*> roots = surfaces;
    for (RootVisual* root : roots) {
        const bool overlayOn = root->overlay != nullptr;
        // The order matters: the overlay leaves the old visual first, setUp makes the new pair and
        // surface factory, the children are built from those, and the overlay returns last to lie
        // on top. The commit in setUp precedes the children, so they appear with the next one.
        root->setShowRedrawAreas(false);
        root->setUp();
        root->rebuildChildren(*root);
        if (overlayOn)
            root->setShowRedrawAreas(true);
    }
    recovering = false;
}

Factory::Factory(std::unique_ptr<FactoryImpl> impl) : impl(std::move(impl)) {}

// Roots hold a raw pointer to the state destroyed here and use it in their own destructor, so they
// must all be gone by now.
Factory::~Factory() noexcept { COMPOSITION_ASSERT(impl->surfaces.empty(), "impl->surfaces.empty ()"); }

// Takes ownership of the device and initialises it; a null device or a failed start gives no
// factory.
std::unique_ptr<Factory> Factory::create(std::unique_ptr<ICompositionDevice> device)
{
    if (!device)
        return nullptr;
    auto impl = std::make_unique<FactoryImpl>();
    impl->device = std::move(device);
    if (!impl->device->init())
        return nullptr;
    return std::unique_ptr<Factory>(new Factory(std::move(impl)));
}

std::shared_ptr<IVisual> Factory::createVisualForHWND(WindowHandle window)
{
    auto root = std::make_shared<RootVisual>(impl.get(), window);
    // A root that fails here is destroyed without onDestroy set, so the list it never entered is
    // not searched.
    if (!root->setUp())
        return nullptr;
    FactoryImpl* record = impl.get();
    root->onDestroy = [record](RootVisual& r) {
        auto it = std::find(record->surfaces.begin(), record->surfaces.end(), &r);
        COMPOSITION_ASSERT(it != record->surfaces.end(), "it != impl->surfaces.end ()");
        if (it != record->surfaces.end())
            record->surfaces.erase(it);
    };
    root->setShowRedrawAreas(impl->showRedrawAreas);
    impl->surfaces.push_back(root.get());
    return root;
}

std::shared_ptr<IVisual> Factory::createChildVisual(const std::shared_ptr<IVisual>& parent, int32_t width,
                                                    int32_t height)
{
    auto parentVisual = std::dynamic_pointer_cast<Visual>(parent);
    if (!parentVisual)
        return nullptr;
    // A parent already removed from its tree has no root and so no surface factory; it cannot get
    // children.
    RootVisual* root = parentVisual->getRootVisual();
    if (!root)
        return nullptr;
    auto pair = root->makePair(width, height);
    if (!pair)
        return nullptr;
    auto child = std::make_shared<Visual>(parentVisual, pair);
    // A new child has z-index 0 and so goes below siblings with 0 or more: of two made in a row,
    // the second lies under the first. The parent does not own it, so the caller must keep the
    // returned pointer.
    parentVisual->addChild(child.get());
    return child;
}

// Needed before the last reference to a child is dropped. The change shows with the next commit.
void Factory::removeVisualFromParent(const std::shared_ptr<IVisual>& visual)
{
    if (auto* v = dynamic_cast<Visual*>(visual.get()))
        v->removeFromParent();
}

void* Factory::getDevice() const { return impl->device->getGraphicsDevice(); }

void Factory::setShowRedrawAreas(bool state)
{
    if (state == impl->showRedrawAreas)
        return;
    // Kept for windows created later as well; those already listed are switched at once.
    impl->showRedrawAreas = state;
    for (RootVisual* root : impl->surfaces)
        root->setShowRedrawAreas(state);
}

bool Factory::getShowRedrawAreas() const { return impl->showRedrawAreas; }

bool Factory::init() { return impl->device->init(); }

bool Factory::recreateDevice() { return impl->device->recreateDevice(); }

// Finds a lost device without waiting for a commit to fail. During a recovery it does nothing, so
// a call made from within one does not nest.
void Factory::checkDevice()
{
    if (impl->device->isDeviceRemoved() && !impl->recovering)
        impl->recover();
}

bool Factory::commit() { return impl->commit(); }

ICompositionDevice& Factory::getCompositionDevice() const { return *impl->device; }

} // namespace LYRGUI::DirectComposition
