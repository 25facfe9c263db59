#include "lyrgui/lib/clyrguitimer.h"

#include <utility>

#include "lyrgui/lib/platform/iplatformfactory.h"
#include "lyrgui/lib/platform/platformfactory.h"

namespace LYRGUI {

const MessageId timerFiredMessage = "timer fired";

CLYRGUITimer::CLYRGUITimer(const Callback& callback, uint32_t fireTime, bool doStart)
    : fireTime(fireTime), callback(callback)
{
    if (doStart)
        start();
}

CLYRGUITimer::CLYRGUITimer(Callback&& callback, uint32_t fireTime, bool doStart)
    : fireTime(fireTime), callback(std::move(callback))
{
    if (doStart)
        start();
}

CLYRGUITimer::CLYRGUITimer(CBaseObject* target, uint32_t fireTime, bool doStart)
    : fireTime(fireTime), callback([target](CLYRGUITimer* timer) {
          if (target)
              target->notify(timer, timerFiredMessage);
      })
{
    if (doStart)
        start();
}

CLYRGUITimer::~CLYRGUITimer() noexcept { stop(); }

void CLYRGUITimer::beforeDelete() { stop(); }

bool CLYRGUITimer::start()
{
    if (!platformTimer) {
        if (IPlatformFactory* factory = getPlatformFactory()) {
            platformTimer = factory->createTimer(this);
            if (platformTimer)
                platformTimer->start(fireTime);
        }
    }
    return platformTimer != nullptr;
}

bool CLYRGUITimer::stop()
{
    if (!platformTimer)
        return false;
    platformTimer->stop();
    platformTimer.reset();
    return true;
}

bool CLYRGUITimer::setFireTime(uint32_t newFireTime)
{
    if (newFireTime == fireTime)
        return false;
    if (!platformTimer) {
        fireTime = newFireTime;
        return true;
    }
    stop();
    fireTime = newFireTime;
    return start();
}

void CLYRGUITimer::fire()
{
    // The callback may drop the last outside reference; this one keeps the timer
    // whole until the callback has returned.
    retain();
    if (callback)
        callback(this);
    release();
}

} // namespace LYRGUI
