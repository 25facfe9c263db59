// The Direct2D device context on a bitmap target: line placement by width, shape
// edges, clip, transforms, global alpha, gradients, state, and the stroke styles
// that reach Direct2D (Wine ignores them when drawing).
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "lyrgui/lib/platform/iplatformgradient.h"
#include "lyrgui/lib/platform/iplatformgraphicspath.h"
#include "lyrgui/lib/platform/win32/direct2d/d2dgraphicscontext.h"
#include "tests/win32/canvas.h"
#include "tests/win32/win32test.h"

namespace LYRGUI::Win32Test {
namespace {

using DrawingTest = Win32Test;
constexpr CColor kRed(255, 0, 0);
// The same colour as kRed in the form pixels are read back in: alpha in the highest byte, then
// red, green and blue.
constexpr Pixel kOpaqueRed = 0xFFFF0000;

// Both ends of the range are included. Comparing the whole list finds gaps within a shape as well
// as ink beyond its edges, provided the range reaches past the shape.
std::vector<int> inkedRows(Canvas& canvas, int x, int from, int to)
{
    std::vector<int> rows;
    for (int y = from; y <= to; ++y)
        if (canvas.inked(x, y))
            rows.push_back(y);
    return rows;
}

std::vector<int> inkedColumns(Canvas& canvas, int y, int from, int to)
{
    std::vector<int> columns;
    for (int x = from; x <= to; ++x)
        if (canvas.inked(x, y))
            columns.push_back(x);
    return columns;
}

TEST_F(DrawingTest, LinesSitOnPixelsByTheirWidth)
{
    // An even width is centred on the coordinate: width 2 at y = 10 covers 9 to 11, which is rows
    // 9 and 10. An odd width would then end in the middle of a pixel, so it is moved down by half
    // of one: width 1 covers 10 to 11, row 10 alone, and width 3 covers rows 9 to 11.
    const struct {
        double width;
        std::vector<int> rows;
    } cases[] = {{1., {10}}, {2., {9, 10}}, {3., {9, 10, 11}}, {4., {8, 9, 10, 11}}};
    for (const auto& c : cases) {
        Canvas canvas;
        ASSERT_TRUE(canvas.valid());
        canvas.context().setFrameColor(kRed);
        canvas.context().setLineWidth(c.width);
        EXPECT_TRUE(canvas.context().drawLine({CPoint(10, 10), CPoint(20, 10)}));
        EXPECT_EQ(inkedRows(canvas, 15, 0, 20), c.rows) << "width " << c.width;
        // Full red shows that the line covers its row completely and is not smeared over two rows
        // at half strength.
        EXPECT_EQ(canvas.pixel(15, 10), kOpaqueRed);
    }
}

TEST_F(DrawingTest, RectangleEdgesByStyle)
{
    Canvas stroked;
    stroked.context().setFrameColor(kRed);
    stroked.context().drawRect(CRect(0, 0, 10, 10), DeviceDrawStyle::Stroked);
    // The frame lies inside the rectangle: for the edges 0 and 10 the ink is in columns 0 and 9.
    // The scan runs on to 12 to show that nothing lands on column 10.
    EXPECT_EQ(inkedColumns(stroked, 5, 0, 12), (std::vector<int>{0, 9}));
    EXPECT_EQ(inkedRows(stroked, 5, 0, 12), (std::vector<int>{0, 9}));

    Canvas filled;
    filled.context().setFillColor(kRed);
    filled.context().drawRect(CRect(2, 2, 6, 6), DeviceDrawStyle::Filled);
    // A fill includes its left edge and excludes its right, so 2 to 6 gives four columns.
    EXPECT_EQ(inkedColumns(filled, 3, 0, 8), (std::vector<int>{2, 3, 4, 5}));

    // Filled and stroked: the fill covers (0, 0, 9, 9), the frame the pixel ring.
    Canvas both;
    both.context().setFillColor(CColor(0, 0, 255));
    both.context().setFrameColor(kRed);
    both.context().drawRect(CRect(0, 0, 10, 10), DeviceDrawStyle::FilledAndStroked);
    EXPECT_EQ(inkedColumns(both, 5, 0, 12), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(both.pixel(5, 5), 0xFF0000FFu);
    EXPECT_EQ(both.pixel(9, 5), kOpaqueRed);
}

TEST_F(DrawingTest, NothingIsDrawnOutsideTheClip)
{
    Canvas canvas;
    canvas.context().setFillColor(kRed);
    canvas.context().setClipRect(CRect(10, 10, 20, 20));
    canvas.context().drawRect(CRect(0, 0, 64, 64), DeviceDrawStyle::Filled);
    // A clip without width. Drawing still reports success but leaves no mark, so callers cannot
    // take the return value as a sign that something became visible.
    canvas.context().setClipRect(CRect(30, 30, 30, 40));
    EXPECT_TRUE(canvas.context().drawRect(CRect(0, 0, 64, 64), DeviceDrawStyle::Filled));
    EXPECT_EQ(inkedColumns(canvas, 15, 0, 63), (std::vector<int>{10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
    EXPECT_FALSE(canvas.inked(35, 35));
    EXPECT_FALSE(canvas.inked(15, 9));
}

TEST_F(DrawingTest, TransformsMoveAndScaleShapes)
{
    Canvas canvas;
    canvas.context().setFillColor(kRed);
    canvas.context().setTransformMatrix(AffineMatrix::translation(5, 5));
    canvas.context().drawRect(CRect(0, 0, 4, 4), DeviceDrawStyle::Filled);
    // Setting a matrix replaces the one before, so the earlier shift by 5 plays no part here. The
    // product scales first and moves second: x from 0 to 4 becomes 0 to 8 and then 30 to 38, and y
    // from 10 to 14 becomes 20 to 28. In the other order x would start at 60.
    canvas.context().setTransformMatrix(AffineMatrix::translation(30, 0) * AffineMatrix::scaling(2, 2));
    canvas.context().drawRect(CRect(0, 10, 4, 14), DeviceDrawStyle::Filled);
    EXPECT_EQ(inkedColumns(canvas, 6, 0, 12), (std::vector<int>{5, 6, 7, 8}));
    EXPECT_EQ(inkedColumns(canvas, 22, 28, 40), (std::vector<int>{30, 31, 32, 33, 34, 35, 36, 37}));
    EXPECT_EQ(inkedRows(canvas, 32, 15, 30), (std::vector<int>{20, 21, 22, 23, 24, 25, 26, 27}));
}

TEST_F(DrawingTest, GlobalAlphaScalesEveryBrush)
{
    Canvas canvas;
    canvas.context().setFillColor(kRed);
    canvas.context().setGlobalAlpha(0.5);
    canvas.context().drawRect(CRect(0, 0, 10, 10), DeviceDrawStyle::Filled);
    canvas.context().setGlobalAlpha(1.);
    canvas.context().drawRect(CRect(20, 0, 30, 10), DeviceDrawStyle::Filled);
    // Pixels are premultiplied: at half alpha the red channel is halved along with the alpha, so
    // both are 0x80. The tolerance allows for rounding.
    EXPECT_TRUE(nearPixel(canvas.pixel(5, 5), 0x80800000, 2)) << std::hex << canvas.pixel(5, 5);
    EXPECT_EQ(canvas.pixel(25, 5), kOpaqueRed);
}

TEST_F(DrawingTest, ClearRectClearsTheTransformedRectangle)
{
    Canvas canvas;
    canvas.context().setFillColor(kRed);
    canvas.context().drawRect(CRect(0, 0, 64, 64), DeviceDrawStyle::Filled);
    canvas.context().setTransformMatrix(AffineMatrix::scaling(2, 2));
    // The rectangle is scaled like any other shape, so 0 to 10 clears pixels 0 to 19, and those at
    // 20 keep their colour. Cleared means fully transparent, not painted with a background colour.
    canvas.context().clearRect(CRect(0, 0, 10, 10));
    EXPECT_EQ(canvas.pixel(19, 19), 0u);
    EXPECT_EQ(canvas.pixel(20, 5), kOpaqueRed);
    EXPECT_EQ(canvas.pixel(5, 20), kOpaqueRed);
}

TEST_F(DrawingTest, LinearAndRadialGradientsFillPaths)
{
    Canvas canvas;
    auto pathFactory = canvas.context().getGraphicsPathFactory();
    auto path = pathFactory->createPath(PathFillMode::Winding);
    path->addRect(CRect(0, 0, 64, 32));
    path->finishBuilding();
    auto gradient = factory().createGradient();
    gradient->addColorStop(0., CColor(255, 0, 0));
    gradient->addColorStop(1., CColor(0, 0, 255));
    EXPECT_TRUE(canvas.context().fillLinearGradient(*path, *gradient, CPoint(0, 0), CPoint(64, 0),
                                                    false, nullptr));
    auto disc = pathFactory->createPath(PathFillMode::Winding);
    disc->addEllipse(CRect(16, 34, 46, 64));
    disc->finishBuilding();
    EXPECT_TRUE(canvas.context().fillRadialGradient(*disc, *gradient, CPoint(31, 49), 15.,
                                                    CPoint(0, 0), false, nullptr));
    // Samples lie just inside the ends, where the colours are nearly pure: the centre of pixel 1
    // is at 1.5 / 64, about 2 percent of the way. The limits are loose because only the direction
    // and the blending are checked here.
    const Pixel left = canvas.pixel(1, 16);
    const Pixel right = canvas.pixel(62, 16);
    const Pixel middle = canvas.pixel(32, 16);
    EXPECT_GT((left >> 16) & 0xFF, 230u);
    EXPECT_LT(left & 0xFF, 25u);
    EXPECT_GT(right & 0xFF, 230u);
    EXPECT_LT((right >> 16) & 0xFF, 25u);
    EXPECT_GT((middle >> 16) & 0xFF, 60u);
    EXPECT_GT(middle & 0xFF, 60u);
    // The disc runs red at its centre to blue at its rim.
    EXPECT_GT((canvas.pixel(31, 49) >> 16) & 0xFF, 200u);
    // Pixel (31, 62) is about 13.5 from the centre of a disc of radius 15, some nine tenths of the
    // way to blue, while still inside the rim.
    EXPECT_GT(canvas.pixel(31, 62) & 0xFF, 150u);
    EXPECT_FALSE(canvas.inked(5, 40));
}

// The colour of a three-stop gradient (red, half-transparent green at 0.3, blue) at t,
// premultiplied, as 0xAARRGGBB.
Pixel threeStops(double t, double alpha)
{
    // Outside its ends the gradient continues with the end colours, which the tests reach because
    // they fill more than the stretch between start and end.
    t = std::clamp(t, 0., 1.);
    // `f` is the position within the current segment, from 0 to 1. The stop at 0.3 belongs to the
    // second segment: there f is 0 and the result at full alpha is 0x80008000, green at half
    // strength.
    const double f = t < 0.3 ? t / 0.3 : (t - 0.3) / 0.7;
    const double a0 = t < 0.3 ? 1. : 128. / 255.;
    const double a1 = t < 0.3 ? 128. / 255. : 1.;
    const double r = t < 0.3 ? 1. - f : 0.;
    const double g = t < 0.3 ? f : 1. - f;
    const double b = t < 0.3 ? 0. : f;
    // Colour and alpha are blended separately, and only the finished colour is multiplied by the
    // alpha. Blending premultiplied colours instead would give other values between the stops.
    const double a = (a0 + (a1 - a0) * f) * alpha;
    auto byte = [](double v) { return static_cast<Pixel>(std::lround(v * 255.)); };
    return byte(a) << 24 | byte(r * a) << 16 | byte(g * a) << 8 | byte(b * a);
}

// Linear gradients across or down are filled from a row of their colours: each pixel
// the gradient's colour at its centre, either way round, under global alpha. A slanted
// one keeps Direct2D's gradient brush.
TEST_F(DrawingTest, GradientsAcrossAndDownFillFromARowOfTheirColours)
{
    const struct {
        const char* name;
        CPoint start, end;
        double alpha;
    } cases[] = {
        {"across", CPoint(4, 0), CPoint(60, 0), 1.},
        {"right to left", CPoint(60, 0), CPoint(4, 0), 1.},
        {"down", CPoint(0, 10), CPoint(0, 50), 1.},
        {"up, half alpha", CPoint(0, 50), CPoint(0, 10), 0.5},
    };
    // The setting reaches beyond this test's canvases, so the previous value is kept and put back
    // at the end.
    const D2DLinearGradientFill kept = setD2DLinearGradientFill(D2DLinearGradientFill::ColourRow);
    auto fill = [this](Canvas& canvas, const CPoint& start, const CPoint& end, double alpha) {
        auto path = canvas.context().getGraphicsPathFactory()->createPath(PathFillMode::Winding);
        path->addRect(CRect(0, 0, 64, 64));
        path->finishBuilding();
        auto gradient = factory().createGradient();
        gradient->addColorStop(0., CColor(255, 0, 0));
        gradient->addColorStop(0.3, CColor(0, 255, 0, 128));
        gradient->addColorStop(1., CColor(0, 0, 255));
        canvas.context().setGlobalAlpha(alpha);
        return canvas.context().fillLinearGradient(*path, *gradient, start, end, false, nullptr);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas;
        ASSERT_TRUE(canvas.valid());
        EXPECT_TRUE(fill(canvas, c.start, c.end, c.alpha));
        const double dx = c.end.x - c.start.x;
        const double dy = c.end.y - c.start.y;
        int apart = 0;
        for (int y = 0; y < 64; y += 3)
            for (int x = 0; x < 64; x += 3) {
                // Projects the centre of the pixel onto the line from start to end, hence the
                // added half. Across from 4 to 60, pixel 30 is at (30.5 - 4) / 56 = 0.473; from
                // right to left the same pixel is at 0.527.
                const double t = ((x + 0.5 - c.start.x) * dx + (y + 0.5 - c.start.y) * dy) / (dx * dx + dy * dy);
                const Pixel expected = threeStops(t, c.alpha);
                if (!nearPixel(canvas.pixel(x, y), expected, 3)) {
                    // Each mismatch is counted but only the first three are printed, so one wrong
                    // fill does not flood the log with hundreds of samples.
                    if (apart++ < 3)
                        ADD_FAILURE() << "at " << x << ", " << y << ": " << std::hex << canvas.pixel(x, y)
                                      << " for " << expected;
                }
            }
        EXPECT_EQ(apart, 0);
    }
    // Slanted: the same pixels as the gradient brush draws.
    Canvas rowFill, brushFill;
    EXPECT_TRUE(fill(rowFill, CPoint(0, 0), CPoint(64, 64), 1.));
    // The first canvas was filled while the colour row was still selected, the second is filled
    // with the brush. Equal pixels show that the setting makes no difference to a slanted
    // gradient.
    setD2DLinearGradientFill(D2DLinearGradientFill::GradientBrush);
    EXPECT_TRUE(fill(brushFill, CPoint(0, 0), CPoint(64, 64), 1.));
    for (const auto& [x, y] : {std::pair{2, 2}, std::pair{20, 10}, std::pair{32, 32}, std::pair{60, 61}})
        EXPECT_EQ(rowFill.pixel(x, y), brushFill.pixel(x, y)) << x << ", " << y;
    // Guards the comparison above, which two blank or single-coloured canvases would also pass.
    EXPECT_NE(rowFill.pixel(2, 2), rowFill.pixel(60, 61));
    setD2DLinearGradientFill(kept);
}

TEST_F(DrawingTest, StrokeStylesThatReachDirect2D)
{
    struct Recorded {
        D2D1_STROKE_STYLE_PROPERTIES props;
        std::vector<float> dashes;
    };
    // Static, so that the lambda can use it without a capture. It outlives the test for the same
    // reason and is emptied first in case the test runs again in the same process.
    static std::vector<Recorded> recorded;
    recorded.clear();
    const auto previous = setD2DStrokeStyleCreator(
        [](ID2D1Factory* f, const D2D1_STROKE_STYLE_PROPERTIES& props, const float* dashes,
           UINT32 count, ID2D1StrokeStyle** style) -> HRESULT {
            // The dashes are copied because the pointer is only known to be good during the call.
            // The request is then passed on to Direct2D, so drawing goes on as usual.
            recorded.push_back({props, std::vector<float>(dashes, dashes + count)});
            return f->CreateStrokeStyle(props, dashes, count, style);
        });
    {
        Canvas canvas;
        canvas.context().setFrameColor(kRed);
        canvas.context().drawLine({CPoint(0, 5), CPoint(20, 5)});
        // A second line in the same style must not create another stroke style. In all, five
        // shapes are drawn here in three styles, and three creations are expected.
        canvas.context().drawLine({CPoint(0, 8), CPoint(20, 8)});
        canvas.context().setLineStyle(LineStyle(LineStyle::kLineCapRound, LineStyle::kLineJoinBevel,
                                                2., LineStyle::DashLengths{3., 1.}));
        canvas.context().drawLine({CPoint(0, 10), CPoint(20, 10)});
        // An equal style keeps the stroke style.
        canvas.context().setLineStyle(LineStyle(LineStyle::kLineCapRound, LineStyle::kLineJoinBevel,
                                                2., LineStyle::DashLengths{3., 1.}));
        canvas.context().drawRect(CRect(0, 20, 10, 30), DeviceDrawStyle::Stroked);
        canvas.context().setLineStyle(LineStyle(LineStyle::kLineCapSquare, LineStyle::kLineJoinRound));
        canvas.context().drawEllipse(CRect(0, 20, 10, 30), DeviceDrawStyle::Stroked);
    }
    setD2DStrokeStyleCreator(previous);
    ASSERT_EQ(recorded.size(), 3u);
    EXPECT_EQ(recorded[0].props.startCap, D2D1_CAP_STYLE_FLAT);
    EXPECT_EQ(recorded[0].props.lineJoin, D2D1_LINE_JOIN_MITER);
    EXPECT_EQ(recorded[0].props.dashStyle, D2D1_DASH_STYLE_SOLID);
    EXPECT_EQ(recorded[0].props.miterLimit, 10.f);
    EXPECT_TRUE(recorded[0].dashes.empty());
    EXPECT_EQ(recorded[1].props.startCap, D2D1_CAP_STYLE_ROUND);
    EXPECT_EQ(recorded[1].props.endCap, D2D1_CAP_STYLE_ROUND);
    EXPECT_EQ(recorded[1].props.dashCap, D2D1_CAP_STYLE_ROUND);
    EXPECT_EQ(recorded[1].props.lineJoin, D2D1_LINE_JOIN_BEVEL);
    EXPECT_EQ(recorded[1].props.dashStyle, D2D1_DASH_STYLE_CUSTOM);
    EXPECT_EQ(recorded[1].props.dashOffset, 2.f);
    EXPECT_EQ(recorded[1].dashes, (std::vector<float>{3.f, 1.f}));
    EXPECT_EQ(recorded[2].props.startCap, D2D1_CAP_STYLE_SQUARE);
    EXPECT_EQ(recorded[2].props.lineJoin, D2D1_LINE_JOIN_ROUND);
}

TEST_F(DrawingTest, SavedStatesComeBackAndAnUnbalancedRestoreReportsOnce)
{
    Canvas canvas;
    canvas.context().setFillColor(kRed);
    canvas.context().saveGlobalState();
    canvas.context().setFillColor(CColor(0, 0, 255));
    // A clip this small would hide the whole rectangle drawn below, so its appearance proves that
    // the clip was restored, and its red colour that the fill was too.
    canvas.context().setClipRect(CRect(0, 0, 1, 1));
    canvas.context().restoreGlobalState();
    canvas.context().drawRect(CRect(10, 10, 20, 20), DeviceDrawStyle::Filled);
    EXPECT_EQ(canvas.pixel(15, 15), kOpaqueRed);
    // One save has been matched already, so this restore finds nothing to bring back. It must
    // report that through the assertion, whose text is compared literally and has to change along
    // with the checked expression.
    canvas.context().restoreGlobalState();
    EXPECT_EQ(takeAssertions(), std::vector<std::string>{"impl->stateStack.empty () == false"});
    EXPECT_FALSE(canvas.context().drawPoint(CPoint(1, 1), kRed));
}

TEST_F(DrawingTest, PolygonsArcsAndEllipses)
{
    Canvas canvas;
    canvas.context().setFillColor(kRed);
    EXPECT_TRUE(canvas.context().drawPolygon({CPoint(0, 0), CPoint(20, 0), CPoint(0, 20)},
                                             DeviceDrawStyle::Filled));
    // An empty list of points is refused with false and needs no check by the caller.
    EXPECT_FALSE(canvas.context().drawPolygon({}, DeviceDrawStyle::Filled));
    // A filled quarter arc is the chord's segment, not a straight line.
    EXPECT_TRUE(canvas.context().drawArc(CRect(24, 0, 64, 40), 0., 90., DeviceDrawStyle::Filled));
    canvas.context().drawEllipse(CRect(0, 40, 20, 60), DeviceDrawStyle::Filled);
    EXPECT_TRUE(canvas.inked(3, 3));
    EXPECT_FALSE(canvas.inked(15, 15));
    // The arc has its centre at (44, 20) and radius 20, and runs from (64, 20) to (44, 40). The
    // chord between them is the line x + y = 84. Pixel (56, 32) sums to 88 and is about 17 from
    // the centre, so it lies between chord and arc. Pixel (44, 10) is on the far side of the
    // chord.
    EXPECT_TRUE(canvas.inked(56, 32));
    EXPECT_FALSE(canvas.inked(44, 10));
    EXPECT_TRUE(canvas.inked(10, 50));
    // Inside the bounding box but outside the ellipse: the corner pixel is about 12 from the
    // centre (10, 50), and the radius is 10.
    EXPECT_FALSE(canvas.inked(1, 41));
}

TEST_F(DrawingTest, BitmapTargetsOfScaleTwoDrawInLogicalUnits)
{
    // The shape is given in logical units and the scan counts pixels, so 10 units at scale 2 must
    // cover 20 pixels each way.
    Canvas canvas(32, 32, 2.);
    ASSERT_TRUE(canvas.valid());
    canvas.context().setFillColor(kRed);
    canvas.context().drawRect(CRect(0, 0, 10, 10), DeviceDrawStyle::Filled);
    EXPECT_EQ(inkedColumns(canvas, 5, 0, 30).size(), 20u);
    EXPECT_EQ(inkedRows(canvas, 5, 0, 30).size(), 20u);
}

} // namespace
} // namespace LYRGUI::Win32Test
