// The frame window: messages to event records, capture, keys back to the window
// that had the focus, native-edit messages, invalidation, cursors, tooltips, the
// classic paint paths (window render target, copied bitmap, GDI alone) with pixels read
// back, and synthesized input.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <thread>

#include "lyrgui/lib/platform/win32/direct2d/d2dbitmap.h"
#include "lyrgui/lib/platform/win32/direct2d/d2dbitmapcache.h"
#include "lyrgui/lib/platform/win32/direct2d/d2dgraphicscontext.h"
#include "lyrgui/lib/platform/win32/win32support.h"
#include "tests/win32/testframe.h"
#include "tests/win32/win32test.h"

namespace LYRGUI::Win32Test {
namespace {

using FrameTest = Win32Test;

// Packs client coordinates as a mouse message carries them, x in the low word and y in the high
// one. Going through short keeps negative values: -5 is stored as 0xFFFB, and the receiver must
// read it back as signed.
LPARAM at(int x, int y) { return MAKELPARAM(static_cast<WORD>(static_cast<short>(x)), static_cast<WORD>(static_cast<short>(y))); }

// A plain window of our own that records the messages it receives.
class ForeignWindow {
public:
    ForeignWindow()
    {
        // The class is registered once for the process and stays registered, so later instances
        // just create their window from it.
        static const wchar_t* kClass = L"LyrguiTestForeign";
        static bool registered = false;
        if (!registered) {
            WNDCLASSW wc = {};
            wc.lpfnWndProc = &ForeignWindow::proc;
            wc.hInstance = GetModuleHandleW(nullptr);
            wc.lpszClassName = kClass;
            RegisterClassW(&wc);
            registered = true;
        }
        window = CreateWindowExW(0, kClass, L"foreign", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 300,
                                 100, 100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        // Looks like someone else's object behind the user data.
        SetWindowLongPtrW(window, GWLP_USERDATA, 0x12345678);
        // Set after CreateWindowExW, so messages sent during creation are not recorded. There is
        // one slot for all instances: a second live window would take over the recording, and
        // destroying either would end it.
        current() = this;
    }
    ~ForeignWindow()
    {
        // Cleared before the window goes, so messages sent during destruction no longer reach
        // received.
        current() = nullptr;
        DestroyWindow(window);
    }
    // Records key and command messages, which are what a frame may pass on, and gives each message
    // to the default handling as well. It finds its object through current(), since the window's
    // user data is taken by the fake value.
    static LRESULT CALLBACK proc(HWND w, UINT m, WPARAM wp, LPARAM lp)
    {
        if (current() && (m == WM_KEYDOWN || m == WM_KEYUP || m == WM_COMMAND))
            current()->received.push_back(m);
        return DefWindowProcW(w, m, wp, lp);
    }
    static ForeignWindow*& current()
    {
        static ForeignWindow* instance = nullptr;
        return instance;
    }

    HWND window{nullptr};
    std::vector<UINT> received;
};

TEST_F(FrameTest, OpensAChildWindowOfTheRegisteredClass)
{
    TestFrame t;
    ASSERT_TRUE(t.window());
    EXPECT_EQ(GetParent(t.window()), GetDesktopWindow());
    wchar_t name[64];
    GetClassNameW(t.window(), name, 64);
    wchar_t expected[64];
    // The class name carries the module handle, so two modules in one process that both use the
    // library do not clash over a class.
    swprintf(expected, 64, L"LYRGUI%p", static_cast<void*>(GetModuleHandleW(nullptr)));
    EXPECT_STREQ(name, expected);
    // The mask drops the low word, whose bits have a meaning of their own in each window class.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(t.window(), GWL_STYLE)) & 0xFFFF0000u, 0x56000000u);
    WNDCLASSW wc;
    ASSERT_TRUE(GetClassInfoW(GetModuleHandleW(nullptr), name, &wc));
    EXPECT_EQ(wc.style & (CS_DBLCLKS | CS_GLOBALCLASS), static_cast<UINT>(CS_DBLCLKS | CS_GLOBALCLASS));
    CRect size;
    t.frame().getSize(size);
    EXPECT_EQ(size, CRect(0, 0, 120, 80));
}

TEST_F(FrameTest, TheClassLivesWithItsLastFrame)
{
    std::wstring name;
    {
        TestFrame a;
        {
            TestFrame b;
            // Fetched while a frame is open and kept as a copy, because it is needed again after
            // both have closed.
            name = Win32Frame::getWindowClassName();
        }
        WNDCLASSW wc;
        // The inner frame has closed but the outer one is still open, so the class must still be
        // there; it goes when the outer one closes.
        EXPECT_TRUE(GetClassInfoW(GetModuleHandleW(nullptr), name.c_str(), &wc));
    }
    WNDCLASSW wc;
    EXPECT_FALSE(GetClassInfoW(GetModuleHandleW(nullptr), name.c_str(), &wc));
}

TEST_F(FrameTest, MessagesBecomeEventRecords)
{
    TestFrame t;
    // The cases run in order on one frame. A press reports the buttons held in wParam. On release
    // Windows has already taken the button out of wParam, so the frame adds it: WM_RBUTTONUP with
    // MK_LBUTTON gives Left and Right. The table expects no button for an X button's release.
    const struct {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        EventType type;
        uint32_t buttons;
        uint32_t modifiers;
        CPoint position;
        // 1 for a press, 2 for the double-click message that replaces the second press, and 0 for
        // releases and moves.
        int32_t clickCount;
    } cases[] = {
        {WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, at(10, 20), EventType::MouseDown, MouseButton::Left, ModifierKey::Shift, {10, 20}, 1},
        {WM_RBUTTONDOWN, MK_RBUTTON | MK_CONTROL, at(3, 4), EventType::MouseDown, MouseButton::Right, ModifierKey::Control, {3, 4}, 1},
        {WM_MBUTTONDOWN, MK_MBUTTON, at(5, 6), EventType::MouseDown, MouseButton::Middle, 0, {5, 6}, 1},
        {WM_XBUTTONDOWN, MAKEWPARAM(MK_XBUTTON1, XBUTTON1), at(1, 1), EventType::MouseDown, MouseButton::Fourth, 0, {1, 1}, 1},
        {WM_XBUTTONDOWN, MAKEWPARAM(MK_XBUTTON2, XBUTTON2), at(1, 1), EventType::MouseDown, MouseButton::Fifth, 0, {1, 1}, 1},
        {WM_LBUTTONDBLCLK, MK_LBUTTON, at(10, 20), EventType::MouseDown, MouseButton::Left, 0, {10, 20}, 2},
        {WM_RBUTTONDBLCLK, MK_RBUTTON, at(10, 20), EventType::MouseDown, MouseButton::Right, 0, {10, 20}, 2},
        {WM_LBUTTONUP, 0, at(11, 21), EventType::MouseUp, MouseButton::Left, 0, {11, 21}, 0},
        {WM_RBUTTONUP, MK_LBUTTON, at(11, 21), EventType::MouseUp, MouseButton::Left | MouseButton::Right, 0, {11, 21}, 0},
        {WM_MBUTTONUP, 0, at(0, 0), EventType::MouseUp, MouseButton::Middle, 0, {0, 0}, 0},
        {WM_XBUTTONUP, MAKEWPARAM(0, XBUTTON1), at(0, 0), EventType::MouseUp, 0, 0, {0, 0}, 0},
        {WM_MOUSEMOVE, MK_LBUTTON, at(-5, 7), EventType::MouseMove, MouseButton::Left, 0, {-5, 7}, 0},
    };
    for (const auto& c : cases) {
        t.callback.events.clear();
        EXPECT_EQ(SendMessageW(t.window(), c.message, c.wParam, c.lParam), 0) << c.message;
        ASSERT_EQ(t.callback.events.size(), 1u) << c.message;
        const RecordedEvent& e = t.callback.events.front();
        EXPECT_EQ(e.type, c.type) << c.message;
        EXPECT_EQ(e.buttons, c.buttons) << c.message;
        EXPECT_EQ(e.modifiers, c.modifiers) << c.message;
        EXPECT_EQ(e.position, c.position) << c.message;
        EXPECT_EQ(e.clickCount, c.clickCount) << c.message;
    }
    SendMessageW(t.window(), WM_LBUTTONUP, 0, 0);
    // A nonzero answer tells Windows that the background is taken care of, so it is not filled
    // before each paint, which would flicker.
    EXPECT_EQ(SendMessageW(t.window(), WM_ERASEBKGND, 0, 0), 1);
}

TEST_F(FrameTest, WheelNotchesBothWays)
{
    TestFrame t;
    // A delta is divided by the 120 of one notch: 60 becomes 0.5 and -240 becomes -2. The table
    // expects PreciseDelta for each value other than 120, so for -120 too.
    const struct {
        UINT message;
        short delta;
        double deltaX;
        double deltaY;
        uint32_t flags;
    } cases[] = {
        {WM_MOUSEWHEEL, -120, 0., -1., WheelFlags::PreciseDelta},
        {WM_MOUSEWHEEL, 120, 0., 1., 0},
        {WM_MOUSEWHEEL, 240, 0., 2., WheelFlags::PreciseDelta},
        {WM_MOUSEWHEEL, 60, 0., 0.5, WheelFlags::PreciseDelta},
        {WM_MOUSEHWHEEL, 120, 1., 0., 0},
        {WM_MOUSEHWHEEL, -240, -2., 0., WheelFlags::PreciseDelta},
    };
    for (const auto& c : cases) {
        t.callback.events.clear();
        // Screen coordinates; the frame sits at the screen's origin.
        SendMessageW(t.window(), c.message, MAKEWPARAM(0, static_cast<WORD>(c.delta)), at(30, 40));
        ASSERT_EQ(t.callback.events.size(), 1u);
        const RecordedEvent& e = t.callback.events.front();
        EXPECT_EQ(e.type, EventType::MouseWheel);
        EXPECT_EQ(e.deltaX, c.deltaX) << c.delta;
        EXPECT_EQ(e.deltaY, c.deltaY) << c.delta;
        EXPECT_EQ(e.wheelFlags, c.flags) << c.delta;
        EXPECT_EQ(e.position, CPoint(30, 40));
        EXPECT_EQ(e.buttons, 0u);
    }
}

TEST_F(FrameTest, KeysBecomeKeyboardEvents)
{
    TestFrame t;
    const struct {
        UINT message;
        WPARAM key;
        // The low word of lParam is the repeat count: 3 on a key down marks a repeat, while on a
        // key up the same 3 does not.
        LPARAM lParam;
        EventType type;
        VirtualKey virt;
        // The character comes without modifiers in lower case, so 'A' arrives as 'a'. Space
        // carries both a virtual key and a character; keys such as Return carry the virtual key
        // alone.
        uint32_t character;
        bool repeat;
    } cases[] = {
        {WM_KEYDOWN, VK_RETURN, 1, EventType::KeyDown, VirtualKey::Return, 0, false},
        {WM_KEYDOWN, VK_ESCAPE, 1, EventType::KeyDown, VirtualKey::Escape, 0, false},
        {WM_KEYDOWN, 'A', 1, EventType::KeyDown, VirtualKey::None, 'a', false},
        {WM_KEYDOWN, VK_LEFT, 3, EventType::KeyDown, VirtualKey::Left, 0, true},
        {WM_KEYDOWN, VK_SPACE, 1, EventType::KeyDown, VirtualKey::Space, ' ', false},
        {WM_KEYUP, VK_TAB, 1, EventType::KeyUp, VirtualKey::Tab, 0, false},
        {WM_KEYUP, '5', 3, EventType::KeyUp, VirtualKey::None, '5', false},
    };
    for (const auto& c : cases) {
        t.callback.events.clear();
        EXPECT_EQ(SendMessageW(t.window(), c.message, c.key, c.lParam), 0);
        ASSERT_EQ(t.callback.events.size(), 1u) << c.key;
        const RecordedEvent& e = t.callback.events.front();
        EXPECT_EQ(e.type, c.type) << c.key;
        EXPECT_EQ(e.virt, c.virt) << c.key;
        EXPECT_EQ(e.character, c.character) << c.key;
        EXPECT_EQ(e.isRepeat, c.repeat) << c.key;
    }
    // A key without code or character is not dispatched.
    t.callback.events.clear();
    SendMessageW(t.window(), WM_KEYDOWN, VK_LWIN, 1);
    EXPECT_TRUE(t.callback.events.empty());
}

TEST_F(FrameTest, KeyModifiersComeFromTheKeyboardState)
{
    TestFrame t;
    // WM_KEYDOWN says nothing about modifiers, so they are pressed for real through SendInput; a
    // sent message alone could not set them.
    INPUT input[2] = {};
    input[0].type = INPUT_KEYBOARD;
    input[0].ki.wVk = VK_SHIFT;
    input[1].type = INPUT_KEYBOARD;
    input[1].ki.wVk = VK_CONTROL;
    ASSERT_EQ(SendInput(2, input, sizeof(INPUT)), 2u);
    // GetKeyState follows the input messages that this thread has taken from its queue, so the
    // keys count as down only after pumping. A negative value has the high bit set, which means
    // pressed.
    pumpUntil([] { return GetKeyState(VK_SHIFT) < 0 && GetKeyState(VK_CONTROL) < 0; });
    t.callback.events.clear();
    SendMessageW(t.window(), WM_KEYDOWN, VK_RETURN, 1);
    uint32_t current = 0;
    t.frame().getCurrentModifiers(current);
    // Both keys are released before the first check on the result, since an ASSERT that returned
    // earlier would leave them held for the tests that follow.
    input[0].ki.dwFlags = KEYEVENTF_KEYUP;
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, input, sizeof(INPUT));
    pumpFor(50);
    ASSERT_EQ(t.callback.events.size(), 1u);
    EXPECT_EQ(t.callback.events.front().modifiers, ModifierKey::Shift | ModifierKey::Control);
    EXPECT_EQ(current, ModifierKey::Shift | ModifierKey::Control);
}

TEST_F(FrameTest, AConsumedMouseDownCapturesUnlessNoFollowUpsAreWanted)
{
    TestFrame t;
    SendMessageW(t.window(), WM_LBUTTONDOWN, MK_LBUTTON, at(5, 5));
    // The capture sends moves and the release to the frame even when the pointer has left it, and
    // the button's release gives it back.
    EXPECT_EQ(GetCapture(), t.window());
    SendMessageW(t.window(), WM_LBUTTONUP, 0, at(5, 5));
    EXPECT_EQ(GetCapture(), nullptr);

    // The press is still consumed here, so the flag alone keeps the capture away. It is reset
    // afterwards, so that the third press tests the unconsumed case alone.
    t.callback.extraFlags = EventFlags::NoFollowUpEvents;
    SendMessageW(t.window(), WM_LBUTTONDOWN, MK_LBUTTON, at(5, 5));
    EXPECT_EQ(GetCapture(), nullptr);
    t.callback.extraFlags = 0;
    t.callback.consume = false;
    SendMessageW(t.window(), WM_LBUTTONDOWN, MK_LBUTTON, at(5, 5));
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(FrameTest, UnconsumedKeysGoToTheWindowThatHadTheFocus)
{
    // A desktop child cannot take the focus: the frame sits in a host window.
    ForeignWindow host;
    TestFrame t(CRect(0, 0, 60, 40), host.window);
    // The host must have the focus before the click, because the frame remembers the window it
    // takes the focus from.
    SetFocus(host.window);
    ASSERT_EQ(GetFocus(), host.window);
    SendMessageW(t.window(), WM_LBUTTONDOWN, MK_LBUTTON, at(5, 5));
    SendMessageW(t.window(), WM_LBUTTONUP, 0, at(5, 5));
    EXPECT_EQ(t.frame().getOldFocusWindow(), host.window);
    EXPECT_EQ(t.callback.activations, std::vector<bool>{true});

    t.callback.consume = true;
    SendMessageW(t.window(), WM_KEYDOWN, 'A', 1);
    EXPECT_TRUE(host.received.empty());
    t.callback.consume = false;
    SendMessageW(t.window(), WM_KEYDOWN, 'A', 1);
    // This key has neither code nor character, so the callback never sees it; it still has to
    // reach the host. Together with the unconsumed 'A' that makes one key down and one key up, in
    // this order.
    SendMessageW(t.window(), WM_KEYUP, VK_LWIN, 1);
    EXPECT_EQ(host.received, (std::vector<UINT>{WM_KEYDOWN, WM_KEYUP}));

    // Losing the focus to another window forgets it and deactivates.
    SetFocus(host.window);
    EXPECT_EQ(t.frame().getOldFocusWindow(), nullptr);
    EXPECT_EQ(t.callback.activations, (std::vector<bool>{true, false}));
}

// Owns its brush but not its window. A frame keeps a pointer to it between addNativeEdit and
// removeNativeEdit, so it has to live at least that long.
struct FakeNativeEdit : IWin32NativeEdit {
    HWND window{nullptr};
    HBRUSH brush{CreateSolidBrush(RGB(1, 2, 3))};
    ~FakeNativeEdit() { DeleteObject(brush); }
    HWND getEditWindow() const override { return window; }
    CColor getEditFontColor() const override { return CColor(10, 20, 30); }
    CColor getEditBackColor() const override { return CColor(40, 50, 60); }
    HBRUSH getEditBackBrush() const override { return brush; }
};

TEST_F(FrameTest, EditNotificationsReachOnlyTheFramesOwnLiveEdits)
{
    TestFrame t;
    ForeignWindow foreign;
    // A control's notification has the id in the low word and the code in the high word; lParam
    // names the sender.
    const WPARAM change = MAKEWPARAM(1, EN_CHANGE);
    // A foreign sender, a handle that is no window, and none at all.
    for (LPARAM sender : {reinterpret_cast<LPARAM>(foreign.window), LPARAM(0x1234), LPARAM(0)}) {
        // The foreign window's user data is no valid pointer. A frame that took it for an object
        // of its own would crash here, so a sender has to be looked up among the registered edits
        // first.
        SendMessageW(t.window(), WM_COMMAND, change, sender);
        EXPECT_NE(SendMessageW(t.window(), WM_CTLCOLOREDIT, 0, sender),
                  reinterpret_cast<LRESULT>(GetStockObject(BLACK_BRUSH)) + 1);
    }
    EXPECT_TRUE(foreign.received.empty());

    FakeNativeEdit edit;
    edit.window = foreign.window;
    t.frame().addNativeEdit(&edit);
    SendMessageW(t.window(), WM_COMMAND, change, reinterpret_cast<LPARAM>(foreign.window));
    // Once registered, the edit gets its own notification back: the frame sends WM_COMMAND on to
    // the edit's window.
    EXPECT_EQ(foreign.received, std::vector<UINT>{WM_COMMAND});
    HDC dc = GetDC(t.window());
    // The answer to WM_CTLCOLOREDIT is the brush for the edit's background, while the text and
    // background colours are set on the device context that came with the message.
    EXPECT_EQ(SendMessageW(t.window(), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                           reinterpret_cast<LPARAM>(foreign.window)),
              reinterpret_cast<LRESULT>(edit.brush));
    EXPECT_EQ(GetTextColor(dc), RGB(10, 20, 30));
    EXPECT_EQ(GetBkColor(dc), RGB(40, 50, 60));
    ReleaseDC(t.window(), dc);

    t.frame().removeNativeEdit(&edit);
    foreign.received.clear();
    SendMessageW(t.window(), WM_COMMAND, change, reinterpret_cast<LPARAM>(foreign.window));
    EXPECT_TRUE(foreign.received.empty());
}

TEST_F(FrameTest, InvalidRectRoundsOutAndRefusesDuringPaint)
{
    TestFrame t;
    pumpMessages();
    // Clears what opening the window left to paint, so the update rectangle read below comes from
    // invalidRect alone.
    ValidateRect(t.window(), nullptr);
    // Rounds outwards, so that pixels covered in part are painted too: 0.5 goes down to 0 and 10.2
    // up to 11.
    EXPECT_TRUE(t.frame().invalidRect(CRect(0.5, 0.5, 10.2, 10.2)));
    RECT update;
    ASSERT_TRUE(GetUpdateRect(t.window(), &update, FALSE));
    EXPECT_EQ(CRect(update.left, update.top, update.right, update.bottom), CRect(0, 0, 11, 11));
    ValidateRect(t.window(), nullptr);
    // A rectangle without width is accepted but marks nothing for painting.
    EXPECT_TRUE(t.frame().invalidRect(CRect(5, 5, 5, 9)));
    EXPECT_FALSE(GetUpdateRect(t.window(), &update, FALSE));

    std::vector<bool> duringPaint;
    t.callback.draw = [&](IPlatformGraphicsDeviceContext&, const CRect&) {
        // Asking for a paint from within a paint is refused with false; accepted, a view that
        // invalidates while it draws would keep the window painting without end.
        duringPaint.push_back(t.frame().invalidRect(CRect(0, 0, 5, 5)));
    };
    t.paintNow();
    EXPECT_EQ(duringPaint, std::vector<bool>{false});
}

TEST_F(FrameTest, CursorKindsSelectSystemCursors)
{
    TestFrame t;
    const struct {
        // Plain numbers, so that one outside the known kinds can be tried: 99 shows the arrow, yet
        // getCursor() still returns 99.
        int32_t kind;
        LPCWSTR cursor;
    } cases[] = {
        {0, IDC_ARROW}, {1, IDC_WAIT},    {2, IDC_SIZEWE},   {3, IDC_SIZENS},
        {4, IDC_SIZEALL}, {5, IDC_SIZENESW}, {6, IDC_SIZENWSE}, {7, IDC_ARROW},
        {8, IDC_NO},    {9, IDC_HAND},    {10, IDC_ARROW},   {11, IDC_CROSS},
        {12, IDC_SIZEALL}, {13, IDC_SIZEALL}, {99, IDC_ARROW},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(t.frame().setMouseCursor(static_cast<CursorType>(c.kind)));
        EXPECT_EQ(t.frame().getCursor(), c.kind);
        // The cursor is set on the window class, which the open frames share. LoadCursorW returns
        // the same shared handle for a system cursor each time, so comparing handles is enough.
        EXPECT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtrW(t.window(), GCLP_HCURSOR)),
                  LoadCursorW(nullptr, c.cursor))
            << c.kind;
    }
}

TEST_F(FrameTest, TooltipTextsBreakAtBackslashN)
{
    TestFrame t;
    // The source holds a backslash followed by the letter n, two characters, not a line break; the
    // tooltip needs a real CR LF in their place.
    EXPECT_TRUE(t.frame().showTooltip(CRect(0, 0, 20, 20), "first\\nsecond"));
    ASSERT_TRUE(t.frame().getTooltipWindow());
    wchar_t text[80] = {};
    TTTOOLINFOW info = {};
    info.cbSize = sizeof(info);
    info.hwnd = t.window();
    info.lpszText = text;
    // The control finds the tool by its window and id, the id staying 0 here; wParam is the
    // buffer's size in characters.
    SendMessageW(t.frame().getTooltipWindow(), TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&info));
    EXPECT_STREQ(text, L"first\r\nsecond");
    EXPECT_FALSE(t.frame().hideTooltip());
}

