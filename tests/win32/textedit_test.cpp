// The native text edit over a stand-in text edit control: typing, change
// notifications, keys offered to the control first, focus loss, the height rules,
// password style, the character limit, a commit that releases the edit, and pixels;
// then a text edit control in a frame.
#include <windows.h>

#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/controls/ctextedit.h"
#include "lyrgui/lib/platform/win32/win32support.h"
#include "lyrgui/lib/platform/win32/win32textedit.h"
#include "tests/win32/testframe.h"
#include "tests/win32/win32test.h"

namespace LYRGUI::Win32Test {
namespace {

using TextEditTest = Win32Test;

// Stands in for the text edit control: answers the edit's questions and records its calls.
class StandInControl : public IPlatformTextEditCallback {
public:
    CColor editBackColor() const override { return back; }
    CColor editFontColor() const override { return fontColor; }
    SharedPointer<CFontDesc> editFont() const override { return font; }
    int32_t editTextAlignment() const override { return alignment; }
    const Utf8Text& editText() const override { return initialText; }
    const Utf8Text& editPlaceholder() const override { return placeholder; }
    CRect editRect() const override { return rect; }
    CRect editVisibleRect() const override { return rect; }
    CPoint editTextInset() const override { return inset; }
    void finishTextEditing(bool returnPressed) override
    {
        finishes.push_back(returnPressed);
        // The control ends editing: it releases its edit.
        edit = nullptr;
    }
    void forwardKeyboardEvent(KeyboardEvent& event) override
    {
        // The key is noted before anything ends the edit. Other keys are left unconsumed, so the
        // native edit still handles them; Return and Escape finish editing, which releases the
        // edit inside this very call.
        keys.push_back(event.virt);
        if (event.virt == VirtualKey::Return || event.virt == VirtualKey::Escape) {
            if (consumeCommitKeys)
                event.consume();
            finishTextEditing(event.virt == VirtualKey::Return);
        }
    }
    // Reads the text back through the edit, so an entry shows what getText() gives at the moment
    // of the report. "?" marks a report that comes while no edit is held, such as one sent during
    // creation, before open() has stored the result.
    void editTextChanged() override { changes.push_back(edit ? edit->getText().getString() : "?"); }
    bool isSecureTextEdit() override { return secure; }

    void open(Win32Frame& frame) { edit = frame.createPlatformTextEdit(this); }
    HWND editWindow() const
    {
        auto* native = dynamic_cast<Win32TextEdit*>(edit.get());
        return native ? native->getEditWindow() : nullptr;
    }

    CColor back{255, 255, 255};
    CColor fontColor{0, 0, 0};
    SharedPointer<CFontDesc> font{adoptNew<CFontDesc>("Arial", 12.)};
    int32_t alignment{0};
    Utf8Text initialText{"start"};
    Utf8Text placeholder;
    CRect rect{10, 10, 110, 40};
    CPoint inset;
    bool secure{false};
    bool consumeCommitKeys{true};

