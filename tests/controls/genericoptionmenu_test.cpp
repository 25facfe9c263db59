/*
 * Opens option menus drawn by the library itself inside the frame and checks their size and place,
 * the choosing by mouse and keyboard, sub-menus and closing. The fixture installs a factory, so
 * popup() on an attached menu builds such a pop-up as the frame's modal view, with one child
 * container per open level and a browser in each. A listener logs results under menu names.
 * Opening, closing and reporting a choice run on animation time, so the tests move the platform's
 * clock forward before they look at the outcome.
 */
#include "lyrgui/lib/platform/common/genericoptionmenu.h"

#include "lyrgui/lib/controls/cdatabrowser.h"
#include "lyrgui/lib/controls/coptionmenu.h"
#include "lyrgui/lib/cscrollview.h"
#include "tests/controls/controltestsupport.h"

namespace LYRGUI::TestPlatform {
namespace {

// Logs "result(menu,index)" with the name of the menu chosen in.
class ResultListener : public IOptionMenuListener {
public:
    explicit ResultListener(Log* log) : log(log) {}
    bool onOptionMenuResult(COptionMenu*, COptionMenu* selectedMenu, int32_t index) override
    {
        log->push_back("result(" + names[selectedMenu] + "," + std::to_string(index) + ")");
        return false;
    }
    void onOptionMenuAfterPopup(COptionMenu* menu) override
    {
        // count() comes first because operator[] would add an empty name for a menu that has none.
        if (names.count(menu) && names[menu] == "top")
            log->push_back("closed");
    }
    Log* log;
    std::map<COptionMenu*, std::string> names;
};

// The default theme: the system font of 12 gives rows 20 high, a text inset of
// 19.2 and titles 6 wide per character.
class GenericOptionMenuTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        // The standard fonts exist from the library's start on.
        theme = GenericOptionMenuTheme();
        // The lambda reads initialButton and theme when a menu pops up, not here, so a test may
        // still change them before it calls popup().
        platformFrame->optionMenuFactory = [this] {
            return SharedPointer<IPlatformOptionMenu>(
                adoptNew<GenericOptionMenu>(frame, initialButton, theme));
        };
    }

    COptionMenu* addMenu(const CRect& size, std::vector<const char*> titles, int32_t style = 0)
    {
        auto* menu = new COptionMenu(size, &listener, 5, nullptr, nullptr, style);
        for (const char* title : titles)
            menu->addEntry(title);
        results.names[menu] = "top";
        // Only the top menu is registered. Sub-menus just get a name, and their results reach this
        // listener through the top menu.
        menu->registerMenuListener(&results);
        frame->addView(menu);
        return menu;
    }
    // The pop-up is the frame's modal view while it is open, so null means that no menu is showing
    // or that its closing fade is over.
    CViewContainer* layer() const
    {
        return frame->getModalView() ? frame->getModalView()->asViewContainer() : nullptr;
    }
    // Child 0 is the top menu and child 1 its open sub-menu. Null when that level is not open, so
    // a test can also check that it has gone.
    CViewContainer* level(uint32_t index) const
    {
        CViewContainer* l = layer();
        return l && index < l->getNbViews() ? l->getView(index)->asViewContainer() : nullptr;
    }
    CDataBrowser* browserOf(uint32_t index) const
    {
        CViewContainer* container = level(index);
        return container ? dynamic_cast<CDataBrowser*>(container->getView(0)) : nullptr;
    }
    void press(VirtualKey virt)
    {
        auto event = makeKeyEvent(EventType::KeyDown, virt);
        send(event);
    }
    void mouse(EventType type, const CPoint& where, uint32_t buttons = MouseButton::Left)
    {
        auto event = makeMouseEvent(type, where, buttons);
        // Set before the event is sent, so that code asking the platform for the mouse while it
        // handles the event gets the same point.
        platformFrame->mousePosition = where;
        send(event);
    }

    // Past the closing fade: it starts at the next animation tick.
    void settle() { platform().advance(300); }

    GenericOptionMenuTheme theme;
    int32_t initialButton{0};
    // The log belongs to the base fixture, so it exists before its address is taken here.
    ResultListener results{&log};
};

