#pragma once
// The cost of one step at two sizes, for tests that a step grows in proportion to
// its views: the best of several runs, so that a busy machine only makes it slower.
#include <algorithm>
#include <chrono>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

// What a step costs is the portable code's, timed in the native build; the Windows
// build runs its programs side by side under the emulator, whose pauses outweigh a step.
#ifdef _WIN32
#define BREVANT_TIMED_NATIVELY() GTEST_SKIP() << "timed in the native build"
#else
#define BREVANT_TIMED_NATIVELY() static_cast<void>(0)
#endif

namespace LYRGUI::TestPlatform {

// Seconds of the fastest of `runs` calls of `step`, each after its own `prepare`
// (not timed).
inline double bestSeconds(int runs, const std::function<void()>& prepare, const std::function<void()>& step)
{
    double best = std::numeric_limits<double>::infinity();
    for (int i = 0; i < runs; ++i) {
        if (prepare)
            prepare();
        const auto start = std::chrono::steady_clock::now();
        step();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// Four times the views may cost at most six times as much: a walk of all views for
// each view costs sixteen times.
inline constexpr double kMaxCostRatioForFourTimes = 6.;

} // namespace LYRGUI::TestPlatform
