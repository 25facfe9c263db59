#include "lyrgui/lib/platform/composition/win32viewlayer.h"

#include <algorithm>
#include <cmath>

#include "lyrgui/lib/platform/iplatformfactory.h"
#include "lyrgui/lib/platform/iplatformgraphicsdevice.h"
#include "lyrgui/lib/platform/platformfactory.h"

namespace LYRGUI {
namespace {

CRect roundOut(const CRect& r)
{
    return CRect(std::floor(std::min(r.left, r.right)), std::floor(std::min(r.top, r.bottom)),
                 std::ceil(std::max(r.left, r.right)), std::ceil(std::max(r.top, r.bottom)));
}

uint64_t now()
{
    const IPlatformFactory* platform = getPlatformFactory();
    return platform ? platform->getTicks() : 0;
}

} // namespace

Win32ViewLayer::Win32ViewLayer(std::shared_ptr<DirectComposition::IVisual> visual,
                               IPlatformViewLayerDelegate* drawDelegate, DestroyFunction onDestroy)
    : visual(std::move(visual)), onDestroy(std::move(onDestroy)), drawDelegate(drawDelegate)
{
}

Win32ViewLayer::~Win32ViewLayer() noexcept
{
    DirectComposition::Factory::removeVisualFromParent(visual);
    if (onDestroy)
        onDestroy(this);
    if (timer)
        timer->stop();
    timer = nullptr;
    visual = nullptr;
}

void Win32ViewLayer::invalidRect(const CRect& size)
{
    invalidRects.add(roundOut(size).clipTo(viewSize));
    scheduleRedraw();
}

void Win32ViewLayer::scheduleRedraw()
{
    if (timer)
        return;
    IPlatformFactory* platform = getPlatformFactory();
    if (!platform)
        return;
    // Within one period of the last draw the wait is the time elapsed since it.
    const uint64_t elapsed = platform->getTicks() - lastDrawTime;
    timer = platform->createTimer(this);
    if (timer)
        timer->start(elapsed <= 15 ? static_cast<uint32_t>(elapsed) : 0);
}

void Win32ViewLayer::setSize(const CRect& size)
{
    invalidRects.clear();
    const CRect r = roundOut(size);
    const auto x = static_cast<int32_t>(r.left);
    const auto y = static_cast<int32_t>(r.top);
    const auto width = static_cast<int32_t>(r.right - r.left);
    const auto height = static_cast<int32_t>(r.bottom - r.top);
    if (visual) {
        visual->setPosition(x, y);
        visual->resize(width, height);
    }
    viewSize = CRect(0, 0, width, height);
    invalidRect(viewSize);
}

void Win32ViewLayer::setZIndex(uint32_t zIndex)
{
    if (visual)
        visual->setZIndex(static_cast<int32_t>(zIndex));
}

void Win32ViewLayer::setAlpha(float alpha)
{
    if (visual && visual->setOpacity(alpha))
        visual->commit();
}

void Win32ViewLayer::onScaleFactorChanged(double) {}

void Win32ViewLayer::drawRect(DirectComposition::ISurfaceDrawing& drawing, const CRect& rect, int32_t offsetX,
                              int32_t offsetY)
{
    const auto context = drawing.createGraphicsContext(
        AffineMatrix(1., 0., 0., 1., offsetX - rect.left, offsetY - rect.top));
    if (!context)
        return;
    context->setClipRect(rect);
    context->clearRect(rect);
    if (drawDelegate)
        drawDelegate->drawViewLayerRects(context, 1., {rect});
}

void Win32ViewLayer::drawRects()
{
    // A delegate's drawing may invalidate again: what it adds waits for the next draw.
    const InvalidRectList pending = invalidRects;
    invalidRects.clear();
    if (visual)
        for (const CRect& rect : pending)
            visual->update(rect, [this](DirectComposition::ISurfaceDrawing& drawing, const CRect& r, int32_t x,
                                        int32_t y) { drawRect(drawing, r, x, y); });
    lastDrawTime = now();
}

bool Win32ViewLayer::drawInvalidRects()
{
    if (invalidRects.empty())
        return false;
    drawRects();
    return true;
}

void Win32ViewLayer::fire()
{
    bool redrawAll = false;
    if (!invalidRects.empty()) {
        drawRects();
        redrawAll = visual && !visual->commit();
    }
    // Released first: a full redraw after a lost device, or what the delegate
    // invalidated while drawing, waits for a timer of its own.
    SharedPointer<IPlatformTimer> firing = std::move(timer);
    timer = nullptr;
    if (firing)
        firing->stop();
    if (redrawAll)
        invalidRect(viewSize);
    else if (!invalidRects.empty())
        scheduleRedraw();
}

} // namespace LYRGUI