    // Declared after the values the edit asks for, so it is released before they are destroyed.
    SharedPointer<IPlatformTextEdit> edit;
    std::vector<bool> finishes;
    std::vector<VirtualKey> keys;
    std::vector<std::string> changes;
};

void type(HWND edit, const std::wstring& text)
{
    // Characters go straight to the window and are handled before the call returns, so neither the
    // focus nor the message queue matters. No key-down messages are sent, so typing this way
    // leaves the keys list alone.
    for (wchar_t c : text)
        SendMessageW(edit, WM_CHAR, c, 1);
}

// The window DC of a parent that clips its children leaves them out: read the
// screen where the window is.
std::vector<uint32_t> captureWindowWithChildren(HWND window, int width, int height)
{
    // The screen DC counts from the screen's corner, so the client origin is converted first.
    // Whatever covers the window would be read as well.
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    HDC screen = GetDC(nullptr);
    std::vector<uint32_t> pixels = captureDC(screen, origin.x, origin.y, width, height);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// What a window paints of its client area, asked into a bitmap (WM_PRINTCLIENT).
std::vector<uint32_t> paintedClient(HWND window)
{
    RECT client = {};
    GetClientRect(window, &client);
    std::vector<uint32_t> pixels;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    // Made to match the screen, not the memory DC: a new memory DC holds a monochrome bitmap, and
    // one compatible with it would lose the colours.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
    HGDIOBJ old = SelectObject(memory, bitmap);
    SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT | PRF_ERASEBKGND);
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x) {
            // A COLORREF keeps red in its lowest byte, so the channels are put back in the
            // 0x00RRGGBB order that nearColor expects: pure red 0x0000FF becomes 0xFF0000.
            const COLORREF c = GetPixel(memory, x, y);
            pixels.push_back((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
        }
    // The bitmap has to leave the DC before it can be deleted.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

CRect childRect(HWND child)
{
    RECT r = {};
    GetWindowRect(child, &r);
    // GetWindowRect gives screen coordinates. Mapping from null, the screen, to the parent treats
    // the RECT as two points and yields the parent's client coordinates, the same ones the
    // control's rectangle uses.
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return CRect(r.left, r.top, r.right, r.bottom);
}

TEST_F(TextEditTest, OpensOverTheControlWithAllItsTextSelectedAndTheFocus)
{
    HostWindow host;
    TestFrame t(CRect(0, 0, 200, 80), host.window);
    StandInControl control;
    control.open(t.frame());
    HWND edit = control.editWindow();
    ASSERT_TRUE(edit);
    wchar_t className[16];
    GetClassNameW(edit, className, 16);
    EXPECT_STREQ(className, L"Edit") << "the system's EDIT class";
    EXPECT_EQ(GetParent(edit), t.window());
    EXPECT_EQ(GetFocus(), edit);
    // The mask leaves bits 8 to 15 out of the comparison. The low byte stays in, so an alignment
    // or password style set by mistake would fail here.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(edit, GWL_STYLE)) & 0xFFFF00FFu, 0x56000080u);
    DWORD start = 0, end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 5u);
    EXPECT_EQ(control.edit->getText(), "start");
    EXPECT_FALSE(control.edit->adjustSize());
    EXPECT_FALSE(control.edit->showsPlaceholder());
    EXPECT_EQ(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), 255);
    // Asks a dialog to leave keys such as Tab, Return and the arrows to the edit, so that they can
    // reach the control.
    EXPECT_EQ(SendMessageW(edit, WM_GETDLGCODE, 0, 0), DLGC_WANTALLKEYS);
}

TEST_F(TextEditTest, AlignmentsBecomeEditStyles)
{
    TestFrame t(CRect(0, 0, 200, 80));
    for (auto [alignment, style] : {std::pair{0, ES_LEFT}, {1, ES_CENTER}, {2, ES_RIGHT}}) {
        StandInControl control;
        control.alignment = alignment;
        control.open(t.frame());
        ASSERT_TRUE(control.editWindow());
        // ES_LEFT is 0, so left alignment can only be seen as both other bits being clear; hence
        // the mask.
        EXPECT_EQ(GetWindowLongW(control.editWindow(), GWL_STYLE) & (ES_CENTER | ES_RIGHT), style)
            << alignment;
        control.edit = nullptr;
    }
}

TEST_F(TextEditTest, TypedCharactersChangeTheTextOncePerChange)
{
    TestFrame t(CRect(0, 0, 200, 80));
    StandInControl control;
    control.open(t.frame());
    type(control.editWindow(), L"ab\u00e9");
    // The first character replaces the selected text; the text holds each change first.
    EXPECT_EQ(control.changes, (std::vector<std::string>{"a", "ab", "ab\xc3\xa9"}));
    EXPECT_EQ(control.edit->getText(), "ab\xc3\xa9");

    // The same text again is refused and sends no change; another is set and reported.
    EXPECT_FALSE(control.edit->setText("ab\xc3\xa9"));
    EXPECT_EQ(control.changes.size(), 3u);
    EXPECT_TRUE(control.edit->setText("xyz"));
    EXPECT_EQ(control.changes.back(), "xyz");
    EXPECT_EQ(control.edit->getText(), "xyz");
}

TEST_F(TextEditTest, TheTwoHundredFiftySixthCharacterIsRefused)
{
    TestFrame t(CRect(0, 0, 200, 80));
    StandInControl control;
    // Starts empty so that the count begins at 0: 255 characters fit and the last one sent is
    // dropped.
    control.initialText = "";
    control.open(t.frame());
    type(control.editWindow(), std::wstring(256, L'x'));
    EXPECT_EQ(GetWindowTextLengthW(control.editWindow()), 255);
    EXPECT_EQ(control.edit->getText().getString().size(), 255u);
    EXPECT_EQ(control.changes.back().size(), 255u);
}

TEST_F(TextEditTest, ReturnAndEscapeGoToTheControlFirst)
{
    TestFrame t(CRect(0, 0, 200, 80));
    for (auto [key, returnPressed] : {std::pair{VK_RETURN, true}, {VK_ESCAPE, false}}) {
        StandInControl control;
        control.open(t.frame());
        // The handle is kept, since editWindow() gives null once the control has released its
        // edit.
        HWND edit = control.editWindow();
        SendMessageW(edit, WM_KEYDOWN, VK_LEFT, 1);
        SendMessageW(edit, WM_KEYDOWN, key, 1);
        EXPECT_EQ(control.keys, (std::vector<VirtualKey>{VirtualKey::Left, key == VK_RETURN ? VirtualKey::Return : VirtualKey::Escape}));
        // One entry exactly: destroying the edit after the commit must not report a second end.
        EXPECT_EQ(control.finishes, std::vector<bool>{returnPressed});
        EXPECT_FALSE(control.edit);
        EXPECT_FALSE(IsWindow(edit)) << "released with the control's reference";
    }
}

TEST_F(TextEditTest, MovingTheFocusAwayCommits)
{
    HostWindow host;
    TestFrame t(CRect(0, 0, 200, 80), host.window);
    StandInControl control;
    control.open(t.frame());
    HWND edit = control.editWindow();
    ASSERT_EQ(GetFocus(), edit);
    // SetFocus sends the edit its focus loss before returning, so the commit and the release have
    // already happened on the next line. Losing the focus counts as an end without Return, hence
    // false.
    SetFocus(t.window());
    EXPECT_EQ(control.finishes, std::vector<bool>{false});
    EXPECT_FALSE(IsWindow(edit));
}

TEST_F(TextEditTest, ACommitThatReleasesTheEditLeavesTheUnconsumedKeyToTheLiveEdit)
{
    TestFrame t(CRect(0, 0, 200, 80));
    StandInControl control;
    control.consumeCommitKeys = false;
    control.open(t.frame());
    HWND edit = control.editWindow();
    // The control drops the edit while the key is still being handled: the key then
    // reaches the EDIT control through the still-whole object.
    SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_EQ(control.finishes, std::vector<bool>{true});
    EXPECT_FALSE(IsWindow(edit));
    // Handles whatever is still queued, so a late message that touched the released edit would
    // show up inside this test.
    pumpMessages();
}

TEST_F(TextEditTest, DestructionDoesNotReportItsOwnFocusLoss)
{
    HostWindow host;
    TestFrame t(CRect(0, 0, 200, 80), host.window);
    StandInControl control;
    control.open(t.frame());
    ASSERT_EQ(GetFocus(), control.editWindow());
    // Destroying the focused window makes Windows send it a focus loss, the same message that
    // commits in MovingTheFocusAwayCommits. Here the owner itself lets go, so nothing may be
    // reported back to it.
    control.edit = nullptr;
    EXPECT_TRUE(control.finishes.empty());
}

TEST_F(TextEditTest, HeightRules)
{
    struct Case {
        const char* fontName;
        double fontSize;
        CRect control;
        CRect expectedEdit;
        LONG expectedHeight; // of the GDI font
    };
    // No such family: the font gives no LOGFONTW of its own, so its size makes one.
    const Case cases[] = {
        {"No Such Family Here", 12., CRect(10, 10, 110, 40), CRect(10, 17, 110, 32), -12},
        {"No Such Family Here", 20., CRect(10, 10, 110, 26), CRect(10, 10, 110, 26), -13},
    };
    TestFrame t(CRect(0, 0, 200, 80));
    for (const Case& c : cases) {
        StandInControl control;
        control.font = adoptNew<CFontDesc>(c.fontName, c.fontSize);
        control.rect = c.control;
        control.open(t.frame());
        ASSERT_TRUE(control.editWindow());
        EXPECT_EQ(childRect(control.editWindow()), c.expectedEdit) << c.fontSize;
        LOGFONTW logFont = {};
        auto* native = dynamic_cast<Win32TextEdit*>(control.edit.get());
        ASSERT_TRUE(GetObjectW(native->getFont(), sizeof(logFont), &logFont));
        EXPECT_EQ(logFont.lfHeight, c.expectedHeight);
        EXPECT_STREQ(logFont.lfFaceName, toWide(c.fontName).c_str());
        // The window has to use the very font object the edit holds, not an equal copy.
        EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(control.editWindow(), WM_GETFONT, 0, 0)),
                  native->getFont());
        control.edit = nullptr;
    }
    double size = 12.;
    // The horizontal inset cuts 2 from both sides. The vertical one leaves 5 to 35, and 15 centred
    // in that gives 12.5 to 27.5. A size that fits comes back unchanged.
    EXPECT_EQ(Win32TextEdit::fitRect(CRect(0, 0, 100, 40), CPoint(2, 5), size), CRect(2, 12.5, 98, 27.5));
    EXPECT_EQ(size, 12.);
}

