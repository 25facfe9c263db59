#pragma once
// Typed byte entries of a drag or of the clipboard.
#include <cstdint>

#include "lyrgui/lib/ireference.h"

namespace LYRGUI {

class IDataPackage : public AtomicReferenceCounted {
public:
    enum class DataType : int32_t {
        FilePath = 0, // UTF-8
        Text = 1,     // UTF-8
        Binary = 2,
        Invalid = -1, // the answer for a bad index
    };

    virtual uint32_t getCount() const = 0;
    // 0 for a bad index.
    virtual uint32_t getDataSize(uint32_t index) const = 0;
    virtual DataType getDataType(uint32_t index) const = 0;
    // The entry's size; a bad index answers 0 and leaves both outputs untouched.
    virtual uint32_t getData(uint32_t index, const void*& buffer, DataType& type) const = 0;
};

} // namespace LYRGUI
