// Byte streams: byte orders, memory growth and seeking, both text forms, files and
// resources, and the content providers' rewind.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "lyrgui/uidescription/cfilestream.h"
#include "lyrgui/uidescription/cmemorystream.h"
#include "lyrgui/uidescription/contentproviders.h"
#include "lyrgui/uidescription/cresourceinputstream.h"
#include "tests/uidescription/uidtestplatform.h"

namespace LYRGUI::TestPlatform {
namespace {

// Copies only the getSize() bytes that were written. The capacity can be larger, since one written
// byte with a growth step of 1024 already gives a capacity of 1024.
std::vector<uint8_t> bytesOf(const CMemoryStream& s)
{
    return std::vector<uint8_t>(s.getBuffer(), s.getBuffer() + s.getSize());
}

TEST(MemoryStream, TypedValuesFollowTheByteOrder)
{
    struct Case {
        StreamByteOrder order;
        std::vector<uint8_t> stored;
    };
    for (const Case& c : {Case{LittleEndianByteOrder, {4, 3, 2, 1}}, Case{BigEndianByteOrder, {1, 2, 3, 4}},
                          // Every order other than 1 behaves as big-endian.
                          Case{static_cast<StreamByteOrder>(7), {1, 2, 3, 4}}}) {
        // Starts with no capacity, a growth step of 16 and the binary form. Only the byte order
        // differs between the cases, so the stored bytes depend on it alone.
        CMemoryStream s(0u, 16, true, c.order);
        ASSERT_TRUE(s.writeUInt32(0x01020304));
        EXPECT_EQ(bytesOf(s), c.stored);
        s.rewind();
        uint32_t back = 0;
        ASSERT_TRUE(s.readUInt32(back));
        EXPECT_EQ(back, 0x01020304u);
    }
}

TEST(MemoryStream, EveryTypedValueRoundTrips)
{
    for (StreamByteOrder order : {LittleEndianByteOrder, BigEndianByteOrder}) {
        CMemoryStream s(0u, 8, true, order);
        // Each unsigned value lies above the signed maximum of its width (250 > 127, 60000 >
        // 32767), so a reader that mixes up signedness shows. With a step of 8 the buffer also has
        // to grow in the middle of the sequence: writeInt32 starts at offset 6 and ends at 10, and
        // the earlier bytes must survive that.
        ASSERT_TRUE(s.writeInt8(-2) && s.writeUInt8(250) && s.writeInt16(-3000) &&
                    s.writeUInt16(60000) && s.writeInt32(-70000) && s.writeUInt32(4000000000u) &&
                    s.writeInt64(-5000000000LL) && s.writeUInt64(0x0102030405060708ULL) &&
                    s.writeDouble(-0.1));
        EXPECT_EQ(s.getSize(), 1u + 1 + 2 + 2 + 4 + 4 + 8 + 8 + 8);
        s.rewind();
        int8_t i8;
        uint8_t u8;
        int16_t i16;
        uint16_t u16;
        int32_t i32;
        uint32_t u32;
        int64_t i64;
        uint64_t u64;
        double d;
        ASSERT_TRUE(s.readInt8(i8) && s.readUInt8(u8) && s.readInt16(i16) && s.readUInt16(u16) &&
                    s.readInt32(i32) && s.readUInt32(u32) && s.readInt64(i64) && s.readUInt64(u64) &&
                    s.readDouble(d));
        EXPECT_EQ(i8, -2);
        EXPECT_EQ(u8, 250);
        EXPECT_EQ(i16, -3000);
        EXPECT_EQ(u16, 60000);
        EXPECT_EQ(i32, -70000);
        EXPECT_EQ(u32, 4000000000u);
        EXPECT_EQ(i64, -5000000000LL);
        EXPECT_EQ(u64, 0x0102030405060708ULL);
        // Exact comparison is intended. -0.1 has no exact binary form, so a detour through float
        // or rounded text would change it, while a copy of its eight bytes does not.
        EXPECT_EQ(d, -0.1);
        // The 39 bytes are used up, though the capacity has been rounded up to 40. Reads are
        // bounded by the size, so the spare byte must not be handed out.
        EXPECT_FALSE(s.readUInt8(u8));
    }
}

TEST(MemoryStream, ReaderWithTooFewBytesLeftFails)
{
    const uint8_t one[] = {7};
    CMemoryStream s(one, 1, true);
    int16_t v = 0;
    // Two bytes are wanted and one is left. The read has to fail as a whole instead of building a
    // value from half its bytes.
    EXPECT_FALSE(s.readInt16(v));
}

TEST(MemoryStream, GrowsInSteps)
{
    CMemoryStream s(0u, 1024, true);
    EXPECT_EQ(s.getCapacity(), 0u);
    const std::vector<uint8_t> data(1500, 0xAB);
    ASSERT_EQ(s.writeRaw(data.data(), 1), 1u);
    EXPECT_EQ(s.getCapacity(), 1024u);
    // The end of this write is 1 + 1500 = 1501. One more step of 1024 on top of the present 1024
    // covers it, hence 2048.
    ASSERT_EQ(s.writeRaw(data.data(), 1500), 1500u);
    EXPECT_EQ(s.getCapacity(), 2048u);
    EXPECT_EQ(s.getSize(), 1501u);

    // An initial size is a request for capacity and is rounded up to whole steps, 1500 to 2 *
    // 1024. It adds no data, so the size stays 0.
    CMemoryStream sized(1500, 1024, true);
    EXPECT_EQ(sized.getCapacity(), 2048u);
    EXPECT_EQ(sized.getSize(), 0u);
}

TEST(MemoryStream, GrowthNeverPassesThirtyTwoBits)
{
    struct Case {
        uint32_t capacity;
        uint32_t growth;
        uint64_t required;
        std::optional<uint32_t> result;
    };
    // The result is the capacity plus as many whole steps as the required size needs: 1024 + 2 *
    // 1024 = 3072 covers 2525. When that sum no longer fits 32 bits there is no result: 16 +
    // 0x80000000 = 0x80000010 is one short of 0x80000011, and a second step would pass the limit.
    // A capacity that already suffices is returned as it is, so 100 stays 100 for a required 50.
    const Case cases[] = {
        {0, 1024, 1, 1024u},
        {1024, 1024, 2525, 3072u},
        {0, 0xFFFFFFF0u, 5, 0xFFFFFFF0u},
        {0xFFFFFFF0u, 0xFFFFFFF0u, 0xFFFFFFF1u, std::nullopt},
        {0, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu},
        {16, 0x80000000u, 0x80000011u, std::nullopt},
        {0, 3, 0x100000000ULL, std::nullopt},
        {100, 10, 50, 100u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CMemoryStream::grownCapacity(c.capacity, c.growth, c.required), c.result)
            << c.capacity << " " << c.growth << " " << c.required;

    // A write whose end lies past 2^32 - 1 fails before anything is allocated.
    CMemoryStream s(0u, 16, true);
    const uint8_t b = 1;
    ASSERT_EQ(s.writeRaw(&b, 1), 1u);
    // The end would be 1 + 0xFFFFFFFF = 2^32, which wraps to 0 in 32-bit arithmetic and would then
    // look as if it fitted. The refusal must also come before any copying, because the source is a
    // single byte.
    EXPECT_EQ(s.writeRaw(&b, 0xFFFFFFFFu), streamError);
    EXPECT_EQ(s.getSize(), 1u);
    EXPECT_EQ(s.tell(), 1);
}

TEST(MemoryStream, CallersBlockIsNeverGrownOrFreed)
{
    uint8_t block[4] = {1, 2, 3, 4};
    {
        // The inner scope ends the stream's life before the block is looked at again. The block is
        // a local array, so freeing it in the destructor would be an error.
        CMemoryStream s(block, 4, true);
        s.seek(2, SeekSet);
        const uint8_t two[] = {9, 9};
        // Two bytes from position 2 fill the block exactly. The next byte would need a capacity of
        // 5, and both the raw and the typed write have to report that.
        EXPECT_EQ(s.writeRaw(two, 2), 2u);
        EXPECT_EQ(s.writeRaw(two, 1), streamError);
        EXPECT_FALSE(s.writeUInt8(1));
    }
    EXPECT_EQ(block[2], 9);
    EXPECT_EQ(block[3], 9);
}

TEST(MemoryStream, SeekTable)
{
    const std::vector<uint8_t> ten(10, 0);
    struct Case {
        uint32_t start;
        int64_t offset;
        SeekMode mode;
        int64_t result;
    };
    // SeekEnd counts backwards from the end here: offset 3 in ten bytes gives 7, and a negative
    // offset fails. Position 10, just after the last byte, is valid and 11 is not. An unknown mode
    // acts like SeekCurrent, so 4 + 3 = 7. The INT64 extremes would overflow if they were simply
    // added to the position or negated.
    const Case cases[] = {
        {5, 0, SeekSet, 0},          {5, 10, SeekSet, 10},         {5, 11, SeekSet, -1},
        {5, -1, SeekSet, -1},        {0, 3, SeekEnd, 7},           {0, 0, SeekEnd, 10},
        {0, -1, SeekEnd, -1},        {0, 11, SeekEnd, -1},         {0, -1, SeekCurrent, -1},
        {4, 2, SeekCurrent, 6},      {4, -4, SeekCurrent, 0},      {4, 7, SeekCurrent, -1},
        {4, 3, static_cast<SeekMode>(9), 7},
        {4, INT64_MAX, SeekCurrent, -1}, {4, INT64_MIN, SeekEnd, -1}, {4, INT64_MIN, SeekCurrent, -1},
    };
    for (const Case& c : cases) {
        CMemoryStream s(ten.data(), 10, true);
        s.seek(c.start, SeekSet);
        EXPECT_EQ(s.seek(c.offset, c.mode), c.result) << c.start << " " << c.offset << " " << c.mode;
        // A refused seek leaves the position where it was.
        EXPECT_EQ(s.tell(), c.result < 0 ? int64_t(c.start) : c.result);
    }
}

TEST(MemoryStream, WritingInsideTheDataCutsItAtTheNewPosition)
{
    CMemoryStream s(0u, 64, true);
    const std::vector<uint8_t> ten(10, 1);
    s.writeRaw(ten.data(), 10);
    // The two bytes written from position 3 end at 5, and the size follows that end. The other
    // five of the ten bytes are dropped, so an overwrite in place does not keep what comes after
    // it.
    s.seek(3, SeekSet);
    s.writeRaw(ten.data(), 2);
    EXPECT_EQ(s.getSize(), 5u);
}

TEST(MemoryStream, BinaryStringForm)
{
    CMemoryStream s(0u, 64, true, LittleEndianByteOrder);
    ASSERT_TRUE(s.writeString("abc"));
    // The binary form is a four-byte code, a 32-bit length and then the characters without a
    // terminator, 4 + 4 + 3 = 11 bytes. Code and length both follow the byte order; the characters
    // do not.
    EXPECT_EQ(bytesOf(s), (std::vector<uint8_t>{0x20, 0x72, 0x74, 0x73, 3, 0, 0, 0, 'a', 'b', 'c'}));
    s.rewind();
    std::string text;
    ASSERT_TRUE(s.readString(text));
    EXPECT_EQ(text, "abc");

    CMemoryStream big(0u, 64, true, BigEndianByteOrder);
    ASSERT_TRUE(big.writeString("abc"));
    EXPECT_EQ(bytesOf(big), (std::vector<uint8_t>{0x73, 0x74, 0x72, 0x20, 0, 0, 0, 3, 'a', 'b', 'c'}));
    // In the binary form the length already ends the text, so finishText succeeds without adding a
    // byte.
    EXPECT_TRUE(big.finishText());
    EXPECT_EQ(big.getSize(), 11u);
}

TEST(MemoryStream, TruncatedAndHostileBinaryStringsFailAndKeepTheOutput)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // The last two rows carry lengths of 0xFFFFFFFF and 0x80000000. Added to the position 8 in 32
    // bits the first would wrap to 7, so a length has to be compared with the bytes that are left.
    // For the empty row, data() may be a null pointer with a size of 0.
    const Case cases[] = {
        {"empty", {}},
        {"short code", {0x20, 0x72}},
        {"wrong code", {0x20, 0x72, 0x74, 0x74, 1, 0, 0, 0, 'a'}},
        {"no length", {0x20, 0x72, 0x74, 0x73, 1, 0}},
        {"cut text", {0x20, 0x72, 0x74, 0x73, 4, 0, 0, 0, 'a', 'b'}},
        {"huge length", {0x20, 0x72, 0x74, 0x73, 0xFF, 0xFF, 0xFF, 0xFF, 'a'}},
        {"length past the data", {0x20, 0x72, 0x74, 0x73, 0x00, 0x00, 0x00, 0x80}},
    };
    for (const Case& c : cases) {
        CMemoryStream s(c.bytes.data(), static_cast<uint32_t>(c.bytes.size()), true);
        std::string text = "kept";
        EXPECT_FALSE(s.readString(text)) << c.what;
        EXPECT_EQ(text, "kept") << c.what;
    }
    // A length of zero is a valid string and, unlike the failures above, does replace the caller's
    // text.
    const std::vector<uint8_t> empty = {0x20, 0x72, 0x74, 0x73, 0, 0, 0, 0};
    CMemoryStream s(empty.data(), 8, true);
    std::string text = "x";
    EXPECT_TRUE(s.readString(text));
    EXPECT_EQ(text, "");
}

TEST(MemoryStream, TextFormReadsUpToAZeroOrTheEnd)
{
    CMemoryStream s(0u, 64, false);
    // In the text form writeString stores the characters alone. finishText adds the zero that
    // keeps the next string apart; without it, "ab" and "cd" would be read back as one text.
    ASSERT_TRUE(s.writeString("ab"));
    EXPECT_EQ(s.getSize(), 2u);
    ASSERT_TRUE(s.finishText());
    ASSERT_TRUE(s.writeString("cd"));
    s.rewind();
    std::string text;
    ASSERT_TRUE(s.readString(text));
    EXPECT_EQ(text, "ab");
    ASSERT_TRUE(s.readString(text));
    EXPECT_EQ(text, "cd");
    // At the end of the data a read still succeeds and gives an empty text. The return value
    // therefore cannot serve as the end condition of a loop.
    ASSERT_TRUE(s.readString(text));
    EXPECT_EQ(text, "");
}

class FileStreamTest : public UIDescTest {
protected:
    // googletest builds a new fixture for each test, so the tests don't share this member and can
    // reuse file names.
    TemporaryFolder folder;
};

TEST_F(FileStreamTest, OpenModes)
{
    const std::string path = folder.file("f.bin");
    writeFile(path, std::string("xyz"));
    {
        CFileStream s;
        // Write mode without truncation keeps the content and appends, which gives "xyz12" below.
        // The block closes the stream before the file is read back.
        ASSERT_TRUE(s.openFile(path.c_str(), CFileStream::kWriteMode));
        EXPECT_EQ(s.writeRaw("12", 2), 2u);
        // A stream that is already open refuses a second open, and the bytes written before it
        // still reach the file.
        EXPECT_FALSE(s.openFile(path.c_str(), CFileStream::kReadMode));
    }
    EXPECT_EQ(readFile(path), "xyz12");
    {
        CFileStream s;
        ASSERT_TRUE(s.openFile(path.c_str(), CFileStream::kWriteMode | CFileStream::kTruncateMode));
        EXPECT_EQ(s.writeRaw("q", 1), 1u);
    }
    EXPECT_EQ(readFile(path), "q");
    CFileStream neither;
    // Truncation alone selects neither reading nor writing, so nothing is opened. The calls below
    // then report failure, and readRaw must do so before it touches its null buffer.
    EXPECT_FALSE(neither.openFile(path.c_str(), CFileStream::kTruncateMode));
    EXPECT_EQ(neither.readRaw(nullptr, 1), streamError);
    EXPECT_EQ(neither.writeRaw("a", 1), streamError);
    EXPECT_EQ(neither.seek(0, SeekSet), -1);
    EXPECT_EQ(neither.tell(), -1);
    EXPECT_TRUE(neither.isEndOfFile());
    // A failed open leaves the stream closed and ready for another.
    CFileStream missing;
    EXPECT_FALSE(missing.openFile(folder.file("none/x").c_str(), CFileStream::kReadMode));
    EXPECT_TRUE(missing.openFile(path.c_str(), CFileStream::kReadMode));
}

TEST_F(FileStreamTest, TerminatedTextsAndSeeking)
{
    const std::string path = folder.file("t.txt");
    {
        CFileStream s;
        ASSERT_TRUE(s.openFile(path.c_str(), CFileStream::kWriteMode | CFileStream::kTruncateMode |
                                                 CFileStream::kNullTerminatedStrings));
        ASSERT_TRUE(s.writeString("abc"));
    }
    // The length 4 is passed explicitly because the constructor for a plain C string would stop at
    // the embedded zero.
    EXPECT_EQ(readFile(path), std::string("abc\0", 4));
    CFileStream s;
    // The flag for terminated strings is not given this time; reading stops at the zero even so.
    ASSERT_TRUE(s.openFile(path.c_str(), CFileStream::kReadMode, BigEndianByteOrder));
    std::string text;
    ASSERT_TRUE(s.readString(text));
    EXPECT_EQ(text, "abc");
    EXPECT_EQ(s.seek(1, SeekSet), 1);
    uint16_t v = 0;
    ASSERT_TRUE(s.readUInt16(v));
    EXPECT_EQ(v, ('b' << 8) | 'c');
    // A file takes signed offsets from the end: 4 - 1 = 3. This is the opposite sign from the
    // memory stream, where SeekEnd needs a positive offset to go back.
    EXPECT_EQ(s.seek(-1, SeekEnd), 3);
    EXPECT_EQ(s.seek(-1, SeekCurrent), 2);
    s.rewind();
    EXPECT_EQ(s.tell(), 0);
}

TEST_F(FileStreamTest, PathsWithCharactersBeyondASCII)
{
    // The literal is split before "de" because d and e are hexadecimal digits and would otherwise
    // be taken into the preceding escape. The name holds UTF-8 sequences of two, three and four
    // bytes.
    const std::string path = folder.file("\xc3\xbcnic\xc3\xb8" "de \xe2\x82\xac \xf0\x9f\x8e\xb9.bin");
    {
        CFileStream out;
        ASSERT_TRUE(out.openFile(path.c_str(), CFileStream::kWriteMode | CFileStream::kTruncateMode));
        ASSERT_TRUE(out.writeUInt32(0xA1B2C3D4));
    }
    CFileStream in;
    ASSERT_TRUE(in.openFile(path.c_str(), CFileStream::kReadMode));
    uint32_t value = 0;
    ASSERT_TRUE(in.readUInt32(value));
    EXPECT_EQ(value, 0xA1B2C3D4u);
    EXPECT_FALSE(in.readUInt32(value));
    EXPECT_TRUE(in.isEndOfFile());
}

TEST_F(FileStreamTest, ContentProviderOverAFileRewindsToWhereItStarted)
{
    const std::string path = folder.file("p.bin");
    writeFile(path, std::string("0123456789abcdef"));
    CFileStream s;
    ASSERT_TRUE(s.openFile(path.c_str(), CFileStream::kReadMode));
    s.seek(8, SeekSet);
    // The provider takes position 8 as its beginning when it is constructed. Its rewind returns
    // there and not to the start of the file, so a stream must be positioned before it is wrapped.
    InputStreamContentProvider provider(s);
    char buffer[4] = {};
    ASSERT_EQ(provider.readRawData(buffer, 4), 4u);
    EXPECT_EQ(std::string(buffer, 4), "89ab");
    provider.rewind();
    ASSERT_EQ(provider.readRawData(buffer, 4), 4u);
    EXPECT_EQ(std::string(buffer, 4), "89ab");
}

// An input stream that cannot seek.
class ForwardOnlyStream : public InputStream {
public:
    explicit ForwardOnlyStream(std::string data) : data(std::move(data)) {}
    bool readString(std::string&) override { return false; }
    uint32_t readRaw(void* buffer, uint32_t count) override
    {
        // pos grows by at most what is left, so the subtraction cannot go below zero. At the end n
        // is 0, which reports the end without an error.
        const auto n = static_cast<uint32_t>(std::min<size_t>(count, data.size() - pos));
        std::memcpy(buffer, data.data() + pos, n);
        pos += n;
        return n;
    }

private:
    std::string data;
    size_t pos{0};
};

TEST(ContentProviders, StreamThatCannotSeekDoesNotRewind)
{
    ForwardOnlyStream s("abcdef");
    InputStreamContentProvider provider(s);
    char buffer[3];
    ASSERT_EQ(provider.readRawData(buffer, 3), 3u);
    // With no way to seek, this rewind has no effect and reading goes on with "def". A caller that
    // needs a second pass can't get it from such a stream.
    provider.rewind();
    ASSERT_EQ(provider.readRawData(buffer, 3), 3u);
    EXPECT_EQ(std::string(buffer, 3), "def");
    EXPECT_EQ(provider.readRawData(buffer, 3), 0u);
}

TEST(ContentProviders, MemoryProviderRewindsToItsBeginning)
{
    const char text[] = "hello";
    // The length 5 leaves out the terminator, so asking for 8 bytes gives just the five letters.
    MemoryContentProvider provider(text, 5);
    char buffer[8];
    EXPECT_EQ(provider.readRawData(buffer, 8), 5u);
    EXPECT_EQ(provider.readRawData(buffer, 8), 0u);
    provider.rewind();
    EXPECT_EQ(provider.readRawData(buffer, 2), 2u);
    EXPECT_EQ(std::string(buffer, 2), "he");
    EXPECT_FALSE(provider.isBinaryMode());
}

using ResourceStreamTest = FileStreamTest;

TEST_F(ResourceStreamTest, ClosedUntilOpenedThenReadsTheResourceFile)
{
    CResourceInputStream s;
    std::string text;
    EXPECT_FALSE(s.readString(text));
    EXPECT_EQ(s.tell(), -1);
    EXPECT_EQ(s.seek(0, SeekSet), -1);
    EXPECT_EQ(s.readRaw(nullptr, 4), streamError);
    // No resource folder has been set and no file written yet, so this open fails. It must leave
    // the stream usable, as the same object is opened further down.
    EXPECT_FALSE(s.openResource(ResourceDescription("doc.uidesc")));

    writeFile(folder.file("doc.uidesc"), std::string("<ui/>"));
    platform().resourceFolder = folder.path();
    // A resource given by number is refused here; the one given by name is found in the folder.
    EXPECT_FALSE(s.openResource(ResourceDescription(12)));
    ASSERT_TRUE(s.openResource(ResourceDescription("doc.uidesc")));
    EXPECT_FALSE(s.openResource(ResourceDescription("doc.uidesc")));
    char buffer[8] = {};
    EXPECT_EQ(s.readRaw(buffer, 8), 5u);
    // The position is 5 after the read, so a result of 1 shows that an unknown mode counts from
    // the start. The memory stream treats such a mode as SeekCurrent instead.
    EXPECT_EQ(s.seek(1, static_cast<SeekMode>(5)), 1);
    EXPECT_EQ(s.seek(-1, SeekEnd), 4);
    s.rewind();
    EXPECT_EQ(s.tell(), 0);
    // The stream is open and stands before text, yet readString fails: this class delivers raw
    // bytes only.
    EXPECT_FALSE(s.readString(text));
}

} // namespace
} // namespace LYRGUI::TestPlatform
