// The unit tree, its flattening and the record views.
#include <string>

#include <gtest/gtest.h>

#include "framework/controller/unitinfo.h"

using namespace LYR3;
using namespace LYR3::Controller;

namespace {

// The view needs a record it may write to, so the const one is copied first.
std::string name(const UnitRecord& r) {
    UnitRecord copy = r;
    return UnitRecordView(copy).name();
}

TEST(Units, RootUnit) {
    const Unit root = makeRootUnit();
    EXPECT_EQ(root.record.id, 0);
    EXPECT_EQ(root.record.parentUnitId, -1);
    EXPECT_EQ(name(root.record), "Root");
    EXPECT_EQ(root.record.programListId, -1);
    EXPECT_TRUE(root.children.empty());
}

TEST(Units, NestedTreeFlattensParentsBeforeChildren) {
    Unit root = makeRootUnit();
    // The reference is used for the last time before root gets its next child, so the test does
    // not depend on it staying valid after that.
    Unit& a = addUnit(root, 10, "A");
    addUnit(a, 11, "A1");
    addUnit(a, 12, "A2", 5);
    addUnit(root, 20, "B");
    const std::vector<UnitRecord> flat = flatten(root);
    ASSERT_EQ(flat.size(), 5u);
    // The order is depth first: A is followed by its own children before B, the second child of
    // the root.
    const int32_t ids[] = {0, 10, 11, 12, 20};
    const int32_t parents[] = {-1, 0, 10, 10, 0};
    for (size_t i = 0; i < flat.size(); ++i) {
        EXPECT_EQ(flat[i].id, ids[i]);
        EXPECT_EQ(flat[i].parentUnitId, parents[i]);
    }
    EXPECT_EQ(flat[3].programListId, 5);
    EXPECT_EQ(flat[4].programListId, -1);
    EXPECT_EQ(name(flat[2]), "A1");
}

TEST(Units, CopyTakesTheSubtreeAndRemoveTakesTheFirstMatch) {
    Unit root = makeRootUnit();
    // The unit starts without a parent, at -1. The copy is given the id of the unit it is added
    // to, here 0.
    Unit a(10, "A", -1);
    addUnit(a, 11, "A1");
    Unit& copy = addUnitCopy(root, a);
    EXPECT_EQ(copy.record.parentUnitId, 0);
    EXPECT_EQ(copy.children.size(), 1u);
    addUnit(root, 20, "B");
    addUnit(root, 10, "A again");
    // Two children carry id 10. Only the earlier one goes, along with its child A1, and B moves to
    // the front.
    removeUnit(root.children, 10);
    ASSERT_EQ(root.children.size(), 2u);
    EXPECT_EQ(root.children[0].record.id, 20);
    EXPECT_EQ(name(root.children[1].record), "A again");
    removeUnit(root.children, 99);
    EXPECT_EQ(root.children.size(), 2u);
}

TEST(Units, TooLongNamesAreRefused) {
    // A name of 128 characters is refused as a whole, not shortened.
    const Unit u(1, std::string(128, 'n'), -1);
    EXPECT_EQ(name(u.record), "");
    UnitRecord r = u.record;
    UnitRecordView view(r);
    EXPECT_TRUE(view.setName("Env"));
    // A refused name leaves the earlier one in place.
    EXPECT_FALSE(view.setName(std::string(200, 'x')));
    EXPECT_EQ(view.name(), "Env");
    view.setId(3);
    view.setParentUnitId(0);
    view.setProgramListId(-1);
    // The setters of the view write straight into the record it was built on.
    EXPECT_EQ(r.id, 3);

    ProgramListRecord list{};
    ProgramListRecordView lv(list);
    lv.setId(4);
    lv.setProgramCount(16);
    EXPECT_TRUE(lv.setName("Factory"));
    EXPECT_EQ(lv.name(), "Factory");
    EXPECT_EQ(list.programCount, 16);
}

} // namespace
