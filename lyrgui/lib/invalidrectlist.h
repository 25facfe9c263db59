#pragma once
// Redraw rectangles merged as they are collected: a rectangle inside an entry is
// dropped, one that holds an entry replaces it, and two whose areas together cover
// their union at least become the union.
#include <vector>

#include "lyrgui/lib/crect.h"

namespace LYRGUI {

class InvalidRectList {
public:
    using RectList = std::vector<CRect>;

    // True when the rectangle (or the union it became) was appended.
    bool add(const CRect& rect);
    void clear() { rects.clear(); }
    bool empty() const { return rects.empty(); }
    const RectList& data() const { return rects; }
    RectList::const_iterator begin() const { return rects.begin(); }
    RectList::const_iterator end() const { return rects.end(); }

private:
    RectList rects;
};

} // namespace LYRGUI
