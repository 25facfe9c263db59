// The editors' own PNG decoder: every colour type and filter it takes, giving
// premultiplied blue-green-red-alpha, and every file it leaves to the platform.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "lyrgui/lib/platform/common/pngdecoder.h"
#include "tests/gui/support/pngfiles.h"

// The address sanitizer (the native tests' build) tells of every allocation: the
// decoder's memory is measured by it, and the measuring test is skipped elsewhere.
#if defined(__SANITIZE_ADDRESS__)
#define BREVANT_ALLOCATION_HOOKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BREVANT_ALLOCATION_HOOKS 1
#endif
#endif
#ifdef BREVANT_ALLOCATION_HOOKS
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                         void (*)(const volatile void*));
#endif

namespace LYRGUI {
namespace {

using PNGFiles::Bytes;
using PNGFiles::chunk;
using PNGFiles::declaringWindow;
using PNGFiles::noise;
using PNGFiles::pngOfStream;
using PNGFiles::put32;
using PNGFiles::zlibStream;

Bytes header(uint32_t w, uint32_t h, uint8_t colorType, uint8_t depth = 8, uint8_t interlace = 0)
{
    Bytes b;
    put32(b, w);
    put32(b, h);
    b.insert(b.end(), {depth, colorType, 0, 0, interlace});
    return b;
}

Bytes deflated(const Bytes& raw)
{
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    Bytes out(size);
    EXPECT_EQ(compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9), Z_OK);
    out.resize(size);
    return out;
}

// Rows of samples, each written with the filter given (cycling), as an encoder would.
Bytes filtered(const std::vector<Bytes>& rows, size_t bpp, const std::vector<uint8_t>& filters)
{
    Bytes raw;
    Bytes above(rows.empty() ? 0 : rows[0].size(), 0);
    for (size_t y = 0; y < rows.size(); ++y) {
        const Bytes& r = rows[y];
        const uint8_t f = filters[y % filters.size()];
        raw.push_back(f);
        for (size_t i = 0; i < r.size(); ++i) {
            const int a = i >= bpp ? r[i - bpp] : 0;
            const int b = above[i];
            const int c = i >= bpp ? above[i - bpp] : 0;
            int predicted = 0;
            if (f == 1)
                predicted = a;
            else if (f == 2)
                predicted = b;
            else if (f == 3)
                predicted = (a + b) / 2;
            else if (f == 4) {
                const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                predicted = pa <= pb && pa <= pc ? a : (pb <= pc ? b : c);
            }
            raw.push_back(static_cast<uint8_t>(r[i] - predicted));
        }
        above = r;
    }
    return raw;
}

struct Options {
    Bytes extraBeforeData;       // chunks between the header and the data
    size_t splitDataAt = 0;      // the compressed data in two chunks
    bool badDataCrc = false;
    size_t truncateRaw = 0;      // rows' bytes left out of the compressed data
    size_t cutChecksum = 0;      // bytes left out of the end of the compressed stream
    Bytes extraAfterData;        // chunks between the data and the end
};

Bytes png(const Bytes& ihdr, const Bytes& raw, const Options& o = {})
{
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    chunk(out, "IHDR", ihdr);
    out.insert(out.end(), o.extraBeforeData.begin(), o.extraBeforeData.end());
    Bytes shortened(raw.begin(), raw.end() - static_cast<std::ptrdiff_t>(o.truncateRaw));
    Bytes data = deflated(shortened);
    data.resize(data.size() - o.cutChecksum);
    if (o.splitDataAt && o.splitDataAt < data.size()) {
        chunk(out, "IDAT", Bytes(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(o.splitDataAt)));
        chunk(out, "IDAT", Bytes(data.begin() + static_cast<std::ptrdiff_t>(o.splitDataAt), data.end()),
              !o.badDataCrc);
    } else {
        chunk(out, "IDAT", data, !o.badDataCrc);
    }
    out.insert(out.end(), o.extraAfterData.begin(), o.extraAfterData.end());
    chunk(out, "IEND", {});
    return out;
}

std::optional<PNG::Image> decode(const Bytes& b) { return PNG::decode(b.data(), b.size()); }

// A 3x2 RGBA picture with every kind of alpha.
const std::vector<Bytes> kRgbaRows = {{255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0},
                                      {10, 20, 30, 1, 200, 100, 50, 254, 255, 255, 255, 255}};
// Its premultiplied BGRA, rounded as the imaging library rounds.
const Bytes kRgbaExpected = {0, 0, 255, 255, 0, 128, 0, 128, 0, 0, 0, 0,
                             0, 0, 0, 1, 50, 100, 199, 254, 255, 255, 255, 255};

TEST(PngDecoder, everyFilterGivesTheSamePremultipliedPixels)
{
    for (const std::vector<uint8_t>& filters :
         {std::vector<uint8_t>{0}, {1}, {2}, {3}, {4}, {4, 3}, {2, 1}}) {
        SCOPED_TRACE(testing::Message() << "first filter " << int(filters[0]));
        const auto image = decode(png(header(3, 2, 6), filtered(kRgbaRows, 4, filters)));
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, 3u);
        EXPECT_EQ(image->height, 2u);
        EXPECT_EQ(image->pixels, kRgbaExpected);
    }
}

