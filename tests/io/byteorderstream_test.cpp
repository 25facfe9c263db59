/*
 * Checks that typed values go through a byte stream in a chosen byte order and come back
 * unchanged. The ByteOrderStream under test wraps another stream: a growing memory buffer for
 * writes, a fixed buffer for reads, or one that delivers too little. The failing cases matter as
 * much as the round trips, since a read that does not get all its bytes must report an error and
 * leave the caller's variable untouched.
 */
#include "framework/io/byteorderstream.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/io/constbufferstream.h"
#include "framework/io/memorystream.h"

using namespace LYR3;
using namespace LYR3::IO;

namespace {

// Order 1 puts the most significant byte first and 0 the least significant. The returned vector is
// as long as what was written, so comparing it also checks the width of the type.
template <int Order, class T>
std::vector<uint8_t> bytesOf(T value) {
    Buffer<char> b;
    MemoryStream m(b);
    ByteOrderStream<Order> s(m);
    EXPECT_EQ(s.write(value).status, kStreamOk);
    return std::vector<uint8_t>(b.data(), b.data() + b.size());
}

TEST(ByteOrderStream, WritesBothOrders) {
    EXPECT_EQ(bytesOf<1>(int32_t(8)), (std::vector<uint8_t>{0, 0, 0, 8}));
    EXPECT_EQ(bytesOf<0>(int32_t(8)), (std::vector<uint8_t>{8, 0, 0, 0}));
    EXPECT_EQ(bytesOf<1>(uint64_t(0x0102030405060708ull)), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    // As an IEEE 754 float, 1.0 is 0x3F800000; the double below is 0x3FF0000000000000, written
    // from its low end.
    EXPECT_EQ(bytesOf<1>(1.0f), (std::vector<uint8_t>{0x3F, 0x80, 0, 0}));
    EXPECT_EQ(bytesOf<0>(1.0), (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));
}

TEST(ByteOrderStream, ReadsBothOrders) {
    const uint8_t bytes[4] = {0, 0, 0, 8};
    ConstBufferStream c(bytes, 4);
    BigEndianStream big(c);
    int32_t v = 0;
    EXPECT_EQ(big.read(v).status, kStreamOk);
    EXPECT_EQ(v, 8);
    // Both wrappers share the position of the stream beneath them, so it must go back to the start
    // before the same four bytes are read again.
    c.seek(kSeekFromStart, 0);
    LittleEndianStream little(c);
    uint32_t u = 0;
    EXPECT_EQ(little.read(u).status, kStreamOk);
    EXPECT_EQ(u, 0x08000000u);
}

TEST(ByteOrderStream, RoundTripsEveryTypedValue) {
    Buffer<char> b;
    MemoryStream m(b);
    BigEndianStream s(m);
    s.write(int32_t(-5));
    s.write(uint32_t(0xDEADBEEF));
    s.write(int64_t(-1234567890123));
    s.write(0.15625f);
    s.write(-2.5e-300);
    s.seek(kSeekFromStart, 0);
    int32_t a = 0;
    uint32_t bb = 0;
    int64_t c = 0;
    float d = 0;
    double e = 0;
    // The stream stores no type tags, so values must be read in the order they were written. The
    // && chain keeps that order and stops at the first failure.
    EXPECT_TRUE(s.read(a).ok() && s.read(bb).ok() && s.read(c).ok() && s.read(d).ok() && s.read(e).ok());
    EXPECT_EQ(a, -5);
    EXPECT_EQ(bb, 0xDEADBEEFu);
    EXPECT_EQ(c, -1234567890123);
    EXPECT_EQ(d, 0.15625f);
    EXPECT_EQ(e, -2.5e-300);
}

// A stream whose reads succeed but deliver fewer bytes than asked, as a host may.
class StingyStream : public IStream {
public:
    explicit StingyStream(int64_t perRead) : perRead_(perRead) {}
    StreamResult read(const StreamBuffer& b) override {
        const int64_t n = std::min<int64_t>(perRead_, static_cast<int64_t>(b.size));
        // The fill gives each delivered byte a visible value, so a partial result leaking into the
        // caller's variable would change it.
        std::memset(b.data, 0xAB, static_cast<size_t>(n));
        return {kStreamOk, n};
    }
    StreamResult write(const StreamBuffer& b) override { return {kStreamOk, static_cast<int64_t>(b.size)}; }
    StreamResult seek(int32_t, int64_t) override { return {kStreamOk, 0}; }
    StreamResult tell() override { return {kStreamOk, 0}; }

private:
    int64_t perRead_;
};

TEST(ByteOrderStream, ShortTypedReadFailsAndLeavesTheValue) {
    // All three counts are short of the four bytes an int32_t needs, from nothing at all to one
    // byte missing.
    for (int64_t delivered : {0, 1, 3}) {
        StingyStream inner(delivered);
        BigEndianStream s(inner);
        int32_t v = 77;
        const StreamResult r = s.read(v);
        EXPECT_NE(r.status, kStreamOk) << delivered;
        EXPECT_EQ(v, 77) << delivered;
    }
    // With 8 bytes per read a double is filled completely, which shows that the failures above
    // come from the shortfall alone.
    StingyStream whole(8);
    BigEndianStream s(whole);
    double d = 0;
    EXPECT_EQ(s.read(d).status, kStreamOk);
}

TEST(ByteOrderStream, FailedInnerReadKeepsItsStatus) {
    const uint8_t bytes[2] = {1, 2};
    ConstBufferStream c(bytes, 2);
    BigEndianStream s(c);
    int32_t v = 3;
    // Here the inner stream itself reports the error, two bytes being too few for four, and its
    // own status must come through instead of a general one.
    EXPECT_EQ(s.read(v).status, kStreamOutOfRange);
    EXPECT_EQ(v, 3);
}

} // namespace
