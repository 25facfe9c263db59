#pragma once
// An animation target that hands each position to one callback: 0 at the start, the
// position at each step, 1 at the end (also when cancelled). An empty callback does
// nothing, so no call of the animation engine can throw.
#include <functional>

#include "lyrgui/lib/animation/ianimationtarget.h"
#include "lyrgui/lib/ireference.h"

namespace Corvane::Lyr::Brisano {

class MyAnimation : public LYRGUI::Animation::IAnimationTarget, public LYRGUI::PlainReferenceCounted {
public:
    using Callback = std::function<void(float position)>;

    explicit MyAnimation(Callback callback) : callback(std::move(callback)) {}

    void onAnimationStart(LYRGUI::CView*, const char*) override { call(0.f); }
    void onAnimationStep(LYRGUI::CView*, const char*, float position) override { call(position); }
    void onAnimationEnd(LYRGUI::CView*, const char*, bool) override { call(1.f); }

private:
    void call(float position)
    {
        if (callback)
            callback(position);
    }

    Callback callback;
};

} // namespace Corvane::Lyr::Brisano