TEST(PngDecoder, greyGreyAlphaTrueColourAndPaletteImages)
{
    const struct {
        const char* name;
        uint8_t colorType;
        size_t bpp;
        std::vector<Bytes> rows;
        Bytes extra;
        Bytes expected;
    } kCases[] = {
        {"grey", 0, 1, {{0, 128, 255}}, {}, {0, 0, 0, 255, 128, 128, 128, 255, 255, 255, 255, 255}},
        {"grey and alpha", 4, 2, {{200, 255, 200, 0, 200, 51}}, {}, {200, 200, 200, 255, 0, 0, 0, 0, 40, 40, 40, 51}},
        {"true colour", 2, 3, {{1, 2, 3, 250, 251, 252}}, {}, {3, 2, 1, 255, 252, 251, 250, 255}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto width = static_cast<uint32_t>(c.rows[0].size() / c.bpp);
        const auto image = decode(png(header(width, 1, c.colorType), filtered(c.rows, c.bpp, {1})));
        ASSERT_TRUE(image);
        EXPECT_EQ(image->pixels, c.expected);
    }

    // A palette of three, the last two with alpha from tRNS, the first left opaque.
    Bytes extra;
    chunk(extra, "PLTE", {255, 0, 0, 0, 255, 0, 0, 0, 255});
    chunk(extra, "tRNS", {255, 0});
    Options o;
    o.extraBeforeData = extra;
    const auto image = decode(png(header(3, 1, 3), filtered({{0, 1, 2}}, 1, {0}), o));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixels, (Bytes{0, 0, 255, 255, 0, 0, 0, 0, 255, 0, 0, 255}));
}

TEST(PngDecoder, dataSplitOverChunksAndUnknownOrDamagedAncillaryChunksStillDecode)
{
    const Bytes raw = filtered(kRgbaRows, 4, {4});
    Options split;
    split.splitDataAt = 5;
    Bytes extra;
    chunk(extra, "tEXt", {'a', 0, 'b'});
    chunk(extra, "gAMA", {0, 0, 0xb1, 0x8f}, false);
    split.extraBeforeData = extra;
    const auto image = decode(png(header(3, 2, 6), raw, split));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixels, kRgbaExpected);
}

