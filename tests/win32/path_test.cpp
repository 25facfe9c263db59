// Platform paths: the figures that reach the geometry sink (arcs and ellipses as
// Beziers, since Wine's AddArc draws a chord), bounding boxes, fill rules by hit
// tests, and text outlines.
#include <d2d1.h>

#include <cmath>

#include "lyrgui/lib/platform/iplatformfont.h"
#include "lyrgui/lib/platform/win32/direct2d/d2dgraphicspath.h"
#include "tests/win32/win32test.h"

namespace LYRGUI::Win32Test {
namespace {

using PathTest = Win32Test;

// "begin" and "line" carry one point and "bezier" three, the last being its end. The other kinds
// carry none, so their points must not be indexed.
struct SinkCall {
    std::string what;
    std::vector<CPoint> points;
};

// Records what a path writes; counts like a COM object on the stack.
class RecordingSink : public ID2D1GeometrySink {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++count; }
    ULONG STDMETHODCALLTYPE Release() override { return --count; }
    void STDMETHODCALLTYPE SetFillMode(D2D1_FILL_MODE mode) override { fillMode = mode; }
    void STDMETHODCALLTYPE SetSegmentFlags(D2D1_PATH_SEGMENT) override {}
    void STDMETHODCALLTYPE BeginFigure(D2D1_POINT_2F p, D2D1_FIGURE_BEGIN) override
    {
        calls.push_back({"begin", {point(p)}});
    }
    // Splits a batch into single "line" entries, so the expected kinds are the same whether a path
    // sends its lines together or one by one. AddBeziers does the same for curves.
    void STDMETHODCALLTYPE AddLines(const D2D1_POINT_2F* points, UINT32 n) override
    {
        for (UINT32 i = 0; i < n; ++i)
            AddLine(points[i]);
    }
    void STDMETHODCALLTYPE AddBeziers(const D2D1_BEZIER_SEGMENT* beziers, UINT32 n) override
    {
        for (UINT32 i = 0; i < n; ++i)
            AddBezier(&beziers[i]);
    }
    void STDMETHODCALLTYPE EndFigure(D2D1_FIGURE_END end) override
    {
        calls.push_back({end == D2D1_FIGURE_END_CLOSED ? "closed" : "open", {}});
    }
    HRESULT STDMETHODCALLTYPE Close() override
    {
        calls.push_back({"close", {}});
        return S_OK;
    }
    void STDMETHODCALLTYPE AddLine(D2D1_POINT_2F p) override { calls.push_back({"line", {point(p)}}); }
    void STDMETHODCALLTYPE AddBezier(const D2D1_BEZIER_SEGMENT* b) override
    {
        calls.push_back({"bezier", {point(b->point1), point(b->point2), point(b->point3)}});
    }
    void STDMETHODCALLTYPE AddQuadraticBezier(const D2D1_QUADRATIC_BEZIER_SEGMENT*) override
    {
        calls.push_back({"quadratic", {}});
    }
    void STDMETHODCALLTYPE AddQuadraticBeziers(const D2D1_QUADRATIC_BEZIER_SEGMENT*, UINT32) override
    {
        calls.push_back({"quadratic", {}});
    }
    void STDMETHODCALLTYPE AddArc(const D2D1_ARC_SEGMENT*) override { calls.push_back({"arc", {}}); }

    std::vector<std::string> kinds() const
    {
        std::vector<std::string> k;
        for (const auto& c : calls)
            k.push_back(c.what);
        return k;
    }
    CPoint lastPoint() const { return calls.back().points.back(); }

