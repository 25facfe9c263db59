/*
 * Builds state bytes by hand, passes them to readProgramState and checks which ids end up in the
 * value map. bank() puts a header and a bank in front of finished program chunks, and read() wraps
 * the bytes in a stream. A refused state must leave the map as it was.
 */
#include "framework/state/programstatereader.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "framework/io/constbufferstream.h"
#include "framework/state/legacyprogramchunk.h"
#include "statebytes.h"

using namespace StateBytes;

namespace {

constexpr uint32_t kId = LYR3::fourCharCode("Pemm");

// The header takes 16 bytes and the bank 156, so programs start at byte 172. The bank's id lies at
// byte 32, the current program at byte 44.
Bytes bank(int32_t currentProgram, uint32_t bypass, std::initializer_list<Bytes> programs)
{
    BigEndian b;
    b.tag("LyrW").u32(8).u32(1).u32(bypass);
    b.tag("CcnK").u32(0).tag("FxBk").u32(2).tag("Pemm").u32(0).u32(static_cast<uint32_t>(programs.size()));
    b.u32(static_cast<uint32_t>(currentProgram)).zeros(124);
    Bytes all = b.bytes;
    for (const Bytes& p : programs)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

bool read(const Bytes& bytes, size_t maxValues, LYR3::ParameterValueMap& into, uint32_t bypassId = 4)
{
    LYR3::IO::ConstBufferStream s(bytes.data(), bytes.size());
    return LYR3::readProgramState(s, kId, bypassId, maxValues, into);
}

} // namespace

TEST(ProgramStateReader, TakesTheCurrentProgramAndTheBypassFlag)
{
    const Bytes state = bank(1, 1, {program("Pemm", {0.1f, 0.2f}), program("Pemm", {0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f})});
    LYR3::ParameterValueMap values{{9, 0.5}};
    ASSERT_TRUE(read(state, SIZE_MAX, values));
    EXPECT_EQ(values.size(), 7u); // ids 0..5 and the preset 9
    // Values arrive as widened floats, and 0.3f widened is not the double 0.3, hence the cast.
    EXPECT_EQ(values.at(0), static_cast<double>(0.3f));
    EXPECT_EQ(values.at(4), 1.0); // the flag replaces the fifth value
    EXPECT_EQ(values.at(5), static_cast<double>(0.8f));
    EXPECT_EQ(values.at(9), 0.5);

    LYR3::ParameterValueMap limited;
    // The limit cuts program values only; id 4 still comes from the header.
    ASSERT_TRUE(read(state, 2, limited));
    EXPECT_EQ(limited.size(), 3u); // ids 0, 1 and the bypass
    EXPECT_EQ(limited.at(4), 1.0);
}

TEST(ProgramStateReader, RefusesACurrentProgramThatNamesNone)
{
    // Two programs make 0 and 1 the valid indices, so 2 is the first one past the end.
    for (int32_t current : {2, -1, 0x7FFFFFFF}) {
        LYR3::ParameterValueMap values{{0, 0.25}};
        EXPECT_FALSE(read(bank(current, 0, {program("Pemm", {0.1f}), program("Pemm", {0.2f})}), 8, values));
        EXPECT_EQ(values, (LYR3::ParameterValueMap{{0, 0.25}})); // untouched
    }
}

TEST(ProgramStateReader, RefusesOpaqueBanksAndOtherIds)
{
    LYR3::LegacyBank opaque;
    ASSERT_TRUE(opaque.chunk.resize(4));
    Sink sink;
    ASSERT_TRUE(LYR3::writeLegacyProgramData(opaque, sink.stream, kId));
    LYR3::ParameterValueMap values;
    EXPECT_FALSE(read(sink.bytes(), 8, values));
    Bytes other = bank(0, 0, {program("Pemm", {0.1f})});
    // Byte 32 starts the bank's id: "Pemm" becomes "Xemm", while the program inside keeps its own
    // id.
    other[16 + 16] = 'X';
    EXPECT_FALSE(read(other, 8, values));
    EXPECT_TRUE(values.empty());
}
