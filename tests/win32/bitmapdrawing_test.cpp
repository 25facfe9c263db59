// Bitmaps drawn by scale factor and sampling, nine-part tiling and bitmap fills.
#include <algorithm>
#include <utility>

#include "lyrgui/lib/platform/win32/direct2d/d2dbitmap.h"
#include "lyrgui/lib/platform/win32/direct2d/d2dbitmapcache.h"
#include "lyrgui/lib/platform/win32/direct2d/d2dgraphicscontext.h"
#include "tests/win32/canvas.h"
#include "tests/win32/win32test.h"

namespace LYRGUI::Win32Test {
namespace {

using BitmapDrawingTest = Win32Test;
// All five are opaque, so the premultiplied form a bitmap stores equals the plain colour and draws
// at full opacity can be compared exactly.
constexpr Pixel R = 0xFFFF0000;
constexpr Pixel G = 0xFF00FF00;
constexpr Pixel B = 0xFF0000FF;
constexpr Pixel W = 0xFFFFFFFF;
constexpr Pixel K = 0xFF000000;

// Left half red, right half blue, in pixels.
SharedPointer<IPlatformBitmap> halves(int width, int height, double scale)
{
    std::vector<Pixel> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(x < width / 2 ? R : B);
    // Width and height count pixels, and the scale only changes the logical size: 20 x 10 at scale
    // 2 measures 10 x 5 units. An odd width would give blue the extra column.
    return makeBitmap(width, height, pixels, scale);
}

TEST_F(BitmapDrawingTest, ABitmapOfScaleTwoFillsItsLogicalSize)
{
    Canvas canvas;
    auto bitmap = halves(20, 10, 2.);
    // The 10 x 5 logical units fit the destination exactly. Pixel columns 0 to 9 are red and cover
    // logical 0 to 4, so red lands on x = 10 to 14 and blue on 15 to 19.
    EXPECT_TRUE(canvas.context().drawBitmap(*bitmap, CRect(10, 10, 20, 15), CPoint(0, 0), 1., 0));
    // The first read ends the canvas's drawing pass, so every draw of a test has to come before
    // its first check.
    EXPECT_FALSE(canvas.inked(9, 12));
    EXPECT_EQ(canvas.pixel(10, 10), R);
    EXPECT_EQ(canvas.pixel(14, 14), R);
    EXPECT_EQ(canvas.pixel(15, 10), B);
    EXPECT_EQ(canvas.pixel(19, 14), B);
    // The right and bottom edges of the destination are exclusive: x = 20 and y = 15 stay clear.
    EXPECT_FALSE(canvas.inked(20, 12));
    EXPECT_FALSE(canvas.inked(15, 15));
}

TEST_F(BitmapDrawingTest, AnOffsetShiftsTheBitmapInsideTheDestinationOnly)
{
    Canvas canvas;
    auto bitmap = halves(20, 10, 2.);
    // Logical column 5 (the first blue one) lands on x = 10; nothing outside dest.
    canvas.context().drawBitmap(*bitmap, CRect(10, 10, 20, 15), CPoint(5, 0), 1., 0);
    EXPECT_EQ(canvas.pixel(10, 12), B);
    EXPECT_EQ(canvas.pixel(14, 12), B);
    // Unclipped, logical column 0 would land here, at 10 - 5. On the other side the bitmap ends at
    // column 9, which lands on x = 14, so x = 15 has nothing to show.
    EXPECT_FALSE(canvas.inked(5, 12));
    EXPECT_FALSE(canvas.inked(15, 12));
}

TEST_F(BitmapDrawingTest, OpacityIsAlphaTimesGlobalAlpha)
{
    Canvas canvas;
    auto bitmap = halves(4, 4, 1.);
    canvas.context().setGlobalAlpha(0.5);
    canvas.context().drawBitmap(*bitmap, CRect(0, 0, 4, 4), CPoint(), 0.5, 0);
    // 0.5 * 0.5 leaves a quarter: 255 / 4 is about 64, or 0x40. Red shows the same value as alpha
    // because the stored colour is premultiplied.
    EXPECT_TRUE(nearPixel(canvas.pixel(0, 0), 0x40400000, 2)) << std::hex << canvas.pixel(0, 0);
}

TEST_F(BitmapDrawingTest, QualityOneSamplesTheNearestPixel)
{
    auto bitmap = makeBitmap(2, 1, {K, W});
    // Reading closes a canvas for drawing, so each quality gets its own.
    for (int quality : {1, 0, 2}) {
        Canvas canvas;
        // Each source pixel becomes ten wide, with the border between x = 9 and x = 10. The middle
        // of pixel 9 maps to 0.95, still inside the black source pixel, and that of pixel 10 to
        // 1.05, inside the white one.
        canvas.context().setTransformMatrix(AffineMatrix::scaling(10, 10));
        canvas.context().drawBitmap(*bitmap, CRect(0, 0, 2, 1), CPoint(), 1., quality);
        const Pixel p9 = canvas.pixel(9, 5);
        const Pixel p10 = canvas.pixel(10, 5);
        if (quality == 1) {
            EXPECT_EQ(p9, K);
            EXPECT_EQ(p10, W);
        } else {
            EXPECT_FALSE(p9 == K && p10 == W) << "quality " << quality;
            // Black has a blue byte of 0, so a value above 0x20 proves that white was mixed in. A
            // linear blend at 0.95, between pixel middles at 0.5 and 1.5, would be 45% white,
            // about 115.
            EXPECT_GT(p9 & 0xFF, 0x20u) << "quality " << quality;
        }
    }
}

TEST_F(BitmapDrawingTest, NinePartsKeepTheirCornersAndTileTheRest)
{
    // 6 x 6: red corners of 2, green edges with a white first column, blue centre.
    std::vector<Pixel> pixels;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            const bool edgeX = x < 2 || x > 3;
            const bool edgeY = y < 2 || y > 3;
            // Corners are decided first, then edges, then the centre, so (2, 2) is blue although
            // both its coordinates are 2. On the edges (2, 0) and (0, 2) are white while (3, 0)
            // and (0, 3) are green, which makes the repeat visible along both axes.
            pixels.push_back(edgeX && edgeY ? R : (edgeX || edgeY) ? (x == 2 || y == 2 ? W : G) : B);
        }
    auto bitmap = makeBitmap(6, 6, pixels);
    Canvas canvas;
    auto* ext = canvas.context().asBitmapExt();
    ASSERT_TRUE(ext);
    // Offsets of 2 leave x = 2 to 17 and y = 2 to 9 for the tiled parts. The source middle is 2 x
    // 2, so it fits eight times across and four times down without a cut tile.
    EXPECT_TRUE(ext->drawBitmapNinePartTiled(*bitmap, CRect(0, 0, 20, 12), NinePartOffsets(2, 2, 2, 2),
                                             1., 1));
    EXPECT_EQ(canvas.pixel(0, 0), R);
    EXPECT_EQ(canvas.pixel(1, 1), R);
    EXPECT_EQ(canvas.pixel(18, 0), R);
    EXPECT_EQ(canvas.pixel(19, 11), R);
    EXPECT_EQ(canvas.pixel(0, 10), R);
    // The top edge repeats its two columns (white, green) instead of stretching.
    EXPECT_EQ(canvas.pixel(2, 0), W);
    EXPECT_EQ(canvas.pixel(3, 0), G);
    EXPECT_EQ(canvas.pixel(4, 0), W);
    EXPECT_EQ(canvas.pixel(5, 0), G);
    // The last repeat before the right corner: (16 - 2) % 2 is 0, the white column again.
    EXPECT_EQ(canvas.pixel(16, 1), W);
    EXPECT_EQ(canvas.pixel(17, 1), G);
    EXPECT_EQ(canvas.pixel(0, 2), W);
    EXPECT_EQ(canvas.pixel(0, 3), G);
    EXPECT_EQ(canvas.pixel(0, 4), W);
    EXPECT_EQ(canvas.pixel(10, 6), B);
    EXPECT_FALSE(canvas.inked(20, 5));
    EXPECT_FALSE(canvas.inked(5, 12));
}

TEST_F(BitmapDrawingTest, NinePartsTileTheSameKeptPartsPaintAfterPaintUntilTheBitmapGoes)
{
    std::vector<Pixel> pixels;
    for (int i = 0; i < 36; ++i)
        pixels.push_back(i % 6 < 3 ? R : B);
    auto bitmap = makeBitmap(6, 6, pixels);
    // The cache is keyed by the Direct2D bitmap, not by the platform interface.
    auto* d2dBitmap = dynamic_cast<D2DBitmap*>(bitmap.get());
    ASSERT_TRUE(d2dBitmap);
    std::vector<Pixel> first;
    // Every paint uses a new canvas, so tiles that stay at five must outlive the context that drew
    // them. The five are the four edges and the centre; the corners are drawn once each and need
    // no tile.
    for (int paint = 0; paint < 3; ++paint) {
        Canvas canvas;
        ASSERT_TRUE(canvas.context().asBitmapExt()->drawBitmapNinePartTiled(
            *bitmap, CRect(0, 0, 20, 12), NinePartOffsets(2, 2, 2, 2), 1., 1));
        std::vector<Pixel> seen;
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 20; ++x)
                seen.push_back(canvas.pixel(x, y));
        if (paint == 0)
            first = seen;
        EXPECT_EQ(seen, first) << "paint " << paint;
        // The five tiled parts of the one device's copy.
        EXPECT_EQ(D2DBitmapCache::tileCount(d2dBitmap), 5u) << "paint " << paint;
    }
    D2DBitmapCache::removeBitmap(d2dBitmap);
    EXPECT_EQ(D2DBitmapCache::tileCount(d2dBitmap), 0u);
}

