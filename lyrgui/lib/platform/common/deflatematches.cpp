#include "lyrgui/lib/platform/common/deflatematches.h"

#include <array>
#include <bit>
#include <cstring>

namespace LYRGUI::Deflate {
namespace {

static_assert(std::endian::native == std::endian::little, "the stream's bits are read eight bytes at a time");

constexpr int kMaxCodeBits = 15;

// The stream's bits, first bit lowest. Past its end it gives zeros and counts them, so a
// walk never reads out of bounds and can tell when it used a bit the stream does not have.
class Bits {
public:
    // From the given bit on; one past the end has nothing to read.
    Bits(const uint8_t* data, size_t size, uint64_t bit = 0) : data(data), size(size)
    {
        if (bit / 8 > size) {
            at = size;
            phantom = 1;
            count = 0;
            return;
        }
        at = static_cast<size_t>(bit / 8);
        refill();
        drop(static_cast<int>(bit % 8));
    }

    // At least 56 bits held afterwards. Bits above those held are zero or the stream's own.
    void refill()
    {
        if (size - at >= 8) {
            uint64_t word;
            std::memcpy(&word, data + at, 8);
            held |= word << count;
            at += (63 - count) >> 3;
            count |= 56;
            return;
        }
        while (count <= 56) {
            if (at < size)
                held |= uint64_t(data[at++]) << count;
            else
                ++phantom;
            count += 8;
        }
    }

    uint32_t peek(int n) const { return static_cast<uint32_t>(held & ((uint64_t(1) << n) - 1)); }
    void drop(int n)
    {
        held >>= n;
        count -= n;
    }
    uint32_t take(int n)
    {
        const uint32_t value = peek(n);
        drop(n);
        return value;
    }

    void toByte() { drop(count & 7); }

    // Skips whole bytes from a byte boundary; false past the end.
    bool skip(size_t bytes)
    {
        const auto inHand = static_cast<size_t>(count / 8);
        if (bytes <= inHand) {
            drop(static_cast<int>(bytes * 8));
            return true;
        }
        bytes -= inHand;
        if (phantom != 0 || size - at < bytes)
            return false;
        at += bytes;
        held = 0;
        count = 0;
        return true;
    }

    // Whether a bit past the stream's end was used.
    bool overrun() const { return phantom * 8 > size_t(count); }

private:
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    size_t phantom = 0;
    uint64_t held = 0;
    int count = 0;
};

// A canonical code: codes up to kFastBits long are found in one look-up, longer ones
// a bit at a time. Incomplete codes are taken; a code they leave out decodes to -1.
template <int kFastBits>
class Code {
public:
    bool build(const uint8_t* lengths, size_t n)
    {
        counts.fill(0);
        for (size_t i = 0; i < n; ++i)
            ++counts[lengths[i]];
        counts[0] = 0;
        int left = 1;
        for (int len = 1; len <= kMaxCodeBits; ++len) {
            left = (left << 1) - counts[len];
            if (left < 0)
                return false; // over-subscribed
        }
        std::array<uint16_t, kMaxCodeBits + 2> offsets{};
        for (int len = 1; len <= kMaxCodeBits; ++len)
            offsets[len + 1] = static_cast<uint16_t>(offsets[len] + counts[len]);
        for (size_t i = 0; i < n; ++i)
            if (lengths[i] != 0)
                symbols[offsets[lengths[i]]++] = static_cast<uint16_t>(i);

        fast.fill(0);
        uint32_t code = 0;
        size_t index = 0;
        for (int len = 1; len <= kFastBits; ++len, code <<= 1) {
            for (int k = 0; k < counts[len]; ++k, ++code) {
                uint32_t reversed = 0;
                for (int b = 0; b < len; ++b)
                    reversed |= ((code >> b) & 1u) << (len - 1 - b);
                const auto entry = static_cast<uint16_t>((len << 9) | symbols[index++]);
                for (uint32_t at = reversed; at < fast.size(); at += uint32_t(1) << len)
                    fast[at] = entry;
            }
        }
        return true;
    }

