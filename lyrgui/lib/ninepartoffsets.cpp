#include "lyrgui/lib/ninepartoffsets.h"

#include <algorithm>

namespace LYRGUI {

NinePartOffsets::PartRects NinePartOffsets::calcPartRects(const CRect& r) const
{
    const double x1 = r.left + left;
    const double x2 = r.right - right;
    const double y1 = r.top + top;
    const double y2 = r.bottom - bottom;
    const double cx1 = std::min(x1, x2);
    const double cx2 = std::max(x1, x2);
    const double cy1 = std::min(y1, y2);
    const double cy2 = std::max(y1, y2);
    PartRects parts = {
        CRect(r.left, r.top, cx1, cy1),   CRect(cx1, r.top, cx2, cy1),
        CRect(cx2, r.top, r.right, cy1),  CRect(r.left, cy1, cx1, cy2),
        CRect(cx1, cy1, cx2, cy2),        CRect(cx2, cy1, r.right, cy2),
        CRect(r.left, cy2, cx1, r.bottom), CRect(cx1, cy2, cx2, r.bottom),
        CRect(cx2, cy2, r.right, r.bottom),
    };
    for (CRect& part : parts)
        part.normalize();
    return parts;
}

} // namespace LYRGUI