TEST_F(BitmapDrawingTest, NinePartsWithZeroAlphaDrawNothing)
{
    Canvas canvas;
    auto bitmap = halves(6, 6, 1.);
    // Drawing nothing because of zero alpha still counts as success.
    EXPECT_TRUE(canvas.context().asBitmapExt()->drawBitmapNinePartTiled(
        *bitmap, CRect(0, 0, 20, 20), NinePartOffsets(2, 2, 2, 2), 0., 0));
    EXPECT_FALSE(canvas.inked(1, 1));
}

TEST_F(BitmapDrawingTest, FillRectWithBitmapRepeatsTheSource)
{
    Canvas canvas;
    auto bitmap = halves(4, 2, 1.);
    auto* ext = canvas.context().asBitmapExt();
    // The pattern starts at the destination's corner, not at the canvas origin: x = 10 shows
    // source column 0, red, where counting from the origin would give 10 % 4 = 2, blue. The 12 x 4
    // area takes three repeats across and two down.
    EXPECT_TRUE(ext->fillRectWithBitmap(*bitmap, CRect(0, 0, 4, 2), CRect(10, 10, 22, 14), 1., 1));
    // A part of the bitmap repeats alone.
    EXPECT_TRUE(ext->fillRectWithBitmap(*bitmap, CRect(2, 0, 4, 2), CRect(30, 30, 37, 33), 1., 1));
    EXPECT_EQ(canvas.pixel(10, 10), R);
    EXPECT_EQ(canvas.pixel(12, 10), B);
    EXPECT_EQ(canvas.pixel(14, 13), R);
    EXPECT_EQ(canvas.pixel(21, 13), B);
    EXPECT_FALSE(canvas.inked(22, 12));
    EXPECT_FALSE(canvas.inked(12, 14));
    // The part is two columns wide and the area seven, so the last repeat is cut. Any red would
    // mean that sampling reached outside the part.
    for (int x = 30; x < 37; ++x)
        EXPECT_EQ(canvas.pixel(x, 31), B) << x;
    EXPECT_FALSE(canvas.inked(37, 31));
}

