#pragma once
// PNG files made for the decoder's tests and benchmarks: chunks with their checksums,
// one-pixel images whose compressed stream runs on far past its only row, grey images
// whose streams have matches as far back as chosen, in blocks of every kind, and
// backgrounds in any window.
#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

namespace LYRGUI::PNGFiles {

using Bytes = std::vector<uint8_t>;

inline void put32(Bytes& b, uint32_t v)
{
    for (int s = 24; s >= 0; s -= 8)
        b.push_back(static_cast<uint8_t>(v >> s));
}

inline void chunk(Bytes& png, const char* type, const Bytes& body, bool goodCrc = true)
{
    put32(png, static_cast<uint32_t>(body.size()));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    png.insert(png.end(), typed.begin(), typed.end());
    const auto crc = static_cast<uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size())));
    put32(png, goodCrc ? crc : crc ^ 1u);
}

// A file of the header, the chunks given, and the stream in one data chunk or two.
inline Bytes pngOfStream(const Bytes& ihdr, const Bytes& stream, const Bytes& before = {}, size_t splitAt = 0)
{
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    chunk(out, "IHDR", ihdr);
    out.insert(out.end(), before.begin(), before.end());
    if (splitAt) {
        chunk(out, "IDAT", Bytes(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(splitAt)));
        chunk(out, "IDAT", Bytes(stream.begin() + static_cast<std::ptrdiff_t>(splitAt), stream.end()));
    } else {
        chunk(out, "IDAT", stream);
    }
    chunk(out, "IEND", {});
    return out;
}

// A 1 x 1 image of eight-bit RGBA whose one data chunk is the stream given.
inline Bytes onePixelPng(const Bytes& stream)
{
    Bytes header;
    put32(header, 1);
    put32(header, 1);
    header.insert(header.end(), {8, 6, 0, 0, 0});
    return pngOfStream(header, stream);
}

// What the stream gives for these bytes with that flush.
inline Bytes deflatedPiece(z_stream& z, const Bytes& in, int flush)
{
    Bytes out(deflateBound(&z, static_cast<uLong>(in.size())) + 64);
    z.next_in = const_cast<Bytef*>(in.data());
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, flush);
    out.resize(out.size() - z.avail_out);
    return out;
}

// A zlib stream of the bytes at the given level and window (9 to 15 bits).
inline Bytes zlibStream(const Bytes& raw, int level, int windowBits = 15)
{
    z_stream z{};
    deflateInit2(&z, level, Z_DEFLATED, windowBits, 9, Z_DEFAULT_STRATEGY);
    const Bytes out = deflatedPiece(z, raw, Z_FINISH);
    deflateEnd(&z);
    return out;
}

// The stream's header made to declare a window of 2^(8 + cinfo) bytes; the data is unchanged.
inline Bytes declaringWindow(Bytes stream, uint8_t cinfo)
{
    stream[0] = static_cast<uint8_t>((cinfo << 4) | 8);
    stream[1] &= 0xe0;
    stream[1] = static_cast<uint8_t>(stream[1] + (31 - (stream[0] * 256 + stream[1]) % 31) % 31);
    return stream;
}

// Bytes no shorter match than a repeat of them can stand for.
inline Bytes noise(size_t size, uint32_t seed)
{
    Bytes b(size);
    for (uint8_t& c : b) {
        seed = seed * 1664525u + 1013904223u;
        c = static_cast<uint8_t>(seed >> 24);
    }
    return b;
}

// Grey images 255 pixels wide, unfiltered: 256 bytes a row with its filter byte.
constexpr uint32_t kGreyWidth = 255;
constexpr size_t kGreyRow = kGreyWidth + 1;

// The rows of the samples, the last filled with zeros.
inline Bytes greyRows(const Bytes& samples)
{
    Bytes raw;
    for (size_t at = 0; at < samples.size(); at += kGreyWidth) {
        raw.push_back(0);
        for (size_t i = at; i < at + kGreyWidth; ++i)
            raw.push_back(i < samples.size() ? samples[i] : 0);
    }
    return raw;
}

