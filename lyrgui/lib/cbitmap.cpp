#include "lyrgui/lib/cbitmap.h"

#include <cmath>

#include "lyrgui/lib/assertion.h"
#include "lyrgui/lib/cdrawcontext.h"
#include "lyrgui/lib/platform/iplatformfactory.h"
#include "lyrgui/lib/platform/platformfactory.h"

namespace LYRGUI {

CBitmap::CBitmap(const ResourceDescription& desc) : resourceDesc(desc)
{
    if (IPlatformFactory* factory = getPlatformFactory()) {
        if (auto platformBitmap = factory->createBitmap(desc))
            bitmaps.push_back(platformBitmap);
    }
}

CBitmap::CBitmap(double width, double height)
{
    if (IPlatformFactory* factory = getPlatformFactory()) {
        if (auto platformBitmap = factory->createBitmapWithSize(CPoint(width, height)))
            bitmaps.push_back(platformBitmap);
    }
}

CBitmap::CBitmap(const CPoint& size, double scaleFactor)
{
    const CPoint pixelSize(std::floor(size.x * scaleFactor + 0.5),
                           std::floor(size.y * scaleFactor + 0.5));
    if (IPlatformFactory* factory = getPlatformFactory()) {
        if (auto platformBitmap = factory->createBitmapWithSize(pixelSize)) {
            platformBitmap->setScaleFactor(scaleFactor);
            bitmaps.push_back(platformBitmap);
        }
    }
}

CBitmap::CBitmap(const SharedPointer<IPlatformBitmap>& platformBitmap)
{
    if (platformBitmap)
        bitmaps.push_back(platformBitmap);
}

CBitmap::~CBitmap() noexcept = default;

void CBitmap::draw(CDrawContext* context, const CRect& rect, const CPoint& offset, float alpha)
{
    if (!context)
        return;
    CDrawContext::ClipScope clip(*context, rect);
    if (clip.isEmpty())
        return;
    context->drawBitmap(this, rect, offset, alpha);
}

double CBitmap::getWidth() const { return getSize().x; }

double CBitmap::getHeight() const { return getSize().y; }

CPoint CBitmap::getSize() const
{
    if (bitmaps.empty())
        return CPoint();
    const IPlatformBitmap& bitmap = *bitmaps.front();
    const CPoint pixels = bitmap.getSize();
    const double scale = bitmap.getScaleFactor();
    return CPoint(pixels.x / scale, pixels.y / scale);
}

const SharedPointer<IPlatformBitmap>& CBitmap::getPlatformBitmap() const
{
    static const SharedPointer<IPlatformBitmap> none;
    return bitmaps.empty() ? none : bitmaps.front();
}

void CBitmap::setPlatformBitmap(const SharedPointer<IPlatformBitmap>& bitmap)
{
    if (bitmaps.empty()) {
        if (bitmap)
            bitmaps.push_back(bitmap);
        return;
    }
    if (bitmaps.front().get() == bitmap.get())
        return;
    if (bitmap)
        bitmaps.front() = bitmap;
    else
        bitmaps.erase(bitmaps.begin());
}

bool CBitmap::addBitmap(const SharedPointer<IPlatformBitmap>& platformBitmap)
{
    if (!platformBitmap)
        return false;
    const double scaleFactor = platformBitmap->getScaleFactor();
    const CPoint pixels = platformBitmap->getSize();
    const CPoint size(pixels.x / scaleFactor, pixels.y / scaleFactor);
    const CPoint bitmapSize = getSize();
    if (size != bitmapSize) {
        reportAssertion(__FILE__, LYRGUI_STRINGIFY(__LINE__), "size == bitmapSize",
                        "wrong bitmap size");
        return false;
    }
    for (const auto& bitmap : bitmaps) {
        if (!(bitmap->getScaleFactor() != scaleFactor && bitmap != platformBitmap)) {
            reportAssertion(__FILE__, LYRGUI_STRINGIFY(__LINE__),
                            "bitmap->getScaleFactor () != scaleFactor && bitmap != platformBitmap",
                            nullptr);
            return false;
        }
    }
    bitmaps.push_back(platformBitmap);
    return true;
}

SharedPointer<IPlatformBitmap> CBitmap::getBestPlatformBitmapForScaleFactor(double scaleFactor) const
{
    if (bitmaps.empty())
        return nullptr;
    SharedPointer<IPlatformBitmap> best = bitmaps.front();
    double bestDistance = std::fabs(scaleFactor - best->getScaleFactor());
    for (const auto& bitmap : bitmaps) {
        const double bitmapScale = bitmap->getScaleFactor();
        if (bitmapScale == scaleFactor)
            return bitmap;
        const double distance = std::fabs(scaleFactor - bitmapScale);
        if (distance <= bestDistance && bitmapScale > best->getScaleFactor()) {
            best = bitmap;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace LYRGUI
