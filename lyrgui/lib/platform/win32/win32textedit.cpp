/*
 * Runs a system edit control for a text field and ties it to the callback. The constructor places
 * the window, gives it text and font and then swaps in procedure, which finds the object through
 * the window's user data and calls handleMessage; what that does not answer goes on to the
 * control's former procedure. Typed text comes back through EN_CHANGE into text and on to the
 * callback. The window can go before the object, when its parent is destroyed, so window may be
 * null in a live object.
 */
#include "lyrgui/lib/platform/win32/win32textedit.h"

#include <algorithm>

#include "lyrgui/lib/platform/win32/direct2d/d2dfont.h"
#include "lyrgui/lib/platform/win32/win32factory.h"
#include "lyrgui/lib/platform/win32/win32keyboard.h"
#include "lyrgui/lib/platform/win32/win32support.h"

namespace LYRGUI {

// Takes off the inset, then centres a strip of fontSize + 3 in the height that remains: 26 with
// size 12 gives shrink (26 - 15) / 2 = 5.5 and leaves 15. A size larger than the height is lowered
// for the caller too: height 10 with size 12 makes it 7, and the strip fills the height.
CRect Win32TextEdit::fitRect(CRect rect, const CPoint& inset, double& fontSize)
{
    rect.left += inset.x;
    rect.right -= inset.x;
    rect.top += inset.y;
    rect.bottom -= inset.y;
    const double h = rect.bottom - rect.top;
    if (fontSize > h)
        fontSize = h - 3;
    if (h > fontSize) {
        const double shrink = (h - (fontSize + 3)) / 2;
        rect.top += shrink;
        rect.bottom -= shrink;
    }
    return rect;
}

Win32TextEdit::Win32TextEdit(HWND parent, IPlatformTextEditCallback* callback, Win32Frame* frame)
    : callback(callback), frame(frame)
{
    if (!callback)
        return;
    SharedPointer<CFontDesc> fontDesc = callback->editFont();
    double fontSize = fontDesc ? fontDesc->getSize() : 12.;
    const CRect rect = fitRect(callback->editRect(), callback->editTextInset(), fontSize);
    DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | ES_AUTOHSCROLL;
    switch (callback->editTextAlignment()) {
    case 1: style |= ES_CENTER; break;
    case 2: style |= ES_RIGHT; break;
    default: style |= ES_LEFT; break;
    }
    if (callback->isSecureTextEdit())
        style |= ES_PASSWORD;
    text = callback->editText();
    const CColor back = callback->editBackColor();

    const std::wstring wideText = toWide(text.getString());
    HINSTANCE instance = getModuleInstance();
    auto create = [&](DWORD exStyle) {
        return CreateWindowExW(exStyle, L"EDIT", wideText.c_str(), style,
                               static_cast<int>(rect.left), static_cast<int>(rect.top),
                               static_cast<int>(rect.right - rect.left),
                               static_cast<int>(rect.bottom - rect.top), parent, nullptr,
                               instance, nullptr);
    };
    // Composited painting is tried twice before the control is made without it. If all three calls
    // fail, the object stays without window, font and brush.
    window = create(WS_EX_COMPOSITED);
    if (!window)
        window = create(WS_EX_COMPOSITED);
    if (!window)
        window = create(0);
    if (!window)
        return;
    SetLayeredWindowAttributes(window, RGB(back.red, back.green, back.blue), 0, LWA_COLORKEY);
    backgroundBrush = CreateSolidBrush(RGB(back.red, back.green, back.blue));

    LOGFONTW logFont = {};
    if (fontDesc)
        if (auto* d2dFont = dynamic_cast<D2DFont*>(fontDesc->getPlatformFont().get()))
            if (!d2dFont->getLogFont(logFont))
                logFont = {};
    // Height 0 means that no platform font filled the structure. The negative height below asks
    // for character height rather than cell height, and the face name is cut to 31 characters to
    // leave room for the terminator.
    if (logFont.lfHeight == 0) {
        logFont = {};
        logFont.lfHeight = -static_cast<LONG>(fontSize);
        logFont.lfWeight = FW_NORMAL;
        logFont.lfPitchAndFamily = VARIABLE_PITCH;
        logFont.lfOutPrecision = OUT_STRING_PRECIS;
        logFont.lfClipPrecision = CLIP_STROKE_PRECIS;
        logFont.lfQuality = DEFAULT_QUALITY;
        logFont.lfCharSet = ANSI_CHARSET;
        const std::wstring face = toWide(fontDesc ? fontDesc->getName().getString() : std::string());
        const size_t n = std::min<size_t>(face.size(), LF_FACESIZE - 1);
        std::copy_n(face.begin(), n, logFont.lfFaceName);
        logFont.lfFaceName[n] = 0;
    }
    font = CreateFontIndirectW(&logFont);

    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    SendMessageW(window, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
    SendMessageW(window, EM_SETSEL, 0, -1);
    SendMessageW(window, EM_LIMITTEXT, 255, 0);
    if (this->frame)
        this->frame->addNativeEdit(this);
    SetFocus(window);
    // Swapped last: the user data is already set by now, and the messages of the setup above, the
    // focus among them, still go to the control's own procedure.
    previousProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Win32TextEdit::procedure)));
}

