/*
 * Compresses and decompresses through zlib in steps of one fixed member buffer, so the length of
 * the data does not matter. The input stream refills its buffer from the source whenever inflate
 * has used it up, and the output stream hands each filled buffer to its target. Compressed data is
 * complete only after finish. The content provider makes a fresh input stream for each open,
 * because a stream opens only once.
 */
#include "lyrgui/uidescription/zlibstreams.h"

#include <zlib.h>

namespace LYRGUI {

// Value-initialised, which leaves the allocator pointers null and makes zlib use its own.
struct ZLibInputStream::Inflater {
    z_stream z{};
};

struct ZLibOutputStream::Deflater {
    z_stream z{};
};

ZLibInputStream::ZLibInputStream() = default;

ZLibInputStream::~ZLibInputStream() noexcept
{
    // inflater is set only after inflateInit succeeded, so inflateEnd never meets a state that was
    // not started.
    if (inflater)
        inflateEnd(&inflater->z);
}

bool ZLibInputStream::open(InputStream& stream)
{
    // source stays set after a failed open, so a failed stream cannot be opened again either.
    if (inflater || source)
        return false;
    source = &stream;
    const uint32_t count = source->readRaw(input, sizeof(input));
    if (count == 0 || count == streamError || count > sizeof(input))
        return false;
    auto state = std::make_unique<Inflater>();
    state->z.next_in = input;
    state->z.avail_in = count;
    if (inflateInit(&state->z) != Z_OK)
        return false;
    // Moves only the pointer: zlib's internal state refers back to the z_stream, which must keep
    // its address.
    inflater = std::move(state);
    return true;
}

bool ZLibInputStream::readString(std::string&) { return false; }

// Fills the buffer across as many refills as needed. If 100 bytes are asked for and the data ends
// after 30, avail_out is 70 and the result is 30.
uint32_t ZLibInputStream::readRaw(void* buffer, uint32_t size)
{
    if (!inflater || !buffer)
        return streamError;
    z_stream& z = inflater->z;
    z.next_out = static_cast<Bytef*>(buffer);
    z.avail_out = size;
    for (;;) {
        if (z.avail_out == 0)
            return size;
        if (z.avail_in == 0) {
            // A failed read counts as no input. inflate can then still hand out what it holds, and
            // reports an error once it cannot go on, which becomes streamError below.
            uint32_t count = source->readRaw(input, sizeof(input));
            if (count == streamError || count > sizeof(input))
                count = 0;
            z.next_in = input;
            z.avail_in = count;
        }
        const int status = inflate(&z, Z_SYNC_FLUSH);
        if (status == Z_STREAM_END)
            return size - z.avail_out;
        if (status != Z_OK)
            return streamError;
    }
}

ZLibOutputStream::ZLibOutputStream() = default;

ZLibOutputStream::~ZLibOutputStream() noexcept { finish(); }

bool ZLibOutputStream::open(OutputStream& stream, int32_t compressionLevel)
{
    if (deflater || target)
        return false;
    target = &stream;
    auto state = std::make_unique<Deflater>();
    if (deflateInit(&state->z, compressionLevel) != Z_OK)
        return false;
    deflater = std::move(state);
    return true;
}

bool ZLibOutputStream::writeString(const std::string& text)
{
    // A length equal to streamError could not be told from a failure of writeRaw.
    if (text.size() >= streamError)
        return false;
    const auto size = static_cast<uint32_t>(text.size());
    return writeRaw(text.data(), size) == size;
}

uint32_t ZLibOutputStream::writeRaw(const void* bytes, uint32_t size)
{
    if (!deflater || (size > 0 && !bytes))
        return streamError;
    z_stream& z = deflater->z;
    z.next_in = static_cast<Bytef*>(const_cast<void*>(bytes));
    z.avail_in = size;
    // Ends when the input is consumed, not when all output is out: deflate keeps data back for
    // later calls or finish, so a pass that produces nothing is normal.
    while (z.avail_in > 0) {
        z.next_out = output;
        z.avail_out = sizeof(output);
        if (deflate(&z, Z_NO_FLUSH) == Z_STREAM_ERROR)
            return streamError;
        const auto produced = static_cast<uint32_t>(sizeof(output) - z.avail_out);
        if (produced > 0 && target->writeRaw(output, produced) != produced)
            return streamError;
    }
    return size;
}

bool ZLibOutputStream::finish()
{
    // Never opened or already finished counts as success, so the destructor may follow an explicit
    // finish.
    if (!deflater)
        return true;
    z_stream& z = deflater->z;
    // Drops input left by a failed write, which would point into the caller's buffer.
    z.next_in = nullptr;
    z.avail_in = 0;
    bool result = false;
    // With 10000 bytes still to come, the passes write 4096, 4096 and 1808, and the last one
    // reports Z_STREAM_END.
    for (;;) {
        z.next_out = output;
        z.avail_out = sizeof(output);
        const int status = deflate(&z, Z_FINISH);
        if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
            break;
        const auto produced = static_cast<uint32_t>(sizeof(output) - z.avail_out);
        if (produced > 0 && target->writeRaw(output, produced) != produced)
            break;
        if (status == Z_STREAM_END) {
            result = true;
            break;
        }
        // No output and no end: the deflater cannot go on.
        if (produced == 0 && status == Z_BUF_ERROR)
            break;
    }
    deflateEnd(&z);
    deflater.reset();
    return result;
}

ZLibInputContentProvider::ZLibInputContentProvider(InputStream& source) : source(source)
{
    // Remembered for rewind, since the compressed data need not begin at the start of the source.
    if (auto* seekable = dynamic_cast<SeekableStream*>(&source))
        startPosition = seekable->tell();
}

ZLibInputContentProvider::~ZLibInputContentProvider() noexcept = default;

bool ZLibInputContentProvider::open()
{
    stream = std::make_unique<ZLibInputStream>();
    return stream->open(source);
}

uint32_t ZLibInputContentProvider::readRawData(char* buffer, uint32_t count)
{
    // Gives 0 before the first open, but streamError after an open that failed.
    return stream ? stream->readRaw(buffer, count) : 0;
}

void ZLibInputContentProvider::rewind()
{
    auto* seekable = dynamic_cast<SeekableStream*>(&source);
    if (!seekable)
        return;
    // The seek must come first, because open reads from the source at once.
    seekable->seek(startPosition, SeekSet);
    open();
}

} // namespace LYRGUI
