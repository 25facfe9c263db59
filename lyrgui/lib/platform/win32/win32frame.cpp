/*
 * Puts the portable frame into a Win32 child window, or onto a window the host hands over. For a
 * window created here, the window procedure finds the frame through the window's user data,
 * handleMessage keeps it alive and dispatches, and the mouse and key handlers turn messages into
 * library events for the frame callback. Painting takes the update region and draws it through the
 * composition visual when there is one, otherwise through a window render target, a copied bitmap
 * or plain GDI. Failed passes are counted, repeated at once a few times and then by a timer. The
 * window class and OLE are shared by the frames that create their own window: the first sets them
 * up, the last takes them down.
 */
#include "lyrgui/lib/platform/win32/win32frame.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "lyrgui/lib/assertion.h"
#include "lyrgui/lib/invalidrectlist.h"
#include "lyrgui/lib/platform/composition/win32viewlayer.h"
#include "lyrgui/lib/startphases.h"

#include "lyrgui/lib/platform/win32/direct2d/d2dgraphicscontext.h"
#include "lyrgui/lib/platform/win32/win32factory.h"
#include "lyrgui/lib/platform/win32/win32keyboard.h"
#include "lyrgui/lib/platform/win32/win32support.h"
#include "lyrgui/lib/platform/win32/win32dragging.h"
#include "lyrgui/lib/platform/win32/win32openglview.h"

