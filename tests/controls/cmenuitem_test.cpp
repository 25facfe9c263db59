/*
 * Checks plain and command menu items: how flags add up, how key text and virtual key displace
 * each other, who holds a reference to what, and in which order an item's function and its target
 * run. Reference counts are compared as exact numbers, so each local smart pointer in a test is
 * part of the expected count. The target and the functions write to one shared log, which makes
 * their order comparable.
 */
#include "lyrgui/lib/controls/cmenuitem.h"

#include "lyrgui/lib/controls/coptionmenu.h"
#include "tests/controls/controltestsupport.h"

namespace LYRGUI::TestPlatform {
namespace {

using MenuItemTest = ControlTest;

// Leaves everything but the title at its default, so an item made from it has no target and no
// functions.
CCommandMenuItem::Desc titledDesc(const char* title)
{
    CCommandMenuItem::Desc desc;
    desc.title = title;
    return desc;
}

TEST_F(MenuItemTest, flagsAndShortcutsFollowTheirSetters)
{
    auto item = adoptNew<CMenuItem>("Open");
    EXPECT_EQ(item->getTag(), -1);
    EXPECT_EQ(item->getFlags(), 0);
    EXPECT_TRUE(item->isEnabled());
    EXPECT_FALSE(item->getSubmenu() || item->getIcon());

    struct Case {
        void (CMenuItem::*set)(bool);
        bool state;
        int32_t flags;
    };
    // The cases run in order on one item, so each expected value carries the bits set before it.
    // With all four flags set the result is 0xF, and enabling the item again clears the disabled
    // bit alone.
    const Case cases[] = {
        {&CMenuItem::setChecked, true, CMenuItem::kChecked},
        {&CMenuItem::setTitleFlag, true, CMenuItem::kChecked | CMenuItem::kTitle},
        {&CMenuItem::setEnabled, false, CMenuItem::kChecked | CMenuItem::kTitle | CMenuItem::kDisabled},
        {&CMenuItem::setSeparatorFlag, true, 0xF},
        {&CMenuItem::setEnabled, true, CMenuItem::kChecked | CMenuItem::kTitle | CMenuItem::kSeparator},
        {&CMenuItem::setChecked, false, CMenuItem::kTitle | CMenuItem::kSeparator},
    };
    for (const Case& c : cases) {
        (item.get()->*c.set)(c.state);
        EXPECT_EQ(item->getFlags(), c.flags);
    }

    struct KeyCase {
        int32_t virtualKey;
        bool checked; // setVirtualKey, else setVirtualKeyCode
        int32_t stored;
        int32_t answered;
    };
    // setVirtualKey() stores 0 for 58, while setVirtualKeyCode() stores any number as it is.
    // getVirtualKey() answers 0 for a stored number outside the known keys, so 58, 1000 and -3 are
    // kept but not reported as keys.
    const KeyCase keys[] = {{4, true, 4, 4}, {57, true, 57, 57}, {58, true, 0, 0},
                            {58, false, 58, 0}, {1000, false, 1000, 0}, {-3, false, -3, 0}};
    for (const KeyCase& k : keys) {
        // Starts each case with a key text and modifier 1, so that the emptied text and modifier 5
        // can only come from the call under test.
        item->setKeyCode("x", 1);
        if (k.checked)
            item->setVirtualKey(k.virtualKey, 5);
        else
            item->setVirtualKeyCode(k.virtualKey, 5);
        EXPECT_EQ(item->getVirtualKeyCode(), k.stored) << k.virtualKey;
        EXPECT_EQ(item->getVirtualKey(), k.answered) << k.virtualKey;
        EXPECT_TRUE(item->getKeyCode().empty());
        EXPECT_EQ(item->getKeyModifiers(), 5);
    }
    item->setKeyCode("s", 2);
    EXPECT_EQ(item->getVirtualKeyCode(), 0) << "a key text clears the virtual key";
    EXPECT_EQ(item->getKeyCode().getString(), "s");
}

TEST_F(MenuItemTest, aCopyTakesTheVirtualKeyOrTheKeyTextAndSharesTheSubmenu)
{
    auto submenu = adoptNew<COptionMenu>();
    auto icon = plainBitmap("icon", 8, 8);
    auto item = adoptNew<CMenuItem>("Sub", submenu.get(), icon.get());
    // One reference is the local pointer's, the other the item's.
    EXPECT_EQ(submenu->getReferenceCount(), 2);
    item->setSubmenu(submenu);
    EXPECT_EQ(submenu->getReferenceCount(), 2) << "the same sub-menu again changes no count";
    item->setKeyCode("k", 3);
    // The later call wins: the virtual key replaces the text and modifiers set just before, and
    // the copy must show 11 and 4 only.
    item->setVirtualKey(11, 4);
    item->setTag(9);
    item->setChecked(true);
    {
        // Lives in its own block so that its destructor runs before the count is read again: 3
        // while it exists, 2 afterwards.
        CMenuItem copy(*item);
        EXPECT_EQ(copy.getSubmenu(), submenu.get());
        EXPECT_EQ(submenu->getReferenceCount(), 3);
        EXPECT_EQ(copy.getIcon(), icon.get());
        EXPECT_EQ(copy.getVirtualKeyCode(), 11);
        EXPECT_EQ(copy.getKeyModifiers(), 4);
        EXPECT_TRUE(copy.getKeyCode().empty());
        EXPECT_EQ(copy.getTag(), 9);
        EXPECT_TRUE(copy.isChecked());
        EXPECT_EQ(copy.clone(), nullptr);
    }
    EXPECT_EQ(submenu->getReferenceCount(), 2);
    // The reverse order: now the text displaces the virtual key, and the next copy takes the text.
    item->setKeyCode("q", 6);
    CMenuItem copy(*item);
    EXPECT_EQ(copy.getKeyCode().getString(), "q");
    EXPECT_EQ(copy.getKeyModifiers(), 6);
    EXPECT_EQ(copy.getVirtualKeyCode(), 0);
    item->setSubmenu(nullptr);
    // The item let go, but the second copy still holds the sub-menu beside the local pointer.
    EXPECT_EQ(submenu->getReferenceCount(), 2);
}

class LoggingTarget : public IMenuCommandTarget, public PlainReferenceCounted {
public:
    // The log is borrowed, not owned, and must outlive the target.
    explicit LoggingTarget(Log* log) : log(log) {}
    bool validateCommandMenuItem(CCommandMenuItem* item) override
    {
        log->push_back("target.validate(" + item->getCommandName().getString() + ")");
        return true;
    }
    bool onCommandMenuItemSelected(CCommandMenuItem* item) override
    {
        log->push_back("target.selected(" + item->getCommandName().getString() + ")");
        return true;
    }
    Log* log;
};

TEST_F(MenuItemTest, aCommandItemRunsItsFunctionBeforeItsTarget)
{
    auto target = adoptNew<LoggingTarget>(&log);
    // Filled by position. The getters below give back category, name, key text, the checked flag
    // and, from the last place, the tag 12.
    CCommandMenuItem::Desc desc{"Zoom 200%", "Zoom", "200", "z", target, nullptr, 4, CMenuItem::kChecked, 12};
    auto item = adoptNew<CCommandMenuItem>(desc);
    EXPECT_EQ(target->getReferenceCount(), 3) << "the caller, the description and the item";
    EXPECT_EQ(item->getTag(), 12);
    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(item->getKeyCode().getString(), "z");
    EXPECT_TRUE(item->isCommandCategory("Zoom"));
    EXPECT_FALSE(item->isCommandCategory("zoom"));
    EXPECT_TRUE(item->isCommandName("200"));

    // Without functions the target alone is called. Once they are set, each call runs the function
    // first and then the target, which gives two log entries before setActions() and four after
    // it.
    item->validate();
    item->execute();
    item->setActions([&](CCommandMenuItem*) { log.push_back("command"); },
                     [&](CCommandMenuItem*) { log.push_back("validate"); });
    item->validate();
    item->execute();
    EXPECT_EQ(log, (Log{"target.validate(200)", "target.selected(200)", "validate",
                        "target.validate(200)", "command", "target.selected(200)"}));

    log.clear();
    // The copy takes the functions as well as a fourth reference to the target. With its own
    // target removed, execute() still runs the command function.
    auto copy = adoptNew<CCommandMenuItem>(*item);
    EXPECT_EQ(target->getReferenceCount(), 4);
    copy->setCommandTarget(nullptr);
    EXPECT_EQ(target->getReferenceCount(), 3);
    copy->execute();
    EXPECT_EQ(log, (Log{"command"}));

    // Moving passes the description's reference on instead of adding one, so the count stays at 3.
    // The description is not read again after this.
    auto moved = adoptNew<CCommandMenuItem>(std::move(desc));
    EXPECT_EQ(target->getReferenceCount(), 3) << "the description's reference moved over";
    auto empty = adoptNew<CCommandMenuItem>(titledDesc("Plain"));
    log.clear();
    empty->execute();
    empty->validate();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(empty->getTag(), -1);
}

} // namespace
} // namespace LYRGUI::TestPlatform
