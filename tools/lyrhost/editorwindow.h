#pragma once
// The host side of an open editor, as a host embeds one: an overlapped top-level window
// of the host's own whose client area the view is attached to. This makes the window,
// finds the view's window inside it after the attach, keeps the client area the view's
// size, pumps messages noticing the view's paints, and is the host frame through which
// the view asks for another size.
#include <windows.h>

#include <cstdint>

#include "framework/base/implementsimpl.h"
#include "framework/base/interfaceptr.h"
#include "framework/interfaces/iplugview.h"

namespace LyrHost {

class EditorWindow {
public:
    // The window at (x, y) on the screen, shown, above other programs' windows (which
    // would show in the picture), its client area width by height.
    EditorWindow(int32_t x, int32_t y, int32_t width, int32_t height);
    ~EditorWindow();
    EditorWindow(const EditorWindow&) = delete;
    EditorWindow& operator=(const EditorWindow&) = delete;

    // The parent to attach the view to: the host window; null when it could not be made.
    HWND parent() const { return host_; }
    // After the attach: finds the view's window among the host window's children; false
    // when the attach made none.
    bool findView();
    HWND handle() const { return view_; }
    // Makes the host window's client area that size.
    void fitClient(int32_t width, int32_t height);

    // Runs every waiting message; answers how many paints of the view's window ran.
    int pump();
    // Pumps for about that long (timers fire only while messages are pumped).
    int pumpFor(DWORD milliseconds);
    // Runs messages one at a time until the view's window has painted once or the time
    // (0: only what waits now) is over; answers 1 after a paint, else 0.
    int pumpUntilPaint(DWORD milliseconds = 0);

private:
    HWND host_ = nullptr;
    HWND view_ = nullptr;
};

// The host frame: it grants every size the view asks for, fits the host window's client
// area to it, and counts the requests.
class WindowViewFrame
    : public LYR3::QIM::ImplementsImpl<LYR3::QIM::Detail::QueryInterfaceEnd<LYR3::QIM::Detail::RefCounted>,
                                       LYR3::QIM::Directly<LYR3::IHostViewFrame>> {
public:
    static LYR3::InterfacePtr<WindowViewFrame> make(EditorWindow& window)
    {
        return LYR3::InterfacePtr<WindowViewFrame>::adopt(new WindowViewFrame(window));
    }
    int32_t resizeView(LYR3::IPlugView* view, LYR3::ViewRect* rect) override;
    int requests() const { return requests_; }
    const LYR3::ViewRect& last() const { return last_; }

private:
    explicit WindowViewFrame(EditorWindow& window) : window_(window) {}
    EditorWindow& window_;
    int requests_ = 0;
    LYR3::ViewRect last_{};
};

} // namespace LyrHost
