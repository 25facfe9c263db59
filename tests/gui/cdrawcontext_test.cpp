// The draw context against the recording device: state, transforms, clip mapping,
// the bitmap fall-backs, points and text placement.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lyrgui/lib/cbitmap.h"
#include "lyrgui/lib/cdrawcontext.h"
#include "lyrgui/lib/cgradient.h"
#include "lyrgui/lib/cgraphicspath.h"
#include "lyrgui/lib/cnineparttiledbitmap.h"
#include "tests/gui/support/guitest.h"

namespace LYRGUI::TestPlatform {
namespace {

using Calls = std::vector<std::string>;

// Draws into a device that writes down each call as text. The surface is 200 x 100 at scale 1, and
// the identity transform is in force when a test starts.
class CDrawContextTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        device = platform().makeDeviceContext();
        context = adoptNew<CDrawContext>(device, CRect(0., 0., 200., 100.), 1.);
        // The constructor has already sent the surface as clip. Dropping that call lets a test
        // compare the full list with just its own calls.
        device->clearCalls();
    }
    void TearDown() override
    {
        // The context is let go first, while its device and the test platform still exist; the
        // platform goes last.
        context.reset();
        device.reset();
        GuiTest::TearDown();
    }
    SharedPointer<CBitmap> bitmap(const char* name, double w, double h, double scale = 1.)
    {
        // The resource must be registered before the bitmap is made, because the bitmap is looked
        // up by that name.
        platform().addBitmapResource(name, CPoint(w, h), scale);
        return adoptNew<CBitmap>(ResourceDescription(name));
    }

    // Held by the test as well as by the context, so the recorded calls can be read and the
    // answers of the device changed in the middle of a test.
    std::shared_ptr<RecordingDeviceContext> device;
    SharedPointer<CDrawContext> context;
};

TEST_F(CDrawContextTest, NewContextWithoutDeviceHasTheDefaults)
{
    CDrawContext plain(CRect(0., 0., 10., 10.));
    EXPECT_EQ(plain.getCurrentTransform(), AffineMatrix());
    // Without a device there is no surface, so the clip is empty.
    EXPECT_EQ(plain.getClipRect(), CRect());
    EXPECT_EQ(plain.getGlobalAlpha(), 1.f);
    EXPECT_EQ(plain.getDrawMode(), 1);
    EXPECT_EQ(plain.getFrameColor(), CColor(255, 255, 255, 0));
    EXPECT_EQ(plain.getFillColor(), CColor(255, 255, 255, 0));
    EXPECT_EQ(plain.getFontColor(), CColor(255, 255, 255, 0));
    EXPECT_EQ(plain.getLineWidth(), 0.);
    EXPECT_EQ(plain.getLineStyle(), kLineStyleOnOffDash);
    EXPECT_EQ(plain.getFont(), nullptr);
    EXPECT_EQ(plain.getScaleFactor(), 1.);
    EXPECT_EQ(plain.getPlatformDeviceContext(), nullptr);
    // Setters still store; primitives and paths do nothing.
    plain.setFillColor(CColor(1, 2, 3));
    EXPECT_EQ(plain.getFillColor(), CColor(1, 2, 3));
    plain.drawRect(CRect(0., 0., 1., 1.));
    EXPECT_EQ(plain.createGraphicsPath(), nullptr);
    // A width of -1 stands for "cannot be measured", which keeps it apart from the 0 of an empty
    // text.
    EXPECT_EQ(plain.getStringWidth("abc"), -1.);
}

TEST_F(CDrawContextTest, DeviceConstructorSendsTheSurfaceAsClip)
{
    auto other = platform().makeDeviceContext();
    // The scale factor is only stored: the clip is sent as 30 x 20 and not doubled.
    CDrawContext made(other, CRect(0., 0., 30., 20.), 2.);
    EXPECT_EQ(other->calls(), (Calls{"setClipRect(0,0,30,20)"}));
    EXPECT_EQ(made.getScaleFactor(), 2.);
    EXPECT_EQ(made.getClipRect(), CRect(0., 0., 30., 20.));
}

