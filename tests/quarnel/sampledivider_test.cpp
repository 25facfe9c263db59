// Sample Divider's mapping between normalized values, dividers and texts.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "source/quarnel/sampledivider.h"

namespace Corvane::Lyr::Quarnel {
namespace {

// EXPECT rather than ASSERT, because a fatal assertion cannot return from a function that yields a
// value. Narrowing each char16_t is lossless for the digits expected here.
std::string text(double x)
{
    LYR3::String128 t{};
    EXPECT_EQ(formatSampleDivider(x, t), 0);
    std::string s;
    for (const char16_t* p = t; *p; ++p)
        s += char(*p);
    return s;
}

TEST(SampleDivider, TextsOfNormalizedValues)
{
    EXPECT_EQ(text(0.0), "1");
    // The divider is 1 plus 64 times the squared value: 0.5 gives 1 + 16 = 17, and 0.125 gives 1 +
    // 1 = 2.
    EXPECT_EQ(text(0.5), "17");
    EXPECT_EQ(text(1.0), "65");
    EXPECT_EQ(text(0.125), "2");
    EXPECT_EQ(text(-3.0), "65");  // -3 squared: beyond the end
    EXPECT_EQ(text(1e300), "65");
    EXPECT_EQ(text(std::nan("")), "1");
}

// Fractions are dropped before the inverse mapping, so 12.9 counts as 12 and gives sqrt(11/64).
// Leading blanks and trailing words are ignored, and results stay within 0 to 1.
TEST(SampleDivider, ParsesAndLimitsNumbers)
{
    struct Case { std::u16string text; double expected; };
    const Case cases[] = {
        {u"65", 1.0}, {u"100", 1.0}, {u"1", 0.0}, {u"0", 0.0}, {u"12.9", std::sqrt(11.0 / 64.0)},
        {u"17", 0.5}, {u"  5 samples", 0.25}, {u"-7", 0.0}, {u"1e10", 1.0}, {u"inf", 1.0},
        {u"-inf", 0.0}, {u"65.99", 1.0}, {u"2147483648", 1.0},
    };
    for (const Case& c : cases) {
        // Outside the valid range, so a parser that never writes its result cannot pass.
        double x = -1.0;
        EXPECT_EQ(parseSampleDivider(c.text.c_str(), x), 0) << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(x, c.expected) << std::string(c.text.begin(), c.text.end());
    }
}

TEST(SampleDivider, RefusesWhatIsNotANumber)
{
    for (const char16_t* t : {u"", u"abc", u"nan", u"1e400", u"-", u"."}) {
        // A refusal must leave the caller's value as it was. 1e400 overflows a double and is
        // refused, although a literal inf is accepted.
        double x = 0.3;
        EXPECT_EQ(parseSampleDivider(t, x), 1);
        EXPECT_EQ(x, 0.3);
    }
    double x = 0.3;
    EXPECT_EQ(parseSampleDivider(nullptr, x), 1);
    EXPECT_EQ(x, 0.3);
}

TEST(SampleDivider, EveryDividerSurvivesTheRoundTrip)
{
    for (int d = 1; d <= 65; ++d) {
        EXPECT_EQ(sampleDivider(sampleDividerNormalized(d)), d);
        EXPECT_EQ(text(sampleDividerNormalized(d)), std::to_string(d));
    }
    EXPECT_EQ(sampleDividerNormalized(0.0), 0.0);
    EXPECT_EQ(sampleDividerNormalized(-1e300), 0.0);
    EXPECT_EQ(sampleDividerNormalized(1e300), 1.0);
}

} // namespace
} // namespace Corvane::Lyr::Quarnel
