/*
 * Builds every text from the double form at the bottom, so equal values give equal strings and a
 * logged call can be compared exactly.
 */
#include "tests/gui/support/callformat.h"

#include <charconv>

namespace LYRGUI::TestPlatform {

std::string fmt(double v)
{
    char buffer[64];
    // to_chars writes no terminating zero, so the string is built from the end pointer it returns.
    // 64 characters hold any double in its shortest form.
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), v);
    return std::string(buffer, result.ptr);
}

std::string fmt(const CPoint& p) { return "(" + fmt(p.x) + "," + fmt(p.y) + ")"; }

std::string fmt(const CRect& r)
{
    return "(" + fmt(r.left) + "," + fmt(r.top) + "," + fmt(r.right) + "," + fmt(r.bottom) + ")";
}

std::string fmt(const CColor& c)
{
    return "rgba(" + std::to_string(c.red) + "," + std::to_string(c.green) + "," +
           std::to_string(c.blue) + "," + std::to_string(c.alpha) + ")";
}

std::string fmt(const AffineMatrix& m)
{
    return "[" + fmt(m.m11) + "," + fmt(m.m12) + "," + fmt(m.m21) + "," + fmt(m.m22) + "," +
           fmt(m.dx) + "," + fmt(m.dy) + "]";
}

std::string fmt(const LineStyle& s)
{
    std::string dashes;
    // The comma goes before each length but the first: 1 and 2.5 give "1,2.5", and no dashes give
    // "{}".
    for (double d : s.getDashLengths())
        dashes += (dashes.empty() ? "" : ",") + fmt(d);
    // Cap and join appear as their numeric values.
    return "style(" + std::to_string(s.getLineCap()) + "," + std::to_string(s.getLineJoin()) + "," +
           fmt(s.getDashPhase()) + ",{" + dashes + "})";
}

} // namespace LYRGUI::TestPlatform
