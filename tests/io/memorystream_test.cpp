/*
 * Pins down the growable memory stream, the read-only buffer stream and the byte buffer beneath
 * them by exact status codes, positions and sizes. One seek table runs against both stream types
 * through small holders that keep the bytes and the stream together. Several other tests compare
 * what a call returned with what tell() and the buffer show afterwards, so that a refused call
 * that still moved something is noticed.
 */
#include "framework/io/memorystream.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/io/constbufferstream.h"

using namespace LYR3;
using namespace LYR3::IO;

namespace {

// The limits differ by mode, even for the same target. Position 10 is reached by 10 from the start
// or 0 from the end, but 6 relative to 4 is refused; position 0 is reached from the start or by -4
// relative, but 10 back from the end is refused. Offsets from the end count backwards, so 3 gives
// 7. The unknown mode 7 succeeds and stays at 4.
struct Seek {
    int32_t mode;
    int64_t offset;
    int32_t status;
    int64_t position; // after the call
};

// The seek table on a stream of size 10 at position 4, for both memory streams.
const Seek kSeekCases[] = {
    {kSeekFromStart, 10, kStreamOk, 10},   {kSeekFromStart, 11, kStreamOutOfRange, 4},
    {kSeekFromStart, 4, kStreamOk, 4},     {kSeekFromStart, 0, kStreamOk, 0},
    {kSeekRelative, 6, kStreamOutOfRange, 4}, {kSeekRelative, 5, kStreamOk, 9},
    {kSeekRelative, -5, kStreamOutOfRange, 4}, {kSeekRelative, -4, kStreamOk, 0},
    {kSeekRelative, 0, kStreamOk, 4},      {kSeekFromEnd, 0, kStreamOk, 10},
    {kSeekFromEnd, 3, kStreamOk, 7},       {kSeekFromEnd, 10, kStreamOutOfRange, 4},
    {kSeekFromStart, -1, kStreamInvalidPosition, 4}, {kSeekFromEnd, -1, kStreamInvalidPosition, 4},
    {kSeekRelative, INT64_MIN, kStreamOutOfRange, 4}, {kSeekRelative, INT64_MAX, kStreamOutOfRange, 4},
    {7, 3, kStreamOk, 4},
};

// Every row gets a new stream placed at 4, so no row depends on where the one before it ended.
template <class MakeStream>
void checkSeekTable(MakeStream make) {
    for (const auto& c : kSeekCases) {
        auto holder = make();
        auto& s = holder.stream();
        ASSERT_EQ(s.seek(kSeekFromStart, 4).status, kStreamOk);
        const StreamResult r = s.seek(c.mode, c.offset);
        EXPECT_EQ(r.status, c.status) << c.mode << " " << c.offset;
        if (r.status == kStreamOk) {
            EXPECT_EQ(r.value, c.position);
        }
        // Checked for refused seeks too: their rows carry position 4, the place the stream must
        // not have left.
        EXPECT_EQ(s.tell().value, c.position) << c.mode << " " << c.offset;
    }
}

struct MemoryHolder {
    Buffer<char> buffer;
    // Bound while the buffer is still empty; the constructor resizes it afterwards, so the stream
    // has to follow the buffer's current size. The buffer must be declared before the stream.
    MemoryStream s{buffer};
    MemoryHolder() {
        buffer.resize(10);
        std::memset(buffer.data(), 0, 10);
    }
    MemoryStream& stream() { return s; }
};

struct ConstHolder {
    char bytes[10] = {};
    ConstBufferStream s{bytes, sizeof bytes};
    ConstBufferStream& stream() { return s; }
};

TEST(MemoryStreams, SeekTable) {
    checkSeekTable([] { return MemoryHolder(); });
    checkSeekTable([] { return ConstHolder(); });
}

TEST(MemoryStreams, EmptyStreamSeeks) {
    Buffer<char> b;
    MemoryStream s(b);
    // An offset from the end must be smaller than the size, and 0 < 0 fails, whereas the same seek
    // on ten bytes succeeds.
    EXPECT_EQ(s.seek(kSeekFromEnd, 0).status, kStreamOutOfRange);
    EXPECT_EQ(s.seek(kSeekFromStart, 0).status, kStreamOk);
    ConstBufferStream c(nullptr, 0);
    EXPECT_EQ(c.seek(kSeekFromEnd, 0).status, kStreamOutOfRange);
}

TEST(MemoryStreams, ShortReadCopiesWhatIsThereAndSaysSo) {
    const char bytes[3] = {1, 2, 3};
    ConstBufferStream s(bytes, 3);
    // The nines mark bytes that read() must leave alone: three of four are delivered, so out[3]
    // stays 9.
    char out[4] = {9, 9, 9, 9};
    const StreamResult r = s.read(StreamBuffer{4, out});
    EXPECT_EQ(r.status, kStreamOutOfRange);
    EXPECT_EQ(r.value, 3);
    EXPECT_EQ(s.tell().value, 3);
    EXPECT_EQ(out[2], 3);
    EXPECT_EQ(out[3], 9);
    // At the end, and for a request of zero bytes anywhere: out of range, nothing moved.
    EXPECT_EQ(s.read(StreamBuffer{1, out}).status, kStreamOutOfRange);
    // Rewound so that three bytes are available again; the refusal that follows is then due to the
    // zero length and not to the end of the data.
    s.seek(kSeekFromStart, 0);
    const StreamResult zero = s.read(StreamBuffer{0, out});
    EXPECT_EQ(zero.status, kStreamOutOfRange);
    EXPECT_EQ(zero.value, 0);
    EXPECT_EQ(s.read(StreamBuffer{2, nullptr}).status, kStreamFailure);
    EXPECT_EQ(s.tell().value, 0);
}

TEST(MemoryStreams, WritePastTheEndGrowsExactly) {
    Buffer<char> b;
    ASSERT_TRUE(b.resize(6));
    for (int i = 0; i < 6; ++i)
        b.data()[i] = char('a' + i);
    MemoryStream s(b);
    ASSERT_EQ(s.seek(kSeekFromStart, 4).status, kStreamOk);
    const char eight[8] = {'1', '2', '3', '4', '5', '6', '7', '8'};
    const StreamResult r = s.write(StreamBuffer::of(eight, 8));
    EXPECT_EQ(r.status, kStreamOk);
    EXPECT_EQ(r.value, 8);
    // Writing 8 bytes at 4 ends at 12: "ef" is overwritten, and the capacity is exactly 12, with
    // no spare room.
    EXPECT_EQ(b.size(), 12u);
    EXPECT_EQ(b.capacity(), 12u);
    EXPECT_EQ(std::string(b.data(), 12), "abcd12345678");
    EXPECT_EQ(s.tell().value, 12);
    EXPECT_EQ(s.write(StreamBuffer{1, nullptr}).status, kStreamFailure);
}

TEST(MemoryStreams, WriteOverAShrunkBufferLeavesNoStaleBytes) {
    Buffer<char> b;
    MemoryStream s(b);
    const char four[4] = {1, 2, 3, 4};
    s.write(StreamBuffer::of(four, 4));
    // The position stays at 4 while the size drops to 1. The next write fills the gap at 1 to 3
    // with zeros; otherwise the old 2, 3, 4 could reappear, since shrinking keeps the storage.
    b.resize(1); // the owner shrinks the buffer under the stream
    EXPECT_EQ(s.write(StreamBuffer::of(four, 1)).status, kStreamOk);
    ASSERT_EQ(b.size(), 5u);
    EXPECT_EQ(std::vector<char>(b.data(), b.data() + 5), (std::vector<char>{1, 0, 0, 0, 1}));
}

TEST(MemoryStreams, ConstStreamRefusesWrites) {
    const char bytes[2] = {5, 6};
    ConstBufferStream s(bytes, 2);
    s.seek(kSeekFromStart, 1);
    EXPECT_EQ(s.write(StreamBuffer::of(bytes, 1)).status, kStreamNotSupported);
    EXPECT_EQ(s.tell().value, 1);
    EXPECT_EQ(s.size(), 2u);
}

TEST(Buffer, ShrinkKeepsCapacityAndGrowthIsExact) {
    Buffer<char> b;
    EXPECT_EQ(b.data(), nullptr);
    ASSERT_TRUE(b.resize(5));
    std::memcpy(b.data(), "hello", 5);
    ASSERT_TRUE(b.resize(2));
    EXPECT_EQ(b.capacity(), 5u);
    ASSERT_TRUE(b.resize(4));
    EXPECT_EQ(b.capacity(), 5u);
    ASSERT_TRUE(b.resize(7));
    EXPECT_EQ(b.capacity(), 7u);
    // Only "he" stayed inside the size through every resize, so only those two bytes are compared.
    EXPECT_EQ(std::string(b.data(), 2), "he");
}

// Simulates exhausted memory. Since allocate() never hands out a block, deallocate() has nothing
// to free.
struct FailingAllocator {
    static void* allocate(uint64_t) { return nullptr; }
    static void deallocate(void*) {}
};

TEST(MemoryStreams, WriteThatCannotGrowFailsAndChangesNothing) {
    Buffer<char, FailingAllocator> b;
    MemoryStreamT<Buffer<char, FailingAllocator>> s(b);
    const char one = 1;
    EXPECT_EQ(s.write(StreamBuffer::of(&one, 1)).status, kStreamFailure);
    EXPECT_EQ(b.size(), 0u);
    EXPECT_EQ(s.tell().value, 0);
    EXPECT_FALSE(b.resize(4));
    EXPECT_EQ(b.data(), nullptr);
}

} // namespace
