#include "lyrgui/lib/invalidrectlist.h"

#include <algorithm>
#include <cmath>

namespace LYRGUI {
namespace {

double area(const CRect& r) { return r.getWidth() * r.getHeight(); }

bool paints(const CRect& r)
{
    return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) &&
           std::isfinite(r.bottom) && r.right > r.left && r.bottom > r.top;
}

// Edge i of `count` tiles along [low, high]. Inner edges fall on whole units, so that
// tiles of whole-pixel rectangles are whole pixels too; the outer ones are the bounds.
double tileEdge(double low, double high, size_t i, size_t count)
{
    if (i == 0)
        return low;
    if (i >= count)
        return high;
    const double edge = std::floor(low + (high - low) * static_cast<double>(i) / static_cast<double>(count));
    return std::clamp(edge, low, high);
}

} // namespace

bool InvalidRectList::add(const CRect& rect)
{
    const bool appended = merge(rect);
    if (rects.size() > kMaxRects) {
        const RectList all = std::move(rects);
        rects.clear();
        for (const CRect& r : tiledBounds(all))
            merge(r);
    }
    return appended;
}

bool InvalidRectList::merge(CRect n)
{
    auto it = rects.begin();
    while (it != rects.end()) {
        ++compared;
        const CRect e = *it;
        if (e == n || e.contains(n))
            return false;
        if (n.contains(e)) {
            rects.erase(it);
            it = rects.begin();
            continue;
        }
        CRect u = e;
        u.unionWith(n);
        if (area(e) + area(n) >= area(u)) {
            rects.erase(it);
            n = u;
            it = rects.begin();
            continue;
        }
        ++it;
    }
    rects.push_back(n);
    return true;
}

InvalidRectList::RectList InvalidRectList::tiledBounds(const RectList& rects)
{
    RectList result;
    bool any = false;
    CRect bounds;
    for (const CRect& r : rects) {
        if (!paints(r))
            continue;
        if (!any)
            bounds = r;
        else
            bounds.unionWith(r);
        any = true;
    }
    if (!any)
        return result;
    // Bounds too wide to split evenly are one tile.
    const size_t tiles = std::isfinite(bounds.getWidth()) && std::isfinite(bounds.getHeight()) ? kTiles : 1;
    double xs[kTiles + 1];
    double ys[kTiles + 1];
    for (size_t i = 0; i <= tiles; ++i) {
        xs[i] = tileEdge(bounds.left, bounds.right, i, tiles);
        ys[i] = tileEdge(bounds.top, bounds.bottom, i, tiles);
    }
    const auto tileOf = [tiles](const double* edges, double v) {
        // The tile whose half-open span holds v; the far edge belongs to the last tile.
        const double* at = std::upper_bound(edges + 1, edges + tiles, v);
        return static_cast<size_t>(at - (edges + 1));
    };
    CRect boxes[kTiles * kTiles];
    bool used[kTiles * kTiles] = {};
    for (const CRect& r : rects) {
        if (!paints(r))
            continue;
        const size_t x0 = tileOf(xs, r.left);
        const size_t x1 = tileOf(xs, r.right);
        const size_t y0 = tileOf(ys, r.top);
        const size_t y1 = tileOf(ys, r.bottom);
        for (size_t y = y0; y <= y1; ++y) {
            for (size_t x = x0; x <= x1; ++x) {
                CRect piece = r;
                piece.clipTo(CRect(xs[x], ys[y], xs[x + 1], ys[y + 1]));
                if (!paints(piece))
                    continue;
                CRect& box = boxes[y * tiles + x];
                if (used[y * tiles + x])
                    box.unionWith(piece);
                else
                    box = piece;
                used[y * tiles + x] = true;
            }
        }
    }
    for (size_t i = 0; i < tiles * tiles; ++i)
        if (used[i])
            result.push_back(boxes[i]);
    return result;
}

} // namespace LYRGUI
