/*
 * Translates the framework's stream calls into host calls and the host's answers into
 * StreamResult. Each call checks its arguments and the stream pointer first, then accepts the
 * host's answer only if both the status and the reported number are plausible.
 */
#include "framework/io/ibstreamwrapper.h"

#include <limits>

namespace LYR3::IO {
namespace {

// 2^31, one more than int32_t can hold, so sizes that pass the check below survive the cast to the
// host's type.
constexpr uint64_t kHostLimit = 0x80000000ull;

} // namespace

StreamResult IBStreamWrapper::read(const StreamBuffer& buffer) {
    if (buffer.size >= kHostLimit)
        return result(kStreamTooLarge);
    // Null data is accepted for a zero-byte request, which still goes to the host.
    if (!stream_ || (!buffer.data && buffer.size > 0))
        return result(kStreamFailure);
    int32_t moved = 0;
    const int32_t size = static_cast<int32_t>(buffer.size);
    // A host that claims more bytes than asked (or fewer than none) is not believed.
    if (stream_->read(buffer.data, size, &moved) != kResultOk || moved < 0 || moved > size)
        return result(kStreamFailure);
    // A short read stays kStreamOk: asking for 8 and getting 5 answers ok with value 5, so callers
    // must compare the count.
    return result(kStreamOk, moved);
}

StreamResult IBStreamWrapper::write(const StreamBuffer& buffer) {
    if (buffer.size >= kHostLimit)
        return result(kStreamTooLarge);
    if (!stream_ || (!buffer.data && buffer.size > 0))
        return result(kStreamFailure);
    int32_t moved = 0;
    const int32_t size = static_cast<int32_t>(buffer.size);
    if (stream_->write(buffer.data, size, &moved) != kResultOk || moved < 0 || moved > size)
        return result(kStreamFailure);
    return result(kStreamOk, moved);
}

StreamResult IBStreamWrapper::seek(int32_t mode, int64_t offset) {
    if (!stream_)
        return result(kStreamFailure);
    // Any mode other than the two tested below seeks from the start.
    int32_t hostMode = IHostStream::kSeekSet;
    if (mode == kSeekFromEnd) {
        // The host counts from the end forward (end + position); ours counts back.
        if (offset == std::numeric_limits<int64_t>::min())
            return result(kStreamFailure);
        // 10 back from the end becomes -10 for the host. The minimum was refused above because it
        // has no positive counterpart.
        offset = -offset;
        hostMode = IHostStream::kSeekEnd;
    } else if (mode == kSeekRelative) {
        hostMode = IHostStream::kSeekCurrent;
    }
    // Starts at -1 so that a host that reports success without writing a position counts as
    // failed.
    int64_t position = -1;
    if (stream_->seek(offset, hostMode, &position) != kResultOk || position < 0)
        return result(kStreamFailure);
    return result(kStreamOk, position);
}

StreamResult IBStreamWrapper::tell() {
    if (!stream_)
        return result(kStreamFailure);
    int64_t position = -1;
    if (stream_->tell(&position) != kResultOk || position < 0)
        return result(kStreamFailure);
    return result(kStreamOk, position);
}

} // namespace LYR3::IO
