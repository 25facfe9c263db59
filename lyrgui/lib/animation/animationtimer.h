#pragma once
// The one process-wide 16 ms timer that ticks every animator with running
// animations; it exists only while at least one animator is registered.
#include <cstdint>

namespace LYRGUI {
namespace Animation {

class Animator;

namespace Detail {

class Timer {
public:
    static constexpr uint32_t kPeriod = 16;

    // An animator is registered at most once; registering one whose removal is
    // pending keeps it.
    static void addAnimator(Animator* animator);
    static void removeAnimator(Animator* animator);
    static bool exists();
};

} // namespace Detail
} // namespace Animation
} // namespace LYRGUI
