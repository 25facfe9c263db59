#pragma once
// How the cost of a step grows with the size it is given: the best of several runs at
// n and at 4n, so that the pauses of a busy machine do not count. A step in proportion
// to its size grows about 4 times; one that walks a list per element, 16 times.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <functional>
#include <limits>

namespace LYRGUI::TestPlatform {

// Seconds the call takes.
template <typename Call>
double secondsOf(Call&& call)
{
    const auto start = std::chrono::steady_clock::now();
    call();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// `run` (size) prepares what it needs untimed and answers the seconds of its step.
inline double stepGrowth(size_t n, const std::function<double(size_t)>& run, int runs = 4)
{
    const auto best = [&](size_t size) {
        double fastest = std::numeric_limits<double>::max();
        for (int i = 0; i < runs; ++i)
            fastest = std::min(fastest, run(size));
        return std::max(fastest, 1e-9);
    };
    const double small = best(n);
    return best(4 * n) / small;
}

// Growth at which a step counts as walking a list per element.
inline constexpr double kMaxGrowth = 6.;

} // namespace LYRGUI::TestPlatform
