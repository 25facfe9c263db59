/*
 * Runs the registered bitmap filters on small hand-made bitmaps and compares the resulting bytes
 * with worked-out values. A test builds a bitmap, gets a filter by name or by its concrete type,
 * sets properties, calls run and reads the result through outputOf or straight from the input. The
 * argument of run picks the mode: true writes into the input, false makes a new bitmap and leaves
 * the input alone. Wider blurs are checked against a slow reference blur kept here, and the size
 * limits are checked through the list of bitmaps requested from the test platform.
 */
#include "lyrgui/lib/cbitmapfilterstandard.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include "tests/gui/support/bitmapfiltertestsupport.h"

namespace LYRGUI::TestPlatform {
namespace {

using namespace BitmapFilter;
using Bytes = std::vector<uint8_t>;

using StandardFilterTest = GuiTest;

// A null input leaves "InputBitmap" unset, and a failed create comes back as null. The callers use
// the result unchecked, so a wrong name shows up as a crash in the test and not as a failed
// expectation.
SharedPointer<IFilter> makeFilter(const char* name, CBitmap* input)
{
    auto filter = Factory::instance().create(name);
    if (filter && input)
        filter->setProperty("InputBitmap", Property::fromObject(input));
    return filter;
}

// The type is tested before the object is fetched, so an absent property gives null just like one
// of another kind. The pointer is borrowed: use it while the filter is alive. After an in-place
// run it is the input bitmap itself.
CBitmap* outputOf(IFilter& filter)
{
    const Property& p = filter.getProperty("OutputBitmap");
    return p.getType() == Property::kObject ? dynamic_cast<CBitmap*>(p.getObject()) : nullptr;
}

// --- Box blur ---

struct BlurCase {
    // The value of the "Radius" property, which is not the reach of the box. The reach is radius *
    // scale / 2 rounded down, so 3 at scale 1 reaches one pixel to each side, a box of 3 x 3.
    int32_t radius;
    double scale;
    PixelByteOrder format;
    // Position of the byte in memory within a four-byte pixel. Which colour it holds depends on
    // the format.
    int byteIndex;
    // The blurred byte over the 5 x 5 pixels, row by row.
    std::vector<int> expected;
};

// The value v in the middle 3 x 3 of a 5 x 5 plane, that is at indices 6 to 8, 11 to 13 and 16 to
// 18, with a ring of zeros around it.
std::vector<int> block3x3(int v)
{
    std::vector<int> out(25, 0);
    for (int y = 1; y <= 3; ++y)
        for (int x = 1; x <= 3; ++x)
            out[y * 5 + x] = v;
    return out;
}

class BoxBlurImpulseTest : public StandardFilterTest, public ::testing::WithParamInterface<BlurCase> {};

// The one lit byte sits in the centre, so a reach of 1 leaves the outer ring at zero and a reach
// of 2 just fills the 5 x 5 pixels without touching the repeated edges.
TEST_P(BoxBlurImpulseTest, anImpulseSpreadsOverTheBoxOfRadiusTimesScale)
{
    const BlurCase c = GetParam();
    for (const bool replace : {true, false}) {
        // A fresh bitmap for each mode, because the in-place run overwrites its input.
        auto bitmap = makeBitmap(5, 5, c.format, c.scale);
        pixel(bitmap, 2, 2)[c.byteIndex] = 255;
        auto blur = makeFilter("Box Blur", bitmap);
        blur->setProperty("Radius", Property::fromInteger(c.radius));
        ASSERT_TRUE(blur->run(replace));
        CBitmap* out = outputOf(*blur);
        ASSERT_TRUE(out);
        // In place the output property names the input object itself; otherwise it must be a
        // different bitmap.
        EXPECT_EQ(out == bitmap.get(), replace);
        // The size is in pixels, so it stays 5 x 5 for the cases at scale 2 as well.
        EXPECT_EQ(out->getPlatformBitmap()->getSize(), CPoint(5, 5));
        EXPECT_EQ(out->getPlatformBitmap()->getScaleFactor(), c.scale);
        EXPECT_EQ(channel(out, c.byteIndex), c.expected) << "replace " << replace;
        if (!replace)
            EXPECT_EQ(pixel(bitmap, 2, 2)[c.byteIndex], 255) << "the input stays";
    }
}

// Between them the cases use the four byte orders and each byte index from 0 to 3, so a blur that
// skipped or mixed up a byte would fail one of them. The pairs 2 at scale 2 and 4 at scale 1 must
// agree, since both give a reach of 2.
INSTANTIATE_TEST_SUITE_P(
    RadiusTimesScale, BoxBlurImpulseTest,
    ::testing::Values(
        // 255 / 3 = 85, then 85 / 3 = 28.
        BlurCase{2, 1., PixelByteOrder::BGRA, 0, block3x3(28)},
        BlurCase{3, 1., PixelByteOrder::RGBA, 3, block3x3(28)},
        // A 5 x 5 box: 255 / 5 = 51, 51 / 5 = 10 everywhere.
        BlurCase{4, 1., PixelByteOrder::ARGB, 1, std::vector<int>(25, 10)},
        BlurCase{2, 2., PixelByteOrder::ABGR, 2, std::vector<int>(25, 10)},
        BlurCase{1, 2., PixelByteOrder::BGRA, 1, block3x3(28)}));

TEST_F(StandardFilterTest, theEdgePixelsAreRepeated)
{
    // Five pixels in a row of eight pixels' stride: the padding takes no part.
    auto bitmap = makeBitmap(5, 1);
    // Five pixels need 20 bytes, so 12 bytes of padding follow them. The assertion keeps the test
    // meaningful: without padding it could not show that the blur stops at the width and not at
    // the stride.
    ASSERT_EQ(pixelsOf(bitmap).getBytesPerRow(), 32u);
    // The two ends are lit in different bytes, so one run checks both edges without the impulses
    // adding up.
    pixel(bitmap, 0, 0)[0] = 255;
    pixel(bitmap, 4, 0)[1] = 255;
    // No radius is set here, so the expected numbers also pin the default to a reach of one pixel.
    // The column pass changes nothing: with a single row the three taps land on the same pixel,
    // and 170 * 3 / 3 is 170 again.
    auto blur = makeFilter("Box Blur", bitmap);
    ASSERT_TRUE(blur->run(true));
    // (255 + 255 + 0) / 3 = 170, then (255 + 0 + 0) / 3 = 85.
    EXPECT_EQ(channel(bitmap, 0), (std::vector<int>{170, 85, 0, 0, 0}));
    // The mirror image of byte 0: pixel 4 counts twice for itself, giving 510 / 3 = 170, and once
    // for pixel 3, giving 85.
    EXPECT_EQ(channel(bitmap, 1), (std::vector<int>{0, 0, 0, 85, 170}));
}

// Both radii halve to a reach of 0, so there is nothing to blur. In place that is a success
// without work, while a request for a new bitmap is answered with false.
TEST_F(StandardFilterTest, radiusZeroOrOneOnlySucceedsInPlaceAndChangesNothing)
{
    for (const int32_t radius : {0, 1}) {
        auto bitmap = makeBitmap(5, 5);
        pixel(bitmap, 2, 2)[0] = 255;
        auto blur = makeFilter("Box Blur", bitmap);
        blur->setProperty("Radius", Property::fromInteger(radius));
        EXPECT_TRUE(blur->run(true));
        EXPECT_EQ(pixel(bitmap, 2, 2)[0], 255);
        EXPECT_FALSE(blur->run(false));
        // The failed run leaves no output property at all, although an in-place run on the same
        // filter succeeded just before. A caller therefore cannot pick up an older result by
        // mistake.
        EXPECT_EQ(blur->getPropertyType("OutputBitmap"), Property::kNotFound);
    }
    auto bitmap = makeBitmap(5, 5);
    auto blur = makeFilter("Box Blur", bitmap);
    // A negative radius is refused even in place, unlike 0 and 1.
    blur->setProperty("Radius", Property::fromInteger(-2));
    EXPECT_FALSE(blur->run(true));
}

// At scale 3 the radius times the scale is 6442450941, which no longer fits an int32_t. At scale 1
// the product fits, but the box is still refused. Both modes must fail before a pixel is written.
TEST_F(StandardFilterTest, aHugeRadiusAnswersFalseAndLeavesThePixels)
{
    for (const double scale : {1., 3.}) {
        auto bitmap = makeBitmap(6, 6, PixelByteOrder::BGRA, scale);
        pixel(bitmap, 2, 2)[0] = 255;
        auto blur = makeFilter("Box Blur", bitmap);
        blur->setProperty("Radius", Property::fromInteger(std::numeric_limits<int32_t>::max()));
        EXPECT_FALSE(blur->run(true));
        EXPECT_FALSE(blur->run(false));
        EXPECT_EQ(pixel(bitmap, 2, 2)[0], 255);
    }
}

// Pairs a byte order with the index in memory of its alpha byte: 0 where alpha comes first, 3
// where it comes last.
struct AlphaOnlyCase {
    PixelByteOrder format;
    int alphaByte;
};

class BoxBlurAlphaOnlyTest : public StandardFilterTest,
                             public ::testing::WithParamInterface<AlphaOnlyCase> {};

TEST_P(BoxBlurAlphaOnlyTest, onlyTheFormatsAlphaByteIsTouched)
{
    auto bitmap = makeBitmap(5, 5, GetParam().format);
    // The four bytes are lit alike, so a blur that strayed into a colour byte would lower its 255
    // and be seen.
    setPixel(bitmap, 2, 2, {255, 255, 255, 255});
    auto blur = makeFilter("Box Blur", bitmap);
    blur->setProperty("AlphaChannelOnly", Property::fromInteger(1));
    ASSERT_TRUE(blur->run(true));
    for (int b = 0; b < 4; ++b) {
        if (b == GetParam().alphaByte) {
            EXPECT_EQ(channel(bitmap, b), block3x3(28));
        } else {
            std::vector<int> untouched(25, 0);
            // Index 12 is 2 * 5 + 2, the centre pixel, which must keep its full value.
            untouched[12] = 255;
            EXPECT_EQ(channel(bitmap, b), untouched) << "byte " << b;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, BoxBlurAlphaOnlyTest,
                         ::testing::Values(AlphaOnlyCase{PixelByteOrder::ARGB, 0},
                                           AlphaOnlyCase{PixelByteOrder::RGBA, 3},
                                           AlphaOnlyCase{PixelByteOrder::ABGR, 0},
                                           AlphaOnlyCase{PixelByteOrder::BGRA, 3}));

// The input is the one property that has to be set: with nothing else given, the blur runs on its
// defaults.
TEST_F(StandardFilterTest, theBlurNeedsItsIntegerProperties)
{
    auto bitmap = makeBitmap(5, 5);
    auto blur = adoptNew<Standard::BoxBlur>();
    EXPECT_FALSE(blur->run(true)) << "no input";
    blur->setProperty("InputBitmap", Property::fromObject(bitmap));
    EXPECT_TRUE(blur->run(true));
    // Makes the pixel access of this bitmap fail. The same filter succeeded a moment ago, so the
    // false that follows comes from the failed lock and not from a property.
    pixelsOf(bitmap).setLockFails(true);
    EXPECT_FALSE(blur->run(true));
}

// One pass of the box over a line, each of the 2r + 1 taps clamped into the line,
// weighed by how many taps land on each pixel.
std::vector<int> referenceBoxPass(const std::vector<int>& line, int64_t r)
{
    // The loops below run over pixels and not over taps, so a radius of 200000 costs no more than
    // a radius of 2. The price is n * n steps for a line, fine for the small images used here.
    const auto n = static_cast<int64_t>(line.size());
    std::vector<int> out(line.size());
    for (int64_t x = 0; x < n; ++x) {
        uint64_t sum = 0;
        for (int64_t k = 0; k < n; ++k) {
            // An inner pixel is hit by one tap if it lies within the reach. The end pixels also
            // collect the taps that fall outside the line. With n = 5, r = 1 and x = 0 the first
            // pixel gets 1 - 0 + 1 = 2 taps and the second gets 1, which makes the 3 taps of the
            // box.
            int64_t taps = std::abs(k - x) <= r ? 1 : 0;
            // Must come before the two end cases: in a line of one pixel that pixel is both first
            // and last, and either formula alone would count only part of the 2r + 1 taps.
            if (n == 1)
                taps = 2 * r + 1;
            else if (k == 0)
                taps = std::max<int64_t>(0, r - x + 1);
            else if (k == n - 1)
                taps = std::max<int64_t>(0, x + r - k + 1);
            sum += static_cast<uint64_t>(taps) * static_cast<uint64_t>(line[static_cast<std::size_t>(k)]);
        }
        // The division drops the fraction, as the blur does: 85 / 3 is 28.
        out[static_cast<std::size_t>(x)] = static_cast<int>(sum / static_cast<uint64_t>(2 * r + 1));
    }
    return out;
}

// Rows, then columns, of one byte plane of w x h values.
std::vector<int> referenceBoxBlur(std::vector<int> plane, uint32_t w, uint32_t h, int64_t r)
{
    // Each pass rounds down, so the columns must work on the finished, already truncated rows.
    // Swapping the passes or dividing once at the end could give other bytes.
    for (uint32_t y = 0; y < h; ++y) {
        std::vector<int> row(plane.begin() + y * w, plane.begin() + (y + 1) * w);
        row = referenceBoxPass(row, r);
        std::copy(row.begin(), row.end(), plane.begin() + y * w);
    }
    for (uint32_t x = 0; x < w; ++x) {
        std::vector<int> column;
        for (uint32_t y = 0; y < h; ++y)
            column.push_back(plane[y * w + x]);
        column = referenceBoxPass(column, r);
        for (uint32_t y = 0; y < h; ++y)
            plane[y * w + x] = column[y];
    }
    return plane;
}

// One image size and radius for the division test. The bitmap is made at the default scale, so
// half the radius is the reach.
struct WideBoxCase {
    uint32_t width;
    uint32_t height;
    int32_t radius;
    bool alphaOnly;
    // Whether the division table pays for itself on this image.
    bool tabled;
};

class BoxBlurDivisionTest : public StandardFilterTest, public ::testing::WithParamInterface<WideBoxCase> {};

// The blur may replace its divisions by a lookup table, but only if building the table costs no
// more than the divisions it saves. Its choice must not show in the pixels, so the tabled and the
// plain cases are held against the same reference.
TEST_P(BoxBlurDivisionTest, theTableIsNoLargerThanTheImageWarrantsAndThePixelsAreTheSame)
{
    const WideBoxCase c = GetParam();
    const int64_t r = c.radius / 2;
    const uint64_t channels = c.alphaOnly ? 1 : 4;
    // The number of divisions the blur has to do: one for each pixel and blurred channel, in each
    // of the two passes.
    const uint64_t sums = uint64_t{c.width} * c.height * channels * 2;
    for (const bool replace : {true, false}) {
        auto bitmap = makeBitmap(c.width, c.height, PixelByteOrder::BGRA);
        // The seed comes from the case alone, so both modes see the same pixels and a failure can
        // be repeated.
        std::minstd_rand random(c.width * 7919u + c.height * 31u + static_cast<uint32_t>(c.radius));
        for (uint32_t y = 0; y < c.height; ++y)
            for (uint32_t x = 0; x < c.width; ++x)
                for (int b = 0; b < 4; ++b)
                    pixel(bitmap, x, y)[b] = static_cast<uint8_t>(random() % 256);
        // Copied before the run, because in place the source bytes are gone afterwards.
        std::vector<int> before[4];
        for (int b = 0; b < 4; ++b)
            before[b] = channel(bitmap, b);
        // Built as the concrete class, since divisionTableSize is called on it below.
        auto blur = adoptNew<Standard::BoxBlur>();
        blur->setProperty("InputBitmap", Property::fromObject(bitmap));
        blur->setProperty("Radius", Property::fromInteger(c.radius));
        blur->setProperty("AlphaChannelOnly", Property::fromInteger(c.alphaOnly ? 1 : 0));
        ASSERT_TRUE(blur->run(replace));
        EXPECT_LE(blur->divisionTableSize(), sums);
        // The largest sum is 255 * (2r + 1), so 256 entries for each tap are enough to look up
        // each possible sum directly.
        EXPECT_EQ(blur->divisionTableSize(), c.tabled ? 256 * static_cast<uint64_t>(2 * r + 1) : 0u);
        CBitmap* out = outputOf(*blur);
        ASSERT_TRUE(out);
        for (int b = 0; b < 4; ++b) {
            // The bitmap is BGRA, so alpha is byte 3. With alpha only and a new bitmap the three
            // colour bytes are left unchecked.
            const bool blurred = !c.alphaOnly || b == 3;
            if (blurred) {
                EXPECT_EQ(channel(out, b), referenceBoxBlur(before[b], c.width, c.height, r)) << "byte " << b;
            } else if (replace) {
                EXPECT_EQ(channel(out, b), before[b]) << "byte " << b;
            }
        }
    }
}

// The cases lie on both sides of the break-even point. For 40 x 30 with alpha only there are 2400
// divisions against 256 * 7 = 1792 entries, so a table is made; for 9 x 7 there are 126 against
// the same 1792, so it is not.
INSTANTIATE_TEST_SUITE_P(
    RadiusBySize, BoxBlurDivisionTest,
    ::testing::Values(WideBoxCase{1, 1, 200000, false, false}, WideBoxCase{16, 16, 200000, false, false},
                      WideBoxCase{16, 16, 200000, true, false}, WideBoxCase{3, 2, 40, false, false},
                      WideBoxCase{9, 7, 6, true, false}, WideBoxCase{16, 16, 2, false, true},
                      WideBoxCase{40, 30, 6, false, true}, WideBoxCase{40, 30, 6, true, true}));

// --- Colour filters ---

TEST_F(StandardFilterTest, grayscaleWeighsTheChannelsAndKeepsAlpha)
{
    // The three pure colours give 76, 150 and 28, which add up to 254, yet white must give 255.
    // The weighted channels therefore have to be summed before the fraction is dropped.
    auto bitmap = makeBitmap(4, 1, PixelByteOrder::RGBA);
    setPixel(bitmap, 0, 0, {255, 255, 255, 255});
    setPixel(bitmap, 1, 0, {255, 0, 0, 255});
    // An alpha other than 255 shows that alpha is carried over and does not scale the grey value.
    setPixel(bitmap, 2, 0, {0, 255, 0, 200});
    setPixel(bitmap, 3, 0, {0, 0, 255, 255});
    auto gray = makeFilter("Grayscale", bitmap);
    ASSERT_TRUE(gray->run(false));
    CBitmap* out = outputOf(*gray);
    EXPECT_EQ(bytesAt(out, 0, 0), (Bytes{255, 255, 255, 255}));
    EXPECT_EQ(bytesAt(out, 1, 0), (Bytes{76, 76, 76, 255}));
    EXPECT_EQ(bytesAt(out, 2, 0), (Bytes{150, 150, 150, 200}));
    EXPECT_EQ(bytesAt(out, 3, 0), (Bytes{28, 28, 28, 255}));
    EXPECT_EQ(bytesAt(bitmap, 1, 0), (Bytes{255, 0, 0, 255}));
}

TEST_F(StandardFilterTest, replaceColorTurnsOpaqueWhiteIntoTransparentZero)
{
    auto bitmap = makeBitmap(3, 1, PixelByteOrder::BGRA);
    setPixel(bitmap, 0, 0, {255, 255, 255, 255});
    setPixel(bitmap, 1, 0, {255, 255, 254, 255});
    setPixel(bitmap, 2, 0, {128, 128, 128, 128});
    // No colours are set, so this pins the defaults: opaque white is looked for and zero in all
    // four bytes is written. The match is exact, as a blue of 254 is already enough to be left
    // alone.
    auto replace = makeFilter("Replace Color", bitmap);
    ASSERT_TRUE(replace->run(true));
    EXPECT_EQ(bytesAt(bitmap, 0, 0), (Bytes{0, 0, 0, 0}));
    EXPECT_EQ(bytesAt(bitmap, 1, 0), (Bytes{255, 255, 254, 255}));
    EXPECT_EQ(bytesAt(bitmap, 2, 0), (Bytes{128, 128, 128, 128}));
}

TEST_F(StandardFilterTest, replaceColorComparesAndWritesPremultiplied)
{
    // Half-transparent white is (128,128,128,128) in premultiplied pixels.
    auto bitmap = makeBitmap(2, 1, PixelByteOrder::RGBA);
    setPixel(bitmap, 0, 0, {128, 128, 128, 128});
    setPixel(bitmap, 1, 0, {255, 255, 255, 128});
    auto replace = makeFilter("Replace Color", bitmap);
    replace->setProperty("InputColor", Property::fromColor(CColor(255, 255, 255, 128)));
    // Premultiplied by alpha 64 this becomes 255 * 64 / 255 = 64, then 0, then 100 * 64 / 255 = 25
    // after dropping the fraction, and 64 for alpha itself.
    replace->setProperty("OutputColor", Property::fromColor(CColor(255, 0, 100, 64)));
    ASSERT_TRUE(replace->run(true));
    EXPECT_EQ(bytesAt(bitmap, 0, 0), (Bytes{64, 0, 25, 64}));
    EXPECT_EQ(bytesAt(bitmap, 1, 0), (Bytes{255, 255, 255, 128})) << "not a premultiplied match";
    // A value of another type is refused by a property that holds a colour.
    EXPECT_FALSE(replace->setProperty("OutputColor", Property::fromInteger(1)));
}

// In ARGB the first byte is alpha. With the flag set, white is scaled by the alpha of each pixel,
// so 128 gives 128 in the colour bytes and a transparent pixel stays zero. With the flag cleared,
// the alpha of the colour replaces it and even the transparent pixel turns opaque white.
TEST_F(StandardFilterTest, setColorPaintsPremultipliedAndKeepsOrSetsAlpha)
{
    for (const int32_t ignore : {1, 0}) {
        auto bitmap = makeBitmap(3, 1, PixelByteOrder::ARGB);
        setPixel(bitmap, 0, 0, {255, 10, 20, 30});
        setPixel(bitmap, 1, 0, {128, 100, 0, 0});
        setPixel(bitmap, 2, 0, {0, 0, 0, 0});
        auto set = makeFilter("Set Color", bitmap);
        set->setProperty("IgnoreAlphaColorValue", Property::fromInteger(ignore));
        ASSERT_TRUE(set->run(true));
        if (ignore) {
            EXPECT_EQ(bytesAt(bitmap, 0, 0), (Bytes{255, 255, 255, 255}));
            EXPECT_EQ(bytesAt(bitmap, 1, 0), (Bytes{128, 128, 128, 128})) << "no glow";
            EXPECT_EQ(bytesAt(bitmap, 2, 0), (Bytes{0, 0, 0, 0}));
        } else {
            for (uint32_t x = 0; x < 3; ++x)
                EXPECT_EQ(bytesAt(bitmap, x, 0), (Bytes{255, 255, 255, 255}));
        }
    }
}

// The flag for alpha is not set here, so keeping 77 also pins the default: the alpha of the pixel
// wins over the 255 of the colour.
TEST_F(StandardFilterTest, setColorBlackKeepsTheSilhouette)
{
    auto bitmap = makeBitmap(2, 1);
    setPixel(bitmap, 0, 0, {10, 200, 90, 77});
    auto set = makeFilter("Set Color", bitmap);
    set->setProperty("InputColor", Property::fromColor(CColor(0, 0, 0, 255)));
    ASSERT_TRUE(set->run(true));
    EXPECT_EQ(bytesAt(bitmap, 0, 0), (Bytes{0, 0, 0, 77}));
    EXPECT_EQ(bytesAt(bitmap, 1, 0), (Bytes{0, 0, 0, 0}));
}

TEST_F(StandardFilterTest, aNewResultHasTheInputsPixelSizeAndScale)
{
    // A bitmap of 6 x 4 pixels at scale 2. The copy must not apply the scale a second time and
    // become 12 x 8.
    auto bitmap = makeBitmap(6, 4, PixelByteOrder::BGRA, 2.);
    // The last pixel of the last row, so a loop that stops early in either direction is noticed.
    setPixel(bitmap, 5, 3, {1, 2, 3, 255});
    auto set = makeFilter("Set Color", bitmap);
    ASSERT_TRUE(set->run(false));
    CBitmap* out = outputOf(*set);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->getPlatformBitmap()->getSize(), CPoint(6, 4));
    EXPECT_EQ(out->getPlatformBitmap()->getScaleFactor(), 2.);
    EXPECT_EQ(bytesAt(out, 5, 3), (Bytes{255, 255, 255, 255}));
}

// --- Scalers ---

TEST_F(StandardFilterTest, scalersMakeABitmapOfTheRoundedOutOutputSize)
{
    for (const char* name : {"Scale Linear", "Scale Biliniear"}) {
        auto bitmap = makeBitmap(4, 4);
        auto scale = makeFilter(name, bitmap);
        EXPECT_FALSE(scale->run(true)) << "never in place";
        // The edges are rounded outwards, 0.5 down to 0 and 10.2 up to 11, which gives 11 pixels.
        // Rounding up the width of 9.7 instead would give 10.
        scale->setProperty("OutputRect", Property::fromRect(CRect(0.5, 0.5, 10.2, 10.2)));
        ASSERT_TRUE(scale->run(false)) << name;
        EXPECT_EQ(outputOf(*scale)->getPlatformBitmap()->getSize(), CPoint(11, 11));
    }
}

TEST_F(StandardFilterTest, scalersRefuseEmptyNanInfiniteAndHugeSizes)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Zero width, right edge before left, not a number, infinite, and finite sizes beyond 32 bits.
    // Both axes and both edges occur, since a check on the width alone would let some of them
    // through.
    const CRect rects[] = {CRect(0, 0, 0, 10),   CRect(5, 0, 2, 10),  CRect(0, 0, nan, 10),
                           CRect(nan, 0, 10, 10), CRect(0, 0, 10, inf), CRect(-inf, 0, 10, 10),
                           CRect(0, 0, 1e10, 10), CRect(0, 0, 10, 5e9)};
    for (const char* name : {"Scale Linear", "Scale Biliniear"}) {
        for (const CRect& r : rects) {
            auto scale = makeFilter(name, makeBitmap(4, 4));
            scale->setProperty("OutputRect", Property::fromRect(r));
            // Cleared after the input was made, so an entry found below can only come from the
            // run. An empty list proves that the size is refused before memory is asked for.
            platform().bitmapRequests.clear();
            EXPECT_FALSE(scale->run(false)) << name;
            EXPECT_TRUE(platform().bitmapRequests.empty());
        }
    }
}

TEST_F(StandardFilterTest, scalersRefuseAnOutputPastTwoToThe24PixelsWithoutMakingIt)
{
    // 4097 x 4096 is 4096 pixels over the limit and 1 x 16777217 is a single pixel over, so it is
    // the product that counts and not the length of a side.
    const CRect rects[] = {CRect(0, 0, 20000, 20000), CRect(0, 0, 4097, 4096),
                           CRect(0, 0, 1, 16777217)};
    for (const char* name : {"Scale Linear", "Scale Biliniear"}) {
        for (const CRect& r : rects) {
            auto scale = makeFilter(name, makeBitmap(4, 4));
            scale->setProperty("OutputRect", Property::fromRect(r));
            platform().bitmapRequests.clear();
            EXPECT_FALSE(scale->run(false)) << name << " " << r.getWidth() << " x " << r.getHeight();
            EXPECT_TRUE(platform().bitmapRequests.empty());
            EXPECT_EQ(outputOf(*scale), nullptr);
        }
    }
    // Exactly 2^24 pixels are still made (the cheaper scaler stands for both).
    auto scale = makeFilter("Scale Linear", makeBitmap(4, 4));
    scale->setProperty("OutputRect", Property::fromRect(CRect(0, 0, 4096, 4096)));
    ASSERT_TRUE(scale->run(false));
    EXPECT_EQ(outputOf(*scale)->getPlatformBitmap()->getSize(), CPoint(4096, 4096));
}

// Every filter that makes a new bitmap refuses one past its output bound before making
// it, and makes one exactly at the bound; in place nothing new is made, so nothing is
// refused.
TEST_F(StandardFilterTest, aNewOutputPastTheBoundIsRefusedBeforeItIsMade)
{
    for (const char* name : {"Box Blur", "Grayscale", "Set Color", "Replace Color", "Scale Linear",
                             "Scale Biliniear"}) {
        // True if the name begins with "Scale": searching backwards from position 0 can match only
        // there.
        const bool scaler = std::string(name).rfind("Scale", 0) == 0;
        // The input has 6 * 5 = 30 pixels and the scalers are asked for 3 * 10 = 30, so the same
        // two bounds lie just below and exactly at the output size of each filter.
        for (const uint64_t bound : {uint64_t{29}, uint64_t{30}}) {
            auto bitmap = makeBitmap(6, 5);
            auto filter = makeFilter(name, bitmap);
            if (scaler)
                filter->setProperty("OutputRect", Property::fromRect(CRect(0, 0, 3, 10)));
            // The bound is set through FilterBase and not through the interface the factory
            // returns.
            auto* base = dynamic_cast<FilterBase*>(filter.get());
            ASSERT_TRUE(base);
            EXPECT_EQ(base->getMaxOutputPixels(), UINT64_MAX) << "no bound unless set";
            base->setMaxOutputPixels(bound);
            platform().bitmapRequests.clear();
            EXPECT_EQ(filter->run(false), bound == 30) << name << " within " << bound;
            EXPECT_EQ(platform().bitmapRequests.size(), bound == 30 ? 1u : 0u) << name;
            EXPECT_EQ(outputOf(*filter) != nullptr, bound == 30) << name;
            if (!scaler) {
                // With a bound of 0 no new bitmap would be allowed, yet the in-place run has to
                // succeed.
                base->setMaxOutputPixels(0);
                EXPECT_TRUE(filter->run(true)) << name << " in place";
            }
        }
    }
}

TEST_F(StandardFilterTest, scaleLinearTakesTheNearestPixelAtWholeSteps)
{
    auto bitmap = makeBitmap(4, 4);
    // Each pixel stores its own coordinates in the first two bytes, so the output tells which
    // source pixel was read. Going from 4 to 2 pixels means steps of 2, hence the coordinates 0
    // and 2.
    for (uint32_t y = 0; y < 4; ++y)
        for (uint32_t x = 0; x < 4; ++x)
            setPixel(bitmap, x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 7, 9});
    auto scale = makeFilter("Scale Linear", bitmap);
    scale->setProperty("OutputRect", Property::fromRect(CRect(0, 0, 2, 2)));
    ASSERT_TRUE(scale->run(false));
    CBitmap* out = outputOf(*scale);
    EXPECT_EQ(bytesAt(out, 0, 0), (Bytes{0, 0, 7, 9}));
    EXPECT_EQ(bytesAt(out, 1, 0), (Bytes{2, 0, 7, 9}));
    EXPECT_EQ(bytesAt(out, 0, 1), (Bytes{0, 2, 7, 9}));
    EXPECT_EQ(bytesAt(out, 1, 1), (Bytes{2, 2, 7, 9}));
}

TEST_F(StandardFilterTest, scaleBiliniearMixesNeighboursAndReusesTheLastReadAtTheEdge)
{
    auto bitmap = makeBitmap(2, 1);
    // The first two bytes run in opposite directions, while the last two are equal in both pixels
    // and must come through the mixing unchanged.
    setPixel(bitmap, 0, 0, {0, 200, 40, 255});
    setPixel(bitmap, 1, 0, {200, 0, 40, 255});
    auto scale = makeFilter("Scale Biliniear", bitmap);
    scale->setProperty("OutputRect", Property::fromRect(CRect(0, 0, 4, 1)));
    ASSERT_TRUE(scale->run(false));
    CBitmap* out = outputOf(*scale);
    // Steps of (2 - 1) / 4 = 0.25 source pixels.
    EXPECT_EQ(bytesAt(out, 0, 0), (Bytes{0, 200, 40, 255}));
    // A quarter of the way along: 0 * 0.75 + 200 * 0.25 = 50 and 200 * 0.75 = 150. The last output
    // pixel lies at 0.75, so the right source pixel is not reached in full.
    EXPECT_EQ(bytesAt(out, 1, 0), (Bytes{50, 150, 40, 255}));
    EXPECT_EQ(bytesAt(out, 2, 0), (Bytes{100, 100, 40, 255}));
    EXPECT_EQ(bytesAt(out, 3, 0), (Bytes{150, 50, 40, 255}));
}

} // namespace
} // namespace LYRGUI::TestPlatform
