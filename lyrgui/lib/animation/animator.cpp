/*
 * Runs the named animations of views, each held in a record with its target, timing function and
 * done function. Every tick walks the records, turns elapsed time into a position and passes it to
 * the target. Callbacks may add or remove animations during such a walk, so removals are only
 * marked and additions wait in a second list until the outermost walk has ended. A done function
 * runs from its record's destructor, and the public methods hold a reference to the animator
 * because that call may drop the last other one.
 */
#include "lyrgui/lib/animation/animator.h"

#include <string>
#include <utility>
#include <vector>

#include "lyrgui/lib/animation/animationtimer.h"
#include "lyrgui/lib/keyedslots.h"
#include "lyrgui/lib/sharedpointer.h"

namespace LYRGUI {
namespace Animation {

const MessageId kMsgAnimationFinished = "kMsgAnimationFinished";

namespace Detail {

// A counted target gives back the reference it was handed over with; one without a count is
// deleted.
void disposeTarget(IAnimationTarget* target)
{
    if (!target)
        return;
    if (auto* counted = dynamic_cast<IReference*>(target))
        counted->release();
    else
        delete target;
}

void disposeTimingFunction(ITimingFunction* timingFunction)
{
    if (!timingFunction)
        return;
    if (auto* counted = dynamic_cast<IReference*>(timingFunction))
        counted->release();
    else
        delete timingFunction;
}

namespace {

// One running animation. Its done function runs when the record goes, after a
// normal end as after a cancellation.
class AnimationRecord : public PlainReferenceCounted {
public:
    // Takes over the target and the timing function, which the destructor disposes of; a null name
    // becomes the empty one.
    AnimationRecord(CView* view, const char* name, IAnimationTarget* target,
                    ITimingFunction* timingFunction, DoneFunction&& doneFunction,
                    bool notifyOnCancel)
        : name(name ? name : ""), view(view), target(target), timingFunction(timingFunction),
          doneFunction(std::move(doneFunction)), notifyOnCancel(notifyOnCancel)
    {
    }

    ~AnimationRecord() noexcept override
    {
        // Runs before the disposal below, since the function is handed the target and may still
        // use it.
        if (doneFunction)
            doneFunction(view.get(), name.c_str(), target);
        disposeTarget(target);
        disposeTimingFunction(timingFunction);
        doneFunction = nullptr;
        view = nullptr;
    }

    AnimationRecord(const AnimationRecord&) = delete;
    AnimationRecord& operator=(const AnimationRecord&) = delete;

    // Ends the animation as cancelled, at most once.
    void cancel()
    {
        // Marked before the callback, so a target that removes its own animation from there is not
        // told of the end twice.
        if (!done) {
            done = true;
            target->onAnimationEnd(view.get(), name.c_str(), true);
        }
    }

    std::string name;
    SharedPointer<CView> view;
    IAnimationTarget* target;
    ITimingFunction* timingFunction;
    DoneFunction doneFunction;
    // Set at the first tick; the separate flag is needed because 0 is a possible tick time.
    uint64_t startTime{0};
    bool started{false};
    // Lies below the usual range from 0 to 1, so that a first position of 0 is still passed to the
    // target.
    float lastPosition{-1.f};
    bool done{false};
    bool notifyOnCancel;
    // Taken out of the animator's list (marked while a walk runs).
    bool removed{false};
};

} // namespace
} // namespace Detail

using Detail::AnimationRecord;

struct Animator::Impl {
    using Records = KeyedSlots<CView, SharedPointer<AnimationRecord>>;
    // In the order of adding, keyed by the view, so that the animations of one view are
    // found without a walk over the others.
    Records entries;
    // Records added while a walk runs; they join the entries at the clean-up and get their first
    // tick in a later walk.
    Records pending;
    // Positions of the entries removed during the walks, emptied at the clean-up.
    std::vector<size_t> dead;
    bool walking{false};
    // Set while the animator is destroyed: done functions that run then cannot add.
    bool dying{false};

    // Compares records by address, as one view can have several, and looks only through those of
    // the record's own view.
    size_t positionOf(Records& records, AnimationRecord* record)
    {
        for (size_t at = records.first(record->view.get()); at != Records::npos; at = records.next(at))
            if (records.value(at).get() == record)
                return at;
        return Records::npos;
    }

