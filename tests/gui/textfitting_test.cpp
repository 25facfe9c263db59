// Shortening text to a width, and the icon-and-title layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lyrgui/lib/cbitmap.h"
#include "lyrgui/lib/cdrawcontext.h"
#include "lyrgui/lib/textfitting.h"
#include "tests/gui/support/callformat.h"
#include "tests/gui/support/guitest.h"

namespace LYRGUI::TestPlatform {
namespace {

using Calls = std::vector<std::string>;

class TextFittingTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        // Every character is 10 wide; the cap height centres text in rectangles.
        platform().fontCharWidth = 10.;
        platform().fontCapHeight = 8.;
        font = adoptNew<CFontDesc>("Arial", 12.);
    }
    void TearDown() override
    {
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
            EXPECT_LE(result.size(), std::string(text).size() + 2);
        }
    }
}

TEST_F(TextFittingTest, WithoutFontOrPainterTheTextIsReturned)
{
    EXPECT_EQ(fitStringToWidth(kTruncateTail, Utf8Text("abcdef"), nullptr, 1., CPoint(), 0).getString(),
              "abcdef");
    platform().failFonts = true;
    auto noPlatform = adoptNew<CFontDesc>("Other", 10.);
    EXPECT_EQ(fitStringToWidth(kTruncateTail, Utf8Text("abcdef"), noPlatform, 1., CPoint(), 0).getString(),
              "abcdef");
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
    EXPECT_EQ(layout(nullptr, IconPosition::Left, kTextAlignLeft, "ab"),
              "drawString(ab,(4,24),rgba(1,1,1,255),aa,Arial/12) -> (4,0,100,40)");
    EXPECT_EQ(layout(nullptr, IconPosition::Left, kTextAlignRight, "ab"),
              "drawString(ab,(76,24),rgba(1,1,1,255),aa,Arial/12) -> (0,0,96,40)");
    EXPECT_EQ(layout(nullptr, IconPosition::Left, kTextAlignCenter, ""), "-> (0,0,100,40)");
}

TEST_F(IconAndTextTest, TruncatedTitleWithoutRoomDrawsNothing)
{
    EXPECT_EQ(layout(nullptr, IconPosition::Left, kTextAlignLeft, "abcdefghijklmn", kTruncateTail),
              "drawString(abcdefg..,(4,24),rgba(1,1,1,255),aa,Arial/12) -> (4,0,100,40)");
    CRect narrow(0., 0., 6., 10.);
    device->clearCalls();
    drawIconAndText(context, nullptr, IconPosition::Left, kTextAlignLeft, 0., narrow, Utf8Text("abc"),
                    font, CColor(), kTruncateTail);
    EXPECT_TRUE(device->callsStartingWith("drawString").empty());
}

} // namespace
} // namespace LYRGUI::TestPlatform