namespace LYRGUI {
namespace {

// Process-wide, touched on the UI thread only.
wchar_t gClassName[64] = {};
// Counts the frames that asked for a window of their own; adopted windows do not take part. Going
// from 0 to 1 registers the class and initialises OLE, going back to 0 undoes both.
int gClassUseCount = 0;
// Read when the class is registered. It matters to getCurrentMouseButtons alone: GetAsyncKeyState
// reports physical buttons, whereas mouse messages arrive with the swap already applied.
bool gMouseButtonsSwapped = false;
// OleUninitialize balances only an OleInitialize that took effect here.
bool gOleInitialized = false;

// A device that fails to draw is replaced and the window painted again this many times in a
// row before GDI takes the paint.
constexpr int32_t kRepaintsAfterFailure = 3;
// Then a device is tried again this often (as well as at every paint) until one draws: a
// driver reset takes seconds, and an editor left to GDI may have nothing else to repaint it.
constexpr UINT_PTR kDeviceRetryTimer = 1;
constexpr UINT kDeviceRetryMilliseconds = 1000;
// Set once any frame of the process drew through Direct2D: from then on a device that cannot
// be made is a lost one, not a machine without any.
bool gDirect2DHasDrawn = false;

// The high bit tells that the key is down at this moment. The low bit, which tells of an earlier
// press, is masked out.
bool keyDown(int key) { return (GetAsyncKeyState(key) & 0x8000) != 0; }

// On a button-up message these flags name the buttons still held, without the one just released;
// onMouseUp adds that one itself.
uint32_t buttonsFromWParam(WPARAM wParam)
{
    uint32_t buttons = 0;
    if (wParam & MK_LBUTTON)
        buttons |= MouseButton::Left;
    if (wParam & MK_RBUTTON)
        buttons |= MouseButton::Right;
    if (wParam & MK_MBUTTON)
        buttons |= MouseButton::Middle;
    if (wParam & MK_XBUTTON1)
        buttons |= MouseButton::Fourth;
    if (wParam & MK_XBUTTON2)
        buttons |= MouseButton::Fifth;
    return buttons;
}

// Mouse messages carry flags for Control and Shift but none for Alt or the Windows key, so those
// two are asked of the keyboard.
uint32_t modifiersFromWParam(WPARAM wParam)
{
    uint32_t modifiers = 0;
    if (wParam & MK_CONTROL)
        modifiers |= ModifierKey::Control;
    if (wParam & MK_SHIFT)
        modifiers |= ModifierKey::Shift;
    if (keyDown(VK_MENU))
        modifiers |= ModifierKey::Alt;
    if (keyDown(VK_LWIN))
        modifiers |= ModifierKey::Super;
    return modifiers;
}

// For callers that have no message flags at hand: everything comes from the keyboard's present
// state. Of the two Windows keys the left one is looked at.
uint32_t currentModifiersLeftWin()
{
    uint32_t modifiers = 0;
    if (keyDown(VK_SHIFT))
        modifiers |= ModifierKey::Shift;
    if (keyDown(VK_CONTROL))
        modifiers |= ModifierKey::Control;
    if (keyDown(VK_MENU))
        modifiers |= ModifierKey::Alt;
    if (keyDown(VK_LWIN))
        modifiers |= ModifierKey::Super;
    return modifiers;
}

// The macros keep the sign. While the mouse is captured, positions left of or above the client
// area are negative: -5 arrives as the 16-bit value 65531 and has to come out as -5 again.
CPoint pointFromLParam(LPARAM lParam)
{
    return CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
}

// The kinds are the numeric values of CursorType, as setMouseCursor casts them, so renumbering
// that enum changes the cursors here. A value without a case shows the arrow.
LPCWSTR systemCursor(int32_t kind)
{
    switch (kind) {
    case 1: return IDC_WAIT;
    case 2: return IDC_SIZEWE;
    case 3: return IDC_SIZENS;
    case 4:
    case 12:
    case 13: return IDC_SIZEALL;
    case 5: return IDC_SIZENESW;
    case 6: return IDC_SIZENWSE;
    case 8: return IDC_NO;
    case 9: return IDC_HAND;
    case 11: return IDC_CROSS;
    default: return IDC_ARROW;
    }
}

// The extended style a child of this parent needs: transparent inside a layered
// top-level window.
DWORD extendedStyleFor(HWND parent)
{
    // Climbs from the parent to the first window that is not a child and decides by that one. For
    // a child panel inside a layered popup the loop passes the panel, stops at the popup and
    // returns WS_EX_TRANSPARENT. A null parent, or a window that cannot be queried, gives no extra
    // style.
    HWND w = parent;
    while (w) {
        WINDOWINFO info = {};
        info.cbSize = sizeof(info);
        if (!GetWindowInfo(w, &info))
            return 0;
        if (!(info.dwStyle & WS_CHILD))
            return (info.dwExStyle & WS_EX_LAYERED) ? WS_EX_TRANSPARENT : 0;
        w = GetParent(w);
    }
    return 0;
}

} // namespace

// Names a registered class only while a frame that asked for its own window lives; the last such
// frame clears the name.
const wchar_t* Win32Frame::getWindowClassName() { return gClassName; }

Win32Frame::Win32Frame(IPlatformFrameCallback* callback, const CRect& size, HWND parent,
                       int32_t platformType)
    : frameCallback(callback)
{
    // An adopted window stays the host's: ownsWindow is left unset, the class count is not raised
    // and the user data is not touched, so the destructor does not destroy the window.
    if (platformType == kAdoptWindow) {
        window = parent;
    } else {
        parentWindow = parent;
        HINSTANCE instance = getModuleInstance();
        if (++gClassUseCount == 1) {
            const HRESULT hr = OleInitialize(nullptr);
            // S_FALSE means that OLE was already initialised on this thread, and it too has to be
            // balanced. A failure, such as a thread with another COM apartment, must not be.
            gOleInitialized = hr == S_OK || hr == S_FALSE;
            // The module's address is part of the name, so two modules that each contain this
            // library do not clash over one global class.
            swprintf(gClassName, sizeof(gClassName) / sizeof(gClassName[0]), L"LYRGUI%p",
                     static_cast<void*>(instance));
            WNDCLASSW wc = {};
            // Without CS_DBLCLKS Windows sends no double-click messages, and onMouseDown would not
            // be called with a click count of 2.
            wc.style = CS_DBLCLKS | CS_GLOBALCLASS;
            wc.lpfnWndProc = &Win32Frame::windowProc;
            wc.hInstance = instance;
            wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
            wc.lpszClassName = gClassName;
            RegisterClassW(&wc);
            gMouseButtonsSwapped = GetSystemMetrics(SM_SWAPBUTTON) > 0;
        }
        const Win32Factory* factory = getWin32Factory();
        // Whether frames compose is settled before the window is made, because it picks the
        // extended style: a composed window has no redirection bitmap, as its content comes from
        // the visual tree.
        const bool composed = factory && factory->getDirectCompositionFactory();
        const DWORD exStyle = composed ? WS_EX_NOREDIRECTIONBITMAP : extendedStyleFor(parent);
        window = CreateWindowExW(exStyle, gClassName, L"Window",
                                 WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0,
                                 static_cast<int>(size.right - size.left),
                                 static_cast<int>(size.bottom - size.top), parent, nullptr,
                                 instance, nullptr);
        if (window) {
            ownsWindow = true;
            // Messages sent while CreateWindowExW runs find no user data yet and go to
            // DefWindowProcW. From this line on they reach handleMessage, so the members it reads
            // must be usable by now.
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        }
    }
    if (window)
        RegisterDragDrop(window, new CDropTarget(this));
    setMouseCursor(CursorType::Arrow);
    // A root visual is what sends paint to the composed path and lets view layers be made. Without
    // one the frame paints the classic way and createPlatformViewLayer returns null.
    if (const Win32Factory* factory = getWin32Factory())
        if (DirectComposition::Factory* composition = factory->getDirectCompositionFactory(); composition && window)
            rootVisual = composition->createVisualForHWND(window);
}

// The order matters: the timer, the visual and the drop target all belong to the window and are
// let go while its handle is still known; the class can be unregistered only once its last window
// is gone.
Win32Frame::~Win32Frame() noexcept
{
    stopRetryTimer();
    if (rootVisual) {
        DirectComposition::Factory::removeVisualFromParent(rootVisual);
        rootVisual = nullptr;
    }
    if (tooltipWindow)
        DestroyWindow(tooltipWindow);
    if (window)
        RevokeDragDrop(window);
    // parentWindow covers a frame whose CreateWindowExW failed: it raised the class count without
    // owning a window, and the count still has to come down.
    if (parentWindow || ownsWindow) {
        if (window && IsWindow(window)) {
            // DestroyWindow sends messages synchronously. With the user data cleared they go to
            // DefWindowProcW; otherwise handleMessage would retain and release a frame that is
            // already being destroyed.
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            DestroyWindow(window);
        }
        if (--gClassUseCount == 0) {
            UnregisterClassW(gClassName, getModuleInstance());
            gClassName[0] = 0;
            if (gOleInitialized)
                OleUninitialize();
            gOleInitialized = false;
        }
    }
    releaseDeviceContext();
}

// Called when the size changes, after a failed pass and on destruction. It does nothing harmful
// when there is no context, so callers need not test for one.
void Win32Frame::releaseDeviceContext()
{
    auto* context = dynamic_cast<D2DGraphicsDeviceContext*>(deviceContext.get());
    // Taken before the reset because the context is the way to its device, and removeDevice below
    // needs the pointer after the context is gone.
    ComPtr<ID2D1Device> device(context ? context->getD2DDevice() : nullptr);
    deviceContext.reset();
    if (!device)
        return;
    // Each window render target brings its own device: forget it with the context.
    if (const Win32Factory* factory = getWin32Factory())
        factory->getD2DGraphicsDeviceFactory().removeDevice(device.Get());
}

// --- IPlatformFrame ---

bool Win32Frame::getGlobalPosition(CPoint& pos) const
{
    RECT r = {};
    GetWindowRect(window, &r);
    pos = CPoint(r.left, r.top);
    return true;
}

// The render target and the copied bitmap are made for one client size, so both are dropped and
// the next paint makes whichever its path needs. An adopted window is not moved here, since its
// host sets its size.
bool Win32Frame::setSize(const CRect& newSize)
{
    releaseDeviceContext();
    windowBitmap = nullptr;
    if (ownsWindow) {
        // SWP_NOREDRAW keeps the move from causing a paint and SWP_NOCOPYBITS from keeping old
        // pixels, so the invalidation that follows is what asks for the new picture.
        SetWindowPos(window, nullptr, static_cast<int>(newSize.left), static_cast<int>(newSize.top),
                     static_cast<int>(newSize.right - newSize.left),
                     static_cast<int>(newSize.bottom - newSize.top),
                     SWP_NOZORDER | SWP_NOREDRAW | SWP_NOCOPYBITS | SWP_DEFERERASE);
        invalidRect(newSize);
    }
    return true;
}

// Gives the window's rectangle in its parent's client coordinates. With the window at screen (300,
// 200), the parent's client area at (250, 180) and a size of 640 x 480, the corner becomes (0, 0)
// in the window, then (50, 20) in the parent, and the result is (50, 20, 690, 500).
bool Win32Frame::getSize(CRect& size) const
{
    RECT r = {};
    GetWindowRect(window, &r);
    POINT p{r.left, r.top};
    ScreenToClient(window, &p);
    MapWindowPoints(window, GetParent(window), &p, 1);
    size = CRect(p.x, p.y, p.x + (r.right - r.left), p.y + (r.bottom - r.top));
    return true;
}

bool Win32Frame::getCurrentMousePosition(CPoint& mousePosition) const
{
    POINT p = {};
    GetCursorPos(&p);
    // Without a window the position stays in screen coordinates, and the false result tells the
    // caller so.
    if (!window) {
        mousePosition = CPoint(p.x, p.y);
        return false;
    }
    ScreenToClient(window, &p);
    mousePosition = CPoint(p.x, p.y);
    return true;
}

// Flags are added to what the caller passed in; nothing is cleared first. With swapped buttons a
// press of the physical right button sets VK_RBUTTON and is reported as kLeft.
bool Win32Frame::getCurrentMouseButtons(CButtonState& buttons) const
{
    if (keyDown(VK_LBUTTON))
        buttons |= gMouseButtonsSwapped ? CButtonState::kRight : CButtonState::kLeft;
    if (keyDown(VK_MBUTTON))
        buttons |= CButtonState::kMiddle;
    if (keyDown(VK_RBUTTON))
        buttons |= gMouseButtonsSwapped ? CButtonState::kLeft : CButtonState::kRight;
    if (keyDown(VK_SHIFT))
        buttons |= CButtonState::kShift;
    if (keyDown(VK_CONTROL))
        buttons |= CButtonState::kControl;
    if (keyDown(VK_MENU))
        buttons |= CButtonState::kAlt;
    return true;
}

bool Win32Frame::getCurrentModifiers(uint32_t& modifiers) const
{
    modifiers = currentModifiersLeftWin();
    return true;
}

bool Win32Frame::setMouseCursor(CursorType type)
{
    cursor = static_cast<int32_t>(type);
    // The cursor is set on the window class because DefWindowProcW, which gets WM_SETCURSOR here,
    // takes it from there. It therefore shows with the next mouse move over the window.
    if (window)
        SetClassLongPtrW(window, GCLP_HCURSOR,
                         reinterpret_cast<LONG_PTR>(LoadCursorW(nullptr, systemCursor(cursor))));
    return true;
}

bool Win32Frame::invalidRect(const CRect& rect)
{
    // Refused while a paint runs: a draw callback that invalidates would otherwise bring on one
    // paint after another. paint clears the flag before it asks for a repeat of its own.
    if (inPaint)
        return false;
    if (rect.isEmpty())
        return true;
    // Left and top are cut down, right and bottom rounded up, so that partly covered pixels are
    // repainted too: (10.4, 5.2, 20.1, 8.7) becomes (10, 5, 21, 9).
    const RECT r{static_cast<LONG>(rect.left), static_cast<LONG>(rect.top),
                 static_cast<LONG>(std::ceil(rect.right)), static_cast<LONG>(std::ceil(rect.bottom))};
    InvalidateRect(window, &r, TRUE);
    return true;
}

bool Win32Frame::scrollRect(const CRect&, const CPoint&) { return false; }

// The tooltip control is made on the first call and kept until the frame goes. It holds a single
// tool, whose text and rectangle each call replaces before popping it up.
bool Win32Frame::showTooltip(const CRect& rect, const char* utf8Text)
{
    if (!tooltipWindow && window) {
        INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_TAB_CLASSES};
        InitCommonControlsEx(&init);
        HINSTANCE instance = getModuleInstance();
        tooltipWindow = CreateWindowExW(0, TOOLTIPS_CLASSW, L"", WS_POPUP, CW_USEDEFAULT,
                                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr,
                                        nullptr, instance, nullptr);
        if (tooltipWindow) {
            TTTOOLINFOW info = {};
            info.cbSize = sizeof(info);
            info.uFlags = TTF_SUBCLASS;
            info.hwnd = window;
            info.hinst = instance;
            info.lpszText = const_cast<LPWSTR>(L"This is a tooltip");
            // A control without its tool could show nothing, so it is destroyed again; the call
            // returns false and the next one starts afresh.
            if (!SendMessageW(tooltipWindow, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info))) {
                DestroyWindow(tooltipWindow);
                tooltipWindow = nullptr;
            }
        }
    }
    if (!tooltipWindow)
        return false;
    std::string text = utf8Text ? utf8Text : "";
    // Turns the two characters backslash and n into a real line break. Both are two characters
    // long, so stepping by 2 continues right behind the inserted pair.
    for (size_t i = 0; (i = text.find("\\n", i)) != std::string::npos; i += 2)
        text.replace(i, 2, "\r\n");
    std::wstring wide = toWide(text);
    // The tool is addressed by its window and an id of zero, the same pair it was added with. A
    // different hwnd or id here would miss it.
    TTTOOLINFOW info = {};
    info.cbSize = sizeof(info);
    info.hwnd = window;
    info.rect = RECT{static_cast<LONG>(rect.left), static_cast<LONG>(rect.top),
                     static_cast<LONG>(rect.right), static_cast<LONG>(rect.bottom)};
    info.lpszText = wide.data();
    // The control breaks lines at the inserted line ends only after a maximum width has been set.
    SendMessageW(tooltipWindow, TTM_SETMAXTIPWIDTH, 0, 0);
    SendMessageW(tooltipWindow, TTM_SETDELAYTIME, TTDT_AUTOMATIC, 2000);
    SendMessageW(tooltipWindow, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
    SendMessageW(tooltipWindow, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&info));
    SendMessageW(tooltipWindow, TTM_POPUP, 0, 0);
    return true;
}