// A public fill may take any source rectangle: the parts kept for a bitmap stay within the
// bound, and each fill still shows its own part.
TEST_F(BitmapDrawingTest, FillsFromManyRectanglesKeepFewTilesAndShowTheirParts)
{
    // Each pixel its own colour.
    const auto colour = [](int x, int y) { return Pixel(0xFF000080u | uint32_t(x * 16) << 16 | uint32_t(y * 16) << 8); };
    // Coordinates below 16 give at most 240, so each product stays within its own byte: (1, 2)
    // becomes 0xFF102080.
    std::vector<Pixel> pixels;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            pixels.push_back(colour(x, y));
    auto bitmap = makeBitmap(16, 16, pixels);
    auto* d2dBitmap = dynamic_cast<D2DBitmap*>(bitmap.get());
    ASSERT_TRUE(d2dBitmap);
    Canvas canvas;
    auto* ext = canvas.context().asBitmapExt();
    ASSERT_TRUE(ext);
    // Forty one-pixel parts, each filling a cell of 4 x 4; the first drawn again at the end.
    constexpr int kFills = 40;
    // The forty parts are all different. Indices 16 apart share a column, but 7 * 16 is a multiple
    // of 16, so only i / 16 moves the row: 0, 16 and 32 give (0, 0), (0, 1) and (0, 2).
    const auto part = [](int i) { return std::pair{i % 16, (i * 7 + i / 16) % 16}; };
    size_t mostTiles = 0;
    for (int i = 0; i <= kFills; ++i) {
        const auto [x, y] = part(i % kFills);
        // Sixteen cells of 4 span the canvas's 64 pixels. The repeated first part, i = 40, gets a
        // cell of its own at (32, 8).
        const CRect cell((i % 16) * 4, (i / 16) * 4, (i % 16) * 4 + 4, (i / 16) * 4 + 4);
        ASSERT_TRUE(ext->fillRectWithBitmap(*bitmap, CRect(x, y, x + 1, y + 1), cell, 1., 1)) << i;
        mostTiles = std::max(mostTiles, D2DBitmapCache::tileCount(d2dBitmap));
    }
    // Equality checks both sides: the bound is reached, and no fill went past it.
    EXPECT_EQ(mostTiles, D2DBitmapCache::kKeptTiles);
    // Reading starts after the last fill, so this also covers fills whose tiles were let go while
    // the pass was still open.
    for (int i = 0; i <= kFills; ++i) {
        const auto [x, y] = part(i % kFills);
        for (const auto& [dx, dy] : {std::pair{0, 0}, std::pair{3, 3}, std::pair{1, 2}})
            EXPECT_EQ(canvas.pixel((i % 16) * 4 + dx, (i / 16) * 4 + dy), colour(x, y)) << "fill " << i;
    }
}

