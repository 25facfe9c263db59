// Bitmaps: user size from pixels and scale, versions per scale factor, multi-frame
// layout, nine-part rectangles and pixel access in the four byte orders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lyrgui/lib/cbitmap.h"
#include "lyrgui/lib/cbitmappixelaccess.h"
#include "lyrgui/lib/cdrawcontext.h"
#include "lyrgui/lib/cmultiframebitmap.h"
#include "lyrgui/lib/cnineparttiledbitmap.h"
#include "tests/gui/support/guitest.h"

namespace LYRGUI::TestPlatform {
namespace {

using Calls = std::vector<std::string>;

// The size is in pixels, so 64 by 32 at scale 2 covers 32 by 16 in user units. Callers often pass
// get() of the returned temporary, which lives until the end of that statement; the CBitmap has to
// take its own reference by then.
SharedPointer<TestBitmap> platformBitmap(const char* name, double w, double h, double scale)
{
    auto bitmap = adoptNew<TestBitmap>(name, CPoint(w, h));
    bitmap->setScaleFactor(scale);
    return bitmap;
}

using CBitmapTest = GuiTest;

TEST_F(CBitmapTest, UserSizeIsPixelsOverScale)
{
    CBitmap bitmap(platformBitmap("b", 64., 32., 2.).get());
    EXPECT_EQ(bitmap.getSize(), CPoint(32., 16.));
    EXPECT_EQ(bitmap.getWidth(), 32.);
    EXPECT_EQ(bitmap.getHeight(), 16.);
    CBitmap empty;
    EXPECT_EQ(empty.getSize(), CPoint());
    EXPECT_EQ(empty.getPlatformBitmap(), nullptr);
    EXPECT_EQ(empty.getResourceDescription().type, ResourceDescription::kNone);
}

TEST_F(CBitmapTest, SizeConstructorsAskForRoundedPixels)
{
    CBitmap scaled(CPoint(10.3, 10.7), 1.5);
    CBitmap exact(10.3, 10.7);
    // 10.3 * 1.5 = 15.45 and 10.7 * 1.5 = 16.05 are rounded to 15 and 16 pixels. The constructor
    // without a scale passes its size on unrounded.
    EXPECT_EQ(platform().bitmapRequests, (Calls{"15x16", "10.3x10.7"}));
    EXPECT_EQ(scaled.getPlatformBitmap()->getScaleFactor(), 1.5);
    // The size is worked out from the rounded pixels, so the width is 15 / 1.5 = 10 and not the
    // 10.3 that was asked for.
    EXPECT_EQ(scaled.getSize(), CPoint(10., 16. / 1.5));
}

TEST_F(CBitmapTest, ResourceThatCannotBeLoadedLeavesAnEmptyBitmap)
{
    CBitmap missing(ResourceDescription("missing.png"));
    EXPECT_EQ(missing.getPlatformBitmap(), nullptr);
    EXPECT_EQ(missing.getSize(), CPoint());
    // The description is kept even though loading failed, so the bitmap still tells which resource
    // it was meant to show.
    EXPECT_EQ(missing.getResourceDescription().type, ResourceDescription::kByName);
    // Resources with a numeric id are registered on the test platform under "#" and the number.
    platform().addBitmapResource("#7", CPoint(4., 4.));
    CBitmap byId(ResourceDescription(7));
    EXPECT_EQ(byId.getSize(), CPoint(4., 4.));
    EXPECT_EQ(CBitmapPixelAccess::create(&missing), nullptr);
}

TEST_F(CBitmapTest, BestPlatformBitmapPrefersExactThenLargerScaleOnTies)
{
    struct Case {
        double first, second, wanted, chosen;
    };
    // For 1.5, the scales 1 and 2 are equally far away and the larger wins. The order of adding
    // matters as well: for 1.2, an entry at 2 that was added first is kept, although 1 is nearer,
    // while an exact match wins from either place.
    const Case cases[] = {
        {1., 2., 1.4, 1.}, {1., 2., 1.5, 2.}, {1., 2., 1.6, 2.}, {1., 2., 2., 2.},
        {1., 2., 0.5, 1.}, {2., 1., 1.2, 2.}, {2., 1., 1., 1.},  {1., 2., 3., 2.},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + "/" + std::to_string(c.second) + " for " +
                     std::to_string(c.wanted));
        // Pixels grow with the scale, so both versions are 10 by 10 in user units. addBitmap
        // refuses a version whose user size differs.
        CBitmap bitmap(platformBitmap("a", 10. * c.first, 10. * c.first, c.first).get());
        ASSERT_TRUE(bitmap.addBitmap(platformBitmap("b", 10. * c.second, 10. * c.second, c.second).get()));
        EXPECT_EQ(bitmap.getBestPlatformBitmapForScaleFactor(c.wanted)->getScaleFactor(), c.chosen);
    }
    EXPECT_EQ(CBitmap().getBestPlatformBitmapForScaleFactor(1.), nullptr);
}

TEST_F(CBitmapTest, AddBitmapRefusesAnotherSizeOrAScaleThatIsPresent)
{
    CBitmap bitmap(platformBitmap("a", 64., 64., 1.).get());
    // 128 pixels at scale 2 make 64 user units, the same as the first version. The "d" bitmap
    // below gives 100 / 2 = 50 and is refused for that.
    EXPECT_TRUE(bitmap.addBitmap(platformBitmap("b", 128., 128., 2.).get()));
    EXPECT_FALSE(bitmap.addBitmap(platformBitmap("c", 128., 128., 2.).get()));
    // Taking the assertions also empties the record, so the next check sees just its own.
    EXPECT_EQ(takeAssertions(), Calls{"bitmap->getScaleFactor () != scaleFactor && bitmap != platformBitmap"});
    EXPECT_FALSE(bitmap.addBitmap(platformBitmap("d", 100., 100., 2.).get()));
    const auto reports = AssertionRecorder::take();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].condition, "size == bitmapSize");
    EXPECT_EQ(reports[0].message, "wrong bitmap size");
    // The default entry itself cannot be added again.
    EXPECT_FALSE(bitmap.addBitmap(bitmap.getPlatformBitmap()));
    EXPECT_EQ(takeAssertions().size(), 1u);
}

