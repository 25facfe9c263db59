#include "lyrgui/lib/platform/common/pngdecoder.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "lyrgui/lib/platform/common/deflatematches.h"

namespace LYRGUI::PNG {
namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

uint32_t bigEndian(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

bool isType(const uint8_t* type, const char (&name)[5]) { return std::memcmp(type, name, 4) == 0; }

bool isLetters(const uint8_t* type)
{
    return std::all_of(type, type + 4, [](uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

// The imaging library's rounding, so both decoders give the same pixels.
uint8_t premultiply(uint32_t c, uint32_t a) { return static_cast<uint8_t>((c * a + 127) / 255); }

uint8_t paeth(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    if (pa <= pb && pa <= pc)
        return static_cast<uint8_t>(a);
    return static_cast<uint8_t>(pb <= pc ? b : c);
}

// Undoes one row's filter in place; the previous row is already undone (zeros above the first).
bool unfilter(uint8_t filter, uint8_t* row, const uint8_t* above, size_t length, size_t bpp)
{
    switch (filter) {
    case 0:
        return true;
    case 1:
        for (size_t i = bpp; i < length; ++i)
            row[i] = static_cast<uint8_t>(row[i] + row[i - bpp]);
        return true;
    case 2:
        for (size_t i = 0; i < length; ++i)
            row[i] = static_cast<uint8_t>(row[i] + above[i]);
        return true;
    case 3:
        for (size_t i = 0; i < length; ++i) {
            const unsigned left = i >= bpp ? row[i - bpp] : 0u;
            row[i] = static_cast<uint8_t>(row[i] + ((left + above[i]) >> 1));
        }
        return true;
    case 4:
        for (size_t i = 0; i < length; ++i) {
            const int left = i >= bpp ? row[i - bpp] : 0;
            const int corner = i >= bpp ? above[i - bpp] : 0;
            row[i] = static_cast<uint8_t>(row[i] + paeth(left, above[i], corner));
        }
        return true;
    default:
        return false;
    }
}

// Inflates the image's rows into memory that grows as the data fills it, so a header
// promising a large image commits nothing the file cannot back.
class Inflater {
public:
    Inflater(size_t imageBytes, Work& work) : total(imageBytes), work(work) {}
    ~Inflater()
    {
        if (ok)
            inflateEnd(&z);
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    // Feeds one chunk's bytes; false on damaged data and on a stream going on well past
    // the rows.
    bool feed(const uint8_t* data, size_t size)
    {
        if (ended || size == 0)
            return true;
        if (!ok && !start(data[0]))
            return false;
        const uint8_t* next = data;
        size_t left = size;
        while (left > 0 && !ended) {
            if (produced == raw.size() && raw.size() < total)
                raw.resize(std::min(total, std::max(raw.size() * 2, kFirstBytes)));
            // Past the image's bytes the stream is still read to its end and checksum, but
            // only within a margin: a stream that runs on would cost time in proportion to
            // data no pixel needs. One byte more than the margin is offered, to see it go on.
            const bool past = produced == total;
            uint8_t* out = past ? spare.data() : raw.data() + produced;
            size_t room = past ? std::min(spare.size(), kTrailingInflated - trailingInflated + 1) : raw.size() - produced;
            // Blocks that give nothing are read without room for output, so the input is
            // handed over in slices: the call that completes the rows reads at most one.
            size_t offered = std::min(left, kSlice);
            if (past)
                offered = std::min(offered, kTrailingRead - trailingRead + 1);
            z.next_in = const_cast<Bytef*>(next);
            z.avail_in = static_cast<uInt>(offered);
            z.next_out = out;
            z.avail_out = static_cast<uInt>(room);
            const bool small = window < kLargestWindow;
            const int result = inflate(&z, small ? Z_BLOCK : Z_NO_FLUSH);
            const size_t read = offered - z.avail_in;
            const size_t written = room - z.avail_out;
            if (small && !heldWithin(next, read, result))
                return false;
            next += read;
            left -= read;
            work.compressedRead += read;
            work.inflated += written;
            ++work.calls;
            if (past)
                trailingInflated += written;
            else
                produced += written;
            // All the completing call read counts as past the rows: it may be empty blocks.
            if (produced == total) {
                trailingRead += read;
                if (trailingRead > kTrailingRead || trailingInflated > kTrailingInflated)
                    return false;
            }
            if (result == Z_STREAM_END)
                ended = true;
            else if (result != Z_OK)
                return false;
        }
        return true;
    }

    // Every byte of the image, from a stream that ended with its checksum.
    bool complete() const { return ended && produced == total; }

    std::vector<uint8_t> raw;

private:
    // zlib inflates within the window the stream's header declares (its first byte's high
    // half, 2^(8 + n) bytes), so a match reaching past it is damage, not data.
    bool start(uint8_t method)
    {
        const int bits = (method >> 4) + 8;
        if ((method & 0x0f) != Z_DEFLATED || bits > 15)
            return false;
        window = size_t(1) << bits;
        ok = inflateInit2(&z, bits) == Z_OK;
        return ok;
    }

    // zlib lets a match reach back over its window and all one call has given. A small
    // window is held exactly, as the imaging library holds it: zlib stops at each block's
    // end, and the block is walked (most from their header alone) for a match past it.
    bool heldWithin(const uint8_t* read, size_t size, int result)
    {
        held.insert(held.end(), read, read + size);
        const bool atBoundary = result == Z_OK && (z.data_type & 128) != 0;
        if (!atBoundary && result != Z_STREAM_END)
            return true;
        // A block that gave nothing has no match to walk.
        if (blockStart && z.total_out != blockProduced &&
            !Deflate::blockWithin(held.data(), held.size(), *blockStart, blockProduced, window))
            return false;
        blockStart.reset();
        // After the last block zlib stops once more, before the checksum. What is held
        // before the block being inflated is let go once it is a slice or more.
        if (atBoundary && !(z.data_type & 64)) {
            uint64_t bit = uint64_t(held.size()) * 8 - uint64_t(z.data_type & 7);
            if (bit / 8 >= kSlice) {
                held.erase(held.begin(), held.begin() + static_cast<std::ptrdiff_t>(bit / 8));
                bit %= 8;
            }
            blockStart = bit;
            blockProduced = z.total_out;
        }
        return true;
    }

    static constexpr size_t kFirstBytes = size_t(1) << 15;
    static constexpr size_t kLargestWindow = size_t(1) << 15;
    static constexpr size_t kSlice = size_t(1) << 10;
    static constexpr size_t kTrailingRead = size_t(4) << 10;
    static constexpr size_t kTrailingInflated = size_t(128) << 10;
    const size_t total;
    Work& work;
    size_t window = kLargestWindow;
    size_t produced = 0;
    size_t trailingRead = 0;
    size_t trailingInflated = 0;
    std::array<uint8_t, 4096> spare;
    std::vector<uint8_t> held; // the stream read since about where the block began, when its window is under 32 KB
    std::optional<uint64_t> blockStart; // the bit of what is held where the block starts
    uint64_t blockProduced = 0;
    z_stream z{};
    bool ok = false;
    bool ended = false;
};

} // namespace

std::optional<Image> decode(const uint8_t* data, size_t size, Work* work)
{
    Work unused;
    Work& effort = work ? *work : unused;
    effort = Work{};
    if (!data || size < sizeof kSignature + 25 || std::memcmp(data, kSignature, sizeof kSignature) != 0)
        return std::nullopt;
    size_t at = sizeof kSignature;
    uint32_t width = 0, height = 0;
    uint8_t colorType = 0;
    uint8_t depth = 0;
    size_t channels = 0;
    std::array<uint8_t, 256 * 4> palette{}; // r, g, b, a
    size_t paletteSize = 0;
    size_t rowBytes = 0;
    std::optional<Inflater> inflater;
    bool header = false, sawPalette = false, sawTransparency = false, sawData = false, dataEnded = false,
         ended = false;
    while (!ended) {
        if (size - at < 12)
            return std::nullopt;
        const uint32_t length = bigEndian(data + at);
        const uint8_t* type = data + at + 4;
        if (length > size - at - 12)
            return std::nullopt;
        // A name of other bytes is a damaged file, not a chunk to skip.
        if (!isLetters(type))
            return std::nullopt;
        // Nothing comes before the header, not even a damaged chunk to leave out.
        if (!header && !isType(type, "IHDR"))
            return std::nullopt;
        const uint8_t* body = type + 4;
        const bool critical = !(type[0] & 0x20);
        if (sawData && !isType(type, "IDAT"))
            dataEnded = true;
        const auto crc = static_cast<uint32_t>(crc32(0, type, length + 4));
        at += 12 + size_t(length);
        if (crc != bigEndian(body + length)) {
            if (critical)
                return std::nullopt;
            continue; // a damaged ancillary chunk is left out
        }
        if (!header) {
            if (!isType(type, "IHDR") || length != 13)
                return std::nullopt;
            width = bigEndian(body);
            height = bigEndian(body + 4);
            colorType = body[9];
            depth = body[8];
            if (width == 0 || height == 0 || width > (1u << 24) || height > (1u << 24) ||
                uint64_t(width) * height > kMaxPixels || depth != 8 || body[10] != 0 || body[11] != 0 ||
                body[12] != 0)
                return std::nullopt;
            switch (colorType) {
            case 0: channels = 1; break;
            case 2: channels = 3; break;
            case 3: channels = 1; break;
            case 4: channels = 2; break;
            case 6: channels = 4; break;
            default: return std::nullopt;
            }
            rowBytes = size_t(width) * channels;
            inflater.emplace(size_t(height) * (rowBytes + 1), effort);
            header = true;
        } else if (isType(type, "PLTE")) {
            if (sawPalette)
                return std::nullopt;
            sawPalette = true;
            // A palette that is empty, ends inside an entry or has more entries than the
            // samples can index is damaged in any colour type, suggested or not.
            const size_t most = colorType == 3 ? std::min<size_t>(256, size_t(1) << depth) : 256;
            if (length % 3 != 0 || length == 0 || length / 3 > most)
                return std::nullopt;
            if (colorType != 3)
                continue; // a suggested palette of a true-colour image
            if (sawData)
                return std::nullopt;
            paletteSize = length / 3;
            for (size_t i = 0; i < paletteSize; ++i) {
                std::memcpy(&palette[i * 4], body + i * 3, 3);
                palette[i * 4 + 3] = 255;
            }
        } else if (isType(type, "tRNS")) {
            // A colour key of grey or true-colour images is left to the platform.
            if (colorType != 3 || length > paletteSize || sawData || sawTransparency)
                return std::nullopt;
            sawTransparency = true;
            for (size_t i = 0; i < length; ++i)
                palette[i * 4 + 3] = body[i];
        } else if (isType(type, "IDAT")) {
            if (dataEnded || (colorType == 3 && paletteSize == 0))
                return std::nullopt;
            sawData = true;
            if (!inflater->feed(body, length))
                return std::nullopt;
        } else if (isType(type, "IEND")) {
            ended = true;
        } else if (critical) {
            return std::nullopt; // a critical chunk this decoder does not know
        }
    }
    if (!sawData || !inflater->complete())
        return std::nullopt;
    std::vector<uint8_t>& raw = inflater->raw;

    Image image;
    image.width = width;
    image.height = height;
    image.pixels.resize(size_t(width) * height * 4);
    std::vector<uint8_t> zeros(rowBytes, 0);
    const uint8_t* above = zeros.data();
    for (uint32_t y = 0; y < height; ++y) {
        uint8_t* line = raw.data() + size_t(y) * (rowBytes + 1);
        uint8_t* row = line + 1;
        if (!unfilter(line[0], row, above, rowBytes, channels))
            return std::nullopt;
        above = row;
        uint8_t* out = image.pixels.data() + size_t(y) * width * 4;
        for (uint32_t x = 0; x < width; ++x, out += 4) {
            uint32_t r, g, b, a = 255;
            const uint8_t* p = row + size_t(x) * channels;
            switch (colorType) {
            case 0: r = g = b = p[0]; break;
            case 2: r = p[0]; g = p[1]; b = p[2]; break;
            case 3:
                if (p[0] >= paletteSize)
                    return std::nullopt;
                r = palette[p[0] * 4u];
                g = palette[p[0] * 4u + 1];
                b = palette[p[0] * 4u + 2];
                a = palette[p[0] * 4u + 3];
                break;
            case 4: r = g = b = p[0]; a = p[1]; break;
            default: r = p[0]; g = p[1]; b = p[2]; a = p[3]; break;
            }
            out[0] = premultiply(b, a);
            out[1] = premultiply(g, a);
            out[2] = premultiply(r, a);
            out[3] = static_cast<uint8_t>(a);
        }
    }
    return image;
}

} // namespace LYRGUI::PNG