TEST_F(FrameTest, CompositionIsAbsentSoTheFramePaintsClassically)
{
    // Set before the frame is made, so that its first paint takes this path already.
    factory().setPaintPathOverride(PaintPath::WindowTarget);
    TestFrame t;
    EXPECT_FALSE(t.frame().paintsThroughComposition());
    EXPECT_FALSE(t.frame().createPlatformViewLayer(nullptr, nullptr));
    EXPECT_FALSE(t.frame().createPlatformTextEdit(nullptr));
    EXPECT_TRUE(t.frame().createPlatformOptionMenu()) << "the native one";
    EXPECT_TRUE(t.frame().createPlatformOpenGLView()) << "made without a window until init";
    EXPECT_EQ(t.frame().doLegacyDrag(nullptr, CPoint(), nullptr), 0);
    EXPECT_FALSE(t.frame().scrollRect(CRect(0, 0, 10, 10), CPoint(1, 1)));

    t.paintNow();
    ASSERT_FALSE(t.callback.drawnRects.empty());
    EXPECT_EQ(t.frame().getPaintPath(), PaintPath::WindowTarget);
    EXPECT_EQ(t.callback.scaleFactors.front(), 1.0);
    EXPECT_TRUE(dynamic_cast<D2DGraphicsDeviceContext*>(t.callback.lastContext.get()));
    EXPECT_EQ(t.callback.lastContext, t.frame().getDeviceContext());
    // The window's context stays across paints and goes with a size change.
    const auto first = t.frame().getDeviceContext();
    t.paintNow();
    EXPECT_EQ(t.frame().getDeviceContext(), first);
    // The render target was made for the old size, so the context goes at once and the next paint
    // has to make another.
    t.frame().setSize(CRect(0, 0, 100, 60));
    EXPECT_FALSE(t.frame().getDeviceContext());
}

