#include "lyrgui/lib/cdropsource.h"

#include <cstring>
#include <utility>

namespace LYRGUI {

CDropSource::Entry::Entry(const void* bytes, uint32_t size, DataType type) : type(type)
{
    // A size without bytes would copy from nowhere: such an entry is empty.
    if (bytes && size) {
        buffer = std::make_unique<uint8_t[]>(size);
        std::memcpy(buffer.get(), bytes, size);
        bufferSize = size;
    }
}

CDropSource::Entry::Entry(const Entry& other) : Entry(other.buffer.get(), other.bufferSize, other.type)
{
}

CDropSource::Entry::Entry(Entry&& other) noexcept
    : buffer(std::move(other.buffer)), bufferSize(std::exchange(other.bufferSize, 0u)),
      type(std::exchange(other.type, DataType::Invalid))
{
}

CDropSource::CDropSource(const void* buffer, uint32_t bufferSize, DataType type)
{
    add(buffer, bufferSize, type);
}

SharedPointer<CDropSource> CDropSource::create(const void* buffer, uint32_t bufferSize, DataType type)
{
    return adoptNew<CDropSource>(buffer, bufferSize, type);
}

bool CDropSource::add(const void* buffer, uint32_t bufferSize, DataType type)
{
    entries.emplace_back(buffer, bufferSize, type);
    return true;
}

uint32_t CDropSource::getCount() const { return static_cast<uint32_t>(entries.size()); }

uint32_t CDropSource::getDataSize(uint32_t index) const
{
    return index < entries.size() ? entries[index].bufferSize : 0u;
}

IDataPackage::DataType CDropSource::getDataType(uint32_t index) const
{
    return index < entries.size() ? entries[index].type : DataType::Invalid;
}

uint32_t CDropSource::getData(uint32_t index, const void*& buffer, DataType& type) const
{
    if (index >= entries.size())
        return 0;
    const Entry& entry = entries[index];
    buffer = entry.buffer.get();
    type = entry.type;
    return entry.bufferSize;
}

} // namespace LYRGUI
