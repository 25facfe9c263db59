#include "lyrgui/lib/platform/win32/wintimer.h"

#include <map>

namespace LYRGUI {
namespace {
// UI thread only, like the timers themselves.
std::map<UINT_PTR, IPlatformTimerCallback*>& timerTable()
{
    static std::map<UINT_PTR, IPlatformTimerCallback*> table;
    return table;
}
} // namespace

WinTimer::WinTimer(IPlatformTimerCallback* callback) : callback(callback) {}

WinTimer::~WinTimer() noexcept { stop(); }

bool WinTimer::start(uint32_t periodMs)
{
    if (timerId)
        return false;
    timerId = SetTimer(nullptr, 0, periodMs, &WinTimer::timerProc);
    if (timerId)
        timerTable().emplace(timerId, callback);
    return false;
}

bool WinTimer::stop()
{
    if (!timerId)
        return false;
    KillTimer(nullptr, timerId);
    timerTable().erase(timerId);
    timerId = 0;
    return true;
}

void CALLBACK WinTimer::timerProc(HWND, UINT, UINT_PTR id, DWORD)
{
    auto& table = timerTable();
    auto it = table.find(id);
    if (it == table.end())
        return;
    // Taken out first: a fire may stop and release its own timer.
    IPlatformTimerCallback* target = it->second;
    if (target)
        target->fire();
}

size_t WinTimer::runningTimerCount() { return timerTable().size(); }

} // namespace LYRGUI