TEST_F(FrameTest, UnderWineTheFrameDrawsIntoABitmapOfOneSharedDeviceAndCopiesIt)
{
    ASSERT_TRUE(Win32Factory::runsUnderWine());
    EXPECT_EQ(factory().classicPaintPath(), PaintPath::CopiedBitmap);
    ForeignWindow host;
    TestFrame t(CRect(0, 0, 60, 40), host.window);
    // A second frame in the same host shows whether the device really is shared: both contexts
    // must report the same one.
    TestFrame other(CRect(0, 0, 30, 20), host.window);
    t.paintNow();
    other.paintNow();
    ASSERT_FALSE(t.callback.drawnRects.empty());
    EXPECT_EQ(t.frame().getPaintPath(), PaintPath::CopiedBitmap);
    // There is no render target for the window on this path; what was drawn lives in the window
    // bitmap, whose context the callback received.
    EXPECT_FALSE(t.frame().getDeviceContext());
    ASSERT_TRUE(t.frame().getWindowBitmap());
    EXPECT_EQ(t.callback.lastContext, t.frame().getWindowBitmap()->getContext());
    // One device for every frame, made once.
    const auto device = factory().getSharedDevice();
    ASSERT_TRUE(device);
    EXPECT_EQ(&t.callback.lastContext->getDevice(), device.get());
    EXPECT_EQ(&other.callback.lastContext->getDevice(), device.get());
    // The bitmap stays across paints and goes with a size change; the choice stays.
    const D2DWindowBitmap* first = t.frame().getWindowBitmap();
    t.paintNow();
    EXPECT_EQ(t.frame().getWindowBitmap(), first);
    t.frame().setSize(CRect(0, 0, 70, 50));
    EXPECT_FALSE(t.frame().getWindowBitmap());
    // The bitmap is made again by the paint and not by setSize, now with the new width of 70.
    t.paintNow();
    ASSERT_TRUE(t.frame().getWindowBitmap());
    EXPECT_EQ(t.frame().getWindowBitmap()->getWidth(), 70u);
    EXPECT_EQ(t.frame().getPaintPath(), PaintPath::CopiedBitmap);
}

