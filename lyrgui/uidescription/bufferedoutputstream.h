#pragma once
// Collects many small writes and hands them to another stream in blocks.
#include <cstdint>
#include <string>
#include <vector>

#include "lyrgui/uidescription/streams.h"

namespace LYRGUI {

class BufferedOutputStream : public OutputStream {
public:
    // The target is not owned and must outlive this stream.
    explicit BufferedOutputStream(OutputStream& target, uint32_t capacity = 8192);
    // Flushes; a failure here is lost, so callers that care flush first.
    ~BufferedOutputStream() noexcept override;
    BufferedOutputStream(const BufferedOutputStream&) = delete;
    BufferedOutputStream& operator=(const BufferedOutputStream&) = delete;

    // The bytes without terminator or length.
    bool writeString(const std::string& text) override;
    // streamError as soon as the target takes less than a full buffer.
    uint32_t writeRaw(const void* bytes, uint32_t count) override;
    // True when the target took everything held.
    bool flush();

private:
    OutputStream& target;
    std::vector<uint8_t> buffer;
    uint32_t capacity;
};

} // namespace LYRGUI
