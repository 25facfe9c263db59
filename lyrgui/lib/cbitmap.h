#pragma once
// An image of a size in user units, backed by one platform bitmap per scale factor
// so that a zoomed editor can draw from a finer version of the same image.
#include <vector>

#include "lyrgui/lib/cpoint.h"
#include "lyrgui/lib/crect.h"
#include "lyrgui/lib/ireference.h"
#include "lyrgui/lib/platform/iplatformbitmap.h"
#include "lyrgui/lib/resourcedescription.h"
#include "lyrgui/lib/sharedpointer.h"

namespace LYRGUI {

class CDrawContext;

class CBitmap : public AtomicReferenceCounted {
public:
    CBitmap() = default;
    // Loads through the platform factory; stays empty when that fails.
    explicit CBitmap(const ResourceDescription& desc);
    // A platform bitmap of exactly that pixel size.
    CBitmap(double width, double height);
    // A platform bitmap of floor(size x scale + 0.5) pixels with that scale factor,
    // so the user size stays the asked size.
    CBitmap(const CPoint& size, double scaleFactor);
    explicit CBitmap(const SharedPointer<IPlatformBitmap>& platformBitmap);
    ~CBitmap() noexcept override;

    // Draws the part of the bitmap that starts at offset into the rectangle, clipped
    // to it.
    virtual void draw(CDrawContext* context, const CRect& rect, const CPoint& offset = CPoint(),
                      float alpha = 1.f);

    // The default platform bitmap's pixel size over its scale factor; 0 without one.
    double getWidth() const;
    double getHeight() const;
    CPoint getSize() const;

    const ResourceDescription& getResourceDescription() const { return resourceDesc; }

    // The default (first) platform bitmap, or null.
    const SharedPointer<IPlatformBitmap>& getPlatformBitmap() const;
    void setPlatformBitmap(const SharedPointer<IPlatformBitmap>& bitmap);
    // A version for another scale factor; refused (and reported) for another user
    // size or a scale factor that is present already.
    bool addBitmap(const SharedPointer<IPlatformBitmap>& platformBitmap);
    // An exact match, else the nearest whose scale factor is not smaller than the
    // current best; null without any.
    SharedPointer<IPlatformBitmap> getBestPlatformBitmapForScaleFactor(double scaleFactor) const;
    // Every platform bitmap, the default one first.
    auto begin() const { return bitmaps.begin(); }
    auto end() const { return bitmaps.end(); }

private:
    ResourceDescription resourceDesc;
    std::vector<SharedPointer<IPlatformBitmap>> bitmaps;
};

} // namespace LYRGUI
