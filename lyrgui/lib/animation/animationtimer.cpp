#include "lyrgui/lib/animation/animationtimer.h"

#include <algorithm>
#include <vector>

#include "lyrgui/lib/animation/animator.h"
#include "lyrgui/lib/clyrguitimer.h"
#include "lyrgui/lib/platform/iplatformfactory.h"
#include "lyrgui/lib/platform/platformfactory.h"

namespace LYRGUI {
namespace Animation {
namespace Detail {
namespace {

class SharedTimer : public PlainReferenceCounted {
public:
    SharedTimer();
    ~SharedTimer() noexcept override;

    void onTimer();
    void add(Animator* animator);
    void remove(Animator* animator);

private:
    bool isDeferred(Animator* animator) const
    {
        return std::find(deferred.begin(), deferred.end(), animator) != deferred.end();
    }
    // Removes every entry of the animator; the last one gone ends the timer.
    void unregister(Animator* animator);

    SharedPointer<CLYRGUITimer> timer;
    std::vector<Animator*> animators;
    std::vector<Animator*> deferred;
    bool ticking{false};
};

// Owns one reference of the timer while it exists. UI thread only.
SharedTimer* gTimer = nullptr;

void releaseProcessReference()
{
    if (SharedTimer* instance = gTimer) {
        gTimer = nullptr;
        instance->release();
    }
}

SharedTimer::SharedTimer()
{
    timer = adoptNew<CLYRGUITimer>(
        [](CLYRGUITimer*) {
            if (gTimer)
                gTimer->onTimer();
        },
        Timer::kPeriod, true);
}

SharedTimer::~SharedTimer() noexcept
{
    timer = nullptr;
    if (gTimer == this)
        gTimer = nullptr;
}

void SharedTimer::add(Animator* animator)
{
    // An animator whose removal waits for the end of the tick stays registered; one
    // that is registered already is not added a second time, so that it is never
    // ticked twice per period.
    deferred.erase(std::remove(deferred.begin(), deferred.end(), animator), deferred.end());
    if (std::find(animators.begin(), animators.end(), animator) == animators.end())
        animators.push_back(animator);
}

void SharedTimer::remove(Animator* animator)
{
    if (ticking) {
        if (!isDeferred(animator))
            deferred.push_back(animator);
        return;
    }
    unregister(animator);
}

void SharedTimer::unregister(Animator* animator)
{
    animators.erase(std::remove(animators.begin(), animators.end(), animator), animators.end());
    if (animators.empty() && gTimer == this)
        releaseProcessReference();
}

void SharedTimer::onTimer()
{
    ticking = true;
    SharedPointer<SharedTimer> self(this);
    // Animators registered during the walk are visited in the same walk.
    for (std::size_t i = 0; i < animators.size(); ++i) {
        Animator* animator = animators[i];
        // One whose removal was asked for during this tick may be gone already.
        if (isDeferred(animator))
            continue;
        SharedPointer<Animator> hold(animator);
        IPlatformFactory* factory = getPlatformFactory();
        animator->tickAnimations(factory ? factory->getTicks() : 0);
        if (!animator->hasAnimations())
            remove(animator);
    }
    ticking = false;
    const auto removals = std::move(deferred);
    deferred.clear();
    for (Animator* animator : removals) {
        if (!gTimer)
            continue;
        unregister(animator);
    }
}

} // namespace

void Timer::addAnimator(Animator* animator)
{
    if (!animator)
        return;
    if (!gTimer)
        gTimer = new SharedTimer();
    gTimer->add(animator);
}

void Timer::removeAnimator(Animator* animator)
{
    if (gTimer)
        gTimer->remove(animator);
}

bool Timer::exists() { return gTimer != nullptr; }

} // namespace Detail
} // namespace Animation
} // namespace LYRGUI
