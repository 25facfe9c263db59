// Fonts: the private collection of the resource folder's Fonts folder (preferred
// for the families it holds), metrics of unknown families, and relations of text
// metrics and drawing; Wine's fonts come from the prefix's replacements.
#include <algorithm>

#include "lyrgui/lib/platform/iplatformstring.h"
#include "lyrgui/lib/platform/win32/direct2d/d2dfont.h"
#include "tests/win32/canvas.h"
#include "tests/win32/win32test.h"

namespace LYRGUI::Win32Test {
namespace {

using FontTest = Win32Test;

// Used in failure messages alone; the tests read the same font through its Unix path.
const char* kDejaVu = "Z:\\usr\\share\\fonts\\truetype\\dejavu\\DejaVuSans.ttf";

// DejaVu Sans under a family name no system font has: the names are swapped in
// place (same length), in both the UTF-16 and the single-byte records.
std::string renamedFont(const std::string& font, const std::string& to = "Brevnt Sans")
{
    // Replacing by equal length leaves the offsets and lengths in the font's tables valid. The new
    // name must therefore have 11 characters like "DejaVu Sans"; the loop below reads to[0] to
    // to[10].
    std::string result = font;
    const std::string from = "DejaVu Sans";
    std::string wideFrom, wideTo;
    // The UTF-16 records are big-endian, so a zero byte goes in front of each character: "De"
    // becomes 00 44 00 65.
    for (size_t i = 0; i < from.size(); ++i) {
        wideFrom += '\0';
        wideFrom += from[i];
        wideTo += '\0';
        wideTo += to[i];
    }
    // The two passes do not disturb each other: the wide pattern has zero bytes between its
    // letters, so the single-byte search cannot match inside a wide name.
    for (const auto& [f, t] : {std::pair{wideFrom, wideTo}, std::pair{from, to}})
        for (size_t at = result.find(f); at != std::string::npos; at = result.find(f, at + 1))
            result.replace(at, f.size(), t);
    return result;
}

// Keeps duplicates on purpose: a family that is in both the system's and the private collection is
// listed twice, which the tests count. Returning true from the callback asks for the next name.
std::vector<std::string> families(Win32Factory& factory)
{
    std::vector<std::string> names;
    factory.getAllFontFamilies([&](const Utf8Text& name) {
        names.push_back(name.getString());
        return true;
    });
    return names;
}

// The reference taken by GetFontCollection ends on return, so the pointer is good for comparing
// identity while the font's text format keeps the collection alive, not for holding on to. A font
// that is no D2DFont makes the cast throw.
IDWriteFontCollection* collectionOf(const SharedPointer<IPlatformFont>& font)
{
    ComPtr<IDWriteFontCollection> collection;
    dynamic_cast<D2DFont&>(*font).getTextFormat()->GetFontCollection(&collection);
    return collection.Get();
}

TEST_F(FontTest, ThePrivateCollectionIsPreferredForItsFamilies)
{
    const std::string dejaVu = readFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    ASSERT_FALSE(dejaVu.empty()) << kDejaVu;
    // The accented letter checks that a path outside ASCII survives the way through UTF-8 and
    // back.
    TempFolder folder(L"fonts-\u00e9");
    folder.write(L"Fonts\\DejaVuSans.ttf", dejaVu);
    folder.write(L"Fonts\\Brevnt.ttf", renamedFont(dejaVu));
    // A file that is no font must not keep the collection from being built out of the others.
    folder.write(L"Fonts\\notes.txt", "not a font");
    folder.write(L"Fonts\\sub\\ignored.ttf", dejaVu);

    const size_t systemCount = families(factory()).size();
    EXPECT_FALSE(D2DFont::getPrivateFontCollection());
    auto before = factory().createFont("Brevnt Sans", 12., 0);
    EXPECT_EQ(before->getAscent(), -1.);

    factory().setResourceBasePath(folder.utf8Path());
    IDWriteFontCollection* privateFonts = D2DFont::getPrivateFontCollection();
    ASSERT_TRUE(privateFonts);
    const auto names = families(factory());
    // Two more names: the renamed family, and DejaVu Sans a second time beside the system's own.
    EXPECT_EQ(names.size(), systemCount + 2);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Brevnt Sans"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "DejaVu Sans"), 2);

    auto own = factory().createFont("Brevnt Sans", 12., 0);
    EXPECT_GT(own->getAscent(), 0.);
    EXPECT_EQ(collectionOf(own), privateFonts);
    // Both collections hold this family, so the result shows which one is asked first.
    auto shared = factory().createFont("DejaVu Sans", 12., 0);
    EXPECT_EQ(collectionOf(shared), privateFonts);
    auto system = factory().createFont("Liberation Sans", 12., 0);
    EXPECT_NE(collectionOf(system), privateFonts);
    EXPECT_GT(system->getAscent(), 0.);

    // Clearing the path drops the collection; fonts made before keep theirs.
    factory().setResourceBasePath("");
    EXPECT_FALSE(D2DFont::getPrivateFontCollection());
    EXPECT_EQ(families(factory()).size(), systemCount);
    EXPECT_GT(own->getAscent(), 0.);
}

// Under Wine the collection comes from the fonts without hinting where the resources
// have them, else from the fonts as they are.
TEST_F(FontTest, UnderWineTheFontsWithoutHintingAreTakenWhereThereAreAny)
{
    ASSERT_TRUE(Win32Factory::runsUnderWine());
    const std::string dejaVu = readFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    ASSERT_FALSE(dejaVu.empty()) << kDejaVu;
    // Keeps just the two made-up names, so the result does not depend on the fonts installed on
    // the machine.
    auto privateFamilies = [&] {
        std::vector<std::string> names;
        for (const std::string& name : families(factory()))
            if (name == "Hinted Sans" || name == "Unhint Sans")
                names.push_back(name);
        return names;
    };
    TempFolder both(L"fonts-both");
    // Both folders get the same font under different family names, so the name that turns up tells
    // which folder was read. The expected list has one entry: the folders are not merged.
    both.write(L"Fonts\\DejaVuSans.ttf", renamedFont(dejaVu, "Hinted Sans"));
    both.write(L"Fonts-Unhinted\\DejaVuSans.ttf", renamedFont(dejaVu, "Unhint Sans"));
    factory().setResourceBasePath(both.utf8Path());
    EXPECT_EQ(privateFamilies(), std::vector<std::string>{"Unhint Sans"});

    TempFolder hintedOnly(L"fonts-hinted");
    hintedOnly.write(L"Fonts\\DejaVuSans.ttf", renamedFont(dejaVu, "Hinted Sans"));
    factory().setResourceBasePath(hintedOnly.utf8Path());
    EXPECT_EQ(privateFamilies(), std::vector<std::string>{"Hinted Sans"});
    factory().setResourceBasePath("");
}

TEST_F(FontTest, AnUnknownFamilyStillMakesAFormatWithoutMetrics)
{
    auto font = factory().createFont("No Such Family", 14., 0);
    ASSERT_TRUE(font);
    // Creation succeeds and a text format exists; -1 in the metrics is the sign that the family
    // was not found.
    EXPECT_TRUE(dynamic_cast<D2DFont&>(*font).getTextFormat());
    EXPECT_EQ(font->getAscent(), -1.);
    EXPECT_EQ(font->getDescent(), -1.);
    EXPECT_EQ(font->getLeading(), -1.);
    EXPECT_EQ(font->getCapHeight(), -1.);
}

TEST_F(FontTest, MetricsAndWidthsRelate)
{
    auto regular = factory().createFont("Arial", 20., 0);
    // The style is a set of bits: 2 asks for bold, and 6 adds italic to it, as the format's weight
    // and style confirm below.
    auto bold = factory().createFont("Arial", 20., 2);
    auto boldItalic = factory().createFont("Arial", 20., 6);
    // Relations instead of fixed values, because the font that answers to "Arial" depends on the
    // prefix.
    EXPECT_GT(regular->getAscent(), regular->getCapHeight());
    EXPECT_GT(regular->getCapHeight(), 10.);
    EXPECT_GT(regular->getDescent(), 0.);
    EXPECT_LT(regular->getAscent(), 20.);
    auto* format = dynamic_cast<D2DFont&>(*boldItalic).getTextFormat();
    EXPECT_EQ(format->GetFontWeight(), DWRITE_FONT_WEIGHT_BOLD);
    EXPECT_EQ(format->GetFontStyle(), DWRITE_FONT_STYLE_ITALIC);

    auto a = factory().createString("a");
    auto aSpace = factory().createString("a ");
    auto hello = factory().createString("Hello");
    const IFontPainter* painter = regular->getFontPainter();
    // The trailing space has to count, which a plain DirectWrite layout width would leave out. No
    // context is needed for measuring.
    EXPECT_GT(painter->getStringWidth(nullptr, aSpace), painter->getStringWidth(nullptr, a));
    EXPECT_GT(painter->getStringWidth(nullptr, a), 0.);
    EXPECT_GT(bold->getFontPainter()->getStringWidth(nullptr, hello),
              painter->getStringWidth(nullptr, hello));

    LOGFONTW logFont = {};
    EXPECT_TRUE(dynamic_cast<D2DFont&>(*regular).getLogFont(logFont));
    // A negative lfHeight asks GDI for a character height instead of a cell height, so size 20
    // becomes -20.
    EXPECT_EQ(logFont.lfHeight, -20);
}

TEST_F(FontTest, StringsSitOnTheirBaseline)
{
    auto font = factory().createFont("Arial", 20., 0);
    auto underlined = factory().createFont("Arial", 20., 8);
    auto text = factory().createString("HH");
    Canvas canvas;
    // The plain text starts at x 4 and the underlined one at x 34, so the two scans below, over
    // columns 4 to 29 and 34 to 59, do not meet.
    font->getFontPainter()->drawString(&canvas.context(), text, CPoint(4, 30), CColor(255, 0, 0), true);
    underlined->getFontPainter()->drawString(&canvas.context(), text, CPoint(34, 30),
                                             CColor(255, 0, 0), true);
    int top = -1;
    int bottom = -1;
    // Rows run downwards, so the first hit sets top and the last one sets bottom. The alpha
    // threshold skips the faint edges left by antialiasing.
    for (int y = 0; y < 64; ++y)
        for (int x = 4; x < 30; ++x)
            if (canvas.alpha(x, y) > 64) {
                if (top < 0)
                    top = y;
                bottom = y;
            }
    // A baseline at y 30 is the lower edge of row 29, and an H has nothing below it. With top at
    // 16, for example, the measured cap height would be 30 - 16 = 14.
    EXPECT_EQ(bottom, 29);
    EXPECT_NEAR(30 - top, font->getCapHeight(), 1.5);
    bool inkBelow = false;
    // An H leaves these rows empty, so ink here can only be the underline.
    for (int y = 31; y < 36; ++y)
        for (int x = 34; x < 60; ++x)
            inkBelow = inkBelow || canvas.inked(x, y);
    EXPECT_TRUE(inkBelow);
}

} // namespace
} // namespace LYRGUI::Win32Test
