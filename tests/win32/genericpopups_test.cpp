// The frame's generic pop-ups: the option menu theme it keeps (a copy, the defaults,
// none), the menus it then makes and one chosen from by keys, and the generic text
// edit the platform factory selects, typed into through the frame's window.
#include <windows.h>

#include <optional>

#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/controls/coptionmenu.h"
#include "lyrgui/lib/controls/ctextedit.h"
#include "lyrgui/lib/platform/common/genericoptionmenu.h"
#include "lyrgui/lib/platform/common/generictextedit.h"
#include "lyrgui/lib/platform/win32/win32optionmenu.h"
#include "tests/win32/testframe.h"
#include "tests/win32/win32test.h"

namespace LYRGUI::Win32Test {
namespace {

using GenericPopupTest = Win32Test;

void expectDefaultTheme(const GenericOptionMenuTheme& theme)
{
    EXPECT_EQ(theme.font.get(), getStandardFont(StandardFont::System));
    EXPECT_EQ(theme.backColor, CColor(57, 60, 63, 252));
    EXPECT_EQ(theme.highlightColor, CColor(200, 200, 200, 235));
    EXPECT_EQ(theme.textColor, CColor(255, 255, 255, 255));
    EXPECT_EQ(theme.highlightTextColor, CColor(0, 0, 0, 255));
    EXPECT_EQ(theme.disabledTextColor, CColor(150, 150, 150, 255));
    EXPECT_EQ(theme.sectionTitleColor, CColor(150, 150, 150, 255));
    EXPECT_EQ(theme.separatorColor, CColor(100, 100, 100, 255));
    EXPECT_EQ(theme.screenMargin, CPoint(6., 6.));
    EXPECT_EQ(theme.fadeDuration, 240);
}

TEST_F(GenericPopupTest, theFrameKeepsACopyOfTheThemeTheDefaultsOrNone)
{
    TestFrame t;
    Win32Frame& frame = t.frame();
    EXPECT_EQ(frame.getGenericOptionMenuTheme(), nullptr);
    EXPECT_TRUE(dynamic_cast<Win32OptionMenu*>(frame.createPlatformOptionMenu().get()));

    EXPECT_TRUE(frame.setGenericOptionMenuTheme(true, nullptr));
    ASSERT_TRUE(frame.getGenericOptionMenuTheme());
    expectDefaultTheme(*frame.getGenericOptionMenuTheme());

    GenericOptionMenuTheme mine;
    mine.backColor = CColor(1, 2, 3, 4);
    mine.fadeDuration = 10;
    EXPECT_TRUE(frame.setGenericOptionMenuTheme(true, &mine));
    mine.backColor = CColor(9, 9, 9, 9);
    const GenericOptionMenuTheme* kept = frame.getGenericOptionMenuTheme();
    ASSERT_TRUE(kept);
    EXPECT_NE(kept, &mine);
    EXPECT_EQ(kept->backColor, CColor(1, 2, 3, 4)) << "a copy, taken when it was given";
    EXPECT_EQ(kept->fadeDuration, 10);

    // No button is held here, and this frame's callback is no GUI frame.
    auto menu = frame.createPlatformOptionMenu();
    auto* generic = dynamic_cast<GenericOptionMenu*>(menu.get());
    ASSERT_TRUE(generic);
    EXPECT_EQ(generic->getInitialButton(), 0);

    EXPECT_TRUE(frame.setGenericOptionMenuTheme(false, &mine));
    EXPECT_EQ(frame.getGenericOptionMenuTheme(), nullptr);
    EXPECT_TRUE(dynamic_cast<Win32OptionMenu*>(frame.createPlatformOptionMenu().get()));
}

TEST_F(GenericPopupTest, aThemedFramesMenuIsChosenFromByKeysThroughItsWindow)
{
    HostWindow host;
    auto* frame = new CFrame(CRect(0, 0, 200, 160), nullptr);
    ASSERT_TRUE(frame->open(host.window));
    auto* platform = dynamic_cast<Win32Frame*>(frame->getPlatformFrame());
    ASSERT_TRUE(platform);
    platform->setGenericOptionMenuTheme(true, nullptr);
    auto* menu = new COptionMenu(CRect(10, 10, 90, 30), nullptr, 0);
    for (const char* title : {"Alpha", "Beta", "Gamma"})
        menu->addEntry(title);
    frame->addView(menu);
    ASSERT_TRUE(focusUntilActive(*frame, platform->getHWND()));

    ASSERT_TRUE(menu->popup());
    EXPECT_TRUE(frame->getModalView()) << "the generic menu's layer";
    EXPECT_FALSE(FindWindowExW(nullptr, nullptr, L"#32768", nullptr)) << "no native menu";
    ASSERT_TRUE(focusUntilActive(*frame, platform->getHWND()));
    for (WPARAM key : {VK_DOWN, VK_DOWN, VK_RETURN})
        SendMessageW(platform->getHWND(), WM_KEYDOWN, key, 1);
    EXPECT_TRUE(pumpUntil([&] { return !frame->getModalView(); })) << "gone after its fade";
    EXPECT_EQ(menu->getValue(), 1.f);
    frame->close();
}

// The platform factory's choice for the time of a test.
class GenericTextEditChoice {
public:
    explicit GenericTextEditChoice(Win32Factory& factory) : factory(factory) { factory.setUseGenericTextEdit(true); }
    ~GenericTextEditChoice() { factory.setUseGenericTextEdit(false); }

private:
    Win32Factory& factory;
};

TEST_F(GenericPopupTest, theFactorysChoiceGivesAGenericTextEditTypedIntoThroughTheWindow)
{
    // Chosen before the frame's window takes the focus, which may give it to the control.
    std::optional<GenericTextEditChoice> generic(std::in_place, factory());
    TextEditInFrame t;
    ASSERT_TRUE(t.platform);
    ASSERT_TRUE(t.focusControl());
    EXPECT_TRUE(dynamic_cast<GenericTextEdit*>(t.control->getPlatformTextEdit()));
    EXPECT_FALSE(FindWindowExW(t.platform->getHWND(), nullptr, L"EDIT", nullptr));
    // A key-down takes its character message out of the queue, as typing gives them.
    for (wchar_t c : {L'Q', L'Z'}) {
        PostMessageW(t.platform->getHWND(), WM_CHAR, c, 1);
        SendMessageW(t.platform->getHWND(), WM_KEYDOWN, c, 1);
    }
    SendMessageW(t.platform->getHWND(), WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_EQ(t.control->getText().getString(), "QZ");
    EXPECT_FALSE(t.control->getPlatformTextEdit());

    generic.reset();
    t.frame->setFocusView(nullptr);
    EXPECT_TRUE(t.focusControl());
    EXPECT_TRUE(FindWindowExW(t.platform->getHWND(), nullptr, L"EDIT", nullptr)) << "native again";
}

} // namespace
} // namespace LYRGUI::Win32Test
