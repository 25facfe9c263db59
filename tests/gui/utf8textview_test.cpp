// Number reading in the classic locale, code-point walking, trimming and the
// white-space test.
#include <gtest/gtest.h>

#include <cmath>
#include <locale>
#include <string>
#include <vector>

#include "lyrgui/lib/utf8codepoints.h"
#include "lyrgui/lib/utf8textview.h"

namespace LYRGUI {
namespace {

struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

// Streams made while it lives would read "1,5"; the view must not care.
class CommaLocale {
public:
    // Takes the classic locale and replaces just its number punctuation. The locale owns the new
    // facet and deletes it with its last user; global() returns the locale it replaced, which the
    // destructor puts back.
    CommaLocale() : previous(std::locale::global(std::locale(std::locale::classic(), new CommaDecimal))) {}
    ~CommaLocale() { std::locale::global(previous); }

private:
    std::locale previous;
};

TEST(Utf8TextViewTest, ToDoubleReadsTheClassicFormWhateverTheGlobalLocale)
{
    // Has to live through the whole test, since its destructor restores the global locale.
    const CommaLocale comma;
    struct Case {
        const char* text;
        double expected;
    };
    // Leading white space is skipped, the longest number at the front is read and the rest
    // ignored, so "1e3x" gives 1000. "3,5" stops at the comma and gives 3, where the comma locale
    // would read 3.5. Text without a number gives 0.
    const Case cases[] = {
        {"1.5", 1.5},   {" 2.25abc", 2.25}, {"abc", 0.},  {"", 0.},
        {"-0.125", -0.125}, {"1e3x", 1000.}, {"3,5", 3.}, {"\t\n7", 7.},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Utf8TextView(c.text).toDouble(), c.expected);
    }
    EXPECT_EQ(Utf8TextView(static_cast<const char*>(nullptr)).toDouble(), 0.);
}

TEST(Utf8TextViewTest, ToIntegerReadsASigned64BitValue)
{
    struct Case {
        const char* text;
        int64_t expected;
    };
    const Case cases[] = {
        {"-12", -12}, {"a", 0}, {"  42 rest", 42}, {"9223372036854775807", INT64_MAX}, {"+7", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Utf8TextView(c.text).toInteger(), c.expected);
    }
}

std::vector<uint32_t> codePoints(const std::string& text)
{
    std::vector<uint32_t> result;
    forEachCodePoint(text.data(), text.data() + text.size(), [&](uint32_t c) {
        result.push_back(c);
        // Returning true keeps the walk going; false would end it at this code point.
        return true;
    });
    return result;
}

TEST(Utf8CodePointsTest, WalkerDecodesByTheLeadByteAndNeverReadsPastTheEnd)
{
    // The lead byte gives the length and top bits, and each following byte adds six more: C3 A9 is
    // 0xC0 + 0x29 = 0xE9. In the cut sequence below, E2 82 gives 0x2000 + 0x80 = 0x2080.
    EXPECT_EQ(codePoints("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"),
              (std::vector<uint32_t>{0x61, 0xE9, 0x20AC, 0x1F600}));
    // A sequence cut short by the end is decoded from the bytes present.
    EXPECT_EQ(codePoints("a\xE2\x82"), (std::vector<uint32_t>{0x61, 0x2080}));
    const std::string text = "ab c";
    const char* stop = forEachCodePoint(text.data(), text.data() + text.size(),
                                        [](uint32_t c) { return c != ' '; });
    // The returned pointer stands on the code point that was refused, here the space at offset 2,
    // not after it.
    EXPECT_EQ(stop - text.data(), 2);
}

TEST(Utf8CodePointsTest, TrimRemovesWhiteSpaceAtTheAskedEnds)
{
    struct Case {
        const char* text;
        uint8_t mode;
        const char* expected;
    };
    // Trimming has to go by code points, not bytes: U+00A0 takes two bytes and U+3000 three, and
    // each must go as a whole at either end.
    const Case cases[] = {
        {" \t\n ", TrimSettings::kBoth, ""},
        {" a b ", TrimSettings::kBoth, "a b"},
        {" a b ", TrimSettings::kLeft, "a b "},
        {" a b ", TrimSettings::kRight, " a b"},
        {"\xC2\xA0" "x" "\xE3\x80\x80", TrimSettings::kBoth, "x"},  // U+00A0, U+3000
        {"\xE3\x80\x80" "\xC3\xA9", TrimSettings::kBoth, "\xC3\xA9"}, // a non-space end stays
        {"", TrimSettings::kBoth, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Utf8Text trimmed = trim(Utf8Text(c.text), TrimSettings{c.mode, isUnicodeWhitespace});
        EXPECT_EQ(trimmed.getString(), c.expected);
    }
}

TEST(Utf8CodePointsTest, UnicodeWhitespaceIsExactlyTheListedCodePoints)
{
    // The set is the code's own, not Unicode's White_Space property: it takes in U+200B and U+FEFF
    // and leaves out U+2028. The second list probes values right beside the accepted ones, such as
    // 0x1FFF and 0x200C around 0x2000 to 0x200B.
    const uint32_t spaces[] = {0x09, 0x0A, 0x0D, 0x20, 0x85, 0xA0, 0x2000, 0x200B,
                               0x202F, 0x205F, 0x3000, 0xFEFF};
    for (uint32_t c : spaces)
        EXPECT_TRUE(isUnicodeWhitespace(c)) << std::hex << c;
    const uint32_t others[] = {0x08, 0x0E, 0x1F, 0x21, 0x84, 0x86, 0x1FFF, 0x200C, 0x2028, 0xFEFE};
    for (uint32_t c : others)
        EXPECT_FALSE(isUnicodeWhitespace(c)) << std::hex << c;
}

TEST(Utf8CodePointsTest, DuplicateCStringCopiesAndNullStaysNull)
{
    char* copy = duplicateCString("text");
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy, "text");
    // The copy belongs to the caller and goes back through this function, which accepts null as
    // well.
    releaseDuplicatedCString(copy);
    EXPECT_EQ(duplicateCString(nullptr), nullptr);
    releaseDuplicatedCString(nullptr);
}

} // namespace
} // namespace LYRGUI