TEST_F(CDrawContextTest, ClipIsMappedToDeviceSpaceAndBack)
{
    struct Case {
        const char* name;
        AffineMatrix transform;
        CRect clip;
        const char* sent;
        CRect readBack;
    };
    // The clip is sent in device space and mapped back through the inverse when it is read. The
    // mirror turns 0 to 10 into -10 to 0 with the edges put back in order. The singular matrix
    // squeezes the rectangle into the point 5, 5 and has no inverse.
    const Case cases[] = {
        {"translation", AffineMatrix::translation(10., 20.), CRect(0., 0., 100., 50.),
         "setClipRect(10,20,110,70)", CRect(0., 0., 100., 50.)},
        {"mirror", AffineMatrix::scaling(-1., 1.), CRect(0., 0., 10., 10.), "setClipRect(-10,0,0,10)",
         CRect(0., 0., 10., 10.)},
        {"scale", AffineMatrix::scaling(2., 3.), CRect(1., 1., 2., 2.), "setClipRect(2,3,4,6)",
         CRect(1., 1., 2., 2.)},
        {"singular", AffineMatrix(0., 0., 0., 0., 5., 5.), CRect(1., 1., 2., 2.), "setClipRect(5,5,5,5)",
         CRect(5., 5., 5., 5.)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device->clearCalls();
        context->pushTransform(c.transform);
        context->setClipRect(c.clip);
        EXPECT_EQ(device->callsStartingWith("setClipRect"), Calls{c.sent});
        // Under a singular transform the stored device rectangle comes back unchanged.
        EXPECT_EQ(context->getClipRect(), c.readBack);
        // Back to the identity, or the next matrix would be combined with this one.
        context->popTransform();
    }
}

TEST_F(CDrawContextTest, TransformsComposeWithTheNewMatrixFirst)
{
    context->pushTransform(AffineMatrix::translation(10., 0.));
    context->pushTransform(AffineMatrix::scaling(2., 2.));
    // The matrix pushed last acts first: 1, 1 is scaled to 2, 2 and then moved to 12, 2. The other
    // order would give 22, 2.
    EXPECT_EQ(context->getCurrentTransform().transform(CPoint(1., 1.)), CPoint(12., 2.));
    EXPECT_EQ(device->calls(), (Calls{"setTransformMatrix[1,0,0,1,10,0]",
                                      "setTransformMatrix[2,0,0,2,10,0]"}));
    // One device pixel in user units, so doubling the scale halves it.
    EXPECT_EQ(context->getHairlineWidth(), 0.5);
    context->popTransform();
    context->popTransform();
    EXPECT_EQ(device->calls().back(), "setTransformMatrix[1,0,0,1,0,0]");
    EXPECT_TRUE(AssertionRecorder::empty());
}

TEST_F(CDrawContextTest, PoppingTheBaseTransformReportsAndKeepsIt)
{
    context->popTransform();
    // The failed pop is reported, sends nothing to the device and leaves the base matrix in place,
    // so there is still a current transform. Taking the report here also removes it from the
    // recorder.
    EXPECT_EQ(takeAssertions(), Calls{"impl->transformStack.size () > 1"});
    EXPECT_EQ(context->getCurrentTransform(), AffineMatrix());
    EXPECT_TRUE(device->calls().empty());
}

TEST_F(CDrawContextTest, TransformScopeSkipsTheIdentity)
{
    {
        // For the identity both the push and the matching pop are skipped. If only one were, the
        // stack would be out of balance after the scope.
        CDrawContext::TransformScope scope(*context, AffineMatrix());
    }
    EXPECT_TRUE(device->calls().empty());
    {
        CDrawContext::TransformScope scope(*context, AffineMatrix::translation(1., 2.));
        EXPECT_EQ(context->getCurrentTransform(), AffineMatrix::translation(1., 2.));
    }
    EXPECT_EQ(device->calls(),
              (Calls{"setTransformMatrix[1,0,0,1,1,2]", "setTransformMatrix[1,0,0,1,0,0]"}));
}

TEST_F(CDrawContextTest, SaveAndRestoreTellTheDeviceAndBringBackTheState)
{
    context->setFillColor(CColor(1, 1, 1));
    device->clearCalls();
    context->saveState();
    context->setFillColor(CColor(9, 9, 9));
    context->setLineWidth(3.);
    context->restoreState();
    EXPECT_EQ(context->getFillColor(), CColor(1, 1, 1));
    EXPECT_EQ(context->getLineWidth(), 0.);
    // The restore sends a single call and no setters: the device brings back its own copy of the
    // state while the context brings back its fields.
    EXPECT_EQ(device->calls(), (Calls{"saveGlobalState", "setFillColor(rgba(9,9,9,255))",
                                      "setLineWidth(3)", "restoreGlobalState"}));
}

// The context passes the restore on even if it has saved nothing itself, and then leaves its own
// fields as they are.
TEST_F(CDrawContextTest, RestoreWithAnEmptyStackOnlyTellsTheDevice)
{
    context->setFillColor(CColor(4, 4, 4));
    device->clearCalls();
    context->restoreState();
    EXPECT_EQ(device->calls(), Calls{"restoreGlobalState"});
    EXPECT_EQ(context->getFillColor(), CColor(4, 4, 4));
    // The recording device reports its own unbalanced restore.
    EXPECT_EQ(takeAssertions(), Calls{"impl->stateStack.empty () == false"});
}

// Font colour and bitmap quality cause no call of their own. They are stored in the context and
// handed over as arguments with each drawn string or bitmap.
TEST_F(CDrawContextTest, SettersForwardBeforeStoringAndTheFontColourStaysLocal)
{
    context->setFrameColor(CColor(1, 2, 3, 4));
    context->setFontColor(CColor(5, 6, 7, 8));
    context->setLineStyle(kLineStyleSolid);
    context->setDrawMode(kDrawModeAntialiased | kDrawModeNonIntegral);
    context->setGlobalAlpha(0.5f);
    context->setBitmapQuality(2);
    // The draw mode is printed as a signed number: bit 0 together with the four top bits gives
    // -268435455.
    EXPECT_EQ(device->calls(), (Calls{"setFrameColor(rgba(1,2,3,4))", "setLineStyle(style(0,0,0,{}))",
                                      "setDrawMode(-268435455)", "setGlobalAlpha(0.5)"}));
    EXPECT_EQ(context->getBitmapQuality(), 2);
    EXPECT_EQ(context->getFontColor(), CColor(5, 6, 7, 8));
}

// Init is a separate step, and the constructor does not send these defaults. The exact list is
// compared, so a new default or another order has to be entered here too. Font and font colour do
// not appear in it, as they stay in the context.
TEST_F(CDrawContextTest, InitSendsTheDrawingDefaultsInOrder)
{
    context->init();
    EXPECT_EQ(device->calls(),
              (Calls{"setFrameColor(rgba(255,255,255,255))", "setLineStyle(style(0,0,0,{}))",
                     "setLineWidth(1)", "setFillColor(rgba(0,0,0,255))", "setDrawMode(0)",
                     "setClipRect(0,0,200,100)"}));
    EXPECT_EQ(context->getFont(), getStandardFont(StandardFont::System));
    EXPECT_EQ(context->getFontColor(), CColor(255, 255, 255, 255));
}

TEST_F(CDrawContextTest, DrawStylesOutsideTheKnownOnesAreSentAsStroked)
{
    context->drawRect(CRect(0., 0., 1., 1.), kDrawStyleFilled);
    context->drawEllipse(CRect(0., 0., 1., 1.), kDrawStyleFilledAndStroked);
    // The style arrives as a plain integer: 1 is filled, 2 is filled and stroked, and unknown
    // numbers such as 7 or -1 become 0.
    context->drawRect(CRect(0., 0., 1., 1.), 7);
    context->drawArc(CRect(0., 0., 4., 4.), 0.f, 90.f, kDrawStyleFilled);
    context->drawPolygon({CPoint(0., 0.), CPoint(1., 0.)}, -1);
    context->drawLine(CPoint(0., 0.), CPoint(3., 4.));
    context->drawLines({{CPoint(0., 0.), CPoint(1., 1.)}, {CPoint(2., 2.), CPoint(3., 3.)}});
    context->clearRect(CRect(1., 1., 2., 2.));
    EXPECT_EQ(device->calls(),
              (Calls{"drawRect((0,0,1,1),1)", "drawEllipse((0,0,1,1),2)", "drawRect((0,0,1,1),0)",
                     "drawArc((0,0,4,4),0,90,1)", "drawPolygon((0,0)(1,0),0)",
                     "drawLine((0,0),(3,4))", "drawLines((0,0)-(1,1),(2,2)-(3,3))",
                     "clearRect((1,1,2,2))"}));
}

// The device is asked first, and only its refusal leads to the rectangle. That is one unit wide
// and centred on the point, 10 - 0.5 to 10 + 0.5. Drawing it needs another fill colour and draw
// mode, so the state is saved around it and must be back afterwards.
TEST_F(CDrawContextTest, PointFallsBackToAFilledPixelInsideASavedState)
{
    context->setFillColor(CColor(7, 7, 7));
    device->clearCalls();
    context->drawPoint(CPoint(10., 20.), CColor(255, 0, 0));
    EXPECT_EQ(device->calls(),
              (Calls{"drawPoint((10,20),rgba(255,0,0,255))", "saveGlobalState", "setDrawMode(0)",
                     "setFillColor(rgba(255,0,0,255))", "drawRect((9.5,19.5,10.5,20.5),1)",
                     "restoreGlobalState"}));
    EXPECT_EQ(context->getFillColor(), CColor(7, 7, 7));
    EXPECT_EQ(context->getDrawMode(), 1);

    // Once the device says it has drawn the point, no state is saved and no rectangle follows.
    device->drawPointAnswer = true;
    device->clearCalls();
    context->drawPoint(CPoint(1., 1.), CColor(0, 0, 0));
    EXPECT_EQ(device->calls(), Calls{"drawPoint((1,1),rgba(0,0,0,255))"});
}

TEST_F(CDrawContextTest, BitmapScaleFollowsOnlyAPureUniformScale)
{
    auto image = bitmap("img", 10., 10.);
    // Refused: at scale 1 the bitmap measures 20 x 20 units while the image is 10 x 10. The report
    // it causes is taken further down.
    image->addBitmap(adoptNew<TestBitmap>("img2x", CPoint(20., 20.)).get());
    // The platform bitmap above has scale factor 1: give the second one scale 2.
    auto twice = adoptNew<TestBitmap>("img2x", CPoint(20., 20.));
    // Now 20 pixels at scale 2 are 10 units, the size of the image, so the bitmap is accepted as
    // its finer version.
    twice->setScaleFactor(2.);
    EXPECT_EQ(takeAssertions(), Calls{"size == bitmapSize"});
    ASSERT_TRUE(image->addBitmap(twice.get()));

    struct Case {
        const char* name;
        AffineMatrix transform;
        const char* expected;
    };
    // Only a matrix that scales both axes alike and does nothing else picks the finer bitmap. With
    // unequal factors or a rotation there is no single scale to choose by, so the plain one is
    // drawn.
    const Case cases[] = {
        {"identity", AffineMatrix(), "drawBitmap(img@1,(0,0,10,10),(0,0),1,0)"},
        {"uniform 2", AffineMatrix::scaling(2., 2.), "drawBitmap(img2x@2,(0,0,10,10),(0,0),1,0)"},
        {"unequal", AffineMatrix::scaling(2., 3.), "drawBitmap(img@1,(0,0,10,10),(0,0),1,0)"},
        {"rotated", AffineMatrix::rotation(90.), "drawBitmap(img@1,(0,0,10,10),(0,0),1,0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        context->pushTransform(c.transform);
        // Cleared after the push, so that the matrix call is not part of the comparison.
        device->clearCalls();
        context->drawBitmap(image, CRect(0., 0., 10., 10.));
        EXPECT_EQ(device->calls(), Calls{c.expected});
        context->popTransform();
    }
}

TEST_F(CDrawContextTest, FillRectWithBitmapTilesByHandWithoutTheExtension)
{
    auto image = bitmap("tile", 10., 10.);
    context->setBitmapQuality(3);
    context->fillRectWithBitmap(image, CRect(0., 0., 10., 10.), CRect(0., 0., 25., 10.), 0.5f);
    // The arguments are target, offset into the source, alpha and quality. 25 units hold two whole
    // tiles of 10, and the third is cut at 25 and not squeezed.
    EXPECT_EQ(device->calls(), (Calls{"drawBitmap(tile@1,(0,0,10,10),(0,0),0.5,3)",
                                      "drawBitmap(tile@1,(10,0,20,10),(0,0),0.5,3)",
                                      "drawBitmap(tile@1,(20,0,25,10),(0,0),0.5,3)"}));

    device->clearCalls();
    context->fillRectWithBitmap(image, CRect(2., 3., 6., 7.), CRect(0., 0., 6., 5.), 1.f);
    // The source is 4 x 4 and begins at 2, 3, so each tile uses that offset. A target of 6 x 5
    // takes two columns and two rows, with the second ones cut to 2 and 1 units.
    EXPECT_EQ(device->calls(), (Calls{"drawBitmap(tile@1,(0,0,4,4),(2,3),1,3)",
                                      "drawBitmap(tile@1,(4,0,6,4),(2,3),1,3)",
                                      "drawBitmap(tile@1,(0,4,4,5),(2,3),1,3)",
                                      "drawBitmap(tile@1,(4,4,6,5),(2,3),1,3)"}));

    device->clearCalls();
    context->fillRectWithBitmap(image, CRect(2., 2., 7., 7.), CRect(10., 10., 15., 15.), 1.f);
    EXPECT_EQ(device->calls(), Calls{"drawBitmap(tile@1,(10,10,15,15),(2,2),1,3)"});

    device->clearCalls();
    // An empty source would never advance from tile to tile, and an empty target has nothing to
    // show, so neither may reach the device.
    context->fillRectWithBitmap(image, CRect(0., 0., 0., 10.), CRect(0., 0., 25., 10.), 1.f);
    context->fillRectWithBitmap(image, CRect(0., 0., 10., 10.), CRect(0., 0., 25., 0.), 1.f);
    EXPECT_TRUE(device->calls().empty());
}

TEST_F(CDrawContextTest, FillRectWithBitmapDrawsOnlyTilesThatMeetTheClip)
{
    // A destination far larger than any surface, from a hostile document, ends at once
    // and draws only what the clip shows.
    auto image = bitmap("tile", 10., 10.);
    context->setClipRect(CRect(0., 0., 20., 10.));
    device->clearCalls();
    // Stepping through the target would mean about 1e299 tiles in each row. The loop has to begin
    // and end at the clip, which here holds exactly two.
    context->fillRectWithBitmap(image, CRect(0., 0., 10., 10.), CRect(0., 0., 1e300, 1e300), 1.f);
    EXPECT_EQ(device->calls(), (Calls{"drawBitmap(tile@1,(0,0,10,10),(0,0),1,0)",
                                      "drawBitmap(tile@1,(10,0,20,10),(0,0),1,0)"}));
}

TEST_F(CDrawContextTest, FillRectWithBitmapStretchesASourceUnderAPixelInsteadOfTilingIt)
{
    auto image = bitmap("tile", 10., 10.);
    // Half a pixel wide: one column stretched 50 times, rows still tiled by the height.
    context->fillRectWithBitmap(image, CRect(2., 3., 2.5, 7.), CRect(0., 0., 25., 10.), 1.f);
    // The matrix maps the source onto its place: 50 * 2 - 100 = 0 and 50 * 2.5 - 100 = 25. The
    // rows are 4 high and start at 0, 4 and 8, and the last is cut to 2 units, so its source ends
    // at 5 instead of 7. Each draw is followed by the matrix that was in force before.
    EXPECT_EQ(device->calls(), (Calls{"setTransformMatrix[50,0,0,1,-100,-3]",
                                      "drawBitmap(tile@1,(2,3,2.5,7),(2,3),1,0)",
                                      "setTransformMatrix[1,0,0,1,0,0]",
                                      "setTransformMatrix[50,0,0,1,-100,1]",
                                      "drawBitmap(tile@1,(2,3,2.5,7),(2,3),1,0)",
                                      "setTransformMatrix[1,0,0,1,0,0]",
                                      "setTransformMatrix[50,0,0,1,-100,5]",
                                      "drawBitmap(tile@1,(2,3,2.5,5),(2,3),1,0)",
                                      "setTransformMatrix[1,0,0,1,0,0]"}));

    // A stretch past what a double holds draws nothing.
    device->clearCalls();
    // The factor would be 1e300 / 1e-300, which overflows to infinity and cannot go into a matrix.
    context->fillRectWithBitmap(image, CRect(0., 0., 1e-300, 1e-300), CRect(0., 0., 1e300, 1e300),
                                1.f);
    EXPECT_TRUE(device->calls().empty());
}

// Size and offsets use different units: pixelSize counts pixels, the offsets are user units, and
// pixelSize / scale gives the size of the bitmap in user units. bitmapDraws is the total number of
// draw calls for the nine parts.
struct SubPixelNinePartCase {
    const char* name;
    CPoint pixelSize;
    double scale;
    NinePartOffsets offsets;
    CRect dest;
    std::size_t bitmapDraws;
};

class NinePartSubPixelTest : public CDrawContextTest,
                             public ::testing::WithParamInterface<SubPixelNinePartCase> {};

TEST_P(NinePartSubPixelTest, PartsUnderASourcePixelAreDrawnOnceEach)
{
    const SubPixelNinePartCase& c = GetParam();
    platform().addBitmapResource("fine", c.pixelSize, c.scale);
    auto nine = adoptNew<CNinePartTiledBitmap>(ResourceDescription("fine"), c.offsets);
    nine->draw(context, c.dest);
    EXPECT_EQ(device->callsStartingWith("drawBitmap").size(), c.bitmapDraws);
    // Stretched parts are drawn under a pushed matrix, so the identity at the end shows that each
    // push was undone.
    EXPECT_EQ(context->getCurrentTransform(), AffineMatrix());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NinePartSubPixelTest,
    ::testing::Values(
        // Every part an eighth or three quarters of the one pixel: nine draws, not tens
        // of thousands of tiles.
        SubPixelNinePartCase{"eighthPixelParts", CPoint(1., 1.), 1.,
                             NinePartOffsets(0.125, 0.125, 0.125, 0.125), CRect(0., 0., 200., 100.),
                             9},
        // The same user sizes are whole pixels at scale 4: corners once, edges 3 tiles,
        // the centre 3 x 3.
        SubPixelNinePartCase{"wholePixelsAtItsScale", CPoint(4., 4.), 4.,
                             NinePartOffsets(0.25, 0.25, 0.25, 0.25), CRect(0., 0., 2., 2.), 25},
        // Corners half a pixel, edges one pixel: edges tile along their length only.
        SubPixelNinePartCase{"mixed", CPoint(2., 2.), 4.,
                             NinePartOffsets(0.125, 0.125, 0.125, 0.125), CRect(0., 0., 2., 2.),
                             4 + 4 * 7 + 7 * 7}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CDrawContextTest, FillRectWithBitmapPrefersTheExtensionAndFallsBackWhenItRefuses)
{
    auto image = bitmap("tile", 10., 10.);
    // From here on the device offers its bitmap extension, which takes the whole fill in one call.
    device->offerBitmapExt = true;
    context->fillRectWithBitmap(image, CRect(0., 0., 10., 10.), CRect(0., 0., 15., 10.), 1.f);
    EXPECT_EQ(device->calls(), Calls{"ext.fillRectWithBitmap(tile@1,(0,0,10,10),(0,0,15,10),1,0)"});

    // The extension is still there but answers false. It must be asked first and the tiles drawn
    // only then, or the area would be left empty.
    device->bitmapExtAnswer = false;
    device->clearCalls();
    context->fillRectWithBitmap(image, CRect(0., 0., 10., 10.), CRect(0., 0., 15., 10.), 1.f);
    EXPECT_EQ(device->calls(), (Calls{"ext.fillRectWithBitmap(tile@1,(0,0,10,10),(0,0,15,10),1,0)",
                                      "drawBitmap(tile@1,(0,0,10,10),(0,0),1,0)",
                                      "drawBitmap(tile@1,(10,0,15,10),(0,0),1,0)"}));
}

TEST_F(CDrawContextTest, NinePartBitmapWithoutTheExtensionFillsEachPart)
{
    platform().addBitmapResource("frame", CPoint(30., 30.));
    auto nine = adoptNew<CNinePartTiledBitmap>(ResourceDescription("frame"),
                                                NinePartOffsets(10., 10., 10., 10.));
    // The offset 99, 99 shows up in none of the calls, as the parts are placed by the nine-part
    // offsets alone. The middle is 40 - 20 = 20 wide and takes two tiles, while the height of 30
    // matches the bitmap and needs no repeat. That makes twelve draws.
    nine->draw(context, CRect(0., 0., 40., 30.), CPoint(99., 99.), 1.f);
    // Corners at their size; the top and bottom edges and the centre repeat along x.
    EXPECT_EQ(device->calls(), (Calls{
                                   "drawBitmap(frame@1,(0,0,10,10),(0,0),1,0)",
                                   "drawBitmap(frame@1,(10,0,20,10),(10,0),1,0)",
                                   "drawBitmap(frame@1,(20,0,30,10),(10,0),1,0)",
                                   "drawBitmap(frame@1,(30,0,40,10),(20,0),1,0)",
                                   "drawBitmap(frame@1,(0,10,10,20),(0,10),1,0)",
                                   "drawBitmap(frame@1,(10,10,20,20),(10,10),1,0)",
                                   "drawBitmap(frame@1,(20,10,30,20),(10,10),1,0)",
                                   "drawBitmap(frame@1,(30,10,40,20),(20,10),1,0)",
                                   "drawBitmap(frame@1,(0,20,10,30),(0,20),1,0)",
                                   "drawBitmap(frame@1,(10,20,20,30),(10,20),1,0)",
                                   "drawBitmap(frame@1,(20,20,30,30),(10,20),1,0)",
                                   "drawBitmap(frame@1,(30,20,40,30),(20,20),1,0)",
                               }));

    device->offerBitmapExt = true;
    device->clearCalls();
    // With the extension the bitmap is handed over whole together with its offsets, and the
    // splitting into parts is left to the device.
    nine->draw(context, CRect(0., 0., 40., 30.), CPoint(), 0.25f);
    EXPECT_EQ(device->calls(),
              Calls{"ext.drawBitmapNinePartTiled(frame@1,(0,0,40,30),(10,10,10,10),0.25,0)"});
}

TEST_F(CDrawContextTest, BitmapDrawClipsToItsRectangleAndRestoresTheClip)
{
    auto image = bitmap("img", 10., 10.);
    // The clip is narrowed to the target for the draw and then set back to the former one, so
    // later drawing is not cut off.
    image->draw(context, CRect(5., 5., 15., 15.), CPoint(1., 2.), 1.f);
    EXPECT_EQ(device->calls(), (Calls{"setClipRect(5,5,15,15)", "drawBitmap(img@1,(5,5,15,15),(1,2),1,0)",
                                      "setClipRect(0,0,200,100)"}));
    device->clearCalls();
    // Outside the current clip nothing is drawn.
    image->draw(context, CRect(300., 0., 310., 10.), CPoint(), 1.f);
    EXPECT_EQ(device->callsStartingWith("drawBitmap"), Calls{});
}

TEST_F(CDrawContextTest, PathDrawModesAskForTheMatchingFillRule)
{
    auto path = context->createGraphicsPath();
    ASSERT_NE(path, nullptr);
    path->addRect(CRect(0., 0., 1., 1.));
    // Filled even-odd first, then mode 9, which is unknown and treated as a plain fill, and last a
    // stroke with its own matrix. That matrix is passed along with the path and does not touch the
    // transform of the context.
    context->drawGraphicsPath(path, kPathDrawFilledEvenOdd);
    context->drawGraphicsPath(path, 9);
    const AffineMatrix t = AffineMatrix::translation(1., 1.);
    context->drawGraphicsPath(path, kPathDrawStroked, &t);
    EXPECT_EQ(device->calls(),
              (Calls{"drawGraphicsPath(path{rect((0,0,1,1)) finish},1,none)",
                     "drawGraphicsPath(path{rect((0,0,1,1)) finish},0,none)",
                     "drawGraphicsPath(path{rect((0,0,1,1)) finish},2,[1,0,0,1,1,1])"}));
    // Even-odd, then winding, then winding again: two builds.
    EXPECT_EQ(platform().pathFactory().pathsCreated, 2);
}

TEST_F(CDrawContextTest, GradientFillsNeedAPlatformGradientAndAPath)
{
    // A radius of 0 gives a plain rectangle, as the recorded path shows.
    auto path = context->createRoundRectGraphicsPath(CRect(0., 0., 4., 4.), 0.);
    auto gradient = CGradient::create(0., 1., CColor(255, 0, 0), CColor(0, 0, 255));
    ASSERT_NE(gradient, nullptr);
    context->fillLinearGradient(path, *gradient, CPoint(0., 0.), CPoint(0., 4.), true);
    context->fillRadialGradient(path, *gradient, CPoint(2., 2.), 3., CPoint(1., 0.));
    EXPECT_EQ(device->calls(),
              (Calls{"fillLinearGradient(path{rect((0,0,4,4)) finish},{0:rgba(255,0,0,255),1:rgba(0,0,255,255)},(0,0),(0,4),evenodd,none)",
                     "fillRadialGradient(path{rect((0,0,4,4)) finish},{0:rgba(255,0,0,255),1:rgba(0,0,255,255)},(2,2),3,(1,0),winding,none)"}));

    device->clearCalls();
    // A gradient without a platform gradient behind it. It has to be skipped just like a missing
    // path, without a call to the device.
    CGradient empty(nullptr);
    context->fillLinearGradient(path, empty, CPoint(), CPoint(1., 1.));
    context->fillLinearGradient(nullptr, *gradient, CPoint(), CPoint(1., 1.));
    EXPECT_TRUE(device->calls().empty());
}

TEST_F(CDrawContextTest, PathWhoseFactoryMakesNoPlatformPathDrawsNothing)
{
    // The path object is still created, and only the platform path behind it is missing. Adding
    // shapes must therefore work, while drawing does nothing and the bounds are empty.
    platform().pathFactory().failCreate = true;
    auto path = context->createGraphicsPath();
    ASSERT_NE(path, nullptr);
    path->addRect(CRect(0., 0., 1., 1.));
    context->drawGraphicsPath(path);
    EXPECT_TRUE(device->calls().empty());
    EXPECT_EQ(path->getBoundingBox(), CRect());
}

TEST_F(CDrawContextTest, TextPathHoldsTheFactoryBuiltPath)
{
    auto* font = getStandardFont(StandardFont::Normal);
    auto text = context->createTextPath(font, "Hi");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(platform().pathFactory().textPathsCreated, 1);
    EXPECT_EQ(text->getBoundingBox(), CRect(0., 0., 12., 12. * 0.7));
    platform().failFonts = true;
    // A font made with new and no smart pointer, so the release at the end is what frees it. Its
    // platform font cannot be made, which must lead to a null path.
    CFontDesc* noPlatformFont = new CFontDesc("Nope", 10.);
    EXPECT_EQ(context->createTextPath(noPlatformFont, "x"), nullptr);
    noPlatformFont->release();
}

TEST_F(CDrawContextTest, CentredStringSitsOnTheCapHeightBaseline)
{
    platform().fontCapHeight = 10.;
    platform().fontCharWidth = 5.;
    // Cap height and character width are set before the font is made, so that its platform font
    // has these measures.
    auto font = adoptNew<CFontDesc>("Arial", 12.);
    context->setFont(font);
    context->setFontColor(CColor(1, 2, 3));
    struct Case {
        int32_t align;
        const char* expected;
    };
    // Eight characters of 5 units are 40 wide, so the text starts at 0, at (100 - 40) / 2 = 30 or
    // at 100 - 40 = 60. The baseline is at (20 + 10) / 2 = 15, which centres the capitals in the
    // height. An unknown alignment is treated as centred.
    const Case cases[] = {
        {kTextAlignCenter, "drawString(abcdefgh,(30,15),rgba(1,2,3,255),aa,Arial/12)"},
        {kTextAlignLeft, "drawString(abcdefgh,(0,15),rgba(1,2,3,255),aa,Arial/12)"},
        {kTextAlignRight, "drawString(abcdefgh,(60,15),rgba(1,2,3,255),aa,Arial/12)"},
        {42, "drawString(abcdefgh,(30,15),rgba(1,2,3,255),aa,Arial/12)"},
    };
    for (const Case& c : cases) {
        device->clearCalls();
        context->drawString("abcdefgh", CRect(0., 0., 100., 20.), c.align);
        EXPECT_EQ(device->calls(), Calls{c.expected});
    }
}

TEST_F(CDrawContextTest, WithoutCapHeightTheFontSizeCentresTheString)
{
    platform().fontCapHeight = 0.;
    auto font = adoptNew<CFontDesc>("Arial", 10.);
    context->setFont(font);
    context->drawString("x", CRect(0., 0., 10., 20.), kTextAlignLeft, false);
    // d = 20 / 2 - 10 / 2 + 1 = 6, so the baseline is at 14.
    EXPECT_EQ(device->calls(), Calls{"drawString(x,(0,14),rgba(255,255,255,0),noaa,Arial/10)"});
}

TEST_F(CDrawContextTest, StringWidthNeedsFontStringAndPainter)
{
    // No font is set yet, so there is nothing to measure with.
    EXPECT_EQ(context->getStringWidth("abc"), -1.);
    platform().fontCharWidth = 4.;
    auto font = adoptNew<CFontDesc>("Arial", 10.);
    context->setFont(font);
    EXPECT_EQ(context->getStringWidth("abc"), 12.);
    // The cast picks the overload for text, as a bare nullptr does not name a type.
    EXPECT_EQ(context->getStringWidth(static_cast<const char*>(nullptr)), -1.);
    // Measuring the same text again reuses its platform string.
    const int made = platform().stringsCreated;
    EXPECT_EQ(context->getStringWidth("abc"), 12.);
    EXPECT_EQ(platform().stringsCreated, made);
    // Two accented letters of two bytes each around a plain one. The bytes must reach the device
    // as they are.
    context->drawString("\xC3\xA9t\xC3\xA9", CPoint(1., 2.));
    EXPECT_EQ(device->calls().back(), "drawString(\xC3\xA9t\xC3\xA9,(1,2),rgba(255,255,255,0),aa,Arial/10)");
}

TEST_F(CDrawContextTest, SetFontCopiesOnlyForADifferentSizeOrStyle)
{
    auto font = adoptNew<CFontDesc>("Arial", 12., kFontStyleBold);
    // A size of 0 and a style of -1 mean "as in the font", so the font itself is used and no copy
    // is made.
    context->setFont(font, 0., -1);
    EXPECT_EQ(context->getFont(), font.get());
    // One reference belongs to the test and one to the context. The count must still be 2 after
    // the same font is set again, or references would leak.
    EXPECT_EQ(font->getReferenceCount(), 2);
    context->setFont(font, 12., kFontStyleBold);
    EXPECT_EQ(context->getFont(), font.get());
    EXPECT_EQ(font->getReferenceCount(), 2);

    context->setFont(font, 14.);
    ASSERT_NE(context->getFont(), font.get());
    EXPECT_EQ(context->getFont()->getSize(), 14.);
    EXPECT_EQ(context->getFont()->getStyle(), kFontStyleBold);
    // The other size went into a copy. The font passed in may be shared, so it has to keep its own
    // size.
    EXPECT_EQ(font->getSize(), 12.);
    context->setFont(font, 0., kFontStyleItalic);
    // The size comes from the font passed in, 12, and not from the copy of size 14 that was set
    // before.
    EXPECT_EQ(context->getFont()->getSize(), 12.);
    EXPECT_EQ(context->getFont()->getStyle(), kFontStyleItalic);
    // Null is ignored and the last font stays in use.
    context->setFont(nullptr);
    EXPECT_EQ(context->getFont()->getStyle(), kFontStyleItalic);
}

} // namespace
} // namespace LYRGUI::TestPlatform

