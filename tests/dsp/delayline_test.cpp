// The delay line whose length changes are reached by stepped reads, used as a kernel
// uses it (one read, then one write, per sample).

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "framework/dsp/delayline.h"

namespace Corvane::Lyr::DSP {
namespace {

// Writes 1, 2, 3, ... one per tick after each read, so a read tells how far back it
// reached.
struct Probe {
    DelayLine<double> line;
    double next = 1.0;

    double tick()
    {
        double d = 0.0;
        line.readFractional(&d, 1);
        const double v = next++;
        line.write(&v, 1);
        return d;
    }
    // The delay of the last tick: the sample written then minus the one read.
    double delayOf(double read) const { return (next - 1.0) - read; }
    // A line at length `length` whose change has run out, holding the counter's samples.
    void settleAt(int32_t length)
    {
        line.setLength(length);
        for (int i = 0; i < 2 * length + 300; ++i)
            tick();
        ASSERT_EQ(line.stepsLeft(), 0);
    }
};

TEST(DelayLine, NewLineHoldsZerosOfItsLength)
{
    DelayLine<float> line;
    line.setLength(144);
    EXPECT_EQ(line.readIndex(), 0);
    EXPECT_EQ(line.writeIndex(), 144);
    EXPECT_EQ(line.length(), 144);
    EXPECT_EQ(line.stepsLeft(), 0);
    std::vector<float> out(144, -1.0f);
    EXPECT_EQ(line.readFractional(out.data(), 144), 144);
    for (float s : out)
        EXPECT_EQ(s, 0.0f);
    float more = -1.0f;
    EXPECT_EQ(line.readFractional(&more, 1), 0); // empty now: a plain read yields nothing
    EXPECT_EQ(more, -1.0f);
    EXPECT_EQ(line.readSample(), 0.0f);
}

TEST(DelayLine, LengthChangesLandOnTheNewLength)
{
    struct Case {
        int32_t from, to;
        double step;
    };
    const Case cases[] = {
        {272, 16, 17.0}, {16, 272, 16.0 / 272}, {144, 80, 1.8}, {80, 144, 80.0 / 144},
        {16, 17, 16.0 / 17}, {271, 272, 271.0 / 272}, {208, 16, 13.0}, {100, 2047, 100.0 / 2047},
    };
    for (const Case& c : cases) {
        Probe p;
        p.settleAt(c.from);
        const double before = p.tick();
        EXPECT_EQ(p.delayOf(before), c.from);
        p.line.setLength(c.to);
        EXPECT_EQ(p.line.length(), c.to);
        EXPECT_EQ(p.line.stepsLeft(), c.to);
        EXPECT_DOUBLE_EQ(p.line.step(), c.step);
        for (int i = 0; i < c.to; ++i)
            p.tick();
        EXPECT_EQ(p.line.stepsLeft(), 0);
        EXPECT_EQ(p.line.held(), c.to) << c.from << " -> " << c.to;
        // The first plain read takes the last stepped sample once more, then the delay is h.
        p.tick();
        EXPECT_EQ(p.delayOf(p.tick()), c.to) << c.from << " -> " << c.to;
    }
}

TEST(DelayLine, EveryEngineLengthChangeEndsExactly)
{
    // Accumulated steps alone leave the read index one short for many pairs.
    for (int32_t from = 16; from <= 272; from += 8)
        for (int32_t to = 16; to <= 272; to += 5) {
            Probe p;
            p.settleAt(from);
            p.line.setLength(to);
            for (int i = 0; i < to + 1; ++i)
                p.tick();
            ASSERT_EQ(p.delayOf(p.tick()), to) << from << " -> " << to;
        }
}

TEST(DelayLine, ShorterLengthSkipsAndLongerRepeats)
{
    Probe shorter;
    shorter.settleAt(272);
    const double oldest = shorter.next - 272; // the sample at the read index
    shorter.line.setLength(16);
    for (int k = 1; k <= 16; ++k)
        EXPECT_EQ(shorter.tick(), oldest + 17.0 * k); // 17, 34, ..., 272 places on
    // The last stepped read took the first sample written during the change.
    EXPECT_EQ(shorter.tick(), oldest + 272);

    Probe longer;
    longer.settleAt(16);
    const double first = longer.next - 16;
    const double firstWritten = longer.next;
    longer.line.setLength(272);
    std::vector<double> reads;
    for (int k = 0; k < 272; ++k)
        reads.push_back(longer.tick());
    EXPECT_EQ(reads.back(), firstWritten);
    // Each of the 16 held samples read about 17 times, in order.
    for (double v = first + 1; v < firstWritten; ++v) {
        const auto n = std::count(reads.begin(), reads.end(), v);
        EXPECT_GE(n, 16);
        EXPECT_LE(n, 18);
    }
    EXPECT_TRUE(std::is_sorted(reads.begin(), reads.end()));
}

TEST(DelayLine, SecondChangeContinuesFromTheReadPosition)
{
    Probe p;
    p.settleAt(272);
    p.line.setLength(16);
    for (int i = 0; i < 5; ++i)
        p.tick();
    const double position = p.line.readPosition();
    const int32_t held = p.line.held();
    p.line.setLength(100);
    EXPECT_DOUBLE_EQ(p.line.step(), held / 100.0);
    EXPECT_EQ(p.line.readPosition(), position);
    EXPECT_EQ(p.line.stepsLeft(), 100);
    for (int i = 0; i < 101; ++i)
        p.tick();
    EXPECT_EQ(p.delayOf(p.tick()), 100);
}

TEST(DelayLine, RefusedLengthsChangeNothing)
{
    for (int32_t h : {144, 2049, -1, -2048}) {
        Probe p;
        p.settleAt(144);
        const int32_t r = p.line.readIndex(), w = p.line.writeIndex();
        p.line.setLength(h);
        EXPECT_EQ(p.line.length(), 144);
        EXPECT_EQ(p.line.stepsLeft(), 0);
        EXPECT_EQ(p.line.readIndex(), r);
        EXPECT_EQ(p.line.writeIndex(), w);
    }
}

TEST(DelayLine, ReadPositionWrapsAtTheRingEnd)
{
    Probe p;
    p.settleAt(272);
    // Move the indices near the end of the ring.
    while (p.line.readIndex() < 2000)
        p.tick();
    p.line.setLength(16);
    for (int i = 0; i < 16; ++i) {
        p.tick();
        EXPECT_GE(p.line.readPosition(), 0.0);
        EXPECT_LT(p.line.readPosition(), 2048.0);
    }
    EXPECT_LT(p.line.readIndex(), 300); // went past 2047 to the start
    p.tick();
    EXPECT_EQ(p.delayOf(p.tick()), 16);
}

TEST(DelayLine, RingHoldsAtMost2047)
{
    DelayLine<double> line;
    std::vector<double> block(3000, 1.0);
    EXPECT_EQ(line.write(block.data(), 3000), 2047);
    EXPECT_EQ(line.held(), 2047);
    EXPECT_EQ(line.write(block.data(), 1), 0);
    line.writeSample(2.0); // full: dropped
    EXPECT_EQ(line.held(), 2047);
    std::vector<double> out(3000, 0.0);
    EXPECT_EQ(line.readFractional(out.data(), 3000), 2047);
    EXPECT_EQ(out[2046], 1.0);
    EXPECT_EQ(line.clear(5000), 2047);
    DelayLine<double> big;
    big.setLength(2048); // allowed, filled to what the ring holds
    EXPECT_EQ(big.held(), 2047);
}

TEST(DelayLine, BlockAndSampleCallsAgree)
{
    // The one-sample calls against the block calls, through length changes.
    DelayLine<double> a, b;
    a.setLength(40);
    b.setLength(40);
    const int32_t lengths[] = {40, 200, 16, 16, 90, 272, 17};
    double v = 1.0;
    for (int32_t h : lengths) {
        a.setLength(h);
        b.setLength(h);
        for (int i = 0; i < 150; ++i, v += 1.0) {
            double ra = 0.0;
            a.readFractional(&ra, 1);
            a.write(&v, 1);
            const double rb = b.readSample();
            b.writeSample(v);
            ASSERT_EQ(ra, rb) << h << " " << i;
        }
    }
}

} // namespace
} // namespace Corvane::Lyr::DSP
