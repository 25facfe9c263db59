/*
 * Serves reads from memory it doesn't own, leaving position handling to MemStreamBase and refusing
 * writes.
 */
#pragma once
// A read-only stream over constant bytes that outlive it.
#include "framework/io/memstreambase.h"

namespace LYR3::IO {

class ConstBufferStream : public Detail::MemStreamBase {
public:
    // Null data forces the size to 0, so readFrom stops before it touches the pointer.
    ConstBufferStream(const void* data, uint64_t size)
        : data_(static_cast<const char*>(data)), size_(data ? size : 0) {}

    StreamResult read(const StreamBuffer& buffer) override { return readFrom(data_, buffer); }
    StreamResult write(const StreamBuffer&) override { return result(kStreamNotSupported); }
    uint64_t size() const override { return size_; }

private:
    const char* data_;
    uint64_t size_;
};

} // namespace LYR3::IO