TEST_F(FrameTest, WithoutADirect2DTargetGdiFillsTheWindow)
{
    factory().setPaintPathOverride(PaintPath::GdiOnly);
    TestFrame t(CRect(0, 0, 64, 48));
    t.paintNow();
    pumpFor(100);
    EXPECT_EQ(t.frame().getPaintPath(), PaintPath::GdiOnly);
    // With no context to draw on, the callback is not called at all.
    EXPECT_TRUE(t.callback.drawnRects.empty());
    const auto pixels = captureWindow(t.window(), 64, 48);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // A COLORREF has red in its lowest byte, while captured pixels have blue there, so the
    // channels are put together in the other order.
    const uint32_t expected = (uint32_t(GetRValue(face)) << 16) | (uint32_t(GetGValue(face)) << 8) | GetBValue(face);
    EXPECT_TRUE(nearColor(pixels[0], expected, 0))
        << std::hex << pixels[0];
}

// A region of a few parts is drawn a call per part; one of many parts is drawn in one
// call, as at most 16 rectangles that do not overlap and hold every part.
TEST_F(FrameTest, AClassicPaintOfManyPartsDrawsThemInOneCall)
{
    factory().setPaintPathOverride(PaintPath::CopiedBitmap);
    struct Case {
        int parts;
        // Each draw call adds one scale factor but may add several rectangles, so calls are
        // counted in scaleFactors and rectangles in drawnRects.
        size_t calls;
    };
    for (const Case c : {Case{3, 3}, Case{40, 1}}) {
        SCOPED_TRACE(c.parts);
        TestFrame t(CRect(0, 0, 120, 80));
        t.paintNow();
        pumpFor(50);
        // The first full paint is over by now; clearing the records leaves just the paint of the
        // parts.
        t.callback.drawnRects.clear();
        t.callback.scaleFactors.clear();
        std::vector<CRect> parts;
        // Squares of 4 pixels on a 12-pixel grid, ten to a row: part 23 sits at x 36, y 24. The
        // gaps of 8 pixels keep the update region in separate parts, and 40 parts reach to 112 by
        // 40, inside the window.
        for (int i = 0; i < c.parts; ++i) {
            const double x = (i % 10) * 12.;
            const double y = (i / 10) * 12.;
            parts.emplace_back(x, y, x + 4., y + 4.);
            EXPECT_TRUE(t.frame().invalidRect(parts.back()));
        }
        // Sends WM_PAINT at once instead of waiting for the message loop, so all parts fall into
        // one paint.
        UpdateWindow(t.window());
        EXPECT_EQ(t.callback.scaleFactors.size(), c.calls);
        const auto& drawn = t.callback.drawnRects;
        EXPECT_LE(drawn.size(), 16u);
        for (size_t i = 0; i < drawn.size(); ++i)
            for (size_t j = i + 1; j < drawn.size(); ++j)
                EXPECT_FALSE(drawn[i].intersects(drawn[j])) << i << " " << j;
        // Checks each pixel of each part against the rectangles, so merging may cover too much but
        // never leave a part out.
        for (const CRect& part : parts)
            for (double y = part.top; y < part.bottom; ++y)
                for (double x = part.left; x < part.right; ++x)
                    EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(),
                                            [&](const CRect& r) { return r.contains(CPoint(x, y)); }))
                        << x << "," << y;
    }
}

