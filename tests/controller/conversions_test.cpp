// The five conversion families through a parameter's four functions.
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "framework/base/funknown.h"
#include "framework/controller/parameter.h"

using namespace LYR3;
using LYR3::Controller::Parameter;
using LYR3::Controller::PowerTaper;

namespace {

constexpr int32_t kOk = kResultOk;
constexpr int32_t kFail = kResultFalse;

// The value's text, or "<fail>" when the function refuses.
std::u16string text(const Parameter& p, double x) {
    // String128 holds 128 UTF-16 units, so 127 units of text plus the terminator.
    String128 out;
    // The fill makes stale content visible: a conversion that reported success without writing
    // would return a run of # characters and not match any table entry.
    std::fill(std::begin(out), std::end(out), u'#');
    // A terminator in the last unit bounds the read below, even if the conversion wrote no zero of
    // its own.
    out[127] = 0;
    if (p.toString(x, out) != kOk)
        return u"<fail>";
    return out;
}

struct Parsed {
    int32_t result;
    double value;
};

Parsed parse(const Parameter& p, const std::u16string& s) {
    // The start value is one that no table expects. A refused parse has to leave it alone, and
    // tests that look only at the value still notice a refusal because of it.
    double x = -123.0;
    const int32_t r = p.fromString(s.c_str(), x);
    return {r, x};
}

Parameter range(double min, double max, int32_t precision) {
    Parameter p;
    p.makeRange(min, max, precision);
    return p;
}

TEST(ContinuousConversion, PlainAndNormalized) {
    // The range maps linearly: 0.5 * 24 gives 12, and 6 / 24 gives 0.25. A step count of 0 means
    // continuous.
    const Parameter p = range(0, 24, 1);
    EXPECT_DOUBLE_EQ(p.toPlain(0.5), 12.0);
    EXPECT_DOUBLE_EQ(p.toNormalized(6.0), 0.25);
    EXPECT_EQ(p.stepCount(), 0);
}

TEST(ContinuousConversion, TextTable) {
    struct Case {
        double min, max;
        int32_t precision;
        double x;
        std::u16string expected;
    };
    // The plain value is min + x * (max - min), rounded to the precision: 0.256 of 0..100 is 25.6,
    // printed as 26 with no decimals, and 0 of -10..10 is -10.0.
    const Case cases[] = {
        {0, 24, 1, 0.5, u"12.0"},   {0, 100, 0, 0.256, u"26"},   {0, 100, 0, 1.0, u"100"},
        {0, 24, 1, 0.0, u"0.0"},    {0, 100, 2, 0.12345, u"12.35"}, {-10, 10, 1, 0.0, u"-10.0"},
        {0, 1e200, 0, 1.0, u"<fail>"}, // 201 digits do not fit 127 units: failure, not the old text
    };
    for (const Case& c : cases) {
        const Parameter p = range(c.min, c.max, c.precision);
        EXPECT_EQ(text(p, c.x), c.expected) << c.x;
    }
}

TEST(ContinuousConversion, ParseTable) {
    struct Case {
        double min, max;
        std::u16string in;
        int32_t result;
        double x; // when accepted
    };
    // Leading blanks and a plus sign are skipped and reading stops at the first unit that does not
    // belong to the number, so "  42xyz" gives 42, "12,5" gives 12, and "0x-5" gives the 0 before
    // the x. "0x32" is hexadecimal 50. Values outside the range are refused, not limited, while
    // the upper end 100 itself is accepted. Overflow (1e999) and results below the smallest normal
    // double (4.9e-324) fail too; 2.2250738585072014e-308 is the smallest normal one and passes,
    // landing at the middle of the symmetric range.
    const Case cases[] = {
        {0, 24, u"6", kOk, 0.25},         {0, 100, u"  42xyz", kOk, 0.42}, {0, 100, u"150", kFail, 0},
        {0, 100, u"-1", kFail, 0},        {0, 100, u"", kFail, 0},         {0, 100, u"xyz", kFail, 0},
        {0, 100, u"+50", kOk, 0.5},       {0, 100, u"5e1", kOk, 0.5},      {0, 100, u"\t 0x32", kOk, 0.5},
        {0, 100, u"1e999", kFail, 0},     {0, 100, u"nan", kFail, 0},      {0, 100, u"inf", kFail, 0},
        {0, 100, u"--5", kFail, 0},       {0, 100, u"100", kOk, 1.0},      {0, 100, u"12,5", kOk, 0.12},
        {0, 100, u".5", kOk, 0.005},      {0, 100, u"0x-5", kOk, 0.0},     {0, 100, u"0xz", kOk, 0.0},      {-1e300, 1e300, u"1e-999", kFail, 0},
        {-1e300, 1e300, u"4.9e-324", kFail, 0}, {-1e300, 1e300, u"-0x1p-1070", kFail, 0},
        {-1e300, 1e300, u"2.2250738585072014e-308", kOk, 0.5},
    };
    for (const Case& c : cases) {
        const Parameter p = range(c.min, c.max, 1);
        const Parsed r = parse(p, c.in);
        EXPECT_EQ(r.result, c.result) << std::string(c.in.begin(), c.in.end());
        // The x column has meaning only for accepted rows; refused rows check the start value set
        // in parse instead.
        if (c.result == kOk) {
            EXPECT_NEAR(r.value, c.x, 1e-12) << std::string(c.in.begin(), c.in.end());
        } else {
            EXPECT_EQ(r.value, -123.0) << "out must stay untouched";
        }
    }
}

TEST(ContinuousConversion, MalformedOrMissingTextFails) {
    const Parameter p = range(0, 100, 0);
    // 0xD800 is the first half of a surrogate pair and u'2' cannot complete it. The whole text is
    // refused although it begins with a readable 4.
    const char16_t loneSurrogate[] = {u'4', 0xD800, u'2', 0};
    double x = -1;
    EXPECT_EQ(p.fromString(loneSurrogate, x), kFail);
    EXPECT_EQ(p.fromString(nullptr, x), kFail);
    EXPECT_EQ(x, -1);
}

// The first argument counts the values, not the steps, and the second is the plain value at
// normalized 0. So stepped(16, 1) covers 1 to 16 in 15 steps.
Parameter stepped(int32_t count, int32_t offset) {
    Parameter p;
    p.makeStepped(count, offset);
    return p;
}

TEST(SteppedConversion, Table) {
    const Parameter p = stepped(16, 1);
    EXPECT_EQ(p.stepCount(), 15);
    struct Case {
        double x;
        double plain;
        std::u16string text;
    };
    // The rows agree with min(15, floor(x * 16)) + 1: 0.5 gives 8 + 1 = 9, and 1.0 gives 16,
    // limited to 15, so 16. The huge 1e300 must end at the top step as well, although it does not
    // fit an int32_t.
    const Case cases[] = {{1.0, 16, u"16"}, {0.5, 9, u"9"}, {0.0, 1, u"1"}, {0.999, 16, u"16"}, {1e300, 16, u"16"}};
    for (const Case& c : cases) {
        EXPECT_EQ(p.toPlain(c.x), c.plain) << c.x;
        EXPECT_EQ(text(p, c.x), c.text) << c.x;
    }
    // The offset comes off before the division: (8 - 1) / 15.
    EXPECT_DOUBLE_EQ(p.toNormalized(8), 7.0 / 15.0);
    const Parameter negative = stepped(4, -10);
    EXPECT_EQ(text(negative, 0.0), u"-10");
}

TEST(SteppedConversion, ParseTable) {
    const Parameter p = stepped(16, 1);
    struct Case {
        std::u16string in;
        int32_t result;
        double x;
    };
    // Fractions are cut, not rounded: 8.9 becomes 8, hence 7/15. 0 and 17 lie just outside 1..16,
    // and the last two rows do not fit an int32_t, so they must fail instead of wrapping into the
    // range.
    const Case cases[] = {{u"0", kFail, 0},        {u"17", kFail, 0},         {u"16", kOk, 1.0},
                          {u"8.9", kOk, 7.0 / 15}, {u" +1", kOk, 0.0},        {u"", kFail, 0},
                          {u"x", kFail, 0},        {u"99999999999", kFail, 0}, {u"-2147483649", kFail, 0}};
    for (const Case& c : cases) {
        const Parsed r = parse(p, c.in);
        EXPECT_EQ(r.result, c.result) << std::string(c.in.begin(), c.in.end());
        if (c.result == kOk) {
            EXPECT_DOUBLE_EQ(r.value, c.x);
        }
    }
}

Parameter list(std::vector<std::string> texts) {
    Parameter p;
    p.makeStringList(texts);
    return p;
}

TEST(ListConversion, Table) {
    // Four entries make three steps, so entry i sits at i / 3 and "II" parses to 1/3. In the other
    // direction 0.74 selects index 2.
    const Parameter p = list({"I", "II", "III", "IV"});
    EXPECT_EQ(p.stepCount(), 3);
    EXPECT_TRUE(p.flagBit3());
    EXPECT_EQ(text(p, 1.0), u"IV");
    EXPECT_EQ(text(p, 0.3), u"II");
    EXPECT_EQ(text(p, 0.0), u"I");
    // A negative value has no entry, so the text is refused instead of falling back to the first
    // one.
    EXPECT_EQ(text(p, -0.5), u"<fail>");
    EXPECT_EQ(p.toPlain(0.74), 2.0);
    EXPECT_DOUBLE_EQ(p.toNormalized(1), 1.0 / 3.0);

    // Entries match exactly: a difference in case or one trailing blank is enough to fail.
    EXPECT_EQ(parse(p, u"ii").result, kFail);
    EXPECT_EQ(parse(p, u"III ").result, kFail);
    // Only the value is checked here; a refusal would leave -123 and fail the comparison as well.
    EXPECT_EQ(parse(p, u"II").value, 1.0 / 3.0);
    const Parsed three = parse(p, u"III");
    EXPECT_EQ(three.result, kOk);
    EXPECT_DOUBLE_EQ(three.value, 2.0 / 3.0);
}

TEST(ListConversion, LongEntryIsCutTo127Units) {
    // 200 characters exceed the 127 units that the output can show. A list entry is cut in that
    // case, while a number or an on/off text that is too long makes the conversion fail.
    const std::string longText(200, 'a');
    const Parameter p = list({"short", longText});
    EXPECT_EQ(text(p, 1.0), std::u16string(127, u'a'));
    // The stored entry is whole: only the full text matches.
    EXPECT_EQ(parse(p, std::u16string(200, u'a')).result, kOk);
    EXPECT_EQ(parse(p, std::u16string(127, u'a')).result, kFail);
}

TEST(ListConversion, MakeListKeepsValueAndFlags) {
    Parameter p;
    // The default is set first to show that makeList does not copy it into the current value,
    // which stays at 0, as makeRange would. It also leaves flag bit 3 off, which makeStringList
    // turns on.
    p.setDefaultNormalizedValue(1.0);
    p.makeList({"a", "b"});
    EXPECT_EQ(p.normalizedValue(), 0.0);
    EXPECT_FALSE(p.flagBit3());
    EXPECT_EQ(p.stepCount(), 1);
}

TEST(OnOffConversion, Table) {
    Parameter p;
    p.makeOnOff("off", "on");
    EXPECT_EQ(p.stepCount(), 1);
    // The switch point 0.5 itself belongs to "on", for the text and for the plain value alike.
    EXPECT_EQ(text(p, 0.49), u"off");
    EXPECT_EQ(text(p, 0.5), u"on");
    EXPECT_EQ(text(p, 1.0), u"on");
    EXPECT_EQ(p.toPlain(0.49), 0.0);
    EXPECT_EQ(p.toPlain(0.5), 1.0);
    EXPECT_EQ(p.toNormalized(1.0), 1.0);
    EXPECT_EQ(parse(p, u"On").result, kFail);
    EXPECT_EQ(parse(p, u"on").value, 1.0);
    EXPECT_EQ(parse(p, u"off").value, 0.0);
    EXPECT_EQ(parse(p, u"").result, kFail);
}

TEST(OnOffConversion, TextTooLongForTheFieldFails) {
    Parameter p;
    // 128 characters and a terminator need 129 units, one more than the field has.
    p.makeOnOff("off", std::string(128, 'x'));
    EXPECT_EQ(text(p, 1.0), u"<fail>");
}

TEST(PowerTaperConversion, Table) {
    // plain = 2 (x - 0)^2 + 1, normalized = sqrt((p - 1) / 2)
    const PowerTaper taper{2.0, 0.5, 1.0, 1.0, 0.0, 0.0, 2.0, 0.5, 1.0, 3.0};
    // The taper is declared before the parameter that gets its address, so it outlives it.
    Parameter p;
    p.setStepCountValue(0);
    p.makePowerTaper(&taper, 2);
    // 2 * 0.25 + 1 = 1.5, and back: sqrt(0.5 / 2) = 0.5.
    EXPECT_DOUBLE_EQ(p.toPlain(0.5), 1.5);
    EXPECT_DOUBLE_EQ(p.toNormalized(1.5), 0.5);
    EXPECT_EQ(text(p, 0.5), u"1.50");
    EXPECT_EQ(text(p, 1.0), u"3.00");
    const Parsed r = parse(p, u"1.5");
    EXPECT_EQ(r.result, kOk);
    EXPECT_DOUBLE_EQ(r.value, 0.5);
    // Normalized 0..1 covers plain 1..3, so both 3.5 and 0.5 are out of range and refused.
    EXPECT_EQ(parse(p, u"3.5").result, kFail);
    EXPECT_EQ(parse(p, u"0.5").result, kFail);
}

TEST(Conversions, NonFiniteInputsNeverCrash) {
    // 1e308 is finite, but multiplied by a range of 100 it overflows to infinity, so it tests the
    // arithmetic as well as the input. The loop discards the results: the calls only have to
    // return.
    const double odd[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(), 1e308, -1e308};
    const Parameter ps[] = {range(0, 100, 1), stepped(16, 1), list({"a", "b"})};
    for (const Parameter& p : ps) {
        for (double x : odd) {
            (void)p.toPlain(x);
            (void)text(p, x);
        }
    }
    Parameter onoff;
    onoff.makeOnOff("off", "on");
    // Comparisons with NaN are false, so a test such as x >= 0.5 does not hold and the text is
    // "off".
    EXPECT_EQ(text(onoff, std::numeric_limits<double>::quiet_NaN()), u"off");
}

} // namespace