// The control and its tool stay for the next showTooltip. The text is cleared as well as the tip
// popped, because with TTF_SUBCLASS the control watches the mouse itself and could bring the old
// text back. The result is false in either case.
bool Win32Frame::hideTooltip()
{
    if (tooltipWindow) {
        TTTOOLINFOW info = {};
        info.cbSize = sizeof(info);
        info.hwnd = window;
        SendMessageW(tooltipWindow, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
        SendMessageW(tooltipWindow, TTM_POP, 0, 0);
    }
    return false;
}

SharedPointer<IPlatformOpenGLView> Win32Frame::createPlatformOpenGLView()
{
    return SharedPointer<IPlatformOpenGLView>::adopt(new Win32OpenGLView(this));
}

SharedPointer<IPlatformViewLayer> Win32Frame::createPlatformViewLayer(IPlatformViewLayerDelegate* drawDelegate,
                                                                      IPlatformViewLayer* parentLayer)
{
    // View layers need composition.
    const Win32Factory* factory = getWin32Factory();
    DirectComposition::Factory* composition = factory ? factory->getDirectCompositionFactory() : nullptr;
    if (!rootVisual || !composition)
        return nullptr;
    auto* parent = dynamic_cast<Win32ViewLayer*>(parentLayer);
    // The new visual goes under the parent layer's visual, or under the frame's root visual when
    // parentLayer is null or not a Win32ViewLayer.
    auto visual = composition->createChildVisual(parent ? parent->getVisual() : rootVisual, 100, 100);
    if (!visual)
        return nullptr;
    // viewLayers holds plain pointers and keeps no layer alive, so this callback is what takes a
    // layer out of the list. It captures the frame by plain pointer too and may run only while the
    // frame exists.
    auto layer = SharedPointer<Win32ViewLayer>::adopt(new Win32ViewLayer(
        std::move(visual), drawDelegate, [this](Win32ViewLayer* l) {
            auto it = std::find(viewLayers.begin(), viewLayers.end(), l);
            if (it == viewLayers.end()) {
                reportAssertion("lyrgui/lib/platform/win32/win32frame", LYRGUI_STRINGIFY(__LINE__),
                                "it != viewLayers.end ()", nullptr);
                return;
            }
            viewLayers.erase(it);
        }));
    viewLayers.push_back(layer.get());
    return layer;
}

bool Win32Frame::doDrag(const DragDescription& dragDescription,
                        const SharedPointer<IDragCallback>& callback)
{
    // The session lives on the stack, so the drag has to be over when doDrag returns. doLegacyDrag
    // counts on that as well, as it reads the callback's result straight afterwards.
    Win32DraggingSession session(this);
    return session.doDrag(dragDescription, callback);
}

namespace {
// Remembers how the drag ended.
class LegacyDragCallback : public IDragCallback, public AtomicReferenceCounted {
public:
    void dragWillBegin(IDraggingSession*, const CPoint&) override {}
    void dragMoved(IDraggingSession*, const CPoint&) override {}
    void dragEnded(IDraggingSession*, const CPoint&, DragOperation operation) override
    {
        result = operation;
    }
    DragOperation result{DragOperation::None};
};
} // namespace

// Runs a drag through doDrag and translates its end into the older numbers: 2 for a copy, 1 for a
// move, 0 for no source, a drag that did not start or one that ended with nothing dropped.
int32_t Win32Frame::doLegacyDrag(IDataPackage* source, const CPoint& offset, CBitmap* dragBitmap)
{
    if (!source)
        return 0;
    DragDescription description;
    description.data = source;
    description.bitmapOffset = offset;
    description.bitmap = dragBitmap;
    auto callback = adoptNew<LegacyDragCallback>();
    if (!doDrag(description, callback))
        return 0;
    switch (callback->result) {
    case DragOperation::Copy: return 2;
    case DragOperation::Move: return 1;
    default: return 0;
    }
}

// After this, handleMessage gives every message to DefWindowProcW. The retry timer has to stop
// here because its ticks would no longer lead to a paint.
void Win32Frame::onFrameClosed()
{
    frameCallback = nullptr;
    stopRetryTimer();
}

// Works only while a WM_KEYDOWN of this frame is being handled. TranslateMessage has by then
// posted the matching WM_CHAR, which is taken out of the queue here so that the character is not
// delivered a second time. A key without a character, such as an arrow key, gives nullopt.
std::optional<Utf8Text> Win32Frame::convertCurrentKeyEventToText()
{
    if (!currentMessage || currentMessage->message != WM_KEYDOWN)
        return std::nullopt;
    MSG msg;
    if (!PeekMessageW(&msg, window, WM_CHAR, WM_CHAR, PM_REMOVE | PM_NOYIELD))
        return std::nullopt;
    const wchar_t unit = static_cast<wchar_t>(msg.wParam);
    return Utf8Text(toUtf8(&unit, 1));
}

// A second edit for the same live window is ignored. The list holds plain pointers, so an edit
// must be taken out with removeNativeEdit before it is destroyed.
void Win32Frame::addNativeEdit(IWin32NativeEdit* edit)
{
    if (edit && !findNativeEdit(edit->getEditWindow()))
        nativeEdits.push_back(edit);
}

void Win32Frame::removeNativeEdit(IWin32NativeEdit* edit)
{
    std::erase(nativeEdits, edit);
}

IWin32NativeEdit* Win32Frame::findNativeEdit(HWND edit) const
{
    // The handle often comes from a message parameter, so a null or dead one is turned away before
    // the list is searched.
    if (!edit || !IsWindow(edit))
        return nullptr;
    for (IWin32NativeEdit* e : nativeEdits)
        if (e->getEditWindow() == edit)
            return e;
    return nullptr;
}

// --- window procedure ---

LRESULT CALLBACK Win32Frame::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The user data is zero while the window is being created and again once the destructor has
    // begun; both times the default procedure answers.
    auto* frame = reinterpret_cast<Win32Frame*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!frame)
        return DefWindowProcW(window, message, wParam, lParam);
    return frame->handleMessage(window, message, wParam, lParam);
}

