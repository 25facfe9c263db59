#pragma once
// A readable resource (the UI description, bitmaps) made by the platform factory.
#include <cstdint>

namespace LYRGUI {

class IPlatformResourceInputStream {
public:
    enum SeekMode : int32_t { kSeekSet = 0, kSeekCurrent = 1, kSeekEnd = 2 };

    virtual ~IPlatformResourceInputStream() noexcept = default;
    // Bytes read, 0xFFFFFFFF on error.
    virtual uint32_t readRaw(void* buffer, uint32_t size) = 0;
    // The new position, or -1.
    virtual int64_t seek(int64_t position, SeekMode mode) = 0;
    virtual int64_t tell() = 0;
};

} // namespace LYRGUI
