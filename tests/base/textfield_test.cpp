/*
 * Checks the copies of UTF-8 and UTF-16 text into fixed-size fields, where one unit is kept for
 * the terminator. The strict copies refuse a text that is too long and leave the field alone,
 * while the others cut it to fit. Each UTF-16 field is filled with a marker beforehand, so a write
 * past the terminator or the end shows up.
 */
#include "framework/base/textfield.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace LYR3;

namespace {

// Not zero, so an unwritten unit cannot pass for a terminator.
constexpr char16_t kMark = 0x7777;

struct Field {
    char16_t units[130];
    Field() { std::fill(std::begin(units), std::end(units), kMark); }
    // Units 128 and 129 stand for whatever lies after a 128-unit field.
    bool guardIntact() const { return units[128] == kMark && units[129] == kMark; }
    // The search stops at unit 128, so a field without a terminator yields 128 units instead of a
    // read past the end.
    std::u16string text() const { return std::u16string(units, std::find(units, units + 128, u'\0')); }
    bool terminatedWithin(size_t n) const { return std::find(units, units + n, u'\0') != units + n; }
};

std::string repeat(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i)
        r += s;
    return r;
}

// The limit counts UTF-16 units, not bytes or characters: 63 astral characters and one letter give
// 63 * 2 + 1 = 127 and fit, while 64 give 128 and do not.
TEST(TextField, String128StoresUpTo127UnitsAndRefusesLongerText) {
    struct Case {
        std::string text;
        bool stored;
        size_t units;
    };
    const Case cases[] = {
        {"", true, 0},
        {repeat("a", 127), true, 127},
        {repeat("a", 128), false, 0},
        {repeat("\xE2\x82\xAC", 100), true, 100},   // 300 bytes, 100 units
        {repeat("\xE2\x82\xAC", 127), true, 127},
        {repeat("\xE2\x82\xAC", 128), false, 0},
        {repeat("\xF0\x9F\x8E\xB5", 63) + "a", true, 127}, // astral: two units each
        {repeat("\xF0\x9F\x8E\xB5", 64), false, 0},
        {"bad\xC3", false, 0},
    };
    for (const auto& c : cases) {
        Field f;
        // An earlier text is stored first, so that a refused copy can be seen to leave it whole.
        ASSERT_TRUE(copyToString128("Earlier title", f.units));
        const std::u16string before = f.text();
        EXPECT_EQ(copyToString128(c.text, f.units), c.stored) << c.text.size();
        if (c.stored) {
            EXPECT_EQ(f.text().size(), c.units);
        } else {
            EXPECT_EQ(f.text(), before); // unchanged, still terminated
        }
        // Checked on its own, because text() also returns when no terminator is found.
        EXPECT_TRUE(f.terminatedWithin(128));
        EXPECT_TRUE(f.guardIntact());
    }
}

TEST(TextField, String64StoresUpTo63Units) {
    Field f;
    EXPECT_TRUE(copyToString64(repeat("b", 63), f.units, 64));
    EXPECT_EQ(f.text().size(), 63u);
    EXPECT_EQ(f.units[64], kMark); // beyond the terminator nothing is written
    EXPECT_FALSE(copyToString64(repeat("c", 64), f.units, 64));
    EXPECT_EQ(f.text(), std::u16string(63, u'b'));
}

TEST(TextField, Utf16CopyIsAlwaysTerminatedWithinTheField) {
    const std::u16string longText(200, u'x');
    Field f;
    copyUtf16To128(longText.data(), longText.size(), f.units);
    EXPECT_EQ(f.text(), std::u16string(127, u'x'));
    EXPECT_TRUE(f.guardIntact());

    Field g;
    copyUtf16To128(u"short", 5, g.units);
    EXPECT_EQ(g.text(), u"short");
    // Five letters and the terminator take units 0 to 5, so unit 6 must still hold the marker.
    EXPECT_EQ(g.units[6], kMark);
}

TEST(TextField, TruncatingCopyCutsTo127UnitsAndKeepsPairsWhole) {
    Field f;
    EXPECT_TRUE(copyToStringTruncated(repeat("q", 200), f.units, 128));
    EXPECT_EQ(f.text(), std::u16string(127, u'q'));
    EXPECT_TRUE(f.guardIntact());

    // 126 ASCII units, then an astral character whose pair would straddle the cut.
    Field g;
    // 126 + 2 units exceed the 127 available, so the whole pair is dropped and 126 units remain.
    EXPECT_TRUE(copyToStringTruncated(repeat("q", 126) + "\xF0\x9F\x8E\xB5", g.units, 128));
    EXPECT_EQ(g.text(), std::u16string(126, u'q'));

    Field h;
    EXPECT_TRUE(copyToStringTruncated("\xE2\x82\xAC", h.units, 128));
    EXPECT_EQ(h.text(), u"\u20AC");
    // Truncation forgives length only: malformed UTF-8 is still refused, and the euro sign stays
    // in the field.
    EXPECT_FALSE(copyToStringTruncated("\xFF", h.units, 128));
    EXPECT_EQ(h.text(), u"\u20AC");
}

TEST(TextField, EightBitFieldHoldsSizeMinusOneBytes) {
    char field[8];
    std::fill(std::begin(field), std::end(field), 'Z');
    EXPECT_TRUE(copyToField8("1234567", field, sizeof field));
    EXPECT_STREQ(field, "1234567");
    EXPECT_FALSE(copyToField8("12345678", field, sizeof field));
    EXPECT_STREQ(field, "1234567");
}

} // namespace
