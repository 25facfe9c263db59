#include "lyrgui/lib/animation/animator.h"

#include <string>
#include <utility>
#include <vector>

#include "lyrgui/lib/animation/animationtimer.h"
#include "lyrgui/lib/sharedpointer.h"

namespace LYRGUI {
namespace Animation {

const MessageId kMsgAnimationFinished = "kMsgAnimationFinished";

namespace Detail {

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
    AnimationRecord(CView* view, const char* name, IAnimationTarget* target,
                    ITimingFunction* timingFunction, DoneFunction&& doneFunction,
                    bool notifyOnCancel)
        : name(name ? name : ""), view(view), target(target), timingFunction(timingFunction),
          doneFunction(std::move(doneFunction)), notifyOnCancel(notifyOnCancel)
    {
    }

    ~AnimationRecord() noexcept override
    {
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
    uint64_t startTime{0};
    bool started{false};
    float lastPosition{-1.f};
    bool done{false};
    bool notifyOnCancel;
};

} // namespace
} // namespace Detail

using Detail::AnimationRecord;

struct Animator::Impl {
    struct Entry {
        bool alive;
        SharedPointer<AnimationRecord> record;
    };
    std::vector<Entry> entries;
    std::vector<SharedPointer<AnimationRecord>> pending;
    bool walking{false};
    // Set while the animator is destroyed: done functions that run then cannot add.
    bool dying{false};

    void removeEntry(AnimationRecord* record)
    {
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if (it->record.get() != record)
                continue;
            if (walking)
                it->alive = false;
            else
                entries.erase(it);
            return;
        }
    }

    // After the outermost walk: dead entries out, pending ones in, and only then are
    // the dead records released (running their done functions).
    void cleanUp()
    {
        std::vector<SharedPointer<AnimationRecord>> dead;
        std::vector<Entry> live;
        live.reserve(entries.size());
        for (auto& entry : entries) {
            if (entry.alive)
                live.push_back(std::move(entry));
            else
                dead.push_back(std::move(entry.record));
        }
        entries = std::move(live);
        auto added = std::move(pending);
        pending.clear();
        for (auto& record : added)
            entries.push_back({true, std::move(record)});
        dead.clear();
    }

    // Runs a walk over the entries; the clean-up follows the outermost one.
    template <typename Proc>
    void walk(Proc&& proc)
    {
        const bool wasWalking = walking;
        walking = true;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (!entries[i].alive)
                continue;
            SharedPointer<AnimationRecord> record = entries[i].record;
            proc(record.get());
        }
        walking = wasWalking;
        if (!wasWalking)
            cleanUp();
    }

    void cancelNamed(CView* view, const std::string& name)
    {
        walk([&](AnimationRecord* record) {
            if (record->view.get() != view || record->name != name)
                return;
            record->cancel();
            if (!record->notifyOnCancel)
                record->doneFunction = nullptr;
            removeEntry(record);
        });
    }
};

Animator::Animator() : impl(std::make_unique<Impl>()) {}

Animator::~Animator() noexcept
{
    impl->dying = true;
    Detail::Timer::removeAnimator(this);
    auto pending = std::move(impl->pending);
    impl->pending.clear();
    pending.clear();
    auto entries = std::move(impl->entries);
    impl->entries.clear();
    entries.clear();
}

void Animator::addAnimation(CView* view, const char* name, IAnimationTarget* target,
                            ITimingFunction* timingFunction, DoneFunction doneFunction,
                            bool notifyOnCancel)
{
    if (impl->dying || !target || !timingFunction) {
        Detail::disposeTarget(target);
        Detail::disposeTimingFunction(timingFunction);
        return;
    }
    // A done function run below may drop the frame's reference to this animator.
    SharedPointer<Animator> self(this);
    if (impl->entries.empty())
        Detail::Timer::addAnimator(this);
    const std::string animationName(name ? name : "");
    impl->cancelNamed(view, animationName);
    auto record = SharedPointer<AnimationRecord>::adopt(new AnimationRecord(
        view, animationName.c_str(), target, timingFunction, std::move(doneFunction),
        notifyOnCancel));
    if (impl->walking)
        impl->pending.push_back(std::move(record));
    else
        impl->entries.push_back({true, std::move(record)});
}

void Animator::addAnimation(CView* view, const char* name, IAnimationTarget* target,
                            ITimingFunction* timingFunction, CBaseObject* notificationObject)
{
    DoneFunction done;
    if (notificationObject) {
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
    impl->walk([&](AnimationRecord* record) {
        if (record->view.get() != view)
            return;
        record->cancel();
        impl->removeEntry(record);
    });
}

void Animator::tickAnimations(uint64_t now)
{
    if (impl->entries.empty() || impl->dying)
        return;
    SharedPointer<Animator> self(this);
    impl->walk([&](AnimationRecord* record) {
        if (!record->started) {
            record->started = true;
            record->startTime = now;
            record->target->onAnimationStart(record->view.get(), record->name.c_str());
        }
        // A callback may have cancelled the animation meanwhile.
        if (record->done)
            return;
        const uint32_t elapsed =
            static_cast<uint32_t>(now) - static_cast<uint32_t>(record->startTime);
        const float position = record->timingFunction->getPosition(elapsed);
        if (!(position == record->lastPosition)) {
            record->target->onAnimationStep(record->view.get(), record->name.c_str(), position);
            record->lastPosition = position;
        }
        if (record->done)
            return;
        if (record->timingFunction->isDone(elapsed)) {
            record->done = true;
            record->target->onAnimationEnd(record->view.get(), record->name.c_str(), false);
            impl->removeEntry(record);
        }
    });
}

bool Animator::hasAnimations() const { return !impl->entries.empty() || !impl->pending.empty(); }

} // namespace Animation
} // namespace LYRGUI