LRESULT Win32Frame::handleMessage(HWND w, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!frameCallback)
        return DefWindowProcW(w, message, wParam, lParam);
    // The message keeps the frame alive; its last release may delete it here.
    retain();
    // Messages nest: SetFocus, for one, sends focus messages from inside onMouseDown. The outer
    // message is put back at the end, so that convertCurrentKeyEventToText sees the right one
    // again after an inner message returns.
    const std::optional<Message> previous = currentMessage;
    currentMessage = Message{w, message, wParam, lParam};
    LRESULT result = 0;
    switch (message) {
    // The host may destroy the parent and with it this window. Forgetting the handle keeps the
    // destructor from using it after that.
    case WM_DESTROY:
        if (ownsWindow)
            window = nullptr;
        result = DefWindowProcW(w, message, wParam, lParam);
        break;
    case WM_SETFOCUS:
        frameCallback->platformOnActivate(true);
        result = DefWindowProcW(w, message, wParam, lParam);
        break;
    case WM_KILLFOCUS:
        oldFocusWindow = nullptr;
        // Focus that moved to a direct child of this window, such as a native edit, leaves the
        // frame active.
        if (GetParent(GetFocus()) != window)
            frameCallback->platformOnActivate(false);
        result = DefWindowProcW(w, message, wParam, lParam);
        break;
    case WM_PAINT:
        paint(w);
        break;
    // Claims the background as erased. The paint paths clear what they draw, and an erase before
    // them would flicker.
    case WM_ERASEBKGND:
        result = 1;
        break;
    case WM_TIMER:
        // A tick just invalidates the window; the paint that follows is what tries for a device.
        // Other timer ids are left to the default procedure.
        if (wParam == kDeviceRetryTimer)
            InvalidateRect(w, nullptr, FALSE);
        else
            result = DefWindowProcW(w, message, wParam, lParam);
        break;
    case WM_KEYDOWN:
    case WM_KEYUP:
        result = onKey(w, message, wParam, lParam);
        break;
    case WM_COMMAND:
        // Only the frame's own live edits hear of their change, never a foreign window.
        if (HIWORD(wParam) == EN_CHANGE) {
            if (IWin32NativeEdit* edit = findNativeEdit(reinterpret_cast<HWND>(lParam))) {
                // An edit control reports changes to its parent. The notification is handed to the
                // procedure now set on the edit, so that code which subclassed the control hears
                // of it.
                auto proc = reinterpret_cast<WNDPROC>(
                    GetWindowLongPtrW(edit->getEditWindow(), GWLP_WNDPROC));
                if (proc)
                    CallWindowProcW(proc, edit->getEditWindow(), WM_COMMAND, wParam, lParam);
            }
        }
        result = DefWindowProcW(w, message, wParam, lParam);
        break;
    case WM_CTLCOLOREDIT:
        if (IWin32NativeEdit* edit = findNativeEdit(reinterpret_cast<HWND>(lParam))) {
            auto dc = reinterpret_cast<HDC>(wParam);
            const CColor font = edit->getEditFontColor();
            const CColor back = edit->getEditBackColor();
            SetTextColor(dc, RGB(font.red, font.green, font.blue));
            SetBkColor(dc, RGB(back.red, back.green, back.blue));
            // Windows fills the edit's background with the returned brush and does not take it
            // over: the brush must stay valid while the edit uses it. SetBkColor above covers the
            // area right behind the characters.
            result = reinterpret_cast<LRESULT>(edit->getEditBackBrush());
        } else {
            result = DefWindowProcW(w, message, wParam, lParam);
        }
        break;
    case WM_MOUSEMOVE:
        result = onMouseMove(w, wParam, lParam);
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_XBUTTONDOWN:
        result = onMouseDown(w, message, wParam, lParam, 1);
        break;
    // Windows sends this in place of the second button-down, so a double click arrives as down
    // with count 1, up, down with count 2, up.
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
    case WM_XBUTTONDBLCLK:
        result = onMouseDown(w, message, wParam, lParam, 2);
        break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_XBUTTONUP:
        result = onMouseUp(w, message, wParam, lParam);
        break;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
        result = onMouseWheel(w, message, wParam, lParam);
        break;
    case WM_MOUSELEAVE:
        result = onMouseLeave(w);
        break;
    default:
        result = DefWindowProcW(w, message, wParam, lParam);
        break;
    }
    // Has to come before release, which may delete the frame and its members with it.
    currentMessage = previous;
    release();
    return result;
}

