/*
 * Checks the rendering core apart from the kernel, in single and double precision. An input sample
 * is scaled by the drive, folded back into -1 to 1 and turned into a table position; the table
 * value is then mixed with the dry sample and scaled by the output gain. The tests take that path
 * in pieces: the position alone, the mix, the returned peak, and the agreement of the two lookups.
 * Exact comparisons are deliberate where both sides read the same table entry.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "source/pemmet/shapercore.h"

using namespace Corvane::Lyr::Pemmet;

namespace {

// The drive has to be set before the table is computed, because the table is built for that drive.
// The gains come afterwards and are applied while rendering, so changing them needs no new table.
std::unique_ptr<ShaperState> makeShaper(double drive, double wet, double dry, double output)
{
    auto shaper = std::make_unique<ShaperState>();
    initShaperCurves(*shaper);
    shaper->drive = drive;
    computeShaperTable(*shaper);
    shaper->wetGain = wet;
    shaper->dryGain = dry;
    shaper->outputGain = output;
    return shaper;
}

// One channel through the core; answers the output and the peak.
template <typename T>
std::vector<T> render(const ShaperState& shaper, std::vector<T> input, T* peak = nullptr)
{
    // The input was taken by value, so the caller's samples stay as they were. A null peak means
    // the caller does not want it.
    std::vector<T> output(input.size());
    const std::array<const T*, 1> in{input.data()};
    const std::array<T*, 1> out{output.data()};
    const T p = renderSubBlock(shaper, in, out, static_cast<int32_t>(input.size()));
    if (peak)
        *peak = p;
    return output;
}

} // namespace

TEST(PemmetShaperCore, FullScaleInputsAtDefaultsReadTheTable)
{
    // Drive 0, Mix 1, Output 1: drive 0.5, wet 0.5, dry 0, output gain 2.
    auto s = makeShaper(0.5, 0.5, 0.0, 2.0);
    double peak = 0;
    const auto out = render<double>(*s, {-1.0, 1.0}, &peak);
    EXPECT_EQ(out[0], s->transferTable[1024]);
    EXPECT_EQ(out[1], s->transferTable[3072]);
    EXPECT_NEAR(out[0], -0.698917, 5e-7);
    EXPECT_NEAR(out[1], 0.599663, 5e-7);
    // The negative input reaches further from zero, 0.698917 against 0.599663, so the peak is the
    // magnitude of entry 1024.
    EXPECT_EQ(peak, -s->transferTable[1024]);
}

TEST(PemmetShaperCore, FoldPicksTheEntriesOfTheFoldedValue)
{
    // Folding mirrors the value at -1 and 1 and repeats after 4: 2.0 returns to 0 and entry 2048,
    // 3.0 reaches -1 and entry 0, 5.0 is back at 1. The top value 1 would give (1 + 1) * 2048 =
    // 4096, past the table, and is held at 4094.
    struct { double in; int entry; } const cases[] = {
        {0.0, 2048}, {1.0, 4094}, {-1.0, 0}, {2.0, 2048}, {3.0, 0}, {4.0, 2048},
        {5.0, 4094}, {9.0, 4094}, {-2.0, 2048}, {-3.0, 4094}, {-4.0, 2048}, {-5.0, 0},
        {-9.0, 0}, {0.5, 3072}, {-0.5, 1024},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(shaperTablePosition<double>(c.in), c.entry) << c.in;
        EXPECT_EQ(shaperTablePosition<float>(c.in), c.entry) << c.in;
    }
}

TEST(PemmetShaperCore, NonFiniteInputStaysInsideTheTable)
{
    // Converting NaN, infinity or a too large value to an integer is undefined in C++, so such
    // inputs need a fixed position before the conversion.
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(shaperTablePosition<double>(std::nan("")), 0);
    EXPECT_EQ(shaperTablePosition<float>(std::nan("")), 0);
    EXPECT_EQ(shaperTablePosition<double>(inf), 4094);
    EXPECT_EQ(shaperTablePosition<double>(-inf), 0);
    EXPECT_EQ(shaperTablePosition<double>(1e300), 4094);
}

TEST(PemmetShaperCore, FloatIndexRoundsBeforeTruncating)
{
    // r just below 2048: the double kernel truncates to 2047, the float one rounds up first.
    EXPECT_EQ(shaperTablePosition<double>(-1e-9), 2047);
    // Near 1 a float cannot hold 1 - 1e-9 and rounds it to 1, which gives 2048. In double the
    // product is about 2047.999998 and is cut to 2047.
    EXPECT_EQ(shaperTablePosition<float>(-1e-9), 2048);
}

TEST(PemmetShaperCore, SilenceStaysSilentAtAnyDrive)
{
    for (double drive : {0.5, 1.0, 1.5})
    {
        auto s = makeShaper(drive, 0.5, 0.5, 2.0);
        // Starts at 1 so that the check below fails if the core leaves the peak unwritten.
        float peak = 1;
        const auto out = render<float>(*s, std::vector<float>(64, 0.0f), &peak);
        for (float v : out)
            ASSERT_EQ(v, 0.0f);
        EXPECT_EQ(peak, 0.0f);
    }
}

TEST(PemmetShaperCore, DryPathIsScaledInput)
{
    // Mix 0, Output 0.75: input * 2 * 0.75, whatever the table holds.
    auto s = makeShaper(1.2, 0.0, 1.0, 1.5);
    std::vector<double> in;
    for (int i = 0; i < 100; ++i)
        in.push_back(std::sin(i * 0.1) * 0.9);
    const auto out = render<double>(*s, in);
    for (size_t i = 0; i < in.size(); ++i)
        ASSERT_DOUBLE_EQ(out[i], in[i] * 1.5);
}

TEST(PemmetShaperCore, PeakIsLargestTableMagnitude)
{
    auto s = makeShaper(1.5, 0.5, 0.5, 1.0);
    double peak = 0;
    // Entry 755 is the table's largest magnitude; (y + 1) * 2048 = 755.5 lands in it.
    const double x = (755.5 / 2048.0 - 1.0) / 1.5;
    // With drive 1.5 the middle input becomes y = -0.6311, and (y + 1) * 2048 is 755.5. Aiming at
    // the middle of the entry leaves room for rounding in both precisions. The peak is the bare
    // table magnitude, untouched by the wet gain of 0.5.
    render<double>(*s, {0.1, x, -0.2}, &peak);
    EXPECT_EQ(peak, std::fabs(s->transferTable[755]));
    EXPECT_GT(peak, 1.0);
    float fpeak = 0;
    render<float>(*s, {0.1f, static_cast<float>(x), -0.2f}, &fpeak);
    EXPECT_EQ(fpeak, static_cast<float>(std::fabs(s->transferTable[755])));
}

TEST(PemmetShaperCore, ChannelsAreIndependent)
{
    auto s = makeShaper(0.8, 0.5, 0.0, 2.0);
    std::vector<float> a(16), b(16), oa(16), ob(16);
    for (int i = 0; i < 16; ++i)
    {
        a[i] = 0.05f * i;
        b[i] = -0.03f * i;
    }
    const std::array<const float*, 2> in{a.data(), b.data()};
    const std::array<float*, 2> out{oa.data(), ob.data()};
    // The channels get different signals, so a mixed-up pointer or a value carried from one
    // channel to the other would break the equality with the single-channel runs.
    renderSubBlock(*s, in, out, 16);
    const auto ra = render<float>(*s, a);
    const auto rb = render<float>(*s, b);
    EXPECT_EQ(oa, ra);
    EXPECT_EQ(ob, rb);
}

TEST(PemmetShaperCore, InPlaceRendering)
{
    auto s = makeShaper(0.9, 0.5, 0.5, 1.0);
    std::vector<double> buf = {0.3, -0.7, 0.99, -1.0};
    // Rendered first, from a copy, because the in-place call overwrites buf. It works as long as a
    // sample is read before its own slot is written.
    const auto expected = render<double>(*s, buf);
    const std::array<const double*, 1> in{buf.data()};
    const std::array<double*, 1> out{buf.data()};
    renderSubBlock(*s, in, out, 4);
    EXPECT_EQ(buf, expected);
}

TEST(PemmetShaperCore, CurveLookupMatchesTheTableExactly)
{
    for (double drive : {0.5, 0.760004, 1.0, 1.2345678, 1.5})
    {
        auto s = makeShaper(drive, 0.5, 0.5, 1.0);
        const ShaperCurveLookup curves(*s);
        const ShaperTableLookup table(*s);
        for (int32_t p = 0; p < kShaperTableSize; ++p)
        {
            const double a = curves(p), b = table(p);
            // Bytes are compared because == would accept 0.0 for -0.0. Switching between the two
            // lookups must not change a single bit.
            ASSERT_EQ(std::memcmp(&a, &b, sizeof(double)), 0) << drive << " entry " << p;
        }
    }
}