TEST(PngDecoder, filesItDoesNotTakeGoToThePlatform)
{
    const Bytes raw = filtered(kRgbaRows, 4, {0});
    const Bytes good = png(header(3, 2, 6), raw);
    ASSERT_TRUE(decode(good));

    Options badCrc;
    badCrc.badDataCrc = true;
    Options shortData;
    shortData.truncateRaw = 3;
    Bytes unknownCritical;
    chunk(unknownCritical, "ABCD", {1, 2});
    Options critical;
    critical.extraBeforeData = unknownCritical;
    Bytes badFilterRaw = raw;
    badFilterRaw[0] = 5;
    Bytes colourKey;
    chunk(colourKey, "tRNS", {0, 1, 0, 2, 0, 3});
    Options keyed;
    keyed.extraBeforeData = colourKey;
    Bytes wrongSignature = good;
    wrongSignature[1] = 'Q';
    Bytes badHeaderCrc = good;
    badHeaderCrc[8 + 8 + 13] ^= 1;
    Bytes noEnd(good.begin(), good.end() - 12);

    const struct {
        const char* name;
        Bytes file;
    } kCases[] = {
        {"sixteen bits", png(header(3, 2, 6, 16), raw)},
        {"interlaced", png(header(3, 2, 6, 8, 1), raw)},
        {"colour type 5", png(header(3, 2, 5), raw)},
        {"no pixels wide", png(header(0, 2, 6), raw)},
        {"more pixels than taken", png(header(1u << 12, (1u << 12) + 1, 6), raw)},
        {"damaged data", png(header(3, 2, 6), raw, badCrc)},
        {"too little data", png(header(3, 2, 6), raw, shortData)},
        {"an unknown critical chunk", png(header(3, 2, 6), raw, critical)},
        {"an unknown filter", png(header(3, 2, 6), badFilterRaw)},
        {"a colour key", png(header(1, 1, 2), filtered({{1, 2, 3}}, 3, {0}), keyed)},
        {"a palette image without a palette", png(header(3, 1, 3), filtered({{0, 1, 2}}, 1, {0}))},
        {"a wrong signature", wrongSignature},
        {"a damaged header", badHeaderCrc},
        {"no end", noEnd},
        {"only the signature", Bytes(good.begin(), good.begin() + 8)},
        {"nothing", {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(decode(c.file));
    }

    // Every truncation of a good file, and a palette index past the palette.
    for (size_t n = 0; n < good.size(); ++n)
        EXPECT_FALSE(decode(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n)))) << n;
    Bytes palette;
    chunk(palette, "PLTE", {1, 2, 3});
    Options paletted;
    paletted.extraBeforeData = palette;
    EXPECT_FALSE(decode(png(header(2, 1, 3), filtered({{0, 1}}, 1, {0}), paletted)));
    EXPECT_FALSE(PNG::decode(nullptr, 100));
}

TEST(PngDecoder, aStreamGoingOnPastTheImageStillDecodes)
{
    // The image's bytes, then more of the same stream, which is read to its end and left out.
    Bytes raw = filtered(kRgbaRows, 4, {1});
    raw.insert(raw.end(), 100000, 7);
    Options split;
    split.splitDataAt = 20;
    for (const Options& o : {Options{}, split}) {
        const auto image = decode(png(header(3, 2, 6), raw, o));
        ASSERT_TRUE(image);
        EXPECT_EQ(image->pixels, kRgbaExpected);
    }
}

TEST(PngDecoder, filesItCannotTakeWholeGoToThePlatform)
{
    const Bytes raw = filtered({{0, 1, 2}}, 1, {0});
    Bytes palette;
    chunk(palette, "PLTE", {255, 0, 0, 0, 255, 0, 0, 0, 255});
    Bytes transparency;
    chunk(transparency, "tRNS", {255, 0});
    Bytes transparencies = transparency;
    chunk(transparencies, "tRNS", {0, 255});
    const auto paletted = [&](Bytes before, const Bytes& after = {}, size_t cutChecksum = 0) {
        Options o;
        o.extraBeforeData = palette;
        o.extraBeforeData.insert(o.extraBeforeData.end(), before.begin(), before.end());
        o.extraAfterData = after;
        o.cutChecksum = cutChecksum;
        return png(header(3, 1, 3), raw, o);
    };
    const auto named = [](const char* type) {
        Bytes b;
        chunk(b, type, {1, 2, 3});
        return b;
    };
    Options truePalettes;
    truePalettes.extraBeforeData = palette;
    truePalettes.extraBeforeData.insert(truePalettes.extraBeforeData.end(), palette.begin(), palette.end());

    // The file the table's cases are made from decodes.
    ASSERT_TRUE(decode(paletted(transparency)));
    const struct {
        const char* name;
        Bytes file;
    } kCases[] = {
        {"a stream without the last byte of its checksum", paletted(transparency, {}, 1)},
        {"a stream without two bytes of its checksum", paletted(transparency, {}, 2)},
        {"a stream without three bytes of its checksum", paletted(transparency, {}, 3)},
        {"a stream without its checksum", paletted(transparency, {}, 4)},
        {"a second palette", paletted(palette)},
        {"a second palette of a true-colour image", png(header(1, 1, 2), filtered({{1, 2, 3}}, 3, {0}), truePalettes)},
        {"a second transparency", paletted(transparencies)},
        {"a transparency after the data", paletted({}, transparency)},
        {"a digit in a chunk name", paletted(named("tE5t"))},
        {"a digit first in a chunk name", paletted(named("1Ext"))},
        {"a space in a chunk name", paletted(named("tE t"))},
        {"a brace first in a chunk name", paletted(named("{Ext"))},
        {"a byte past ASCII in a chunk name", paletted(named("tEx\xe9"))},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(decode(c.file));
    }
}

