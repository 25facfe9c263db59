/*
 * Drives animations through views in an open frame, moves the test platform's clock one timer
 * period at a time, and compares what the callbacks wrote. Targets, done functions and the
 * listener append to one shared log, so the order between them is checked too. Most tests clear
 * that log between phases, because each comparison covers everything written since the last clear.
 * An animation whose callbacks refer to a test's locals has to be over before those locals go. The
 * last test drives an animator directly and compares run times instead of log entries.
 */
#include "lyrgui/lib/animation/animator.h"

#include <cstdio>

#include "lyrgui/lib/animation/animations.h"
#include "lyrgui/lib/animation/animationtimer.h"
#include "tests/gui/support/stepgrowth.h"
#include "tests/gui/support/viewtestsupport.h"

namespace LYRGUI::TestPlatform {
namespace {

using Animation::DoneFunction;
using Animation::IAnimationTarget;

// Fixed text keeps float noise out of the comparisons. A position of 16 / 1000 = 0.016 becomes
// "0.02", and 16 / 100 becomes "0.16".
std::string twoDecimals(float value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.2f", static_cast<double>(value));
    return text;
}

// Logs "name:start", "name:step(p)", "name:end" or "name:cancel"; runs optional
// actions from its callbacks. Deleted by the engine (not reference counted).
class RecordingTarget : public IAnimationTarget {
public:
    // Keeps a plain pointer, so the log has to outlive the target, including the cancel callback
    // that a late removal still sends.
    explicit RecordingTarget(Log* log) : log(log) {}
    void onAnimationStart(CView*, const char* name) override
    {
        log->push_back(std::string(name) + ":start");
    }
    void onAnimationStep(CView*, const char* name, float position) override
    {
        // The entry is written before the action runs, so anything the action causes, such as
        // another target's cancel, follows this step in the log.
        log->push_back(std::string(name) + ":step(" + twoDecimals(position) + ")");
        // Calling an empty std::function throws, and most targets here have no action.
        if (onStep)
            onStep();
    }
    void onAnimationEnd(CView*, const char* name, bool wasCanceled) override
    {
        // There is one callback for both outcomes, and the flag alone tells a natural end from a
        // cancellation.
        log->push_back(std::string(name) + (wasCanceled ? ":cancel" : ":end"));
    }
    Log* log;
    // Runs at every step, not once. An action that must happen a single time needs its own guard
    // flag.
    std::function<void()> onStep;
};

// Reference counted: the engine releases it.
class CountedTarget : public RecordingTarget, public PlainReferenceCounted {
public:
    using RecordingTarget::RecordingTarget;
};

// Counts how often the engine asks it, to see every tick exactly once.
class CountingTiming : public Animation::LinearTimingFunction {
public:
    // The counter belongs to the test and must live as long as the animation that owns this timing
    // function.
    CountingTiming(uint32_t length, int* calls) : LinearTimingFunction(length), calls(calls) {}
    float getPosition(uint32_t ms) override
    {
        ++*calls;
        return LinearTimingFunction::getPosition(ms);
    }
    int* calls;
};

// Stands in for an object passed instead of a done function. The animation's name is read from the
// message object that arrives as the sender, not from a view.
class Listener : public CBaseObject {
public:
    explicit Listener(Log* log) : log(log) {}
    MessageResult notify(CBaseObject* sender, MessageId message) override
    {
        if (message == Animation::kMsgAnimationFinished) {
            // A sender of another type gives null here and is logged as "finished ?", so the
            // comparison fails readably instead of the test crashing.
            auto* finished = dynamic_cast<Animation::FinishedMessage*>(sender);
            log->push_back(std::string("finished ") + (finished ? finished->getName() : "?"));
        }
        return kMessageHandled;
    }
    Log* log;
};

// Gives each test one view inside the frame, plus short makers for targets, timing functions and
// done functions. The makers return raw pointers from new, which the tests hand on to
// addAnimation.
class AnimatorTest : public FrameTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the next line needs the frame.
        FrameTest::SetUp();
        view = add<CView>(frame, CRect(0, 0, 50, 50));
    }
    RecordingTarget* target() { return new RecordingTarget(&log); }
    Animation::ITimingFunction* linear(uint32_t ms) { return new Animation::LinearTimingFunction(ms); }
    // The text is captured by value, since the argument is usually a temporary that is gone long
    // before the animation ends. The log is reached through the fixture, which therefore has to
    // outlive the animation.
    DoneFunction done(const std::string& text)
    {
        return [this, text](CView*, const char*, IAnimationTarget*) { log.push_back(text); };
    }
    // Advances by exactly one period, so each call gives one tick. The logged positions show 16 ms
    // per tick: a 100 ms animation moves on by 0.16.
    void tick() { platform().advance(Animation::Detail::Timer::kPeriod); }

