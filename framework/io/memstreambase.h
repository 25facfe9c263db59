#pragma once
// Position, seek and tell shared by the memory streams.
#include <cstdint>

#include "framework/io/istream.h"

namespace LYR3::IO::Detail {

class MemStreamBase : public IStream {
public:
    StreamResult seek(int32_t mode, int64_t offset) override;
    StreamResult tell() override { return result(kStreamOk, static_cast<int64_t>(position_)); }
    virtual uint64_t size() const = 0;

    uint64_t position() const { return position_; }

protected:
    // Copies up to buffer.size bytes of bytes[0, size()) from the position.
    StreamResult readFrom(const char* bytes, const StreamBuffer& buffer);
    uint64_t position_ = 0;
};

} // namespace LYR3::IO::Detail
