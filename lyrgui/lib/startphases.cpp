#include "lyrgui/lib/startphases.h"

#include <atomic>
#include <chrono>

namespace LYRGUI {
namespace {

std::array<std::atomic<int64_t>, kStartPhaseCount> gNanoseconds{};
thread_local StartPhaseScope* tInnermost = nullptr;

int64_t now()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void add(StartPhase phase, int64_t nanoseconds)
{
    gNanoseconds[static_cast<size_t>(phase)].fetch_add(nanoseconds, std::memory_order_relaxed);
}

} // namespace

StartPhaseTimes startPhaseTimes()
{
    StartPhaseTimes times{};
    for (size_t i = 0; i < kStartPhaseCount; ++i)
        times[i] = double(gNanoseconds[i].load(std::memory_order_relaxed)) * 1e-6;
    return times;
}

void resetStartPhaseTimes()
{
    for (auto& n : gNanoseconds)
        n.store(0, std::memory_order_relaxed);
}

StartPhaseScope::StartPhaseScope(StartPhase phase) : phase(phase), outer(tInnermost), since(now())
{
    if (outer)
        add(outer->phase, since - outer->since);
    tInnermost = this;
}

StartPhaseScope::~StartPhaseScope()
{
    const int64_t t = now();
    add(phase, t - since);
    if (outer)
        outer->since = t;
    tInnermost = outer;
}

} // namespace LYRGUI
