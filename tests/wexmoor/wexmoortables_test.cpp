// The constant tables Wexmoor's kernel reads: the five LFO waveforms (the first also the
// carrier) to five decimals, the square's tabled edges, and the note-value rates.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "framework/dsp/lfowavetables.h"
#include "framework/dsp/notevalues.h"

namespace {

using namespace Corvane::Lyr;
using namespace Corvane::Lyr::DSP;

// Rounding is done in double and only the result is narrowed to float, so it can be compared
// exactly with a table entry: 3599 / 3600 = 0.99972222 becomes 99972 / 1e5, then 0.99972f.
float fiveDecimals(double x) { return static_cast<float>(std::round(x * 1e5) / 1e5); }

TEST(WexmoorTables, FormulaTablesHoldTheirFormulaToFiveDecimals)
{
    struct Case {
        const char* name;
        const float* table;
        // Lambdas without captures convert to a plain function pointer, which lets one array hold
        // all four formulas.
        double (*formula)(int);
    };
    const Case cases[] = {
        {"sinus", kSinusTable, [](int i) { return (1.0 + std::cos(2.0 * std::numbers::pi * i / 3600.0)) / 2.0; }},
        {"saw pos.", kSawPosTable, [](int i) { return i / 3600.0; }},
        {"saw neg.", kSawNegTable, [](int i) { return 1.0 - i / 3600.0; }},
        {"triangle", kTriangleTable, [](int i) { return 1.0 - std::abs(1.0 - i / 1800.0); }},
    };
    // ASSERT ends the test at the first wrong entry, so the tables after it are not checked in
    // that run.
    for (const Case& c : cases)
        for (int i = 0; i < kLfoTableSize; ++i)
            ASSERT_EQ(c.table[i], fiveDecimals(c.formula(i))) << c.name << " entry " << i;
}

TEST(WexmoorTables, EdgeEntries)
{
    struct Row {
        const float* table;
        int index;
        float value;
    };
    // Literals worked out apart from the formulas. The last sinus entry is about 0.9999992, which
    // rounds to 1 at five decimals.
    const Row rows[] = {
        {kSinusTable, 0, 1.0f},         {kSinusTable, 1800, 0.0f},      {kSinusTable, 900, 0.5f},
        {kSinusTable, 3599, 1.0f},      {kSawPosTable, 0, 0.0f},        {kSawPosTable, 3599, 0.99972f},
        {kSawNegTable, 0, 1.0f},        {kSawNegTable, 3599, 0.00028f}, {kTriangleTable, 0, 0.0f},
        {kTriangleTable, 1800, 1.0f},   {kTriangleTable, 3599, 0.00056f},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.table[r.index], r.value) << r.index;
}

TEST(WexmoorTables, SquareHasTenEntryEdgesAndTheLateRise)
{
    // The product is taken in double and then narrowed: 0.1 * 3 is slightly above 0.3 but still
    // becomes 0.3f.
    auto tenth = [](int k) { return static_cast<float>(0.1 * k); };
    for (int i = 0; i < kLfoTableSize; ++i) {
        // Entry 0 and entries 1801 to 3591 keep this zero. The fall runs from 0.9 at 1792 to 0.1
        // at 1800, and the last rise starts with 0.1 at 3592.
        float expected = 0.0f;
        if (i >= 1 && i <= 9)
            expected = tenth(i);
        else if (i >= 10 && i <= 1791)
            expected = 1.0f;
        else if (i >= 1792 && i <= 1800)
            expected = tenth(1801 - i);
        else if (i >= 3592)
            expected = tenth(i - 3591);
        ASSERT_EQ(kSquareTable[i], expected) << i;
    }
    EXPECT_EQ(kSquareTable[3599], 0.8f);
}

TEST(WexmoorTables, EveryValueLiesInTheUnitRange)
{
    // A NaN entry fails too, since both comparisons are false for it.
    for (const float* t : {kSinusTable, kSquareTable, kSawPosTable, kSawNegTable, kTriangleTable})
        for (int i = 0; i < kLfoTableSize; ++i)
            ASSERT_TRUE(t[i] >= 0.0f && t[i] <= 1.0f) << i;
}

TEST(WexmoorTables, NoteValueRatesAreTheExactDoubles)
{
    // Three rows of six, each doubling along the row. The second is close to 1.5 times the first
    // but not equal, and the comparison is exact, so 0.375 would fail.
    const double expected[kNoteValueCount] = {
        0.25, 0.5, 1.0, 2.0, 4.0, 8.0,
        0.375000000009375, 0.75000000001875, 1.50000000015, 3.0000000003, 6.000000002399999, 12.000000004799999,
        1.0 / 6.0, 1.0 / 3.0, 2.0 / 3.0, 4.0 / 3.0, 8.0 / 3.0, 16.0 / 3.0};
    for (int i = 0; i < kNoteValueCount; ++i)
        EXPECT_EQ(kNoteValueRates[i], expected[i]) << i;
    // The nearest entry to 17 x speed, kept inside the table.
    EXPECT_EQ(noteValueRate(0.0), 0.25);
    EXPECT_EQ(noteValueRate(1.0), 16.0 / 3.0);
    EXPECT_EQ(noteValueRate(2.0 / 17.0), 1.0);
    // 17 x 0.5 is 8.5, so truncating would give 8.
    EXPECT_EQ(noteValueIndex(0.5), 9u); // 9 / 17 is nearer than 8 / 17
    EXPECT_EQ(noteValueIndex(-3.0), 0u);
    EXPECT_EQ(noteValueIndex(7.0), 17u);
    // NaN passes through ordinary comparisons as false, and converting it to an integer is
    // undefined, so it needs a set result.
    EXPECT_EQ(noteValueIndex(std::nan("")), 0u);
}

} // namespace
