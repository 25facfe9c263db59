// The GUI library's bitmap filters and the shadow container on the platform's own
// bitmaps, read back.
#include "lyrgui/lib/cbitmap.h"
#include "lyrgui/lib/cbitmapfilter.h"
#include "lyrgui/lib/coffscreencontext.h"
#include "lyrgui/lib/cshadowviewcontainer.h"
#include "tests/win32/canvas.h"
#include "tests/win32/win32test.h"

namespace LYRGUI::Win32Test {
namespace {

using BitmapFilterTest = Win32Test;
using BitmapFilter::Property;

TEST_F(BitmapFilterTest, ABoxBlurSpreadsAnImpulseOverItsBox)
{
    Canvas canvas; // a device exists only once a frame has painted
    ASSERT_TRUE(canvas.valid());
    std::vector<Pixel> pixels(25, 0);
    pixels[2 * 5 + 2] = 0xFFFFFFFF;
    SharedPointer<CBitmap> bitmap = adoptNew<CBitmap>(makeBitmap(5, 5, pixels));
    auto blur = BitmapFilter::Factory::instance().create("Box Blur");
    ASSERT_TRUE(blur);
    ASSERT_TRUE(blur->setProperty("InputBitmap", Property::fromObject(bitmap.get())));
    ASSERT_TRUE(blur->setProperty("Radius", Property::fromInteger(2)));
    ASSERT_TRUE(blur->run(false));
    auto* out = dynamic_cast<CBitmap*>(blur->getProperty("OutputBitmap").getObject());
    ASSERT_TRUE(out && out->getPlatformBitmap());
    // 255 / 3 = 85 across, then 85 / 3 = 28 down: a 3 x 3 block in every channel.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) {
            const bool inside = x >= 1 && x <= 3 && y >= 1 && y <= 3;
            EXPECT_EQ(readPixel(*out->getPlatformBitmap(), x, y), inside ? 0x1C1C1C1Cu : 0u) << x << "," << y;
        }
    EXPECT_EQ(readPixel(*bitmap->getPlatformBitmap(), 2, 2), 0xFFFFFFFFu) << "the input stays";
}

// An opaque child in a shadow container, drawn into an offscreen bitmap: the child
// covers its own rectangle and a soft dark shadow shows beside it. The silhouette is
// drawn translated by minus the offset, so (6, 6) puts it up and to the left.
TEST_F(BitmapFilterTest, AShadowContainerDrawsASoftShadowOfItsChildren)
{
    Canvas canvas;
    ASSERT_TRUE(canvas.valid());
    auto shadow = adoptNew<CShadowViewContainer>(CRect(0, 0, 40, 40));
    auto* child = new CViewContainer(CRect(10, 10, 20, 20)); // the container owns it
    child->setBackgroundColor(CColor(255, 255, 255, 255));
    shadow->addView(child);
    shadow->setShadowOffset(CPoint(6, 6));
    shadow->setShadowIntensity(1.f);
    shadow->setShadowBlurSize(2.);
    auto context = COffscreenContext::create(CPoint(40, 40));
    ASSERT_TRUE(context);
    context->beginDraw();
    shadow->draw(context.get());
    context->endDraw();
    IPlatformBitmap& pixels = *context->getBitmap()->getPlatformBitmap();
    EXPECT_EQ(readPixel(pixels, 15, 15), 0xFFFFFFFFu) << "the child";
    const Pixel beside = readPixel(pixels, 6, 6); // inside the shadow, outside the child
    EXPECT_GT(beside >> 24, 0x40u) << std::hex << beside;
    EXPECT_LT(beside & 0xFF, 0x40u) << std::hex << beside; // dark
    EXPECT_EQ(readPixel(pixels, 32, 32) >> 24, 0u) << "nothing far away";
}

} // namespace
} // namespace LYRGUI::Win32Test