// The part drawn longest ago is the one let go: a part drawn again outlives the next
// eight new ones, and one not drawn again does not.
TEST_F(BitmapDrawingTest, ATileDrawnAgainOutlivesTheNextEightNewOnes)
{
    constexpr auto kKept = static_cast<UINT32>(D2DBitmapCache::kKeptTiles);
    // The eight new tiles below are the bound less one, so a changed bound has to stop the build
    // here.
    static_assert(kKept == 9);
    // Columns 0 to 16 are asked for, and 18 are enough.
    auto bitmap = halves(2 * kKept, 2, 1.);
    auto* d2dBitmap = dynamic_cast<D2DBitmap*>(bitmap.get());
    ASSERT_TRUE(d2dBitmap);
    Canvas canvas;
    auto* context = dynamic_cast<D2DGraphicsDeviceContext*>(&canvas.context());
    ASSERT_TRUE(context);
    ID2D1DeviceContext* target = context->getD2DContext();
    ID2D1Bitmap* copy = D2DBitmapCache::getBitmap(d2dBitmap, target, context->getD2DDevice());
    ASSERT_TRUE(copy);
    const auto tile = [&](UINT32 column) {
        return D2DBitmapCache::getTile(d2dBitmap, copy, D2D1_RECT_U{column, 0, column + 1, 2}, target);
    };
    // Held here, so that a tile made anew cannot come at the same address.
    const ComPtr<ID2D1Bitmap> first = tile(0);
    const ComPtr<ID2D1Bitmap> second = tile(1);
    ASSERT_TRUE(first && second);
    // Columns 0 to 8 now fill the cache, oldest first.
    for (UINT32 column = 2; column < kKept; ++column)
        ASSERT_TRUE(tile(column)) << column;
    // This request also makes column 0 the most recent, leaving column 1 as the oldest.
    EXPECT_EQ(tile(0).Get(), first.Get());
    // Columns 9 to 16 push out 1 to 8, which leaves column 0 and the eight new ones.
    for (UINT32 column = kKept; column < kKept + 8; ++column)
        ASSERT_TRUE(tile(column)) << column;
    EXPECT_EQ(D2DBitmapCache::tileCount(d2dBitmap), D2DBitmapCache::kKeptTiles);
    // Column 0 has to be asked for before column 1. By now it is the oldest, and making column 1
    // anew would push it out.
    EXPECT_EQ(tile(0).Get(), first.Get()) << "the part drawn again was let go";
    EXPECT_NE(tile(1).Get(), second.Get()) << "a part drawn before the eight was kept";
}

