/*
 * Keeps Direct2D copies of bitmaps in one global map behind a mutex, for each bitmap a list with
 * one entry per device or, without a device, per render target. getBitmap finds or makes such a
 * copy, and getTile cuts parts out of it and stores them in the same entry, so they go when the
 * copy goes. Before create and after terminate, lookups return null and removals do nothing.
 */
#include "lyrgui/lib/platform/win32/direct2d/d2dbitmapcache.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "lyrgui/lib/platform/win32/direct2d/d2dbitmap.h"
#include "lyrgui/lib/platform/win32/win32support.h"
#include "lyrgui/lib/startphases.h"

namespace LYRGUI {
namespace {

// The device and target pointers are compared as addresses and hold no reference. An entry must be
// removed before its device or target dies, or a new object at the same address would be given the
// old copy.
struct Entry {
    ID2D1Device* device{nullptr};
    // Only when there is no device.
    ID2D1RenderTarget* renderTarget{nullptr};
    ComPtr<ID2D1Bitmap> bitmap;
    struct Tile {
        D2D1_RECT_U part;
        ComPtr<ID2D1Bitmap> bitmap;
    };
    // Ordered by use, the one unused for longest in front, and limited to kKeptTiles by getTile.
    std::vector<Tile> tiles;
};

bool samePart(const D2D1_RECT_U& a, const D2D1_RECT_U& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

struct Cache {
    std::mutex mutex;
    std::map<D2DBitmap*, std::vector<Entry>> map;
};

// The mutex lies inside the object, so this pointer itself is read without protection: create and
// terminate must not run alongside the other functions.
std::unique_ptr<Cache> gCache;

template <class Pred>
void removeEntries(Pred&& pred)
{
    if (!gCache)
        return;
    // Collects the copies so that their release, which may call into Direct2D, happens after the
    // mutex is free again.
    std::vector<ComPtr<ID2D1Bitmap>> released;
    {
        std::lock_guard<std::mutex> lock(gCache->mutex);
        for (auto& [bitmap, entries] : gCache->map) {
            for (auto it = entries.begin(); it != entries.end();) {
                if (pred(*it)) {
                    released.push_back(std::move(it->bitmap));
                    it = entries.erase(it);
                } else {
                    ++it;
                }
            }
        }
    }
}

} // namespace

void D2DBitmapCache::create() { gCache = std::make_unique<Cache>(); }

void D2DBitmapCache::terminate() { gCache.reset(); }

ID2D1Bitmap* D2DBitmapCache::getBitmap(D2DBitmap* bitmap, ID2D1RenderTarget* renderTarget,
                                       ID2D1Device* device)
{
    if (!gCache || !bitmap || !renderTarget)
        return nullptr;
    // A copy made for a device serves all of its targets, so the target becomes part of the key
    // only when there is no device.
    ID2D1RenderTarget* keyTarget = device ? nullptr : renderTarget;
    {
        std::lock_guard<std::mutex> lock(gCache->mutex);
        auto& entries = gCache->map[bitmap];
        for (const Entry& e : entries)
            if (e.device == device && e.renderTarget == keyTarget)
                return e.bitmap.Get();
    }
    // Decoding can take long and runs without the mutex, so other bitmaps can be looked up
    // meanwhile. A bitmap without pixels ends here.
    if (!bitmap->getSource())
        return nullptr;
    const StartPhaseScope phase(StartPhase::Bitmaps);
    ComPtr<ID2D1Bitmap> copy;
    if (FAILED(renderTarget->CreateBitmapFromWicBitmap(bitmap->getDecodedSource(), nullptr, &copy)))
        return nullptr;
    std::lock_guard<std::mutex> lock(gCache->mutex);
    // Looked up afresh, because the list found above may have been erased while the mutex was
    // free.
    auto& entries = gCache->map[bitmap];
    entries.push_back(Entry{device, keyTarget, copy, {}});
    // The entry keeps the reference, so the plain pointer is valid only until that entry is
    // removed.
    return copy.Get();
}

ComPtr<ID2D1Bitmap> D2DBitmapCache::getTile(D2DBitmap* bitmap, ID2D1Bitmap* copy, const D2D1_RECT_U& part,
                                            ID2D1RenderTarget* renderTarget)
{
    if (!gCache || !bitmap || !copy || !renderTarget)
        return nullptr;
    {
        std::lock_guard<std::mutex> lock(gCache->mutex);
        for (Entry& e : gCache->map[bitmap])
            if (e.bitmap.Get() == copy)
                for (auto t = e.tiles.begin(); t != e.tiles.end(); ++t)
                    if (samePart(t->part, part)) {
                        // The last drawn goes last: the first is the one to let go.
                        std::rotate(t, t + 1, e.tiles.end());
                        // Returned as a counted pointer, so a tile stays alive for its user even
                        // if another one pushes it out of the list.
                        return e.tiles.back().bitmap;
                    }
    }
    ComPtr<ID2D1Bitmap> tile;
    // CopyFromBitmap needs equal pixel formats on both sides, hence the one of the copy. At 96 dpi
    // one drawing unit is one pixel.
    const D2D1_BITMAP_PROPERTIES props = D2D1::BitmapProperties(copy->GetPixelFormat(), 96.f, 96.f);
    const D2D1_POINT_2U origin{0, 0};
    // A part from 10, 20 to 74, 52 makes a tile of 64 by 32 pixels, filled from its own corner 0,
    // 0.
    if (FAILED(renderTarget->CreateBitmap(D2D1::SizeU(part.right - part.left, part.bottom - part.top), nullptr, 0,
                                          props, &tile)) ||
        FAILED(tile->CopyFromBitmap(&origin, copy, &part)))
        return nullptr;
    // Declared before the lock: locals die in reverse order, so the mutex is free before the tile
    // pushed out is released.
    std::vector<ComPtr<ID2D1Bitmap>> released;
    std::lock_guard<std::mutex> lock(gCache->mutex);
    // If the copy's entry has gone in the meantime, no entry matches and the tile is returned
    // without being kept.
    for (Entry& e : gCache->map[bitmap])
        if (e.bitmap.Get() == copy) {
            if (e.tiles.size() >= D2DBitmapCache::kKeptTiles) {
                released.push_back(std::move(e.tiles.front().bitmap));
                e.tiles.erase(e.tiles.begin());
            }
            e.tiles.push_back({part, tile});
        }
    return tile;
}

void D2DBitmapCache::removeBitmap(D2DBitmap* bitmap)
{
    if (!gCache)
        return;
    // Stands before the lock for the same reason as in getTile: the copies and tiles are released
    // after the mutex.
    std::vector<Entry> released;
    std::lock_guard<std::mutex> lock(gCache->mutex);
    auto it = gCache->map.find(bitmap);
    if (it != gCache->map.end()) {
        released = std::move(it->second);
        gCache->map.erase(it);
    }
}

void D2DBitmapCache::removeDevice(ID2D1Device* device)
{
    // A null device would match the entries that belong to render targets, so it is turned away
    // first.
    if (device)
        removeEntries([&](const Entry& e) { return e.device == device; });
}

void D2DBitmapCache::removeRenderTarget(ID2D1RenderTarget* renderTarget)
{
    if (renderTarget)
        removeEntries([&](const Entry& e) { return !e.device && e.renderTarget == renderTarget; });
}

size_t D2DBitmapCache::entryCount()
{
    if (!gCache)
        return 0;
    std::lock_guard<std::mutex> lock(gCache->mutex);
    // Counts copies, not bitmaps: one bitmap drawn on two devices adds two.
    size_t n = 0;
    for (const auto& [bitmap, entries] : gCache->map)
        n += entries.size();
    return n;
}

size_t D2DBitmapCache::entryCount(D2DBitmap* bitmap)
{
    if (!gCache)
        return 0;
    std::lock_guard<std::mutex> lock(gCache->mutex);
    // Uses find because the index operator would add an empty list for a bitmap that was merely
    // asked about.
    auto it = gCache->map.find(bitmap);
    return it == gCache->map.end() ? 0 : it->second.size();
}

size_t D2DBitmapCache::tileCount(D2DBitmap* bitmap)
{
    if (!gCache)
        return 0;
    std::lock_guard<std::mutex> lock(gCache->mutex);
    const auto it = gCache->map.find(bitmap);
    // Adds up the tiles of all the bitmap's copies, whichever device they are on.
    size_t n = 0;
    if (it != gCache->map.end())
        for (const Entry& e : it->second)
            n += e.tiles.size();
    return n;
}

} // namespace LYRGUI
