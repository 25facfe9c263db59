#pragma once
// The platform's own copy of a text, handed back unchanged to the font painter.
#include "lyrgui/lib/ireference.h"

namespace LYRGUI {

class IPlatformString : public AtomicReferenceCounted {
public:
    // Null leaves an empty string.
    virtual void setUTF8String(const char* utf8String) = 0;
};

} // namespace LYRGUI