Win32TextEdit::~Win32TextEdit() noexcept
{
    if (frame)
        frame->removeNativeEdit(this);
    if (window) {
        // The focus loss of the destruction no longer reaches the callback.
        if (previousProcedure)
            SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousProcedure));
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        DestroyWindow(window);
    }
    // Deleted after the window, because the control draws with this very font and does not keep a
    // copy.
    if (font)
        DeleteObject(font);
    if (backgroundBrush)
        DeleteObject(backgroundBrush);
}

CColor Win32TextEdit::getEditFontColor() const
{
    return callback ? callback->editFontColor() : CColor();
}

CColor Win32TextEdit::getEditBackColor() const
{
    return callback ? callback->editBackColor() : CColor();
}

bool Win32TextEdit::setText(const Utf8Text& newText)
{
    if (!window || newText == text)
        return false;
    // text is not written here; after construction that happens in the WM_COMMAND case.
    return SetWindowTextW(window, toWide(newText.getString()).c_str()) != 0;
}

LRESULT CALLBACK Win32TextEdit::procedure(HWND w, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* edit = reinterpret_cast<Win32TextEdit*>(GetWindowLongPtrW(w, GWLP_USERDATA));
    if (!edit)
        return DefWindowProcW(w, message, wParam, lParam);
    // A commit in a callback may release the control's reference: the edit stays whole
    // until the message is done, its last release destroying it here.
    edit->retain();
    const LRESULT result = edit->handleMessage(w, message, wParam, lParam);
    edit->release();
    return result;
}

LRESULT Win32TextEdit::handleMessage(HWND w, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KILLFOCUS:
        if (callback) {
            callback->finishTextEditing(false);
            return 0;
        }
        break;
    case WM_GETDLGCODE:
        // Keeps a dialog's keyboard handling from taking keys such as Tab, Enter or Escape before
        // the edit gets them.
        return DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
        if (callback) {
            if (std::optional<KeyboardEvent> event = translateVirtualKey(wParam)) {
                callback->forwardKeyboardEvent(*event);
                // A consumed key does not reach the control. Others, and keys that
                // translateVirtualKey gives no event for, go on to it.
                if (event->isConsumed())
                    return 0;
            }
        }
        break;
    case WM_COMMAND:
        // A control sends EN_CHANGE to its parent, so this runs when the message is handed on to
        // the edit's own window. text is written first, so that it is current when the callback
        // runs.
        if (HIWORD(wParam) == EN_CHANGE && callback) {
            const int length = GetWindowTextLengthW(w) + 1;
            std::wstring buffer(static_cast<size_t>(length), L'\0');
            const int got = GetWindowTextW(w, buffer.data(), length);
            text = toUtf8(buffer.c_str(), std::max(got, 0));
            callback->editTextChanged();
        }
        return 0;
    case WM_NCDESTROY: {
        // Destroyed with its parent: the object stays, without a window.
        WNDPROC previous = previousProcedure;
        // Both links to the object are cut before the control gets its last message, and the
        // former procedure is held in a local because the field is cleared first. Font and brush
        // wait for the destructor.
        SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        SetWindowLongPtrW(w, GWLP_USERDATA, 0);
        if (frame)
            frame->removeNativeEdit(this);
        window = nullptr;
        previousProcedure = nullptr;
        return CallWindowProcW(previous, w, message, wParam, lParam);
    }
    default:
        break;
    }
    return CallWindowProcW(previousProcedure, w, message, wParam, lParam);
}

} // namespace LYRGUI
