/*
 * Makes a top-level host window and runs its message loop on the calling thread. The constructor
 * shows the window and drains the queue. After a view has been attached, findView records the
 * child window whose paints the pump methods count; until then they answer 0. WindowViewFrame
 * passes the view's resize requests on to fitClient, so it must not outlive the window it refers
 * to.
 */
#include "tools/lyrhost/editorwindow.h"

namespace LyrHost {

namespace {

constexpr wchar_t kHostClass[] = L"LyrHostEditorWindow";
// WS_CLIPCHILDREN keeps the host's background brush from painting over the attached view.
constexpr DWORD kHostStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

void registerHostClass()
{
    // The static initialiser registers the class once, however many windows are made; registering
    // the same name again would fail.
    static const ATOM atom = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        // A colour of the host's: an editor that draws nothing shows only this.
        wc.hbrBackground = CreateSolidBrush(RGB(0x5a, 0x6e, 0x5a));
        wc.lpszClassName = kHostClass;
        return RegisterClassExW(&wc);
    }();
    (void)atom;
}

} // namespace

EditorWindow::EditorWindow(int32_t x, int32_t y, int32_t width, int32_t height)
{
    registerHostClass();
    // The rectangle grows outwards from the client area, so left and top can turn negative; only
    // the differences give the outer size.
    RECT frame{0, 0, width, height};
    AdjustWindowRectEx(&frame, kHostStyle, FALSE, 0);
    host_ = CreateWindowExW(0, kHostClass, L"lyrhost", kHostStyle, x, y, frame.right - frame.left,
                            frame.bottom - frame.top, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!host_)
        return;
    SetWindowPos(host_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ShowWindow(host_, SW_SHOWNOACTIVATE);
    UpdateWindow(host_);
    pump();
}

EditorWindow::~EditorWindow()
{
    if (host_)
        DestroyWindow(host_);
    pump();
}

bool EditorWindow::findView()
{
    view_ = host_ ? GetWindow(host_, GW_CHILD) : nullptr;
    return view_ != nullptr;
}

void EditorWindow::fitClient(int32_t width, int32_t height)
{
    if (!host_)
        return;
    RECT frame{0, 0, width, height};
    AdjustWindowRectEx(&frame, kHostStyle, FALSE, 0);
    SetWindowPos(host_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int EditorWindow::pump()
{
    int paints = 0;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // Noted before the dispatch, since the handler may change view_.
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
        // Sleeps until a message arrives or the time runs out; the loop condition keeps end - now
        // above zero, so the unsigned difference cannot wrap.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
        paints += pump();
    }
    return paints;
}

int EditorWindow::pumpUntilPaint(DWORD milliseconds)
{
    const ULONGLONG end = GetTickCount64() + milliseconds;
    for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            const bool paint = msg.message == WM_PAINT && view_ && msg.hwnd == view_;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
            if (paint)
                return 1;
        }
        const ULONGLONG now = GetTickCount64();
        // Tested only once the queue is empty, so a wait of 0 still runs everything already
        // waiting.
        if (now >= end)
            return 0;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
    }
}

int32_t WindowViewFrame::resizeView(LYR3::IPlugView*, LYR3::ViewRect* rect)
{
    // A request without a rectangle is counted too, though it is refused.
    ++requests_;
    if (!rect)
        return LYR3::kInvalidArgument;
    last_ = *rect;
    window_.fitClient(rect->right - rect->left, rect->bottom - rect->top);
    return LYR3::kResultOk;
}

} // namespace LyrHost
