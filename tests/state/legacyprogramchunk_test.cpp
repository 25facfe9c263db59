/*
 * Checks the big-endian program format byte by byte, in both directions. A golden state, built by
 * hand, is what the writer must produce and what the reader must understand; most refusal tests
 * change or cut a copy of it at fixed offsets. In that state a 16-byte header carrying the bypass
 * flag comes first, then 156 bytes of bank header, then the program at offset 172. Opaque banks
 * and programs, which hold a block of bytes instead of values, are covered as well.
 */
#include "framework/state/legacyprogramchunk.h"

#include <gtest/gtest.h>

#include <cstring>

#include "framework/io/byteorderstream.h"
#include "framework/io/constbufferstream.h"
#include "framework/io/ibstreamwrapper.h"
#include "framework/state/programstatewriter.h"
#include "statebytes.h"
#include "tools/hostobjects/attributestore.h"
#include "tools/hostobjects/hostmemorystream.h"

using namespace StateBytes;
using LYR3::fourCharCode;
using LYR3::LegacyBank;
using LYR3::ProgramRecord;

namespace {

constexpr uint32_t kAH90 = fourCharCode("AH90");

// Quarnel's defaults: Mode 0, Depth 0.5, Sample Divider 0, Mix 1, Output 1, Bypass 0.
const LYR3::ParameterValueMap kQuarnelDefaults = {{0, 0.0}, {1, 0.5}, {2, 0.0}, {3, 1.0}, {4, 1.0}, {5, 0.0}};

// The size 224 leaves out the bank's first 8 bytes and the 16 before them: 248 - 16 - 8. Bypass
// stands only in the header, so the program has five values although the map has six entries.
Bytes quarnelGolden(uint32_t bypass = 0)
{
    BigEndian h;
    h.tag("LyrW").u32(8).u32(1).u32(bypass);
    h.tag("CcnK").u32(224).tag("FxBk").u32(2).tag("AH90").u32(0).u32(1).u32(0).zeros(124);
    return concat({h.bytes, program("AH90", {0.0f, 0.5f, 0.0f, 1.0f, 1.0f})});
}

std::optional<LegacyBank> readBank(const Bytes& bytes, uint32_t id = kAH90)
{
    LYR3::IO::ConstBufferStream s(bytes.data(), bytes.size());
    LYR3::IO::BigEndianStream be(s);
    return LYR3::readLegacyProgramData(be, id);
}

std::optional<ProgramRecord> readProgram(const Bytes& bytes, uint32_t id = kAH90)
{
    LYR3::IO::ConstBufferStream s(bytes.data(), bytes.size());
    LYR3::IO::BigEndianStream be(s);
    return LYR3::readLegacyProgram(be, id);
}

// A failed write is recorded but does not stop the test, so the caller still gets the bytes
// written so far.
Bytes writeState(const LYR3::ParameterValueMap& map, LYR3::IAttributeStore* attributes = nullptr,
                 uint32_t bypassId = 5)
{
    Sink sink;
    EXPECT_TRUE(LYR3::Processor::writeProgramState(sink.stream, attributes, map, kAH90, bypassId));
    return sink.bytes();
}

} // namespace

TEST(LegacyProgramChunk, QuarnelDefaultsGiveTheGoldenBytes)
{
    const Bytes written = writeState(kQuarnelDefaults);
    // 16 for the header, 156 for the bank, 56 for the program up to its values and 5 * 4 for the
    // values. The values thus start at 228, which puts value 1 at 232 and value 3 at 240.
    ASSERT_EQ(written.size(), 248u);
    EXPECT_EQ(written, quarnelGolden());
    // 0.5 and 1.0 as big-endian floats
    EXPECT_EQ(Bytes(written.begin() + 232, written.begin() + 236), (Bytes{0x3F, 0x00, 0x00, 0x00}));
    EXPECT_EQ(Bytes(written.begin() + 240, written.begin() + 244), (Bytes{0x3F, 0x80, 0x00, 0x00}));
}

