#pragma once
// The animations of one frame's views: named per view, advanced by the shared
// 16 ms animation timer from the time since their first tick. Removals during a
// walk only mark entries and additions wait, so callbacks may add and remove
// animations freely.
#include <cstdint>
#include <memory>

#include "lyrgui/lib/animation/ianimationtarget.h"
#include "lyrgui/lib/animation/timingfunctions.h"
#include "lyrgui/lib/cbaseobject.h"
#include "lyrgui/lib/cview.h"
#include "lyrgui/lib/ireference.h"

namespace LYRGUI {
namespace Animation {

// Sent with a FinishedMessage to the notification object of an animation.
extern const MessageId kMsgAnimationFinished;

// Lives only for the one notification.
class FinishedMessage : public CBaseObject {
public:
    FinishedMessage(CView* view, const char* name, IAnimationTarget* target)
        : view(view), name(name), target(target)
    {
    }
    CView* getView() const { return view; }
    const char* getName() const { return name; }
    IAnimationTarget* getTarget() const { return target; }

private:
    CView* view;
    const char* name;
    IAnimationTarget* target;
};

class Animator : public PlainReferenceCounted {
public:
    Animator();
    ~Animator() noexcept override;
    Animator(const Animator&) = delete;
    Animator& operator=(const Animator&) = delete;

    // Takes over target and timing function. A running animation of the same view
    // and name is cancelled first.
    void addAnimation(CView* view, const char* name, IAnimationTarget* target,
                      ITimingFunction* timingFunction, DoneFunction doneFunction = nullptr,
                      bool notifyOnCancel = false);
    // The notification object (retained while needed) hears kMsgAnimationFinished.
    void addAnimation(CView* view, const char* name, IAnimationTarget* target,
                      ITimingFunction* timingFunction, CBaseObject* notificationObject);
    // Cancels; the done function runs only with notify-on-cancel.
    void removeAnimation(CView* view, const char* name);
    // Cancels every animation of the view; their done functions run.
    void removeAnimations(CView* view);
    void tickAnimations(uint64_t now);

    bool hasAnimations() const;
    // The target of the newest animation of the view and name that has not ended,
    // running or waiting to join; null when there is none.
    IAnimationTarget* getRunningTarget(CView* view, const char* name) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

namespace Detail {

// Release a reference-counted object, delete any other.
void disposeTarget(IAnimationTarget* target);
void disposeTimingFunction(ITimingFunction* timingFunction);

} // namespace Detail
} // namespace Animation
} // namespace LYRGUI
