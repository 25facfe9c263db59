#pragma once
// The process-wide cache of the Direct2D copies of bitmaps: per bitmap, one copy per
// Direct2D device (or per render target without a known device). Copies are dropped
// when the pixels change, the bitmap dies or its device goes. One mutex guards the
// map; copies are made outside it.
#include <d2d1_1.h>

#include <cstddef>

#include "lyrgui/lib/platform/win32/win32support.h"

namespace LYRGUI {

class D2DBitmap;

class D2DBitmapCache {
public:
    static constexpr size_t kKeptTiles = 9;

    // Installs a new empty cache, destroying a previous one.
    static void create();
    static void terminate();

    // The copy for the render target (the cache keeps the reference); null without a
    // cache or when no copy can be made.
    static ID2D1Bitmap* getBitmap(D2DBitmap* bitmap, ID2D1RenderTarget* renderTarget,
                                  ID2D1Device* device);
    // A bitmap of its own of one part of a copy the cache holds, kept with that copy:
    // tiling draws the same parts paint after paint. Null when none can be made.
    // Only the kKeptTiles parts drawn last are kept: a nine-part background tiles five of
    // its parts (the edges and the centre; its corners are drawn from the copy itself), so
    // its tiles stay, while a bitmap filled from ever other rectangles holds no more.
    static ComPtr<ID2D1Bitmap> getTile(D2DBitmap* bitmap, ID2D1Bitmap* copy, const D2D1_RECT_U& part,
                                       ID2D1RenderTarget* renderTarget);
    static void removeBitmap(D2DBitmap* bitmap);
    static void removeDevice(ID2D1Device* device);
    static void removeRenderTarget(ID2D1RenderTarget* renderTarget);

    // Copies held, over all bitmaps; and those of one bitmap.
    static size_t entryCount();
    static size_t entryCount(D2DBitmap* bitmap);
    // Parts kept for the copies of one bitmap.
    static size_t tileCount(D2DBitmap* bitmap);
};

} // namespace LYRGUI
