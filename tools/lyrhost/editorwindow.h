#pragma once
// The host side of an open editor. Under this Wine and Xvfb a Direct2D window that is the
// child of a top-level window never reaches the display, so the view opens on the desktop
// window: its own window is then the top-level one. This finds that window, moves it to
// where the host wants it, pumps messages noticing its paints, and is the host frame
// through which the view asks for another size.
#include <windows.h>

#include <cstdint>
#include <vector>

#include "framework/base/implementsimpl.h"
#include "framework/base/interfaceptr.h"
#include "framework/interfaces/iplugview.h"

namespace LyrHost {

class EditorWindow {
public:
    // Remembers the windows that exist already.
    EditorWindow();

    // The parent to attach the view to.
    HWND parent() const { return GetDesktopWindow(); }
    // After the attach: finds the view's new window and moves it to (x, y); false when
    // the attach made none.
    bool findView(int32_t x, int32_t y);
    HWND handle() const { return view_; }
    // The window's client area on the screen.
    RECT clientOnScreen() const;

    // Runs every waiting message; answers how many paints of the view's window ran.
    int pump();
    // Pumps for about that long (timers fire only while messages are pumped).
    int pumpFor(DWORD milliseconds);

private:
    std::vector<HWND> before_;
    HWND view_ = nullptr;
};

// The host frame: it grants every size the view asks for and counts the requests.
class WindowViewFrame
    : public LYR3::QIM::ImplementsImpl<LYR3::QIM::Detail::QueryInterfaceEnd<LYR3::QIM::Detail::RefCounted>,
                                       LYR3::QIM::Directly<LYR3::IHostViewFrame>> {
public:
    static LYR3::InterfacePtr<WindowViewFrame> make() {
        return LYR3::InterfacePtr<WindowViewFrame>::adopt(new WindowViewFrame);
    }
    int32_t resizeView(LYR3::IPlugView* view, LYR3::ViewRect* rect) override;
    int requests() const { return requests_; }
    const LYR3::ViewRect& last() const { return last_; }

private:
    WindowViewFrame() = default;
    int requests_ = 0;
    LYR3::ViewRect last_{};
};

} // namespace LyrHost
