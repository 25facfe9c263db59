/*
 * Implements reading and seeking for memory streams over a position they share. The size is asked
 * of the derived class on each call, because the buffer behind it can change between calls.
 */
#include "framework/io/memstreambase.h"

#include <algorithm>
#include <cstring>

namespace LYR3::IO::Detail {

StreamResult MemStreamBase::readFrom(const char* bytes, const StreamBuffer& buffer) {
    if (!buffer.data)
        return result(kStreamFailure);
    const uint64_t total = size();
    // The position may lie past the end after the buffer shrank; a plain subtraction would then
    // wrap to a huge count.
    const uint64_t available = position_ < total ? total - position_ : 0;
    const uint64_t n = std::min(buffer.size, available);
    if (n == 0)
        return result(kStreamOutOfRange);
    std::memcpy(buffer.data, bytes + position_, static_cast<size_t>(n));
    position_ += n;
    // With 10 bytes and the position at 6, a request for 8 copies 4, moves to 10 and answers
    // kStreamOutOfRange with value 4.
    return result(n == buffer.size ? kStreamOk : kStreamOutOfRange, static_cast<int64_t>(n));
}

StreamResult MemStreamBase::seek(int32_t mode, int64_t offset) {
    const uint64_t total = size();
    switch (mode) {
    case kSeekFromStart:
        // Seeking to the current position succeeds even when it now lies past the end.
        if (offset >= 0 && static_cast<uint64_t>(offset) == position_)
            break;
        if (offset < 0)
            return result(kStreamInvalidPosition);
        if (static_cast<uint64_t>(offset) > total)
            return result(kStreamOutOfRange);
        position_ = static_cast<uint64_t>(offset);
        break;
    case kSeekFromEnd:
        if (offset < 0)
            return result(kStreamInvalidPosition);
        if (static_cast<uint64_t>(offset) >= total)
            return result(kStreamOutOfRange);
        // With 10 bytes, an offset of 3 gives position 7.
        position_ = total - static_cast<uint64_t>(offset);
        break;
    case kSeekRelative:
        if (offset < 0) {
            // Negated as unsigned, so even the smallest int64_t yields its true magnitude.
            const uint64_t back = 0 - static_cast<uint64_t>(offset);
            if (back > position_)
                return result(kStreamOutOfRange);
            position_ -= back;
        } else if (offset > 0) {
            const uint64_t forward = static_cast<uint64_t>(offset);
            // The first test keeps the subtraction from wrapping. With 10 bytes and position 6,
            // forward 3 reaches 9 while 4 is refused.
            if (position_ >= total || forward >= total - position_)
                return result(kStreamOutOfRange);
            position_ += forward;
        }
        break;
    default:
        break;
    }
    return result(kStreamOk, static_cast<int64_t>(position_));
}

} // namespace LYR3::IO::Detail
