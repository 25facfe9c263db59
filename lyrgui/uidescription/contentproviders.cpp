/*
 * Hands raw bytes to a reader from a memory block or from an input stream, each read moving the
 * source on until rewind takes it back.
 */
#include "lyrgui/uidescription/contentproviders.h"

namespace LYRGUI {

MemoryContentProvider::MemoryContentProvider(const void* block, uint32_t size)
    : CMemoryStream(block, size, false)
{
}

uint32_t MemoryContentProvider::readRawData(char* buffer, uint32_t count)
{
    return readRaw(buffer, count);
}

void MemoryContentProvider::rewind() { CMemoryStream::rewind(); }

InputStreamContentProvider::InputStreamContentProvider(InputStream& stream)
    : stream(stream), seekable(dynamic_cast<SeekableStream*>(&stream))
{
    // A stream that cannot seek leaves startPos at 0, and rewind then does nothing.
    if (seekable)
        startPos = seekable->tell();
}

uint32_t InputStreamContentProvider::readRawData(char* buffer, uint32_t count)
{
    return stream.readRaw(buffer, count);
}

void InputStreamContentProvider::rewind()
{
    if (seekable)
        seekable->seek(startPos, SeekSet);
}

} // namespace LYRGUI