TEST(GenericOptionMenuButton, isTheLeftOrRightButtonHeldAloneElseNone)
{
    // Modifier and double-click bits do not count, but a second mouse button does: left with shift
    // is still left, left with middle is none.
    const struct {
        int32_t held;
        int32_t button;
    } cases[] = {
        {0, 0},
        {CButtonState::kLeft, CButtonState::kLeft},
        {CButtonState::kRight, CButtonState::kRight},
        {CButtonState::kLeft | CButtonState::kRight, 0},
        {CButtonState::kMiddle, 0},
        {CButtonState::kLeft | CButtonState::kMiddle, 0},
        {CButtonState::kRight | CButtonState::kFifth, 0},
        {CButtonState::kFourth, 0},
        {CButtonState::kLeft | CButtonState::kShift | CButtonState::kControl | CButtonState::kAlt,
         CButtonState::kLeft},
        {CButtonState::kRight | CButtonState::kDoubleClick, CButtonState::kRight},
        {CButtonState::kShift, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GenericOptionMenu::initialButtonFor(CButtonState(c.held)), c.button) << c.held;
}

TEST_F(GenericOptionMenuTest, aLevelIsSizedByTheDefaultTheme)
{
    auto* menu = addMenu(CRect(20, 20, 80, 40), {"Alpha", "Beta", "Gamma"});
    ASSERT_TRUE(menu->popup());
    ASSERT_NE(layer(), nullptr);
    // The layer covers the whole frame, which is how clicks beside the menu reach it.
    EXPECT_EQ(layer()->getViewRect(), CRect(0, 0, 200, 200));
    // 38.4 + 30 wide from the control's bottom, three rows of 20, whole pixels and border.
    EXPECT_EQ(level(0)->getViewRect(), CRect(20, 40, 91, 102));
    CDataBrowser* browser = browserOf(0);
    ASSERT_NE(browser, nullptr);
    // Two insets of 19.2 and five characters of 6 make 68.4, rounded up to 69, and three rows make
    // 60. The border of 1 on each side gives the level its 71 x 62.
    EXPECT_EQ(browser->getViewRect(), CRect(1, 1, 70, 61));
    EXPECT_EQ(browser->getDelegate()->rowHeight(browser), 20.);
    EXPECT_EQ(frame->getFocusView(), browser);
    // Focus drawing is off while the menu is open; the test with the held button checks that it
    // comes back.
    EXPECT_FALSE(frame->focusDrawingEnabled());
    // It fades in over half the fade time.
    EXPECT_EQ(level(0)->getAlpha(), 0.f);
    platform().advance(200);
    EXPECT_EQ(level(0)->getAlpha(), 1.f);
}

TEST_F(GenericOptionMenuTest, levelsKeepInsideTheFrameWithTheMargins)
{
    struct Case {
        CRect control;
        int32_t style;
        float value;
        int entries;
        CRect level;
    };
    const Case cases[] = {
        // Near the bottom: moved up to end 6 above the edge.
        {CRect(20, 170, 80, 190), 0, 0.f, 3, CRect(20, 134, 91, 196)},
        // Near the right edge.
        {CRect(150, 20, 190, 40), 0, 0.f, 3, CRect(125, 40, 196, 102)},
        // Pop-up style: the current entry lies over the control.
        {CRect(20, 100, 80, 120), COptionMenu::kPopupStyle, 3.f, 5, CRect(20, 40, 91, 142)},
        // Taller than the frame: limited to it less the margins.
        {CRect(20, 20, 80, 40), 0, 0.f, 20, CRect(20, 6, 91, 196)},
    };
    for (const Case& c : cases) {
        // Equal titles keep each level 71 wide, so the cases differ only in place and height.
        std::vector<const char*> titles(static_cast<std::size_t>(c.entries), "Alpha");
        auto* menu = addMenu(c.control, titles, c.style);
        // In the pop-up style case entry 3 lies three rows of 20 below the top, so the level
        // starts at 100 - 60 = 40 to bring that entry over the control.
        menu->setValue(c.value);
        ASSERT_TRUE(menu->popup());
        ASSERT_NE(level(0), nullptr);
        EXPECT_EQ(level(0)->getViewRect(), c.level) << fmt(c.control);
        press(VirtualKey::Escape);
        // The layer stays until the fade has run, so the time must pass before the menu is removed
        // for the next case.
        platform().advance(300);
        EXPECT_EQ(layer(), nullptr);
        frame->removeView(menu);
    }
}

TEST_F(GenericOptionMenuTest, theHeldButtonChoosesOnlyAfterTheReleaseDelay)
{
    initialButton = MouseButton::Left;
    // The current entry over the control: the level is moved down to the margin, its
    // rows start at 7.
    auto* menu = addMenu(CRect(20, 20, 80, 40), {"Alpha", "Beta", "Gamma"},
                         COptionMenu::kPopupStyle);
    menu->setValue(1.f);
    frame->setFocusDrawingEnabled(true);
    // Must be set before popup(), which highlights the row under this point.
    platformFrame->mousePosition = CPoint(30, 30);
    ASSERT_TRUE(menu->popup());
    EXPECT_FALSE(frame->focusDrawingEnabled());
    EXPECT_EQ(level(0)->getViewRect().top, 6.);
    // The row under the held button is highlighted at once.
    EXPECT_EQ(browserOf(0)->getSelectedRow(), 1);
    mouse(EventType::MouseUp, CPoint(30, 30));
    // These 300 ms would complete a closing fade if one had begun. They also take the menu past
    // its 200 ms delay, so the next release does choose.
    settle();
    EXPECT_NE(layer(), nullptr) << "a release within 200 ms keeps the menu";
    mouse(EventType::MouseUp, CPoint(30, 50));
    EXPECT_EQ(count("result(top,2)"), 0) << "the choice waits for the fade";
    settle();
    EXPECT_EQ(count("result(top,2)"), 1);
    EXPECT_EQ(menu->getValue(), 2.f);
    EXPECT_EQ(layer(), nullptr);
    EXPECT_TRUE(frame->focusDrawingEnabled()) << "given back";
    EXPECT_EQ(frame->getFocusView(), menu);
}

TEST_F(GenericOptionMenuTest, aReleaseOrClickOutsideClosesWithoutAChoice)
{
    initialButton = MouseButton::Left;
    auto* menu = addMenu(CRect(20, 20, 80, 40), {"Alpha", "Beta"});
    ASSERT_TRUE(menu->popup());
    // Lets the release delay pass, since an earlier release would keep the menu open.
    platform().advance(200);
    mouse(EventType::MouseUp, CPoint(150, 150));
    settle();
    EXPECT_EQ(layer(), nullptr);
    // Closing this way logs no result at all, not even one with index -1.
    EXPECT_EQ(log, Log{"closed"});
    log.clear();
    // With no button held at the start, a press outside closes the menu, not a release.
    initialButton = 0;
    ASSERT_TRUE(menu->popup());
    mouse(EventType::MouseDown, CPoint(150, 150));
    settle();
    EXPECT_EQ(layer(), nullptr);
    EXPECT_EQ(log, Log{"closed"});
}

TEST_F(GenericOptionMenuTest, arrowKeysSkipWhatCannotBeChosenAndStopAtTheEnds)
{
    auto* menu = addMenu(CRect(20, 20, 80, 40), {"Alpha", "-", "Beta"});
    menu->addEntry("Off", -1, CMenuItem::kDisabled);
    ASSERT_TRUE(menu->popup());
    CDataBrowser* browser = browserOf(0);
    // The rows are 0 Alpha, 1 separator, 2 Beta and 3 the disabled entry. Down first selects 0, Up
    // finds nothing above it, the next Down passes over 1, and the last one stays at 2 because 3
    // cannot be chosen.
    press(VirtualKey::Down);
    EXPECT_EQ(browser->getSelectedRow(), 0);
    press(VirtualKey::Up);
    EXPECT_EQ(browser->getSelectedRow(), 0);
    press(VirtualKey::Down);
    EXPECT_EQ(browser->getSelectedRow(), 2);
    press(VirtualKey::Down);
    EXPECT_EQ(browser->getSelectedRow(), 2);
    press(VirtualKey::Return);
    settle();
    // The index counts the separator, so Beta is 2.
    EXPECT_EQ(count("result(top,2)"), 1);
    EXPECT_EQ(menu->getValue(), 2.f);
}

TEST_F(GenericOptionMenuTest, subMenusOpenBesideTheirEntryFadeAndEscapeClosesAll)
{
    auto* menu = addMenu(CRect(20, 20, 80, 40), {"Alpha"});
    auto* sub = new COptionMenu();
    sub->addEntry("One");
    sub->addEntry("Two");
    results.names[sub] = "sub";
    menu->addEntry(sub, "More");
    // The parent menu holds its own reference by now, so the one from new is given up.
    sub->release();
    ASSERT_TRUE(menu->popup());
    platform().advance(200);
    press(VirtualKey::Down);
    press(VirtualKey::Down);
    press(VirtualKey::Right);
    ASSERT_NE(level(1), nullptr);
    // Beside the second row, as wide as its own titles.
    EXPECT_EQ(level(1)->getViewRect().left, level(0)->getViewRect().right - 1.);
    // The top level starts at 40; its border of 1 and one row of 20 put the second row at 61.
    EXPECT_EQ(level(1)->getViewRect().top, 61.);
    EXPECT_EQ(frame->getFocusView(), browserOf(1));
    // Left closes it with a fade of the whole fade time.
    press(VirtualKey::Left);
    // After 200 ms the level is still fading, and 60 ms more are enough to end it.
    platform().advance(200);
    EXPECT_NE(level(1), nullptr);
    platform().advance(60);
    EXPECT_EQ(level(1), nullptr);
    // Escape in a sub-menu ends the whole pop-up with no choice in the sub-menu.
    press(VirtualKey::Right);
    press(VirtualKey::Escape);
    settle();
    EXPECT_EQ(layer(), nullptr);
    EXPECT_EQ(count("result(sub,-1)"), 1);
}

TEST_F(GenericOptionMenuTest, hoveringAnotherEntryClosesAnOpenSubMenu)
{
    auto* menu = addMenu(CRect(20, 20, 80, 40), {"Alpha"});
    auto* sub = new COptionMenu();
    sub->addEntry("One");
    results.names[sub] = "sub";
    menu->addEntry(sub, "More");
    sub->release();
    ASSERT_TRUE(menu->popup());
    platform().advance(200);
    // Moves without a button. With rows from 41, y = 70 is the second row, which opens its
    // sub-menu, and y = 50 is the first.
    mouse(EventType::MouseMove, CPoint(30, 70), 0);
    ASSERT_NE(level(1), nullptr);
    EXPECT_EQ(browserOf(0)->getSelectedRow(), 1);
    mouse(EventType::MouseMove, CPoint(30, 50), 0);
    EXPECT_EQ(browserOf(0)->getSelectedRow(), 0);
    platform().advance(260);
    EXPECT_EQ(level(1), nullptr);
    // Choosing in a sub-menu reports its menu.
    mouse(EventType::MouseMove, CPoint(30, 70), 0);
    ASSERT_NE(browserOf(1), nullptr);
    platform().advance(200);
    // Read from the open level, so the click needs no fixed coordinates. Ten units in from its
    // corner is the first row, which spans 1 to 21.
    const CRect subRect = level(1)->getViewRect();
    mouse(EventType::MouseDown, subRect.getTopLeft() + CPoint(10, 10));
    mouse(EventType::MouseUp, subRect.getTopLeft() + CPoint(10, 10));
    settle();
    EXPECT_EQ(count("result(sub,0)"), 1);
}

TEST_F(GenericOptionMenuTest, closingTheFrameMidFadeLeavesNothingBehind)
{
    auto* menu = addMenu(CRect(20, 20, 80, 40), {"Alpha", "Beta"});
    ASSERT_TRUE(menu->popup());
    press(VirtualKey::Down);
    press(VirtualKey::Return);
    // Return has chosen, but the result waits for the closing fade, which is still running at 100
    // ms.
    platform().advance(100);
    frame->close();
    // The closed frame must not be used again, so the fixture's pointer is cleared.
    frame = nullptr;
    // Runs the clock past the end of the fade. A timer or animation left behind would fire now on
    // views that are gone, and the waiting choice must not be reported either.
    platform().advance(500);
    EXPECT_EQ(count("result(top,0)"), 0);
}

} // namespace
} // namespace LYRGUI::TestPlatform
