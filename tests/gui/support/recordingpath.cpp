/*
 * Turns each path-building call into a line of log text and grows one bounding box over the points
 * the call names. The building calls pass their points through include, and finishBuilding
 * releases the box to getBoundingBox, which hitTest also reads. The factory gives each path to its
 * caller and keeps a raw pointer to the last one; its text paths go through the same building
 * calls, so they log alike.
 */
#include "tests/gui/support/recordingpath.h"

#include <algorithm>

#include "lyrgui/lib/arcbezier.h"
#include "tests/gui/support/callformat.h"
#include "tests/gui/support/testfont.h"

namespace LYRGUI::TestPlatform {

void RecordingPath::include(const CPoint& p)
{
    // The first point replaces the box, since growing from the zero box would pull in the origin:
    // (8,2) then (10,5) gives (8,2,10,5), not (0,0,10,5).
    if (!hasPoints) {
        bounds = CRect(p.x, p.y, p.x, p.y);
        hasPoints = true;
        return;
    }
    bounds.left = std::min(bounds.left, p.x);
    bounds.top = std::min(bounds.top, p.y);
    bounds.right = std::max(bounds.right, p.x);
    bounds.bottom = std::max(bounds.bottom, p.y);
}

void RecordingPath::addArc(const CRect& rect, double startAngle, double endAngle, bool clockwise)
{
    log.push_back("arc(" + fmt(rect) + "," + fmt(startAngle) + "," + fmt(endAngle) + "," +
                  (clockwise ? "cw" : "ccw") + ")");
    // Bezier hulls contain their curves: a box over every control point is safe.
    const ArcAsBeziers arc = arcToBeziers(rect, startAngle, endAngle, clockwise);
    include(arc.start);
    for (const BezierSegment& s : arc.segments) {
        include(s.control1);
        include(s.control2);
        include(s.end);
    }
}

void RecordingPath::addEllipse(const CRect& rect)
{
    log.push_back("ellipse(" + fmt(rect) + ")");
    include(rect.getTopLeft());
    include(rect.getBottomRight());
}

void RecordingPath::addRect(const CRect& rect)
{
    log.push_back("rect(" + fmt(rect) + ")");
    include(rect.getTopLeft());
    include(rect.getBottomRight());
}

void RecordingPath::addLine(const CPoint& to)
{
    log.push_back("line" + fmt(to));
    include(to);
}

void RecordingPath::addBezierCurve(const CPoint& control1, const CPoint& control2, const CPoint& end)
{
    log.push_back("bezier(" + fmt(control1) + "," + fmt(control2) + "," + fmt(end) + ")");
    include(control1);
    include(control2);
    include(end);
}

void RecordingPath::beginSubpath(const CPoint& start)
{
    log.push_back("begin" + fmt(start));
    include(start);
}

void RecordingPath::closeSubpath() { log.push_back("close"); }

void RecordingPath::finishBuilding()
{
    log.push_back("finish");
    finished = true;
}

bool RecordingPath::hitTest(const CPoint& p, bool, const AffineMatrix* transform) const
{
    // The box is in the path's own coordinates, so the point goes back through the inverse: under
    // a scale of 2, (10,10) is tested as (5,5).
    const CPoint local = transform ? transform->inverted().transform(p) : p;
    const CRect box = getBoundingBox();
    // All four edges count as inside. The empty check keeps (0,0) from hitting the zero box of an
    // unfinished path.
    return local.x >= box.left && local.x <= box.right && local.y >= box.top &&
           local.y <= box.bottom && !box.isEmpty();
}

CRect RecordingPath::getBoundingBox() const { return finished ? bounds : CRect(); }

std::string RecordingPath::joined() const
{
    std::string text;
    for (const std::string& call : log)
        text += (text.empty() ? "" : " ") + call;
    return text;
}

std::unique_ptr<IPlatformGraphicsPath> RecordingPathFactory::createPath(
    PathFillMode fillMode)
{
    // A refused creation leaves the counter and lastPath as they were.
    if (failCreate)
        return nullptr;
    ++pathsCreated;
    auto path = std::make_unique<RecordingPath>(fillMode);
    // Taken before ownership leaves with the return; valid only while the caller keeps the path.
    lastPath = path.get();
    return path;
}

std::unique_ptr<IPlatformGraphicsPath> RecordingPathFactory::createTextPath(
    const SharedPointer<IPlatformFont>& font, const char* utf8Text)
{
    auto* testFont = dynamic_cast<TestFont*>(font.get());
    // Only a TestFont can tell the character width that the box below is computed from.
    if (failCreate || !testFont || !utf8Text)
        return nullptr;
    ++textPathsCreated;
    auto path = std::make_unique<RecordingPath>(PathFillMode::Either);
    // An outline box of the text: its advance wide, its cap height high, top at 0.
    const double width =
        static_cast<double>(countCodePoints(utf8Text)) * testFont->getCharWidth();
    // Three code points at a width of 6 give a box 18 wide. Without finishBuilding the box would
    // be answered as empty.
    path->beginSubpath(CPoint());
    path->addRect(CRect(0., 0., width, testFont->getCapHeight()));
    path->finishBuilding();
    lastPath = path.get();
    return path;
}

} // namespace LYRGUI::TestPlatform
