#pragma once
// Ready-made animation targets: a view's alpha, a view's rectangle, and the
// exchange of one view for another in the same container.
#include "lyrgui/lib/animation/ianimationtarget.h"
#include "lyrgui/lib/crect.h"
#include "lyrgui/lib/ireference.h"
#include "lyrgui/lib/sharedpointer.h"

namespace LYRGUI {

class CView;

namespace Animation {

// Fades the view's alpha to the end value.
class AlphaValueAnimation : public IAnimationTarget, public PlainReferenceCounted {
public:
    // With forceEndValueOnFinish a cancelled fade still ends at the end value.
    explicit AlphaValueAnimation(float endValue, bool forceEndValueOnFinish = false);

    void onAnimationStart(CView* view, const char* name) override;
    void onAnimationStep(CView* view, const char* name, float position) override;
    void onAnimationEnd(CView* view, const char* name, bool wasCanceled) override;

private:
    float startValue{0.f};
    float endValue;
    bool forceEndValueOnFinish;
};

// Moves and resizes the view to the new rectangle; steps land on whole units.
class ViewSizeAnimation : public IAnimationTarget, public PlainReferenceCounted {
public:
    explicit ViewSizeAnimation(const CRect& newRect, bool forceEndValueOnFinish = false);

    void onAnimationStart(CView* view, const char* name) override;
    void onAnimationStep(CView* view, const char* name, float position) override;
    void onAnimationEnd(CView* view, const char* name, bool wasCanceled) override;

    const CRect& getNewRect() const { return newRect; }

private:
    CRect startRect;
    CRect newRect;
    bool forceEndValueOnFinish;
};

// Adds the new view beside the one it replaces and crossfades or slides it in; at
// the end, cancelled or not, the old view leaves its container.
class ExchangeViewAnimation : public IAnimationTarget, public PlainReferenceCounted {
public:
    enum AnimationStyle : int32_t {
        kAlphaValueFade = 0,
        kPushInFromLeft = 1,
        kPushInFromRight = 2,
        kPushInFromTop = 3,
        kPushInFromBottom = 4,
        kPushInOutFromLeft = 5,
        kPushInOutFromRight = 6,
    };

    ExchangeViewAnimation(CView* viewToRemove, CView* newView, AnimationStyle style);
    ~ExchangeViewAnimation() noexcept override;

    void onAnimationStart(CView* view, const char* name) override;
    void onAnimationStep(CView* view, const char* name, float position) override;
    void onAnimationEnd(CView* view, const char* name, bool wasCanceled) override;

private:
    void step(float position);

    SharedPointer<CView> newView;
    SharedPointer<CView> viewToRemove;
    AnimationStyle style;
    float newViewEndAlpha{1.f};
    float oldViewStartAlpha{1.f};
    CRect destinationRect;
};

} // namespace Animation
} // namespace LYRGUI
