#pragma once
// The library's periodic timer on the user-interface thread. It knows no operating
// system call: it runs a platform timer from the platform factory while started.
#include <cstdint>
#include <functional>

#include "lyrgui/lib/cbaseobject.h"
#include "lyrgui/lib/platform/iplatformtimer.h"
#include "lyrgui/lib/sharedpointer.h"

namespace LYRGUI {

// "timer fired": sent to a target through notify; compared by identity.
extern const MessageId timerFiredMessage;

class CLYRGUITimer : public CBaseObject, public IPlatformTimerCallback {
public:
    using Callback = std::function<void(CLYRGUITimer*)>;

    CLYRGUITimer(const Callback& callback, uint32_t fireTime, bool doStart = true);
    CLYRGUITimer(Callback&& callback, uint32_t fireTime, bool doStart = true);
    // The target is not counted: its owner stops the timer before the target goes.
    CLYRGUITimer(CBaseObject* target, uint32_t fireTime, bool doStart = true);
    ~CLYRGUITimer() noexcept override;

    // True when the timer runs afterwards; a running period is not restarted.
    bool start();
    // True when it was running.
    bool stop();
    // False when unchanged; restarts a running timer with the new period.
    bool setFireTime(uint32_t newFireTime);
    uint32_t getFireTime() const { return fireTime; }

    void beforeDelete() override;
    CBaseObject* clone() const override { return nullptr; }

    // From the platform timer.
    void fire() override;

private:
    uint32_t fireTime;
    Callback callback;
    SharedPointer<IPlatformTimer> platformTimer;
};

} // namespace LYRGUI