TEST(LegacyProgramChunk, BypassFlagIsSetFromHalfUp)
{
    auto map = kQuarnelDefaults;
    map[5] = 0.49;
    // Byte 15 is the low byte of the big-endian bypass word at 12..15.
    EXPECT_EQ(writeState(map)[15], 0);
    map[5] = 0.5;
    EXPECT_EQ(writeState(map), quarnelGolden(1));
    map.erase(5); // no bypass entry: one is added as 0, so five values remain
    EXPECT_EQ(writeState(map), quarnelGolden(0));
}

TEST(LegacyProgramChunk, ProgramNameComesFromTheStreamAttributes)
{
    auto store = LYR3::Host::AttributeStore::make();
    // The name field starts 28 bytes into the program and is 28 bytes long. Reading all of it also
    // checks that a short name is padded with zeros.
    auto nameAt = [&](const Bytes& b) { return std::string(reinterpret_cast<const char*>(&b[172 + 28]), 28); };
    auto padded = [](std::string s) { return s.append(28 - s.size(), '\0'); };
    store->setUtf8Text("FileName", "file.preset");
    EXPECT_EQ(nameAt(writeState(kQuarnelDefaults, store.get())), padded("file.preset"));
    // FileName is still in the store here, so this shows that Name takes precedence over it.
    store->setUtf8Text("Name", "Crunchy");
    EXPECT_EQ(nameAt(writeState(kQuarnelDefaults, store.get())), padded("Crunchy"));
    const std::string forty = "0123456789012345678901234567890123456789";
    store->setUtf8Text("Name", forty);
    // A name of 40 characters is cut to 28 and fills the field, leaving no room for a terminating
    // zero.
    EXPECT_EQ(nameAt(writeState(kQuarnelDefaults, store.get())), forty.substr(0, 28));
    EXPECT_EQ(LYR3::Processor::readStreamName(nullptr), "");
    EXPECT_EQ(LYR3::Processor::readStreamName(LYR3::Host::AttributeStore::make().get()), "");
}

TEST(LegacyProgramChunk, ReadsWithAndWithoutHeader)
{
    const auto withHeader = readBank(quarnelGolden(1));
    ASSERT_TRUE(withHeader);
    EXPECT_TRUE(withHeader->bypass);
    EXPECT_EQ(withHeader->formatVersion, 0);
    EXPECT_EQ(withHeader->currentProgram, 0);
    ASSERT_EQ(withHeader->programs.size(), 1u);
    EXPECT_EQ(withHeader->programs[0].values, (std::vector<float>{0.0f, 0.5f, 0.0f, 1.0f, 1.0f}));

    const Bytes golden = quarnelGolden(1);
    // Skipping 16 bytes starts at the bank itself. The flag was set in the header that is now
    // gone, so bypass reads as false while the values stay the same.
    const auto bare = readBank(Bytes(golden.begin() + 16, golden.end()));
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->bypass);
    EXPECT_EQ(bare->programs[0].values, withHeader->programs[0].values);
}

TEST(LegacyProgramChunk, RefusesOtherIdsEmptyBanksAndOtherKinds)
{
    EXPECT_FALSE(readBank(quarnelGolden(), fourCharCode("Drv3")));
    Bytes noPrograms = quarnelGolden();
    // The program count is at 24..27 of the bank; clearing its low byte is enough, since the
    // others are already 0.
    noPrograms[16 + 27] = 0; // program count 1 -> 0
    EXPECT_FALSE(readBank(noPrograms));
    Bytes otherKind = quarnelGolden();
    std::memcpy(&otherKind[16 + 8], "FxCk", 4);
    EXPECT_FALSE(readBank(otherKind));
    Bytes otherMagic = quarnelGolden();
    otherMagic[16] = 'X';
    EXPECT_FALSE(readBank(otherMagic));
}

