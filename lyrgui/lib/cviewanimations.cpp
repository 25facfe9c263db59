// A view's animations, run by its frame's animator.
#include "lyrgui/lib/cview.h"

#include "lyrgui/lib/animation/animator.h"
#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/cviewimpl.h"

namespace LYRGUI {

// Passes the animation to the frame's animator, or frees target and timing function when there is
// none, so the caller must not use either afterwards. In the second case doneFunction is dropped
// without being called.
void CView::addAnimation(const char* name, Animation::IAnimationTarget* target,
                         Animation::ITimingFunction* timingFunction,
                         Animation::DoneFunction doneFunction, bool notifyOnCancel)
{
    VIEW_ASSERT(isAttached(), "isAttached ()",
                "to start an animation, the view needs to be attached");
    // The frame is null while the view is detached, so this test is needed besides the assertion.
    Animation::Animator* animator = getFrame() ? getFrame()->getAnimator() : nullptr;
    if (!animator) {
        // Nothing takes them over: free what was handed in.
        Animation::Detail::disposeTarget(target);
        Animation::Detail::disposeTimingFunction(timingFunction);
        return;
    }
    animator->addAnimation(this, name, target, timingFunction, std::move(doneFunction),
                           notifyOnCancel);
}

void CView::addAnimation(const char* name, Animation::IAnimationTarget* target,
                         Animation::ITimingFunction* timingFunction,
                         CBaseObject* notificationObject)
{
    VIEW_ASSERT(isAttached(), "isAttached ()",
                "to start an animation, the view needs to be attached");
    Animation::Animator* animator = getFrame() ? getFrame()->getAnimator() : nullptr;
    // As in the other overload, the two handed-in objects are freed; notificationObject is left
    // alone and hears nothing.
    if (!animator) {
        Animation::Detail::disposeTarget(target);
        Animation::Detail::disposeTimingFunction(timingFunction);
        return;
    }
    animator->addAnimation(this, name, target, timingFunction, notificationObject);
}

// Needs the frame link, which CView::onRemoved clears: called after that, it does nothing. An
// animation has to be removed while the view is still attached.
void CView::removeAnimation(const char* name)
{
    if (CFrame* frame = getFrame()) {
        if (Animation::Animator* animator = frame->getAnimator())
            animator->removeAnimation(this, name);
    }
}

void CView::removeAllAnimations()
{
    if (CFrame* frame = getFrame()) {
        if (Animation::Animator* animator = frame->getAnimator())
            animator->removeAnimations(this);
    }
}

} // namespace LYRGUI
