#pragma once
// The framework's own byte-stream interface, over host streams and memory alike.
// Internal to the bundle: it never crosses the host boundary.
#include <cstdint>

namespace LYR3::IO {

// Status of a stream operation.
constexpr int32_t kStreamOk = 0;
constexpr int32_t kStreamFailure = 1;         // host refused, or null data for a memory stream
constexpr int32_t kStreamOutOfRange = 2;      // read at/after the end, short read, seek outside
constexpr int32_t kStreamTooLarge = 3;        // 2^31 bytes or more for a host stream
constexpr int32_t kStreamNotSupported = 4;    // writing a read-only stream
constexpr int32_t kStreamInvalidPosition = 5; // negative position from start or end

// Seek modes.
constexpr int32_t kSeekFromStart = 0;
constexpr int32_t kSeekFromEnd = 1; // the offset counts back from the end
constexpr int32_t kSeekRelative = 2;

struct StreamResult {
    int32_t status;
    int64_t value; // bytes moved (read, write) or the position (seek, tell)

    bool ok() const { return status == kStreamOk; }
};

struct StreamBuffer {
    uint64_t size;
    void* data;

    // Writes only read through data.
    static StreamBuffer of(const void* data, uint64_t size) { return {size, const_cast<void*>(data)}; }
};

class IStream {
public:
    virtual ~IStream() = default;
    virtual StreamResult read(const StreamBuffer& buffer) = 0;
    virtual StreamResult write(const StreamBuffer& buffer) = 0;
    virtual StreamResult seek(int32_t mode, int64_t offset) = 0;
    virtual StreamResult tell() = 0;

protected:
    static StreamResult result(int32_t status, int64_t value = 0) { return {status, value}; }
};

} // namespace LYR3::IO
