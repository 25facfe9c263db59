// Attribute sets: the text form of every reader and writer, the first of duplicate
// keys, insertion-ordered pairs and the stream record.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "lyrgui/uidescription/cfilestream.h"
#include "lyrgui/uidescription/cmemorystream.h"
#include "lyrgui/uidescription/uiattributes.h"
#include "tests/uidescription/commalocale.h"
#include "tests/uidescription/uidtestplatform.h"

namespace LYRGUI::TestPlatform {
namespace {

// Start values that differ from each expected result, so a read that reports success without
// writing anything is noticed.
constexpr int32_t kUntouchedInt = 12345;
constexpr double kUntouchedDouble = -777.25;

// Only the exact lower-case words count. Other case, digits and surrounding spaces are refused.
TEST(UIAttributes, ReadBool)
{
    struct Case {
        const char* text;
        bool ok;
        bool value;
    };
    for (const Case& c : {Case{"true", true, true}, Case{"false", true, false}, Case{"True", false, false},
                          Case{"1", false, false}, Case{" true", false, false}, Case{"true ", false, false},
                          Case{"", false, false}}) {
        UIAttributes a;
        a.storeValue("b", c.text);
        // Both start values are tried because a failed read that wrote false would go unseen with
        // a start of false alone.
        for (bool start : {false, true}) {
            bool v = start;
            EXPECT_EQ(a.readBool("b", v), c.ok) << c.text;
            EXPECT_EQ(v, c.ok ? c.value : start) << c.text;
        }
    }
    UIAttributes a;
    bool v = true;
    EXPECT_FALSE(a.readBool("missing", v));
    a.storeBool("x", false);
    EXPECT_EQ(*a.findValue("x"), "false");
}

// Spaces are dropped wherever they stand, so " 1 2 " is 12. A sign after the digits is tolerated,
// as in "3-", but a lone or doubled one in front is not. Values outside 32 bits are refused and
// not cut: 4294967296 is 2^32, whose low 32 bits would read as 0.
TEST(UIAttributes, ReadInteger)
{
    struct Case {
        const char* text;
        bool ok;
        int32_t value;
    };
    const Case cases[] = {
        {"12", true, 12},           {"+7", true, 7},           {"-40", true, -40},
        {" 1 2 ", true, 12},        {"3-", true, 3},           {"2147483647", true, 2147483647},
        {"-2147483648", true, std::numeric_limits<int32_t>::min()},
        {"1.5", false, 0},          {"4294967296", false, 0},  {"2147483648", false, 0},
        {"", false, 0},             {"  ", false, 0},          {"-", false, 0},
        {"--3", false, 0},          {"0x10", false, 0},        {"12a", false, 0},
        {"\xc3\xa9", false, 0},     {"99999999999999999999999", false, 0},
    };
    for (const Case& c : cases) {
        UIAttributes a;
        a.storeValue("i", c.text);
        int32_t v = kUntouchedInt;
        EXPECT_EQ(a.readInteger("i", v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    UIAttributes a;
    a.storeInteger("i", -17);
    EXPECT_EQ(*a.findValue("i"), "-17");
}

// An exponent is accepted only after a point: "1.0e3" and "1.e2" are read, "1e3" is refused, and
// so is a capital E. The range ends differ: "1.0e-400" becomes 0, while "1.0e400" fails.
TEST(UIAttributes, ReadDouble)
{
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"1.0e3", true, 1000.},       {" -2 . 5", true, -2.5},  {"0.5", true, 0.5},
        {".25", true, 0.25},          {"1.5e-2", true, 0.015},  {"1.e2", true, 100.},
        {"3-", true, 3.},             {"-0", true, -0.},        {"1.0e-400", true, 0.},
        {"1e3", false, 0},            {"1,5", false, 0},        {"0x10", false, 0},
        {"", false, 0},               {"   ", false, 0},        {"1.5E3", false, 0},
        {"1.5.2", false, 0},          {".", false, 0},          {"1.5e", false, 0},
        {"1.0e400", false, 0},        {"-", false, 0},          {"inf", false, 0},
        {"nan", false, 0},
    };
    for (const Case& c : cases) {
        UIAttributes a;
        a.storeValue("d", c.text);
        double v = kUntouchedDouble;
        EXPECT_EQ(a.readDouble("d", v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
            // Since -0. == 0. holds, the value comparison alone would miss a lost sign.
            EXPECT_EQ(std::signbit(v), std::signbit(c.value)) << c.text;
        }
    }
}

// These helpers check characters and drop blanks without converting anything, so a text that
// passes may still be no number.
TEST(UIAttributes, NumberCharacterChecks)
{
    using Opt = std::optional<std::string>;
    EXPECT_EQ(UIAttributes::extractNumberText("1.5e3"), Opt("1.5e3"));
    EXPECT_EQ(UIAttributes::extractNumberText("2 . 5"), Opt("2.5"));
    EXPECT_EQ(UIAttributes::extractNumberText("1e3"), std::nullopt);
    EXPECT_EQ(UIAttributes::extractNumberText("1.5E3"), std::nullopt);
    EXPECT_EQ(UIAttributes::extractNumberText("1.5.2"), std::nullopt);
    // Blank text passes as an empty result, while empty text gives none. The integer and double
    // readers must fail on both.
    EXPECT_EQ(UIAttributes::extractNumberText(" \t"), Opt(""));
    EXPECT_EQ(UIAttributes::extractNumberText(""), std::nullopt);
    // A start at the end of the text leaves nothing to look at and gives no result, unlike an
    // explicit length of 0 further down.
    EXPECT_EQ(UIAttributes::extractNumberText("12", 2), std::nullopt);
    EXPECT_EQ(UIAttributes::extractNumberText("12", 1), Opt("2"));
    // The arguments are start and length: two characters from index 1 of "1234" are "23".
    EXPECT_EQ(UIAttributes::extractNumberText("1234", 1, 2), Opt("23"));
    EXPECT_EQ(UIAttributes::extractNumberText("1234", 1, 0), Opt(""));
    // The x lies outside the length of 1, so it is not looked at.
    EXPECT_EQ(UIAttributes::extractNumberText("1x", 0, 1), Opt("1"));
    EXPECT_EQ(UIAttributes::extractIntegerText("-1 2"), Opt("-12"));
    EXPECT_EQ(UIAttributes::extractIntegerText("1.5"), std::nullopt);
    // A byte above 0x7F is negative where char is signed, and must still be refused as no digit.
    EXPECT_EQ(UIAttributes::extractIntegerText("\x80"), std::nullopt);
}

// Precision counts significant digits, and trailing zeros are dropped. 1e6 needs seven digits, so
// at precision 6 it switches to an exponent. It is then written "1.0e+06", with a point, because
// the readers refuse an e that has no point before it.
TEST(UIAttributes, DoubleText)
{
    struct Case {
        double value;
        int precision;
        const char* text;
    };
    const Case cases[] = {
        {0.5, 40, "0.5"},
        {1.0, 40, "1"},
        {100.0, 40, "100"},
        {2.0, 40, "2"},
        {0.1, 40, "0.1000000000000000055511151231257827021182"},
        {1e-5, 40, "1.000000000000000081803053914031309545862e-05"},
        {0.1, 6, "0.1"},
        {1. / 3., 6, "0.333333"},
        {1e6, 6, "1.0e+06"},
        {1e6, 5, "1.0e+06"},
        {123456., 5, "1.2346e+05"},
        {1e-5, 6, "1.0e-05"},
        {-0., 6, "-0"},
        {10, 6, "10"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UIAttributes::doubleToText(c.value, c.precision), c.text) << c.text;
    UIAttributes a;
    a.storeDouble("d", 0.1);
    // Stored doubles use 40 digits, which is why 0.1 shows the digits of its binary value and
    // reads back as exactly the same double.
    EXPECT_EQ(*a.findValue("d"), "0.1000000000000000055511151231257827021182");
    double v = 0;
    ASSERT_TRUE(a.readDouble("d", v));
    EXPECT_EQ(v, 0.1);
    a.storeDouble("d", 2.0);
    EXPECT_EQ(*a.findValue("d"), "2");
}

std::vector<double> roundTripValues()
{
    // Includes both zeros and values below the smallest normal double, which must read back as
    // numbers and not count as out of range.
    std::vector<double> values{0., -0., 0.1, 1. / 3., -123.456, 2.5e-320,
                               std::numeric_limits<double>::denorm_min(),
                               std::numeric_limits<double>::min(), 12345678.9};
    // Steps through the exponents from -300 to 295 in both signs, so both very small and very
    // large exponent forms occur.
    for (int e = -300; e <= 300; e += 7) {
        values.push_back(std::pow(10., e));
        values.push_back(-std::pow(10., e));
    }
    return values;
}

TEST(UIAttributes, StoredDoublesReadBackUnderACommaLocale)
{
    // Holds for the whole test. A conversion that followed the locale would write "0,1", and that
    // comma would also be taken for the separator in a point.
    CommaLocale comma;
    for (int precision : {5, 6, 40}) {
        for (double d : roundTripValues()) {
            const std::string text = UIAttributes::doubleToText(d, precision);
            EXPECT_EQ(text.find(','), std::string::npos) << text;
            double back = kUntouchedDouble;
            ASSERT_TRUE(UIAttributes::textToDouble(text, back)) << text << " @" << precision;
            // Few digits lose part of the value, so only the text has to be stable: 12345678.9 at
            // precision 5 is "1.2346e+07", reads back as 12346000 and gives the same text again.
            EXPECT_EQ(UIAttributes::doubleToText(back, precision), text);
            if (precision == 40) {
                uint64_t a = 0, b = 0;
                // Compares the bits and not the values, so -0 and 0 count as different.
                std::memcpy(&a, &d, 8);
                std::memcpy(&b, &back, 8);
                EXPECT_EQ(a, b) << text;
            }
            CPoint p;
            ASSERT_TRUE(UIAttributes::textToPoint(UIAttributes::pointToText(CPoint(d, 1.5)), p)) << text;
        }
    }
    EXPECT_EQ(UIAttributes::pointToText(CPoint(10, 20.5)), "10, 20.5");
}

// Needs exactly two numbers with one comma between them, each under the same rules as a single
// double, so "1e2, 1" fails for its missing point.
TEST(UIAttributes, ReadPoint)
{
    struct Case {
        const char* text;
        bool ok;
        CPoint value;
    };
    const Case cases[] = {
        {"10,20.5", true, {10, 20.5}}, {" 10 , 20.5 ", true, {10, 20.5}}, {"-1.5e1, +2", true, {-15, 2}},
        {"10", false, {}},             {"10,20,30", false, {}},          {"10,", false, {}},
        {"1;2", false, {}},            {"", false, {}},                  {",5", false, {}},
        {"1.0e400, 1", false, {}},     {"+, 1", false, {}},              {"., 1", false, {}},
        {"1, e", false, {}},           {"1e2, 1", false, {}},
    };
    for (const Case& c : cases) {
        UIAttributes a;
        a.storeValue("p", c.text);
        CPoint p(-3, -4);
        EXPECT_EQ(a.readPoint("p", p), c.ok) << c.text;
        // A failure must leave both coordinates alone. "1, e" is the telling case: its first
        // number is fine, yet x must still be -3.
        EXPECT_EQ(p, c.ok ? c.value : CPoint(-3, -4)) << c.text;
    }
    UIAttributes a;
    a.storePoint("p", CPoint(10, 20.5));
    EXPECT_EQ(*a.findValue("p"), "10, 20.5");
}

// Needs four numbers. "1,,2,3" has the right number of commas, but an empty second part is not
// taken as 0.
TEST(UIAttributes, ReadRect)
{
    struct Case {
        const char* text;
        bool ok;
        CRect value;
    };
    const Case cases[] = {
        {"1, 2, 30, 40", true, {1, 2, 30, 40}}, {"0,0,100,50", true, {0, 0, 100, 50}},
        {"1,2,3", false, {}},                  {"0, 0, 100", false, {}},
        {"1,2,3,4,5", false, {}},              {"1,,2,3", false, {}},
        {"1,2,3,", false, {}},                 {"1,2,3,x", false, {}},
    };
    for (const Case& c : cases) {
        UIAttributes a;
        a.storeValue("r", c.text);
        CRect r(9, 9, 9, 9);
        EXPECT_EQ(a.readRect("r", r), c.ok) << c.text;
        EXPECT_EQ(r, c.ok ? c.value : CRect(9, 9, 9, 9)) << c.text;
    }
    UIAttributes a;
    a.storeRect("r", CRect(1, 2, 30, 40));
    EXPECT_EQ(*a.findValue("r"), "1, 2, 30, 40");
}

// Splits at commas and keeps spaces, so " Helvetica" starts with one. An empty item is kept at the
// front or in the middle but not after the last comma: "a," gives one item and "," gives a single
// empty one.
TEST(UIAttributes, StringLists)
{
    using List = UIAttributes::StringList;
    struct Case {
        const char* text;
        List items;
    };
    const Case cases[] = {
        {"", {}},
        {"a,b", {"a", "b"}},
        {"a,", {"a"}},
        {",a", {"", "a"}},
        {"a,,b", {"a", "", "b"}},
        {",", {""}},
        {"Arial, Helvetica", {"Arial", " Helvetica"}},
    };
    for (const Case& c : cases) {
        UIAttributes a;
        a.storeValue("l", c.text);
        // The list starts filled, which shows that reading appends and does not replace.
        List list{"first"};
        EXPECT_TRUE(a.readStringList("l", list)) << c.text;
        List expected{"first"};
        expected.insert(expected.end(), c.items.begin(), c.items.end());
        EXPECT_EQ(list, expected) << c.text;
    }
    EXPECT_EQ(UIAttributes::stringListToText({"a", "b"}), "a,b");
    // This text reads back as {"a"}, so an empty last item does not survive a round trip.
    EXPECT_EQ(UIAttributes::stringListToText({"a", ""}), "a,");
    EXPECT_EQ(UIAttributes::stringListToText({}), "");
    UIAttributes a;
    List list;
    EXPECT_FALSE(a.readStringList("missing", list));
}

// The list is read in pairs up to the first null. Here "stop" has a null in place of its value, so
// it is not stored, and the pair behind it is never reached. That leaves name and x.
TEST(UIAttributes, KeyValueListKeepsTheFirstOfEqualKeys)
{
    const char* list[] = {"name", "a", "x", "1", "name", "b", "stop", nullptr, "after", "2", nullptr};
    UIAttributes a(list);
    EXPECT_EQ(a.size(), 2u);
    EXPECT_EQ(*a.findValue("name"), "a");
    EXPECT_FALSE(a.containsKey("after"));
    // The cast gives the null pointer the list type and so selects that constructor, for which a
    // null list means an empty set.
    UIAttributes none(static_cast<const char* const*>(nullptr));
    EXPECT_TRUE(none.empty());
}

TEST(UIAttributes, PlainAccess)
{
    UIAttributes a;
    a.storeValue("k", "");
    EXPECT_TRUE(a.containsKey("k"));
    EXPECT_FALSE(a.containsKey("K"));
    a.storeValue("k", "v");
    // Callers may hold on to this pointer: the 100 keys added below must not move the value it
    // points to.
    const std::string* value = a.findValue("k");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(*value, "v");
    for (int i = 0; i < 100; ++i)
        a.storeInteger("n" + std::to_string(i), i);
    EXPECT_EQ(value, a.findValue("k"));
    // A value given as a view of the set's own text.
    a.storeValue("copy", *a.findValue("k"));
    // Source and target are the same string here, so the old text must not be cleared before it
    // has been copied.
    a.storeValue("k", *a.findValue("k"));
    EXPECT_EQ(*a.findValue("copy"), "v");
    a.removeValue("absent");
    a.removeValue("k");
    EXPECT_EQ(a.findValue("k"), nullptr);
    UIAttributes copy(a);
    a.removeAll();
    EXPECT_TRUE(a.empty());
    // The 100 numbered keys and "copy" remain, since "k" was removed before the copy was made.
    // Emptying the source leaves the copy untouched.
    EXPECT_EQ(copy.size(), 101u);
    // The copy is an object of its own and starts with one reference, whatever the source's count
    // is.
    EXPECT_EQ(copy.getReferenceCount(), 1);
}

std::vector<uint8_t> recordOf(const UIAttributes& a, bool binary, StreamByteOrder order)
{
    CMemoryStream s(0u, 64, binary, order);
    EXPECT_TRUE(a.writeToStream(s));
    // The bytes are copied out because the stream, and its buffer with it, ends with this
    // function.
    return std::vector<uint8_t>(s.getBuffer(), s.getBuffer() + s.getSize());
}

// Comparing a second record with the first checks the order of the pairs too, which a lookup by
// key would not show.
TEST(UIAttributes, StreamRecordRoundTripsByteForByte)
{
    UIAttributes a;
    a.storeValue("name", "Knob");
    a.storeRect("size", CRect(0, 0, 30, 40));
    a.storeDouble("d", 0.1);
    a.storeValue("empty", "");
    for (StreamByteOrder order : {LittleEndianByteOrder, BigEndianByteOrder}) {
        const auto first = recordOf(a, true, order);
        CMemoryStream in(first.data(), static_cast<uint32_t>(first.size()), true, order);
        UIAttributes back;
        ASSERT_TRUE(back.readFromStream(in));
        EXPECT_EQ(back.size(), a.size());
        EXPECT_EQ(recordOf(back, true, order), first);
    }
    // Texts of a file stream end with a zero byte.
    TemporaryFolder folder;
    const std::string path = folder.file("set.bin"), again = folder.file("again.bin");
    constexpr int32_t kWrite =
        CFileStream::kWriteMode | CFileStream::kTruncateMode | CFileStream::kNullTerminatedStrings;
    {
        // The stream lives in a block of its own, so it is gone before the same file is opened for
        // reading.
        CFileStream out;
        ASSERT_TRUE(out.openFile(path.c_str(), kWrite));
        ASSERT_TRUE(a.writeToStream(out));
    }
    UIAttributes back;
    {
        CFileStream in;
        ASSERT_TRUE(in.openFile(path.c_str(), CFileStream::kReadMode));
        ASSERT_TRUE(back.readFromStream(in));
        CFileStream out;
        ASSERT_TRUE(out.openFile(again.c_str(), kWrite));
        ASSERT_TRUE(back.writeToStream(out));
    }
    EXPECT_EQ(readFile(again), readFile(path));
    const auto record = recordOf(a, true, LittleEndianByteOrder);
    // The record starts with four marker bytes, followed by the number of pairs as a 32-bit
    // integer, here 4 with its low byte first.
    EXPECT_EQ(std::vector<uint8_t>(record.begin(), record.begin() + 8),
              (std::vector<uint8_t>{0x54, 0x41, 0x49, 0x55, 4, 0, 0, 0}));
}

// Pairs are stored as they are read, so a record that breaks off reports failure but keeps the
// pairs completed before that point.
TEST(UIAttributes, StreamRecordFailuresKeepWhatWasRead)
{
    UIAttributes a;
    a.storeValue("a", "1");
    a.storeValue("b", "2");
    auto record = recordOf(a, true, LittleEndianByteOrder);
    // Cut inside the second pair.
    CMemoryStream cut(record.data(), static_cast<uint32_t>(record.size() - 2), true);
    UIAttributes back;
    EXPECT_FALSE(back.readFromStream(cut));
    EXPECT_EQ(back.size(), 1u);

    // Changing one bit of the marker makes the record foreign, and nothing may be read from it.
    record[0] ^= 1;
    CMemoryStream wrongMagic(record.data(), static_cast<uint32_t>(record.size()), true);
    UIAttributes none;
    EXPECT_FALSE(none.readFromStream(wrongMagic));
    EXPECT_TRUE(none.empty());

    // A hostile count over a text-form stream ends with the data.
    const uint8_t hostile[] = {0x54, 0x41, 0x49, 0x55, 0xFF, 0xFF, 0xFF, 0xFF, 'k', 0, 'v', 0};
    // The count claims 4,294,967,295 pairs and the data holds one. Reading must stop at the end of
    // the data, with k stored, and must not rely on the count.
    CMemoryStream text(hostile, sizeof hostile, false);
    UIAttributes some;
    EXPECT_FALSE(some.readFromStream(text));
    EXPECT_EQ(some.size(), 1u);
}

} // namespace
} // namespace LYRGUI::TestPlatform