    CView* view{nullptr};
};

TEST_F(AnimatorTest, runsOnTheSharedTimerFromItsFirstTick)
{
    EXPECT_FALSE(Animation::Detail::Timer::exists());
    view->addAnimation("fade", target(), linear(100), done("done"));
    EXPECT_TRUE(Animation::Detail::Timer::exists());
    EXPECT_TRUE(log.empty()) << "nothing happens before the first tick";
    // The clock of an animation starts at its first tick, so tick 1 is at 0 ms and tick 7 at 96
    // ms. Tick 8 is at 112 ms, past the length of 100, and reports exactly 1.00 followed by the
    // end and the done function.
    for (int i = 0; i < 8; ++i)
        tick();
    EXPECT_EQ(log, (Log{"fade:start", "fade:step(0.00)", "fade:step(0.16)", "fade:step(0.32)",
                        "fade:step(0.48)", "fade:step(0.64)", "fade:step(0.80)", "fade:step(0.96)",
                        "fade:step(1.00)", "fade:end", "done"}));
    EXPECT_FALSE(Animation::Detail::Timer::exists()) << "the timer goes after the last end";
    EXPECT_EQ(platform().runningTimerCount(), 0);

    // The timer is gone at this point, so the second half shows that it can be created again after
    // having been destroyed.
    log.clear();
    view->addAnimation("again", target(), linear(0), done("done"));
    EXPECT_TRUE(Animation::Detail::Timer::exists()) << "a later animation starts a new timer";
    tick();
    EXPECT_EQ(log, (Log{"again:start", "again:step(1.00)", "again:end", "done"}))
        << "over at 0 ms: start, step and end in one tick";
}

TEST_F(AnimatorTest, aSameNamedAnimationReplacesTheRunningOne)
{
    // The last argument asks for the done function to run on cancellation as well. The later
    // animations leave it out, which is the difference the two replacements below compare.
    view->addAnimation("a", target(), linear(100), done("done a1"), true);
    // Names are compared with their case, so "A" neither replaces "a" nor is replaced by it.
    view->addAnimation("A", target(), linear(100), done("done A"));
    tick();
    log.clear();
    view->addAnimation("a", target(), linear(100), done("done a2"));
    // The cancel and the done function both run inside addAnimation, without waiting for a tick.
    EXPECT_EQ(log, (Log{"a:cancel", "done a1"})) << "with notify-on-cancel its done function runs";
    log.clear();
    view->addAnimation("a", target(), linear(100), done("done a3"));
    EXPECT_EQ(log, Log{"a:cancel"}) << "without it, it does not";
    log.clear();
    tick();
    // "A" has been running since the tick above and is now at 16 of 100 ms. The "a" that starts
    // here is the third one; the second was cancelled before it ever started, so no start of it
    // was logged.
    EXPECT_EQ(log, (Log{"A:step(0.16)", "a:start", "a:step(0.00)"}));
}

// A target can receive a cancel without a start before it, so cleaning up in the end callback must
// not rely on the start having run. Removing a name that is not there does nothing.
TEST_F(AnimatorTest, removingByNameCancelsEvenBeforeTheStart)
{
    view->addAnimation("x", target(), linear(100), done("done"));
    view->removeAnimation("x");
    EXPECT_EQ(log, Log{"x:cancel"});
    view->removeAnimation("x");
    // A tick after the removal shows that the animation is really gone and not merely waiting to
    // start.
    tick();
    EXPECT_EQ(log, Log{"x:cancel"});
    EXPECT_FALSE(Animation::Detail::Timer::exists());
}

