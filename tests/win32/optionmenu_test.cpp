// The native option menu over stand-in menus: ids across sub-menus, separators,
// labels with prefix digits, column breaks, checks, icons, and tracking ended by
// keys a timer posts; then option menu controls read as menus and popped up.
#include <windows.h>

#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/controls/coptionmenu.h"
#include "lyrgui/lib/platform/win32/win32optionmenu.h"
#include "tests/win32/testframe.h"
#include "tests/win32/win32test.h"

namespace LYRGUI::Win32Test {
namespace {

using OptionMenuTest = Win32Test;

class StandInMenu : public IWin32MenuSource {
public:
    COptionMenu* getMenu() const override
    {
        // The address serves only as an identity to compare results with. There is no COptionMenu
        // behind it, so the pointer must never be dereferenced.
        return reinterpret_cast<COptionMenu*>(const_cast<StandInMenu*>(this));
    }
    int32_t getEntryCount() const override { return static_cast<int32_t>(entries.size()); }
    // An index out of range throws here rather than reading past the entries.
    Win32MenuEntry getEntry(int32_t index) const override { return entries.at(static_cast<size_t>(index)); }
    int32_t getStyle() const override { return style; }
    int32_t getPrefixDigits() const override { return prefixDigits; }
    int32_t getItemsPerColumn() const override { return itemsPerColumn; }
    int32_t getCurrentIndex() const override { return currentIndex; }
    CRect getFrameRect() const override { return rect; }

    StandInMenu& add(const char* title)
    {
        Win32MenuEntry e;
        e.title = title;
        entries.push_back(e);
        return *this;
    }
    StandInMenu& separator()
    {
        Win32MenuEntry e;
        e.separator = true;
        entries.push_back(e);
        return *this;
    }

