#pragma once
// A platform timer driven by the test platform's manual clock: it fires when the
// clock is advanced past its due time.
#include <cstdint>

#include "lyrgui/lib/platform/iplatformtimer.h"

namespace LYRGUI::TestPlatform {

class TestPlatformFactory;

class TestTimer : public IPlatformTimer {
public:
    TestTimer(TestPlatformFactory& platform, IPlatformTimerCallback* callback);
    ~TestTimer() noexcept override;

    // Like a system timer: starting a running timer answers false and keeps it.
    bool start(uint32_t periodMs) override;
    bool stop() override;

    bool isRunning() const { return running; }
    uint32_t getPeriod() const { return period; }
    uint64_t getDue() const { return due; }

    // Called by the factory when the clock passes the due time.
    void fireAndReschedule();

private:
    TestPlatformFactory& platform;
    IPlatformTimerCallback* callback;
    bool running{false};
    uint32_t period{0};
    uint64_t due{0};
};

} // namespace LYRGUI::TestPlatform
