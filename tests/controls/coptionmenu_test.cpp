/*
 * Drives option menus through their entries, keys, clicks and popups, and compares the shared log
 * with the exact order of notifications. A popup has two halves: opening it informs the menu
 * listeners and validates the commands, and the platform menu's answer then sets the value, runs
 * the command and calls the callback. Tests either answer the recorded platform menu later by hand
 * or preset optionMenuAnswer, which completes the popup inside the popup call. Without
 * makeOptionMenus on the platform frame no platform menu exists and nothing opens.
 */
#include "lyrgui/lib/controls/coptionmenu.h"

#include "tests/controls/controltestsupport.h"

namespace LYRGUI::TestPlatform {
namespace {

CCommandMenuItem::Desc titledDesc(const char* title)
{
    CCommandMenuItem::Desc desc;
    desc.title = title;
    return desc;
}

class OptionMenuTest : public ControlTest {
protected:
    // The menu gets tag 5, which is the number in the editor entries of the log. The frame holds
    // the menu, so the returned pointer is good only while the menu stays in the frame or
    // something else keeps a reference.
    COptionMenu* addMenu(std::initializer_list<const char*> titles, int32_t style = 0)
    {
        auto* menu = new COptionMenu(CRect(10, 10, 110, 30), &listener, 5, nullptr, nullptr, style);
        for (const char* title : titles)
            menu->addEntry(title);
        frame->addView(menu);
        return menu;
    }
};

// Logs the entry count of the menu it is given; for a result that is the menu holding the choice,
// so the count tells a sub-menu from the top one. Setting veto makes the result count as handled,
// and the menu then changes no value and runs no command.
class LoggingMenuListener : public IOptionMenuListener {
public:
    LoggingMenuListener(Log* log, std::string name) : log(log), name(std::move(name)) {}
    void onOptionMenuBeforePopup(COptionMenu* menu) override
    {
        log->push_back(name + ".before(" + std::to_string(menu->getNbEntries()) + ")");
    }
    void onOptionMenuAfterPopup(COptionMenu* menu) override
    {
        log->push_back(name + ".after(" + std::to_string(menu->getNbEntries()) + ")");
    }
    bool onOptionMenuResult(COptionMenu*, COptionMenu* selected, int32_t index) override
    {
        log->push_back(name + ".result(" + std::to_string(selected->getNbEntries()) + "," +
                       std::to_string(index) + ")");
        return veto;
    }
    bool veto{false};

private:
    Log* log;
    std::string name;
};

TEST_F(OptionMenuTest, entriesSeparatorsAndTheValueRange)
{
    // Only a title that is exactly "-" becomes a separator; the other two stay ordinary entries.
    auto* menu = addMenu({"-", "--", " -"});
    EXPECT_TRUE(menu->getEntry(0)->isSeparator());
    EXPECT_TRUE(menu->getEntry(0)->getTitle().empty());
    EXPECT_FALSE(menu->getEntry(1)->isSeparator());
    EXPECT_FALSE(menu->getEntry(2)->isSeparator());
    EXPECT_EQ(menu->getEntry(3), nullptr);
    EXPECT_EQ(menu->getEntry(-1), nullptr);
    EXPECT_EQ(menu->getMax(), 2.f);
    // The range follows the entries, 0 to count - 1, so setting it by hand has no effect.
    menu->setMax(10.f);
    menu->setMin(-3.f);
    EXPECT_EQ(menu->getMax(), 2.f);
    EXPECT_EQ(menu->getMin(), 0.f);

    // The order of the cases matters, because a value that rounds outside 0 to 2 leaves the index
    // of the case before. 2.6 rounds to 3 and keeps 2, while -0.6 rounds to -1 and keeps the 1 set
    // just before it. The huge values and NaN are refused likewise. -0.4 rounds to 0 and is taken
    // although entry 0 is a separator.
    const struct {
        float value;
        int32_t index;
    } cases[] = {{2.4f, 2}, {2.6f, 2}, {-0.4f, 0}, {1.f, 1}, {-0.6f, 1}, {1e30f, 1},
                 {-1e30f, 1}, {std::nanf(""), 1}};
    for (const auto& c : cases) {
        menu->setValue(c.value);
        EXPECT_EQ(menu->getCurrentIndex(true), c.index) << c.value;
        EXPECT_EQ(menu->getValue(), static_cast<float>(c.index)) << c.value;
    }
    menu->setValueNormalized(1.f);
    EXPECT_EQ(menu->getCurrentIndex(true), 2);
    EXPECT_EQ(menu->getValueNormalized(), 1.f);

    auto* item = menu->addEntry(new CMenuItem("first"), 0);
    EXPECT_EQ(menu->getEntry(0), item);
    // An index past the end appends.
    menu->addEntry(new CMenuItem("last"), 99);
    EXPECT_EQ(menu->getEntry(menu->getNbEntries() - 1)->getTitle().getString(), "last");
    EXPECT_TRUE(menu->removeEntry(0));
    // Three entries plus two less one leaves four, so 3 is the last valid index.
    EXPECT_FALSE(menu->removeEntry(4));
    EXPECT_FALSE(menu->setEntryChecked(9, true));
    EXPECT_FALSE(menu->isEntryChecked(-1));
    menu->setPrefixDigits(3);
    menu->setPrefixDigits(5);
    EXPECT_EQ(menu->getPrefixDigits(), 3);
    EXPECT_TRUE(menu->removeAllEntries());
    EXPECT_EQ(menu->getMax(), 0.f);
    // With minimum and maximum both 0 there is no range to divide by, and the answer is 0.
    EXPECT_EQ(menu->getValueNormalized(), 0.f);
}

TEST_F(OptionMenuTest, indicesWithAndWithoutSeparators)
{
    // Full indices are a 0, b 2 and c 5; without separators they are 0, 1 and 2.
    auto* menu = addMenu({"a", "-", "b", "-", "-", "c"});
    EXPECT_TRUE(menu->setCurrent(5));
    EXPECT_EQ(menu->getCurrentIndex(true), 5);
    EXPECT_EQ(menu->getCurrentIndex(false), 2);
    EXPECT_TRUE(menu->setCurrent(2, false));
    EXPECT_EQ(menu->getCurrentIndex(true), 5) << "counting back undoes the count";
    EXPECT_TRUE(menu->setCurrent(1, false));
    EXPECT_EQ(menu->getCurrentIndex(true), 2);
    EXPECT_FALSE(menu->setCurrent(1)) << "a separator cannot be current";
    EXPECT_FALSE(menu->setCurrent(6));
    EXPECT_EQ(menu->getCurrentIndex(true), 2);
    // An index counted without separators is not checked against the entries, unlike the full
    // index 6 above. Callers must therefore expect a null current entry even after a true answer.
    EXPECT_TRUE(menu->setCurrent(7, false)) << "no entry lies there, but the index is taken";
    EXPECT_EQ(menu->getCurrentEntry(), nullptr);
    EXPECT_EQ(menu->getValue(), 0.f) << "setCurrent leaves the value";
}

TEST_F(OptionMenuTest, multipleCheckStyleTogglesAndLeavesTheArrowKeys)
{
    auto* menu = addMenu({"a", "b", "c"}, COptionMenu::kMultipleCheckStyle);
    menu->setValue(1.f);
    EXPECT_TRUE(menu->isEntryChecked(1));
    // Setting the same value again is not a no-op in this style: each call flips the check mark of
    // that entry.
    menu->setValue(1.f);
    EXPECT_FALSE(menu->isEntryChecked(1));
    const auto event = key(menu, VirtualKey::Down);
    EXPECT_FALSE(event.isConsumed());
    EXPECT_EQ(menu->getValue(), 1.f);
    menu->checkOnlyEntry(2);
    EXPECT_FALSE(menu->isEntryChecked(0));
    EXPECT_TRUE(menu->isEntryChecked(2));
}

TEST_F(OptionMenuTest, arrowKeysSkipWhatCannotBeChosen)
{
    // Only "a" and "c" can be chosen: index 1 is disabled, 2 is a separator and 4 opens a
    // sub-menu, even though that one is empty.
    auto* menu = addMenu({"a", "b", "-", "c", "d"});
    menu->getEntry(1)->setEnabled(false);
    menu->getEntry(4)->setSubmenu(adoptNew<COptionMenu>());
    menu->setValue(3.f);
    auto event = key(menu, VirtualKey::Up);
    EXPECT_TRUE(event.isConsumed());
    EXPECT_EQ(menu->getValue(), 0.f);
    EXPECT_EQ(menu->getLastResult(), 0);
    // Up from 3 passes 2 and 1 and lands on 0. The edit opens at the listener first and closes
    // there last, with the editor's calls nested inside.
    EXPECT_EQ(log, (Log{"listener.begin", "editor.begin(5)", "listener.value(0)", "editor.end(5)",
                        "listener.end"}));
    log.clear();
    event = key(menu, VirtualKey::Up);
    // With nowhere to go the key is still consumed, but no edit is opened.
    EXPECT_TRUE(event.isConsumed());
    EXPECT_TRUE(log.empty());
    menu->setValue(3.f);
    event = key(menu, VirtualKey::Down);
    EXPECT_TRUE(event.isConsumed()) << "only a sub-menu below";
    EXPECT_EQ(menu->getValue(), 3.f);
    event = key(menu, VirtualKey::Down, EventType::KeyDown, ModifierKey::Shift);
    EXPECT_FALSE(event.isConsumed());
    EXPECT_TRUE(log.empty());

    auto* empty = addMenu({});
    event = key(empty, VirtualKey::Down);
    EXPECT_TRUE(event.isConsumed());
    EXPECT_EQ(empty->getValue(), 0.f);
}

TEST_F(OptionMenuTest, aPopupNeedsAFrameEntriesAndAPlatformMenu)
{
    // A menu outside a frame answers false. Inside one the answer is true even when nothing can
    // open, so true does not promise that the callback will run.
    COptionMenu loose;
    loose.addEntry("a");
    int calls = 0;
    EXPECT_FALSE(loose.popup([&](COptionMenu*) { ++calls; }));
    auto* empty = addMenu({});
    EXPECT_TRUE(empty->popup([&](COptionMenu*) { ++calls; }));
    auto* menu = addMenu({"a"});
    EXPECT_TRUE(menu->popup([&](COptionMenu*) { ++calls; })) << "no platform menu";
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(menu->isInPopup());
}

TEST_F(OptionMenuTest, resultHandlingRunsInOrderWithASubmenuChoice)
{
    platformFrame->makeOptionMenus = true;
    auto* menu = addMenu({"a", "b"});
    auto sub = adoptNew<COptionMenu>();
    sub->addEntry("x");
    auto* command = new CCommandMenuItem(titledDesc("y"));
    command->setActions([&](CCommandMenuItem*) { log.push_back("command"); },
                        [&](CCommandMenuItem*) { log.push_back("validate"); });
    sub->addEntry(command);
    menu->addEntry(sub, "more");
    LoggingMenuListener top(&log, "top");
    LoggingMenuListener inner(&log, "sub");
    menu->registerMenuListener(&top);
    sub->registerMenuListener(&inner);
    menu->setValue(1.f);
    log.clear();

    EXPECT_TRUE(menu->popup([&](COptionMenu* m) {
        log.push_back("callback(inPopup=" + std::to_string(m->isInPopup()) + ")");
    }));
    ASSERT_EQ(platformFrame->optionMenus.size(), 1u);
    auto& platformMenu = *platformFrame->optionMenus[0];
    // The platform menu lists sub-menu entries after their parent, indented by two spaces.
    EXPECT_EQ(platformMenu.entries, (std::vector<std::string>{"a", "b", "more", "  x", "  y"}));
    EXPECT_TRUE(menu->isInPopup()) << "the answer is still to come";
    EXPECT_EQ(log, (Log{"top.before(3)", "sub.before(2)", "validate"}));
    log.clear();

    // The choice is the second entry of the sub-menu. The command runs inside the edit of the top
    // menu, the after-popup calls go from the inner menu to the outer one, and the callback comes
    // last, while the menu still counts as open.
    ASSERT_TRUE(platformMenu.answer({sub.get(), 1}));
    EXPECT_EQ(log, (Log{"top.result(2,1)", "listener.begin", "editor.begin(5)", "listener.value(1)",
                        "command", "editor.end(5)", "listener.end", "sub.after(2)",
                        "top.after(3)", "callback(inPopup=1)"}));
    EXPECT_FALSE(menu->isInPopup());
    EXPECT_EQ(sub->getValue(), 1.f);
    EXPECT_EQ(menu->getValue(), 1.f) << "the top value stays";
    int32_t index = 0;
    EXPECT_EQ(menu->getLastResultMenu(index), sub.get());
    EXPECT_EQ(index, 1);

    log.clear();
    top.veto = true;
    platformFrame->optionMenuAnswer = PlatformOptionMenuResult{menu, 0};
    menu->popup([&](COptionMenu*) { log.push_back("callback"); });
    // A veto skips the edit and the value, but the after-popup calls and the callback still run.
    // Without it the value would have become 0.
    EXPECT_EQ(log, (Log{"top.before(3)", "sub.before(2)", "validate", "top.result(3,0)",
                        "sub.after(2)", "top.after(3)", "callback"}));
    EXPECT_EQ(menu->getValue(), 1.f) << "vetoed";
    EXPECT_EQ(menu->getLastResultMenu(index), nullptr);
    EXPECT_EQ(index, -1);

    log.clear();
    platformFrame->optionMenuAnswer = PlatformOptionMenuResult{nullptr, 0};
    // Both listeners are locals, while the menu lives on in the frame until the fixture is torn
    // down, so they have to be unregistered before the test returns.
    menu->unregisterMenuListener(&top);
    sub->unregisterMenuListener(&inner);
    menu->popup([&](COptionMenu*) { log.push_back("callback"); });
    EXPECT_EQ(log, (Log{"validate", "callback"})) << "nothing chosen";
}

TEST_F(OptionMenuTest, aCommandMayRemoveAndReleaseTheMenuWhileItsResultIsHandled)
{
    platformFrame->makeOptionMenus = true;
    auto* menu = addMenu({"a"});
    auto* command = new CCommandMenuItem(titledDesc("close"));
    command->setActions([&](CCommandMenuItem*) {
        // This drops the frame's reference in the middle of the result handling. The next line and
        // the callback still use the menu, so the popup has to hold a reference of its own until
        // the callback has returned. Emptying the menu also removes the entry whose action is
        // running.
        frame->removeView(menu);
        menu->removeAllEntries();
        log.push_back("removed");
    });
    menu->addEntry(command);
    platformFrame->optionMenuAnswer = PlatformOptionMenuResult{menu, 1};
    menu->popup([&](COptionMenu* m) { log.push_back("callback(" + std::to_string(m->getNbEntries()) + ")"); });
    // Removal closes the open edit while the frame can still hear it.
    EXPECT_EQ(log, (Log{"listener.begin", "editor.begin(5)", "listener.value(1)", "editor.end(5)",
                        "listener.end", "removed", "callback(0)"}));
}

TEST_F(OptionMenuTest, aClickOrReturnPopsUpAfterTheEvent)
{
    platformFrame->makeOptionMenus = true;
    auto* menu = addMenu({"a", "b"});
    auto event = makeMouseEvent(EventType::MouseDown, CPoint(20, 20), MouseButton::Right);
    send(event);
    ASSERT_EQ(platformFrame->optionMenus.size(), 1u);
    EXPECT_TRUE(platformFrame->optionMenus[0]->isPending());
    // The popup is still pending once the click has been delivered, and the value changes only
    // with this answer.
    platformFrame->optionMenus[0]->answer({menu, 1});
    EXPECT_EQ(menu->getValue(), 1.f);
    EXPECT_EQ(down(menu, 20, 20, CButtonState::kMiddle), kMouseEventNotHandled);
    // The frame hands key events to its focus view, so without this Return would not reach the
    // menu.
    frame->setFocusView(menu);
    auto keyEvent = makeKeyEvent(EventType::KeyDown, VirtualKey::Return);
    send(keyEvent);
    EXPECT_EQ(platformFrame->optionMenus.size(), 2u);
}

TEST_F(OptionMenuTest, aMenuPoppedUpAtAPointLeavesTheFrameAndGivesTheFocusBack)
{
    platformFrame->makeOptionMenus = true;
    auto* other = addMenu({"z"});
    frame->setFocusView(other);
    auto menu = adoptNew<COptionMenu>();
    EXPECT_FALSE(menu->popup(frame, CPoint(40, 50))) << "no entries";
    menu->addEntry("a");
    EXPECT_FALSE(menu->popup(nullptr, CPoint(40, 50)));
    // Popped up at a point, the menu adds itself to the frame with an empty rectangle there. It is
    // taken out again before the callback runs, which is why the callback logs 0 for attached.
    EXPECT_TRUE(menu->popup(frame, CPoint(40, 50), [&](COptionMenu* m) {
        log.push_back("callback(" + std::to_string(m->isAttached()) + ")");
    }));
    EXPECT_TRUE(menu->isAttached());
    EXPECT_EQ(menu->getViewRect(), CRect(40, 50, 40, 50));
    EXPECT_FALSE(menu->popup(frame, CPoint(1, 1))) << "already attached";
    platformFrame->optionMenus.back()->answer({menu.get(), 0});
    EXPECT_EQ(log.back(), "callback(0)");
    EXPECT_FALSE(menu->isAttached());
    EXPECT_EQ(frame->getFocusView(), other);
    // Only the test's own pointer is left, so the popup has returned each reference it took.
    EXPECT_EQ(menu->getReferenceCount(), 1);

    // The frame lets go of the menu while it is open.
    menu->popup(frame, CPoint(40, 50));
    frame->removeView(menu);
    // The late answer finds the menu already out of the frame and must not release it a second
    // time.
    platformFrame->optionMenus.back()->answer({nullptr, 0});
    EXPECT_EQ(menu->getReferenceCount(), 1);
}

TEST_F(OptionMenuTest, redundantSeparatorsGo)
{
    auto* menu = addMenu({"-", "A", "-", "-", "B", "-"});
    auto sub = adoptNew<COptionMenu>();
    sub->addEntry("-");
    sub->addEntry("x");
    menu->addEntry(sub, "S");
    menu->addEntry("C");
    menu->addEntry("-");
    // Separators go when they lead, trail or follow another one, leaving A, separator, B,
    // separator, S, C. With false the sub-menu keeps its own leading separator.
    menu->removeRedundantSeparators(false);
    ASSERT_EQ(menu->getNbEntries(), 6);
    EXPECT_EQ(menu->getEntry(0)->getTitle().getString(), "A");
    EXPECT_TRUE(menu->getEntry(1)->isSeparator());
    EXPECT_EQ(menu->getEntry(2)->getTitle().getString(), "B");
    EXPECT_TRUE(menu->getEntry(3)->isSeparator()) << "B, separator, S";
    EXPECT_EQ(menu->getEntry(5)->getTitle().getString(), "C");
    EXPECT_EQ(sub->getNbEntries(), 2);
    menu->removeRedundantSeparators(true);
    EXPECT_EQ(sub->getNbEntries(), 1);
    // A sub-menu cycle ends.
    sub->addEntry(menu, "cycle");
    menu->removeRedundantSeparators(true);
    // Breaks the cycle, since the two menus would otherwise keep each other alive after the test.
    sub->removeAllEntries();
}

TEST_F(OptionMenuTest, drawsTheCurrentTitleAndTheOpenBackgroundWhileInPopup)
{
    platformFrame->makeOptionMenus = true;
    auto back = plainBitmap("back", 100, 20);
    auto open = plainBitmap("open", 100, 20);
    auto* menu = new COptionMenu(CRect(10, 10, 110, 30), &listener, 5, back, open, 0);
    menu->addEntry("first");
    menu->addEntry("second");
    frame->addView(menu);
    menu->setValue(1.f);
    // A closed menu draws its normal background first and then the title of the current entry.
    auto calls = drawCalls(menu, {"drawBitmap", "drawString"});
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_NE(calls[0].find("back"), std::string::npos);
    EXPECT_EQ(calls[1].rfind("drawString(second", 0), 0u);
    menu->popup();
    calls = drawCalls(menu, {"drawBitmap"});
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NE(calls[0].find("open"), std::string::npos);
    EXPECT_FALSE(menu->isDirty());
    // An answer without a menu closes the popup with nothing chosen, so the copy is taken from a
    // closed menu.
    platformFrame->optionMenus[0]->answer({nullptr, 0});
    auto copy = SharedPointer<COptionMenu>::adopt(static_cast<COptionMenu*>(menu->clone()));
    EXPECT_EQ(copy->getNbEntries(), 2);
    // The clone has its own list but points to the same items, so a change to an item shows in
    // both menus.
    EXPECT_EQ(copy->getEntry(0), menu->getEntry(0)) << "the entries are shared";
    EXPECT_EQ(copy->getBackgroundWhenClick(), open.get());
}

} // namespace
} // namespace LYRGUI::TestPlatform
