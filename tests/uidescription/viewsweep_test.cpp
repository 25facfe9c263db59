// Every class the view factory makes, many times over: each step of a life of its
// views costs in proportion to their number (four times the views may cost at most
// six times as much), in each shape the sweep puts them in.
#include "tests/uidescription/viewsweep.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/uidescription/uidtestplatform.h"

namespace LYRGUI::TestPlatform::Sweep {
namespace {

// Views of the class per document at the smaller size; the larger holds four times
// as many. Large enough that a walk of every view for each view shows over what a
// view costs on its own, with sanitizers.
size_t smallCount()
{
    const char* given = std::getenv("BREVANT_SWEEP_VIEWS");
    return given ? std::max<size_t>(1, std::strtoul(given, nullptr, 10)) : 512;
}
constexpr double kAllowed = 6.;
// Steps shorter than this are too short to time on their own.
constexpr double kFloorSeconds = 0.002;
constexpr int kMostRounds = 4;
// A step this slow at the larger size is not the machine's doing.
constexpr double kConclusiveSeconds = 2.;

struct Case {
    std::string className;
    Shape shape;
};

std::vector<Case> sweptCases()
{
    std::vector<Case> cases;
    for (const IViewCreator* creator : UIViewFactory::registeredCreators()) {
        const std::string name = creator->viewClassName();
        for (Shape shape : {Shape::FanOut, Shape::Side, Shape::Wide})
            if (shape != Shape::Wide || isContainerClass(name))
                cases.push_back({name, shape});
    }
    return cases;
}

void PrintTo(const Case& c, std::ostream* out) { *out << c.className << " " << shapeName(c.shape); }

class ViewSweep : public UIDescTest, public ::testing::WithParamInterface<Case> {};

// The step over its floor whose cost grows most, or none.
struct Verdict {
    size_t worst{kStepCount};
    double ratio{0.};
};

// Short steps are timed with the machine's noise: a step fails when four times the
// views cost more than six times as much, and more than six times a quarter of the floor.
Verdict judge(const Round& small, const Round& large)
{
    Verdict verdict;
    for (size_t s = 0; s < kStepCount; ++s) {
        const double base = std::max(small.seconds[s], kFloorSeconds / 4);
        const double ratio = large.seconds[s] / base;
        if (ratio > kAllowed && ratio > verdict.ratio)
            verdict = {s, large.seconds[s] / std::max(small.seconds[s], 1e-6)};
    }
    return verdict;
}

std::string figuresOf(const Round& small, const Round& large)
{
    std::string figures;
    for (size_t s = 0; s < kStepCount; ++s) {
        char line[128];
        std::snprintf(line, sizeof line, "  %-12s %9.2f ms %9.2f ms  x%.1f\n", kStepNames[s], small.seconds[s] * 1e3,
                      large.seconds[s] * 1e3, large.seconds[s] / std::max(small.seconds[s], 1e-6));
        figures += line;
    }
    return figures;
}

// The rise of one step from the smaller round to the larger.
double stepRatio(const Round& small, const Round& large, size_t step)
{
    return large.seconds[step] / std::max(small.seconds[step], kFloorSeconds / 4);
}

// Sizes four times apart, up to four times N, the smallest first: a step that grows too fast between two
// of them fails there, before a larger size costs what such a step costs at it. A rise that is not yet
// conclusive is looked at once more at four times the views again (twice, where a bound of the build
// refuses four times): a walk of every view for each view rises as steeply there, while a working set
// outgrowing a cache rises once.
TEST_P(ViewSweep, everyStepCostsInProportionToTheViews)
{
    const Case& c = GetParam();
    const size_t sizes[] = {std::max<size_t>(1, smallCount() / 16), std::max<size_t>(1, smallCount() / 4), smallCount(),
                           4 * smallCount(), 16 * smallCount()};
    const size_t confirming = std::size(sizes) - 1;
    Round previous;
    std::optional<Verdict> suspect;
    for (size_t i = 0; i < std::size(sizes); ++i) {
        if (i == confirming && !suspect)
            break;
        size_t size = sizes[i];
        double allowed = kAllowed;
        std::string text;
        Round least;
        // The shape holds that many views of the class; the wide one a single view
        // with as many children.
        const auto madeOf = [&](const Round& round, size_t count) {
            return c.shape == Shape::Wide ? (round.views >= count ? size_t{1} : size_t{0}) : round.classViews;
        };
        const auto wanted = [&](size_t count) { return c.shape == Shape::Wide ? size_t{1} : count; };
        const auto liveAt = [&](size_t count) {
            text = sweepDocument(c.className, c.shape, count);
            least = Round{};
            least.seconds.fill(1e9);
            keepLeast(least, liveOnce(text, c.className));
        };
        liveAt(size);
        if (i == confirming && least.loaded && madeOf(least, size) < wanted(size)) {
            // Past a bound of the build (a class whose views take much of its bytes):
            // twice the views instead, held to half the rise.
            size /= 2;
            allowed /= 2;
            liveAt(size);
        }
        ASSERT_TRUE(least.loaded) << "a document of " << size << " views loads";
        ASSERT_GE(madeOf(least, size), wanted(size)) << "views of the class are built";
        if (i == 0) {
            previous = least;
            continue;
        }
        // A busy machine slows some rounds: more rounds of both sizes while a step
        // looks too dear, unless it costs so much that no slowing explains it.
        int rounds = 1;
        for (Verdict v = judge(previous, least);
             v.worst != kStepCount && least.seconds[v.worst] < kConclusiveSeconds && rounds < kMostRounds;
             v = judge(previous, least), ++rounds) {
            keepLeast(previous, liveOnce(sweepDocument(c.className, c.shape, sizes[i - 1]), c.className));
            keepLeast(least, liveOnce(text, c.className));
        }
        const double grown = static_cast<double>(size) / static_cast<double>(sizes[i - 1]);
        EXPECT_GT(static_cast<double>(least.views), 0.75 * grown * static_cast<double>(previous.views))
            << "as many times the views are built";
        const Verdict verdict = judge(previous, least);
        const std::string figures = figuresOf(previous, least);
        if (verdict.worst != kStepCount || suspect || std::getenv("BREVANT_SWEEP_FIGURES"))
            std::printf("%s %s, %zu and %zu views, %d rounds:\n%s", c.className.c_str(), shapeName(c.shape),
                        previous.views, least.views, rounds, figures.c_str());
        if (suspect) {
            const double again = stepRatio(previous, least, suspect->worst);
            ASSERT_LE(again, allowed) << c.className << " " << shapeName(c.shape) << ": " << kStepNames[suspect->worst]
                                       << " costs x" << suspect->ratio << " for x4 views, then x" << again
                                       << " for x" << grown << " again (" << previous.views << " and " << least.views
                                       << " views)";
            suspect.reset();
        }
        if (verdict.worst != kStepCount) {
            ASSERT_TRUE(least.seconds[verdict.worst] < kConclusiveSeconds && i < confirming)
                << c.className << " " << shapeName(c.shape) << ": " << kStepNames[verdict.worst] << " costs x"
                << verdict.ratio << " for x4 views (" << previous.views << " and " << least.views << " views)";
            suspect = verdict;
        }
        previous = least;
    }
}

INSTANTIATE_TEST_SUITE_P(Classes, ViewSweep, ::testing::ValuesIn(sweptCases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return info.param.className + "_" + shapeName(info.param.shape);
                         });

} // namespace
} // namespace LYRGUI::TestPlatform::Sweep
