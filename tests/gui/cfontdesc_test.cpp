// Font descriptors: the lazily made platform font, equality and the standard fonts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lyrgui/lib/cfontdesc.h"
#include "tests/gui/support/guitest.h"

namespace LYRGUI::TestPlatform {
namespace {

using CFontDescTest = GuiTest;

// Exercises font descriptors against the test platform, whose fontsCreated counter shows when a
// platform font is really made. A descriptor asks for its font on first use, keeps it, and drops
// it when a setter or freePlatformFont() says so. Further tests cover comparison and copying, a
// platform that cannot make fonts, destruction while still referenced, and the shared standard
// fonts from start-up to cleanup.
TEST_F(CFontDescTest, PlatformFontIsMadeOnceAndDroppedByChanges)
{
    auto font = adoptNew<CFontDesc>("Arial", 12., kFontStyleBold);
    const int before = platform().fontsCreated;
    const IFontPainter* painter = font->getFontPainter();
    ASSERT_NE(painter, nullptr);
    EXPECT_EQ(font->getFontPainter(), painter);
    EXPECT_EQ(platform().fontsCreated, before + 1);
    auto* made = dynamic_cast<TestFont*>(font->getPlatformFont().get());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getName(), "Arial");
    EXPECT_EQ(made->getSize(), 12.);
    EXPECT_EQ(made->getStyle(), kFontStyleBold);

    struct Change {
        const char* name;
        std::function<void(CFontDesc&)> apply;
        // True if the next getPlatformFont() has to make a new font.
        bool drops;
    };
    // The cases run in this order on one descriptor. "same name" must stay first: after "other
    // name" the font is called Symbol, and setting Arial would be a real change. Only setName
    // ignores an equal value; setSize and setStyle drop the font even then.
    const Change changes[] = {
        {"same name", [](CFontDesc& f) { f.setName("Arial"); }, false},
        {"other name", [](CFontDesc& f) { f.setName("Symbol"); }, true},
        {"same size", [](CFontDesc& f) { f.setSize(f.getSize()); }, true},
        {"same style", [](CFontDesc& f) { f.setStyle(f.getStyle()); }, true},
        {"free", [](CFontDesc& f) { f.freePlatformFont(); }, true},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        // This call makes the font again if the previous case dropped it, so that creation is not
        // counted for the present case.
        IPlatformFont* current = font->getPlatformFont().get();
        change.apply(*font);
        const int made = platform().fontsCreated;
        IPlatformFont* after = font->getPlatformFont().get();
        EXPECT_EQ(platform().fontsCreated - made, change.drops ? 1 : 0);
        // Addresses are compared only for a kept font. A new font may land at the address of the
        // released one, so for dropped fonts the counter is the evidence.
        if (!change.drops) {
            EXPECT_EQ(after, current);
        }
    }
}

TEST_F(CFontDescTest, EqualityComparesNameSizeAndStyle)
{
    auto a = adoptNew<CFontDesc>("Arial", 12, 2);
    auto b = adoptNew<CFontDesc>("Arial", 12.0, 2);
    // Differs from a in the style alone, 6 against 2; d differs only by the trailing space in its
    // name.
    auto c = adoptNew<CFontDesc>("Arial", 12, 6);
    auto d = adoptNew<CFontDesc>("Arial ", 12, 2);
    EXPECT_TRUE(a->equals(*b));
    EXPECT_FALSE(a->differs(*b));
    EXPECT_FALSE(a->equals(*c));
    EXPECT_TRUE(a->differs(*d));

    auto copy = adoptNew<CFontDesc>(*c);
    EXPECT_TRUE(copy->equals(*c));
    // The copy starts a reference count of its own, with one owner.
    EXPECT_EQ(copy->getReferenceCount(), 1);
    b->assign(*c);
    EXPECT_TRUE(b->equals(*c));
}

TEST_F(CFontDescTest, WithoutAPlatformFontThereIsNoPainterAndTheNextCallTriesAgain)
{
    auto font = adoptNew<CFontDesc>("Arial", 10.);
    platform().failFonts = true;
    EXPECT_EQ(font->getPlatformFont(), nullptr);
    EXPECT_EQ(font->getFontPainter(), nullptr);
    // The failure is not remembered: the same descriptor gets its font as soon as the platform can
    // make one.
    platform().failFonts = false;
    EXPECT_NE(font->getFontPainter(), nullptr);
}

TEST_F(CFontDescTest, DestroyingADescriptorThatIsStillReferencedIsReported)
{
    {
        // Nobody releases an object on the stack, so its count is not zero when the destructor
        // runs. The inner block makes that happen before the reports are taken.
        CFontDesc onStack("Arial", 10.);
    }
    const auto reports = AssertionRecorder::take();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].condition, "getNbReference () == 0");
    EXPECT_EQ(reports[0].message, "Always use shared pointers with CFontDesc!");
}

TEST_F(CFontDescTest, StandardFontsFollowTheTableAndGoAtCleanup)
{
    struct Entry {
        StandardFont which;
        const char* uiName;
        const char* family;
        double size;
    };
    const Entry table[] = {
        {StandardFont::System, "~ SystemFont", "Arial", 12.},
        {StandardFont::NormalVeryBig, "~ NormalFontVeryBig", "Arial", 18.},
        {StandardFont::NormalBig, "~ NormalFontBig", "Arial", 14.},
        {StandardFont::Normal, "~ NormalFont", "Arial", 12.},
        {StandardFont::NormalSmall, "~ NormalFontSmall", "Arial", 11.},
        {StandardFont::NormalSmaller, "~ NormalFontSmaller", "Arial", 10.},
        {StandardFont::NormalVerySmall, "~ NormalFontVerySmall", "Arial", 9.},
        {StandardFont::Symbol, "~ SymbolFont", "Symbol", 13.},
    };
    for (const Entry& e : table) {
        SCOPED_TRACE(e.uiName);
        CFontDesc* font = getStandardFont(e.which);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->getName(), e.family);
        EXPECT_EQ(font->getSize(), e.size);
        EXPECT_EQ(font->getStyle(), kFontStyleNormal);
        EXPECT_STREQ(getStandardFontName(e.which), e.uiName);
    }
    // A second start-up replaces each font.
    CFontDesc* previous = getStandardFont(StandardFont::Normal);
    // Keeps the old font alive, so the replacement cannot reuse its address and make the
    // comparison below meaningless. The count of 1 afterwards shows that the library let go of its
    // own reference.
    SharedPointer<CFontDesc> held = previous;
    initStandardFonts();
    EXPECT_NE(getStandardFont(StandardFont::Normal), previous);
    EXPECT_EQ(held->getReferenceCount(), 1);

    cleanupStandardFonts();
    for (const Entry& e : table)
        EXPECT_EQ(getStandardFont(e.which), nullptr);
    // The library's shut-down in TearDown finds nothing left to release.
}

} // namespace
} // namespace LYRGUI::TestPlatform
