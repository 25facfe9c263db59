/*
 * Reads and writes share one position over one buffer; position never exceeds size, nor size the
 * capacity. Writes go through resize, which enlarges an owned buffer but refuses to go beyond the
 * capacity of a caller's block. In binary mode a text is a record with code and length, which
 * readString checks before copying; in text mode texts follow each other without a mark until
 * finishText adds the zero byte.
 */
#include "lyrgui/uidescription/cmemorystream.h"

#include <cstring>
#include <new>

namespace LYRGUI {

std::optional<uint32_t> CMemoryStream::grownCapacity(uint32_t capacity, uint32_t growth,
                                                     uint64_t required)
{
    if (required <= capacity)
        return capacity;
    const uint64_t step = growth ? growth : 1;
    // Rounds up to whole steps in 64-bit arithmetic: from capacity 1024 with growth 1024, a
    // required 3000 takes (1976 + 1023) / 1024 = 2 steps and gives 3072.
    const uint64_t steps = (required - capacity + step - 1) / step;
    const uint64_t result = capacity + steps * step;
    // Rounding up can pass the limit even when required itself still fits; the growth is refused
    // then too.
    if (result > 0xFFFFFFFFu)
        return std::nullopt;
    return static_cast<uint32_t>(result);
}

CMemoryStream::CMemoryStream(uint32_t initialSize, uint32_t growth, bool binaryMode,
                             StreamByteOrder byteOrder)
    : OutputStream(byteOrder), InputStream(byteOrder), growth(growth ? growth : 1),
      binaryMode(binaryMode)
{
    if (initialSize > 0)
        resize(initialSize);
}

// The size starts at the full block, so the data can be read at once from position 0. A null block
// gives an empty stream that cannot grow.
CMemoryStream::CMemoryStream(const void* block, uint32_t blockSize, bool binaryMode,
                             StreamByteOrder byteOrder)
    : OutputStream(byteOrder), InputStream(byteOrder),
      buffer(static_cast<uint8_t*>(const_cast<void*>(block))), capacity(block ? blockSize : 0),
      size(block ? blockSize : 0), binaryMode(binaryMode), ownsBuffer(false)
{
}

CMemoryStream::~CMemoryStream() noexcept
{
    if (ownsBuffer)
        delete[] buffer;
}

bool CMemoryStream::resize(uint64_t required)
{
    if (required <= capacity)
        return true;
    if (!ownsBuffer)
        return false;
    const auto newCapacity = grownCapacity(capacity, growth, required);
    if (!newCapacity)
        return false;
    // The old buffer stays untouched until the new one exists, so a failed allocation loses no
    // data.
    auto* newBuffer = new (std::nothrow) uint8_t[*newCapacity];
    if (!newBuffer)
        return false;
    if (buffer && size)
        std::memcpy(newBuffer, buffer, size);
    delete[] buffer;
    buffer = newBuffer;
    capacity = *newCapacity;
    return true;
}

uint32_t CMemoryStream::writeRaw(const void* bytes, uint32_t count)
{
    const uint64_t end = uint64_t(position) + count;
    if (end > 0xFFFFFFFFu || !resize(end))
        return streamError;
    if (count)
        std::memcpy(buffer + position, bytes, count);
    position = static_cast<uint32_t>(end);
    size = position;
    return count;
}

uint32_t CMemoryStream::readRaw(void* target, uint32_t count)
{
    if (position >= size)
        return 0;
    const uint32_t available = size - position;
    const uint32_t n = count < available ? count : available;
    if (n)
        std::memcpy(target, buffer + position, n);
    position += n;
    return n;
}

int64_t CMemoryStream::seek(int64_t offset, SeekMode mode)
{
    // Every operand fits in 33 bits, so only the offset itself needs a range check.
    constexpr int64_t kLimit = int64_t(1) << 40;
    if (offset < -kLimit || offset > kLimit)
        return -1;
    // The first two cases add the offset, while the last one counts back from the end: size 10 and
    // offset 3 give 7.
    int64_t target;
    if (mode == SeekSet)
        target = offset;
    else if (mode == SeekCurrent)
        target = int64_t(position) + offset;
    else
        target = int64_t(size) - offset;
    if (target < 0 || target > int64_t(size))
        return -1;
    position = static_cast<uint32_t>(target);
    return target;
}

bool CMemoryStream::writeString(const std::string& text)
{
    if (text.size() > 0xFFFFFFFFu)
        return false;
    const auto length = static_cast<uint32_t>(text.size());
    if (binaryMode) {
        // A three-byte text takes 11 bytes: four for the code, four for the length, then the text
        // itself.
        if (!writeUInt32(kBinaryStringCode) || !writeUInt32(length))
            return false;
    }
    return writeRaw(text.data(), length) == length;
}

bool CMemoryStream::readString(std::string& text)
{
    if (!binaryMode)
        return readZeroTerminatedText(text);
    uint32_t code = 0;
    uint32_t length = 0;
    if (!readUInt32(code) || code != kBinaryStringCode || !readUInt32(length))
        return false;
    // A length beyond the data left is refused before anything is allocated.
    if (length > size - position)
        return false;
    std::string bytes(reinterpret_cast<const char*>(buffer + position), length);
    position += length;
    text = std::move(bytes);
    return true;
}

bool CMemoryStream::finishText()
{
    if (binaryMode)
        return true;
    const char zero = 0;
    return writeRaw(&zero, 1) == 1;
}

} // namespace LYRGUI
