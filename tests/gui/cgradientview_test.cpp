/*
 * Checks a gradient view from two sides: the calls its drawing sends to a device, and the setters
 * that ask for a redraw. GradientViewTest draws the view straight into a context over a
 * GradientDevice, which logs calls and also keeps the end points of the gradient line, so geometry
 * can be compared with a tolerance. The tests set values, draw, and then read the device or the
 * path factory, since a setter's effect on either shows at the next draw. GradientViewFrameTest
 * puts the view in a frame instead and counts the rects that arrive at the platform frame.
 */
#include "lyrgui/lib/cgradientview.h"

#include <cmath>

#include "lyrgui/lib/cdrawcontext.h"
#include "tests/gui/support/viewtestsupport.h"

namespace LYRGUI::TestPlatform {
namespace {

// Keeps the gradient geometry as numbers besides the log.
class GradientDevice : public RecordingDeviceContext {
public:
    using RecordingDeviceContext::RecordingDeviceContext;
    // Stores the end points, then forwards to the base so that the call still appears in the log.
    // A second fill overwrites the points of the first.
    bool fillLinearGradient(IPlatformGraphicsPath& path, const IPlatformGradient& gradient,
                            const CPoint& s, const CPoint& e, bool evenOdd,
                            const AffineMatrix* transformation) override
    {
        start = s;
        end = e;
        return RecordingDeviceContext::fillLinearGradient(path, gradient, s, e, evenOdd,
                                                          transformation);
    }
    CPoint start;
    CPoint end;
};

// Holds a view that has no gradient yet; a test hands it the prepared red to blue one when it
// wants something drawn.
class GradientViewTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        device = std::make_shared<GradientDevice>(
            std::static_pointer_cast<const TestDevice>(platform().testDevice().shared_from_this()));
        context = SharedPointer<CDrawContext>::adopt(
            new CDrawContext(device, CRect(0, 0, 200, 200), scale));
        view = make<CGradientView>(CRect(10, 20, 110, 60));
        gradient = CGradient::create(0., 1., CColor(255, 0, 0, 255), CColor(0, 0, 255, 255));
    }
    void TearDown() override
    {
        // The context was made on the device, so it goes first, and all three references are gone
        // before the base fixture takes its turn.
        context = nullptr;
        device = nullptr;
        gradient = nullptr;
        ViewTest::TearDown();
    }
    // Draws once and reduces the log to what the outline and fill tests compare. Fills and
    // drawGraphicsPath keep just their name, while setLineWidth keeps its argument:
    // "setLineWidth(1)" stays whole. Other calls are left out, and clearing first keeps earlier
    // draws from counting.
    Log draw()
    {
        device->clearCalls();
        view->draw(context);
        Log calls;
        for (const auto& c : device->calls())
            if (c.rfind("fill", 0) == 0 || c.rfind("drawGraphicsPath", 0) == 0 ||
                c.rfind("setLineWidth", 0) == 0)
                calls.push_back(c.substr(0, c.find('(')) + (c.rfind("setLineWidth", 0) == 0 ? c.substr(c.find('(')) : ""));
        return calls;
    }

    // Read once, when SetUp makes the context. A test that needs another scale has to replace the
    // context itself.
    double scale{1.};
    std::shared_ptr<GradientDevice> device;
    SharedPointer<CDrawContext> context;
    CGradientView* view{nullptr};
    SharedPointer<CGradient> gradient;
};

TEST_F(GradientViewTest, withoutAGradientNothingIsDrawnNotEvenTheFrame)
{
    EXPECT_EQ(draw(), Log{});
}

// An angle in degrees with the end points expected for the fixture's view rect.
struct AngleCase {
    double angle;
    CPoint start;
    CPoint end;
};

class GradientAngleTest : public GradientViewTest, public ::testing::WithParamInterface<AngleCase> {};

// The start lies at centre + (50 sin a, -20 cos a) and the end opposite it, so 0 runs from top to
// bottom. For 90 the start is (60 + 50, 40 - 0) = (110, 40). The tolerance absorbs rounding in the
// sine and cosine, which are not exactly zero at angles such as 180.
TEST_P(GradientAngleTest, theLinearGradientRunsAcrossTheCentreAtTheAngle)
{
    view->setGradient(gradient);
    view->setGradientAngle(GetParam().angle);
    EXPECT_EQ(draw(), (Log{"fillLinearGradient", "setLineWidth(1)", "drawGraphicsPath"}));
    EXPECT_NEAR(device->start.x, GetParam().start.x, 1e-9);
    EXPECT_NEAR(device->start.y, GetParam().start.y, 1e-9);
    EXPECT_NEAR(device->end.x, GetParam().end.x, 1e-9);
    EXPECT_NEAR(device->end.y, GetParam().end.y, 1e-9);
}

// The view is (10,20,110,60): centre (60,40), half sizes 50 and 20.
INSTANTIATE_TEST_SUITE_P(Angles, GradientAngleTest,
                         ::testing::Values(AngleCase{0., CPoint(60, 20), CPoint(60, 60)},
                                           AngleCase{90., CPoint(110, 40), CPoint(10, 40)},
                                           AngleCase{180., CPoint(60, 60), CPoint(60, 20)},
                                           AngleCase{45., CPoint(60 + 50 * std::sqrt(0.5), 40 - 20 * std::sqrt(0.5)),
                                                     CPoint(60 - 50 * std::sqrt(0.5), 40 + 20 * std::sqrt(0.5))}));