TEST_F(TextEditTest, ASecureEditShowsPasswordCharacters)
{
    TestFrame t(CRect(0, 0, 200, 80));
    StandInControl control;
    control.secure = true;
    control.open(t.frame());
    ASSERT_TRUE(control.editWindow());
    EXPECT_TRUE(GetWindowLongW(control.editWindow(), GWL_STYLE) & ES_PASSWORD);
    EXPECT_NE(SendMessageW(control.editWindow(), EM_GETPASSWORDCHAR, 0, 0), 0);
}

TEST_F(TextEditTest, TheFrameAnswersTheEditsColours)
{
    TestFrame t(CRect(0, 0, 200, 80));
    StandInControl control;
    control.back = CColor(200, 220, 240);
    control.fontColor = CColor(10, 20, 30);
    control.open(t.frame());
    auto* native = dynamic_cast<Win32TextEdit*>(control.edit.get());
    HDC dc = GetDC(control.editWindow());
    // An EDIT control asks its parent for its colours, so the message goes to the frame's window
    // with the edit's DC. The answer has two parts: the returned brush fills the background, and
    // the colours set in the DC apply to the characters.
    EXPECT_EQ(SendMessageW(t.window(), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                           reinterpret_cast<LPARAM>(control.editWindow())),
              reinterpret_cast<LRESULT>(native->getEditBackBrush()));
    EXPECT_EQ(GetTextColor(dc), RGB(10, 20, 30));
    EXPECT_EQ(GetBkColor(dc), RGB(200, 220, 240));
    ReleaseDC(control.editWindow(), dc);
    LOGBRUSH brush = {};
    GetObjectW(native->getEditBackBrush(), sizeof(brush), &brush);
    EXPECT_EQ(brush.lbColor, RGB(200, 220, 240));
}