// Covers four ways for an animation to finish: a natural end and the removal of all send the
// finished message, while removal by name and replacement just cancel the target.
TEST_F(AnimatorTest, theNotificationObjectHearsEndsAndRemovalOfAllButNotByName)
{
    auto listener = adoptNew<Listener>(&log);
    view->addAnimation("n1", target(), linear(0), listener.get());
    tick();
    view->addAnimation("n2", target(), linear(100), listener.get());
    view->removeAllAnimations();
    view->addAnimation("n3", target(), linear(100), listener.get());
    view->removeAnimation("n3");
    view->addAnimation("n4", target(), linear(100), listener.get());
    // Replaces the first "n4", which logs its cancel. This second one is still running at the
    // comparison and is removed afterwards, so its own entries are not in the expected list.
    view->addAnimation("n4", target(), linear(100), listener.get());
    EXPECT_EQ(log, (Log{"n1:start", "n1:step(1.00)", "n1:end", "finished n1", "n2:cancel",
                        "finished n2", "n3:cancel", "n4:cancel"}));
    view->removeAllAnimations();
    // The one reference left is the test's own. Animations that were cancelled without a message
    // must have released theirs too, or the count would be higher.
    EXPECT_EQ(listener->getReferenceCount(), 1) << "the done functions let the object go";
}

TEST_F(AnimatorTest, aViewLeavingTheFrameEndsItsAnimationsAndRunsTheirDoneFunctions)
{
    auto* counted = new CountedTarget(&log);
    // A second reference for the test. Without it the engine's release would destroy the target,
    // and the count could not be read afterwards.
    counted->retain();
    view->addAnimation("leave", counted, linear(100), done("done"));
    tick();
    // Leaving the frame behaves like removing all animations: the done function runs although
    // notify-on-cancel was not requested.
    frame->removeView(view, true);
    EXPECT_EQ(log, (Log{"leave:start", "leave:step(0.00)", "leave:cancel", "done"}));
    EXPECT_EQ(counted->getReferenceCount(), 1) << "a counted target is released, not deleted";
    counted->release();
}

TEST_F(AnimatorTest, anAnimationAddedFromAStepWaitsForTheNextTick)
{
    auto* first = target();
    bool added = false;
    first->onStep = [&] {
        // The step action runs on every tick. Without this guard the second tick would add
        // "fromStep" again and so cancel the first one.
        if (!added)
            view->addAnimation("fromStep", target(), linear(100), nullptr);
        added = true;
    };
    view->addAnimation("first", first, linear(100), nullptr);
    tick();
    EXPECT_EQ(log, (Log{"first:start", "first:step(0.00)"}));
    log.clear();
    tick();
    // The added animation starts its own clock at this tick: it is at 0.00 while "first" is
    // already at 0.16.
    EXPECT_EQ(log, (Log{"first:step(0.16)", "fromStep:start", "fromStep:step(0.00)"}));
    view->removeAllAnimations();
}

// The last animation's done function adds the next one while the animator's list
// is empty: the animator must not join the timer a second time.
TEST_F(AnimatorTest, anAnimationAddedFromTheLastDoneFunctionTicksOncePerPeriod)
{
    int calls = 0;
    // With a length of 0 the whole life of "first" fits into one tick, so its done function runs
    // while that tick is still being handled.
    view->addAnimation("first", target(), linear(0), [&](CView*, const char*, IAnimationTarget*) {
        log.push_back("done");
        view->addAnimation("next", target(), new CountingTiming(100, &calls), nullptr);
    });
    tick();
    EXPECT_EQ(log, (Log{"first:start", "first:step(1.00)", "first:end", "done"}));
    EXPECT_EQ(calls, 0) << "it first ticks at the next tick";
    tick();
    // An animator that had joined the timer twice would ask the timing function twice in this tick
    // and give 2.
    EXPECT_EQ(calls, 1);
    tick();
    EXPECT_EQ(calls, 2);
    view->removeAllAnimations();
}

// "second" was added later, so the walk has not reached it when the step of "first" removes it.
// Its cancel comes at once, the walk then passes over it without a start, and its done function
// stays silent, as for any removal by name.
TEST_F(AnimatorTest, removingAnotherAnimationDuringAWalkOnlyMarksIt)
{
    auto* first = target();
    view->addAnimation("first", first, linear(100), nullptr);
    view->addAnimation("second", target(), linear(100), done("second released"));
    first->onStep = [&] { view->removeAnimation("second"); };
    tick();
    EXPECT_EQ(log, (Log{"first:start", "first:step(0.00)", "second:cancel"}));
    view->removeAllAnimations();
}

