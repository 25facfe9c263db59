/*
 * Walks a package of three entries through the older iterator interface and checks the data, size
 * and type code reported for them, then does the same for a missing package. The first and next
 * calls share a position and report through reference arguments, while getType takes an index.
 */
#include "lyrgui/lib/legacydragdataiterator.h"

#include <cstring>

#include "lyrgui/lib/cdropsource.h"
#include "tests/gui/support/guitest.h"

namespace LYRGUI::TestPlatform {
namespace {

using LegacyDragDataIteratorTest = GuiTest;

TEST_F(LegacyDragDataIteratorTest, walksTheEntriesWithTheOlderTypeCodes)
{
    // The size of 6 includes the terminating zero of "a.txt", so the data can be compared as a C
    // string below.
    auto drag = CDropSource::create("a.txt", 6, IDataPackage::DataType::FilePath);
    drag->add("text", 5, IDataPackage::DataType::Text);
    drag->add("\x01\x02", 2, IDataPackage::DataType::Binary);
    LegacyDragDataIterator it(drag);
    EXPECT_EQ(it.getCount(), 3);
    int32_t size = 0;
    LegacyDragDataIterator::LegacyType type = LegacyDragDataIterator::kError;
    const void* data = it.first(size, type);
    EXPECT_EQ(size, 6);
    EXPECT_EQ(type, LegacyDragDataIterator::kFile);
    EXPECT_STREQ(static_cast<const char*>(data), "a.txt");
    it.next(size, type);
    EXPECT_EQ(type, LegacyDragDataIterator::kText);
    it.next(size, type);
    EXPECT_EQ(type, LegacyDragDataIterator::kBinary);
    // Past the last entry the data is null, and size and type are reset instead of keeping the
    // previous entry's values.
    EXPECT_EQ(it.next(size, type), nullptr);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(type, LegacyDragDataIterator::kError);
    EXPECT_EQ(it.getType(1), LegacyDragDataIterator::kText);
    EXPECT_EQ(it.getType(7), LegacyDragDataIterator::kError);
    EXPECT_NE(it.first(size, type), nullptr) << "first starts again";
}

TEST_F(LegacyDragDataIteratorTest, aMissingPackageIsReportedAndEmpty)
{
    LegacyDragDataIterator it(nullptr);
    // The null package raises one assertion, which is collected here.
    EXPECT_EQ(takeAssertions(), std::vector<std::string>{"drag"});
    int32_t size = 1;
    LegacyDragDataIterator::LegacyType type = LegacyDragDataIterator::kFile;
    EXPECT_EQ(it.getCount(), 0);
    EXPECT_EQ(it.first(size, type), nullptr);
}

} // namespace
} // namespace LYRGUI::TestPlatform