TEST_F(GradientViewTest, theRadialGradientCentresOnTheRelativeCentre)
{
    view->setGradient(gradient);
    view->setGradientStyle(CGradientView::kRadialGradient);
    view->setRadialCenter(CPoint(0.25, 0.5));
    view->setRadialRadius(0.5);
    draw();
    const auto fills = device->callsStartingWith("fillRadialGradient");
    ASSERT_EQ(fills.size(), 1u);
    // Centre (10 + 25, 20 + 20), radius max(100, 40) x 0.5, no origin offset.
    EXPECT_NE(fills[0].find(",(35,40),50,(0,0),winding,none)"), std::string::npos) << fills[0];
}

TEST_F(GradientViewTest, theOutlineIsLeftOutWhenTransparentOrZeroWideAndHairlineWhenNegative)
{
    view->setGradient(gradient);
    // Alpha 0 leaves out the whole outline, the line width call included.
    view->setFrameColor(CColor(0, 0, 0, 0));
    EXPECT_EQ(draw(), Log{"fillLinearGradient"});
    view->setFrameColor(CColor(0, 0, 0, 255));
    view->setFrameWidth(0.);
    EXPECT_EQ(draw(), Log{"fillLinearGradient"});
    view->setFrameWidth(-1.);
    // A negative width means one device pixel. At scale 2 that is 1 / 2 = 0.5 units, which is why
    // the context is replaced by one with that scale.
    context = SharedPointer<CDrawContext>::adopt(new CDrawContext(device, CRect(0, 0, 200, 200), 2.));
    EXPECT_EQ(draw(), (Log{"fillLinearGradient", "setLineWidth(0.5)", "drawGraphicsPath"}));
}

TEST_F(GradientViewTest, onlyTheFrameWidthRadiusAndSizeRebuildThePath)
{
    view->setGradient(gradient);
    auto& paths = platform().pathFactory();
    draw();
    // The count is a baseline, not an expected value: the test relies on whether it grows, not on
    // how many paths one build takes.
    const int first = paths.pathsCreated;
    EXPECT_GT(first, 0);
    view->setFrameColor(CColor(1, 2, 3, 255));
    view->setGradientAngle(30.);
    // The rect is the one the view already has, so this is no change of size and the built path
    // stays valid.
    view->setViewRect(CRect(10, 20, 110, 60));
    draw();
    EXPECT_EQ(paths.pathsCreated, first);
    // Copied as text now, because lastPath will refer to another path after the next build.
    const std::string before = paths.lastPath->joined();
    view->setFrameWidth(4.);
    draw();
    EXPECT_GT(paths.pathsCreated, first);
    EXPECT_NE(paths.lastPath->joined(), before) << "inset by half the new width";
    const int second = paths.pathsCreated;
    view->setRoundRectRadius(2.);
    draw();
    EXPECT_GT(paths.pathsCreated, second);
    const int third = paths.pathsCreated;
    view->setViewRect(CRect(0, 0, 50, 50));
    draw();
    EXPECT_GT(paths.pathsCreated, third);
}

// A redraw reaches the frame only for changed values.
class GradientViewFrameTest : public FrameTest {};

TEST_F(GradientViewFrameTest, settersRedrawOnlyOnAChange)
{
    auto* view = add<CGradientView>(frame, CRect(0, 0, 20, 20));
    auto gradient = CGradient::create(0., 1., CColor(255, 0, 0, 255), CColor(0, 0, 255, 255));
    // Returns how many rects one change sends to the platform frame. Earlier records are cleared
    // first, and the flush is needed because the frame collects invalid rects before passing them
    // on.
    const auto redraws = [&](auto&& change) {
        platformFrame->clearRecords();
        change();
        frame->flushPendingInvalidRects();
        return platformFrame->invalidRects().size();
    };
    // Angle 0, centre (0.5, 0.5) and antialiasing on are the starting values, so setting them
    // again asks for no redraw.
    EXPECT_EQ(redraws([&] { view->setGradientAngle(0.); }), 0u);
    EXPECT_EQ(redraws([&] { view->setGradientAngle(10.); }), 1u);
    EXPECT_EQ(redraws([&] { view->setRadialCenter(CPoint(0.5, 0.5)); }), 0u);
    EXPECT_EQ(redraws([&] { view->setRadialCenter(CPoint(0.5, 0.6)); }), 1u);
    EXPECT_EQ(redraws([&] { view->setGradient(gradient); }), 1u);
    EXPECT_EQ(redraws([&] { view->setGradient(gradient); }), 0u);
    // One reference is the test's and one the view's; setting the same gradient twice must not add
    // a third, and setting null gives the view's back.
    EXPECT_EQ(gradient->getReferenceCount(), 2);
    view->setGradient(nullptr);
    EXPECT_EQ(gradient->getReferenceCount(), 1);
    EXPECT_EQ(redraws([&] { view->setDrawAntialiased(true); }), 0u);
    EXPECT_EQ(redraws([&] { view->setDrawAntialiased(false); }), 1u);
}

} // namespace
} // namespace LYRGUI::TestPlatform
