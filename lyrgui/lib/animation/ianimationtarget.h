#pragma once
// What an animation drives: told once at its first tick, at every changed
// position, and once at its end or cancellation. A target may also be reference
// counted; the animation engine then releases it instead of deleting it.

namespace LYRGUI {

class CView;

namespace Animation {

class IAnimationTarget {
public:
    virtual ~IAnimationTarget() noexcept = default;
    virtual void onAnimationStart(CView* view, const char* name) = 0;
    virtual void onAnimationStep(CView* view, const char* name, float position) = 0;
    virtual void onAnimationEnd(CView* view, const char* name, bool wasCanceled) = 0;
};

} // namespace Animation
} // namespace LYRGUI
