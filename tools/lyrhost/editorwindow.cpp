#include "tools/lyrhost/editorwindow.h"

#include <algorithm>

namespace LyrHost {

namespace {

std::vector<HWND> threadWindows()
{
    std::vector<HWND> windows;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND w, LPARAM p) {
            reinterpret_cast<std::vector<HWND>*>(p)->push_back(w);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

} // namespace

EditorWindow::EditorWindow() : before_(threadWindows()) {}

bool EditorWindow::findView(int32_t x, int32_t y)
{
    for (HWND w : threadWindows()) {
        if (std::find(before_.begin(), before_.end(), w) == before_.end() &&
            (GetWindowLongW(w, GWL_STYLE) & WS_CHILD) && GetParent(w) == GetDesktopWindow()) {
            view_ = w;
            break;
        }
    }
    if (!view_)
        return false;
    // Above other programs' windows on the same display, which would show in the picture.
    SetWindowPos(view_, HWND_TOPMOST, x, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    return true;
}

RECT EditorWindow::clientOnScreen() const
{
    RECT client{};
    if (!view_)
        return client;
    GetClientRect(view_, &client);
    POINT origin{0, 0};
    ClientToScreen(view_, &origin);
    OffsetRect(&client, origin.x, origin.y);
    return client;
}

int EditorWindow::pump()
{
    int paints = 0;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        const bool paint = msg.message == WM_PAINT && view_ && msg.hwnd == view_;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        paints += paint ? 1 : 0;
    }
    return paints;
}

int EditorWindow::pumpFor(DWORD milliseconds)
{
    const ULONGLONG end = GetTickCount64() + milliseconds;
    int paints = pump();
    for (ULONGLONG now = GetTickCount64(); now < end; now = GetTickCount64()) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
        paints += pump();
    }
    return paints;
}

int32_t WindowViewFrame::resizeView(LYR3::IPlugView*, LYR3::ViewRect* rect)
{
    ++requests_;
    if (!rect)
        return LYR3::kInvalidArgument;
    last_ = *rect;
    return LYR3::kResultOk;
}

} // namespace LyrHost
