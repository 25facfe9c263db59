// Animation timing functions.
#include <gtest/gtest.h>

#include <vector>

#include "lyrgui/lib/animation/timingfunctions.h"
#include "lyrgui/lib/ireference.h"

namespace LYRGUI::Animation {
namespace {

struct Sample {
    uint32_t ms;
    float position;
};

// The samples are asked in list order on one object, and the order matters for a repeat, whose
// answers depend on the calls made before.
void expectPositions(ITimingFunction& f, const std::vector<Sample>& samples)
{
    for (const Sample& s : samples)
        EXPECT_NEAR(f.getPosition(s.ms), s.position, 1e-6) << s.ms << " ms";
}

TEST(TimingFunctionTest, LinearClampsAndIsDoneAtItsLength)
{
    LinearTimingFunction linear(200);
    expectPositions(linear, {{0, 0.f}, {50, 0.25f}, {200, 1.f}, {300, 1.f}});
    EXPECT_FALSE(linear.isDone(199));
    EXPECT_TRUE(linear.isDone(200));
}

TEST(TimingFunctionTest, PowerRaisesTheTime)
{
    PowerTimingFunction square(100, 2.f);
    expectPositions(square, {{50, 0.25f}, {100, 1.f}, {400, 1.f}});
    PowerTimingFunction root(100, 0.5f);
    expectPositions(root, {{25, 0.5f}});
}

TEST(TimingFunctionTest, CubicBezierPresetsUseOnlyTheirYValues)
{
    // All three presets are held to one curve: at 100 of 400 ms t is 0.25, and 0.1875 - 0.03125
    // gives 0.15625. Past the length the expected position is 0, where the linear function stays
    // at 1.
    for (auto f : {CubicBezierTimingFunction::easeIn(400), CubicBezierTimingFunction::easeOut(400),
                   CubicBezierTimingFunction::easeInOut(400)}) {
        // 3t^2 - 2t^3.
        expectPositions(f, {{0, 0.f}, {100, 0.15625f}, {200, 0.5f}, {400, 1.f}, {600, 0.f}});
    }
    auto ease = CubicBezierTimingFunction::ease(1000);
    expectPositions(ease, {{500, 0.5375f}, {1000, 1.f}});
}

TEST(TimingFunctionTest, InterpolationBetweenPointsAndFallBackBeyond)
{
    InterpolationTimingFunction f(1000, 0.f, 1.f);
    // The point splits the run into two straight parts: 250 ms is halfway from 0 to 0.8, 750 ms
    // halfway from 0.8 to 1.
    f.addPoint(0.5f, 0.8f);
    f.addPoint(0.5f, 0.1f); // the first point of a time wins
    expectPositions(f, {{0, 0.f}, {250, 0.4f}, {500, 0.8f}, {750, 0.9f}, {1000, 1.f}, {1500, 1.f}});
    InterpolationTimingFunction down(100, 1.f, 0.f);
    expectPositions(down, {{25, 0.75f}, {100, 0.f}});
}

TEST(TimingFunctionTest, ZeroLengthFunctionsAnswerTheirEndNotNaN)
{
    // Dividing 0 ms by a zero length would give NaN, which equals nothing, so the exact
    // comparisons below would fail on it.
    LinearTimingFunction linear(0);
    PowerTimingFunction power(0, 3.f);
    auto bezier = CubicBezierTimingFunction::easeOut(0);
    for (ITimingFunction* f : std::vector<ITimingFunction*>{&linear, &power, &bezier}) {
        EXPECT_EQ(f->getPosition(0), 1.f);
        EXPECT_EQ(f->getPosition(10), 1.f);
        EXPECT_TRUE(f->isDone(0));
    }
    // At 0 ms the start value answers; past the length the answer is 1, not the end value 0.9.
    InterpolationTimingFunction interpolation(0, 0.2f, 0.9f);
    EXPECT_EQ(interpolation.getPosition(0), 0.2f);
    EXPECT_EQ(interpolation.getPosition(5), 1.f);
}

TEST(TimingFunctionTest, RepeatWithAutoReverseRisesThenFalls)
{
    RepeatTimingFunction repeat(new LinearTimingFunction(100), 2, true);
    expectPositions(repeat, {{0, 0.f}, {50, 0.5f}});
    EXPECT_FALSE(repeat.isDone(99));
    EXPECT_FALSE(repeat.isDone(100)); // the first run ends; the direction flips
    // These samples rely on the isDone(100) call above having begun the falling run: 190 ms is 90
    // ms into it, so 1 - 0.9 = 0.1.
    expectPositions(repeat, {{100, 1.f}, {150, 0.5f}, {190, 0.1f}});
    EXPECT_TRUE(repeat.isDone(200));
}

TEST(TimingFunctionTest, RepeatWithoutReverseStartsEachRunAgain)
{
    RepeatTimingFunction repeat(new LinearTimingFunction(100), 3, false);
    EXPECT_FALSE(repeat.isDone(100));
    // The second run began at 100 ms, so 125 ms is a quarter into it, while 50 ms lies before its
    // start and gives 0.
    expectPositions(repeat, {{125, 0.25f}, {50, 0.f}});
    EXPECT_FALSE(repeat.isDone(200));
    EXPECT_TRUE(repeat.isDone(300));
}

// Sets the caller's flag on destruction, so the flag must outlive the object.
class CountedLinear : public LinearTimingFunction, public PlainReferenceCounted {
public:
    CountedLinear(uint32_t length, bool& deleted) : LinearTimingFunction(length), deleted(deleted) {}
    ~CountedLinear() noexcept override { deleted = true; }

private:
    bool& deleted;
};

TEST(TimingFunctionTest, RepeatReleasesACountedFunctionInsteadOfDeletingIt)
{
    bool deleted = false;
    auto* counted = new CountedLinear(10, deleted);
    // The count is now two: the repeat gives back one reference when its scope ends, and the
    // test's own keeps the object alive until the release() below.
    counted->retain();
    {
        RepeatTimingFunction repeat(counted, 1, false);
    }
    EXPECT_FALSE(deleted);
    EXPECT_EQ(counted->getReferenceCount(), 1);
    counted->release();
    EXPECT_TRUE(deleted);
}

TEST(TimingFunctionTest, PointInterpolation)
{
    EXPECT_EQ(interpolate(CPoint(0., 10.), CPoint(10., 20.), 0.5f), CPoint(5., 15.));
    EXPECT_EQ(interpolate(CPoint(0., 10.), CPoint(10., 20.), 0.f), CPoint(0., 10.));
    EXPECT_EQ(interpolate(CPoint(0., 10.), CPoint(10., 20.), 1.f), CPoint(10., 20.));
}

} // namespace
} // namespace LYRGUI::Animation