LRESULT Win32Frame::onMouseDown(HWND w, UINT, WPARAM wParam, LPARAM lParam, int32_t clickCount)
{
    MouseButtonEvent event;
    Event::init(event);
    event.type = EventType::MouseDown;
    event.buttonState = buttonsFromWParam(wParam);
    event.modifiers = modifiersFromWParam(wParam);
    event.mousePosition = pointFromLParam(lParam);
    event.clickCount = clickCount;
    HWND previousFocus = SetFocus(w);
    // Remembers who had the focus so that onKey can hand unused keys back. When the frame had it
    // already, SetFocus returns the frame's own window and the earlier entry is kept.
    if (previousFocus != w)
        oldFocusWindow = previousFocus;
    // Tested again although handleMessage did so: SetFocus has just run other handlers, and one of
    // them may have closed the frame.
    if (frameCallback)
        frameCallback->platformOnEvent(event);
    // Capture keeps moves and the button-up coming when the mouse leaves the window during a drag.
    // A handler that wants no follow-up events gets no capture.
    if (event.isConsumed() && !(event.flags & EventFlags::NoFollowUpEvents))
        SetCapture(w);
    return 0;
}

LRESULT Win32Frame::onMouseUp(HWND, UINT message, WPARAM wParam, LPARAM lParam)
{
    MouseButtonEvent event;
    Event::init(event);
    event.type = EventType::MouseUp;
    event.buttonState = buttonsFromWParam(wParam);
    // Adds the released button to those still held. Letting go of the left button while the right
    // one is down arrives with MK_RBUTTON alone and is reported as Right and Left.
    if (message == WM_LBUTTONUP)
        event.buttonState |= MouseButton::Left;
    else if (message == WM_RBUTTONUP)
        event.buttonState |= MouseButton::Right;
    else if (message == WM_MBUTTONUP)
        event.buttonState |= MouseButton::Middle;
    event.modifiers = modifiersFromWParam(wParam);
    event.mousePosition = pointFromLParam(lParam);
    if (frameCallback)
        frameCallback->platformOnEvent(event);
    ReleaseCapture();
    return 0;
}

