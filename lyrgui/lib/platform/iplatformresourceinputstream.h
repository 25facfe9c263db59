#pragma once
// A readable resource (the UI description, bitmaps) made by the platform factory.
#include <cstdint>

namespace LYRGUI {

class IPlatformResourceInputStream {
public:
    enum class SeekOrigin : int32_t { FromStart = 0, FromCurrent = 1, FromEnd = 2 };

    virtual ~IPlatformResourceInputStream() noexcept = default;
    // Bytes read, 0xFFFFFFFF on error.
    virtual uint32_t readRaw(void* buffer, uint32_t size) = 0;
    // The new position, or -1.
    virtual int64_t seek(int64_t position, SeekOrigin origin) = 0;
    virtual int64_t tell() = 0;
};

} // namespace LYRGUI
