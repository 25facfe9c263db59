#pragma once
// What every Windows platform bitmap offers beyond the portable interface: a DIB
// section for native menus, decoding from an OLE stream and a PNG encoding.
#include <windows.h>
#include <objidl.h>

#include <cstdint>
#include <vector>

#include "lyrgui/lib/platform/iplatformbitmap.h"

namespace LYRGUI {

class Win32BitmapBase : public IPlatformBitmap {
public:
    // The caller owns the handle; null on failure.
    virtual HBITMAP createHBitmap() = 0;
    virtual bool loadFromStream(IStream* stream) = 0;
    // Empty on failure.
    virtual std::vector<uint8_t> createMemoryPNGRepresentation() = 0;
};

} // namespace LYRGUI
