#include "lyrgui/lib/invalidrectlist.h"

namespace LYRGUI {
namespace {

double area(const CRect& r) { return r.getWidth() * r.getHeight(); }

} // namespace

bool InvalidRectList::add(const CRect& rect)
{
    CRect n = rect;
    auto it = rects.begin();
    while (it != rects.end()) {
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

} // namespace LYRGUI
