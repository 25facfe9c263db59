#pragma once
// The plainly counted base of views, timers, menu items and the other UI-thread
// objects, with the library's message hook.
#include <cstdint>

#include "lyrgui/lib/ireference.h"

namespace LYRGUI {

// Messages are library-wide constant strings, recognised by pointer identity.
using IdStringPtr = const char*;

using CMessageResult = int32_t;
constexpr CMessageResult kMessageUnknown = 0;
constexpr CMessageResult kMessageNotified = 1;

class CBaseObject : public PlainReferenceCounted {
public:
    virtual CMessageResult notify(CBaseObject* sender, IdStringPtr message)
    {
        (void)sender;
        (void)message;
        return kMessageUnknown;
    }
    // A new object (one reference for the caller) or null; the base makes none.
    virtual CBaseObject* clone() const { return nullptr; }
};

} // namespace LYRGUI