void checkPaintedPixels(HWND parent);

// Every Direct2D path shows the same pixels, on the desktop and inside a host's window.
TEST_F(FrameTest, PaintedPixelsReachTheWindow)
{
    for (const PaintPath path : {PaintPath::WindowTarget, PaintPath::CopiedBitmap}) {
        for (const bool embedded : {false, true}) {
            if (path == PaintPath::WindowTarget && embedded)
                continue; // Wine shows nothing of a window render target on such a child
            SCOPED_TRACE(std::string(paintPathName(path)) + (embedded ? " embedded" : " on the desktop"));
            factory().setPaintPathOverride(path);
            ForeignWindow host;
            checkPaintedPixels(embedded ? host.window : GetDesktopWindow());
        }
    }
}

// A function of its own because ASSERT returns from the function it stands in: a failure ends this
// combination and the caller's loop goes on with the next.
void checkPaintedPixels(HWND parent)
{
    TestFrame t(CRect(0, 0, 64, 48), parent);
    t.callback.draw = [](IPlatformGraphicsDeviceContext& c, const CRect&) {
        c.setClipRect(CRect(0, 0, 64, 48));
        c.setFillColor(CColor(0, 0, 255));
        c.drawRect(CRect(0, 0, 64, 48), DeviceDrawStyle::Filled);
        c.setFillColor(CColor(255, 0, 0));
        c.drawRect(CRect(10, 10, 30, 20), DeviceDrawStyle::Filled);
        c.setFrameColor(CColor(0, 255, 0));
        c.drawLine({CPoint(0, 40), CPoint(64, 40)});
    };
    t.paintNow();
    pumpFor(200);
    ASSERT_FALSE(t.callback.drawnRects.empty());
    const auto pixels = captureWindow(t.window(), 64, 48);

    // Beside the test program, for a person to look at.
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring folder(exe);
    // Keeps the folder with its trailing backslash. If there were no backslash, npos + 1 would be
    // 0 and the file would land in the current folder.
    folder.resize(folder.find_last_of(L'\\') + 1);
    EXPECT_TRUE(writePNG(pixels, 64, 48, toUtf8(folder) + "win32_frame_capture.png"));
    // Pixels are stored row by row, 64 to a row.
    auto px = [&](int x, int y) { return pixels[static_cast<size_t>(y) * 64 + x]; };
    EXPECT_TRUE(nearColor(px(5, 5), 0x0000FF)) << std::hex << px(5, 5);
    EXPECT_TRUE(nearColor(px(10, 10), 0xFF0000)) << std::hex << px(10, 10);
    // Right and bottom edges are exclusive: the rectangle from 10 to 30 ends with pixel 29, and
    // pixel 30 is background again.
    EXPECT_TRUE(nearColor(px(29, 19), 0xFF0000)) << std::hex << px(29, 19);
    EXPECT_TRUE(nearColor(px(30, 19), 0x0000FF)) << std::hex << px(30, 19);
    // The line has to fill row 40 and leave rows 39 and 41 untouched; antialiased between two rows
    // it would be half as strong in both.
    EXPECT_TRUE(nearColor(px(20, 40), 0x00FF00)) << std::hex << px(20, 40);
    EXPECT_TRUE(nearColor(px(20, 39), 0x0000FF)) << std::hex << px(20, 39);
    EXPECT_TRUE(nearColor(px(20, 41), 0x0000FF)) << std::hex << px(20, 41);
}