TEST_F(CBitmapTest, SetPlatformBitmapReplacesTheDefaultOrAddsOne)
{
    CBitmap bitmap;
    auto first = platformBitmap("a", 10., 10., 1.);
    bitmap.setPlatformBitmap(first.get());
    EXPECT_EQ(bitmap.getPlatformBitmap().get(), first.get());
    auto second = platformBitmap("b", 20., 20., 1.);
    bitmap.setPlatformBitmap(second.get());
    EXPECT_EQ(bitmap.getPlatformBitmap().get(), second.get());
    // A count of 1 means that the bitmap has let go of the replaced version and the test holds the
    // last reference.
    EXPECT_EQ(first->getReferenceCount(), 1);
    EXPECT_EQ(bitmap.getSize(), CPoint(20., 20.));
}

MultiFrameDesc frames(double w, double h, uint16_t count, uint16_t perRow)
{
    MultiFrameDesc desc;
    desc.frameSize = CPoint(w, h);
    desc.numFrames = count;
    desc.framesPerRow = perRow;
    return desc;
}

TEST_F(CBitmapTest, MultiFrameIndexFromNormalizedAndBack)
{
    platform().addBitmapResource("strip", CPoint(10., 50.));
    CMultiFrameBitmap strip(ResourceDescription("strip"), frames(10., 10., 5, 1));
    struct Case {
        float value;
        uint16_t index;
    };
    for (const Case& c : {Case{0.f, 0}, Case{0.5f, 2}, Case{0.99f, 4}, Case{1.f, 4}, Case{0.2f, 1}})
        EXPECT_EQ(strip.frameIndexFromNormalized(c.value), c.index) << c.value;
    EXPECT_TRUE(AssertionRecorder::empty());
    EXPECT_EQ(strip.normalizedFromFrameIndex(2), 0.5f);
    EXPECT_EQ(strip.normalizedFromFrameIndex(4), 1.f);

    // Outside the range: reported, then the first or the last frame.
    EXPECT_EQ(strip.frameIndexFromNormalized(1.5f), 4);
    EXPECT_EQ(strip.frameIndexFromNormalized(-0.5f), 0);
    // Round brackets choose the constructor with a count, here two equal entries, one for each
    // call above.
    EXPECT_EQ(takeAssertions(), (Calls(2, "value >= 0. && value <= 1.")));
    // Five frames have indices 0 to 4, so 5 is one step too far and is reported.
    strip.normalizedFromFrameIndex(5);
    EXPECT_EQ(takeAssertions(), Calls{"(value - stepOffset) <= steps"});
}

