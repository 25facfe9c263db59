#include "lyrgui/lib/arcbezier.h"

#include <cmath>

namespace LYRGUI {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2. * kPi;

// The loops "add or subtract a full turn until in range" as fmod, so that hostile
// angles cost nothing; a whole number of extra turns keeps one full turn.
double normalizeSweep(double s, bool clockwise)
{
    if (clockwise) {
        if (s > kTwoPi) {
            s = std::fmod(s, kTwoPi);
            if (s == 0.)
                s = kTwoPi;
        } else if (s < 0.) {
            s = std::fmod(s, kTwoPi);
            if (s < 0.)
                s += kTwoPi;
        }
    } else {
        if (s < -kTwoPi) {
            s = std::fmod(s, kTwoPi);
            if (s == 0.)
                s = -kTwoPi;
        } else if (s > 0.) {
            s = std::fmod(s, kTwoPi);
            if (s > 0.)
                s -= kTwoPi;
        }
    }
    return s;
}

} // namespace

ArcAsBeziers arcToBeziers(const CRect& rect, double startAngle, double endAngle, bool clockwise)
{
    const double rx = (rect.right - rect.left) / 2.;
    const double ry = (rect.bottom - rect.top) / 2.;
    const double cx = rect.left + rx;
    const double cy = rect.top + ry;
    double a = startAngle * kPi / 180.;
    double b = endAngle * kPi / 180.;
    if (rx != ry) {
        a = std::atan2(std::sin(a) * rx, std::cos(a) * ry);
        b = std::atan2(std::sin(b) * rx, std::cos(b) * ry);
    }
    const auto pointAt = [&](double t) { return CPoint(cx + std::cos(t) * rx, cy + std::sin(t) * ry); };

    ArcAsBeziers result;
    result.start = pointAt(a);
    double sweep = normalizeSweep(b - a, clockwise);
    if (!std::isfinite(sweep))
        sweep = 0.;
    result.end = pointAt(a + sweep);

    const int count = static_cast<int>(std::ceil(std::fabs(sweep) / (kPi / 2.) - 1e-9));
    if (count <= 0) {
        result.end = result.start;
        return result;
    }
    const double step = sweep / count;
    // The classic tangent length of a cubic approximating a circular arc of `step`.
    const double k = 4. / 3. * std::tan(step / 4.);
    double t = a;
    CPoint from = result.start;
    for (int i = 0; i < count; ++i) {
        const double t2 = (i + 1 == count) ? a + sweep : t + step;
        const CPoint to = pointAt(t2);
        BezierSegment segment;
        segment.control1 = CPoint(from.x - k * rx * std::sin(t), from.y + k * ry * std::cos(t));
        segment.control2 = CPoint(to.x + k * rx * std::sin(t2), to.y - k * ry * std::cos(t2));
        segment.end = to;
        result.segments.push_back(segment);
        from = to;
        t = t2;
    }
    result.end = from;
    return result;
}

} // namespace LYRGUI
