// Shortening text to a width, and the icon-and-title layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lyrgui/lib/cbitmap.h"
#include "lyrgui/lib/cdrawcontext.h"
#include "lyrgui/lib/textfitting.h"
#include "tests/gui/support/callformat.h"
#include "tests/gui/support/guitest.h"
#include "tests/gui/support/teststring.h"

namespace LYRGUI::TestPlatform {
namespace {

using Calls = std::vector<std::string>;

// With characters 10 wide, expected widths can be counted by hand. The metrics are set before the
// font is made, because a platform font takes them when it is created.
class TextFittingTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        // Every character is 10 wide; the cap height centres text in rectangles.
        platform().fontCharWidth = 10.;
        // A cap height of 8 puts the baseline of a 40 high rectangle at (40 + 8) / 2 = 24.
        platform().fontCapHeight = 8.;
        font = adoptNew<CFontDesc>("Arial", 12.);
    }
    void TearDown() override
    {
        // Released before the base class's tear-down, in reverse order of SetUp.
        font.reset();
        GuiTest::TearDown();
    }
    std::string fit(TextTruncateMode mode, const char* text, double width, double inset = 0.,
                    uint32_t flags = 0)
    {
        return fitStringToWidth(mode, Utf8Text(text), font, width, CPoint(inset, 0.), flags).getString();
    }
    SharedPointer<CFontDesc> font;
};