TEST(PngDecoder, filesTheImagingLibraryRefusesGoToThePlatform)
{
    const Bytes raw = filtered(kRgbaRows, 4, {0});
    const Bytes good = png(header(3, 2, 6), raw);
    ASSERT_TRUE(decode(good));

    // Stored bytes past the rows: 8 KB of compressed input that inflates to 8 KB.
    Bytes storedRunOn = raw;
    for (uint32_t i = 0; i < 8192; ++i)
        storedRunOn.push_back(static_cast<uint8_t>(i * 7 + (i >> 8)));
    const auto paletteOf = [](size_t bytes) {
        Bytes plte;
        chunk(plte, "PLTE", Bytes(bytes, 9));
        return plte;
    };
    const auto ofType = [&](uint8_t colorType, const Bytes& before) {
        const size_t channels = colorType == 2 ? 3 : colorType == 6 ? 4 : colorType == 4 ? 2 : 1;
        Options o;
        o.extraBeforeData = before;
        return png(header(1, 1, colorType), filtered({Bytes(channels, 100)}, channels, {0}), o);
    };
    const auto damagedBeforeHeader = [&](const char* type) {
        Bytes out(good.begin(), good.begin() + 8);
        chunk(out, type, {0, 0, 0xb1, 0x8f}, false);
        out.insert(out.end(), good.begin() + 8, good.end());
        return out;
    };
    // Two equal rows of noise 300 pixels wide: the second is a match 1201 bytes back.
    const Bytes wideRow = noise(1200, 3);
    const Bytes wideRaw = filtered({wideRow, wideRow}, 4, {0});

    const struct {
        const char* name;
        Bytes file;
    } kCases[] = {
        {"a stream running on for 1 MB of zeros past its row", PNGFiles::runOnPng(1)},
        {"a stream running on for 8 KB of stored bytes past its rows",
         pngOfStream(header(3, 2, 6), zlibStream(storedRunOn, 0))},
        {"an empty palette in a true-colour image", ofType(2, paletteOf(0))},
        {"an empty palette in a true-colour image with alpha", ofType(6, paletteOf(0))},
        {"an empty palette in a grey image", ofType(0, paletteOf(0))},
        {"a palette of one entry and a byte in a true-colour image", ofType(2, paletteOf(4))},
        {"a palette of 257 entries in a true-colour image with alpha", ofType(6, paletteOf(257 * 3))},
        {"a damaged gAMA before the header", damagedBeforeHeader("gAMA")},
        {"a damaged tEXt before the header", damagedBeforeHeader("tEXt")},
        {"a damaged sRGB before the header", damagedBeforeHeader("sRGB")},
        {"a damaged unknown ancillary chunk before the header", damagedBeforeHeader("zzZz")},
        {"a 512-byte window and a match reaching 1201 bytes back",
         pngOfStream(header(300, 2, 6), declaringWindow(zlibStream(wideRaw, 9), 1))},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(decode(c.file));
    }
}

TEST(PngDecoder, aChecksumRightAfterTheRowsIsReadAndCheckedInTheSameOrTheNextDataChunk)
{
    const Bytes raw = filtered(kRgbaRows, 4, {2});
    const Bytes stream = zlibStream(raw, 9);
    for (size_t tail : {size_t(0), size_t(1), size_t(3), size_t(4), size_t(6)}) {
        SCOPED_TRACE(testing::Message() << tail << " bytes in the second data chunk");
        const size_t split = tail ? stream.size() - tail : 0;
        const auto image = decode(pngOfStream(header(3, 2, 6), stream, {}, split));
        ASSERT_TRUE(image);
        EXPECT_EQ(image->pixels, kRgbaExpected);
        Bytes wrongSum = stream;
        wrongSum.back() ^= 1;
        EXPECT_FALSE(decode(pngOfStream(header(3, 2, 6), wrongSum, {}, split)));
    }
    // 3 KB of stored bytes after the rows are within the margin.
    Bytes storedRunOn = raw;
    storedRunOn.insert(storedRunOn.end(), 3000, 5);
    const auto image = decode(pngOfStream(header(3, 2, 6), zlibStream(storedRunOn, 0), {}, 40));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixels, kRgbaExpected);
}