LRESULT Win32Frame::onMouseMove(HWND w, WPARAM wParam, LPARAM lParam)
{
    MouseButtonEvent event;
    Event::init(event);
    event.type = EventType::MouseMove;
    event.buttonState = buttonsFromWParam(wParam);
    event.modifiers = modifiersFromWParam(wParam);
    event.mousePosition = pointFromLParam(lParam);
    // A leave request is good for one WM_MOUSELEAVE. It is made on the first move inside, and
    // onMouseLeave clears the flag so that the next entry makes a new one.
    if (!mouseInside) {
        mouseInside = true;
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, w, 0};
        TrackMouseEvent(&track);
    }
    if (frameCallback)
        frameCallback->platformOnEvent(event);
    return 0;
}

LRESULT Win32Frame::onMouseWheel(HWND w, UINT message, WPARAM wParam, LPARAM lParam)
{
    MouseWheelEvent event;
    Event::init(event);
    event.type = EventType::MouseWheel;
    getKeyModifiers(event.modifiers);
    // Wheel messages give the position in screen coordinates, unlike the other mouse messages,
    // which give it relative to the client area.
    POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ScreenToClient(w, &p);
    event.mousePosition = CPoint(p.x, p.y);
    const int delta = GET_WHEEL_DELTA_WPARAM(wParam);
    if (delta != WHEEL_DELTA)
        event.wheelFlags |= WheelFlags::PreciseDelta;
    // One notch of the wheel is 120, so 120 becomes 1.0, -240 becomes -2.0 and a fine step of 60
    // becomes 0.5. The message decides which axis gets it.
    if (message == WM_MOUSEWHEEL)
        event.deltaY = delta / static_cast<double>(WHEEL_DELTA);
    else
        event.deltaX = delta / static_cast<double>(WHEEL_DELTA);
    if (frameCallback)
        frameCallback->platformOnEvent(event);
    if (event.isConsumed())
        return 0;
    // The default procedure passes an unused wheel message on to the parent window, so the host
    // can still scroll.
    return DefWindowProcW(w, message, wParam, lParam);
}

LRESULT Win32Frame::onMouseLeave(HWND w)
{
    PointerEvent event;
    Event::init(event);
    event.type = EventType::MouseExit;
    // WM_MOUSELEAVE carries neither position nor key flags, so both are asked for. The point
    // usually lies outside the client area.
    POINT p = {};
    GetCursorPos(&p);
    ScreenToClient(w, &p);
    event.mousePosition = CPoint(p.x, p.y);
    event.modifiers = currentModifiersLeftWin();
    if (frameCallback)
        frameCallback->platformOnEvent(event);
    mouseInside = false;
    return 0;
}

LRESULT Win32Frame::onKey(HWND w, UINT message, WPARAM wParam, LPARAM lParam)
{
    KeyboardEvent event;
    Event::init(event);
    event.type = message == WM_KEYDOWN ? EventType::KeyDown : EventType::KeyUp;
    if (message == WM_KEYDOWN)
        event.isRepeat = (lParam & 0xFFFF) > 1;
    getKeyModifiers(event.modifiers);
    event.virt = virtualKeyToKeyCode(wParam);
    event.character = virtualKeyToCharacter(wParam);
    // A key that maps to neither a virtual key nor a character raises no event and goes straight
    // on to the forwarding below.
    if (event.virt != VirtualKey::None || event.character != 0) {
        if (frameCallback)
            frameCallback->platformOnEvent(event);
        if (event.isConsumed())
            return 0;
    }
    // Keys the editor does not use go back to the window that had the focus.
    if (oldFocusWindow && IsWindow(oldFocusWindow)) {
        auto proc = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(oldFocusWindow, GWLP_WNDPROC));
        // Calls the old window's procedure directly because the focus, and so the key message,
        // stays with this frame. A window run by this same procedure is left out, which keeps
        // frames from passing keys round among themselves.
        if (proc && proc != &Win32Frame::windowProc)
            return CallWindowProcW(proc, oldFocusWindow, message, wParam, lParam);
    }
    return DefWindowProcW(w, message, wParam, lParam);
}

// --- painting ---

namespace {

// A region of more parts than this is split by tiles (a composed paint updates the
// surface once per rectangle).
constexpr size_t kMaxSplitRects = InvalidRectList::kTiles * InvalidRectList::kTiles;
// Up to this many rectangles a classic paint clears and draws each in its own call.
constexpr size_t kRectsDrawnInTurn = 4;

} // namespace


// Draws the region into the root visual's surface, lets the view layers draw theirs, and shows it
// all with one commit. False means that the commit failed and paint has to repeat or fall back.
bool Win32Frame::paintComposed(HWND w, HRGN region)
{
    RECT client = {};
    GetClientRect(w, &client);
    rootVisual->resize(client.right - client.left, client.bottom - client.top);
    for (const CRect& rect : splitRegion(region)) {
        rootVisual->update(rect, [this](DirectComposition::ISurfaceDrawing& drawing, const CRect& r, int32_t x,
                                        int32_t y) {
            // The surface hands out a place at (x, y) for the rectangle r, and the offset maps
            // frame coordinates onto it. With r starting at (100, 40) and a place at (8, 16) the
            // shift is (-92, -24), so the point (100, 40) lands on (8, 16).
            const auto context = drawing.createGraphicsContext(AffineMatrix(1., 0., 0., 1., x - r.left, y - r.top));
            if (!context)
                return;
            context->clearRect(r);
            if (frameCallback)
                frameCallback->platformDrawRects(context, 1.0, {r});
        });
    }
    // Walks a copy, because drawing runs delegates that may add or remove layers, and that would
    // upset an iteration over the member.
    for (Win32ViewLayer* layer : std::vector<Win32ViewLayer*>(viewLayers))
        layer->drawInvalidRects();
    return rootVisual->commit();
}