// An animator whose last animation ended in this tick is kept when another
// frame's animation gives it a new one in the same tick.
TEST_F(AnimatorTest, anAnimatorRevivedDuringTheTickKeepsRunning)
{
    auto* otherFrame = new CFrame(CRect(0, 0, 100, 100), nullptr);
    int parent = 0;
    ASSERT_TRUE(otherFrame->open(&parent));
    auto* otherView = new CView(CRect(0, 0, 10, 10));
    otherFrame->addView(otherView);

    // Added before the reviver, so this animator is ticked first and has already run out of
    // animations when the other frame's step gives it a new one.
    view->addAnimation("ending", target(), linear(0), nullptr);
    auto* reviver = target();
    bool revived = false;
    reviver->onStep = [&] {
        if (!revived)
            view->addAnimation("revived", target(), linear(100), nullptr);
        revived = true;
    };
    otherView->addAnimation("reviver", reviver, linear(1000), nullptr);
    tick();
    log.clear();
    tick();
    // The revived animation starts one tick later, and its animator still comes first. The reviver
    // is at 16 of 1000 ms, shown as 0.02.
    EXPECT_EQ(log, (Log{"revived:start", "revived:step(0.00)", "reviver:step(0.02)"}));
    otherFrame->close();
    view->removeAllAnimations();
}

// The record of an animation holds its view; on the frame itself it keeps the
// closed frame until the animation is over, and the timer keeps ticking it.
TEST_F(AnimatorTest, anAnimationOfTheFrameItselfOutlivesClose)
{
    // Reports its own destruction through a flag outside the object, because the object itself
    // cannot be asked once it is gone.
    struct CountedFrame : CFrame {
        CountedFrame(bool* gone) : CFrame(CRect(0, 0, 100, 100), nullptr), gone(gone) {}
        ~CountedFrame() noexcept override { *gone = true; }
        bool* gone;
    };
    bool gone = false;
    auto* other = new CountedFrame(&gone);
    int parent = 0;
    ASSERT_TRUE(other->open(&parent));
    other->addAnimation("self", target(), linear(100), done("done"));
    tick();
    other->close();
    EXPECT_FALSE(gone);
    // One tick was spent before closing. Seven more make eight, the last at 112 ms, which ends the
    // 100 ms animation and lets the frame go.
    for (int i = 0; i < 7; ++i)
        tick();
    EXPECT_TRUE(gone);
    EXPECT_EQ(log.back(), "done");
    EXPECT_FALSE(Animation::Detail::Timer::exists());
}

// Among many views' animations, each view's are found by themselves: ticking keeps
// the order of adding, and replacing, removing by name and removing a view's own
// reach only that view's, in their order.
TEST_F(AnimatorTest, oneViewsAnimationsAmongManyKeepTheirOrderAndRules)
{
    std::vector<CView*> crowd;
    for (int i = 0; i < 30; ++i) {
        crowd.push_back(add<CView>(frame, CRect(0, 0, 5, 5)));
        // These animations write nothing to the log. They just surround the logged ones, so a
        // lookup that mixed up views would have plenty of wrong entries to hit.
        crowd.back()->addAnimation("crowd", new Animation::AlphaValueAnimation(0.5f), linear(1000), nullptr);
    }
    view->addAnimation("a", target(), linear(100), done("done a"));
    // Sits between "a" and "b" of the other view, to show that the order of adding holds across
    // views.
    crowd[3]->addAnimation("x", target(), linear(100), done("done x"));
    view->addAnimation("b", target(), linear(100), done("done b"));
    view->addAnimation("c", target(), linear(100), done("done c"));
    tick();
    EXPECT_EQ(log, (Log{"a:start", "a:step(0.00)", "x:start", "x:step(0.00)", "b:start", "b:step(0.00)",
                        "c:start", "c:step(0.00)"}));
    log.clear();
    view->addAnimation("b", target(), linear(100), done("done b2"));
    EXPECT_EQ(log, (Log{"b:cancel"}));
    log.clear();
    view->removeAnimation("c");
    EXPECT_EQ(log, (Log{"c:cancel"}));
    log.clear();
    tick();
    EXPECT_EQ(log, (Log{"a:step(0.16)", "x:step(0.16)", "b:start", "b:step(0.00)"}))
        << "the replacement ticks last, where it was added";
    log.clear();
    view->removeAllAnimations();
    // Removing all cancels every target of the view first and runs the done functions after that,
    // rather than finishing one animation before the next.
    EXPECT_EQ(log, (Log{"a:cancel", "b:cancel", "done a", "done b2"}));
    log.clear();
    tick();
    // The animation of the other view went on undisturbed: its third tick is at 32 of 100 ms.
    EXPECT_EQ(log, (Log{"x:step(0.32)"}));
    for (CView* v : crowd)
        v->removeAllAnimations();
}