TEST_F(TextFittingTest, FitsByRemovingWholeCharactersAtTheAskedEnd)
{
    struct Case {
        const char* name;
        TextTruncateMode mode;
        const char* text;
        double width;
        double inset;
        const char* expected;
    };
    // The inset counts on both sides, and a width that is just reached fits: "abcd" takes 40 + 2 *
    // 10 = 60. The placeholder takes 20, so a width of 50 leaves room for three characters and 35
    // for one, whatever its byte count. At width 5 even ".." is too wide, yet it is returned.
    const Case cases[] = {
        {"fits exactly", kTruncateTail, "abcd", 60., 10., "abcd"},
        {"mode none", kTruncateNone, "abcdef", 10., 0., "abcdef"},
        {"tail", kTruncateTail, "abcdef", 50., 0., "abc.."},
        {"head", kTruncateHead, "abcdef", 50., 0., "..def"},
        {"tail two-byte", kTruncateTail, "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 35., 0., "\xC3\xA9.."},
        {"head three-byte", kTruncateHead, "ab\xE2\x82\xAC\xE2\x82\xAC", 35., 0., "..\xE2\x82\xAC"},
        {"tail four-byte", kTruncateTail, "a\xF0\x9F\x98\x80\xF0\x9F\x98\x80" "b", 35., 0., "a.."},
        {"head four-byte", kTruncateHead, "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 35., 0.,
         "..\xF0\x9F\x98\x80"},
        {"nothing fits", kTruncateTail, "abcdef", 5., 0., ".."},
        {"nothing fits head", kTruncateHead, "abcdef", 5., 0., ".."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fit(c.mode, c.text, c.width, c.inset), c.expected);
    }
    // With the flag a bare placeholder becomes an empty string.
    EXPECT_EQ(fit(kTruncateTail, "abcdef", 5., 0., kFitStringRemoveWhenOnlyPlaceholder), "");
}

TEST_F(TextFittingTest, MalformedUtf8StopsAtTheTextsEnds)
{
    // Lead bytes promising more bytes than there are, and stray continuation bytes.
    const char* texts[] = {"ab\xF0", "\xF0" "a", "\x80\x80\x80\x80\x80", "\xE2\x82", "a\xC3"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        for (TextTruncateMode mode : {kTruncateHead, kTruncateTail}) {
            const std::string result = fit(mode, text, 25.);
            // The exact result is left open; the bound allows no more than the text's own length
            // and the two bytes of the placeholder.
            EXPECT_LE(result.size(), std::string(text).size() + 2);
        }
    }
}

TEST_F(TextFittingTest, WithoutFontOrPainterTheTextIsReturned)
{
    // At width 1 the six characters would have to be cut, so getting them back whole shows that no
    // fitting took place.
    EXPECT_EQ(fitStringToWidth(kTruncateTail, Utf8Text("abcdef"), nullptr, 1., CPoint(), 0).getString(),
              "abcdef");
    // Makes createFont answer null, so the description below has no platform font to measure with.
    platform().failFonts = true;
    auto noPlatform = adoptNew<CFontDesc>("Other", 10.);
    EXPECT_EQ(fitStringToWidth(kTruncateTail, Utf8Text("abcdef"), noPlatform, 1., CPoint(), 0).getString(),
              "abcdef");
}

// A font whose characters have different widths (by lead byte) and that counts
// its measurements.
class CountingFont : public IPlatformFont, public IFontPainter {
public:
    double getAscent() const override { return 8.; }
    double getDescent() const override { return 2.; }
    double getLeading() const override { return 0.; }
    double getCapHeight() const override { return 7.; }
    // The font is its own painter, so measuring through the painter ends in getStringWidth below.
    const IFontPainter* getFontPainter() const override { return this; }
    void drawString(IPlatformGraphicsDeviceContext*, IPlatformString*, const CPoint&, const CColor&,
                    bool) const override
    {
    }
    double getStringWidth(IPlatformGraphicsDeviceContext*, IPlatformString* string) const override
    {
        ++measurements;
        auto* text = dynamic_cast<TestString*>(string);
        return text ? widthOf(text->text()) : 0.;
    }
    static double widthOf(const std::string& text)
    {
        double width = 0.;
        // A continuation byte adds 0.5, another byte 2 to 6: 'a' is 97, so it adds 2 + 2 = 4, and
        // ".." is 6 wide. Every byte adds something, so widths grow with length, and all are
        // multiples of 0.5, which a double holds exactly. The unsigned type keeps the remainder
        // from going negative.
        for (unsigned char c : text)
            width += (c & 0xC0) == 0x80 ? 0.5 : 2. + c % 5;
        return width;
    }
    mutable int measurements{0};
};

class CountingFontDesc : public CFontDesc {
public:
    CountingFontDesc() : CFontDesc("Counting", 12.), font(adoptNew<CountingFont>()) {}
    const SharedPointer<IPlatformFont>& getPlatformFont() const override { return platform; }
    const IFontPainter* getFontPainter() const override { return font.get(); }
    CountingFont& counting() const { return *font; }

private:
    SharedPointer<CountingFont> font;
    // Declared after font, from which it is initialised. It is a member because getPlatformFont
    // returns a reference to a SharedPointer of this exact type; a converted temporary would be
    // gone on return.
    SharedPointer<IPlatformFont> platform{font};
};

// Removing one character at a time, measuring each candidate: what the halving
// must answer for widths that grow with each character kept.
std::string fitOneAtATime(TextTruncateMode mode, const std::string& text, double maxWidth,
                          double inset, uint32_t flags)
{
    const auto fits = [&](const std::string& t) { return !(CountingFont::widthOf(t) + 2. * inset > maxWidth); };
    if (fits(text))
        return text;
    std::size_t start = 0, end = text.size();
    std::string candidate;
    bool haveCandidate = false;
    while (start != end) {
        if (mode == kTruncateHead) {
            const auto b = static_cast<uint8_t>(text[start]);
            // The high bits of the lead byte give the length: 0xC3 gives 2, 0xE2 gives 3, 0xF0
            // gives 4. A stray continuation byte such as 0x80 counts as 2.
            std::size_t length = (b & 0x80) ? ((b & 0x20) ? ((b & 0x10) ? 4 : 3) : 2) : 1;
            // A malformed text can promise more bytes than are left: 0xE2 0x82 asks for 3 of 2, so
            // start stops at end.
            start = end - start > length ? start + length : end;
            candidate = ".." + text.substr(start, end - start);
        } else {
            --end;
            // A byte below 0x80 goes alone. Cutting 0x61 0xC3 0xA9 takes end from 3 to 2, where
            // 0xA9 has its top bit set, and on to 1, where 0xC3 has bit 0x40 and ends the loop,
            // leaving "a". Three steps back are enough for a four-byte character.
            for (int back = 0; back < 3 && end > start; ++back) {
                const auto b = static_cast<uint8_t>(text[end]);
                if (back == 0 ? !(b & 0x80) : (b & 0x40))
                    break;
                --end;
            }
            candidate = text.substr(start, end - start) + "..";
        }
        haveCandidate = true;
        if (fits(candidate)) {
            // A bare placeholder that fits is no result yet: the flag below decides about it.
            if (start != end)
                return candidate;
            break;
        }
    }
    if (flags & kFitStringRemoveWhenOnlyPlaceholder)
        return "";
    return haveCandidate ? candidate : "";
}

TEST_F(TextFittingTest, HalvingGivesWhatRemovingOneCharacterAtATimeGives)
{
    // Literals are split where a following letter would be read as part of the hex escape. The
    // last two texts are malformed.
    const std::string texts[] = {
        "a",
        "abcdefghijklmnopqrstuvwxyz0123456789",
        "\xC3\xA4" "b\xE2\x82\xAC" "c\xF0\x9F\x98\x80" "d\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80" "efg\xC3\xB6",
        "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xE2\x82\xAC\xE2\x82\xAC\xC3\xA4\xC3\xA4",
        "ab\xF0" "cd\x80\x80" "e\xE2\x82",
        "\x80\x80\x80\x80\x80\x80",
    };
    auto font = adoptNew<CountingFontDesc>();
    int cases = 0;
    for (const std::string& text : texts) {
        const double full = CountingFont::widthOf(text);
        for (TextTruncateMode mode : {kTruncateHead, kTruncateTail}) {
            for (const uint32_t flags : {0u, kFitStringRemoveWhenOnlyPlaceholder}) {
                for (const double inset : {0., 1.5}) {
                    // The step equals the grain of the widths, so every limit at which one more
                    // character fits is met. The range starts below zero, where nothing fits, and
                    // ends at full + 4, beyond the 3 that the larger inset needs.
                    for (double width = -1.; width <= full + 4.; width += 0.5) {
                        SCOPED_TRACE(text + " mode " + std::to_string(mode) + " width " +
                                     std::to_string(width) + " inset " + std::to_string(inset) +
                                     " flags " + std::to_string(flags));
                        EXPECT_EQ(fitStringToWidth(mode, Utf8Text(text), font, width, CPoint(inset, 0.), flags)
                                      .getString(),
                                  fitOneAtATime(mode, text, width, inset, flags));
                        ++cases;
                    }
                }
            }
        }
    }
    // Guards against loops that compare nothing and still pass.
    EXPECT_GT(cases, 1000);
}

TEST_F(TextFittingTest, ALongTextIsFittedWithAFewDozenMeasurements)
{
    std::string text;
    // Every seventh character takes three bytes, so byte offsets and character counts differ.
    for (int i = 0; i < 10000; ++i)
        text += i % 7 == 0 ? "\xE2\x82\xAC" : std::string(1, static_cast<char>('a' + i % 26));
    auto font = adoptNew<CountingFontDesc>();
    const double full = CountingFont::widthOf(text);
    for (TextTruncateMode mode : {kTruncateHead, kTruncateTail}) {
        for (const double width : {full / 2., 30., 1.}) {
            SCOPED_TRACE(std::to_string(mode) + " width " + std::to_string(width));
            font->counting().measurements = 0;
            const std::string fitted =
                fitStringToWidth(mode, Utf8Text(text), font, width, CPoint(), 0).getString();
            // Halving 10000 characters takes about 14 steps, as 2^14 is 16384; removing one at a
            // time would need thousands for these widths.
            EXPECT_LE(font->counting().measurements, 30);
            // It fits, and keeping one character more would not.
            ASSERT_GE(fitted.size(), 2u);
            const std::size_t kept = fitted.size() - 2;
            if (kept == 0)
                continue; // only the placeholder, which need not fit
            EXPECT_LE(CountingFont::widthOf(fitted), width);
            std::string longer;
            if (mode == kTruncateHead) {
                ASSERT_EQ(fitted.substr(0, 2), "..");
                // Starts at the last byte of the character just before the kept tail and walks
                // back to its lead byte.
                std::size_t from = text.size() - kept - 1;
                while ((static_cast<uint8_t>(text[from]) & 0xC0) == 0x80)
                    --from;
                longer = ".." + text.substr(from);
            } else {
                ASSERT_EQ(fitted.substr(kept), "..");
                // Takes one byte of the next character and then its continuation bytes.
                std::size_t to = kept + 1;
                while (to < text.size() && (static_cast<uint8_t>(text[to]) & 0xC0) == 0x80)
                    ++to;
                longer = text.substr(0, to) + "..";
            }
            EXPECT_GT(CountingFont::widthOf(longer), width);
        }
    }
}

class IconAndTextTest : public TextFittingTest {
protected:
    void SetUp() override
    {
        TextFittingTest::SetUp();
        device = platform().makeDeviceContext();
        context = adoptNew<CDrawContext>(device, CRect(0., 0., 500., 500.), 1.);
        icon = adoptNew<CBitmap>(adoptNew<TestBitmap>("icon", CPoint(16., 8.)).get());
        device->clearCalls();
    }
    void TearDown() override
    {
        icon.reset();
        context.reset();
        device.reset();
        TextFittingTest::TearDown();
    }
    // Lays out in (0, 0, 100, 40) with margin 4; answers the calls and the text rect.
    std::string layout(CBitmap* withIcon, IconPosition position, int32_t align, const char* title,
                       TextTruncateMode mode = kTruncateNone)
    {
        // Passed by reference: drawIconAndText narrows it to the text area, which is the part
        // after "->".
        CRect rect(0., 0., 100., 40.);
        device->clearCalls();
        drawIconAndText(context, withIcon, position, align, 4., rect, Utf8Text(title), font,
                        CColor(1, 1, 1), mode);
        std::string text;
        for (const std::string& call : device->calls())
            text += call + " ";
        return text + "-> " + fmt(rect);
    }
    std::shared_ptr<RecordingDeviceContext> device;
    SharedPointer<CDrawContext> context;
    SharedPointer<CBitmap> icon;
};

TEST_F(IconAndTextTest, LayoutByIconPosition)
{
    struct Case {
        const char* name;
        IconPosition position;
        int32_t align;
        const char* title;
        const char* expected;
    };
    // Left: the 16 x 8 icon sits at x 4 to 20 and, centred in 40, at y 16 to 24; the text starts
    // another margin on, at 24. Centred, text 20 wide starts at 58 - 10 = 48 in the area from 20
    // to 96. Above: icon 8, margin 4 and a text line of 12 make 24, so the block starts at (40 -
    // 24) / 2 = 8, the text area runs from 20 to 32 and the baseline is 20 + (12 + 8) / 2 = 30.
    const Case cases[] = {
        {"left, left aligned", IconPosition::Left, kTextAlignLeft, "ab",
         "drawBitmap(icon@1,(4,16,20,24),(0,0),1,0) drawString(ab,(24,24),rgba(1,1,1,255),aa,Arial/12) -> (24,0,96,40)"},
        {"left, centred", IconPosition::Left, kTextAlignCenter, "ab",
         "drawBitmap(icon@1,(4,16,20,24),(0,0),1,0) drawString(ab,(48,24),rgba(1,1,1,255),aa,Arial/12) -> (20,0,96,40)"},
        {"right, right aligned", IconPosition::Right, kTextAlignRight, "ab",
         "drawBitmap(icon@1,(80,16,96,24),(0,0),1,0) drawString(ab,(56,24),rgba(1,1,1,255),aa,Arial/12) -> (4,0,76,40)"},
        {"above", IconPosition::CenterAbove, kTextAlignLeft, "ab",
         "drawBitmap(icon@1,(42,8,58,16),(0,0),1,0) drawString(ab,(4,30),rgba(1,1,1,255),aa,Arial/12) -> (4,20,100,32)"},
        {"below", IconPosition::CenterBelow, kTextAlignRight, "ab",
         "drawBitmap(icon@1,(42,24,58,32),(0,0),1,0) drawString(ab,(76,18),rgba(1,1,1,255),aa,Arial/12) -> (0,8,96,20)"},
        {"above without title", IconPosition::CenterAbove, kTextAlignLeft, "",
         "drawBitmap(icon@1,(42,16,58,24),(0,0),1,0) -> (0,0,100,40)"},
        {"below without title", IconPosition::CenterBelow, kTextAlignLeft, "",
         "drawBitmap(icon@1,(42,16,58,24),(0,0),1,0) -> (0,0,100,40)"},
        {"unknown position", static_cast<IconPosition>(9), kTextAlignLeft, "",
         "drawBitmap(icon@1,(0,0,16,8),(0,0),1,0) -> (0,0,100,40)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(layout(icon, c.position, c.align, c.title), c.expected);
    }
}

TEST_F(IconAndTextTest, WithoutIconTheMarginMovesTheAlignedEdge)
{
    // The margin moves just one edge: left alignment gives 4 to 100, right alignment 0 to 96,
    // where text 20 wide starts at 76, and centring moves neither.
    EXPECT_EQ(layout(nullptr, IconPosition::Left, kTextAlignLeft, "ab"),
              "drawString(ab,(4,24),rgba(1,1,1,255),aa,Arial/12) -> (4,0,100,40)");
    EXPECT_EQ(layout(nullptr, IconPosition::Left, kTextAlignRight, "ab"),
              "drawString(ab,(76,24),rgba(1,1,1,255),aa,Arial/12) -> (0,0,96,40)");
    EXPECT_EQ(layout(nullptr, IconPosition::Left, kTextAlignCenter, ""), "-> (0,0,100,40)");
}

TEST_F(IconAndTextTest, TruncatedTitleWithoutRoomDrawsNothing)
{
    // Beside the margin 96 is left: seven characters and the placeholder take 90, an eighth would
    // make 100.
    EXPECT_EQ(layout(nullptr, IconPosition::Left, kTextAlignLeft, "abcdefghijklmn", kTruncateTail),
              "drawString(abcdefg..,(4,24),rgba(1,1,1,255),aa,Arial/12) -> (4,0,100,40)");
    CRect narrow(0., 0., 6., 10.);
    device->clearCalls();
    drawIconAndText(context, nullptr, IconPosition::Left, kTextAlignLeft, 0., narrow, Utf8Text("abc"),
                    font, CColor(), kTruncateTail);
    // At 6 wide there is no room even for "..", so no text is drawn, not even a lone placeholder.
    EXPECT_TRUE(device->callsStartingWith("drawString").empty());
}

} // namespace
} // namespace LYRGUI::TestPlatform
