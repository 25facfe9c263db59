#pragma once
// Typed reads and writes in a fixed byte order over another stream (not owned).
// Order 0 is little-endian (the framework state record), 1 big-endian (legacy chunks).
#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>

#include "framework/io/istream.h"

namespace LYR3::IO {

template <int Order>
class ByteOrderStream : public IStream {
    static_assert(Order == 0 || Order == 1);
    static_assert(std::endian::native == std::endian::little || std::endian::native == std::endian::big);
    static constexpr bool kSwap = (Order == 0) != (std::endian::native == std::endian::little);

public:
    explicit ByteOrderStream(IStream& inner) : inner_(inner) {}

    StreamResult read(const StreamBuffer& buffer) override { return inner_.read(buffer); }
    StreamResult write(const StreamBuffer& buffer) override { return inner_.write(buffer); }
    StreamResult seek(int32_t mode, int64_t offset) override { return inner_.seek(mode, offset); }
    StreamResult tell() override { return inner_.tell(); }

    // A value is changed only when all its bytes arrived; a short read answers
    // kStreamOutOfRange (a value made of old and new bytes would pass for data).
    template <class T>
        requires std::is_arithmetic_v<T>
    StreamResult read(T& value) {
        unsigned char bytes[sizeof(T)];
        StreamResult r = inner_.read(StreamBuffer{sizeof(T), bytes});
        if (r.status != kStreamOk)
            return r;
        if (r.value != static_cast<int64_t>(sizeof(T)))
            return result(kStreamOutOfRange, r.value);
        if constexpr (kSwap)
            std::reverse(bytes, bytes + sizeof(T));
        std::memcpy(&value, bytes, sizeof(T));
        return r;
    }

    template <class T>
        requires std::is_arithmetic_v<T>
    StreamResult write(T value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        if constexpr (kSwap)
            std::reverse(bytes, bytes + sizeof(T));
        return inner_.write(StreamBuffer{sizeof(T), bytes});
    }

    IStream& inner() const { return inner_; }

private:
    IStream& inner_;
};

using LittleEndianStream = ByteOrderStream<0>;
using BigEndianStream = ByteOrderStream<1>;

} // namespace LYR3::IO