TEST_F(TextEditTest, TypedTextShowsInTheFramesPixels)
{
    TestFrame t(CRect(0, 0, 200, 80));
    t.callback.draw = [](IPlatformGraphicsDeviceContext& c, const CRect&) {
        c.setFillColor(CColor(0, 0, 255));
        c.drawRect(CRect(0, 0, 200, 80), DeviceDrawStyle::Filled);
    };
    t.paintNow();
    StandInControl control;
    control.back = CColor(0, 255, 0);
    control.fontColor = CColor(255, 0, 0);
    control.font = adoptNew<CFontDesc>("Arial", 20.);
    control.rect = CRect(20, 20, 180, 60);
    control.initialText = "";
    control.open(t.frame());
    type(control.editWindow(), L"WWWWWW");
    // A composited, colour-keyed child shows when its parent paints; the display may
    // take a moment to settle.
    int blue = 0, text = 0, back = 0;
    // Up to 20 rounds of paint, wait and count; the counts start afresh in each. Outside the edit
    // lie 200 * 80 - 160 * 40 = 9600 pixels, and the loop stops above 9500, the same bound as the
    // check after it.
    for (int attempt = 0; attempt < 20; ++attempt) {
        t.paintNow();
        RedrawWindow(control.editWindow(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        pumpFor(100);
        const auto pixels = captureWindowWithChildren(t.window(), 200, 80);
        blue = text = back = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 200; ++x) {
                const uint32_t p = pixels[static_cast<size_t>(y) * 200 + x];
                const bool inside = x >= 20 && x < 180 && y >= 20 && y < 60;
                if (!inside && nearColor(p, 0x0000FF))
                    ++blue;
                // The wider tolerance also accepts smoothed glyph edges that are not quite pure
                // red.
                if (inside && nearColor(p, 0xFF0000, 60))
                    ++text;
                if (inside && nearColor(p, 0x00FF00))
                    ++back;
            }
        if (blue > 9500 && text > 30 && back > 100)
            break;
    }
    EXPECT_GT(blue, 200 * 80 - 160 * 40 - 100) << "the frame around the edit";
    // Under Wine 8 an EDIT child shows on the display only in a process whose earlier
    // windows left it so (alone it shows; after another test's frame and edit, often
    // never). Then the edit's own painting, asked into a bitmap, shows what it draws.
    if (text == 0 && back == 0) {
        const auto own = paintedClient(control.editWindow());
        for (uint32_t p : own) {
            text += nearColor(p, 0xFF0000, 60);
            back += nearColor(p, 0x00FF00);
        }
    }
    EXPECT_GT(text, 30) << "the typed characters in the font colour";
    EXPECT_GT(back, 100) << "the edit's background";
}

// A text edit control in a frame edits through the native edit: typed text reaches
// the control, Return commits it and Escape keeps the control's text.
TEST_F(TextEditTest, ATextEditControlEditsThroughTheNativeEdit)
{
    TextEditInFrame t;
    ASSERT_TRUE(t.platform);
    CFrame* frame = t.frame;
    CTextEdit* control = t.control;
    Win32Frame* platform = t.platform;
    ASSERT_TRUE(t.focusControl());
    // Window class names ignore case, so this finds the system's "Edit" class.
    HWND edit = FindWindowExW(platform->getHWND(), nullptr, L"EDIT", nullptr);
    ASSERT_TRUE(edit);
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(childRect(edit).left, 10);
    type(edit, L"typed");
    // Until the commit the typed text lives in the native edit alone. Return copies it to the
    // control, destroys the edit and clears the focus view.
    EXPECT_EQ(control->getText().getString(), "start") << "committed only on Return";
    SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_FALSE(IsWindow(edit));
    EXPECT_EQ(control->getText().getString(), "typed");
    EXPECT_EQ(frame->getFocusView(), nullptr);

    // Escape ends the edit and keeps the control's text.
    ASSERT_TRUE(t.focusControl());
    // The second edit is a new window, so the old handle is of no use. Its text starts as "typed",
    // and Escape drops what was typed over it.
    edit = FindWindowExW(platform->getHWND(), nullptr, L"EDIT", nullptr);
    ASSERT_TRUE(edit);
    type(edit, L"other");
    SendMessageW(edit, WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_FALSE(IsWindow(edit));
    EXPECT_EQ(control->getText().getString(), "typed");
}

} // namespace
} // namespace LYRGUI::Win32Test