// Turns a region into the rectangles to draw; failure to read it gives none. The byte buffer is a
// member that only grows, so most paints need no allocation for it.
std::vector<CRect> Win32Frame::splitRegion(HRGN region)
{
    std::vector<CRect> result;
    // The first call, without a buffer, returns the number of bytes needed; the second one below
    // fills them in.
    const DWORD size = GetRegionData(region, 0, nullptr);
    if (size == 0)
        return result;
    if (regionData.size() < size)
        regionData.resize(size);
    auto* data = reinterpret_cast<RGNDATA*>(regionData.data());
    if (GetRegionData(region, size, data) == 0)
        return result;
    if (data->rdh.nCount > 0) {
        const auto* rects = reinterpret_cast<const RECT*>(data->Buffer);
        std::vector<CRect> parts;
        parts.reserve(data->rdh.nCount);
        for (DWORD i = 0; i < data->rdh.nCount; ++i)
            parts.emplace_back(rects[i].left, rects[i].top, rects[i].right, rects[i].bottom);
        // A region of many parts is drawn as the bounds of its parts in each tile, so
        // that a paint is a few rectangles; those do not overlap, as the parts do not.
        if (parts.size() > kMaxSplitRects)
            parts = InvalidRectList::tiledBounds(parts);
        InvalidRectList list;
        for (const CRect& part : parts)
            list.add(part);
        result.assign(list.begin(), list.end());
    } else {
        // A region without parts is passed on as its bounding box.
        RECT box = {};
        GetRgnBox(region, &box);
        result.emplace_back(box.left, box.top, box.right, box.bottom);
    }
    return result;
}

// Draws the region's rectangles between beginDraw and endDraw and returns endDraw's result. A
// false result therefore comes after the callbacks have run, and the caller must treat the whole
// pass as not drawn.
bool Win32Frame::drawRegion(const std::shared_ptr<IPlatformGraphicsDeviceContext>& context, HRGN region,
                            const RECT& box)
{
    const CRect boxRect(box.left, box.top, box.right, box.bottom);
    context->setClipRect(boxRect);
    context->beginDraw();
    const std::vector<CRect> rects = splitRegion(region);
    if (rects.size() <= kRectsDrawnInTurn) {
        for (const CRect& rect : rects) {
            // State is saved and restored around each rectangle, so a clip or transform left
            // behind by the callback does not reach the next one.
            context->saveGlobalState();
            context->setClipRect(boxRect);
            context->clearRect(rect);
            if (frameCallback)
                frameCallback->platformDrawRects(context, 1.0, {rect});
            context->restoreGlobalState();
        }
        return context->endDraw();
    }
    // The parts do not overlap: all are cleared, then drawn in one call that walks the
    // view tree once for all of them.
    for (const CRect& rect : rects) {
        context->saveGlobalState();
        context->setClipRect(boxRect);
        context->clearRect(rect);
        context->restoreGlobalState();
    }
    context->saveGlobalState();
    context->setClipRect(boxRect);
    if (frameCallback)
        frameCallback->platformDrawRects(context, 1.0, rects);
    context->restoreGlobalState();
    return context->endDraw();
}

