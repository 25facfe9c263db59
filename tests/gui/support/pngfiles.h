#pragma once
// PNG files made for the decoder's tests and benchmarks: chunks with their checksums,
// and a one-pixel image whose compressed stream runs on far past its only row.
#include <zlib.h>

#include <cstdint>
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

// A 1 x 1 RGBA image whose stream goes on for the given number of MB of zeros after
// the row, then ends with its right checksum. Zeros after a full flush compress to
// the same bytes every time, so 1 GB costs two compressions of 1 MB (about 1 KB a MB).
inline Bytes runOnPng(uint32_t megabytes)
{
    const Bytes row = {0, 10, 20, 30, 40}; // filter none, one pixel
    const Bytes zeros(size_t(1) << 20, 0);
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    const auto deflated = [&z](const Bytes& in, int flush) {
        Bytes out(deflateBound(&z, static_cast<uLong>(in.size())) + 64);
        z.next_in = const_cast<Bytef*>(in.data());
        z.avail_in = static_cast<uInt>(in.size());
        z.next_out = out.data();
        z.avail_out = static_cast<uInt>(out.size());
        deflate(&z, flush);
        out.resize(out.size() - z.avail_out);
        return out;
    };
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

    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes header;
    put32(header, 1);
    put32(header, 1);
    header.insert(header.end(), {8, 6, 0, 0, 0});
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", stream);
    chunk(png, "IEND", {});
    return png;
}

} // namespace LYRGUI::PNGFiles
