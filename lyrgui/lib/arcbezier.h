#pragma once
// An elliptical arc as cubic Bezier segments, for platform paths that cannot draw
// arcs themselves. Angles are degrees from +x towards +y (down); when the radii
// differ, both angles are taken as rays from the centre, so the arc ends where the
// ray meets the ellipse.
#include <vector>

#include "lyrgui/lib/cpoint.h"
#include "lyrgui/lib/crect.h"

namespace LYRGUI {

struct BezierSegment {
    CPoint control1;
    CPoint control2;
    CPoint end;
};

struct ArcAsBeziers {
    CPoint start;
    // Each spans at most a quarter turn; empty for a sweep of zero.
    std::vector<BezierSegment> segments;
    CPoint end;
};

// A clockwise sweep lies in [0, 360] degrees, a counter-clockwise one in [-360, 0].
ArcAsBeziers arcToBeziers(const CRect& rect, double startAngle, double endAngle, bool clockwise);

} // namespace LYRGUI