TEST(LegacyProgramChunk, VersionZeroBankHasItsProgramsAtOffset28)
{
    // With 0 in the fourth field the bank header ends after seven words, 28 bytes, without the
    // current program and the zeros that follow in the golden state. The current program is then
    // read as 0. The 7 is the format version, a different field from that 0.
    BigEndian b;
    b.tag("CcnK").u32(0).tag("FxBk").u32(0).tag("AH90").u32(7).u32(2);
    const Bytes bank = concat({b.bytes, program("AH90", {0.25f}, "one"), program("AH90", {0.75f, 1.0f}, "two")});
    const auto read = readBank(bank);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->formatVersion, 7);
    EXPECT_EQ(read->currentProgram, 0);
    ASSERT_EQ(read->programs.size(), 2u);
    EXPECT_EQ(read->programs[0].name, "one");
    EXPECT_EQ(read->programs[1].values, (std::vector<float>{0.75f, 1.0f}));
}

TEST(LegacyProgramChunk, HeaderIsAlwaysThreeFieldsWhateverItsSize)
{
    Bytes golden = quarnelGolden(1);
    // Only the low byte changes, from 8 to 99. A reader that skipped as many bytes as the size
    // says would miss the bank, which still starts at 16.
    golden[7] = 99; // header size 99
    const auto read = readBank(golden);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->bypass);
}

TEST(LegacyProgramChunk, TruncatedAtAnyByteReadsNothing)
{
    // Covers each cut from 0 to 247 bytes, including those that fall exactly between two fields.
    // Both kinds of stream must give nothing rather than a bank with part of its values.
    const Bytes golden = quarnelGolden();
    for (size_t n = 0; n < golden.size(); ++n) {
        EXPECT_FALSE(readBank(Bytes(golden.begin(), golden.begin() + static_cast<long>(n)))) << n;
        // A host stream that delivers short reads with success.
        auto host = LYR3::Host::HostMemoryStream::withBytes(Bytes(golden.begin(), golden.begin() + static_cast<long>(n)));
        auto wrapper = LYR3::IO::IBStreamWrapper::sharing(host.get());
        LYR3::IO::BigEndianStream be(wrapper);
        EXPECT_FALSE(LYR3::readLegacyProgramData(be, kAH90)) << n;
    }
    // The uncut state is accepted, so the refusals above come from the cuts alone.
    EXPECT_TRUE(readBank(golden));
    const Bytes chunk = program("AH90", {0.5f, 0.25f});
    for (size_t n = 0; n < chunk.size(); ++n)
        EXPECT_FALSE(readProgram(Bytes(chunk.begin(), chunk.begin() + static_cast<long>(n)))) << n;
}

TEST(LegacyProgramChunk, CountsLargerThanTheStreamAreRefusedWithoutReserving)
{
    Bytes hugeValues = quarnelGolden();
    for (int i = 0; i < 4; ++i)
        hugeValues[172 + 24 + i] = i == 0 ? 0x7F : 0xFF; // value count 0x7FFFFFFF
    EXPECT_FALSE(readBank(hugeValues));

    Bytes hugePrograms = quarnelGolden();
    // Writes 0x7FFFFFFF into the program count at 40..43, while only one program follows.
    for (int i = 0; i < 4; ++i)
        hugePrograms[16 + 24 + i] = i == 0 ? 0x7F : 0xFF;
    EXPECT_FALSE(readBank(hugePrograms));

    // The data size claims almost 4 GiB, but 100 bytes follow.
    BigEndian opaque;
    opaque.tag("CcnK").u32(0).tag("FBCh").u32(2).tag("AH90").u32(0).u32(1).u32(0).zeros(124).u32(0xFFFFFFFF);
    opaque.zeros(100);
    EXPECT_FALSE(readBank(opaque.bytes));

    BigEndian opaqueProgram;
    // 0xFFFFFFF0 lies 16 below 2^32, so an end position computed in 32 bits would wrap to a small
    // number and seem to fit in the stream.
    opaqueProgram.tag("CcnK").u32(0).tag("FPCh").u32(1).tag("AH90").u32(0).u32(0).name("").u32(0xFFFFFFF0).zeros(8);
    EXPECT_FALSE(readProgram(opaqueProgram.bytes));

    Bytes negative = program("AH90", {1.0f});
    // Turns the count 1 into 0x80000001, which is -2147483647 as a signed number.
    negative[24] = 0x80; // value count below 0
    EXPECT_FALSE(readProgram(negative));
}

