// Window-less timers through the message loop, and the UTF-16 platform string.
#include <memory>

#include "lyrgui/lib/platform/win32/winstring.h"
#include "lyrgui/lib/platform/win32/wintimer.h"
#include "tests/win32/win32test.h"

namespace LYRGUI::Win32Test {
namespace {

using TimerTest = Win32Test;
using StringTest = Win32Test;

// fired is raised before onFire runs, so the hook already sees the current call counted, and the
// hook may drop the timer that is calling.
struct CountingCallback : IPlatformTimerCallback {
    int fired{0};
    std::function<void()> onFire;
    void fire() override
    {
        ++fired;
        if (onFire)
            onFire();
    }
};

TEST_F(TimerTest, FiresWhileTheThreadPumpsAndStopsOnStop)
{
    CountingCallback callback;
    auto timer = factory().createTimer(&callback);
    ASSERT_TRUE(timer);
    timer->start(10);
    EXPECT_TRUE(pumpUntil([&] { return callback.fired >= 2; }));
    EXPECT_TRUE(timer->stop());
    // The count is read after stop(), and the 60 ms that follow are six periods of the 10 ms
    // timer, so one that still ran would raise it.
    const int count = callback.fired;
    pumpFor(60);
    EXPECT_EQ(callback.fired, count);
}

TEST_F(TimerTest, StartingARunningTimerKeepsItAndStoppingAStoppedOneFails)
{
    CountingCallback callback;
    WinTimer timer(&callback);
    EXPECT_FALSE(timer.stop());
    timer.start(1000);
    const UINT_PTR id = timer.getTimerId();
    ASSERT_NE(id, 0u);
    // A refused start leaves the first timer as it was: same id, and still the 1000 ms period
    // rather than 10.
    EXPECT_FALSE(timer.start(10));
    EXPECT_EQ(timer.getTimerId(), id);
    EXPECT_TRUE(timer.stop());
    EXPECT_FALSE(timer.stop());
    EXPECT_EQ(WinTimer::runningTimerCount(), 0u);
}

TEST_F(TimerTest, ALateTimerMessageWithTheOldIdCallsNothing)
{
    CountingCallback callback;
    WinTimer timer(&callback);
    timer.start(1000);
    const UINT_PTR id = timer.getTimerId();
    // timerProc is called by hand and the test never pumps, so these two calls are the only
    // possible source of a fire. The same id counts once while the timer runs and not at all after
    // stop().
    WinTimer::timerProc(nullptr, WM_TIMER, id, 0);
    EXPECT_EQ(callback.fired, 1);
    timer.stop();
    WinTimer::timerProc(nullptr, WM_TIMER, id, 0);
    EXPECT_EQ(callback.fired, 1);
}

TEST_F(TimerTest, AFireMayStopAndReleaseItsOwnTimer)
{
    CountingCallback callback;
    SharedPointer<IPlatformTimer> timer = factory().createTimer(&callback);
    callback.onFire = [&] {
        timer->stop();
        timer = nullptr;
    };
    timer->start(5);
    // The hook clears timer through its reference capture, so the condition turns true inside the
    // first fire.
    EXPECT_TRUE(pumpUntil([&] { return !timer; }));
    pumpFor(50);
    EXPECT_EQ(callback.fired, 1);
    EXPECT_FALSE(timer);
    EXPECT_EQ(WinTimer::runningTimerCount(), 0u);
}

TEST_F(StringTest, BufferSizesFollowTheText)
{
    WinString empty("");
    ASSERT_NE(empty.getWideString(), nullptr);
    EXPECT_STREQ(empty.getWideString(), L"");
    EXPECT_EQ(empty.getCapacity(), 256u);

    WinString s(std::string(300, 'x').c_str());
    EXPECT_EQ(s.getCapacity(), 604u);
    EXPECT_EQ(std::wstring(s.getWideString()), std::wstring(300, L'x'));
    // A shorter text reuses the buffer.
    s.setUTF8String("\xC3\xA4\xE2\x82\xAC");
    EXPECT_EQ(s.getCapacity(), 604u);
    // The five UTF-8 bytes C3 A4 and E2 82 AC become two UTF-16 units.
    EXPECT_EQ(std::wstring(s.getWideString()), L"\u00e4\u20ac");
    s.setUTF8String(nullptr);
    EXPECT_STREQ(s.getWideString(), L"");

    WinString none(nullptr);
    // Null gives two results: an object that has held text falls back to an empty string, while
    // one that never had any keeps a null pointer.
    EXPECT_EQ(none.getWideString(), nullptr);
    none.setUTF8String(nullptr);
    EXPECT_EQ(none.getWideString(), nullptr);
}

} // namespace
} // namespace LYRGUI::Win32Test
