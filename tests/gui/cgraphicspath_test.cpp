// Graphics paths: recorded elements, lazy building per fill rule, round rectangles,
// copies under a transform and the current position.
#include <gtest/gtest.h>

#include <string>

#include "lyrgui/lib/cgraphicspath.h"
#include "tests/gui/support/guitest.h"

namespace LYRGUI::TestPlatform {
namespace {

// Builds paths on the recording factory, whose platform paths can be read back as text and whose
// counter tells how often a path was built.
class CGraphicsPathTest : public GuiTest {
protected:
    // The factory belongs to the platform, so the shared pointer gets a deleter that does nothing;
    // the default one would delete an object it does not own.
    SharedPointer<CGraphicsPath> makePath()
    {
        return adoptNew<CGraphicsPath>(
            std::shared_ptr<IPlatformGraphicsPathFactory>(&platform().pathFactory(), [](auto*) {}));
    }
    // Asking for the platform path triggers the build if one is due, so a call can raise
    // pathsCreated. Gives "none" when the path has no platform path or one of another type.
    std::string built(CGraphicsPath& path,
                      PathFillMode mode = PathFillMode::Winding)
    {
        auto* platformPath = dynamic_cast<RecordingPath*>(path.getPlatformPath(mode));
        return platformPath ? platformPath->joined() : "none";
    }
};

// Each recorded element comes back with its arguments, and finish follows once, after the last.
// The false given to addArc shows up as ccw.
TEST_F(CGraphicsPathTest, ElementsAreReplayedInOrderThenFinished)
{
    auto path = makePath();
    path->beginSubpath(CPoint(1., 2.));
    path->addLine(CPoint(3., 4.));
    path->addBezierCurve(CPoint(5., 6.), CPoint(7., 8.), CPoint(9., 10.));
    path->addArc(CRect(0., 0., 10., 10.), 45., 90., false);
    path->addEllipse(CRect(1., 1., 3., 3.));
    path->addRect(CRect(2., 2., 4., 4.));
    path->closeSubpath();
    EXPECT_EQ(built(*path), "begin(1,2) line(3,4) bezier((5,6),(7,8),(9,10)) "
                            "arc((0,0,10,10),45,90,ccw) ellipse((1,1,3,3)) rect((2,2,4,4)) close finish");
}

// The rect (10,10,0,0) becomes (0,0,10,10). Radius 2 makes each corner arc's box 4 wide and high,
// so the top right one is (6,0,10,4), and the path begins at (8,0), where the top edge meets that
// arc. No line elements are recorded between the arcs.
TEST_F(CGraphicsPathTest, RoundRectIsFourClockwiseQuarterArcs)
{
    auto path = makePath();
    path->addRoundRect(CRect(10., 10., 0., 0.), 2.); // normalised first
    EXPECT_EQ(built(*path), "begin(8,0) arc((6,0,10,4),270,360,cw) arc((6,6,10,10),0,90,cw) "
                            "arc((0,6,4,10),90,180,cw) arc((0,0,4,4),180,270,cw) close finish");
    auto plain = makePath();
    // Radius 0 needs no arcs and is recorded as a plain rect.
    plain->addRoundRect(CRect(0., 0., 5., 5.), 0.);
    EXPECT_EQ(built(*plain), "rect((0,0,5,5)) finish");
}

TEST_F(CGraphicsPathTest, PlatformPathIsBuiltOncePerFillRuleAndAfterEachChange)
{
    auto path = makePath();
    path->addRect(CRect(0., 0., 1., 1.));
    RecordingPathFactory& factory = platform().pathFactory();
    struct Step {
        PathFillMode mode;
        int buildsAfter;
    };
    // Just one built path is kept at a time. Repeating a rule reuses it, but going back to Winding
    // after EvenOdd builds again, hence 3 and not 2 in the last row.
    const Step steps[] = {
        {PathFillMode::Winding, 1},
        {PathFillMode::Winding, 1},
        {PathFillMode::EvenOdd, 2},
        {PathFillMode::EvenOdd, 2},
        {PathFillMode::Winding, 3},
    };
    for (const Step& step : steps) {
        ASSERT_NE(path->getPlatformPath(step.mode), nullptr);
        // This second request in the same step must not build either, as the count on the next
        // line confirms.
        EXPECT_EQ(path->getPlatformPath(step.mode)->getFillMode(), step.mode);
        EXPECT_EQ(factory.pathsCreated, step.buildsAfter);
    }
    // A new element makes the built path stale; the next request replays all elements, old and
    // new, as the fourth build.
    path->addLine(CPoint(2., 2.));
    EXPECT_EQ(built(*path), "rect((0,0,1,1)) line(2,2) finish");
    EXPECT_EQ(factory.pathsCreated, 4);
}

TEST_F(CGraphicsPathTest, TextPathKeepsItsPlatformPathUntilAnElementIsAdded)
{
    auto factory = std::shared_ptr<IPlatformGraphicsPathFactory>(&platform().pathFactory(), [](auto*) {});
    // Fill mode Either serves both rules, so the two requests below return this very object and
    // nothing is rebuilt.
    auto textPath = std::make_unique<RecordingPath>(PathFillMode::Either);
    textPath->addRect(CRect(0., 0., 30., 8.));
    textPath->finishBuilding();
    IPlatformGraphicsPath* original = textPath.get();
    auto path = adoptNew<CGraphicsPath>(factory, std::move(textPath));
    EXPECT_EQ(path->getPlatformPath(PathFillMode::Winding), original);
    EXPECT_EQ(path->getPlatformPath(PathFillMode::EvenOdd), original);
    EXPECT_EQ(path->getBoundingBox(), CRect(0., 0., 30., 8.));
    // The supplied path's contents were never recorded as elements. Adding one drops that path,
    // and the rebuilt one holds the line alone, without the 30 by 8 rect.
    path->addLine(CPoint(1., 1.));
    EXPECT_EQ(built(*path), "line(1,1) finish");
}

TEST_F(CGraphicsPathTest, WithoutFactoryThereIsNoPlatformPath)
{
    // Elements can still be recorded without a factory, but all that needs a platform path falls
    // back: null, an empty box and no hit.
    auto path = adoptNew<CGraphicsPath>(nullptr);
    path->addRect(CRect(0., 0., 10., 10.));
    EXPECT_EQ(path->getPlatformPath(PathFillMode::Winding), nullptr);
    EXPECT_EQ(path->getBoundingBox(), CRect());
    EXPECT_FALSE(path->hitTest(CPoint(5., 5.)));
}

TEST_F(CGraphicsPathTest, BoundingBoxAndHitTestComeFromThePlatformPath)
{
    auto path = makePath();
    path->addEllipse(CRect(10., 10., 30., 20.));
    EXPECT_EQ(path->getBoundingBox(), CRect(10., 10., 30., 20.));
    EXPECT_TRUE(path->hitTest(CPoint(20., 15.)));
    EXPECT_FALSE(path->hitTest(CPoint(5., 15.)));
    // The transform applies to the path, not to the point: the ellipse moves from x 10..30 to
    // 0..20, so (5,15), a miss before, is now inside.
    const AffineMatrix shift = AffineMatrix::translation(-10., 0.);
    EXPECT_TRUE(path->hitTest(CPoint(5., 15.), true, &shift));
}

TEST_F(CGraphicsPathTest, AddPathMapsPointsAndCornersButKeepsArcAngles)
{
    auto source = makePath();
    source->beginSubpath(CPoint(0., 0.));
    source->addRect(CRect(0., 0., 10., 10.));
    source->addArc(CRect(0., 0., 4., 4.), 10., 80., true);
    source->addBezierCurve(CPoint(1., 1.), CPoint(2., 2.), CPoint(3., 3.));
    source->closeSubpath();

    auto copy = makePath();
    const AffineMatrix shift = AffineMatrix::translation(5., 5.);
    // The shift moves points and rect corners by (5,5), so the arc's box (0,0,4,4) becomes
    // (5,5,9,9), while its angles 10 and 80 are copied unchanged.
    copy->addPath(*source, &shift);
    EXPECT_EQ(built(*copy), "begin(5,5) rect((5,5,15,15)) arc((5,5,9,9),10,80,cw) "
                            "bezier((6,6),(7,7),(8,8)) close finish");

    // Corners are mapped, not normalised: a mirror leaves them crossed.
    auto mirrored = makePath();
    // Negating x turns the right edge 10 into -10 while left stays 0, so the copied rect has its
    // left edge to the right of its right edge.
    const AffineMatrix mirror = AffineMatrix::scaling(-1., 1.);
    mirrored->addPath(*source, &mirror);
    EXPECT_NE(built(*mirrored).find("rect((0,0,-10,10))"), std::string::npos);

    // A path can take a copy of itself.
    source->addPath(*source);
    // A begin straight after the first close shows the copy was appended behind the original
    // elements.
    EXPECT_EQ(built(*source).find("close begin(0,0)") != std::string::npos, true);
}

// An ellipse leaves the position at the middle of its bottom edge, (5,6) for the box (0,0,10,6),
// and a rect at its top left corner. An arc and a close report (0,0), the close even after a
// subpath begun at (4,1).
TEST_F(CGraphicsPathTest, CurrentPositionFollowsTheLastElement)
{
    struct Case {
        const char* name;
        std::function<void(CGraphicsPath&)> add;
        CPoint expected;
    };
    const Case cases[] = {
        {"empty", [](CGraphicsPath&) {}, CPoint(0., 0.)},
        {"bezier", [](CGraphicsPath& p) { p.addBezierCurve(CPoint(1., 1.), CPoint(2., 2.), CPoint(7., 8.)); },
         CPoint(7., 8.)},
        {"ellipse", [](CGraphicsPath& p) { p.addEllipse(CRect(0., 0., 10., 6.)); }, CPoint(5., 6.)},
        {"rect", [](CGraphicsPath& p) { p.addRect(CRect(3., 4., 10., 6.)); }, CPoint(3., 4.)},
        {"line", [](CGraphicsPath& p) { p.addLine(CPoint(2., 9.)); }, CPoint(2., 9.)},
        {"subpath", [](CGraphicsPath& p) { p.beginSubpath(CPoint(4., 1.)); }, CPoint(4., 1.)},
        {"arc", [](CGraphicsPath& p) { p.addArc(CRect(0., 0., 4., 4.), 0., 90., true); }, CPoint(0., 0.)},
        {"close", [](CGraphicsPath& p) { p.beginSubpath(CPoint(4., 1.)); p.closeSubpath(); }, CPoint(0., 0.)},
    };
    for (const Case& c : cases) {
        // Puts the case name into a failure message, as the cases share one expectation.
        SCOPED_TRACE(c.name);
        auto path = makePath();
        c.add(*path);
        EXPECT_EQ(path->getCurrentPosition(), c.expected);
    }
}

} // namespace
} // namespace LYRGUI::TestPlatform
