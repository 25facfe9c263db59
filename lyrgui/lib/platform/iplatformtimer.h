#pragma once
// A periodic platform timer that calls back on the user-interface thread.
#include <cstdint>

#include "lyrgui/lib/ireference.h"

namespace LYRGUI {

class IPlatformTimerCallback {
public:
    virtual void fire() = 0;

protected:
    ~IPlatformTimerCallback() noexcept = default;
};

// Made stopped by the platform factory for one callback, which it does not own.
class IPlatformTimer : public AtomicReferenceCounted {
public:
    virtual bool start(uint32_t periodMs) = 0;
    virtual bool stop() = 0;
};

} // namespace LYRGUI