TEST(PngDecoder, aStreamRunningOnForAGigabyteIsLeftAfterAFewKilobytes)
{
    PNG::Work work;
    const Bytes alone = PNGFiles::runOnPng(0);
    ASSERT_TRUE(PNG::decode(alone.data(), alone.size(), &work));
    EXPECT_EQ(work.inflated, 5u);

    // 1 MB of file, 1 GB of zeros after the one row.
    const Bytes file = PNGFiles::runOnPng(1024);
    EXPECT_LT(file.size(), size_t(11) << 17);
    EXPECT_FALSE(PNG::decode(file.data(), file.size(), &work));
    EXPECT_LT(work.compressedRead, uint64_t(16) << 10);
    EXPECT_LT(work.inflated, uint64_t(256) << 10);
}

TEST(PngDecoder, emptyBlocksInTheChunkThatCompletesTheRowsCountTowardTheMargin)
{
    // The row (10, 20, 30, 40) premultiplied.
    const Bytes onePixel = {5, 3, 2, 40};
    const struct {
        const char* name;
        PNGFiles::EmptyBlock kind;
    } kKinds[] = {
        {"stored", PNGFiles::EmptyBlock::Stored},
        {"fixed codes", PNGFiles::EmptyBlock::Fixed},
        {"dynamic codes", PNGFiles::EmptyBlock::Dynamic},
    };
    for (const auto& k : kKinds) {
        SCOPED_TRACE(k.name);
        PNG::Work work;
        const Bytes within = PNGFiles::emptyBlocksRunOnPng(size_t(2) << 10, k.kind);
        const auto image = PNG::decode(within.data(), within.size(), &work);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->pixels, onePixel);

        // 10 MB of them in the row's own data chunk.
        const Bytes file = PNGFiles::emptyBlocksRunOnPng(size_t(10) << 20, k.kind);
        EXPECT_GT(file.size(), size_t(10) << 20);
        EXPECT_FALSE(PNG::decode(file.data(), file.size(), &work));
        EXPECT_LT(work.compressedRead, uint64_t(16) << 10);
        EXPECT_EQ(work.inflated, 5u);
    }
}

// The pixels of unfiltered grey rows.
Bytes opaqueGrey(const Bytes& rows, size_t rowBytes = PNGFiles::kGreyRow)
{
    Bytes pixels;
    for (size_t i = 0; i < rows.size(); ++i)
        if (i % rowBytes != 0)
            pixels.insert(pixels.end(), {rows[i], rows[i], rows[i], 255});
    return pixels;
}

TEST(PngDecoder, streamsWithWindowsUnder32KBDecodeWithinTheirWindow)
{
    // Windows of 2^8 to 2^14 bytes, matches nearly as far back as the encoder reaches, four
    // windows of rows, the stream over two chunks. The encoder writes no window under 2^9:
    // its stream of 2^9 is made to declare 2^8, which its matches stay within.
    for (int bits = 8; bits <= 14; ++bits) {
        SCOPED_TRACE(testing::Message() << "a window of 2^" << bits);
        const int encoded = std::max(bits, 9);
        const Bytes raw = PNGFiles::repeatingWithinWindow(encoded);
        Bytes stream = zlibStream(raw, 9, encoded);
        if (bits != encoded)
            stream = declaringWindow(stream, static_cast<uint8_t>(bits - 8));
        ASSERT_EQ(stream[0] >> 4, bits - 8);
        EXPECT_LT(stream.size(), raw.size() / 2);
        const auto image = decode(PNGFiles::greyPng(raw, stream, stream.size() / 3));
        ASSERT_TRUE(image);
        EXPECT_EQ(image->pixels, opaqueGrey(raw));
    }
}