// The running animation of a view and name: the newest that has not ended, also one
// added during a walk and waiting for it to end; none once it ended or was removed.
TEST_F(AnimatorTest, theRunningTargetOfAViewAndNameIsFoundAlsoWhileItWaits)
{
    Animation::Animator* animator = frame->getAnimator();
    ASSERT_TRUE(animator);
    EXPECT_EQ(animator->getRunningTarget(view, "a"), nullptr);
    auto* first = target();
    view->addAnimation("a", first, linear(100), nullptr);
    EXPECT_EQ(animator->getRunningTarget(view, "a"), first);
    EXPECT_EQ(animator->getRunningTarget(view, "A"), nullptr);
    auto* other = add<CView>(frame, CRect(0, 0, 5, 5));
    EXPECT_EQ(animator->getRunningTarget(other, "a"), nullptr);
    auto* stepper = target();
    RecordingTarget* waiting = nullptr;
    IAnimationTarget* foundWhileWaiting = nullptr;
    // The lookup has to happen inside the step, while the walk is going on, because after the tick
    // the added animation no longer counts as waiting.
    stepper->onStep = [&] {
        if (waiting)
            return;
        waiting = target();
        other->addAnimation("a", waiting, linear(100), nullptr);
        foundWhileWaiting = animator->getRunningTarget(other, "a");
    };
    other->addAnimation("s", stepper, linear(100), nullptr);
    tick();
    EXPECT_EQ(foundWhileWaiting, waiting);
    EXPECT_EQ(animator->getRunningTarget(other, "a"), waiting);
    view->removeAnimation("a");
    EXPECT_EQ(animator->getRunningTarget(view, "a"), nullptr);
    // Also ends the stepper, whose action refers to locals of this test.
    other->removeAllAnimations();
    EXPECT_EQ(animator->getRunningTarget(other, "a"), nullptr);
}

// Adding, replacing by name, removing by name and removing each view's animations
// cost the same per animation at any number of animations.
TEST_F(AnimatorTest, eachStepOnOneViewCostsTheSameAtAnyNumberOfAnimations)
{
    BREVANT_TIMED_NATIVELY();
    enum Step { Add, Replace, RemoveByName, RemoveAll };
    for (Step step : {Add, Replace, RemoveByName, RemoveAll}) {
        SCOPED_TRACE(step);
        // The function is run with different numbers of animations, and the result is the ratio of
        // the measured times. With four times as many, a constant cost per animation gives about
        // 4, while a search through all of them for each one would tend towards 16.
        const double growth = stepGrowth(2000, [&](size_t n) {
            auto animator = adoptNew<Animation::Animator>();
            std::vector<SharedPointer<CView>> views;
            for (size_t i = 0; i < n; ++i)
                views.push_back(adoptNew<CView>(CRect(0, 0, 1, 1)));
            const auto addAll = [&] {
                for (auto& v : views)
                    animator->addAnimation(v, "n", new CountedTarget(&log), linear(100));
            };
            // Fills the animator outside the measured part. For Replace, the measured addAll then
            // meets an animation of the same name on every view and cancels it.
            if (step != Add)
                addAll();
            const double seconds = secondsOf([&] {
                switch (step) {
                case Add:
                case Replace:
                    addAll();
                    break;
                case RemoveByName:
                    for (auto& v : views)
                        animator->removeAnimation(v, "n");
                    break;
                case RemoveAll:
                    for (auto& v : views)
                        animator->removeAnimations(v);
                    break;
                }
            });
            // After Add and Replace the animations are still there and are removed here, outside
            // the measured time. After the two removing steps there is nothing left to do.
            for (auto& v : views)
                animator->removeAnimations(v);
            // Every cancel was logged, so the log is emptied to keep one run's entries from piling
            // up into the next.
            log.clear();
            return seconds;
        });
        RecordProperty("growth " + std::to_string(step), std::to_string(growth));
        EXPECT_LT(growth, kMaxGrowth) << "4x the animations cost " << growth << "x";
    }
}

} // namespace
} // namespace LYRGUI::TestPlatform
