#pragma once
// A platform bitmap of a pixel size with a logical scale factor, and the access to
// its locked pixels.
#include <cstdint>

#include "lyrgui/lib/cpoint.h"
#include "lyrgui/lib/ireference.h"
#include "lyrgui/lib/platform/platformfwd.h"
#include "lyrgui/lib/sharedpointer.h"

namespace LYRGUI {

// The pixels stay locked while the access lives; four bytes per pixel.
class IPlatformBitmapPixelAccess : public AtomicReferenceCounted {
public:
    virtual uint8_t* getAddress() const = 0;
    virtual uint32_t getBytesPerRow() const = 0;
    virtual PixelByteOrder getPixelFormat() const = 0;
};

class IPlatformBitmap : public AtomicReferenceCounted {
public:
    // In pixels.
    virtual CPoint getSize() const = 0;
    // Null when the pixels cannot be locked.
    virtual SharedPointer<IPlatformBitmapPixelAccess> lockPixels(bool alphaPremultiplied) = 0;
    virtual void setScaleFactor(double scaleFactor) = 0;
    virtual double getScaleFactor() const = 0;
};

} // namespace LYRGUI