TEST(PngDecoder, aMatchReachingAByteFurtherThanAWindowUnder32KBIsLeft)
{
    // Streams of 32 KB made to declare a smaller window, with one match exactly the window
    // back or a byte more, the match after leads that set it anywhere in zlib's pieces.
    for (int bits = 8; bits <= 14; ++bits) {
        const size_t window = size_t(1) << bits;
        for (size_t lead : {size_t(0), size_t(1), size_t(77), window / 2 + 5, window + 300}) {
            for (size_t past : {size_t(0), size_t(1)}) {
                SCOPED_TRACE(testing::Message() << "a window of 2^" << bits << ", a lead of " << lead
                                                << ", a match " << past << " bytes past the window");
                const Bytes raw = PNGFiles::repeatedAt(lead, window + past);
                const Bytes stream = zlibStream(raw, 9);
                ASSERT_LT(stream.size(), raw.size() / 2);
                const Bytes declared = declaringWindow(stream, static_cast<uint8_t>(bits - 8));
                const auto own = decode(PNGFiles::greyPng(raw, stream));
                ASSERT_TRUE(own);
                EXPECT_EQ(own->pixels, opaqueGrey(raw));
                const auto image = decode(PNGFiles::greyPng(raw, declared));
                EXPECT_EQ(image.has_value(), past == 0);
                if (image) {
                    EXPECT_EQ(image->pixels, opaqueGrey(raw));
                }
            }
        }
    }
}

// zlib's verdict on a stream given one byte of room a call: every match checked against
// the window the stream declares alone.
bool inflatesAByteACall(const Bytes& stream)
{
    z_stream z{};
    if (stream.empty() || inflateInit2(&z, (stream[0] >> 4) + 8) != Z_OK)
        return false;
    z.next_in = const_cast<Bytef*>(stream.data());
    z.avail_in = static_cast<uInt>(stream.size());
    uint8_t byte = 0;
    int result = Z_OK;
    while (result == Z_OK) {
        z.next_out = &byte;
        z.avail_out = 1;
        result = inflate(&z, Z_NO_FLUSH);
    }
    inflateEnd(&z);
    return result == Z_STREAM_END;
}

TEST(PngDecoder, aMatchPastASmallWindowIsLeftInABlockOfAnyKindAnywhereInTheStream)
{
    // Streams of blocks of every kind, one match exactly the window back or a byte more
    // ending in the block of each kind, the stream declaring a window of 2^9 or 2^12 and
    // split over chunks.
    for (int bits : {9, 12}) {
        const size_t window = size_t(1) << bits;
        for (size_t kind = 0; kind < PNGFiles::kKindBlocks; ++kind) {
            for (size_t past : {size_t(0), size_t(1)}) {
                SCOPED_TRACE(testing::Message() << "a window of 2^" << bits << ", the match " << past
                                                << " past it in the block of " << PNGFiles::kBlockKinds[kind].name);
                const Bytes raw = PNGFiles::rowsMatchingInBlockOf(kind, window + past);
                const Bytes declared = declaringWindow(PNGFiles::everyKindOfBlock(raw), static_cast<uint8_t>(bits - 8));
                const bool taken = inflatesAByteACall(declared);
                EXPECT_EQ(taken, past == 0 || !PNGFiles::kBlockKinds[kind].matches);
                for (size_t split : {size_t(0), size_t(3), declared.size() / 2, declared.size() - 5}) {
                    SCOPED_TRACE(testing::Message() << "split at " << split);
                    const auto image = decode(PNGFiles::greyPng(raw, declared, split));
                    EXPECT_EQ(image.has_value(), taken);
                    if (image) {
                        EXPECT_EQ(image->pixels, opaqueGrey(raw));
                    }
                }
            }
        }
    }
}

struct Inflated {
    bool ok = false;
    Bytes bytes;
    size_t read = 0;
};

// A raw stream inflated within a window of 2^bits, a byte a call (every match checked
// against the window alone) or 64 KB a call (a match may reach over what the call gave).
Inflated inflateRaw(const Bytes& stream, int bits, bool aByteACall)
{
    z_stream z{};
    Inflated result;
    if (inflateInit2(&z, -bits) != Z_OK)
        return result;
    z.next_in = const_cast<Bytef*>(stream.data());
    z.avail_in = static_cast<uInt>(stream.size());
    static thread_local Bytes out(size_t(1) << 16);
    for (int r = Z_OK; r == Z_OK;) {
        z.next_out = out.data();
        z.avail_out = aByteACall ? 1u : static_cast<uInt>(out.size());
        const uInt room = z.avail_out;
        r = inflate(&z, Z_NO_FLUSH);
        result.bytes.insert(result.bytes.end(), out.begin(), out.begin() + (room - z.avail_out));
        result.ok = r == Z_STREAM_END;
    }
    result.read = z.total_in;
    inflateEnd(&z);
    return result;
}

