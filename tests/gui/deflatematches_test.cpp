// The walk that tells whether a deflate block's matches stay within a window: at the
// window's edge, from the header alone where the codes cannot say more, and on cut blocks.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <vector>

#include "lyrgui/lib/platform/common/deflatematches.h"
#include "tests/gui/support/pngfiles.h"

namespace LYRGUI {
namespace {

using PNGFiles::Bytes;

// The deflate data of a zlib stream, without its header and checksum.
Bytes rawOf(const Bytes& zlibStream) { return Bytes(zlibStream.begin() + 2, zlibStream.end() - 4); }

TEST(DeflateMatches, aMatchAtTheWindowsEdgeIsWithinAndAByteFurtherIsNot)
{
    for (int bits = 8; bits <= 15; ++bits) {
        const size_t window = size_t(1) << bits;
        for (size_t lead : {size_t(0), size_t(1), size_t(77), window / 2 + 5, window + 300}) {
            for (size_t past : {size_t(0), size_t(1), size_t(2)}) {
                SCOPED_TRACE(testing::Message() << "2^" << bits << ", a lead of " << lead << ", " << past << " past");
                // One block (of fixed codes, walked whatever the window).
                const Bytes stream = rawOf(PNGFiles::zlibStream(PNGFiles::repeatedAt(lead, window + past), 9));
                ASSERT_EQ(stream[0] & 1, 1);
                EXPECT_EQ(Deflate::blockWithin(stream.data(), stream.size(), 0, 0, window), past == 0 || bits == 15);
            }
        }
    }
}

TEST(DeflateMatches, aBlockWhoseCodesCannotSayAFarDistanceIsKnownFromItsHeader)
{
    // 300 bytes of sixteen values, then 200 of them again 300 bytes on: one block of dynamic
    // codes that say no distance over 512 bytes. Cut 60 bytes short, it is known from its
    // header alone for 512 bytes; for 256 it is walked, and runs out.
    Bytes raw = PNGFiles::noise(300, 5);
    for (uint8_t& c : raw)
        c &= 15;
    raw.insert(raw.end(), raw.begin(), raw.begin() + 200);
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    Bytes stream = PNGFiles::deflatedPiece(z, raw, Z_FINISH);
    deflateEnd(&z);
    ASSERT_EQ(stream[0] & 7, 5); // the last block, of dynamic codes
    EXPECT_TRUE(Deflate::blockWithin(stream.data(), stream.size(), 0, 0, 512));
    EXPECT_FALSE(Deflate::blockWithin(stream.data(), stream.size(), 0, 0, 256));
    EXPECT_TRUE(Deflate::blockWithin(stream.data(), stream.size(), 0, 0, 299 + 1));
    EXPECT_FALSE(Deflate::blockWithin(stream.data(), stream.size(), 0, 0, 299));
    stream.resize(stream.size() - 60);
    EXPECT_TRUE(Deflate::blockWithin(stream.data(), stream.size(), 0, 0, 512));
    EXPECT_FALSE(Deflate::blockWithin(stream.data(), stream.size(), 0, 0, 256));
}

TEST(DeflateMatches, aBlockCutShortOrStartingPastTheEndIsNotWithin)
{
    // A block of fixed codes and one of dynamic codes, walked whatever their header says.
    const Bytes raw = PNGFiles::repeatedAt(10, 300);
    for (int strategy : {Z_FIXED, Z_DEFAULT_STRATEGY}) {
        z_stream z{};
        deflateInit2(&z, 9, Z_DEFLATED, -15, 9, strategy);
        const Bytes stream = PNGFiles::deflatedPiece(z, raw, Z_FINISH);
        deflateEnd(&z);
        ASSERT_TRUE(Deflate::blockWithin(stream.data(), stream.size(), 0, 0, 32768));
        for (size_t n = 0; n < stream.size(); ++n)
            EXPECT_FALSE(Deflate::blockWithin(stream.data(), n, 0, 0, 32768)) << n;
        // Started further in, the first match reaches before what the stream has given.
        EXPECT_FALSE(Deflate::blockWithin(stream.data(), stream.size(), stream.size() * 8 + 1, 0, 32768));
    }
    EXPECT_FALSE(Deflate::blockWithin(nullptr, 0, 0, 0, 512));
}

} // namespace
} // namespace LYRGUI
