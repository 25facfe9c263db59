#pragma once
// Walks the entries of a drag's data package for callers of the older drag API,
// with the older type codes.
#include <cstdint>

#include "lyrgui/lib/platform/idatapackage.h"
#include "lyrgui/lib/sharedpointer.h"

namespace LYRGUI {

class LegacyDragDataIterator {
public:
    enum LegacyType : int32_t {
        kFile = 0,
        kText = 2,
        kBinary = -1,
        kError = -2,
    };

    explicit LegacyDragDataIterator(IDataPackage* drag);
    int32_t getCount() const;
    // The entry at the current index (first starts again at 0); each advances the
    // index. Null with size 0 and kError past the end.
    const void* first(int32_t& size, LegacyType& type);
    const void* next(int32_t& size, LegacyType& type);
    LegacyType getType(uint32_t index) const;

private:
    static LegacyType toLegacyType(IDataPackage::DataType type);

    SharedPointer<IDataPackage> drag;
    uint32_t index{0};
};

} // namespace LYRGUI
