#pragma once
// Moves a control's value as a display value: no edit bracket, no listener.
#include "lyrgui/lib/animation/ianimationtarget.h"
#include "lyrgui/lib/ireference.h"

namespace LYRGUI {

class CView;

namespace Animation {

// Does nothing for a view that is not a control.
class ControlValueAnimation : public IAnimationTarget, public PlainReferenceCounted {
public:
    // With forceEndValueOnFinish a cancelled animation still ends at the end value.
    explicit ControlValueAnimation(float endValue, bool forceEndValueOnFinish = false);

    void onAnimationStart(CView* view, const char* name) override;
    void onAnimationStep(CView* view, const char* name, float position) override;
    void onAnimationEnd(CView* view, const char* name, bool wasCanceled) override;

private:
    float startValue{0.f};
    float endValue;
    bool forceEndValueOnFinish;
};

} // namespace Animation
} // namespace LYRGUI
