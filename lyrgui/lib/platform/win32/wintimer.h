#pragma once
// The platform timer: a window-less Windows timer that fires from the UI thread's
// message loop. One process-wide table maps running timer ids to their callbacks.
#include <windows.h>

#include "lyrgui/lib/platform/iplatformtimer.h"

namespace LYRGUI {

class WinTimer : public IPlatformTimer {
public:
    explicit WinTimer(IPlatformTimerCallback* callback);
    ~WinTimer() noexcept override;

    // False in every case: a running timer keeps its period, and the library does
    // not read the result of a start.
    bool start(uint32_t periodMs) override;
    bool stop() override;

    UINT_PTR getTimerId() const { return timerId; }

    // The procedure Windows calls; an id missing from the table calls nothing.
    static void CALLBACK timerProc(HWND window, UINT message, UINT_PTR id, DWORD time);
    static size_t runningTimerCount();

private:
    UINT_PTR timerId{0};
    IPlatformTimerCallback* callback;
};

} // namespace LYRGUI