// A grey image of the rows, whose data is the stream given, in one chunk or two.
inline Bytes greyPng(const Bytes& rows, const Bytes& stream, size_t splitAt = 0)
{
    Bytes header;
    put32(header, kGreyWidth);
    put32(header, static_cast<uint32_t>(rows.size() / kGreyRow));
    header.insert(header.end(), {8, 0, 0, 0, 0});
    return pngOfStream(header, stream, {}, splitAt);
}

// Rows of samples that repeat with a period nearly as long as zlib's matches reach in a
// window of 2^bits (9 to 15), for four windows.
inline Bytes repeatingWithinWindow(int bits)
{
    const size_t window = size_t(1) << bits;
    const size_t period = window - 272 - window / 50;
    const Bytes pattern = noise(period, static_cast<uint32_t>(bits));
    Bytes samples(4 * window);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = pattern[i % period];
    return greyRows(samples);
}

// A width x height RGBA background as an optimiser saves it, compressed within a window
// of 2^bits (9 to 15): colour and alpha running across it, each row filtered by the pixel
// before; grain adds that many low bits of noise to each sample.
inline Bytes backgroundPng(uint32_t width, uint32_t height, int bits, int grain = 0)
{
    Bytes raw;
    raw.reserve(size_t(height) * (size_t(width) * 4 + 1));
    uint32_t seed = width * 31u + height;
    for (uint32_t y = 0; y < height; ++y) {
        raw.push_back(1);
        uint8_t before[4] = {};
        for (uint32_t x = 0; x < width; ++x) {
            const uint32_t pixel[4] = {x * 255 / width, y * 255 / height, (x + y) * 127 / (width + height),
                                       (x + 2 * y) * 255 / (width + 2 * height)};
            for (int c = 0; c < 4; ++c) {
                seed = seed * 1664525u + 1013904223u;
                const auto sample = static_cast<uint8_t>(pixel[c] ^ ((seed >> 24) & ((1u << grain) - 1)));
                raw.push_back(static_cast<uint8_t>(sample - before[c]));
                before[c] = sample;
            }
        }
    }
    Bytes header;
    put32(header, width);
    put32(header, height);
    header.insert(header.end(), {8, 6, 0, 0, 0});
    return pngOfStream(header, zlibStream(raw, 9, bits));
}

// Rows of zeros but for a stretch of noise after the lead and the same bytes again the
// distance given on: a match exactly that far back. The noise leaves every byte that
// lands on a row's filter byte, here or there, zero.
inline Bytes repeatedAt(size_t lead, size_t distance)
{
    const size_t length = std::min<size_t>(300, distance / 2);
    Bytes raw((lead + distance + length + 2 * kGreyRow) / kGreyRow * kGreyRow, 0);
    const Bytes bytes = noise(length, static_cast<uint32_t>(distance + lead));
    for (size_t i = 0; i < length; ++i) {
        const size_t at = lead + i;
        if (at % kGreyRow != 0 && (at + distance) % kGreyRow != 0)
            raw[at] = raw[at + distance] = bytes[i];
    }
    return raw;
}

// The kinds of block zlib writes, in the order a stream of every kind has them: those
// that look back in the window first, as the others leave the encoder's index of it
// behind. Only the first two write matches.
struct BlockKind {
    const char* name;
    int level;
    int strategy;
    bool matches;
};
inline constexpr BlockKind kBlockKinds[] = {
    {"dynamic codes", 9, Z_DEFAULT_STRATEGY, true}, {"fixed codes", 6, Z_FIXED, true},
    {"run lengths", 6, Z_RLE, false},              {"literals only", 6, Z_HUFFMAN_ONLY, false},
    {"stored", 0, Z_DEFAULT_STRATEGY, false},
};
constexpr size_t kBlockRows = 8;
constexpr size_t kKindBlocks = std::size(kBlockKinds);

