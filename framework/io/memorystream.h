#pragma once
// A read-write stream over a growable buffer that it does not own.
#include "framework/io/buffer.h"
#include "framework/io/memstreambase.h"

namespace LYR3::IO {

template <class BufferT>
class MemoryStreamT : public Detail::MemStreamBase {
public:
    explicit MemoryStreamT(BufferT& buffer) : buffer_(buffer) {}

    StreamResult read(const StreamBuffer& buffer) override {
        return readFrom(reinterpret_cast<const char*>(buffer_.data()), buffer);
    }

    // Grows the buffer to exactly position + size when the write passes its end.
    StreamResult write(const StreamBuffer& buffer) override {
        if (!buffer.data)
            return result(kStreamFailure);
        if (buffer.size > UINT64_MAX - position_ || position_ + buffer.size > uint64_t(INT64_MAX))
            return result(kStreamFailure);
        const uint64_t end = position_ + buffer.size;
        const uint64_t oldSize = buffer_.size();
        if (end > oldSize) {
            if (!buffer_.resize(end))
                return result(kStreamFailure);
            // A position past the old end (buffer shrunk by its owner) leaves no stale gap.
            if (position_ > oldSize)
                std::memset(bytes() + oldSize, 0, static_cast<size_t>(position_ - oldSize));
        }
        if (buffer.size > 0)
            std::memcpy(bytes() + position_, buffer.data, static_cast<size_t>(buffer.size));
        position_ = end;
        return result(kStreamOk, static_cast<int64_t>(buffer.size));
    }

    uint64_t size() const override { return buffer_.size(); }
    BufferT& buffer() const { return buffer_; }

private:
    char* bytes() { return reinterpret_cast<char*>(buffer_.data()); }
    BufferT& buffer_;
};

using MemoryStream = MemoryStreamT<Buffer<char>>;

} // namespace LYR3::IO