TEST_F(FrameTest, SynthesizedClicksDoubleClicksAndWheel)
{
    TestFrame t(CRect(0, 0, 100, 100));
    t.paintNow();
    // The frame sits at the screen's origin, so this screen position is also the client position
    // expected in the events.
    SetCursorPos(30, 40);
    pumpFor(50);
    auto send = [](DWORD flags, DWORD data = 0) {
        INPUT input = {};
        input.type = INPUT_MOUSE;
        input.mi.dwFlags = flags;
        input.mi.mouseData = data;
        SendInput(1, &input, sizeof(INPUT));
    };
    t.callback.events.clear();
    // Two presses at the same place in quick succession: Windows turns the second into a
    // double-click message, since the class has CS_DBLCLKS, and it arrives with a click count of
    // 2.
    send(MOUSEEVENTF_LEFTDOWN);
    send(MOUSEEVENTF_LEFTUP);
    send(MOUSEEVENTF_LEFTDOWN);
    send(MOUSEEVENTF_LEFTUP);
    send(MOUSEEVENTF_WHEEL, static_cast<DWORD>(-WHEEL_DELTA));
    std::vector<RecordedEvent> interesting;
    // Moves and exits may come in at any point, so the list is rebuilt without them on every check
    // until the five expected events are there.
    pumpUntil([&] {
        interesting.clear();
        for (const auto& e : t.callback.events)
            if (e.type != EventType::MouseMove && e.type != EventType::MouseExit)
                interesting.push_back(e);
        return interesting.size() >= 5;
    });
    ASSERT_EQ(interesting.size(), 5u);
    EXPECT_EQ(interesting[0].type, EventType::MouseDown);
    EXPECT_EQ(interesting[0].clickCount, 1);
    EXPECT_EQ(interesting[0].position, CPoint(30, 40));
    EXPECT_EQ(interesting[0].buttons, MouseButton::Left);
    EXPECT_EQ(interesting[1].type, EventType::MouseUp);
    EXPECT_EQ(interesting[2].type, EventType::MouseDown);
    EXPECT_EQ(interesting[2].clickCount, 2);
    EXPECT_EQ(interesting[3].type, EventType::MouseUp);
    EXPECT_EQ(interesting[4].type, EventType::MouseWheel);
    EXPECT_EQ(interesting[4].deltaY, -1.);
    EXPECT_EQ(interesting[4].position, CPoint(30, 40));
}

