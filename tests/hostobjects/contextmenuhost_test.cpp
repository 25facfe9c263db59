/*
 * Checks a context menu host that shows nothing and instead records each menu, its items and its
 * popup position for a test to inspect. The test builds menus through the interface a plug-in
 * would use, reads the records back, and fires an item's target by hand. It then clears the
 * records while old menus are still held, to show that those become inert.
 */
#include "tools/hostobjects/contextmenuhost.h"

#include <gtest/gtest.h>

#include "framework/base/implementsimpl.h"

namespace LYR3::Host {
namespace {

class Target : public QIM::ImplementsImpl<QIM::Detail::QueryInterfaceEnd<QIM::Detail::RefCounted>,
                                         QIM::Directly<IContextMenuTarget>> {
public:
    int32_t executeMenuItem(int32_t tag) override {
        executed.push_back(tag);
        return kResultOk;
    }
    std::vector<int32_t> executed;
};

HostContextMenuItem item(const char16_t* name, int32_t tag, int32_t flags = 0) {
    HostContextMenuItem i{};
    // The terminator is not copied, because i{} has already zeroed the name; stopping at 127 units
    // leaves room for it.
    for (size_t n = 0; n < 127 && name[n]; ++n)
        i.name[n] = name[n];
    i.tag = tag;
    i.flags = flags;
    return i;
}

TEST(RecordingContextMenuHost, RecordsEachMenuItsItemsAndWhereItPoppedUp) {
    auto host = RecordingContextMenuHost::make();
    auto* target = new Target;
    const ParamID id = 7;
    // Only the presence of a view is checked, through hadView, so the host's own pointer serves as
    // a non-null one.
    IHostContextMenu* first = host->createContextMenu(reinterpret_cast<IPlugView*>(host.get()), &id);
    const HostContextMenuItem a = item(u"Zoom 100%", 1, HostContextMenuItem::kIsChecked);
    const HostContextMenuItem b = item(u"", 0, HostContextMenuItem::kIsSeparator);
    EXPECT_EQ(first->addItem(&a, target), kResultOk);
    EXPECT_EQ(first->addItem(&b, nullptr), kResultOk);
    EXPECT_EQ(first->addItem(nullptr, target), kInvalidArgument);
    EXPECT_EQ(first->popup(12, -3), kResultOk);
    IHostContextMenu* second = host->createContextMenu(nullptr, nullptr);

    ASSERT_EQ(host->menus().size(), 2u);
    // This refers into the host's list, so it must not be used after clear() below empties that
    // list.
    const auto& m = host->menus()[0];
    EXPECT_TRUE(m.hadView);
    EXPECT_EQ(m.parameter, std::optional<ParamID>(7));
    ASSERT_EQ(m.items.size(), 2u);
    EXPECT_EQ(m.items[0].name, "Zoom 100%");
    EXPECT_EQ(m.items[0].flags, HostContextMenuItem::kIsChecked);
    EXPECT_EQ(m.items[1].flags, HostContextMenuItem::kIsSeparator);
    EXPECT_EQ(m.popups, 1);
    EXPECT_EQ(m.x, 12);
    EXPECT_EQ(m.y, -3);
    EXPECT_FALSE(host->menus()[1].hadView);
    EXPECT_FALSE(host->menus()[1].parameter.has_value());

    // The recorded target chooses the item afterwards, as a user would.
    m.items[0].target->executeMenuItem(m.items[0].tag);
    // Exactly one entry, tag 1, shows that recording and popping up the menu did not run the
    // target by themselves.
    EXPECT_EQ(target->executed, std::vector<int32_t>{1});

    // A menu kept past clear() records nowhere, not even into a newer menu.
    host->clear();
    // The new menu takes index 0, the place the first one had. A stale menu that still wrote by
    // index would add its item here, which the empty items list below rules out.
    IHostContextMenu* third = host->createContextMenu(nullptr, nullptr);
    EXPECT_EQ(first->addItem(&a, target), kInvalidArgument);
    EXPECT_EQ(first->popup(0, 0), kResultFalse);
    ASSERT_EQ(host->menus().size(), 1u);
    EXPECT_TRUE(host->menus()[0].items.empty());
    EXPECT_EQ(host->menus()[0].popups, 0);
    // createContextMenu gives the caller a reference to each menu, so all three are released here,
    // even those whose records were cleared.
    third->release();
    first->release();
    second->release();
    target->release();
}

} // namespace
} // namespace LYR3::Host