// Noise with stretches repeated from up to 32 KB back, the distances drawn around the
// windows' edges; the first byte 0, a row's filter.
Bytes repeating(uint32_t seed, size_t size)
{
    Bytes b = noise(size, seed);
    for (size_t at = 64; at + 64 < size;) {
        seed = seed * 1664525u + 1013904223u;
        const size_t window = size_t(1) << (8 + (seed >> 8) % 8);
        const size_t distance = std::min(at, window - 2 + (seed >> 16) % 5);
        const size_t length = 3 + (seed >> 20) % 60;
        for (size_t i = 0; i < length && at + i < size; ++i)
            b[at + i] = b[at + i - distance];
        at += length + (seed >> 24) % 200;
    }
    b[0] = 0;
    return b;
}

Bytes rawDeflated(const Bytes& raw, int level, int bits, int strategy)
{
    z_stream z{};
    deflateInit2(&z, level, Z_DEFLATED, -bits, 9, strategy);
    Bytes out = PNGFiles::deflatedPiece(z, raw, Z_FINISH);
    deflateEnd(&z);
    return out;
}

// The decoder's verdict on a one-row grey image whose data is the raw stream in a window of
// 2^bits, split in two chunks, against zlib's a byte a call. The row is what zlib gives
// (in large calls where a byte a call gives nothing), the checksum that row's; true when
// only the window, not the checksum, the stream's end or the row's filter, tells the two
// apart.
bool expectTakenAsZlibAByteACallTakesIt(const Bytes& deflate, int bits, size_t split)
{
    const Inflated exact = inflateRaw(deflate, bits, true);
    const Inflated fast = exact.ok ? exact : inflateRaw(deflate, bits, false);
    if (fast.bytes.size() < 2 || fast.bytes.size() > (size_t(1) << 24))
        return false;
    Bytes stream = {0x78, 0xda};
    stream.insert(stream.end(), deflate.begin(), deflate.begin() + static_cast<std::ptrdiff_t>(fast.read));
    put32(stream, static_cast<uint32_t>(adler32(1, fast.bytes.data(), static_cast<uInt>(fast.bytes.size()))));
    stream = declaringWindow(stream, static_cast<uint8_t>(bits - 8));
    const Bytes row = fast.bytes;
    const auto width = static_cast<uint32_t>(row.size() - 1);
    const auto image = decode(pngOfStream(header(width, 1, 0), stream, {}, std::min(split, stream.size() - 1)));
    const bool aFilter = row[0] <= 4;
    EXPECT_EQ(image.has_value(), exact.ok && aFilter);
    if (image && row[0] == 0) {
        EXPECT_EQ(image->pixels, opaqueGrey(row, width + 1));
    }
    return fast.ok && aFilter && !exact.ok;
}

TEST(PngDecoder, streamsOfEveryEncoderInSmallWindowsAreTakenAsZlibHeldAByteACallTakesThem)
{
    const struct {
        const char* name;
        int level;
        int strategy;
    } kEncoders[] = {
        {"stored", 0, Z_DEFAULT_STRATEGY}, {"fast", 1, Z_DEFAULT_STRATEGY},  {"best", 9, Z_DEFAULT_STRATEGY},
        {"fixed codes", 6, Z_FIXED},       {"run lengths", 6, Z_RLE},        {"filtered", 6, Z_FILTERED},
    };
    size_t farOnly = 0;
    for (uint32_t seed = 1; seed <= 2; ++seed) {
        const Bytes raw = repeating(seed, 12000 + seed * 5000);
        for (const auto& e : kEncoders) {
            for (int written = 9; written <= 15; written += 3) {
                const Bytes stream = rawDeflated(raw, e.level, written, e.strategy);
                for (int bits = 8; bits <= 14; ++bits) {
                    SCOPED_TRACE(testing::Message() << e.name << ", seed " << seed << ", written in 2^" << written
                                                    << ", declaring 2^" << bits);
                    farOnly += expectTakenAsZlibAByteACallTakesIt(stream, bits, stream.size() / 3);
                }
            }
        }
    }
    // Many are told apart by a match past the window alone.
    EXPECT_GT(farOnly, 40u);
}

