// The step clock as a table: the host's position and tempo at each Sync Rate and step
// count, the step held at the pattern's end within a block, and what absurd transport
// values give.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "source/brisano/brisanoparameters.h"
#include "source/brisano/stepclock.h"

namespace Corvane::Lyr::Brisano {
namespace {

KernelParameters clockParameters(double sampleRate, double tempo, int noteIndex, int steps, double position)
{
    KernelParameters p(sampleRate);
    p.apply(kSyncEnableId, 1.0);
    p.apply(kSyncRateId, noteIndex / 17.0);
    p.apply(kNumberOfStepsId, (steps - 2) / 14.0);
    p.takeTransport(tempo, position);
    return p;
}

template <class T>
uint32_t stepFor(double sampleRate, double tempo, int noteIndex, int steps, double position, int32_t t)
{
    const KernelParameters p = clockParameters(sampleRate, tempo, noteIndex, steps, position);
    return stepAt(p, startStepClock<T>(p), t);
}

TEST(BrisanoStepClock, StepsFromThePosition)
{
    const struct {
        double tempo;
        int noteIndex, steps;
        double position;
        int32_t t;
        uint32_t step;
    } cases[] = {
        {120, 4, 16, 2.5, 0, 10},        // 1/16: four steps per quarter
        {120, 4, 16, 4.0, 0, 0},         // the pattern starts again
        {120, 2, 16, 5.0, 0, 5},         // 1/4
        {120, 3, 8, 3.75, 0, 7},         // 1/8 over 8 steps
        {120, 3, 8, 4.0, 0, 0},
        {120, 8, 16, 2.0, 0, 3},         // 1/4 T: 1.50000000015 steps per quarter
        {120, 12, 16, 13.0, 0, 2},       // 1/1 D: six quarters a step
        {120, 0, 2, 9.0, 0, 0},          // 1/1 over 2 steps: 2.25 -> 0.25
        {120, 4, 16, 0.0, 5999, 0},      // 6000 samples a step at 48 kHz
        {120, 4, 16, 0.0, 6000, 1},
        {90, 4, 16, 0.0, 8000, 1},       // 8000 samples a step at 90 bpm
        {120, 4, 16, 3.5, 12000, 15},    // 14 + 2
        {120, 4, 16, 3.5, 12001, 15},    // past the last step: held
        {120, 4, 16, 3.5, 1000000, 15},
        {120, 5, 4, 0.0, 60000, 3},      // 1/32 over 4 steps: held until the next block
        {120, 4, 16, -0.25, 0, 15},      // negative: counts back from the pattern's end
        {120, 4, 16, -4.0, 0, 0},
        {120, 4, 16, -0.3, 0, 14},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(stepFor<double>(48000, c.tempo, c.noteIndex, c.steps, c.position, c.t), c.step)
            << c.tempo << " " << c.noteIndex << " " << c.steps << " " << c.position << " " << c.t;
        EXPECT_EQ(stepFor<float>(48000, c.tempo, c.noteIndex, c.steps, c.position, c.t), c.step)
            << "float " << c.position << " " << c.t;
    }
}

TEST(BrisanoStepClock, AbsurdTransportStaysInsideThePattern)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double tempo, position;
    } cases[] = {{nan, 3.0}, {-120, 3.0}, {inf, 3.0}, {120, nan}, {120, inf}, {120, -inf},
                 {120, 1e300}, {120, -1e300}, {1e300, 1e12}, {0.0, 0.0}};
    for (const auto& c : cases)
        for (int32_t t : {0, 7, 1 << 30}) {
            EXPECT_LT(stepFor<float>(44100, c.tempo, 4, 16, c.position, t), 16u) << c.tempo << " " << c.position;
            EXPECT_LT(stepFor<double>(44100, c.tempo, 4, 16, c.position, t), 16u) << c.tempo << " " << c.position;
        }
    // A tempo that is no number or negative stands still; a position that is none is 0.
    EXPECT_EQ(stepFor<double>(44100, nan, 4, 16, 1.0, 1 << 20), 4u);
    EXPECT_EQ(stepFor<double>(44100, -60, 4, 16, 1.0, 1 << 20), 4u);
    EXPECT_EQ(stepFor<double>(44100, 120, 4, 16, nan, 0), 0u);
    EXPECT_EQ(stepFor<double>(44100, 120, 4, 16, -inf, 0), 0u);
}

TEST(BrisanoStepClock, NotesChooseTheStepWithoutSync)
{
    KernelParameters p(48000);
    p.apply(kSyncEnableId, 0.0);
    p.apply(kNumberOfStepsId, 2.0 / 14.0); // 4 steps
    p.takeTransport(120, 2.5);
    const struct {
        int16_t pitch;
        bool taken;
        int32_t step;
    } notes[] = {{36, true, 0}, {51, true, 15}, {24, true, 0}, {60, false, 0}, {24, true, 1},
                 {24, true, 2},  {24, true, 3},  {24, true, 0}, {43, true, 7},  {24, true, 0},
                 {35, false, 0}, {52, false, 0}};
    for (const auto& n : notes) {
        EXPECT_EQ(applyNoteRule(n.pitch, p.numSteps, p.noteStep), n.taken) << n.pitch;
        EXPECT_EQ(p.noteStep, n.step) << n.pitch;
        EXPECT_EQ(stepAt(p, startStepClock<double>(p), 100), uint32_t(n.step));
    }
}

TEST(BrisanoStepClock, DerivedIndicesStayInTheirTables)
{
    KernelParameters p(48000);
    for (double x : {-1.0, -1e-300, 0.0, 0.5, 1.0, 1.5, 1e300, std::numeric_limits<double>::quiet_NaN()}) {
        p.apply(kPatternId, x);
        p.apply(kNumberOfStepsId, x);
        p.apply(kSyncRateId, x);
        EXPECT_GE(p.pattern, 0);
        EXPECT_LE(p.pattern, 7);
        EXPECT_GE(p.numSteps, 2);
        EXPECT_LE(p.numSteps, 16);
        EXPECT_TRUE(std::isfinite(p.stepsPerQuarter));
    }
    p.apply(kNumberOfStepsId, 0.5);
    EXPECT_EQ(p.numSteps, 9);
    p.apply(kSyncRateId, 0.12);
    EXPECT_DOUBLE_EQ(p.stepsPerQuarter, 1.0); // "1/4"
    p.apply(kPatternId, 3.0 / 7.0);
    EXPECT_EQ(p.pattern, 3);
}

} // namespace
} // namespace Corvane::Lyr::Brisano