    std::vector<SinkCall> calls;
    D2D1_FILL_MODE fillMode{D2D1_FILL_MODE_WINDING};
    ULONG count{1};

private:
    static CPoint point(D2D1_POINT_2F p) { return CPoint(p.x, p.y); }
};

::testing::AssertionResult closeTo(const CPoint& a, const CPoint& b, double tolerance = 0.01)
{
    // The limit holds for x and y separately, not for the distance. Computed points reach the sink
    // as floats and need this slack; small whole numbers compare exactly.
    if (std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << ")";
}

// Member order matters: path is given the address of sink, so sink has to be built first and
// destroyed last.
struct Recorded {
    RecordingSink sink;
    D2DGraphicsPath path{nullptr, PathFillMode::Winding, &sink};
};

TEST_F(PathTest, LinesNeedAFigureAndRectanglesContinueOne)
{
    Recorded r;
    r.path.addLine(CPoint(5, 5));
    r.path.addBezierCurve(CPoint(1, 1), CPoint(2, 2), CPoint(3, 3));
    EXPECT_TRUE(r.sink.calls.empty());
    // The first rectangle finds no figure and gives "begin" and four lines. The second starts
    // where the first ended, so it adds four lines with no "begin" and no joining line. The
    // ellipse ends that figure as "open" and begins its own, which makes it entries 10 to 14: its
    // "begin" and four quarter curves.
    r.path.addRect(CRect(0, 0, 10, 10));
    r.path.addRect(CRect(0, 0, 10, 10));
    EXPECT_EQ(r.path.getCurrentPoint(), CPoint(0, 0));
    r.path.addEllipse(CRect(0, 0, 10, 10));
    r.path.finishBuilding();
    EXPECT_EQ(r.sink.kinds(),
              (std::vector<std::string>{"begin", "line", "line", "line", "line", "line", "line", "line",
                                        "line", "open", "begin", "bezier", "bezier", "bezier", "bezier",
                                        "open", "close"}));
    // The ellipse begins at its top centre, passes its bottom and ends where it began.
    EXPECT_EQ(r.sink.calls[10].points[0], CPoint(5, 0));
    EXPECT_EQ(r.sink.calls[12].points[2], CPoint(5, 10));
    EXPECT_EQ(r.sink.calls[14].points[2], CPoint(5, 0));
    EXPECT_EQ(r.path.getCurrentPoint(), CPoint(5, 0));
}

TEST_F(PathTest, ArcsStartEndAndContinueAsTheyShould)
{
    // Angles are degrees with y pointing down, so clockwise from 0 to 90 runs from the right (100,
    // 50) to the bottom (50, 100). The count follows the sweep, one Bezier for a quarter turn or
    // part of one: 0 to 90 counterclockwise sweeps 270 degrees and takes 3, and 45 degrees take 1.
    // Equal angles draw nothing, while 0 to 360 is a full turn.
    const struct {
        CRect rect;
        double start;
        double end;
        bool clockwise;
        CPoint from;
        CPoint to;
        size_t segments;
    } cases[] = {
        {CRect(0, 0, 100, 100), 0, 90, true, {100, 50}, {50, 100}, 1},
        {CRect(0, 0, 100, 100), 0, 90, false, {100, 50}, {50, 100}, 3},
        {CRect(0, 0, 100, 100), 90, 0, true, {50, 100}, {100, 50}, 3},
        {CRect(0, 0, 100, 100), 0, 360, true, {100, 50}, {100, 50}, 4},
        // On an ellipse the angles are rays from the centre.
        {CRect(0, 0, 200, 100), 0, 45, true, {200, 50}, {144.72, 94.72}, 1},
        {CRect(0, 0, 200, 100), 0, 0, true, {200, 50}, {200, 50}, 0},
    };
    // The ellipse case in numbers: the centre is (100, 50), the radii 100 and 50. A 45 degree ray
    // has the same offset t in x and y, and t²/10000 + t²/2500 = 1 gives t = 44.72, hence (144.72,
    // 94.72). Taking 45 degrees as the ellipse's parameter would give (170.71, 85.36).
    for (const auto& c : cases) {
        Recorded r;
        r.path.addArc(c.rect, c.start, c.end, c.clockwise);
        ASSERT_FALSE(r.sink.calls.empty());
        EXPECT_EQ(r.sink.calls[0].what, "begin");
        EXPECT_TRUE(closeTo(r.sink.calls[0].points[0], c.from)) << c.start << " " << c.end;
        EXPECT_EQ(r.sink.calls.size(), 1 + c.segments) << c.start << " " << c.end;
        EXPECT_TRUE(closeTo(r.path.getCurrentPoint(), c.to)) << c.start << " " << c.end;
        if (c.segments)
            EXPECT_TRUE(closeTo(r.sink.lastPoint(), c.to)) << c.start << " " << c.end;
        for (const auto& call : r.sink.calls)
            EXPECT_NE(call.what, "arc");
    }
}

TEST_F(PathTest, AnArcJoinsAnOpenFigureByALineUnlessItStartsAtItsEnd)
{
    Recorded r;
    // On this circle 180 degrees is (0, 50), where the figure already stands, so no line is drawn.
    // The first arc ends at (50, 0), where the second starts. Clockwise from 270 to 0 passes 360
    // and is one quarter turn.
    r.path.beginSubpath(CPoint(0, 50));
    r.path.addArc(CRect(0, 0, 100, 100), 180, 270, true);
    r.path.addArc(CRect(0, 0, 100, 100), 270, 0, true);
    EXPECT_EQ(r.sink.kinds(), (std::vector<std::string>{"begin", "bezier", "bezier"}));
    r.path.addArc(CRect(200, 0, 300, 100), 180, 270, true);
    r.path.closeSubpath();
    EXPECT_EQ(r.sink.kinds(), (std::vector<std::string>{"begin", "bezier", "bezier", "line", "bezier", "closed"}));
    EXPECT_TRUE(closeTo(r.sink.calls[3].points[0], CPoint(200, 50)));
}

TEST_F(PathTest, QuarterArcBeziersStayOnTheCircle)
{
    Recorded r;
    r.path.addArc(CRect(0, 0, 100, 100), 0, 90, true);
    const auto& b = r.sink.calls[1].points;
    // The cubic's midpoint lies on the circle within a fraction of a pixel.
    const CPoint p0(100, 50);
    // At half its parameter a cubic weighs its points 1, 3, 3, 1 over 8. With handles of 27.61,
    // for example, x and y are both (100 + 300 + 232.84 + 50) / 8 = 85.36, which is 50 from the
    // centre. The midpoint of a straight chord would be 35.36 away.
    const CPoint mid((p0.x + 3 * b[0].x + 3 * b[1].x + b[2].x) / 8, (p0.y + 3 * b[0].y + 3 * b[1].y + b[2].y) / 8);
    EXPECT_NEAR(std::hypot(mid.x - 50, mid.y - 50), 50., 0.05);
}

TEST_F(PathTest, BoundingBoxesAndFillRules)
{
    auto pathFactory = D2DGraphicsPathFactory::instance();
    auto ellipse = pathFactory->createPath(PathFillMode::Winding);
    ellipse->addEllipse(CRect(10, 20, 110, 70));
    EXPECT_EQ(ellipse->getBoundingBox(), CRect());
    EXPECT_FALSE(ellipse->hitTest(CPoint(60, 45), false, nullptr));
    ellipse->finishBuilding();
    const CRect box = ellipse->getBoundingBox();
    EXPECT_NEAR(box.left, 10, 0.5);
    EXPECT_NEAR(box.top, 20, 0.5);
    EXPECT_NEAR(box.right, 110, 0.5);
    EXPECT_NEAR(box.bottom, 70, 0.5);
    EXPECT_TRUE(ellipse->hitTest(CPoint(60, 45), false, nullptr));
    // This point is inside the bounding box but outside the curve, since (48/50)² + (23/25)² =
    // 1.77 is above 1. It tells a test of the shape from a test of the box.
    EXPECT_FALSE(ellipse->hitTest(CPoint(12, 22), false, nullptr));
    const AffineMatrix shift = AffineMatrix::translation(100, 0);
    EXPECT_TRUE(ellipse->hitTest(CPoint(160, 45), false, &shift));

    // A five-pointed star drawn in one stroke: its centre is a hole only by even-odd.
    for (PathFillMode mode : {PathFillMode::Winding, PathFillMode::EvenOdd}) {
        auto star = pathFactory->createPath(mode);
        const double pi = 3.14159265358979323846;
        for (int i = 0; i < 5; ++i) {
            // A step of 4π/5 is 144 degrees, so each line skips one tip and five steps make two
            // turns round the centre. The first tip is the top one, (50, 10), and closeSubpath
            // draws the fifth edge.
            const double a = -pi / 2 + i * 4 * pi / 5;
            const CPoint p(50 + 40 * std::cos(a), 50 + 40 * std::sin(a));
            if (i == 0)
                star->beginSubpath(p);
            else
                star->addLine(p);
        }
        star->closeSubpath();
        star->finishBuilding();
        EXPECT_EQ(star->getFillMode(), mode);
        // The centre has winding number 2: not zero, so inside by winding, and even, so outside by
        // even-odd.
        EXPECT_EQ(star->hitTest(CPoint(50, 50), mode == PathFillMode::EvenOdd, nullptr),
                  mode == PathFillMode::Winding);
        EXPECT_TRUE(star->hitTest(CPoint(50, 15), false, nullptr));
        // A finished path takes no more elements.
        star->addRect(CRect(0, 0, 100, 100));
        EXPECT_FALSE(star->hitTest(CPoint(2, 2), false, nullptr));
    }
}

TEST_F(PathTest, TextOutlinesStartAtTheTop)
{
    auto font = factory().createFont("Arial", 24., 0);
    auto text = D2DGraphicsPathFactory::instance()->createTextPath(font, "Hello");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->getFillMode(), PathFillMode::Either);
    // The text path can be measured as created, with no finishBuilding call. A top near 0 means
    // the outline hangs below y = 0; with the origin on the baseline the letters would rise to
    // negative y.
    const CRect box = text->getBoundingBox();
    EXPECT_NEAR(box.top, 0., 0.5);
    EXPECT_GT(box.getWidth(), 30.);
    EXPECT_GT(box.getHeight(), 10.);
    EXPECT_FALSE(D2DGraphicsPathFactory::instance()->createTextPath(nullptr, "x"));
}

} // namespace
} // namespace LYRGUI::Win32Test
