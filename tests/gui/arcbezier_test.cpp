// Elliptical arcs as Bezier segments: end points on the angle rays, quarter-turn
// segments, sweep direction and hostile angles.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "lyrgui/lib/arcbezier.h"

namespace LYRGUI {
namespace {

// Needed for the expected points alone, where 30 degrees is written as kPi / 6. The arc function
// itself takes degrees.
constexpr double kPi = 3.14159265358979323846;

// A failure is reported at the lines in here, not at the caller, so callers that loop over cases
// need a trace naming the case.
void expectNear(const CPoint& actual, const CPoint& expected, double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// Evaluates a segment at t.
CPoint at(const CPoint& p0, const BezierSegment& s, double t)
{
    // The usual cubic Bezier weights: t = 0 gives p0 and t = 1 gives the segment's end. A segment
    // does not store its start, so the caller passes the previous end.
    const double u = 1. - t;
    return CPoint(u * u * u * p0.x + 3 * u * u * t * s.control1.x + 3 * u * t * t * s.control2.x +
                      t * t * t * s.end.x,
                  u * u * u * p0.y + 3 * u * u * t * s.control1.y + 3 * u * t * t * s.control2.y +
                      t * t * t * s.end.y);
}

TEST(ArcBezierTest, EndPointsAndSegmentCounts)
{
    struct Case {
        const char* name;
        CRect rect;
        double start, end;
        bool clockwise;
        CPoint from, to;
        std::size_t segments;
    };
    // In the ellipse case the radii are 100 and 50. A 45 degree ray has equal offsets d in x and
    // y, so d²/10000 + d²/2500 = 1 and d = 100 / √5, about 44.7. Whole turns are dropped from 3690
    // degrees, leaving 90 and one segment, but a sweep of exactly 360 stays a full turn with four.
    const Case cases[] = {
        {"quarter clockwise", CRect(0., 0., 100., 100.), 0., 90., true, CPoint(100., 50.), CPoint(50., 100.), 1},
        {"three quarters the other way", CRect(0., 0., 100., 100.), 0., 90., false, CPoint(100., 50.),
         CPoint(50., 100.), 3},
        {"ellipse ray", CRect(0., 0., 200., 100.), 0., 45., true, CPoint(200., 50.),
         CPoint(100. + 100. / std::sqrt(5.), 50. + 100. / std::sqrt(5.)), 1},
        {"full turn", CRect(0., 0., 10., 10.), 0., 360., true, CPoint(10., 5.), CPoint(10., 5.), 4},
        {"wrapped start", CRect(0., 0., 10., 10.), 270., 0., true, CPoint(5., 0.), CPoint(10., 5.), 1},
        {"zero sweep", CRect(0., 0., 10., 10.), 30., 30., true, CPoint(5. + 5. * std::cos(kPi / 6.), 5. + 5. * std::sin(kPi / 6.)),
         CPoint(5. + 5. * std::cos(kPi / 6.), 5. + 5. * std::sin(kPi / 6.)), 0},
        {"many turns", CRect(0., 0., 10., 10.), 0., 3600. + 90., true, CPoint(10., 5.), CPoint(5., 10.), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ArcAsBeziers arc = arcToBeziers(c.rect, c.start, c.end, c.clockwise);
        expectNear(arc.start, c.from, 1e-6);
        expectNear(arc.end, c.to, 1e-6);
        EXPECT_EQ(arc.segments.size(), c.segments);
        // A zero sweep has no segments, and back() on an empty vector is undefined.
        if (!arc.segments.empty())
            expectNear(arc.segments.back().end, arc.end);
    }
}

TEST(ArcBezierTest, SegmentsStayCloseToTheCircle)
{
    // The sweep is 290 degrees, which takes four segments of at most 90. The rectangle is centred
    // on the origin, so a point's distance from the origin is its radius.
    const ArcAsBeziers arc = arcToBeziers(CRect(-50., -50., 50., 50.), 10., 300., true);
    ASSERT_EQ(arc.segments.size(), 4u);
    CPoint from = arc.start;
    for (const BezierSegment& s : arc.segments) {
        // 0.125 is exact in binary, so the loop does reach t = 1 and samples nine points.
        for (double t = 0.; t <= 1.; t += 0.125) {
            const CPoint p = at(from, s, t);
            // A quarter-turn cubic strays less than 0.03 % of the radius.
            EXPECT_NEAR(std::hypot(p.x, p.y), 50., 50. * 3e-4);
        }
        from = s.end;
    }
}

TEST(ArcBezierTest, ClockwiseArcsRunTowardsPositiveY)
{
    // From the right-hand point, a short clockwise arc moves down on screen.
    const ArcAsBeziers cw = arcToBeziers(CRect(0., 0., 10., 10.), 0., 10., true);
    ASSERT_EQ(cw.segments.size(), 1u);
    EXPECT_GT(cw.segments[0].control1.y, cw.start.y);
    const ArcAsBeziers ccw = arcToBeziers(CRect(0., 0., 10., 10.), 10., 0., false);
    ASSERT_EQ(ccw.segments.size(), 1u);
    EXPECT_LT(ccw.segments[0].control1.y, ccw.start.y);
}

TEST(ArcBezierTest, HostileAnglesEndQuickly)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Taking off turns one at a time would never finish for these: 1e308 - 360 is still 1e308 in a
    // double, and infinity stays infinity. The number of segments must stay within one full turn.
    for (double angle : {inf, -inf, nan, 1e308, -1e308}) {
        const ArcAsBeziers arc = arcToBeziers(CRect(0., 0., 10., 10.), 0., angle, true);
        EXPECT_LE(arc.segments.size(), 4u);
    }
}

} // namespace
} // namespace LYRGUI