    void removeEntry(AnimationRecord* record)
    {
        if (record->removed)
            return;
        const size_t at = positionOf(entries, record);
        if (at == Records::npos)
            return;
        record->removed = true;
        if (walking) {
            // The entry stays in its slot, so the positions used by the running walks and noted
            // here remain valid until the clean-up.
            dead.push_back(at);
            return;
        }
        const SharedPointer<AnimationRecord> released = entries.take(at);
        entries.closeUp();
    }

    // After the outermost walk: dead entries out, pending ones in, and only then are
    // the dead records released (running their done functions).
    void cleanUp()
    {
        std::vector<SharedPointer<AnimationRecord>> released;
        released.reserve(dead.size());
        for (size_t at : dead)
            released.push_back(entries.take(at));
        // Emptied before any done function can run: one that removes another animation starts a
        // new walk, whose clean-up must not take these positions again.
        dead.clear();
        entries.closeUp();
        if (!pending.empty()) {
            Records added = std::move(pending);
            pending.clear();
            for (size_t at = 0; at < added.size(); ++at) {
                if (added.used(at))
                    entries.append(added.key(at), std::move(added.value(at)));
            }
        }
        // By now the lists are consistent and no walk is marked as running, so a done function can
        // add an animation directly.
        released.clear();
    }

    // Runs a walk over the live entries; the clean-up follows the outermost walk.
    template <typename Proc>
    void walkEntries(Proc&& proc)
    {
        // A callback can start a walk inside this one; restoring the old value leaves the clean-up
        // to the outermost.
        const bool wasWalking = walking;
        walking = true;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (!entries.used(i) || entries.value(i)->removed)
                continue;
            SharedPointer<AnimationRecord> record = entries.value(i);
            proc(record.get());
        }
        walking = wasWalking;
        if (!wasWalking)
            cleanUp();
    }

    // The same over the live records of one view, in their order.
    template <typename Proc>
    void walkView(CView* view, Proc&& proc)
    {
        const bool wasWalking = walking;
        walking = true;
        // Collected first, so callbacks cannot disturb the search. The list also outlives the
        // clean-up below, so the done functions of records removed by an outermost walk run only
        // as it returns.
        std::vector<SharedPointer<AnimationRecord>> ofView;
        for (size_t at = entries.first(view); at != Records::npos; at = entries.next(at))
            if (!entries.value(at)->removed)
                ofView.push_back(entries.value(at));
        for (const auto& record : ofView) {
            // Asked again because the callback of an earlier record may have removed this one
            // since the list was made.
            if (!record->removed)
                proc(record.get());
        }
        walking = wasWalking;
        if (!wasWalking)
            cleanUp();
    }

    void cancelNamed(CView* view, const std::string& name)
    {
        walkView(view, [&](AnimationRecord* record) {
            if (record->name != name)
                return;
            record->cancel();
            // The target is always told of the cancellation; the done function runs only if asked
            // for. It is dropped before the record goes, as the destructor would call it.
            if (!record->notifyOnCancel)
                record->doneFunction = nullptr;
            removeEntry(record);
        });
    }

