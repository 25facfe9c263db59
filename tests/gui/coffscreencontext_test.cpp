/*
 * Checks that offscreen contexts draw into a bitmap of their own and that a failure gives null
 * instead of a half-built context. Sizes go in as logical units and are multiplied by the scale
 * for the platform bitmap, whose requests the test platform records. renderBitmapOffscreen() is
 * followed from creating the context through the caller's draw function to the finished bitmap,
 * including who holds references afterwards. Switches such as failBitmaps stay set until they are
 * cleared, so a test that goes on to a good case has to reset them first.
 */
#include "lyrgui/lib/coffscreencontext.h"

#include <memory>

#include "tests/gui/support/guitest.h"

namespace LYRGUI::TestPlatform {
namespace {

using OffscreenTest = GuiTest;

TEST_F(OffscreenTest, belowOneByOneThereIsNoContextAndNothingIsDrawn)
{
    for (const CPoint size : {CPoint(0.5, 10), CPoint(10, 0.99), CPoint(0, 0)})
        EXPECT_FALSE(COffscreenContext::create(size, 1.)) << size.x << "x" << size.y;
    bool called = false;
    EXPECT_FALSE(renderBitmapOffscreen(CPoint(0.5, 10), 1., [&](COffscreenContext&) { called = true; }));
    EXPECT_FALSE(called);
    // An empty list shows that the size was refused before the platform was asked for a bitmap.
    EXPECT_TRUE(platform().bitmapRequests.empty());
}

TEST_F(OffscreenTest, absurdSizesAndScalesMakeNoContext)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(COffscreenContext::create(CPoint(nan, 10), 1.));
    EXPECT_FALSE(COffscreenContext::create(CPoint(10, inf), 1.));
    EXPECT_FALSE(COffscreenContext::create(CPoint(10, 10), 0.));
    EXPECT_FALSE(COffscreenContext::create(CPoint(10, 10), nan));
    // Finite, yet refused before a bitmap is requested, just like the infinite height above.
    EXPECT_FALSE(COffscreenContext::create(CPoint(1e10, 10), 1.));
    EXPECT_TRUE(platform().bitmapRequests.empty());
}

TEST_F(OffscreenTest, theBitmapHasSizeTimesScalePixelsAndKnowsItsScale)
{
    // 10 x 10 units at scale 2 make 20 x 20 pixels. Width and height stay in units, while the
    // surface rect is in pixels.
    auto context = COffscreenContext::create(10., 10., 2.);
    ASSERT_TRUE(context);
    ASSERT_TRUE(context->getBitmap());
    const auto& platformBitmap = context->getBitmap()->getPlatformBitmap();
    EXPECT_EQ(platformBitmap->getSize(), CPoint(20, 20));
    EXPECT_EQ(platformBitmap->getScaleFactor(), 2.);
    EXPECT_EQ(context->getBitmap()->getSize(), CPoint(10, 10));
    EXPECT_EQ(context->getWidth(), 10.);
    EXPECT_EQ(context->getHeight(), 10.);
    EXPECT_EQ(context->getScaleFactor(), 2.);
    EXPECT_EQ(context->getSurfaceRect(), CRect(0, 0, 20, 20));
    // The device keeps a weak pointer, so lock() works only while something, here the offscreen
    // context, still holds the device context.
    auto device = platform().testDevice().lastBitmapContext.lock();
    ASSERT_TRUE(device);
    EXPECT_EQ(device->getTarget().get(), platformBitmap.get());
}

TEST_F(OffscreenTest, aMissingDeviceBitmapOrBitmapContextGivesNoContext)
{
    platform().deviceFactory().hasDevice = false;
    // One thing fails at a time; the create() at the end shows that nothing but these switches
    // stood in the way.
    EXPECT_FALSE(COffscreenContext::create(10., 10.));
    platform().deviceFactory().hasDevice = true;
    platform().failBitmaps = true;
    EXPECT_FALSE(COffscreenContext::create(10., 10.));
    platform().failBitmaps = false;
    platform().testDevice().failBitmapContexts = true;
    EXPECT_FALSE(COffscreenContext::create(10., 10.));
    platform().testDevice().failBitmapContexts = false;
    EXPECT_TRUE(COffscreenContext::create(10., 10.));
}

TEST_F(OffscreenTest, aContextWithoutBitmapIsZeroWideAndCopiesNothing)
{
    // Width and height come from the bitmap, not from the 30 x 20 rect given here, so without a
    // bitmap they are 0.
    auto context = SharedPointer<COffscreenContext>::adopt(new COffscreenContext(CRect(0, 0, 30, 20)));
    EXPECT_EQ(context->getWidth(), 0.);
    EXPECT_EQ(context->getHeight(), 0.);
    EXPECT_EQ(context->getBitmap(), nullptr);
    auto device = platform().makeDeviceContext();
    CDrawContext target(device, CRect(0, 0, 50, 50), 1.);
    device->clearCalls();
    context->copyFrom(&target, CRect(0, 0, 10, 10));
    EXPECT_TRUE(device->callsStartingWith("drawBitmap").empty());
}

TEST_F(OffscreenTest, aContextOverABitmapTakesItsSizeAndHoldsIt)
{
    auto bitmap = SharedPointer<CBitmap>::adopt(new CBitmap(CPoint(8, 4), 2.));
    {
        auto context = SharedPointer<COffscreenContext>::adopt(new COffscreenContext(bitmap.get()));
        // The rect has the 8 x 4 given to the bitmap and is not multiplied by scale 2, unlike that
        // of a context from create().
        EXPECT_EQ(context->getSurfaceRect(), CRect(0, 0, 8, 4));
        EXPECT_EQ(bitmap->getReferenceCount(), 2);
    }
    EXPECT_EQ(bitmap->getReferenceCount(), 1);
}

TEST_F(OffscreenTest, copyFromDrawsTheBitmapOpaque)
{
    auto context = COffscreenContext::create(10., 10.);
    ASSERT_TRUE(context);
    auto device = platform().makeDeviceContext();
    CDrawContext target(device, CRect(0, 0, 50, 50), 1.);
    device->clearCalls();
    context->copyFrom(&target, CRect(5, 5, 15, 15), CPoint(1, 2));
    EXPECT_EQ(device->callsStartingWith("drawBitmap"),
              (std::vector<std::string>{"drawBitmap(10x10@1,(5,5,15,15),(1,2),1,0)"}));
}

TEST_F(OffscreenTest, renderingDrawsBetweenBeginAndEndAndHandsOverTheBitmap)
{
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    std::shared_ptr<RecordingDeviceContext> seen;
    // Moving the token in leaves the draw function as its only owner, so an expired watch means
    // that the function object was destroyed.
    auto bitmap = renderBitmapOffscreen(CPoint(4, 3), 1., [&, token = std::move(token)](COffscreenContext& c) {
        // The strong pointer keeps the recorder readable after the offscreen context is gone.
        seen = platform().testDevice().lastBitmapContext.lock();
        // Drops the calls made before the draw function ran, so that front() below is its own
        // drawRect.
        seen->clearCalls();
        c.drawRect(CRect(0, 0, 1, 1), kDrawStyleFilled);
    });
    EXPECT_TRUE(watch.expired()) << "the draw function is released";
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->getReferenceCount(), 1) << "the caller holds the only reference";
    EXPECT_EQ(bitmap->getSize(), CPoint(4, 3));
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->calls().front(), "drawRect((0,0,1,1),1)");
    EXPECT_EQ(seen->calls().back(), "endDraw");

    auto failing = std::make_shared<int>(0);
    watch = failing;
    platform().failBitmaps = true;
    EXPECT_FALSE(renderBitmapOffscreen(CPoint(4, 3), 1., [f = std::move(failing)](COffscreenContext&) {}));
    EXPECT_TRUE(watch.expired()) << "released when nothing is rendered too";
}

} // namespace
} // namespace LYRGUI::TestPlatform
