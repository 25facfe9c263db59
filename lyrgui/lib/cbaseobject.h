#pragma once
// The plainly counted base of views, timers, menu items and the other UI-thread
// objects, with the library's message hook.
#include <cstdint>

#include "lyrgui/lib/ireference.h"

namespace LYRGUI {

// Messages are library-wide constant strings, recognised by pointer identity.
using MessageId = const char*;

using MessageResult = int32_t;
constexpr MessageResult kMessageNotHandled = 0;
constexpr MessageResult kMessageHandled = 1;

class CBaseObject : public PlainReferenceCounted {
public:
    virtual MessageResult notify(CBaseObject* sender, MessageId message)
    {
        (void)sender;
        (void)message;
        return kMessageNotHandled;
    }
    // A new object (one reference for the caller) or null; the base makes none.
    virtual CBaseObject* clone() const { return nullptr; }
};

} // namespace LYRGUI