    // The newest record of the view and name that has not ended, listed or waiting.
    AnimationRecord* findRunning(CView* view, const char* name)
    {
        AnimationRecord* found = nullptr;
        // Later matches replace earlier ones and the waiting list comes second, so an animation
        // restarted from a callback is found instead of the one it replaced.
        for (Records* records : {&entries, &pending}) {
            for (size_t at = records->first(view); at != Records::npos; at = records->next(at)) {
                AnimationRecord* record = records->value(at).get();
                if (!record->removed && !record->done && record->name == name)
                    found = record;
            }
        }
        return found;
    }
};

namespace {

void releaseInOrder(KeyedSlots<CView, SharedPointer<AnimationRecord>>& records)
{
    // The records are moved out and the list cleared before any is released, so done functions
    // find it empty. The loop below releases them oldest first, an order the vector's destructor
    // does not promise.
    std::vector<SharedPointer<AnimationRecord>> taken;
    taken.reserve(records.count());
    for (size_t at = 0; at < records.size(); ++at) {
        if (records.used(at))
            taken.push_back(std::move(records.value(at)));
    }
    records.clear();
    for (auto& record : taken)
        record = nullptr;
}

} // namespace

Animator::Animator() : impl(std::make_unique<Impl>()) {}

Animator::~Animator() noexcept
{
    // Has to come first, as the releases below run done functions that may call back in. Targets
    // get no onAnimationEnd here.
    impl->dying = true;
    Detail::Timer::removeAnimator(this);
    releaseInOrder(impl->pending);
    releaseInOrder(impl->entries);
}

void Animator::addAnimation(CView* view, const char* name, IAnimationTarget* target,
                            ITimingFunction* timingFunction, DoneFunction doneFunction,
                            bool notifyOnCancel)
{
    // Ownership passes even when the animation is refused, so both objects are disposed of. The
    // check comes before the self reference, whose release during destruction would bring the
    // count to zero a second time.
    if (impl->dying || !target || !timingFunction) {
        Detail::disposeTarget(target);
        Detail::disposeTimingFunction(timingFunction);
        return;
    }
    // A done function run below may drop the frame's reference to this animator.
    SharedPointer<Animator> self(this);
    // With entries present the animator is registered already; the timer drops it after a tick
    // that leaves it without animations.
    if (impl->entries.empty())
        Detail::Timer::addAnimator(this);
    // Copied because the caller's pointer may belong to the very record that is cancelled next.
    const std::string animationName(name ? name : "");
    impl->cancelNamed(view, animationName);
    auto record = SharedPointer<AnimationRecord>::adopt(new AnimationRecord(
        view, animationName.c_str(), target, timingFunction, std::move(doneFunction),
        notifyOnCancel));
    if (impl->walking)
        impl->pending.append(view, std::move(record));
    else
        impl->entries.append(view, std::move(record));
}

void Animator::addAnimation(CView* view, const char* name, IAnimationTarget* target,
                            ITimingFunction* timingFunction, CBaseObject* notificationObject)
{
    DoneFunction done;
    if (notificationObject) {
        // The captured reference keeps the object alive until the record has gone and the message
        // is sent.
        SharedPointer<CBaseObject> object(notificationObject);
        done = [object](CView* v, const char* n, IAnimationTarget* t) {
            auto message = SharedPointer<FinishedMessage>::adopt(new FinishedMessage(v, n, t));
            object->notify(message.get(), kMsgAnimationFinished);
        };
    }
    addAnimation(view, name, target, timingFunction, std::move(done), false);
}

void Animator::removeAnimation(CView* view, const char* name)
{
    if (impl->dying)
        return;
    SharedPointer<Animator> self(this);
    impl->cancelNamed(view, std::string(name ? name : ""));
}

void Animator::removeAnimations(CView* view)
{
    if (impl->dying)
        return;
    SharedPointer<Animator> self(this);
    // Unlike a removal by name, this leaves the done functions in place, so they run whatever
    // notifyOnCancel says.
    impl->walkView(view, [&](AnimationRecord* record) {
        record->cancel();
        impl->removeEntry(record);
    });
}

void Animator::tickAnimations(uint64_t now)
{
    if (impl->entries.empty() || impl->dying)
        return;
    SharedPointer<Animator> self(this);
    impl->walkEntries([&](AnimationRecord* record) {
        // Time counts from the first tick, not from the adding, so the first elapsed value is 0.
        if (!record->started) {
            record->started = true;
            record->startTime = now;
            record->target->onAnimationStart(record->view.get(), record->name.c_str());
        }
        // A callback may have cancelled the animation meanwhile.
        if (record->done)
            return;
        // The 32-bit subtraction stays right across a wrap: a start of 0xFFFFFFF0 and a now of
        // 0x100000010 give 32.
        const uint32_t elapsed =
            static_cast<uint32_t>(now) - static_cast<uint32_t>(record->startTime);
        const float position = record->timingFunction->getPosition(elapsed);
        if (!(position == record->lastPosition)) {
            record->target->onAnimationStep(record->view.get(), record->name.c_str(), position);
            record->lastPosition = position;
        }
        if (record->done)
            return;
        // Asked after the step, so the final position reaches the target before its end call.
        if (record->timingFunction->isDone(elapsed)) {
            record->done = true;
            record->target->onAnimationEnd(record->view.get(), record->name.c_str(), false);
            impl->removeEntry(record);
        }
    });
}

// Waiting records count too, so a call from inside a walk sees an animation that was just added.
bool Animator::hasAnimations() const { return !impl->entries.empty() || !impl->pending.empty(); }

// The pointer is borrowed: the record still owns the target and disposes of it when it goes.
IAnimationTarget* Animator::getRunningTarget(CView* view, const char* name) const
{
    const AnimationRecord* record = impl->findRunning(view, name ? name : "");
    return record ? record->target : nullptr;
}

} // namespace Animation
} // namespace LYRGUI
