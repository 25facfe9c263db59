/*
 * A seekable byte stream in memory whose reads, writes and seeks share one position. Switches can
 * make each operation fail or cut reads short, so that callers' handling of such streams can be
 * exercised. The position may lie past the end: reads then give nothing and writes fill the gap.
 */
#include "tools/hostobjects/hostmemorystream.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "framework/base/textconvert.h"
#include "framework/base/textfield.h"

namespace LYR3::Host {

int32_t HostMemoryStream::queryInterface(const IdBytes iid, void** obj) {
    // Without attributes the stream denies the interface outright, before the base class can
    // answer for it.
    if (obj && !withAttributes_ && FUID::equal(iid, IStreamAttributeSource::iid.data())) {
        *obj = nullptr;
        return kNoInterface;
    }
    return ImplementsImpl::queryInterface(iid, obj);
}

int32_t HostMemoryStream::read(void* data, int32_t size, int32_t* bytesRead) {
    if (bytesRead)
        *bytesRead = 0;
    if (size < 0 || (!data && size > 0))
        return kInvalidArgument;
    if (failReads_)
        return kResultFalse;
    // Clamped at zero because a seek may have gone past the end. With 100 bytes, position 90 and a
    // request for 32, 10 are read, or 4 under a chunk limit of 4; at the end the answer is
    // kResultOk with 0 bytes.
    const int64_t available = std::max<int64_t>(0, static_cast<int64_t>(bytes_.size()) - position_);
    int64_t n = std::min<int64_t>(size, available);
    if (readChunkLimit_ >= 0)
        n = std::min<int64_t>(n, readChunkLimit_);
    if (n > 0)
        std::memcpy(data, bytes_.data() + position_, static_cast<size_t>(n));
    position_ += n;
    if (bytesRead)
        *bytesRead = static_cast<int32_t>(n);
    return kResultOk;
}

int32_t HostMemoryStream::write(const void* data, int32_t size, int32_t* bytesWritten) {
    if (bytesWritten)
        *bytesWritten = 0;
    if (size < 0 || (!data && size > 0))
        return kInvalidArgument;
    if (failWrites_)
        return kResultFalse;
    // Writing 2 bytes at position 10 of a 4-byte stream grows it to 12, with bytes 4 to 9 zero. A
    // write inside the stream overwrites and never shortens it.
    const size_t end = static_cast<size_t>(position_) + static_cast<size_t>(size);
    if (end > bytes_.size())
        bytes_.resize(end, 0);
    if (size > 0)
        std::memcpy(bytes_.data() + position_, data, static_cast<size_t>(size));
    position_ = static_cast<int64_t>(end);
    if (bytesWritten)
        *bytesWritten = size;
    return kResultOk;
}

int32_t HostMemoryStream::seek(int64_t position, int32_t mode, int64_t* newPosition) {
    if (failSeeks_)
        return kResultFalse;
    int64_t base = 0;
    if (mode == kSeekCurrent)
        base = position_;
    else if (mode == kSeekEnd)
        base = static_cast<int64_t>(bytes_.size());
    else if (mode != kSeekSet)
        return kInvalidArgument;
    // Checked in full before position_ changes, so a refused seek leaves the position as it was.
    // From the end of 10 bytes, -4 gives 6 and -11 is refused.
    int64_t target;
    if (__builtin_add_overflow(base, position, &target) || target < 0 ||
        target > std::numeric_limits<int32_t>::max())
        return kInvalidArgument;
    position_ = target;
    if (newPosition)
        *newPosition = position_;
    return kResultOk;
}

int32_t HostMemoryStream::tell(int64_t* position) {
    if (!position)
        return kInvalidArgument;
    *position = position_;
    return kResultOk;
}

int32_t HostMemoryStream::fileName(String128 name) {
    if (!name)
        return kInvalidArgument;
    // The name comes from the text attribute "FileName" and is cut to fit the fixed-size field.
    const auto text = store_->text("FileName");
    if (!text)
        return kResultFalse;
    copyUtf16Truncated(*text, name, kString128Units);
    return kResultOk;
}

} // namespace LYR3::Host
