/*
 * Keeps each timer in the platform's list for exactly its own lifetime, and turns start, stop and
 * firing into changes of the flag and due time that the factory's advance reads.
 */
#include "tests/gui/support/testtimer.h"

#include <algorithm>

#include "tests/gui/support/testplatformfactory.h"

namespace LYRGUI::TestPlatform {

TestTimer::TestTimer(TestPlatformFactory& platform, IPlatformTimerCallback* callback)
    : platform(platform), callback(callback)
{
    platform.registerTimer(this);
}

TestTimer::~TestTimer() noexcept { platform.unregisterTimer(this); }

bool TestTimer::start(uint32_t periodMs)
{
    if (running)
        return false;
    running = true;
    // A period of 0 would fall due forever without the clock moving.
    period = std::max<uint32_t>(periodMs, 1u);
    due = platform.getTicks() + period;
    return true;
}

bool TestTimer::stop()
{
    if (!running)
        return false;
    running = false;
    return true;
}

void TestTimer::fireAndReschedule()
{
    // Moved on before the callback, so that a stop and start inside it has the last word; counting
    // from the old due time avoids drift.
    due += period;
    if (callback)
        callback->fire();
}

} // namespace LYRGUI::TestPlatform
