/*
 * Writes state bytes field by field for tests and collects the bytes a writer produces.
 * BigEndian's methods append to one vector and return the object, so the order of chained calls is
 * the byte order. program() builds a whole chunk this way, and Sink copies written bytes back out
 * for comparing or reading.
 */
#pragma once
// Building and reading state bytes in tests.
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "framework/io/buffer.h"
#include "framework/io/constbufferstream.h"
#include "framework/io/memorystream.h"

namespace StateBytes {

using Bytes = std::vector<uint8_t>;

// Appends big-endian fields.
struct BigEndian {
    Bytes bytes;

    BigEndian& u32(uint32_t v)
    {
        // The highest byte goes first: 0x01020304 is appended as 01 02 03 04.
        for (int s = 24; s >= 0; s -= 8)
            bytes.push_back(static_cast<uint8_t>(v >> s));
        return *this;
    }
    // The array type admits only four-letter literals; the terminator is not written.
    BigEndian& tag(const char (&t)[5]) { return raw(t, 4); }
    BigEndian& f32(float v)
    {
        uint32_t bits = 0;
        std::memcpy(&bits, &v, 4);
        return u32(bits);
    }
    BigEndian& zeros(size_t n)
    {
        bytes.insert(bytes.end(), n, 0);
        return *this;
    }
    BigEndian& raw(const void* p, size_t n)
    {
        const auto* b = static_cast<const uint8_t*>(p);
        bytes.insert(bytes.end(), b, b + n);
        return *this;
    }
    BigEndian& name(const std::string& s)
    {
        // Short names are padded with zeros, and longer ones are cut at 28 bytes with no
        // terminator.
        Bytes n(28, 0);
        std::memcpy(n.data(), s.data(), std::min<size_t>(s.size(), 28));
        return raw(n.data(), 28);
    }
};

// A program chunk of float values ("FxCk").
inline Bytes program(const char (&id)[5], std::initializer_list<float> values, const std::string& name = "")
{
    BigEndian b;
    // The size leaves out the first eight bytes: 20 bytes of fields and 28 of name make 48, so two
    // floats give 56.
    b.tag("CcnK").u32(static_cast<uint32_t>(48 + 4 * values.size())).tag("FxCk").u32(1).tag(id).u32(0);
    b.u32(static_cast<uint32_t>(values.size())).name(name);
    for (float v : values)
        b.f32(v);
    return b.bytes;
}

inline Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Collects what a writer puts into a memory stream.
struct Sink {
    // Must be declared before stream, whose initializer uses it.
    LYR3::Buffer<char> buffer;
    LYR3::IO::MemoryStream stream{buffer};

    Bytes bytes() const
    {
        const auto* p = reinterpret_cast<const uint8_t*>(buffer.data());
        return Bytes(p, p + buffer.size());
    }
};

} // namespace StateBytes
