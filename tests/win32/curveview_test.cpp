// The curve view drawn by the platform's own device into a bitmap, read back where its
// geometry puts the centre line, the area of curve 1, the line of curve 2 and the
// undrawn last column.
#include <vector>

#include "framework/editor/views/curveview.h"
#include "lyrgui/lib/cbitmap.h"
#include "lyrgui/lib/coffscreencontext.h"
#include "tests/win32/canvas.h"
#include "tests/win32/win32test.h"

namespace LYRGUI::Win32Test {
namespace {

using Corvane::Lyr::CurveView;
using CurveDrawingTest = Win32Test;

constexpr CColor kLine1(255, 0, 0, 255);
constexpr CColor kFill(0, 255, 0, 255);
constexpr CColor kLine2(0, 0, 255, 255);

int red(Pixel p) { return int(p >> 16 & 0xFF); }
int green(Pixel p) { return int(p >> 8 & 0xFF); }
int blue(Pixel p) { return int(p & 0xFF); }
int alpha(Pixel p) { return int(p >> 24); }

// A 40 x 42 view at (4, top): the centre at top + 21 and curve values of +-0.5 ten
// pixels above and below it. Lines land on the pixel row their y rounds to; the area's
// outline, a path, lies on pixel middles with a top of 4.5.
class DrawnCurve {
public:
    DrawnCurve(double top, int32_t style, float curve1Value, float curve2Value)
        : view(CRect(4, top, 44, top + 42), nullptr, style)
    {
        view.setCurveColor(0, kLine1);
        view.setFillColor(kFill);
        view.setCurveColor(1, kLine2);
        const std::vector<float> one(40, curve1Value);
        const std::vector<float> two(40, curve2Value);
        view.setCurvePoints(0, one.data(), 40);
        view.setCurvePoints(1, two.data(), 40);
        context = COffscreenContext::create(CPoint(64, 64));
        if (!context)
            return;
        context->beginDraw();
        view.draw(context.get());
        context->endDraw();
    }
    bool valid() const { return context != nullptr; }
    Pixel at(int x, int y) const { return readPixel(*context->getBitmap()->getPlatformBitmap(), x, y); }

private:
    CurveView view;
    SharedPointer<COffscreenContext> context;
};

TEST_F(CurveDrawingTest, theCentreLineRunsAtHalfTheHeightToTheLastColumn)
{
    Canvas canvas; // a device exists only once a frame has painted
    ASSERT_TRUE(canvas.valid());
    DrawnCurve drawn(4, CurveView::kClosedOnCentre, 0.f, 0.f);
    ASSERT_TRUE(drawn.valid());
    for (int x : {4, 20, 42}) {
        EXPECT_GT(blue(drawn.at(x, 25)), 200) << x;
        EXPECT_EQ(alpha(drawn.at(x, 24)), 0) << x;
        EXPECT_EQ(alpha(drawn.at(x, 26)), 0) << x;
    }
    EXPECT_EQ(alpha(drawn.at(43, 25)), 0) << "the line ends at left + point count - 1";
}

TEST_F(CurveDrawingTest, curveOnesAreaIsFilledDownToTheCentreAndOutlinedOnTop)
{
    Canvas canvas;
    ASSERT_TRUE(canvas.valid());
    DrawnCurve drawn(4.5, CurveView::kCurve1Area | CurveView::kClosedOnCentre, 0.5f, 0.f);
    ASSERT_TRUE(drawn.valid());
    for (int x : {8, 20, 40}) {
        const Pixel top = drawn.at(x, 15);
        EXPECT_GT(red(top), 200) << x;
        EXPECT_LT(green(top), 60) << x;
        for (int y : {17, 20, 23}) {
            const Pixel inside = drawn.at(x, y);
            EXPECT_GT(green(inside), 200) << x << "," << y;
            EXPECT_LT(red(inside), 60) << x << "," << y;
        }
        EXPECT_EQ(alpha(drawn.at(x, 12)), 0) << x;
        EXPECT_EQ(alpha(drawn.at(x, 28)), 0) << x;
    }
    // The last entry is never drawn: the area drops to the centre at the last column.
    for (int x : {43, 44})
        for (int y : {17, 20, 23})
            EXPECT_EQ(alpha(drawn.at(x, y)), 0) << x << "," << y;
}

TEST_F(CurveDrawingTest, curveTwoIsALineThatStopsBeforeTheLastColumn)
{
    Canvas canvas;
    ASSERT_TRUE(canvas.valid());
    DrawnCurve drawn(4, CurveView::kCurve2Line, 0.f, -0.5f);
    ASSERT_TRUE(drawn.valid());
    for (int x : {5, 20, 41}) {
        EXPECT_GT(blue(drawn.at(x, 35)), 200) << x;
        EXPECT_EQ(alpha(drawn.at(x, 34)), 0) << x;
        EXPECT_EQ(alpha(drawn.at(x, 36)), 0) << x;
        EXPECT_EQ(alpha(drawn.at(x, 25)), 0) << x << ": no centre line without its bit";
    }
    EXPECT_EQ(alpha(drawn.at(42, 35)), 0) << "segments end at left + point count - 2";
}

} // namespace
} // namespace LYRGUI::Win32Test

