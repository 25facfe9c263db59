/*
 * Stands in for the composition system in memory, so tests can inspect the visual tree, the
 * surfaces and the commits without a window. The device hands out targets, visuals and surface
 * factories and remembers what it made; visuals keep their children in an ordered list, and
 * surfaces log each draw. Failures are switched on through fields that init, draw and commit
 * check. Every downcast is static, so only objects made by this fake may be passed back in.
 */
#include "tests/gui/support/fakecompositiondevice.h"

#include <algorithm>

#include "tests/gui/support/testplatformfactory.h"

namespace LYRGUI::TestPlatform {
namespace {

class FakeAnimation : public DirectComposition::ICompositionAnimation {
public:
    bool reset() override { return true; }
    bool addCubic(double, float, float, float, float) override { return true; }
    bool end(double, float) override { return true; }
};

// Holds the device by reference, so the device must outlive the factory.
class FakeSurfaceFactory : public DirectComposition::ICompositionSurfaceFactory {
public:
    explicit FakeSurfaceFactory(FakeCompositionDevice& device) : device(device) {}
    std::shared_ptr<DirectComposition::ICompositionSurface> createVirtualSurface(int32_t width,
                                                                                 int32_t height) override
    {
        auto surface = std::make_shared<FakeCompositionSurface>(width, height);
        // The device's entry does not keep the surface alive; latestSurface has to lock it.
        device.surfaces.push_back(surface);
        return surface;
    }
    FakeCompositionDevice& device;
};

// Lives only for the length of one draw call. The surface keeps each context and its base matrix,
// so tests can read them afterwards.
class FakeDrawing : public DirectComposition::ISurfaceDrawing {
public:
    explicit FakeDrawing(FakeCompositionSurface& surface) : surface(surface) {}
    std::shared_ptr<IPlatformGraphicsDeviceContext> createGraphicsContext(const AffineMatrix& base) override
    {
        surface.transforms.push_back(base);
        auto context = TestPlatformFactory::get().makeDeviceContext();
        surface.contexts.push_back(context);
        return context;
    }
    FakeCompositionSurface& surface;
};

} // namespace

bool FakeCompositionVisual::setContent(DirectComposition::ICompositionSurface* surface)
{
    content = static_cast<FakeCompositionSurface*>(surface);
    return true;
}

// The list runs from bottom to top. Without a reference, insertAbove puts the child at the very
// bottom and its opposite at the very top. In 1, 2, adding 3 above 1 gives 1, 3, 2.
bool FakeCompositionVisual::addVisual(DirectComposition::ICompositionVisual& child, bool insertAbove,
                                      DirectComposition::ICompositionVisual* reference)
{
    auto* c = static_cast<FakeCompositionVisual*>(&child);
    // A child already present is refused and keeps its place; to move it, remove it first.
    if (std::find(children.begin(), children.end(), c) != children.end())
        return false;
    if (!reference) {
        if (insertAbove)
            children.insert(children.begin(), c);
        else
            children.push_back(c);
        return true;
    }
    auto it = std::find(children.begin(), children.end(), static_cast<FakeCompositionVisual*>(reference));
    if (it == children.end())
        return false;
    // insert places before its iterator, so above means one past the reference.
    children.insert(insertAbove ? it + 1 : it, c);
    return true;
}

bool FakeCompositionVisual::removeVisual(DirectComposition::ICompositionVisual& child)
{
    auto it = std::find(children.begin(), children.end(), static_cast<FakeCompositionVisual*>(&child));
    if (it == children.end())
        return false;
    children.erase(it);
    return true;
}

bool FakeCompositionSurface::resize(int32_t w, int32_t h)
{
    width = w;
    height = h;
    return true;
}

bool FakeCompositionSurface::draw(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                  const DirectComposition::DrawFunction& function)
{
    // A failing draw leaves no entry and never runs the callback.
    if (failDraws)
        return false;
    const CRect rect(left, top, right, bottom);
    draws.push_back(rect);
    FakeDrawing drawing(*this);
    // Passes a fixed offset along with the rect, so drawing code that ignores where its area
    // starts shows up in the logged matrix.
    function(drawing, rect, kOffsetX, kOffsetY);
    return true;
}

bool FakeCompositionDevice::init()
{
    if (failInit)
        return false;
    // Counts successful initialisations only.
    ++generation;
    return true;
}

std::shared_ptr<DirectComposition::ICompositionTarget> FakeCompositionDevice::createTargetForWindow(
    DirectComposition::WindowHandle window)
{
    auto target = std::make_shared<FakeCompositionTarget>();
    // A second target for the same window replaces the first, and rootOf then answers for the new
    // one.
    targets[window] = target;
    return target;
}

std::shared_ptr<DirectComposition::ICompositionVisual> FakeCompositionDevice::createVisual()
{
    // Ids start at 1 and follow the order of creation, so visual(id) finds its entry at index id -
    // 1.
    auto v = std::make_shared<FakeCompositionVisual>(static_cast<int>(visuals.size()) + 1);
    visuals.push_back(v);
    return v;
}

std::shared_ptr<DirectComposition::ICompositionSurfaceFactory> FakeCompositionDevice::createSurfaceFactory()
{
    return std::make_shared<FakeSurfaceFactory>(*this);
}

std::shared_ptr<DirectComposition::ICompositionAnimation> FakeCompositionDevice::createAnimation()
{
    ++animationsCreated;
    return std::make_shared<FakeAnimation>();
}

bool FakeCompositionDevice::commit()
{
    ++commits;
    // Zero means success. A positive number fails that many commits and counts down: 2 gives two
    // failures, then success. A negative number is never changed, so every commit fails.
    if (failingCommits == 0)
        return true;
    if (failingCommits > 0)
        --failingCommits;
    ++failedCommits;
    return false;
}

bool FakeCompositionDevice::getClientSize(DirectComposition::WindowHandle window, int32_t& width, int32_t& height)
{
    auto it = clientSizes.find(window);
    // For a window without a size set, the outputs stay untouched.
    if (it == clientSizes.end())
        return false;
    width = it->second.first;
    height = it->second.second;
    return true;
}

FakeCompositionVisual* FakeCompositionDevice::rootOf(DirectComposition::WindowHandle window) const
{
    auto it = targets.find(window);
    return it == targets.end() ? nullptr : it->second->root;
}

// Gives the ids from bottom to top; a null visual gives an empty list, so the result of rootOf can
// be passed directly.
std::vector<int> FakeCompositionDevice::childIds(const FakeCompositionVisual* v)
{
    std::vector<int> ids;
    if (v)
        for (const FakeCompositionVisual* c : v->children)
            ids.push_back(c->id);
    return ids;
}

FakeCompositionVisual* FakeCompositionDevice::visual(int id) const
{
    return id >= 1 && id <= static_cast<int>(visuals.size()) ? visuals[static_cast<size_t>(id - 1)].get() : nullptr;
}

FakeCompositionSurface* FakeCompositionDevice::latestSurface() const
{
    // Searches from the newest entry back and skips surfaces already destroyed. The pointer
    // returned does not own the surface, which lasts only as long as its other holders keep it.
    for (auto it = surfaces.rbegin(); it != surfaces.rend(); ++it)
        if (auto s = it->lock())
            return s.get();
    return nullptr;
}

} // namespace LYRGUI::TestPlatform