void Win32Frame::paintWithGdi(HDC dc, const RECT& box)
{
    // No Direct2D target here: the window shows the system's face colour and says why.
    FillRect(dc, &box, GetSysColorBrush(COLOR_BTNFACE));
    // The text is centred in the whole client area, not in the painted box, so a partial paint
    // renews its piece of the same line instead of writing it elsewhere. The clip box serves when
    // the DC belongs to no window.
    RECT client = {};
    GetClipBox(dc, &client);
    if (HWND w = WindowFromDC(dc))
        GetClientRect(w, &client);
    // Saves the font, background mode and text colour that are changed next; RestoreDC brings them
    // back, as the DC is still the caller's.
    const int saved = SaveDC(dc);
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    DrawTextW(dc, L"This editor needs Direct2D, which cannot draw here.", -1, &client,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    RestoreDC(dc, saved);
}

// True means this paint is finished, be it by Direct2D or by GDI. False asks paint to invalidate
// the client area and come back, which happens for a limited number of failures in a row.
bool Win32Frame::paintClassic(HWND w, HDC dc, HRGN region)
{
    const Win32Factory* factory = getWin32Factory();
    // Chosen at the first classic paint and then kept for the frame. The one later change made
    // here is to GdiOnly.
    if (paintPath == PaintPath::Undecided)
        paintPath = factory ? factory->classicPaintPath() : PaintPath::GdiOnly;
    RECT client = {};
    GetClientRect(w, &client);
    RECT box = {};
    GetRgnBox(region, &box);
    // A target this window cannot have (no size, a size beyond any device) leaves this paint
    // to GDI; the choice stands. Without Direct2D at all GDI paints from now on; a device
    // that cannot be made once one drew is lost (reset) and fails the paint like a pass.
    bool drawn = false;
    bool failed = false;
    if (client.right <= client.left || client.bottom <= client.top) {
        // Without a client area there is nothing to show: the paint counts as drawn, GDI is not
        // called and the failure count goes back to 0.
        drawn = true;
    } else if (paintPath == PaintPath::WindowTarget) {
        if (!factory || !factory->getD2DFactory()) {
            paintPath = PaintPath::GdiOnly;
        } else if (!deviceContext) {
            // When this gives no context and nothing has drawn in the process yet, the paint is
            // neither drawn nor failed: GDI fills it, the path stays, and the next paint tries
            // again.
            deviceContext = factory->createDeviceContextForWindow(w);
            failed = !deviceContext && gDirect2DHasDrawn;
        }
        // A draw callback may resize the frame, which drops the member.
        if (const std::shared_ptr<IPlatformGraphicsDeviceContext> context = deviceContext) {
            failed = !drawRegion(context, region, box);
            drawn = true;
            gDirect2DHasDrawn = gDirect2DHasDrawn || !failed;
            // Each window render target brings its own device: the next paint makes both anew.
            if (failed && context == deviceContext)
                releaseDeviceContext();
        }
    } else if (paintPath == PaintPath::CopiedBitmap) {
        const auto width = static_cast<UINT32>(client.right - client.left);
        const auto height = static_cast<UINT32>(client.bottom - client.top);
        const std::shared_ptr<D2DGraphicsDevice> device = factory ? factory->getSharedDevice() : nullptr;
        // A bitmap of a shared device since let go (lost in another frame's paint) goes with it.
        if (windowBitmap && (windowBitmap->getWidth() != width || windowBitmap->getHeight() != height ||
                             windowBitmap->getDevice() != device.get()))
            windowBitmap = nullptr;
        // No device after an earlier success counts as a failed pass to be repeated. No device
        // with no success before sends this frame to GDI for good.
        if (!device && gDirect2DHasDrawn)
            failed = true;
        else if (!device)
            paintPath = PaintPath::GdiOnly;
        else if (!windowBitmap)
            windowBitmap = D2DWindowBitmap::create(device, width, height);
        if (const std::shared_ptr<D2DWindowBitmap> bitmap = windowBitmap) {
            // Two steps have to succeed: drawing into the bitmap and copying the box to the
            // window. A failure in either drops the bitmap and the device behind it.
            drawn = drawRegion(bitmap->getContext(), region, box) && bitmap->show(dc, box);
            gDirect2DHasDrawn = gDirect2DHasDrawn || drawn;
            if (!drawn) {
                failed = true;
                windowBitmap = nullptr;
                // Names the device that failed, so a newer shared device made in the meantime
                // stays. Other frames notice the change when they compare their bitmap's device
                // with the shared one.
                factory->releaseSharedDevice(bitmap->getDevice());
            }
        }
    }
    // Counted no further than the limit: a device may stay away for the frame's whole life.
    failedPaints = failed ? std::min(failedPaints + 1, kRepaintsAfterFailure + 1) : 0;
    // A failed paint leaves its rectangles to the next one, on a new device.
    if (failed && failedPaints <= kRepaintsAfterFailure)
        return false;
    // With a limit of 3, failures one to three return false above and are repeated. The fourth
    // raises failedPaints to 4 and comes here: GDI fills the box, the result is true, and
    // waitingForDevice now holds, so the timer starts.
    if (!drawn || failed)
        paintWithGdi(dc, box);
    return true;
}

// Holds once either count has passed the limit, that is, at 4, where both stop rising. A paint
// that succeeds on that path sets its count back to 0 and ends the waiting.
bool Win32Frame::waitingForDevice() const
{
    return failedPaints > kRepaintsAfterFailure || failedCommits > kRepaintsAfterFailure;
}

void Win32Frame::updateRetryTimer(HWND w)
{
    const bool waiting = waitingForDevice();
    if (waiting == retryTimerOn)
        return;
    // The flag follows SetTimer's result: if no timer could be had, it stays false and the next
    // paint asks again.
    if (waiting)
        retryTimerOn = SetTimer(w, kDeviceRetryTimer, kDeviceRetryMilliseconds, nullptr) != 0;
    else
        stopRetryTimer();
}

// Once WM_DESTROY has cleared the handle just the flag is reset, as Windows removes a window's
// timers along with it.
void Win32Frame::stopRetryTimer()
{
    if (retryTimerOn && window)
        KillTimer(window, kDeviceRetryTimer);
    retryTimerOn = false;
}

void Win32Frame::paint(HWND w)
{
    const StartPhaseScope phase(StartPhase::Draw);
    // GDI's line fills the whole client after a fallback: the paint that draws on a device
    // again draws all of it.
    const bool wasWaiting = waitingForDevice();
    // Must come before the update region is read, so that the region already holds the whole
    // client area.
    if (wasWaiting)
        InvalidateRect(w, nullptr, FALSE);
    // The region is fetched before BeginPaint, which validates the window and would leave it
    // empty.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    if (GetUpdateRgn(w, region, FALSE) == NULLREGION) {
        DeleteObject(region);
        return;
    }
    // From here until after EndPaint, invalidRect refuses requests made by draw callbacks.
    inPaint = true;
    PAINTSTRUCT ps;
    BeginPaint(w, &ps);
    bool painted = true;
    bool recomposeLayers = false;
    if (rootVisual) {
        const bool committed = paintComposed(w, region);
        failedCommits = committed ? 0 : std::min(failedCommits + 1, kRepaintsAfterFailure + 1);
        // A working commit also clears the classic count. The classic path does not run now, so a
        // count left over from an earlier fallback would keep the retry timer going.
        if (committed)
            failedPaints = 0;
        if (!committed && failedCommits > kRepaintsAfterFailure) {
            // A commit that keeps failing is not repainted without end: the classic paths take
            // the paint, and composition is tried again with every paint and in time.
            painted = paintClassic(w, ps.hdc, region);
        } else if (!committed) {
            // The device was rebuilt: everything is drawn again.
            painted = false;
            // Layers keep surfaces of their own, so repainting the root alone would leave them
            // without content; they are marked as a whole further down.
            recomposeLayers = true;
        } else {
            // The layers' surfaces were rebuilt by the failed commits since they last drew.
            recomposeLayers = wasWaiting;
        }
    } else {
        painted = paintClassic(w, ps.hdc, region);
    }
    EndPaint(w, &ps);
    DeleteObject(region);
    inPaint = false;
    // Comes after inPaint is cleared, as invalidRect would otherwise refuse. The whole client area
    // is asked for, not just the failed region, since a new device starts without the old pixels.
    if (!painted) {
        RECT client = {};
        GetClientRect(w, &client);
        invalidRect(CRect(client.left, client.top, client.right, client.bottom));
    }
    if (recomposeLayers)
        for (Win32ViewLayer* layer : std::vector<Win32ViewLayer*>(viewLayers))
            layer->invalidRect(layer->getViewSize());
    // Comes last because it needs the counts this paint has left: it starts the timer when the
    // limit was just passed and stops it after the first success.
    updateRetryTimer(w);
}

} // namespace LYRGUI
