// The crackle table's shape: length, silences and clicks, where the crackle begins and
// ends, and how its values spread.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "source/sulvadra/crackletable.h"

namespace Corvane::Lyr::Sulvadra {
namespace {

struct Shape {
    int32_t zeros = 0;
    std::vector<int32_t> runs;   // lengths of the clicks
    std::vector<int32_t> gaps;   // silences between clicks
    int32_t first = -1, last = -1;
};

// Walks the table once, closing a run at the next zero and a gap at the next click. The silence
// before the first click and after the last counts in zeros but not in gaps. For 0 0 5 -3 0 7 the
// result is zeros 3, runs 2 and 1, gaps 1, first 2 and last 5.
Shape shapeOf(const int8_t* t, int32_t n)
{
    Shape s;
    int32_t run = 0, gap = 0;
    for (int32_t i = 0; i < n; ++i) {
        if (t[i] == 0) {
            ++s.zeros;
            if (run) {
                s.runs.push_back(run);
                run = 0;
            }
            ++gap;
            continue;
        }
        if (s.first < 0)
            s.first = i;
        else if (gap)
            s.gaps.push_back(gap);
        gap = 0;
        s.last = i;
        ++run;
    }
    // A click that reaches the end of the table has no zero after it to close it.
    if (run)
        s.runs.push_back(run);
    return s;
}

TEST(CrackleTable, IsMostlySilenceWithShortClicks)
{
    const Shape s = shapeOf(kCrackleTable, kCrackleTableSize);
    EXPECT_EQ(kCrackleTableSize, 81850);
    EXPECT_EQ(s.zeros, 72381);
    EXPECT_EQ(s.first, 446);
    EXPECT_EQ(s.last, 81732);
    // Stops the test here if the count is off, since the lines below dereference the smallest and
    // largest run, which an empty list does not have.
    ASSERT_EQ(s.runs.size(), 1737u);
    EXPECT_EQ(*std::min_element(s.runs.begin(), s.runs.end()), 1);
    EXPECT_EQ(*std::max_element(s.runs.begin(), s.runs.end()), 64);
    EXPECT_EQ(*std::max_element(s.gaps.begin(), s.gaps.end()), 965);
}

TEST(CrackleTable, MostClicksAreSmallAndOneReachesFullScale)
{
    int32_t nonZero = 0, ones = 0, upTo3 = 0, upTo10 = 0, loud = 0;
    int64_t sum = 0;
    for (int32_t i = 0; i < kCrackleTableSize; ++i) {
        // As an int, -128 has the absolute value 128, which int8_t cannot hold.
        const int v = kCrackleTable[i];
        sum += v;
        if (!v)
            continue;
        ++nonZero;
        ones += std::abs(v) == 1;
        upTo3 += std::abs(v) <= 3;
        upTo10 += std::abs(v) <= 10;
        loud += std::abs(v) >= 40;
    }
    // Together with the 72381 zeros this makes 81850, the whole table. It is also the divisor of
    // the percentages below.
    ASSERT_EQ(nonZero, 9469);
    EXPECT_EQ(std::lround(100.0 * ones / nonZero), 45);
    EXPECT_EQ(std::lround(100.0 * upTo3 / nonZero), 80);
    EXPECT_EQ(std::lround(100.0 * upTo10 / nonZero), 98);
    EXPECT_EQ(loud, 18);
    EXPECT_NEAR(double(sum) / kCrackleTableSize, -0.014, 0.0005);

    const int8_t* end = kCrackleTable + kCrackleTableSize;
    EXPECT_EQ(*std::max_element(kCrackleTable, end), 74);
    // min_element gives the first of equal values; the count of one below makes this position the
    // only one.
    const int8_t* loudest = std::min_element(kCrackleTable, end);
    EXPECT_EQ(*loudest, -128);
    EXPECT_EQ(std::count(kCrackleTable, end, int8_t(-128)), 1);
    EXPECT_NEAR(double(loudest - kCrackleTable), 50400.0, 100.0);
}

} // namespace
} // namespace Corvane::Lyr::Sulvadra
