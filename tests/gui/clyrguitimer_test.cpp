// The portable timer against the manual clock of the test platform.
#include <gtest/gtest.h>

#include <vector>

#include "lyrgui/lib/clyrguitimer.h"
#include "tests/gui/support/guitest.h"
#include "tests/gui/support/testtimer.h"

namespace LYRGUI::TestPlatform {
namespace {

// Collects the manual clock's tick count at each callback, so a test can compare exact firing
// times as t0 plus an offset instead of waiting in real time.
class CLYRGUITimerTest : public GuiTest {
protected:
    std::vector<uint64_t> fired;
    // The callback holds a plain this, so a timer using it has to be gone before the fixture is.
    CLYRGUITimer::Callback recorder()
    {
        return [this](CLYRGUITimer*) { fired.push_back(platform().getTicks()); };
    }
    static constexpr uint64_t t0 = TestPlatformFactory::kStartTicks;
};

TEST_F(CLYRGUITimerTest, FiresEveryPeriodUntilReleased)
{
    auto timer = adoptNew<CLYRGUITimer>(recorder(), 16);
    EXPECT_EQ(platform().runningTimerCount(), 1);
    // 50 ticks hold three periods of 16, ending at 16, 32 and 48. The fourth is due at 64.
    platform().advance(50);
    EXPECT_EQ(fired, (std::vector<uint64_t>{t0 + 16, t0 + 32, t0 + 48}));
    timer.reset();
    EXPECT_EQ(platform().runningTimerCount(), 0);
    EXPECT_TRUE(platform().timers().empty());
    platform().advance(100);
    EXPECT_EQ(fired.size(), 3u);
}

TEST_F(CLYRGUITimerTest, StartStopAndSetFireTimeAnswers)
{
    // The last argument false keeps the constructor from starting the timer; the test above leaves
    // it out and its timer runs at once.
    auto timer = adoptNew<CLYRGUITimer>(recorder(), 100, false);
    EXPECT_EQ(platform().runningTimerCount(), 0);
    EXPECT_TRUE(timer->setFireTime(50)); // stopped: just stored
    EXPECT_EQ(platform().timersCreated, 0);
    EXPECT_FALSE(timer->stop());
    EXPECT_TRUE(timer->start());
    EXPECT_TRUE(timer->start()); // running: the old period keeps running
    EXPECT_EQ(platform().timersCreated, 1);
    EXPECT_EQ(platform().timers().front()->getPeriod(), 50u);

    platform().advance(30);
    // At 30 a restart would put the next firing at 80, so the one at 50 below proves that an equal
    // period leaves the running timer alone.
    EXPECT_FALSE(timer->setFireTime(50)); // unchanged: not restarted
    platform().advance(20);
    EXPECT_EQ(fired, std::vector<uint64_t>{t0 + 50});

    EXPECT_TRUE(timer->setFireTime(10)); // running: restarted with the new period
    EXPECT_EQ(platform().timersCreated, 2);
    // The new period counts from the restart at 50: 60 and 70 lie within these 25 ticks, 80 does
    // not.
    platform().advance(25);
    EXPECT_EQ(fired, (std::vector<uint64_t>{t0 + 50, t0 + 60, t0 + 70}));
    EXPECT_EQ(timer->getFireTime(), 10u);
    EXPECT_TRUE(timer->stop());
    EXPECT_EQ(platform().runningTimerCount(), 0);
}

TEST_F(CLYRGUITimerTest, CallbackMayReleaseTheLastReferenceToItsTimer)
{
    CLYRGUITimer* raw = nullptr;
    int calls = 0;
    // Held through a plain pointer, so the reference from new is given up by the callback and by
    // nothing else in the test.
    raw = new CLYRGUITimer(
        [&](CLYRGUITimer* timer) {
            ++calls;
            EXPECT_EQ(timer, raw);
            timer->release(); // the owner's reference: the timer lives until the callback ends
            EXPECT_EQ(timer->getFireTime(), 10u);
        },
        10);
    // 35 ticks would hold firings at 10, 20 and 30; a single call shows that the release ended the
    // timer.
    platform().advance(35);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(platform().timers().empty());
}

TEST_F(CLYRGUITimerTest, CallbackMayStopAndRestartTimers)
{
    SharedPointer<CLYRGUITimer> other = adoptNew<CLYRGUITimer>(recorder(), 7);
    int calls = 0;
    auto self = adoptNew<CLYRGUITimer>(
        [&](CLYRGUITimer* timer) {
            if (++calls == 1) {
                other.reset(); // another timer destroyed inside a callback
                timer->stop();
                timer->start(); // and this one started afresh from now
            }
        },
        5);
    platform().advance(20);
    EXPECT_EQ(fired, std::vector<uint64_t>{}); // other (due at 7) went before it fired
    EXPECT_EQ(calls, 4);                       // at 5, then 10, 15 and 20 after the restart
}

class Target : public CBaseObject {
public:
    MessageResult notify(CBaseObject* sender, MessageId message) override
    {
        senders.push_back(sender);
        messages.push_back(message);
        return kMessageHandled;
    }
    // Plain pointers without a reference, good for comparing addresses while the timer lives.
    std::vector<CBaseObject*> senders;
    std::vector<MessageId> messages;
};

TEST_F(CLYRGUITimerTest, TargetFormDeliversTimerFiredWithTheTimerAsSender)
{
    auto target = adoptNew<Target>();
    auto timer = adoptNew<CLYRGUITimer>(target.get(), 20);
    platform().advance(40);
    ASSERT_EQ(target->messages.size(), 2u);
    EXPECT_EQ(target->messages[0], timerFiredMessage); // the very pointer
    EXPECT_STREQ(target->messages[0], "timer fired");
    EXPECT_EQ(target->senders[1], timer.get());
    timer->stop();
}

TEST_F(CLYRGUITimerTest, WithoutAPlatformTimerStartFails)
{
    platform().failTimers = true;
    // The constructor already tries to start and cannot report the failure, so it shows only in
    // what start() answers next.
    auto timer = adoptNew<CLYRGUITimer>(recorder(), 10);
    EXPECT_FALSE(timer->start());
    EXPECT_FALSE(timer->stop());
    EXPECT_EQ(timer->clone(), nullptr);
}

} // namespace
} // namespace LYRGUI::TestPlatform