    std::vector<Win32MenuEntry> entries;
    int32_t style{0};
    int32_t prefixDigits{0};
    int32_t itemsPerColumn{0};
    int32_t currentIndex{-1};
    CRect rect{10, 10, 60, 30};
};

COptionMenu* menuOf(const StandInMenu& m) { return m.getMenu(); }

struct Item {
    UINT id;
    UINT type;
    UINT state;
    HMENU subMenu;
    HBITMAP bitmap;
    std::wstring label;
};

// Reads by position, not by id. Everything starts zeroed, so an item that can't be read gives
// zeros and an empty label, and labels are cut at 127 characters.
Item readItem(HMENU menu, int position)
{
    MENUITEMINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STATE | MIIM_SUBMENU | MIIM_BITMAP;
    GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info);
    wchar_t text[128] = {};
    GetMenuStringW(menu, static_cast<UINT>(position), text, 128, MF_BYPOSITION);
    return Item{info.wID, info.fType, info.fState, info.hSubMenu, info.hbmpItem, text};
}

TEST_F(OptionMenuTest, IdsRunAcrossSubMenusDepthFirstAndSeparatorsTakeTheirOwn)
{
    TestFrame t;
    StandInMenu sub;
    sub.add("s1").add("s2");
    StandInMenu top;
    top.add("a").separator().add("c");
    // The middle entry is turned from a separator into the sub-menu entry "b". The entry refers to
    // sub, a local that must live as long as top is used.
    top.entries[1].separator = false;
    top.entries[1].title = "b";
    top.entries[1].subMenu = &sub;
    StandInMenu withSeparator;
    withSeparator.add("x").separator().add("z");

    Win32OptionMenu menu(t.window());
    int32_t counter = 0;
    std::vector<Win32OptionMenu::Block> blocks;
    HMENU built = menu.buildMenu(top, counter, blocks);
    ASSERT_TRUE(built);
    // A menu takes ids for all its own entries before its sub-menus do: top has 0 to 2, sub 3 and
    // 4, and the counter is left at 5, the next free id.
    EXPECT_EQ(counter, 5);
    ASSERT_EQ(GetMenuItemCount(built), 3);
    EXPECT_EQ(readItem(built, 0).id, 0u);
    const Item b = readItem(built, 1);
    ASSERT_TRUE(b.subMenu);
    EXPECT_EQ(readItem(b.subMenu, 0).id, 3u);
    EXPECT_EQ(readItem(b.subMenu, 1).id, 4u);
    EXPECT_EQ(readItem(built, 2).id, 2u);
    MENUINFO info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIM_STYLE;
    GetMenuInfo(built, &info);
    // With this style check marks and bitmaps share one column.
    EXPECT_TRUE(info.dwStyle & MNS_CHECKORBMP);
    // DestroyMenu() frees the sub-menus along with the menu.
    DestroyMenu(built);

    const struct {
        int32_t id;
        const StandInMenu* menu;
        int32_t index;
    } lookups[] = {{0, &top, 0}, {2, &top, 2}, {3, &sub, 0}, {4, &sub, 1}, {5, nullptr, 0}, {-1, nullptr, 0}};
    // An id is found by its distance from its block's first one: 4 lies in the block of sub, which
    // starts at 3, so the index is 1. Ids outside every block, 5 and -1 here, give a null menu and
    // index 0.
    for (const auto& l : lookups) {
        const PlatformOptionMenuResult r = Win32OptionMenu::findEntry(blocks, l.id);
        EXPECT_EQ(r.menu, l.menu ? menuOf(*l.menu) : nullptr) << l.id;
        EXPECT_EQ(r.index, l.index) << l.id;
    }

    // buildMenu() goes on from the counter and blocks it is given, so a fresh menu needs both
    // reset.
    counter = 0;
    blocks.clear();
    built = menu.buildMenu(withSeparator, counter, blocks);
    EXPECT_EQ(readItem(built, 0).id, 0u);
    EXPECT_TRUE(readItem(built, 1).type & MFT_SEPARATOR);
    // The separator uses up id 1, which keeps ids in step with entry positions.
    EXPECT_EQ(readItem(built, 2).id, 2u);
    DestroyMenu(built);
}

TEST_F(OptionMenuTest, PrefixDigitsNumberTheLabels)
{
    TestFrame t;
    StandInMenu m;
    const char* titles[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"};
    for (const char* title : titles)
        m.add(title);
    // The number is padded to one digit fewer than prefixDigits, so 0 and 1 both give no number.
    // The width is a minimum: with 2 the tenth entry still reads "10 j", not cut to one digit.
    const struct {
        int32_t digits;
        const wchar_t* first;
        const wchar_t* tenth;
    } cases[] = {{0, L"a", L"j"}, {1, L"a", L"j"}, {2, L"1 a", L"10 j"}, {3, L"01 a", L"10 j"}, {4, L"001 a", L"010 j"}};
    Win32OptionMenu menu(t.window());
    for (const auto& c : cases) {
        m.prefixDigits = c.digits;
        int32_t counter = 0;
        std::vector<Win32OptionMenu::Block> blocks;
        HMENU built = menu.buildMenu(m, counter, blocks);
        EXPECT_EQ(readItem(built, 0).label, c.first) << c.digits;
        EXPECT_EQ(readItem(built, 9).label, c.tenth) << c.digits;
        DestroyMenu(built);
    }
    // The number passed counts from one and is padded to two digits, and the UTF-8 title becomes
    // UTF-16.
    EXPECT_EQ(Win32OptionMenu::entryLabel("\xc3\xa9t\xc3\xa9", 3, 7), L"07 \u00e9t\u00e9");
}

TEST_F(OptionMenuTest, ColumnsBreakEveryItemsPerColumnUpToOneHundredFiftyNineEntries)
{
    TestFrame t;
    Win32OptionMenu menu(t.window());
    // A break sits on the first item of each new column: ten entries at 4 per column break at 4
    // and 8. From 160 entries on the test expects no breaks, although 40 per column is still set;
    // the breaks for 159 are given in the loop below.
    for (const auto& [entries, breaks] :
         {std::pair{10, std::vector<int>{4, 8}}, {159, std::vector<int>{}}, {160, std::vector<int>{}}}) {
        StandInMenu m;
        m.itemsPerColumn = entries == 10 ? 4 : 40;
        for (int i = 0; i < entries; ++i)
            m.add("e");
        int32_t counter = 0;
        std::vector<Win32OptionMenu::Block> blocks;
        HMENU built = menu.buildMenu(m, counter, blocks);
        std::vector<int> found;
        for (int i = 0; i < entries; ++i)
            if (readItem(built, i).type & MFT_MENUBARBREAK)
                found.push_back(i);
        if (entries == 159)
            EXPECT_EQ(found, (std::vector<int>{40, 80, 120})) << entries;
        else
            EXPECT_EQ(found, breaks) << entries;
        DestroyMenu(built);
    }
}

TEST_F(OptionMenuTest, ChecksGreyedTitlesAndIcons)
{
    TestFrame t;
    StandInMenu m;
    m.add("plain").add("off").add("title").add("checked").add("icon");
    m.entries[1].enabled = false;
    m.entries[2].sectionTitle = true;
    m.entries[3].checked = true;
    m.entries[4].icon = factory().createBitmapWithSize(CPoint(8, 8));
    Win32OptionMenu menu(t.window());

    // Entry 3 carries the checked flag in every case. Without a style nothing is checked;
    // kCheckStyle goes by the current index and ignores the flag; kMultipleCheckStyle goes by the
    // flag and wins when both are set.
    const struct {
        int32_t style;
        int32_t current;
        std::vector<int> checked;
    } cases[] = {
        {0, 0, {}},
        {IWin32MenuSource::kCheckStyle, 0, {0}},
        {IWin32MenuSource::kCheckStyle, 4, {4}},
        {IWin32MenuSource::kMultipleCheckStyle, 0, {3}},
        {IWin32MenuSource::kMultipleCheckStyle | IWin32MenuSource::kCheckStyle, 0, {3}},
    };
    for (const auto& c : cases) {
        m.style = c.style;
        m.currentIndex = c.current;
        int32_t counter = 0;
        std::vector<Win32OptionMenu::Block> blocks;
        HMENU built = menu.buildMenu(m, counter, blocks);
        std::vector<int> checked;
        for (int i = 0; i < 5; ++i)
            if (readItem(built, i).state & MFS_CHECKED)
                checked.push_back(i);
        EXPECT_EQ(checked, c.checked) << c.style;
        EXPECT_FALSE(readItem(built, 0).state & MFS_GRAYED);
        EXPECT_TRUE(readItem(built, 1).state & MFS_GRAYED);
        EXPECT_TRUE(GetMenuState(built, 2, MF_BYPOSITION) & MF_DISABLED);
        EXPECT_TRUE(readItem(built, 4).bitmap);
        EXPECT_FALSE(readItem(built, 0).bitmap);
        DestroyMenu(built);
    }
    // DestroyMenu() does not free item bitmaps, so the Win32OptionMenu keeps them beyond the menus
    // they were made for.
    EXPECT_EQ(menu.getItemBitmapCount(), 5u) << "one per build, freed by the pop-up";
}

// Posts the keys to the owner, one per timer tick, while the menu's loop runs.
struct KeyScript {
    // A timer callback gets no pointer to data of its own, so the script is static. Both keys and
    // owner must be set before the timer starts.
    static std::vector<WPARAM>& keys()
    {
        static std::vector<WPARAM> k;
        return k;
    }
    static HWND& owner()
    {
        static HWND w = nullptr;
        return w;
    }
    static void CALLBACK tick(HWND, UINT, UINT_PTR id, DWORD)
    {
        // With the script used up, the timer ends itself.
        if (keys().empty()) {
            KillTimer(nullptr, id);
            return;
        }
        const WPARAM key = keys().front();
        keys().erase(keys().begin());
        PostMessageW(owner(), WM_KEYDOWN, key, 1);
        // The bits of a real key-up: a repeat count of 1, the key down before and now being
        // released.
        PostMessageW(owner(), WM_KEYUP, key, 0xC0000001);
    }
};

PlatformOptionMenuResult track(HWND owner, const StandInMenu& m, std::vector<WPARAM> keys, int& calls)
{
    KeyScript::keys() = std::move(keys);
    KeyScript::owner() = owner;
    // Started before popup(), which doesn't return until the menu has closed.
    const UINT_PTR timer = SetTimer(nullptr, 0, 150, &KeyScript::tick);
    // Neither value is one a finished menu reports: nothing chosen is a null menu with index 0. A
    // callback that never ran therefore shows up in the result.
    PlatformOptionMenuResult result{reinterpret_cast<COptionMenu*>(1), -1};
    Win32OptionMenu menu(owner);
    menu.popup(&m, [&](COptionMenu* optionMenu, PlatformOptionMenuResult r) {
        ++calls;
        EXPECT_EQ(optionMenu, m.getMenu());
        result = r;
    });
    // The menu may close with keys still unposted. Without this the timer would go on into the
    // next test.
    KillTimer(nullptr, timer);
    EXPECT_EQ(menu.getItemBitmapCount(), 0u);
    return result;
}

TEST_F(OptionMenuTest, EscapeEndsTheMenuWithNothingChosen)
{
    TestFrame t;
    StandInMenu m;
    m.add("a").separator().add("c");
    int calls = 0;
    // One Escape is enough to close this menu; a second left over is dropped with the timer.
    const PlatformOptionMenuResult r = track(t.window(), m, {VK_ESCAPE, VK_ESCAPE}, calls);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(r.menu, nullptr);
    EXPECT_EQ(r.index, 0);
}

TEST_F(OptionMenuTest, DownDownReturnChoosesTheEntryAfterTheSeparator)
{
    TestFrame t;
    StandInMenu m;
    m.add("a").separator().add("c");
    int calls = 0;
    // The first Down selects "a" and the second steps over the separator to "c". The index is
    // still 2, because separators count as entries.
    const PlatformOptionMenuResult r = track(t.window(), m, {VK_DOWN, VK_DOWN, VK_RETURN}, calls);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(r.menu, m.getMenu());
    EXPECT_EQ(r.index, 2);
}

TEST_F(OptionMenuTest, MissingArgumentsAreReportedAndShowNothing)
{
    TestFrame t;
    auto menu = t.frame().createPlatformOptionMenu();
    ASSERT_TRUE(menu);
    menu->popup(static_cast<COptionMenu*>(nullptr), [](COptionMenu*, PlatformOptionMenuResult) { FAIL(); });
    // The failed condition is recorded as text, and popup() returns without calling the callback,
    // which would fail the test.
    EXPECT_EQ(takeAssertions(), std::vector<std::string>{"optionMenu && callback"});
}

// An option menu control read as a source: its entries, flags and sub-menus in the
// order the ids are given.
TEST_F(OptionMenuTest, AnOptionMenuControlBuildsItsEntriesAndSubMenus)
{
    TestFrame t;
    auto sub = adoptNew<COptionMenu>();
    sub->addEntry("s1");
    sub->addEntry("s2");
    auto top = adoptNew<COptionMenu>(CRect(10, 10, 60, 30), nullptr, 0, nullptr, nullptr,
                                     COptionMenu::kCheckStyle);
    top->addEntry("a");
    top->addEntry(sub, "b");
    top->addSeparator();
    top->addEntry("d", -1, CMenuItem::kDisabled);
    top->setPrefixDigits(3);
    // Index 3 is "d", as the separator counts. It is disabled as well, so the item must show both
    // states.
    top->setCurrent(3);

    const auto source = Win32OptionMenu::makeSource(top);
    ASSERT_TRUE(source);
    Win32OptionMenu menu(t.window());
    int32_t counter = 0;
    std::vector<Win32OptionMenu::Block> blocks;
    HMENU built = menu.buildMenu(*source, counter, blocks);
    ASSERT_TRUE(built);
    // Four entries in top, the separator included, then two in sub, which get ids 4 and 5.
    EXPECT_EQ(counter, 6);
    ASSERT_EQ(GetMenuItemCount(built), 4);
    const Item b = readItem(built, 1);
    ASSERT_TRUE(b.subMenu);
    EXPECT_EQ(b.label, L"02 b");
    EXPECT_EQ(readItem(b.subMenu, 0).id, 4u);
    // Prefix digits belong to one menu: top numbers its entries, while sub, which has none set,
    // shows the bare title.
    EXPECT_EQ(readItem(b.subMenu, 1).label, L"s2");
    EXPECT_TRUE(readItem(built, 2).type & MFT_SEPARATOR);
    const Item d = readItem(built, 3);
    EXPECT_EQ(d.id, 3u);
    EXPECT_EQ(d.label, L"04 d");
    EXPECT_TRUE(d.state & MFS_GRAYED);
    EXPECT_TRUE(d.state & MFS_CHECKED);
    EXPECT_FALSE(readItem(built, 0).state & MFS_CHECKED);
    DestroyMenu(built);

    // A timer in the menu's loop may change the tree: the choice is looked up in the
    // tree that was shown, whose menus the source holds.
    COptionMenu* const subMenu = sub.get();
    sub = nullptr;
    top->removeAllEntries();
    const PlatformOptionMenuResult inSub = Win32OptionMenu::findEntry(blocks, 5);
    EXPECT_EQ(inSub.menu, subMenu);
    EXPECT_EQ(inSub.index, 1);
    EXPECT_EQ(inSub.menu->getNbEntries(), 2);
    EXPECT_EQ(Win32OptionMenu::findEntry(blocks, 3).menu, top.get());
}

TEST_F(OptionMenuTest, AMenuThatHoldsItselfIsCutSixteenDeep)
{
    TestFrame t;
    auto loop = adoptNew<COptionMenu>();
    loop->addEntry(loop, "again");
    const auto source = Win32OptionMenu::makeSource(loop);
    ASSERT_TRUE(source);
    Win32OptionMenu menu(t.window());
    int32_t counter = 0;
    std::vector<Win32OptionMenu::Block> blocks;
    HMENU built = menu.buildMenu(*source, counter, blocks);
    int depth = 0;
    for (HMENU m = built; m; m = readItem(m, 0).subMenu)
        ++depth;
    // The top menu and sixteen levels below it. Each level has a single entry, so the counter
    // reaches 17 as well.
    EXPECT_EQ(depth, 17);
    EXPECT_EQ(counter, 17);
    DestroyMenu(built);
    // The entry holds its own menu: break the cycle.
    loop->removeAllEntries();
}

// The control pops up through its frame's native menu and takes the choice.
TEST_F(OptionMenuTest, AControlsPopupTakesTheEntryChosenInTheNativeMenu)
{
    auto* frame = new CFrame(CRect(0, 0, 200, 100), nullptr);
    ASSERT_TRUE(frame->open(GetDesktopWindow()));
    auto* control = new COptionMenu(CRect(10, 10, 90, 30), nullptr, 0);
    control->addEntry("a");
    control->addEntry("b");
    control->addSeparator();
    control->addEntry("d");
    frame->addView(control);
    auto* platform = dynamic_cast<Win32Frame*>(frame->getPlatformFrame());
    ASSERT_TRUE(platform);

    // Down moves to "a", then "b", then past the separator to "d", at index 3.
    KeyScript::keys() = {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN};
    KeyScript::owner() = platform->getHWND();
    const UINT_PTR timer = SetTimer(nullptr, 0, 150, &KeyScript::tick);
    int calls = 0;
    EXPECT_TRUE(control->popup([&](COptionMenu* m) {
        ++calls;
        EXPECT_EQ(m, control);
    }));
    KillTimer(nullptr, timer);
    // popup() is over when it returns, so the callback must already have run, and only once.
    EXPECT_EQ(calls, 1);
    // Starts at a value no entry has, so the check below shows that getLastResultMenu() wrote it.
    int32_t index = -1;
    EXPECT_EQ(control->getLastResultMenu(index), control);
    EXPECT_EQ(index, 3);
    EXPECT_EQ(control->getCurrentIndex(true), 3);
    frame->close();
}

} // namespace
} // namespace LYRGUI::Win32Test
