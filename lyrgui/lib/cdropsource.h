#pragma once
// The portable data package: an ordered list of typed byte buffers handed to a drag
// or to the clipboard.
#include <cstdint>
#include <memory>
#include <vector>

#include "lyrgui/lib/platform/idatapackage.h"
#include "lyrgui/lib/sharedpointer.h"

namespace LYRGUI {

class CDropSource : public IDataPackage {
public:
    CDropSource() = default;
    CDropSource(const void* buffer, uint32_t bufferSize, DataType type);
    CDropSource(const CDropSource& other) = default;
    CDropSource& operator=(const CDropSource&) = delete;

    static SharedPointer<CDropSource> create(const void* buffer, uint32_t bufferSize, DataType type);

    // Appends a copy of the bytes; a null buffer stores an empty entry.
    bool add(const void* buffer, uint32_t bufferSize, DataType type);

    uint32_t getCount() const override;
    uint32_t getDataSize(uint32_t index) const override;
    DataType getDataType(uint32_t index) const override;
    // Hands out the stored copy, which stays owned by the source.
    uint32_t getData(uint32_t index, const void*& buffer, DataType& type) const override;

private:
    struct Entry {
        Entry(const void* bytes, uint32_t size, DataType type);
        Entry(const Entry& other);
        Entry(Entry&& other) noexcept;
        Entry& operator=(const Entry&) = delete;
        Entry& operator=(Entry&&) = delete;

        std::unique_ptr<uint8_t[]> buffer; // null for an empty entry
        uint32_t bufferSize{0};
        DataType type{DataType::Invalid};
    };

    std::vector<Entry> entries;
};

} // namespace LYRGUI
