/*
 * Checks the numbers behind the shaper: two fixed curves and the transfer table derived from them
 * for a given drive. The curves are filled once, and the table is recomputed after the drive
 * changes. Reference values pin the table at drives 0.5, 1.0 and 1.5, the ends and the middle of
 * the range that Drive 0 to 1 maps to.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "source/pemmet/shaperstate.h"

using namespace Corvane::Lyr::Pemmet;

namespace {

std::unique_ptr<ShaperState> makeShaper(double drive)
{
    auto shaper = std::make_unique<ShaperState>();
    initShaperCurves(*shaper);
    shaper->drive = drive;
    computeShaperTable(*shaper);
    return shaper;
}

} // namespace

TEST(PemmetShaperState, InitialGainsAreNeutral)
{
    // makeShaper sets nothing but the drive, so the gains and the mix seen here are the ones a new
    // state starts with.
    auto s = makeShaper(0.5);
    EXPECT_EQ(s->drive, 0.5);
    EXPECT_EQ(s->outputGain, 1.0);
    EXPECT_EQ(s->wetGain, 0.5);
    EXPECT_EQ(s->dryGain, 0.5);
    EXPECT_EQ(s->mix, 1.0);
}

TEST(PemmetShaperState, CurvesHitTheirReferencePoints)
{
    auto s = makeShaper(0.5);
    // A negative b marks a point without a reference for the positive curve; that check is skipped
    // below.
    struct { int k; double a; double b; } const cases[] = {
        {0, 0.0, 0.0},
        {1, 0.001611684, 0.001049983},
        {2, 0.003221556, -1},
        {512, 0.613295531, -1},
        {1024, 0.898650217, 0.699325108},
        {1536, 0.989728221, -1},
        {2047, 1.0, 0.999755859},
    };
    for (const auto& c : cases)
    {
        EXPECT_NEAR(s->negativeCurve[c.k], c.a, 5e-10) << c.k;
        if (c.b >= 0)
        {
            EXPECT_NEAR(s->positiveCurve[c.k], c.b, 5e-10) << c.k;
        }
    }
    // Points whose base falls below 0.001 saturate exactly.
    EXPECT_EQ(s->negativeCurve[2046], 1.0);
    EXPECT_EQ(s->negativeCurve[2047], 1.0);
}

TEST(PemmetShaperState, TableAtHalfDriveMatchesReference)
{
    auto s = makeShaper(0.5);
    EXPECT_NEAR(s->transferTable[0], -0.999756, 5e-7);
    EXPECT_NEAR(s->transferTable[1024], -0.698917, 5e-7);
    EXPECT_NEAR(s->transferTable[3072], 0.599663, 5e-7);
    EXPECT_NEAR(s->transferTable[4095], 0.999634, 5e-7);
    EXPECT_EQ(std::fabs(s->transferTable[2047]), 0.0);
    EXPECT_EQ(std::fabs(s->transferTable[2048]), 0.0);
}

TEST(PemmetShaperState, RebuiltTableEqualsTheInitialOne)
{
    // This state gets its table from initShaperCurves alone, which already fills it for drive 0.5.
    // The other one passes through drive 1.3 first, so equality shows that a rebuild depends on
    // the current drive and not on earlier ones.
    ShaperState fresh;
    initShaperCurves(fresh);
    auto rebuilt = makeShaper(1.3);
    rebuilt->drive = 0.5;
    computeShaperTable(*rebuilt);
    for (int i = 0; i < kShaperTableSize; ++i)
        ASSERT_EQ(rebuilt->transferTable[i], fresh.transferTable[i]) << i;
}

TEST(PemmetShaperState, TableAtUnitDriveSpansFullScale)
{
    auto s = makeShaper(1.0);
    // The lower end reaches -1 exactly, while the upper end stops just short of 1.
    EXPECT_EQ(s->transferTable[0], -1.0);
    EXPECT_NEAR(s->transferTable[4095], 0.999756, 5e-7);
    for (int i = 1; i < kShaperTableSize; ++i)
        ASSERT_GE(s->transferTable[i], s->transferTable[i - 1]) << i;
}

TEST(PemmetShaperState, TableAtFullDriveOvershoots)
{
    auto s = makeShaper(1.5);
    int largest = 0;
    bool monotonic = true;
    for (int i = 0; i < kShaperTableSize; ++i)
    {
        // The strict comparison keeps the first of equal magnitudes. At this drive the curve peaks
        // at entry 755, well inside the table, and falls back towards the end, so the order of the
        // entries no longer rises throughout.
        if (std::fabs(s->transferTable[i]) > std::fabs(s->transferTable[largest]))
            largest = i;
        if (i > 0 && s->transferTable[i] < s->transferTable[i - 1])
            monotonic = false;
    }
    EXPECT_EQ(largest, 755);
    EXPECT_NEAR(std::fabs(s->transferTable[largest]), 1.128761, 5e-7);
    EXPECT_FALSE(monotonic);
}
