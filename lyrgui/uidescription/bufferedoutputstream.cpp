/*
 * Gathers bytes in a vector and passes them to the target each time the capacity is reached; flush
 * and the destructor send the remainder. Between calls fewer than capacity bytes are held: with a
 * capacity of 4, a write of 10 bytes sends two blocks and keeps 2.
 */
#include "lyrgui/uidescription/bufferedoutputstream.h"

#include <algorithm>

namespace LYRGUI {

// A capacity of 0 becomes 1, since the size after a push could never equal 0 and nothing would be
// sent before a flush.
BufferedOutputStream::BufferedOutputStream(OutputStream& target, uint32_t capacity)
    : OutputStream(target.getByteOrder()), target(target), capacity(std::max<uint32_t>(capacity, 1))
{
    buffer.reserve(this->capacity);
}

BufferedOutputStream::~BufferedOutputStream() noexcept { flush(); }

bool BufferedOutputStream::writeString(const std::string& text)
{
    if (text.size() >= streamError)
        return false;
    const auto length = static_cast<uint32_t>(text.size());
    return writeRaw(text.data(), length) == length;
}

uint32_t BufferedOutputStream::writeRaw(const void* bytes, uint32_t count)
{
    if (count > 0 && !bytes)
        return streamError;
    const auto* p = static_cast<const uint8_t*>(bytes);
    for (uint32_t i = 0; i < count; ++i) {
        buffer.push_back(p[i]);
        if (buffer.size() == capacity) {
            const uint32_t written = target.writeRaw(buffer.data(), capacity);
            // The block is dropped even when the target failed, so a later call does not send it
            // again.
            buffer.clear();
            if (written != capacity)
                return streamError;
        }
    }
    return count;
}

bool BufferedOutputStream::flush()
{
    if (buffer.empty())
        return true;
    const auto size = static_cast<uint32_t>(buffer.size());
    const uint32_t written = target.writeRaw(buffer.data(), size);
    buffer.clear();
    return written == size;
}

} // namespace LYRGUI
