#pragma once
// Rectangles bucketed by the cells of a grid over their bounds, to find the ones a
// rectangle meets without testing each. A paint of many update rectangles uses it to
// find the rectangles each child meets while walking the children once.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "lyrgui/lib/crect.h"

namespace LYRGUI {

class RectGrid {
public:
    // Stops filling once the cells would hold more than `maxEntries` references
    // (rectangles that overlap much); `complete` then answers false and every
    // rectangle counts as met. The rectangles must outlive the grid.
    RectGrid(const std::vector<CRect>& rects, size_t maxEntries);

    bool complete() const { return filled; }
    // Replaces `found` with the indices, ascending, of the rectangles whose inside
    // shares an area with that of `rect`; a rectangle that is not finite meets all.
    // Rectangles without an area meet only a rectangle that is not finite.
    void meeting(const CRect& rect, std::vector<uint32_t>& found);
    // Whether any two of the rectangles share an area (also when the grid is not complete).
    bool anyOverlap();

private:
    struct Span {
        size_t x0, x1, y0, y1;
    };
    Span cellsOf(const CRect& rect) const;

    const std::vector<CRect>& rects;
    CRect bounds;
    size_t columns{0};
    size_t rows{0};
    bool filled{true};
    std::vector<uint32_t> cellStart;
    std::vector<uint32_t> cellEntries;
    // Not finite: met by everything.
    std::vector<uint32_t> loose;
    std::vector<uint32_t> seen;
    uint32_t pass{0};
};

} // namespace LYRGUI
