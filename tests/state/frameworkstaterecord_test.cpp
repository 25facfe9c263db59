/*
 * Compares the writer and the reader of the framework's state record with bytes put together by
 * hand: a four-byte tag, a 64-bit count, then 12 bytes per pair of id and double, all numbers
 * little-endian. The writer's output has to equal such a record, and the reader is given valid,
 * altered and shortened ones.
 */
#include "framework/state/frameworkstaterecord.h"

#include <gtest/gtest.h>

#include <cstring>

#include "framework/io/constbufferstream.h"
#include "statebytes.h"

using namespace StateBytes;

namespace {

// The count is separate from the pairs so that a record can claim more than it holds.
Bytes record(uint64_t count, std::initializer_list<std::pair<uint32_t, double>> pairs)
{
    Bytes b = {0x74, 0x73, 0x70, 0x72};
    for (int i = 0; i < 8; ++i)
        b.push_back(static_cast<uint8_t>(count >> (8 * i)));
    for (auto [id, v] : pairs) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<uint8_t>(id >> (8 * i)));
        uint64_t bits = 0;
        // Copies the double's bits unchanged; 0.5 is 0x3FE0000000000000 and ends in the bytes E0
        // 3F.
        std::memcpy(&bits, &v, 8);
        for (int i = 0; i < 8; ++i)
            b.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    }
    return b;
}

std::optional<LYR3::ParameterValueMap> read(const Bytes& b)
{
    LYR3::IO::ConstBufferStream s(b.data(), b.size());
    return LYR3::readFrameworkStateRecord(s);
}

} // namespace

TEST(FrameworkStateRecord, WritesTagCountAndPairsLittleEndian)
{
    Sink sink;
    const std::vector<std::pair<uint32_t, double>> pairs = {{7u, 0.5}, {2u, 1.0}};
    ASSERT_TRUE(LYR3::writeFrameworkStateRecord(sink.stream, pairs));
    EXPECT_EQ(sink.bytes(), record(2, {{7, 0.5}, {2, 1.0}}));
}

TEST(FrameworkStateRecord, ReadsBackLastValueOfAnIdWinning)
{
    const auto values = read(record(3, {{1, 0.1}, {2, 0.2}, {1, 0.9}}));
    ASSERT_TRUE(values);
    EXPECT_EQ(*values, (LYR3::ParameterValueMap{{1, 0.9}, {2, 0.2}}));
    const auto empty = read(record(0, {}));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
}

TEST(FrameworkStateRecord, RefusesWrongTagsAndCutRecords)
{
    Bytes wrong = record(0, {});
    wrong[0] = 0x75;
    EXPECT_FALSE(read(wrong));
    const Bytes full = record(2, {{1, 0.1}, {2, 0.2}});
    // The full record has 4 + 8 + 2 * 12 = 36 bytes. The cut at 24 leaves one whole pair and must
    // still be refused, because the count says two.
    for (size_t n = 0; n < full.size(); ++n)
        EXPECT_FALSE(read(Bytes(full.begin(), full.begin() + static_cast<long>(n)))) << n;
    EXPECT_FALSE(read(record(~uint64_t{0}, {{1, 0.1}}))); // a count far beyond the stream
}
