#pragma once
// The host's byte stream and the attribute source some state streams offer.
#include "framework/base/funknown.h"
#include "framework/interfaces/lyr3types.h"

namespace LYR3 {

class IAttributeStore;

class IHostStream : public FUnknown {
public:
    // Seek modes of the host stream (they differ from LYR3::IO::IStream's).
    static constexpr int32_t kSeekSet = 0;
    static constexpr int32_t kSeekCurrent = 1;
    static constexpr int32_t kSeekEnd = 2;

    virtual int32_t read(void* data, int32_t size, int32_t* bytesRead) = 0;            // 3
    virtual int32_t write(const void* data, int32_t size, int32_t* bytesWritten) = 0;  // 4
    virtual int32_t seek(int64_t position, int32_t mode, int64_t* newPosition) = 0;    // 5
    virtual int32_t tell(int64_t* position) = 0;                                       // 6

    static const FUID iid; // chosen by us
};

class IStreamAttributeSource : public FUnknown {
public:
    // The stream's file name, zero-terminated, into a 128-unit buffer.
    virtual int32_t fileName(String128 name) = 0; // 3
    // The stream's attributes, or null; no reference is added for the caller.
    virtual IAttributeStore* attributes() = 0;    // 4

    static const FUID iid;
};

} // namespace LYR3