// Grey rows for a stream of every kind of block: blocks enough to reach the distance
// given, then one block of each kind; one match that far back ends near the end of the
// block of the kind given (its index), its source in that block or before.
inline Bytes rowsMatchingInBlockOf(size_t kind, size_t distance)
{
    const size_t blockBytes = kBlockRows * kGreyRow;
    const size_t length = 30;
    const size_t before = (distance + length + 40) / blockBytes + 1;
    const size_t end = (before + kind + 1) * blockBytes - 40;
    Bytes raw = repeatedAt(end - length - distance, distance);
    raw.resize((before + kKindBlocks) * blockBytes, 0);
    return raw;
}

// The zlib stream of such rows, in a window of 32 KB: the first blocks of dynamic codes,
// then one block of each kind.
inline Bytes everyKindOfBlock(const Bytes& rows)
{
    const size_t blockBytes = kBlockRows * kGreyRow;
    const size_t before = rows.size() / blockBytes - kKindBlocks;
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, 15, 9, Z_DEFAULT_STRATEGY);
    Bytes stream;
    const auto add = [&](size_t from, size_t to, int flush) {
        const auto at = [&](size_t i) { return rows.begin() + static_cast<std::ptrdiff_t>(i); };
        const Bytes piece = deflatedPiece(z, Bytes(at(from), at(to)), flush);
        stream.insert(stream.end(), piece.begin(), piece.end());
    };
    add(0, before * blockBytes, Z_BLOCK);
    for (size_t k = 0; k < kKindBlocks; ++k) {
        deflateParams(&z, kBlockKinds[k].level, kBlockKinds[k].strategy);
        const size_t from = (before + k) * blockBytes;
        add(from, from + blockBytes, k + 1 == kKindBlocks ? Z_FINISH : Z_BLOCK);
    }
    deflateEnd(&z);
    return stream;
}

// A 1 x 1 RGBA image whose stream goes on for the given number of MB of zeros after
// the row, then ends with its right checksum. Zeros after a full flush compress to
// the same bytes every time, so 1 GB costs two compressions of 1 MB (about 1 KB a MB).
inline Bytes runOnPng(uint32_t megabytes)
{
    const Bytes row = {0, 10, 20, 30, 40}; // filter none, one pixel
    const Bytes zeros(size_t(1) << 20, 0);
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    const auto deflated = [&z](const Bytes& in, int flush) { return deflatedPiece(z, in, flush); };
    Bytes stream = {0x78, 0xda}; // a 32 KB window
    const Bytes first = deflated(row, Z_NO_FLUSH);
    stream.insert(stream.end(), first.begin(), first.end());
    if (megabytes > 0) {
        const Bytes head = deflated(zeros, Z_FULL_FLUSH);
        stream.insert(stream.end(), head.begin(), head.end());
        const Bytes repeated = deflated(zeros, Z_FULL_FLUSH);
        for (uint32_t i = 1; i < megabytes; ++i)
            stream.insert(stream.end(), repeated.begin(), repeated.end());
    }
    const Bytes last = deflated({}, Z_FINISH);
    stream.insert(stream.end(), last.begin(), last.end());
    deflateEnd(&z);
    // Zeros leave the checksum's sum as the row left it; its second half adds that sum once a byte.
    const uLong rowSum = adler32(1, row.data(), static_cast<uInt>(row.size()));
    const uint64_t low = rowSum & 0xffff;
    const uint64_t high = ((rowSum >> 16) + (uint64_t(megabytes) << 20) % 65521 * low) % 65521;
    put32(stream, static_cast<uint32_t>((high << 16) | low));
    return onePixelPng(stream);
}

// Deflate blocks that give no output, each kind written bit by bit.
enum class EmptyBlock { Stored, Fixed, Dynamic };