// A window render target brings a device of its own, which goes with it; the copied
// bitmaps share one device, whose copies of a bitmap stay for every later frame.
TEST_F(FrameTest, DeviceRegistryAndBitmapCacheStayFlatOverOpenResizeClose)
{
    // What an open, painted frame adds to the counts taken before it: a window target brings its
    // own device and one copy of the bitmap, while the shared device and its copy are part of the
    // baseline already.
    const struct {
        PaintPath path;
        size_t devicesWhileOpen;
        size_t entriesWhileOpen;
    } kCases[] = {{PaintPath::WindowTarget, 1, 1}, {PaintPath::CopiedBitmap, 0, 0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(paintPathName(c.path));
        factory().setPaintPathOverride(c.path);
        auto bitmap = factory().createBitmapWithSize(CPoint(8, 8));
        const auto draw = [&](IPlatformGraphicsDeviceContext& context, const CRect&) {
            context.setClipRect(CRect(0, 0, 40, 40));
            context.drawBitmap(*bitmap, CRect(0, 0, 8, 8), CPoint(), 1., 0);
        };
        if (c.path == PaintPath::CopiedBitmap) {
            // The shared device and its copy of the bitmap, made once.
            TestFrame first(CRect(0, 0, 40, 40));
            first.callback.draw = draw;
            first.paintNow();
        }
        const size_t devices = factory().getD2DGraphicsDeviceFactory().deviceCount();
        const size_t entries = D2DBitmapCache::entryCount();
        for (int i = 0; i < 20; ++i) {
            TestFrame t(CRect(0, 0, 40, 40));
            t.callback.draw = draw;
            t.paintNow();
            EXPECT_EQ(factory().getD2DGraphicsDeviceFactory().deviceCount(), devices + c.devicesWhileOpen);
            EXPECT_EQ(D2DBitmapCache::entryCount(), entries + c.entriesWhileOpen);
            // The width starts at 50, so it differs from 40 in each round. The window target goes
            // with its device and the cached copy, which brings both counts back before the frame
            // closes.
            t.frame().setSize(CRect(0, 0, 50 + i, 50));
            EXPECT_EQ(factory().getD2DGraphicsDeviceFactory().deviceCount(), devices);
            EXPECT_EQ(D2DBitmapCache::entryCount(), entries);
            // Paints once more, so that the frame also closes with its drawing resources in place.
            t.paintNow();
        }
        EXPECT_EQ(factory().getD2DGraphicsDeviceFactory().deviceCount(), devices);
        EXPECT_EQ(D2DBitmapCache::entryCount(), entries);
    }
}

// A device lost between paints (as to a driver reset) fails the next pass: the frame drops
// it with the copies and tiles made on it and paints again on a new one, which shows the
// same pixels; a device that never draws again is not kept.
TEST_F(FrameTest, ALostDeviceGoesWithWhatWasMadeOnItAndTheNextPaintDrawsOnANewOne)
{
    for (const PaintPath path : {PaintPath::WindowTarget, PaintPath::CopiedBitmap}) {
        SCOPED_TRACE(paintPathName(path));
        factory().setPaintPathOverride(path);
        // Red left, blue right: the whole drawn at the top, its right half tiled below.
        std::vector<uint32_t> pixels;
        for (int i = 0; i < 64; ++i)
            pixels.push_back(i % 8 < 4 ? 0xFFFF0000u : 0xFF0000FFu);
        auto bitmap = factory().createBitmapWithSize(CPoint(8, 8));
        ASSERT_TRUE(bitmap);
        {
            const auto access = bitmap->lockPixels(true);
            ASSERT_TRUE(access && access->getAddress());
            // Copied row by row, because a row in the bitmap may be longer than the 8 * 4 = 32
            // bytes of its pixels.
            for (int y = 0; y < 8; ++y)
                std::memcpy(access->getAddress() + y * access->getBytesPerRow(), &pixels[size_t(y) * 8], 32);
        }
        auto* d2dBitmap = dynamic_cast<D2DBitmap*>(bitmap.get());
        ASSERT_TRUE(d2dBitmap);
        TestFrame t(CRect(0, 0, 40, 40));
        t.callback.draw = [&](IPlatformGraphicsDeviceContext& c, const CRect&) {
            c.setClipRect(CRect(0, 0, 40, 40));
            c.drawBitmap(*bitmap, CRect(0, 0, 8, 8), CPoint(), 1., 1);
            c.asBitmapExt()->fillRectWithBitmap(*bitmap, CRect(4, 0, 8, 8), CRect(0, 10, 40, 20), 1., 1);
        };
        // Returns a shared pointer on purpose: it keeps the lost device alive, so it can still be
        // asked for isLost() and its address cannot be reused by the second device.
        const auto deviceOf = [&]() -> std::shared_ptr<const D2DGraphicsDevice> {
            auto* context = dynamic_cast<D2DGraphicsDeviceContext*>(t.callback.lastContext.get());
            return context ? context->getGraphicsDevice() : nullptr;
        };
        // Samples the points (1, 2) and (6, 2) in the two halves of the drawn bitmap, then (3, 15)
        // and (37, 15) near both ends of the tiled strip.
        const auto shown = [&] {
            const auto p = captureWindow(t.window(), 40, 40);
            return std::vector<uint32_t>{p[2 * 40 + 1], p[2 * 40 + 6], p[15 * 40 + 3], p[15 * 40 + 37]};
        };
        const std::vector<uint32_t> expected{0xFF0000, 0x0000FF, 0x0000FF, 0x0000FF};
        t.paintNow();
        pumpFor(100);
        const std::shared_ptr<const D2DGraphicsDevice> first = deviceOf();
        ASSERT_TRUE(first);
        ASSERT_EQ(shown(), expected);
        EXPECT_EQ(D2DBitmapCache::entryCount(d2dBitmap), 1u);
        EXPECT_EQ(D2DBitmapCache::tileCount(d2dBitmap), 1u);

        D2DGraphicsDevice::loseNextDrawingDevice();
        t.paintNow();
        // Taking the reports also empties the list, so the check at the end sees only what came
        // later.
        EXPECT_EQ(takeAssertions(), std::vector<std::string>{"(((HRESULT)(hr)) >= 0)"});
        EXPECT_TRUE(first->isLost());
        // The lost device must be out of the registry at once, or a later lookup could still hand
        // it out.
        EXPECT_FALSE(factory().getD2DGraphicsDeviceFactory().findDevice(first->getD2DDevice()));
        // The failed paint asked for another.
        pumpFor(100);
        const std::shared_ptr<const D2DGraphicsDevice> second = deviceOf();
        ASSERT_TRUE(second);
        EXPECT_NE(second.get(), first.get());
        EXPECT_FALSE(second->isLost());
        EXPECT_EQ(shown(), expected);
        // Only the new device's copy and tile.
        EXPECT_EQ(D2DBitmapCache::entryCount(d2dBitmap), 1u);
        EXPECT_EQ(D2DBitmapCache::tileCount(d2dBitmap), 1u);
        t.paintNow();
        EXPECT_EQ(deviceOf().get(), second.get());
        EXPECT_EQ(takeAssertions(), std::vector<std::string>{});
        EXPECT_EQ(t.frame().getPaintPath(), path);
    }
}

// Devices that fail every pass are replaced a few times, then GDI takes the paint: the window
// is not painted again without end.
TEST_F(FrameTest, DevicesThatNeverDrawLeaveTheWindowToGdiAfterAFewTries)
{
    for (const PaintPath path : {PaintPath::WindowTarget, PaintPath::CopiedBitmap}) {
        SCOPED_TRACE(paintPathName(path));
        factory().setPaintPathOverride(path);
        TestFrame t(CRect(0, 0, 40, 40));
        t.paintNow();
        pumpFor(100);
        const size_t paints = t.callback.drawnRects.size();
        t.callback.draw = [](IPlatformGraphicsDeviceContext& c, const CRect&) {
            // Called from within each draw, so the very pass that is running fails, whichever
            // device it runs on.
            D2DGraphicsDevice::loseNextDrawingDevice();
            c.setFillColor(CColor(255, 0, 0));
            c.drawRect(CRect(0, 0, 40, 40), DeviceDrawStyle::Filled);
        };
        t.paintNow();
        // An empty update region means that the frame has stopped asking for paints.
        EXPECT_TRUE(pumpUntil([&] { return !GetUpdateRect(t.window(), nullptr, FALSE); }));
        pumpFor(200);
        // The paint and three more, each on a new device.
        EXPECT_EQ(t.callback.drawnRects.size(), paints + 4);
        EXPECT_EQ(takeAssertions().size(), 4u);
        // (What a window render target drew stays on the screen under Wine, over GDI.)
        if (path == PaintPath::CopiedBitmap) {
            const COLORREF face = GetSysColor(COLOR_BTNFACE);
            const uint32_t expected =
                (uint32_t(GetRValue(face)) << 16) | (uint32_t(GetGValue(face)) << 8) | GetBValue(face);
            EXPECT_EQ(captureWindow(t.window(), 40, 40)[0], expected);
        }
        // A paint that draws again tries again.
        t.callback.draw = nullptr;
        // One paint and no reports: after a success the frame uses Direct2D again and has not
        // fixed itself on GDI.
        t.paintNow();
        pumpFor(100);
        EXPECT_EQ(t.callback.drawnRects.size(), paints + 5);
        EXPECT_TRUE(takeAssertions().empty());
        EXPECT_EQ(t.frame().getPaintPath(), path);
    }
}

// How long a device stays away after a loss: the devices of that many passes are lost at
// their first one, or (after the loss) that many devices cannot be made.
enum class Outage { PassesFail, CreationRefused };

// Refusing new devices does not touch the one in use, so the second kind first loses that one and
// then refuses count attempts to replace it. The first kind lets devices be made, but loses the
// next count of them while drawing.
void beginOutage(Outage outage, int32_t count)
{
    if (outage == Outage::PassesFail) {
        D2DGraphicsDevice::loseDrawingDevices(count);
    } else {
        D2DGraphicsDevice::loseNextDrawingDevice();
        D2DGraphicsDevice::refuseNewDevices(count);
    }
}

// Whatever a test leaves of either count ends with it.
struct OutageScope {
    OutageScope() = default;
    // Not copyable, because a copy's destructor would end the outage too early.
    OutageScope(const OutageScope&) = delete;
    OutageScope& operator=(const OutageScope&) = delete;
    // Runs when an ASSERT leaves the test early as well, so the counts, which belong to the
    // process, do not reach the next test.
    ~OutageScope()
    {
        D2DGraphicsDevice::loseDrawingDevices(0);
        D2DGraphicsDevice::refuseNewDevices(0);
    }
};

// Compares with nearColor's default tolerance. An empty vector gives true.
bool allPixels(const std::vector<uint32_t>& pixels, uint32_t colour)
{
    return std::all_of(pixels.begin(), pixels.end(), [&](uint32_t p) { return nearColor(p, colour); });
}

// A device that stays away longer than the retries (a driver reset takes seconds) is tried
// again in time: without any input the window comes back to Direct2D, drawn whole, and the
// timer stops once it draws.
TEST_F(FrameTest, ADeviceAwayLongerThanTheRetriesComesBackWithoutInputAndDrawsTheWholeWindow)
{
    const struct {
        PaintPath path;
        Outage outage;
        // Each failed pass reports once, so five lost devices give 5. A refused creation reports
        // nothing, which leaves the one from the pass that lost the device.
        size_t reports;
    } kCases[] = {{PaintPath::WindowTarget, Outage::PassesFail, 5},
                  {PaintPath::WindowTarget, Outage::CreationRefused, 1},
                  {PaintPath::CopiedBitmap, Outage::PassesFail, 5},
                  {PaintPath::CopiedBitmap, Outage::CreationRefused, 1}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(paintPathName(c.path)) +
                     (c.outage == Outage::PassesFail ? " passes fail" : " creation refused"));
        factory().setPaintPathOverride(c.path);
        // Declared before the frame, so it is destroyed after it and the outage lasts until the
        // frame has closed.
        const OutageScope outage;
        TestFrame t(CRect(0, 0, 40, 40));
        // Captured by reference. Changing it to blue for the outage lets the pixels tell a later
        // paint from the red left on the screen.
        CColor fill(255, 0, 0);
        t.callback.draw = [&](IPlatformGraphicsDeviceContext& context, const CRect&) {
            context.setFillColor(fill);
            context.drawRect(CRect(0, 0, 40, 40), DeviceDrawStyle::Filled);
        };
        t.paintNow();
        pumpFor(100);
        ASSERT_TRUE(allPixels(captureWindow(t.window(), 40, 40), 0xFF0000));

        // Away for the paint, its three retries and a try or two more.
        fill = CColor(0, 0, 255);
        beginOutage(c.outage, 5);
        t.paintNow();
        EXPECT_TRUE(pumpUntil([&] { return !GetUpdateRect(t.window(), nullptr, FALSE); }));
        // From here only the frame itself asks for paints. It holds a target again once one drew.
        const auto drawsAgain = [&] {
            // Each path keeps its target in a different place: the window's device context, or the
            // window bitmap.
            return c.path == PaintPath::WindowTarget ? t.frame().getDeviceContext() != nullptr
                                                     : t.frame().getWindowBitmap() != nullptr;
        };
        EXPECT_TRUE(pumpUntil(drawsAgain, 10000));
        pumpFor(100);
        EXPECT_TRUE(allPixels(captureWindow(t.window(), 40, 40), 0x0000FF));
        ASSERT_FALSE(t.callback.drawnRects.empty());
        EXPECT_EQ(t.callback.drawnRects.back(), CRect(0, 0, 40, 40));
        EXPECT_EQ(t.frame().getPaintPath(), c.path);
        EXPECT_EQ(takeAssertions().size(), c.reports);
        const size_t drawn = t.callback.drawnRects.size();
        // Longer than any retry should wait: with no further paint in this time, the timer has
        // stopped.
        pumpFor(1500);
        EXPECT_EQ(t.callback.drawnRects.size(), drawn) << "still trying";
    }
}