TEST_F(BitmapDrawingTest, AnEmptyClipDrawsNoBitmap)
{
    Canvas canvas;
    auto bitmap = halves(4, 4, 1.);
    // An empty rectangle clips everything away, and the three draws still report success.
    canvas.context().setClipRect(CRect());
    EXPECT_TRUE(canvas.context().drawBitmap(*bitmap, CRect(0, 0, 4, 4), CPoint(), 1., 0));
    EXPECT_TRUE(canvas.context().asBitmapExt()->fillRectWithBitmap(*bitmap, CRect(0, 0, 4, 4),
                                                                   CRect(0, 0, 8, 8), 1., 0));
    EXPECT_TRUE(canvas.context().asBitmapExt()->drawBitmapNinePartTiled(
        *bitmap, CRect(0, 0, 8, 8), NinePartOffsets(1, 1, 1, 1), 1., 0));
    EXPECT_FALSE(canvas.inked(1, 1));
}

TEST_F(BitmapDrawingTest, WhatABitmapContextDrewShowsWhereverTheBitmapIsDrawn)
{
    Canvas canvas;
    auto picture = factory().createBitmapWithSize(CPoint(8, 8));
    // Drawn once while empty, so the cache holds a stale copy.
    canvas.context().drawBitmap(*picture, CRect(0, 0, 8, 8), CPoint(), 1., 0);
    auto pictureContext = canvas.device()->createBitmapContext(picture);
    ASSERT_TRUE(pictureContext);
    // Creating the context already drops the cached copies, before anything is drawn through it.
    EXPECT_EQ(D2DBitmapCache::entryCount(dynamic_cast<D2DBitmap*>(picture.get())), 0u);
    pictureContext->beginDraw();
    pictureContext->setClipRect(CRect(0, 0, 8, 8));
    pictureContext->setFillColor(CColor(0, 255, 0));
    pictureContext->drawRect(CRect(0, 0, 8, 8), DeviceDrawStyle::Filled);
    // The pass has to end before the pixels are read or the picture is drawn elsewhere.
    EXPECT_TRUE(pictureContext->endDraw());
    EXPECT_EQ(readPixel(*picture, 3, 3), G);
    // The cache has no entry left, so this draw needs a fresh copy. Canvas pixel (24, 24) shows
    // picture pixel (4, 4).
    canvas.context().drawBitmap(*picture, CRect(20, 20, 28, 28), CPoint(), 1., 0);
    EXPECT_EQ(canvas.pixel(24, 24), G);
}

TEST_F(BitmapDrawingTest, OnlyPlatformBitmapsWithPixelsDraw)
{
    Canvas canvas;
    auto empty = factory().createBitmapWithSize(CPoint(0, 0));
    // Unlike an empty clip or zero alpha, a bitmap without pixels is a failure.
    EXPECT_FALSE(canvas.context().drawBitmap(*empty, CRect(0, 0, 4, 4), CPoint(), 1., 0));
    EXPECT_FALSE(canvas.device()->createBitmapContext(empty));
    EXPECT_FALSE(canvas.device()->createBitmapContext(nullptr));
}

} // namespace
} // namespace LYRGUI::Win32Test