TEST_F(CBitmapTest, FrameRectanglesAndLayoutChecks)
{
    platform().addBitmapResource("grid", CPoint(60., 60.));
    CMultiFrameBitmap grid(ResourceDescription("grid"), frames(20., 20., 10, 3));
    EXPECT_EQ(grid.calcFrameRect(9), CRect(0., 60., 20., 80.));
    // With three frames per row, index 4 is row 1 and column 1, so its corner is at (20, 20).
    // Index 12 in the next line is past the last frame and is held at 9.
    EXPECT_EQ(grid.calcFrameRect(4), CRect(20., 20., 40., 40.));
    EXPECT_EQ(grid.calcFrameRect(12), grid.calcFrameRect(9));

    EXPECT_TRUE(grid.setMultiFrameDesc(frames(20., 20., 10, 3)));
    EXPECT_FALSE(grid.setMultiFrameDesc(frames(20., 20., 10, 4))); // 80 wide
    EXPECT_FALSE(grid.setMultiFrameDesc(frames(20., 20., 10, 0)));
    EXPECT_FALSE(grid.setMultiFrameDesc(frames(20., 30., 10, 3))); // 3 rows of 30
    // A refused description changes nothing: the last accepted one had 3 frames per row.
    EXPECT_EQ(grid.getNumFramesPerRow(), 3);

    CMultiFrameBitmap none(ResourceDescription("grid"), frames(20., 20., 0, 3));
    // Without any frames the whole bitmap counts as the one rectangle, whatever index is asked
    // for.
    EXPECT_EQ(none.calcFrameRect(3), CRect(0., 0., 60., 60.));
    // Made without frames per row: a single column rather than a division by zero.
    CMultiFrameBitmap column(ResourceDescription("grid"), frames(20., 20., 3, 0));
    EXPECT_EQ(column.calcFrameRect(2), CRect(0., 40., 20., 60.));
}

TEST_F(CBitmapTest, DrawFrameDrawsOneFrameAtThePosition)
{
    platform().addBitmapResource("grid", CPoint(60., 60.));
    CMultiFrameBitmap grid(ResourceDescription("grid"), frames(20., 20., 9, 3));
    auto device = platform().makeDeviceContext();
    CDrawContext context(device, CRect(0., 0., 200., 200.), 1.);
    // Drops what creating the context may have recorded, leaving the calls made by drawFrame.
    device->clearCalls();
    grid.drawFrame(&context, 5, CPoint(100., 50.));
    // Frame 5 is row 1, column 2, so the source offset is (40, 20). The target is one 20 by 20
    // frame placed at (100, 50).
    EXPECT_EQ(device->callsStartingWith("drawBitmap"),
              Calls{"drawBitmap(grid@1,(100,50,120,70),(40,20),1,0)"});
}

// The offsets are given as left, top, right, bottom. In a 100 by 50 rectangle, 10, 5, 20 and 5
// leave a centre from x = 10 to 100 - 20 = 80 and from y = 5 to 50 - 5 = 45.
TEST_F(CBitmapTest, NinePartRectangles)
{
    const auto parts = NinePartOffsets(10., 5., 20., 5.).calcPartRects(CRect(0., 0., 100., 50.));
    EXPECT_EQ(parts[NinePartOffsets::kCenter], CRect(10., 5., 80., 45.));
    EXPECT_EQ(parts[NinePartOffsets::kTopRight], CRect(80., 0., 100., 5.));
    EXPECT_EQ(parts[NinePartOffsets::kTopLeft], CRect(0., 0., 10., 5.));
    EXPECT_EQ(parts[NinePartOffsets::kBottom], CRect(10., 45., 80., 50.));
    EXPECT_EQ(parts[NinePartOffsets::kBottomRight], CRect(80., 45., 100., 50.));

    // The offsets add up to 120 in a width of 100, so the left border would lie at 60 and the
    // right one at 40. They are put in order, which leaves the centre from 40 to 60 and no part
    // with a negative width.
    const auto crossed = NinePartOffsets(60., 0., 60., 0.).calcPartRects(CRect(0., 0., 100., 10.));
    EXPECT_EQ(crossed[NinePartOffsets::kCenter], CRect(40., 0., 60., 10.));
    EXPECT_EQ(crossed[NinePartOffsets::kLeft], CRect(0., 0., 40., 10.));
    EXPECT_EQ(crossed[NinePartOffsets::kRight], CRect(60., 0., 100., 10.));
    for (const CRect& part : crossed) {
        EXPECT_LE(part.left, part.right);
        EXPECT_LE(part.top, part.bottom);
    }
}

