#pragma once
// Typed byte entries of a drag or of the clipboard.
#include <cstdint>

#include "lyrgui/lib/ireference.h"

namespace LYRGUI {

class IDataPackage : public AtomicReferenceCounted {
public:
    enum Type : int32_t {
        kFilePath = 0, // UTF-8
        kText = 1,     // UTF-8
        kBinary = 2,
        kError = -1, // the answer for a bad index
    };

    virtual uint32_t getCount() const = 0;
    // 0 for a bad index.
    virtual uint32_t getDataSize(uint32_t index) const = 0;
    virtual Type getDataType(uint32_t index) const = 0;
    // The entry's size; a bad index answers 0 and leaves both outputs untouched.
    virtual uint32_t getData(uint32_t index, const void*& buffer, Type& type) const = 0;
};

} // namespace LYRGUI