TEST(PngDecoder, damagedStreamsInSmallWindowsAreTakenAsZlibHeldAByteACallTakesThem)
{
    // Each stream with a bit changed, and some cut short, at every window.
    uint32_t seed = 99;
    size_t farOnly = 0;
    for (int written : {9, 12, 15}) {
        const Bytes raw = repeating(static_cast<uint32_t>(written), 3000);
        for (int level : {1, 9}) {
            const Bytes stream = rawDeflated(raw, level, written, Z_DEFAULT_STRATEGY);
            for (int n = 0; n < 60; ++n) {
                seed = seed * 1664525u + 1013904223u;
                Bytes damaged = stream;
                damaged[(seed >> 8) % damaged.size()] ^= static_cast<uint8_t>(1u << ((seed >> 4) % 8));
                if (n % 3 == 0)
                    damaged.resize(1 + (seed >> 12) % damaged.size());
                for (int bits = 8; bits <= 14; ++bits) {
                    SCOPED_TRACE(testing::Message() << "written in 2^" << written << ", damage " << n << ", 2^" << bits);
                    farOnly += expectTakenAsZlibAByteACallTakesIt(damaged, bits, (seed >> 16) % damaged.size() + 1);
                }
            }
        }
    }
    EXPECT_GT(farOnly, 40u);
}

TEST(PngDecoder, aWindowUnder32KBIsInflatedInCallsAsLargeAsAFullOne)
{
    // 1024 rows repeating within 512 bytes, in streams of three windows: the bytes each call
    // to the inflater gives are counted.
    const Bytes rows = PNGFiles::repeatingWithinWindow(9);
    Bytes raw;
    while (raw.size() < 1024 * PNGFiles::kGreyRow)
        raw.insert(raw.end(), rows.begin(), rows.end());
    raw.resize(1024 * PNGFiles::kGreyRow);
    for (int bits : {9, 12, 15}) {
        SCOPED_TRACE(testing::Message() << "a window of 2^" << bits);
        const Bytes file = PNGFiles::greyPng(raw, zlibStream(raw, 9, bits));
        PNG::Work work;
        const auto image = PNG::decode(file.data(), file.size(), &work);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->pixels, opaqueGrey(raw));
        ASSERT_GT(work.calls, 0u);
        EXPECT_GE(work.inflated / work.calls, 4096u) << work.calls << " calls for " << work.inflated << " bytes";
    }
}

#ifdef BREVANT_ALLOCATION_HOOKS
std::atomic<bool> measuring{false};
std::atomic<size_t> largestAllocation{0};

void recordAllocation(const volatile void*, size_t size)
{
    if (measuring.load(std::memory_order_relaxed) && size > largestAllocation.load(std::memory_order_relaxed))
        largestAllocation.store(size, std::memory_order_relaxed);
}

void forgetAllocation(const volatile void*) {}
#endif

TEST(PngDecoder, memoryForTheImageGrowsOnlyAsTheDataFillsIt)
{
#ifndef BREVANT_ALLOCATION_HOOKS
    GTEST_SKIP() << "allocations are measured through the address sanitizer";
#else
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(recordAllocation, forgetAllocation) != 0;
    ASSERT_TRUE(installed);

    // One pixel wide, 2^24 high: 84 MB of rows for the header alone.
    const Bytes tall = header(1, 1u << 24, 6);
    const Bytes oneRow = {0, 1, 2, 3, 4};
    Bytes rows;
    for (int i = 0; i < 200000; ++i) // about 1 MB of rows from a few kB of data
        rows.insert(rows.end(), oneRow.begin(), oneRow.end());
    Bytes noData = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    chunk(noData, "IHDR", tall);
    chunk(noData, "IEND", {});
    const struct {
        const char* name;
        Bytes file;
        size_t bound; // the largest allocation allowed while decoding it
    } kCases[] = {
        {"a header and no data", noData, size_t(1) << 16},
        {"a header and one row", png(tall, oneRow), size_t(1) << 16},
        {"a header and 200000 rows", png(tall, rows), size_t(4) << 20},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        largestAllocation = 0;
        measuring = true;
        const bool decoded = decode(c.file).has_value();
        measuring = false;
        EXPECT_FALSE(decoded);
        EXPECT_LT(largestAllocation.load(), c.bound);
    }
#endif
}

} // namespace
} // namespace LYRGUI