TEST_F(CBitmapTest, PixelAccessReordersTheBytesOfEachFormat)
{
    struct Case {
        PixelByteOrder format;
        uint8_t bytes[4]; // memory order for the colour (10, 20, 30, 40)
    };
    const Case cases[] = {
        {PixelByteOrder::ARGB, {40, 10, 20, 30}},
        {PixelByteOrder::RGBA, {10, 20, 30, 40}},
        {PixelByteOrder::ABGR, {40, 30, 20, 10}},
        {PixelByteOrder::BGRA, {30, 20, 10, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.format));
        auto platform = adoptNew<TestBitmap>("px", CPoint(3., 2.), c.format);
        CBitmap bitmap(platform.get());
        auto access = CBitmapPixelAccess::create(&bitmap, false);
        ASSERT_NE(access, nullptr);
        EXPECT_FALSE(platform->lastLockPremultiplied());
        // Position (1, 1) is neither in the first row nor in the first column, so a wrong stride
        // or pixel size would show.
        ASSERT_TRUE(access->setPosition(1, 1));
        access->setColor(CColor(10, 20, 30, 40));
        // Skips one full row by its stride and then one pixel of four bytes, and reads the raw
        // memory without going through the access being tested.
        const uint8_t* pixel = platform->bytes().data() + platform->getBytesPerRow() + 4;
        EXPECT_EQ(std::vector<uint8_t>(pixel, pixel + 4), std::vector<uint8_t>(c.bytes, c.bytes + 4));
        CColor read;
        // Reading back goes through the reverse reordering, so both directions are checked for
        // each format.
        access->getColor(read);
        EXPECT_EQ(read, CColor(10, 20, 30, 40));
    }
}

TEST_F(CBitmapTest, PixelWalkVisitsEveryPixelRowByRowWithTheStride)
{
    auto platformBmp = adoptNew<TestBitmap>("walk", CPoint(3., 2.));
    CBitmap bitmap(platformBmp.get());
    auto access = CBitmapPixelAccess::create(&bitmap);
    ASSERT_NE(access, nullptr);
    EXPECT_TRUE(platformBmp->lastLockPremultiplied());
    EXPECT_EQ(access->getBitmapWidth(), 3u);
    EXPECT_EQ(access->getBitmapHeight(), 2u);
    uint8_t n = 0;
    // The access starts on the first pixel, and ++ returns false once there is no next one. The
    // body therefore has to come before the increment, or the first pixel would be missed.
    do {
        access->setColor(CColor(n, n, n, n));
        ++n;
    } while (++*access);
    EXPECT_EQ(n, 6);
    EXPECT_EQ(access->getX(), 2u);
    EXPECT_EQ(access->getY(), 1u);
    EXPECT_FALSE(++*access); // stays on the last pixel
    // Row 1 starts at the stride, not right after row 0's three pixels.
    EXPECT_EQ(platformBmp->bytes()[platformBmp->getBytesPerRow()], 3);
    EXPECT_FALSE(access->setPosition(3, 0));
    EXPECT_FALSE(access->setPosition(0, 2));
    // Refused positions leave the access where it was, on the last pixel.
    EXPECT_EQ(access->getX(), 2u);
}

// Null is the answer to each of these: no bitmap, a failing lock, a byte order that is not
// supported, and a size without any pixels. Callers have to test the result before using it.
TEST_F(CBitmapTest, PixelAccessIsRefusedWithoutPixels)
{
    EXPECT_EQ(CBitmapPixelAccess::create(nullptr), nullptr);
    auto locked = adoptNew<TestBitmap>("locked", CPoint(2., 2.));
    locked->setLockFails(true);
    CBitmap lockFails(locked.get());
    EXPECT_EQ(CBitmapPixelAccess::create(&lockFails), nullptr);
    auto odd = adoptNew<TestBitmap>("odd", CPoint(2., 2.), static_cast<PixelByteOrder>(7));
    CBitmap unknownFormat(odd.get());
    EXPECT_EQ(CBitmapPixelAccess::create(&unknownFormat), nullptr);
    CBitmap empty(adoptNew<TestBitmap>("empty", CPoint(0., 5.)).get());
    EXPECT_EQ(CBitmapPixelAccess::create(&empty), nullptr);
}

TEST_F(CBitmapTest, ReleasingThePixelAccessReleasesThePlatformAccess)
{
    auto platformBmp = adoptNew<TestBitmap>("p", CPoint(1., 1.));
    CBitmap bitmap(platformBmp.get());
    // Taken after the CBitmap has its own reference, so any difference below comes from the pixel
    // access alone.
    const int before = platformBmp->getReferenceCount();
    {
        auto access = CBitmapPixelAccess::create(&bitmap);
        EXPECT_EQ(platformBmp->getReferenceCount(), before + 1); // held by the platform access
    }
    EXPECT_EQ(platformBmp->getReferenceCount(), before);
}

} // namespace
} // namespace LYRGUI::TestPlatform
