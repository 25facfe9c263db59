/*
 * Runs the kernel on host-style blocks and checks its audio, its ramps and its meter points. The
 * fixture fills a ramp set with defaults, gives the ramps lengths for the sample rate and builds a
 * kernel from them. A test then either sets values and makes the kernel again, or queues a host
 * point that glides in over the following blocks. Processing answers true when the kernel rendered
 * and false when it declined and left the output alone. Meter values come back as points on the
 * block's output list, while shaper and meter state is read straight from the kernel.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "framework/processor/parameterrampset.h"
#include "source/pemmet/pemmetkernel.h"
#include "source/pemmet/pemmetparameters.h"
#include "source/pemmet/pemmetdescription.h"
#include "tools/hostobjects/processblock.h"

using namespace Corvane::Lyr::Pemmet;
using LYR3::Host::ProcessBlock;
using LYR3::Processor::ParameterRampSet;

namespace {

template <typename T, int N>
struct Rig
{
    // The initializer list makes the block before this body runs, so setup can take its sample
    // size from it. Defaults and ramp lengths go in before the kernel is made from them.
    explicit Rig(double sampleRate, int32_t maxBlock = 4096)
        : block(sizeof(T) == 4 ? LYR3::kSample32 : LYR3::kSample64, N, N, maxBlock)
    {
        LYR3::Processor::initRampDefaults(kDescription, ramps);
        LYR3::Processor::setRampTimes(kDescription, ramps, sampleRate);
        setup = LYR3::ProcessSetup{LYR3::kRealtime, block.symbolicSampleSize(), maxBlock, sampleRate};
        kernel = std::make_unique<KernelProcessor<T, N>>(ramps, setup);
    }

    // A host point at offset 0, queued the way the process entry queues it.
    void hostPoint(uint32_t id, double value)
    {
        // A negative minimumLength is passed on as 0. The ramp is marked changed just when
        // queueValue answers true, and tests watch that list through changedCount.
        auto& ramp = ramps.findOrCreate(id);
        if (ramp.queueValue(value, value, std::max(0, ramp.minimumLength)))
            ramps.markChanged(id, ramp);
    }

    // Sets a value at once, before the kernel is made again.
    void setNow(uint32_t id, double value)
    {
        // The new kernel starts with fresh shaper and meter state, so call this before the first
        // block. It also picks up values put in the ramps earlier, so one call can follow several
        // settings.
        ramps.findOrCreate(id).setImmediate(value);
        kernel = std::make_unique<KernelProcessor<T, N>>(ramps, setup);
    }

    bool process(int32_t n)
    {
        block.beginBlock(n);
        return kernel->processBlock(block.data(), ramps);
    }

    // The meter points of the last block.
    std::vector<double> meterPoints() const
    {
        std::vector<double> values;
        if (const auto* q = const_cast<ProcessBlock&>(block).outputChanges().queue(kVuId))
            for (const auto& p : q->points())
            {
                EXPECT_EQ(p.sampleOffset, 0);
                values.push_back(p.value);
            }
        return values;
    }

    ParameterRampSet ramps;
    LYR3::ProcessSetup setup{};
    ProcessBlock block;
    std::unique_ptr<KernelProcessor<T, N>> kernel;
};

} // namespace

TEST(PemmetKernel, FullScaleInputsAtDriveZeroMixOneOutputOne)
{
    Rig<double, 1> rig(44100.0);
    // The shaper's drive is the parameter plus 0.5, so Drive 0 scales the inputs to -0.5 and 0.5,
    // which land at (-0.5 + 1) * 2048 = 1024 and (0.5 + 1) * 2048 = 3072. Wet gain 0.5 times
    // output gain 2 is exactly 1, so the samples equal the table entries.
    rig.ramps.findOrCreate(kDriveId).setImmediate(0.0);
    rig.ramps.findOrCreate(kOutputId).setImmediate(1.0);
    rig.setNow(kMixId, 1.0);
    double* in = rig.block.input64(0);
    in[0] = -1.0;
    in[1] = 1.0;
    ASSERT_TRUE(rig.process(2));
    const double* out = rig.block.output64(0);
    EXPECT_EQ(out[0], rig.kernel->shaperState().transferTable[1024]);
    EXPECT_EQ(out[1], rig.kernel->shaperState().transferTable[3072]);
    EXPECT_NEAR(out[0], -0.698917, 5e-7);
    EXPECT_NEAR(out[1], 0.599663, 5e-7);
}

TEST(PemmetKernel, DefaultsGiveUnityOutputGain)
{
    // Mix 0 leaves the dry path: input * 2 * Output, 1.00227 at the default Output.
    Rig<float, 2> rig(48000.0);
    rig.setNow(kMixId, 0.0);
    rig.block.fillInput(0.25);
    ASSERT_TRUE(rig.process(64));
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 64; ++i)
            ASSERT_FLOAT_EQ(rig.block.output32(c)[i], static_cast<float>(0.25 * 2 * kOutputDefault));
}

TEST(PemmetKernel, BypassedOutputIsLeftToThePassThroughAndTheMeterFalls)
{
    Rig<float, 1> rig(44100.0, 1470);
    rig.block.fillInput(0.5);
    ASSERT_TRUE(rig.process(1470));
    const auto first = rig.meterPoints();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_GT(first[0], 0.0);
    rig.hostPoint(kBypassId, 1.0);
    // The fade takes 2208 samples and so ends inside the second of these blocks. That block still
    // renders, because bypass was moving when it began; the calls after it are declined.
    ASSERT_TRUE(rig.process(1470)); // the fade, 4410 samples advanced twice per sub-block
    ASSERT_TRUE(rig.process(1470));
    double last = first[0];
    for (int i = 0; i < 40; ++i)
    {
        // 7 is a marker: had the kernel written its output, sample 0 would no longer hold it.
        rig.block.fillOutput(7.0);
        ASSERT_FALSE(rig.process(1470));
        ASSERT_EQ(rig.block.output32(0)[0], 7.0f); // left to the pass-through
        for (double v : rig.meterPoints())
        {
            EXPECT_LE(v, last); // 0 comes twice: below 0 limited, then back at the peak
            last = v;
        }
    }
    EXPECT_EQ(last, 0.0);
    EXPECT_EQ(rig.kernel->levelMeter().meterValue, 0.0);
}

TEST(PemmetKernel, BypassFadeTendsToInputTimesOutputGain)
{
    Rig<double, 1> rig(44100.0, 8192);
    rig.block.fillInput(0.3);
    rig.hostPoint(kBypassId, 1.0);
    ASSERT_TRUE(rig.process(8000));
    // 4410 samples of ramp, advanced twice per sub-block: settled by sample 2208.
    const double* out = rig.block.output64(0);
    EXPECT_DOUBLE_EQ(out[7999], 0.3 * 2 * kOutputDefault);
    // The first sample is still mostly shaped sound, which shows that the fade had a distance to
    // cover.
    EXPECT_NE(out[0], out[7999]);
    ASSERT_FALSE(rig.process(64)); // settled at 1: declined
}

TEST(PemmetKernel, SilentInputIsDeclinedAndRampsStillMove)
{
    Rig<double, 2> rig(44100.0);
    rig.block.setInputSilence(0x3);
    rig.hostPoint(kMixId, 0.0);
    // Nothing is rendered, yet these 441 samples must bring Mix to its target and take it off the
    // changed list. Otherwise sound after a silence would start with an outdated value.
    ASSERT_FALSE(rig.process(441));
    EXPECT_EQ(rig.ramps.find(kMixId)->currentValue(), 0.0);
    EXPECT_EQ(rig.ramps.changedCount(), 0);
}

TEST(PemmetKernel, EmptyCallSettlesRampsAndStillMeters)
{
    Rig<double, 1> rig(44100.0);
    rig.hostPoint(kDriveId, 1.0);
    // With no samples to glide over, the queued Drive is taken at once: 1.0 + 0.5 gives a shaper
    // drive of 1.5.
    ASSERT_FALSE(rig.process(0));
    EXPECT_EQ(rig.kernel->shaperState().drive, 1.5);
    EXPECT_EQ(rig.ramps.changedCount(), 0);
    // The very first call is due: with nothing collected the value stays 0, nothing sent.
    EXPECT_TRUE(rig.meterPoints().empty());
    // The countdown starts at one full interval, 44100 / 30 = 1470 samples, although the call
    // carried none.
    EXPECT_EQ(rig.kernel->levelMeter().meterCountdown, 1470);
}

TEST(PemmetKernel, MeterPointsComeThirtyTimesASecond)
{
    struct { double rate; int32_t block; } const cases[] = {
        {44100.0, 64}, {44100.0, 1024}, {48000.0, 64}, {48000.0, 1024},
    };
    for (const auto& c : cases)
    {
        Rig<double, 1> rig(c.rate, c.block);
        const int64_t interval = static_cast<int64_t>(c.rate / 30);
        const int64_t total = static_cast<int64_t>(2 * c.rate);
        // A rising level, so every update moves the meter and sends a point.
        int64_t written = 0;
        int64_t updates = 0;
        double lastPoint = 0;
        // At 44100 Hz with 1024 samples a call, points come on calls 1, 2, 3 and 5. Call 4 has
        // none, because its 4096 samples are short of 3 * 1470 = 4410. The overrun of an update
        // thus counts towards the next interval; restarting the interval at each update would move
        // the third point to call 4.
        for (int64_t call = 0; written < total; ++call)
        {
            double* in = rig.block.input64(0);
            for (int32_t i = 0; i < c.block; ++i)
                in[i] = 0.05 + 0.9 * static_cast<double>(written + i) / total;
            ASSERT_TRUE(rig.process(c.block));
            written += c.block;
            const auto points = rig.meterPoints();
            // Update k lands on the first call at whose end k intervals of samples have run.
            const bool due = updates == 0 || written >= updates * interval;
            ASSERT_EQ(points.size(), due ? 1u : 0u) << c.rate << " " << c.block << " call " << call;
            if (due)
            {
                EXPECT_GT(points[0], lastPoint);
                lastPoint = points[0];
                ++updates;
            }
        }
        // Two seconds hold 60 intervals, and the update on the first call adds one.
        EXPECT_GE(updates, 60) << c.rate << " " << c.block;
        EXPECT_LE(updates, 61) << c.rate << " " << c.block;
    }
}

TEST(PemmetKernel, NothingIsSentWithoutAnOutputList)
{
    // 1600 samples are one meter interval at 48000 Hz, so both calls are due. The second one's
    // empty list then comes from the unchanged value, not from the timing.
    Rig<double, 1> rig(48000.0, 1600);
    rig.block.fillInput(0.4);
    rig.block.setHasOutputChanges(false);
    ASSERT_TRUE(rig.process(1600));
    const double followed = rig.kernel->levelMeter().meterValue;
    EXPECT_GT(followed, 0.0);
    // The meter kept following: the same level with a list sends nothing more.
    rig.block.setHasOutputChanges(true);
    ASSERT_TRUE(rig.process(1600));
    EXPECT_TRUE(rig.meterPoints().empty());
    EXPECT_EQ(rig.kernel->levelMeter().meterValue, followed);
}

TEST(PemmetKernel, FullDrivePeaksAreSentLimited)
{
    Rig<float, 1> rig(44100.0, 256);
    rig.setNow(kDriveId, 1.0);
    float* in = rig.block.input32(0);
    for (int i = 0; i < 256; ++i)
        in[i] = static_cast<float>(-1.0 + 2.0 * i / 255.0);
    ASSERT_TRUE(rig.process(256));
    const auto points = rig.meterPoints();
    ASSERT_EQ(points.size(), 1u);
    // Normalized host values end at 1, so the point is cut there while the stored meter value
    // keeps the real level.
    EXPECT_EQ(points[0], 1.0);
    EXPECT_GT(rig.kernel->levelMeter().meterValue, 1.0);
}

namespace {

// Largest step between neighbouring output samples of a 220 Hz sine while Drive jumps
// from 0 to 1 at the start of the second block.
double largestStepAcrossDriveJump(int32_t driveRampLength, double* steadyStep)
{
    Rig<double, 1> rig(44100.0, 512);
    // Set before the point is queued in block 1, since hostPoint reads the length at that moment.
    // With 0 the new Drive applies without a glide.
    rig.ramps.findOrCreate(kDriveId).minimumLength = driveRampLength;
    const double w = 2 * 3.141592653589793 * 220.0 / 44100.0;
    double largest = 0, steady = 0, previous = 0;
    int64_t n = 0;
    for (int block = 0; block < 12; ++block)
    {
        if (block == 1)
            rig.hostPoint(kDriveId, 1.0);
        double* in = rig.block.input64(0);
        for (int i = 0; i < 512; ++i)
            in[i] = 0.6 * std::sin(w * static_cast<double>(n + i));
        EXPECT_TRUE(rig.process(512));
        const double* out = rig.block.output64(0);
        for (int i = 0; i < 512; ++i, ++n)
        {
            // The last output is carried across blocks because the jump falls exactly between two
            // of them. The very first sample has no neighbour and is skipped.
            const double step = std::fabs(out[i] - previous);
            previous = out[i];
            if (n == 0)
                continue;
            // Blocks 1 to 3 hold the change; from block 6 on Drive rests at 1. The steady step is
            // therefore the sine's own steepest slope through the new curve, the scale for judging
            // the change.
            if (block >= 1 && block <= 3)
                largest = std::max(largest, step);
            if (block >= 6)
                steady = std::max(steady, step);
        }
    }
    *steadyStep = steady;
    return largest;
}

} // namespace

TEST(PemmetKernel, DriveJumpGlidesWithoutAClick)
{
    double steady = 0;
    const double glided = largestStepAcrossDriveJump(441, &steady);
    EXPECT_LT(glided, 1.25 * steady);
    // The same jump without a glide does click: the measure can tell.
    double unused = 0;
    const double jumped = largestStepAcrossDriveJump(0, &unused);
    EXPECT_GT(jumped, 3 * steady);
}

TEST(PemmetKernel, TableFollowsDriveOnceItSettles)
{
    Rig<double, 1> rig(44100.0, 512);
    rig.block.fillInput(0.3);
    rig.hostPoint(kDriveId, 0.8);
    ASSERT_TRUE(rig.process(512)); // 441 samples of glide end inside this block
    // The reference is built in the order the table needs: curves, then drive, then the table made
    // from both. Drive 0.8 corresponds to 0.8 + 0.5 = 1.3.
    ShaperState expected;
    initShaperCurves(expected);
    expected.drive = 1.3;
    computeShaperTable(expected);
    const ShaperState& actual = rig.kernel->shaperState();
    EXPECT_EQ(actual.drive, 1.3);
    for (int i = 0; i < kShaperTableSize; ++i)
        ASSERT_EQ(actual.transferTable[i], expected.transferTable[i]) << i;
}