    // The next symbol; -1 for a code the set leaves out. At least 15 bits must be held.
    int decode(Bits& bits) const
    {
        const uint16_t entry = fast[bits.peek(kFastBits)];
        if (entry != 0) {
            bits.drop(entry >> 9);
            return entry & 0x1ff;
        }
        int code = 0, first = 0, index = 0;
        for (int len = 1; len <= kMaxCodeBits; ++len) {
            code |= static_cast<int>(bits.take(1));
            const int n = counts[len];
            if (code - n < first)
                return symbols[index + (code - first)];
            index += n;
            first = (first + n) << 1;
            code <<= 1;
        }
        return -1;
    }

private:
    std::array<uint16_t, 1 << kFastBits> fast{}; // (length << 9) | symbol; 0 for longer codes
    std::array<uint16_t, kMaxCodeBits + 1> counts{};
    std::array<uint16_t, 288> symbols{};
};

// Literals and lengths, and distances, mostly in 10 bits; code lengths never over 7.
using SymbolCode = Code<10>;
using LengthCode = Code<7>;

constexpr uint16_t kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                      31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                      2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr uint16_t kDistanceBase[30] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,    65,    97,    129,
                                        193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr uint8_t kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6,
                                        6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

struct FixedCodes {
    SymbolCode literals;
    SymbolCode distances;
    FixedCodes()
    {
        uint8_t lengths[288];
        std::memset(lengths, 8, 144);
        std::memset(lengths + 144, 9, 112);
        std::memset(lengths + 256, 7, 24);
        std::memset(lengths + 280, 8, 8);
        literals.build(lengths, 288);
        std::memset(lengths, 5, 32);
        distances.build(lengths, 32);
    }
};

const FixedCodes& fixedCodes()
{
    static const FixedCodes codes;
    return codes;
}

// A dynamic block's code lengths, literals then distances; false when damaged.
bool readLengths(Bits& bits, uint8_t* lengths, int& literalCount, int& distanceCount)
{
    bits.refill();
    literalCount = static_cast<int>(bits.take(5)) + 257;
    distanceCount = static_cast<int>(bits.take(5)) + 1;
    const int lengthCount = static_cast<int>(bits.take(4)) + 4;
    if (literalCount > 286 || distanceCount > 30)
        return false;
    static constexpr uint8_t kOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    uint8_t lengthsOfLengths[19] = {};
    for (int i = 0; i < lengthCount; ++i) {
        bits.refill();
        lengthsOfLengths[kOrder[i]] = static_cast<uint8_t>(bits.take(3));
    }
    LengthCode lengthCode;
    if (!lengthCode.build(lengthsOfLengths, 19))
        return false;
    const int total = literalCount + distanceCount;
    for (int i = 0; i < total;) {
        bits.refill();
        if (bits.overrun())
            return false;
        const int symbol = lengthCode.decode(bits);
        if (symbol < 0)
            return false;
        if (symbol < 16) {
            lengths[i++] = static_cast<uint8_t>(symbol);
            continue;
        }
        uint8_t value = 0;
        int repeat = 0;
        if (symbol == 16) {
            if (i == 0)
                return false;
            value = lengths[i - 1];
            repeat = 3 + static_cast<int>(bits.take(2));
        } else if (symbol == 17) {
            repeat = 3 + static_cast<int>(bits.take(3));
        } else {
            repeat = 11 + static_cast<int>(bits.take(7));
        }
        if (repeat > total - i)
            return false;
        std::memset(lengths + i, value, static_cast<size_t>(repeat));
        i += repeat;
    }
    return lengths[256] != 0 && !bits.overrun(); // a block has an end
}

// Whether one of the distance codes given a length can stand for more than the window.
bool saysMoreThan(const uint8_t* distanceLengths, int count, size_t window)
{
    for (int i = 0; i < count; ++i)
        if (distanceLengths[i] != 0 && kDistanceBase[i] + (size_t(1) << kDistanceExtra[i]) - 1 > window)
            return true;
    return false;
}

// One block's codes up to its end; false at a match reaching too far.
bool walkCodes(Bits& bits, const SymbolCode& literals, const SymbolCode& distances, size_t window, uint64_t& produced)
{
    for (;;) {
        bits.refill();
        if (bits.overrun())
            return false;
        const int symbol = literals.decode(bits);
        if (symbol < 256) {
            if (symbol < 0)
                return false;
            ++produced;
            continue;
        }
        if (symbol == 256)
            return true;
        const int lengthCode = symbol - 257;
        if (lengthCode >= 29)
            return false;
        const uint32_t length = kLengthBase[lengthCode] + bits.take(kLengthExtra[lengthCode]);
        const int distanceCode = distances.decode(bits);
        if (distanceCode < 0 || distanceCode >= 30)
            return false;
        const uint32_t distance = kDistanceBase[distanceCode] + bits.take(kDistanceExtra[distanceCode]);
        if (distance > window || distance > produced)
            return false;
        produced += length;
    }
}

bool walkStored(Bits& bits, uint64_t& produced)
{
    bits.toByte();
    bits.refill();
    const uint32_t length = bits.take(16);
    const uint32_t complement = bits.take(16);
    if (bits.overrun() || length != (~complement & 0xffffu) || !bits.skip(length))
        return false;
    produced += length;
    return true;
}

// One block from its header; one of codes that cannot say a distance past the window is
// not walked.
bool walkBlock(Bits& bits, uint64_t produced, size_t window)
{
    bits.refill();
    bits.drop(1); // whether it is the last
    switch (bits.take(2)) {
    case 0:
        return walkStored(bits, produced);
    case 1:
        return walkCodes(bits, fixedCodes().literals, fixedCodes().distances, window, produced);
    case 2: {
        uint8_t lengths[286 + 30] = {};
        int literalCount = 0, distanceCount = 0;
        if (!readLengths(bits, lengths, literalCount, distanceCount))
            return false;
        const uint8_t* distanceLengths = lengths + literalCount;
        if (!saysMoreThan(distanceLengths, distanceCount, window))
            return true;
        SymbolCode literals, distances;
        return literals.build(lengths, static_cast<size_t>(literalCount)) &&
               distances.build(distanceLengths, static_cast<size_t>(distanceCount)) &&
               walkCodes(bits, literals, distances, window, produced);
    }
    default:
        return false;
    }
}

} // namespace

bool blockWithin(const uint8_t* stream, size_t size, uint64_t bit, uint64_t produced, size_t window)
{
    if (!stream)
        return false;
    Bits bits(stream, size, bit);
    return walkBlock(bits, produced, window) && !bits.overrun();
}

} // namespace LYRGUI::Deflate
