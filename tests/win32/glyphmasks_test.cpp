// Text drawn from kept glyph coverage: it looks like Direct2D's own text, at scale 1
// and scaled, a glyph is rasterised once and a text composed once per colour, and the
// texts kept for a device go with it.
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "lyrgui/lib/platform/iplatformstring.h"
#include "lyrgui/lib/platform/win32/direct2d/d2dglyphmasks.h"
#include "lyrgui/lib/platform/win32/direct2d/d2dgraphicsdevice.h"
#include "tests/win32/canvas.h"
#include "tests/win32/win32test.h"

namespace LYRGUI::Win32Test {
namespace {

// The tests draw a short text into an offscreen canvas and then either read the alpha bytes back
// or read the counters of D2DGlyphMasks. One test compares the text drawn with the masks and
// without them; the other follows what is kept from one draw to the next. The switch set by
// setUsed() and the kept glyphs are static, so they outlast a test: the fixture puts the switch
// back to nullopt after each one, and the counting test calls forget() before it draws.
class GlyphMaskTest : public Win32Test {
protected:
    void TearDown() override
    {
        D2DGlyphMasks::setUsed(std::nullopt);
        Win32Test::TearDown();
    }
};

constexpr int kW = 160;
constexpr int kH = 40;

// The alpha of every pixel of a text drawn in white.
std::vector<uint8_t> drawnAlpha(bool masks, double scale, const char* text = "Mix (%) 12.5 dB -Wq")
{
    D2DGlyphMasks::setUsed(masks);
    auto font = getWin32Factory()->createFont("DejaVu Sans", 11., 0);
    Canvas canvas(kW, kH, scale);
    EXPECT_TRUE(canvas.valid());
    if (!canvas.valid())
        return {};
    font->getFontPainter()->drawString(&canvas.context(), getWin32Factory()->createString(text), CPoint(4.3, 20),
                                       CColor(255, 255, 255), true);
    // Drawing ends here, before the pixels are locked for reading.
    canvas.finish();
    const int w = static_cast<int>(kW * scale), h = static_cast<int>(kH * scale);
    std::vector<uint8_t> alpha(static_cast<size_t>(w) * h);
    auto access = canvas.bitmap()->lockPixels(true);
    if (!access)
        return {};
    // Rows are stepped by getBytesPerRow(), which need not be w * 4. The fourth byte of each pixel
    // is its alpha, which for opaque white text is the glyph coverage itself.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            alpha[static_cast<size_t>(y) * w + x] = access->getAddress()[y * access->getBytesPerRow() + x * 4 + 3];
    return alpha;
}

TEST_F(GlyphMaskTest, TextLooksLikeDirect2DsOwnAtScaleOneAndScaled)
{
    for (const double scale : {1., 1.5}) {
        SCOPED_TRACE(scale);
        const std::vector<uint8_t> own = drawnAlpha(false, scale);
        const std::vector<uint8_t> kept = drawnAlpha(true, scale);
        ASSERT_EQ(own.size(), kept.size());
        // drawnAlpha() returns an empty vector on failure. Two failures would have equal sizes and
        // lead to a division by zero ink below.
        ASSERT_FALSE(own.empty());
        const int w = static_cast<int>(kW * scale);
        double inkOwn = 0, inkKept = 0, difference = 0;
        int inked = 0;
        // The inked box: left, top, right, bottom.
        int boxOwn[4] = {w, 1 << 20, -1, -1}, boxKept[4] = {w, 1 << 20, -1, -1};
        // The boxes start inside out, left at w and right at -1, so the first inked pixel sets all
        // four sides. The arrays decay to pointers in the pairs, so the writes reach boxOwn and
        // boxKept.
        for (size_t i = 0; i < own.size(); ++i) {
            inkOwn += own[i];
            inkKept += kept[i];
            difference += std::abs(int(own[i]) - int(kept[i]));
            inked += own[i] > 127 ? 1 : 0;
            const int x = static_cast<int>(i) % w, y = static_cast<int>(i) / w;
            for (auto [alpha, box] : {std::pair{own[i], boxOwn}, std::pair{kept[i], boxKept}})
                if (alpha > 127) {
                    box[0] = std::min(box[0], x);
                    box[1] = std::min(box[1], y);
                    box[2] = std::max(box[2], x);
                    box[3] = std::max(box[3], y);
                }
        }
        ASSERT_GT(inked, 100);
        EXPECT_NEAR(inkKept / inkOwn, 1., 0.08) << "as much ink";
        // Equal ink alone would also pass for a text in the wrong place. With the same ink but no
        // overlap at all, this ratio would be about 2.
        EXPECT_LT(difference / inkOwn, 0.35) << "in the same places";
        for (int side = 0; side < 4; ++side)
            EXPECT_NEAR(boxKept[side], boxOwn[side], 1) << "side " << side << " of the inked box";
    }
}

TEST_F(GlyphMaskTest, AGlyphIsRasterisedOnceAndATextComposedOncePerColour)
{
    D2DGlyphMasks::setUsed(true);
    D2DGlyphMasks::forget();
    auto font = getWin32Factory()->createFont("DejaVu Sans", 11., 0);
    auto text = getWin32Factory()->createString("abcabc");
    Canvas canvas(kW, kH);
    ASSERT_TRUE(canvas.valid());
    auto* device = dynamic_cast<const D2DGraphicsDevice*>(canvas.device().get());
    ASSERT_TRUE(device && device->getD2DDevice());
    auto draw = [&](CColor colour) {
        font->getFontPainter()->drawString(&canvas.context(), text, CPoint(4, 20), colour, true);
    };
    draw(CColor(255, 0, 0));
    // The two running counts are compared only with these readings, while the kept counts are
    // checked as absolute numbers.
    const size_t rasterised = D2DGlyphMasks::rasterisedGlyphCount();
    const size_t composed = D2DGlyphMasks::composedTextCount();
    EXPECT_LE(D2DGlyphMasks::keptGlyphCount(), 6u) << "a, b and c at no more than two phases each";
    EXPECT_EQ(D2DGlyphMasks::keptTextCount(device->getD2DDevice()), 1u);

    draw(CColor(255, 0, 0));
    EXPECT_EQ(D2DGlyphMasks::rasterisedGlyphCount(), rasterised);
    EXPECT_EQ(D2DGlyphMasks::composedTextCount(), composed);
    // Colour is part of what tells kept texts apart, but not of what tells glyphs apart: blue
    // rasterises nothing, composes one more text and leaves two kept for the device.
    draw(CColor(0, 0, 255));
    EXPECT_EQ(D2DGlyphMasks::rasterisedGlyphCount(), rasterised);
    EXPECT_EQ(D2DGlyphMasks::composedTextCount(), composed + 1);
    EXPECT_EQ(D2DGlyphMasks::keptTextCount(device->getD2DDevice()), 2u);
    bool inked = false;
    for (int y = 8; y < 22 && !inked; ++y)
        for (int x = 4; x < 40 && !inked; ++x)
            inked = canvas.inked(x, y);
    EXPECT_TRUE(inked) << "drawn";

    D2DGlyphMasks::removeDevice(device->getD2DDevice());
    EXPECT_EQ(D2DGlyphMasks::keptTextCount(device->getD2DDevice()), 0u);
    EXPECT_GT(D2DGlyphMasks::keptGlyphCount(), 0u) << "glyphs belong to no device";
}

} // namespace
} // namespace LYRGUI::Win32Test
