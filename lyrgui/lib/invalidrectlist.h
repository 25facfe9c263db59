#pragma once
// Redraw rectangles merged as they are collected: a rectangle inside an entry is
// dropped, one that holds an entry replaces it, and two whose areas together cover
// their union at least become the union. Past kMaxRects entries the list keeps the
// bounds of what falls in each tile of a small grid instead, so that an add never
// walks more than a bounded list and a paint never gets more than that many.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "lyrgui/lib/crect.h"

namespace LYRGUI {

class InvalidRectList {
public:
    using RectList = std::vector<CRect>;

    static constexpr size_t kMaxRects = 64;
    // The grid a full list falls back to is kTiles by kTiles.
    static constexpr size_t kTiles = 4;

    // True when the rectangle (or the union it became) was appended.
    bool add(const CRect& rect);
    void clear() { rects.clear(); }
    bool empty() const { return rects.empty(); }
    const RectList& data() const { return rects; }
    RectList::const_iterator begin() const { return rects.begin(); }
    RectList::const_iterator end() const { return rects.end(); }
    // Entries looked at by the merges since the list was made, for cost checks.
    uint64_t comparisons() const { return compared; }

    // The bounds of the parts of the rectangles in each tile of a kTiles by kTiles
    // grid over their bounds, row by row: every pixel of a rectangle with an area is
    // in one of them, and no two overlap. Rectangles without an area (or not finite)
    // cover no pixel and are left out.
    static RectList tiledBounds(const RectList& rects);

private:
    bool merge(CRect n);

    RectList rects;
    uint64_t compared{0};
};

} // namespace LYRGUI