TEST(LegacyProgramChunk, OpaqueBanksAndProgramsRoundTrip)
{
    LegacyBank bank;
    const char payload[] = "opaque payload";
    // Includes the terminating zero, so 15 bytes. The resize can fail, and copying before checking
    // its result could write past the buffer.
    ASSERT_TRUE(bank.chunk.resize(sizeof(payload)));
    std::memcpy(bank.chunk.data(), payload, sizeof(payload));
    bank.currentProgram = 3;
    Sink sink;
    ASSERT_TRUE(LYR3::writeLegacyProgramData(bank, sink.stream, kAH90));
    const auto read = readBank(sink.bytes());
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->programs.empty());
    EXPECT_EQ(read->currentProgram, 3);
    // The current program is stored as 3 although the bank has no records, so the lookup has to
    // give null instead of indexing an empty list.
    EXPECT_EQ(read->currentProgramRecord(), nullptr);
    ASSERT_EQ(read->chunk.size(), sizeof(payload));
    EXPECT_EQ(std::memcmp(read->chunk.data(), payload, sizeof(payload)), 0);

    Bytes empty = sink.bytes();
    // Keeps the header and the bank's fixed part, 172 bytes, and drops the data size with its
    // payload. The four zeros appended next form a size of 0, which is refused: an opaque bank
    // must contain data.
    empty.resize(16 + 156); // data size 0 follows
    empty.insert(empty.end(), 4, 0);
    EXPECT_FALSE(readBank(empty));

    BigEndian p;
    p.tag("CcnK").u32(0).tag("FPCh").u32(1).tag("AH90").u32(0).u32(0).name("op").u32(3).raw("xyz", 3);
    const auto op = readProgram(p.bytes);
    ASSERT_TRUE(op);
    EXPECT_EQ(op->name, "op");
    EXPECT_EQ(op->chunk.size(), 3u);
    EXPECT_TRUE(op->values.empty());
}

TEST(LegacyProgramChunk, ProgramReaderTakesNoHeader)
{
    const Bytes chunk = program("AH90", {0.5f, 1.0f}, "0123456789012345678901234567"); // 28 bytes, no terminator
    const auto read = readProgram(chunk);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->values, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_EQ(read->name.size(), 28u);
    // The golden state begins with the 16-byte header, which only the bank reader skips; for the
    // program reader the first tag is already wrong.
    EXPECT_FALSE(readProgram(quarnelGolden()));
    EXPECT_FALSE(readProgram(chunk, fourCharCode("Pemm")));
}

TEST(LegacyProgramChunk, WriterStopsAtTheFirstRefusedWrite)
{
    LegacyBank bank;
    bank.programs.emplace_back();
    // C++ has no arrays of length zero, so the array has one element and the stream is told its
    // size is 0.
    const uint8_t none[1] = {};
    LYR3::IO::ConstBufferStream readOnly(none, 0);
    EXPECT_FALSE(LYR3::writeLegacyProgramData(bank, readOnly, kAH90));
    // The position shows that nothing was taken as written before the failure was reported.
    EXPECT_EQ(readOnly.position(), 0u);

    auto host = LYR3::Host::HostMemoryStream::make();
    // A failed seek has to reach the caller as well, not only a refused write.
    host->setFailSeeks(true);
    auto wrapper = LYR3::IO::IBStreamWrapper::sharing(host.get());
    EXPECT_FALSE(LYR3::writeLegacyProgramData(bank, wrapper, kAH90));
}
