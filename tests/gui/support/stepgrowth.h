#pragma once
// How the cost of a step grows with the size it is given: the best of several runs at
// n and at 4n, so that the pauses of a busy machine do not count. A step in proportion
// to its size grows about 4 times; one that walks a list per element, 16 times.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <functional>
#include <limits>

#include "tests/support/stepcost.h"

namespace LYRGUI::TestPlatform {

// Growth at which a step counts as walking a list per element.
inline constexpr double kMaxGrowth = 6.;

// Seconds the call takes.
template <typename Call>
double secondsOf(Call&& call)
{
    const auto start = std::chrono::steady_clock::now();
    call();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// `run` (size) prepares what it needs untimed and answers the seconds of its step.
// The sizes take turns, and a growth of a walk per element shows in every attempt, so
// the lowest of a few attempts is the step's own.
inline double stepGrowth(size_t n, const std::function<double(size_t)>& run, int runs = 6, int attempts = 3)
{
    double lowest = std::numeric_limits<double>::max();
    for (int attempt = 0; attempt < attempts; ++attempt) {
        double small = std::numeric_limits<double>::max();
        double large = std::numeric_limits<double>::max();
        for (int i = 0; i < runs; ++i) {
            small = std::min(small, run(n));
            large = std::min(large, run(4 * n));
        }
        lowest = std::min(lowest, large / std::max(small, 1e-9));
        if (lowest < kMaxGrowth)
            break;
    }
    return lowest;
}

} // namespace LYRGUI::TestPlatform
