#pragma once
// 16-byte interface and class ids.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace Corvane {

// The raw form of an id as it crosses the host boundary (GUID byte layout).
using IdBytes = uint8_t[16];

class FUID {
public:
    constexpr FUID() = default;

    // Words l1..l4: l1 little-endian, l2 as two little-endian halves (upper first),
    // l3 and l4 big-endian; this is the GUID layout of {l1-l2hi-l2lo-l3l4}.
    constexpr FUID(uint32_t l1, uint32_t l2, uint32_t l3, uint32_t l4)
        : bytes_{uint8_t(l1), uint8_t(l1 >> 8), uint8_t(l1 >> 16), uint8_t(l1 >> 24),
                 uint8_t(l2 >> 16), uint8_t(l2 >> 24), uint8_t(l2), uint8_t(l2 >> 8),
                 uint8_t(l3 >> 24), uint8_t(l3 >> 16), uint8_t(l3 >> 8), uint8_t(l3),
                 uint8_t(l4 >> 24), uint8_t(l4 >> 16), uint8_t(l4 >> 8), uint8_t(l4)} {}

    explicit constexpr FUID(const IdBytes& b) {
        for (int i = 0; i < 16; ++i)
            bytes_[i] = b[i];
    }

    constexpr FUID(const FUID&) = default;
    constexpr FUID& operator=(const FUID&) = default;
    constexpr virtual ~FUID() = default;

    // Copies 16 bytes from raw memory; a null pointer gives the all-zero id.
    static FUID fromBytes(const uint8_t* b) {
        FUID f;
        if (b)
            std::memcpy(f.bytes_, b, 16);
        return f;
    }

    // Parses "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (braces optional, hex digits of
    // either case). Answers false and leaves the id unchanged on malformed text.
    bool fromString(std::string_view text);
    // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper-case hex digits.
    std::string toString() const;

    constexpr const uint8_t* data() const { return bytes_; }
    constexpr const IdBytes& bytes() const { return bytes_; }
    // Lets an FUID be passed wherever an interface operation takes raw id bytes.
    constexpr operator const IdBytes&() const { return bytes_; }

    void copyTo(uint8_t* out) const {
        if (out)
            std::memcpy(out, bytes_, 16);
    }

    // Ids are compared as two 64-bit halves.
    static bool equal(const uint8_t* a, const uint8_t* b) {
        if (!a || !b)
            return false;
        uint64_t a0, a1, b0, b1;
        std::memcpy(&a0, a, 8);
        std::memcpy(&a1, a + 8, 8);
        std::memcpy(&b0, b, 8);
        std::memcpy(&b1, b + 8, 8);
        return a0 == b0 && a1 == b1;
    }
    bool matches(const uint8_t* other) const { return equal(bytes_, other); }

    friend bool operator==(const FUID& a, const FUID& b) { return equal(a.bytes_, b.bytes_); }
    friend bool operator!=(const FUID& a, const FUID& b) { return !(a == b); }

private:
    IdBytes bytes_{};
};

} // namespace Corvane
