// The bitmap operations of the Direct2D device context: plain bitmaps, nine-part
// tiling and bitmap-filled rectangles, each by the bitmap's scale factor.
#include <algorithm>
#include <cmath>

#include "lyrgui/lib/platform/win32/direct2d/d2dbitmap.h"
#include "lyrgui/lib/platform/win32/direct2d/d2dbitmapcache.h"
#include "lyrgui/lib/platform/win32/direct2d/d2dgraphicscontext.h"

namespace LYRGUI {
namespace {

// The clip cut to the destination mapped through the transform; an empty result
// collapses onto its top-left corner.
CRect clipToDestination(const CRect& clip, const CRect& dest, const AffineMatrix& transform)
{
    // The clip lives in transformed coordinates, so the destination is mapped through the
    // transform before the two are cut.
    const CRect d = transform.transform(dest);
    CRect r(std::max(clip.left, d.left), std::max(clip.top, d.top), std::min(clip.right, d.right),
            std::min(clip.bottom, d.bottom));
    // A destination outside the clip gives crossed edges: a clip ending at 100 and a destination
    // from 120 to 150 yield left 120 and right 100. Collapsing sets right to 120, so the frame
    // sees an empty clip and draws nothing.
    if (r.isEmpty()) {
        r.bottom = r.top;
        r.right = r.left;
    }
    return r;
}

// Turns points into bitmap pixels: at scale 2, an edge at 10 becomes 20.
CRect scaled(const CRect& r, double s) { return CRect(r.left * s, r.top * s, r.right * s, r.bottom * s); }

// Grows the rectangle to whole units, so 10.2 to 19.7 becomes 10 to 20 and a fractional edge
// leaves no partly covered seam between neighbouring parts.
D2D1_RECT_F roundedOut(const CRect& r)
{
    return D2D1::RectF(static_cast<float>(std::floor(r.left)), static_cast<float>(std::floor(r.top)),
                       static_cast<float>(std::ceil(r.right)), static_cast<float>(std::ceil(r.bottom)));
}

} // namespace

namespace {
// Both pointers are plain and hold no reference, so the pair is used within one drawing call and
// not stored.
struct DeviceBitmap {
    D2DBitmap* bitmap{nullptr};
    ID2D1Bitmap* copy{nullptr};
};

// The result is empty for a foreign bitmap type, a bitmap without a source, a null context or a
// failed copy. Both members are set together, so callers need to test only the copy.
DeviceBitmap deviceBitmapOf(IPlatformBitmap& bitmap, ID2D1DeviceContext* context, ID2D1Device* device)
{
    auto* d2dBitmap = dynamic_cast<D2DBitmap*>(&bitmap);
    if (!d2dBitmap || !d2dBitmap->getSource() || !context)
        return {};
    ID2D1Bitmap* copy = D2DBitmapCache::getBitmap(d2dBitmap, context, device);
    if (!copy)
        return {};
    return {d2dBitmap, copy};
}

// The result is used as a divisor, so zero, negative, infinite and NaN factors all fall back to 1.
double validScale(double s) { return (std::isfinite(s) && s > 0.) ? s : 1.; }

// A brush tiling one part of a bitmap from the brush's origin. The part becomes a
// bitmap of its own: Wine's image brush ignores its source rectangle and tiles the
// whole image, and a bitmap brush tiles the same way everywhere. The cache keeps the
// part's bitmap with the owner's copy: making one costs more than drawing it.
ComPtr<ID2D1BitmapBrush> makeTileBrush(ID2D1DeviceContext* context, D2DBitmap* owner, ID2D1Bitmap* bitmap,
                                       const CRect& sourcePixels, BitmapQuality quality,
                                       double opacity, const AffineMatrix& transform)
{
    const D2D1_SIZE_U size = bitmap->GetPixelSize();
    // The clamp has to come before the cast, because converting a negative double to an unsigned
    // integer is undefined.
    const auto clampTo = [](double v, UINT32 limit) {
        return static_cast<UINT32>(std::clamp(v, 0., static_cast<double>(limit)));
    };
    // Rounds outwards to whole pixels within the bitmap: 10.4 to 20.2 becomes 10 to 21. A part
    // that is empty after this gives no brush.
    const D2D1_RECT_U part{clampTo(std::floor(sourcePixels.left), size.width),
                           clampTo(std::floor(sourcePixels.top), size.height),
                           clampTo(std::ceil(sourcePixels.right), size.width),
                           clampTo(std::ceil(sourcePixels.bottom), size.height)};
    if (part.right <= part.left || part.bottom <= part.top)
        return nullptr;
    ComPtr<ID2D1Bitmap> tile;
    // A part covering the whole bitmap uses the device copy directly and needs no tile from the
    // cache.
    if (part.left == 0 && part.top == 0 && part.right == size.width && part.bottom == size.height)
        tile = bitmap;
    else if (!(tile = D2DBitmapCache::getTile(owner, bitmap, part, context)))
        return nullptr;
    ComPtr<ID2D1BitmapBrush> brush;
    // A failed call leaves the brush null, which callers handle like an empty part. The opacity is
    // fixed here, so it must already include the global alpha.
    context->CreateBitmapBrush(
        tile.Get(),
        D2D1::BitmapBrushProperties(D2D1_EXTEND_MODE_WRAP, D2D1_EXTEND_MODE_WRAP,
                                    quality == 1 ? D2D1_BITMAP_INTERPOLATION_MODE_NEAREST_NEIGHBOR
                                                 : D2D1_BITMAP_INTERPOLATION_MODE_LINEAR),
        D2D1::BrushProperties(static_cast<float>(opacity), toD2DMatrix(transform)), &brush);
    return brush;
}
} // namespace

bool D2DGraphicsDeviceContext::drawBitmap(IPlatformBitmap& bitmap, const CRect& dest,
                                          const CPoint& offset, double alpha, BitmapQuality quality)
{
    const DeviceBitmap db = deviceBitmapOf(bitmap, context.Get(), getD2DDevice());
    if (!db.copy)
        return false;
    // The frame takes its clip and transform from the state, so both are replaced for this call
    // and put back afterwards.
    const CRect keptClip = state.clip;
    const AffineMatrix keptTransform = state.transform;
    const double s = validScale(db.bitmap->getScaleFactor());
    // Must use the kept transform: the destination is still in points here, while the transform
    // set next expects bitmap pixels.
    state.clip = clipToDestination(keptClip, dest, keptTransform);
    state.transform = keptTransform * AffineMatrix::scaling(1. / s, 1. / s);
    // From here on, coordinates are bitmap pixels. At scale 2, a destination starting at 10 with
    // offset 5 and a bitmap 100 pixels wide gives a rectangle from 10 to 110, which the transform
    // shrinks to 5 to 55. The clip then hides what lies before 10.
    const CRect d = scaled(dest, s);
    const CPoint o(offset.x * s, offset.y * s);
    const CPoint size = db.bitmap->getSize();
    drawInFrame([&] {
        // The copy reports its size in device-independent units, which is also what the source
        // rectangle of DrawBitmap is measured in.
        const D2D1_SIZE_F own = db.copy->GetSize();
        const D2D1_RECT_F destination = D2D1::RectF(
            static_cast<float>(std::floor(d.left - o.x)), static_cast<float>(std::floor(d.top - o.y)),
            static_cast<float>(std::ceil(d.left - o.x + size.x)),
            static_cast<float>(std::ceil(d.top - o.y + size.y)));
        const D2D1_RECT_F source = D2D1::RectF(0.f, 0.f, own.width, own.height);
        context->DrawBitmap(db.copy, destination, static_cast<float>(state.globalAlpha * alpha),
                            quality == 1 ? D2D1_BITMAP_INTERPOLATION_MODE_NEAREST_NEIGHBOR
                                         : D2D1_BITMAP_INTERPOLATION_MODE_LINEAR,
                            source);
    });
    state.transform = keptTransform;
    state.clip = keptClip;
    return true;
}

bool D2DGraphicsDeviceContext::drawBitmapNinePartTiled(IPlatformBitmap& bitmap, const CRect& dest,
                                                       const NinePartOffsets& offsets, double alpha,
                                                       BitmapQuality quality)
{
    // Folds in the global alpha once for the corners and the tile brushes alike. A fully
    // transparent draw counts as done even before the bitmap is looked at.
    alpha *= state.globalAlpha;
    if (alpha == 0.)
        return true;
    const DeviceBitmap db = deviceBitmapOf(bitmap, context.Get(), getD2DDevice());
    if (!db.copy)
        return false;
    const D2D1_BITMAP_INTERPOLATION_MODE bitmapSampling =
        quality == 1 ? D2D1_BITMAP_INTERPOLATION_MODE_NEAREST_NEIGHBOR
                     : D2D1_BITMAP_INTERPOLATION_MODE_LINEAR;
    const CRect keptClip = state.clip;
    const AffineMatrix c = state.transform;
    state.clip = clipToDestination(keptClip, dest, c);
    // The parts are mapped through the old transform one by one below, so the state's transform
    // must be the identity or it would apply twice.
    state.transform = AffineMatrix();

    const double s = validScale(db.bitmap->getScaleFactor());
    const CPoint size = db.bitmap->getSize();
    // The offsets are in points, so the bitmap is divided up in points and each part scaled back
    // to pixels later. A bitmap 40 pixels wide at scale 2 is split as 20 points; a left offset of
    // 5 then takes pixels 0 to 10.
    const auto sourceParts = offsets.calcPartRects(CRect(0., 0., size.x / s, size.y / s));
    const auto destParts = offsets.calcPartRects(dest);
    const AffineMatrix scaledC = c * AffineMatrix::scaling(1. / s, 1. / s);
    // A paint of a small rectangle over a large nine-part bitmap draws the parts it sees:
    // each part drawn is a costly call, clipped or not.
    const auto meetsClip = [&](const CRect& dst) {
        // Both sides are in transformed coordinates. The comparisons are strict, so a part ending
        // at 50 is skipped when the clip starts at 50.
        return dst.left < state.clip.right && dst.right > state.clip.left && dst.top < state.clip.bottom &&
               dst.bottom > state.clip.top;
    };

    drawInFrame([&] {
        // Corners are stretched from their source part to their destination in one call; the edges
        // and the centre below are tiled instead.
        for (int part : {NinePartOffsets::kTopLeft, NinePartOffsets::kTopRight,
                         NinePartOffsets::kBottomLeft, NinePartOffsets::kBottomRight}) {
            const CRect src = scaled(sourceParts[part], s);
            const CRect dst = c.transform(destParts[part]);
            if (!meetsClip(dst))
                continue;
            context->DrawBitmap(db.copy, toD2DRect(dst), static_cast<float>(alpha), bitmapSampling,
                                toD2DRect(src));
        }
        for (int part : {NinePartOffsets::kTop, NinePartOffsets::kCenter, NinePartOffsets::kLeft,
                         NinePartOffsets::kRight, NinePartOffsets::kBottom}) {
            const CRect src = scaled(sourceParts[part], s);
            const CRect dst = c.transform(destParts[part]);
            if (!meetsClip(dst))
                continue;
            // Keeps only the scaling and rotation of the transform and drops its translation,
            // because the next line moves the origin to the part's own corner. At scale 2 without
            // other scaling, a tile of 20 pixels repeats every 10 units.
            AffineMatrix brushTransform(scaledC.m11, scaledC.m12, scaledC.m21, scaledC.m22, 0., 0.);
            brushTransform = AffineMatrix::translation(dst.left, dst.top) * brushTransform;
            ComPtr<ID2D1BitmapBrush> brush =
                makeTileBrush(context.Get(), db.bitmap, db.copy, src, quality, alpha, brushTransform);
            // An empty source part gives no brush and is passed over while the others are still
            // drawn. Rounding out may start the fill slightly before the brush's origin; the wrap
            // mode fills that sliver from the neighbouring tile.
            if (brush)
                context->FillRectangle(roundedOut(dst), brush.Get());
        }
    });
    state.transform = c;
    state.clip = keptClip;
    return true;
}

bool D2DGraphicsDeviceContext::fillRectWithBitmap(IPlatformBitmap& bitmap, const CRect& srcRect,
                                                  const CRect& dstRect, double alpha,
                                                  BitmapQuality quality)
{
    const DeviceBitmap db = deviceBitmapOf(bitmap, context.Get(), getD2DDevice());
    if (!db.copy)
        return false;
    const CRect keptClip = state.clip;
    const AffineMatrix c = state.transform;
    // Computed while the destination is still in points, before the pixel scaling joins the
    // transform.
    const CRect newClip = clipToDestination(keptClip, dstRect, c);
    const double s = validScale(db.bitmap->getScaleFactor());
    const CRect src = scaled(srcRect, s);
    const CRect dst = scaled(dstRect, s);
    // The brush is made before the state is touched, so the failure return below has nothing to
    // restore. Its origin is the destination's corner in bitmap pixels. At scale 2, a source 10
    // points wide is a tile of 20 pixels, and a destination from 5 to 35 becomes 10 to 70, which
    // holds three tiles.
    ComPtr<ID2D1BitmapBrush> brush =
        makeTileBrush(context.Get(), db.bitmap, db.copy, src, quality, alpha * state.globalAlpha,
                      AffineMatrix::translation(dst.left, dst.top));
    if (!brush)
        return false;
    state.clip = newClip;
    // Shrinks pixels back to points for both the rectangle and the brush, since a brush transform
    // is applied within the context's own.
    state.transform = c * AffineMatrix::scaling(1. / s, 1. / s);
    drawInFrame([&] { context->FillRectangle(toD2DRect(dst), brush.Get()); });
    state.transform = c;
    state.clip = keptClip;
    return true;
}

} // namespace LYRGUI