// GDI's line fills the window after the retries: whatever paint draws on a device again
// draws the whole window, not only the part it was asked for.
TEST_F(FrameTest, TheFirstPaintOnADeviceAfterGdiTookOverDrawsTheWholeWindow)
{
    for (const PaintPath path : {PaintPath::WindowTarget, PaintPath::CopiedBitmap}) {
        SCOPED_TRACE(paintPathName(path));
        factory().setPaintPathOverride(path);
        const OutageScope outage;
        TestFrame t(CRect(0, 0, 40, 40));
        CColor fill(255, 0, 0);
        t.callback.draw = [&](IPlatformGraphicsDeviceContext& context, const CRect&) {
            context.setFillColor(fill);
            context.drawRect(CRect(0, 0, 40, 40), DeviceDrawStyle::Filled);
        };
        t.paintNow();
        pumpFor(100);
        // The paint and its three retries fail; then a device draws again.
        fill = CColor(0, 0, 255);
        // Four losses use up the paint and its three retries exactly, so the fifth device can
        // draw.
        D2DGraphicsDevice::loseDrawingDevices(4);
        t.paintNow();
        EXPECT_TRUE(pumpUntil([&] { return !GetUpdateRect(t.window(), nullptr, FALSE); }));
        EXPECT_EQ(takeAssertions().size(), 4u);
        // A small part changes before anything else paints.
        const RECT part{0, 0, 4, 4};
        InvalidateRect(t.window(), &part, FALSE);
        // Paints synchronously, before the message loop can deliver a timer's try. The update
        // region is 4 by 4, yet the callback must get 40 by 40, since the rest of the window still
        // shows GDI's fill.
        UpdateWindow(t.window());
        ASSERT_FALSE(t.callback.drawnRects.empty());
        EXPECT_EQ(t.callback.drawnRects.back(), CRect(0, 0, 40, 40));
        pumpFor(100);
        EXPECT_TRUE(allPixels(captureWindow(t.window(), 40, 40), 0x0000FF));
        EXPECT_TRUE(takeAssertions().empty());
    }
}

TEST_F(FrameTest, AnAdoptedWindowOutlivesItsFrame)
{
    ForeignWindow host;
    RecordingFrameCallback callback;
    {
        // With this type the window passed in is used as the frame's own instead of becoming the
        // parent of a new one, which the native handle confirms.
        auto frame = factory().createFrame(&callback, CRect(0, 0, 10, 10), host.window,
                                           static_cast<PlatformType>(Win32Frame::kAdoptWindow), nullptr);
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->getNativeHandle(), host.window);
        frame->onFrameClosed();
    }
    // The frame has been closed and released here; the window still belongs to ForeignWindow,
    // whose destructor destroys it.
    EXPECT_TRUE(IsWindow(host.window));
}

TEST_F(FrameTest, AThreadInAnotherApartmentKeepsItsCOM)
{
    HRESULT again = E_FAIL;
    // Needs a thread of its own, because the kind of apartment is fixed per thread by its first
    // initialisation. OleInitialize needs a single-threaded one and so fails in this thread.
    std::thread([&] {
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        {
            TestFrame t;
            EXPECT_TRUE(t.window());
        }
        // Still initialised: the frame's OleInitialize was refused, so it undid nothing.
        again = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        // A successful CoInitializeEx, S_FALSE included, needs its own CoUninitialize; the second
        // call below pairs with the one at the start of the thread.
        if (SUCCEEDED(again))
            CoUninitialize();
        CoUninitialize();
    }).join();
    // S_FALSE means that COM was still initialised. Had the frame undone an initialisation it did
    // not get, the count would have dropped to zero and the answer would be S_OK.
    EXPECT_EQ(again, S_FALSE);
}

TEST_F(FrameTest, AFrameClosedByItsOwnerPassesMessagesOn)
{
    TestFrame t;
    // The window outlives this call. A message that arrives afterwards gets the default handling,
    // and the callback, which its owner may have given up by then, is no longer called.
    t.frame().onFrameClosed();
    t.callback.events.clear();
    EXPECT_EQ(SendMessageW(t.window(), WM_LBUTTONDOWN, MK_LBUTTON, at(1, 1)), 0);
    EXPECT_TRUE(t.callback.events.empty());
}

} // namespace
} // namespace LYRGUI::Win32Test