class BitWriter {
public:
    // The bits' value, least significant bit first (the order of a block's header fields).
    void bits(uint32_t value, int count)
    {
        for (int i = 0; i < count; ++i)
            bit((value >> i) & 1u);
    }
    // A Huffman code, most significant bit first.
    void code(uint32_t value, int length)
    {
        for (int i = length - 1; i >= 0; --i)
            bit((value >> i) & 1u);
    }
    void align()
    {
        while (used != 0)
            bit(0);
    }
    void emptyBlock(EmptyBlock kind)
    {
        bits(0, 1); // not the last block
        switch (kind) {
        case EmptyBlock::Stored:
            bits(0, 2);
            align();
            bits(0, 16);
            bits(0xffff, 16);
            break;
        case EmptyBlock::Fixed:
            bits(1, 2);
            code(0, 7); // end of block
            break;
        case EmptyBlock::Dynamic: {
            // 257 length codes, one distance code, 18 code-length codes; the lengths are 256
            // zeros, a 1 for the end of block and a 0 for the one distance: 18 (twice), 1, 0.
            bits(2, 2);
            bits(0, 5);
            bits(0, 5);
            bits(14, 4);
            // Code-length code lengths in their order 16 17 18 0 8 7 9 6 10 5 11 4 12 3 13 2 14 1:
            // 18 takes 1 bit (code 0), 0 and 1 take 2 (codes 10 and 11).
            const int lengths[18] = {0, 0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2};
            for (int l : lengths)
                bits(static_cast<uint32_t>(l), 3);
            code(0, 1);
            bits(138 - 11, 7);
            code(0, 1);
            bits(118 - 11, 7);
            code(3, 2); // the end of block's length, 1
            code(2, 2); // the distance's length, 0
            code(0, 1); // end of block, the only code
            break;
        }
        }
    }
    Bytes bytes;

private:
    void bit(uint32_t b)
    {
        if (used == 0)
            bytes.push_back(0);
        bytes.back() = static_cast<uint8_t>(bytes.back() | (b << used));
        used = (used + 1) & 7;
    }
    int used = 0;
};

// A 1 x 1 RGBA image in one data chunk whose stream holds, after the row, about the given
// number of bytes of empty blocks of one kind, then ends with its right checksum.
inline Bytes emptyBlocksRunOnPng(size_t bytes, EmptyBlock kind)
{
    const Bytes row = {0, 10, 20, 30, 40};
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, 15, 9, Z_DEFAULT_STRATEGY);
    const auto deflated = [&z](const Bytes& in, int flush) { return deflatedPiece(z, in, flush); };
    // Flushed, the row ends on a byte; eight blocks of any kind end on one too.
    Bytes stream = deflated(row, Z_SYNC_FLUSH);
    BitWriter group;
    for (int i = 0; i < 8; ++i)
        group.emptyBlock(kind);
    for (size_t n = 0; n < bytes; n += group.bytes.size())
        stream.insert(stream.end(), group.bytes.begin(), group.bytes.end());
    const Bytes last = deflated({}, Z_FINISH);
    stream.insert(stream.end(), last.begin(), last.end());
    deflateEnd(&z);

    return onePixelPng(stream);
}

// The same row after about the given number of bytes of empty blocks, in a stream that
// declares a window of 512 bytes: each block ends where the decoder looks for a match
// past the window.
inline Bytes emptyBlocksBeforeTheRowPng(size_t bytes, EmptyBlock kind)
{
    const Bytes row = {0, 10, 20, 30, 40};
    BitWriter group;
    for (int i = 0; i < 8; ++i)
        group.emptyBlock(kind);
    Bytes stream = {0x18, 0x95}; // a 512-byte window
    for (size_t n = 0; n < bytes; n += group.bytes.size())
        stream.insert(stream.end(), group.bytes.begin(), group.bytes.end());
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, -9, 9, Z_DEFAULT_STRATEGY);
    const Bytes last = deflatedPiece(z, row, Z_FINISH);
    deflateEnd(&z);
    stream.insert(stream.end(), last.begin(), last.end());
    put32(stream, static_cast<uint32_t>(adler32(1, row.data(), static_cast<uInt>(row.size()))));
    return onePixelPng(stream);
}

} // namespace LYRGUI::PNGFiles
