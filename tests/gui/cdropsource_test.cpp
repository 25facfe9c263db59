// The portable data package.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lyrgui/lib/cdropsource.h"

namespace LYRGUI {
namespace {

// Checks that CDropSource hands out typed entries by index and keeps its own copy of the bytes.
// The first test reads one entry made by create() and probes the index past the end. The second
// fills a source through add(), then copies the source and compares storage and contents.
TEST(CDropSourceTest, OneTextEntryAndBadIndices)
{
    auto source = CDropSource::create("hello", 6, IDataPackage::DataType::Text);
    EXPECT_EQ(source->getReferenceCount(), 1);
    EXPECT_EQ(source->getCount(), 1u);
    EXPECT_EQ(source->getDataType(0), IDataPackage::DataType::Text);
    EXPECT_EQ(source->getDataType(1), IDataPackage::DataType::Invalid);
    EXPECT_EQ(source->getDataSize(0), 6u);
    EXPECT_EQ(source->getDataSize(1), 0u);
    // Marker values that a failing getData must leave alone. A null buffer could not tell "not
    // written" from "set to null".
    const void* buffer = reinterpret_cast<const void*>(0x1);
    IDataPackage::DataType type = IDataPackage::DataType::Binary;
    EXPECT_EQ(source->getData(1, buffer, type), 0u);
    EXPECT_EQ(buffer, reinterpret_cast<const void*>(0x1));
    EXPECT_EQ(type, IDataPackage::DataType::Binary);
    EXPECT_EQ(source->getData(0, buffer, type), 6u);
    EXPECT_STREQ(static_cast<const char*>(buffer), "hello");
    EXPECT_EQ(type, IDataPackage::DataType::Text);
}

TEST(CDropSourceTest, EntriesAreOwnedCopies)
{
    char bytes[4] = {1, 2, 3, 4};
    CDropSource source;
    EXPECT_TRUE(source.add(bytes, sizeof(bytes), IDataPackage::DataType::Binary));
    EXPECT_TRUE(source.add(nullptr, 0, IDataPackage::DataType::FilePath));
    EXPECT_TRUE(source.add(nullptr, 12, IDataPackage::DataType::Text)); // no bytes: an empty entry
    // Changing the caller's array after add() proves the copy: the entry must still read 1, not 9.
    bytes[0] = 9;
    const void* buffer = nullptr;
    IDataPackage::DataType type;
    ASSERT_EQ(source.getData(0, buffer, type), 4u);
    EXPECT_EQ(static_cast<const char*>(buffer)[0], 1);
    // An empty entry returns 0 like a bad index, but it does write both outputs: the buffer
    // becomes null and the type FilePath.
    EXPECT_EQ(source.getData(1, buffer, type), 0u);
    EXPECT_EQ(buffer, nullptr);
    EXPECT_EQ(type, IDataPackage::DataType::FilePath);
    EXPECT_EQ(source.getDataSize(2), 0u);

    CDropSource copy(source);
    EXPECT_EQ(copy.getCount(), 3u);
    const void* copied = nullptr;
    ASSERT_EQ(copy.getData(0, copied, type), 4u);
    EXPECT_NE(copied, static_cast<const void*>(nullptr));
    // Read again because the empty entry has set buffer to null.
    source.getData(0, buffer, type);
    EXPECT_NE(copied, buffer);
    EXPECT_EQ(std::memcmp(copied, buffer, 4), 0);
}

} // namespace
} // namespace LYRGUI
