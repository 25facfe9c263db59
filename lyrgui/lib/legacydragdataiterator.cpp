#include "lyrgui/lib/legacydragdataiterator.h"

#include "lyrgui/lib/assertion.h"

namespace LYRGUI {

LegacyDragDataIterator::LegacyDragDataIterator(IDataPackage* drag) : drag(drag)
{
    LYRGUI_ASSERT_TEXT(drag, "drag", "drag cannot be nullptr");
}

int32_t LegacyDragDataIterator::getCount() const
{
    return drag ? static_cast<int32_t>(drag->getCount()) : 0;
}

const void* LegacyDragDataIterator::first(int32_t& size, LegacyType& type)
{
    index = 0;
    return next(size, type);
}

const void* LegacyDragDataIterator::next(int32_t& size, LegacyType& type)
{
    size = 0;
    type = kError;
    if (!drag || index >= drag->getCount())
        return nullptr;
    const void* buffer = nullptr;
    IDataPackage::DataType dataType = IDataPackage::DataType::Invalid;
    size = static_cast<int32_t>(drag->getData(index++, buffer, dataType));
    type = toLegacyType(dataType);
    return buffer;
}

LegacyDragDataIterator::LegacyType LegacyDragDataIterator::getType(uint32_t entry) const
{
    if (!drag)
        return kError;
    return toLegacyType(drag->getDataType(entry));
}

LegacyDragDataIterator::LegacyType LegacyDragDataIterator::toLegacyType(IDataPackage::DataType type)
{
    switch (type) {
    case IDataPackage::DataType::FilePath:
        return kFile;
    case IDataPackage::DataType::Text:
        return kText;
    case IDataPackage::DataType::Binary:
        return kBinary;
    default:
        return kError;
    }
}

} // namespace LYRGUI
