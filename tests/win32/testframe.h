#pragma once
// A platform frame opened on the desktop window (whose children Wine shows, so
// their pixels can be read back) with a frame callback that records what it is
// told and consumes, flags and draws as a test asks.
#include <functional>
#include <memory>
#include <vector>

#include "lyrgui/lib/platform/iplatformframe.h"
#include "lyrgui/lib/platform/iplatformframecallback.h"
#include "lyrgui/lib/platform/win32/win32frame.h"

namespace LYRGUI {
class CFrame;
class CTextEdit;
} // namespace LYRGUI

namespace LYRGUI::Win32Test {

struct RecordedEvent {
    EventType type{EventType::Unknown};
    uint32_t modifiers{0};
    CPoint position;
    uint32_t buttons{0};
    int32_t clickCount{0};
    double deltaX{0.};
    double deltaY{0.};
    uint32_t wheelFlags{0};
    VirtualKey virt{VirtualKey::None};
    uint32_t character{0};
    bool isRepeat{false};
};

class RecordingFrameCallback : public IPlatformFrameCallback {
public:
    void platformDrawRects(const std::shared_ptr<IPlatformGraphicsDeviceContext>& context,
                           double scaleFactor, const std::vector<CRect>& rects) override;
    void platformOnEvent(Event& event) override;
    DragOperation platformDragEnter(DragEventData) override { return DragOperation::None; }
    DragOperation platformDragMove(DragEventData) override { return DragOperation::None; }
    void platformDragLeave(DragEventData) override {}
    bool platformDrop(DragEventData) override { return false; }
    void platformOnActivate(bool state) override { activations.push_back(state); }
    void platformOnWindowActivate(bool) override {}
    void platformScaleFactorChanged(double) override {}

    // Options.
    bool consume{true};
    uint32_t extraFlags{0};
    std::function<void(IPlatformGraphicsDeviceContext&, const CRect&)> draw;

    std::vector<RecordedEvent> events;
    std::vector<bool> activations;
    std::vector<CRect> drawnRects;
    std::vector<double> scaleFactors;
    std::shared_ptr<IPlatformGraphicsDeviceContext> lastContext;
};

class TestFrame {
public:
    explicit TestFrame(const CRect& size = CRect(0., 0., 120., 80.), HWND parent = GetDesktopWindow());
    ~TestFrame();

    Win32Frame& frame() const { return *platformFrame; }
    HWND window() const { return platformFrame ? platformFrame->getHWND() : nullptr; }
    RecordingFrameCallback callback;
    // Validates everything, invalidates the whole client area and paints now.
    void paintNow() const;

private:
    SharedPointer<Win32Frame> platformFrame;
};

// A desktop child cannot take the focus: focus tests put the frame in a host window.
class HostWindow {
public:
    HostWindow()
    {
        window = CreateWindowExW(0, L"STATIC", L"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50,
                                 260, 140, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        SetForegroundWindow(window);
        SetFocus(window);
    }
    ~HostWindow() { DestroyWindow(window); }
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;
    HWND window{nullptr};
};

// A GUI frame open in a host window with one text edit control, "start" at
// (10, 20, 150, 50); the frame's window has the focus. Closes the frame at the end.
// Gives the frame's window the focus until the frame is active. Other programs on the
// display may take it at any moment (the test programs run side by side), and an
// inactive frame hands its keys to no view.
bool focusUntilActive(CFrame& frame, HWND window);

class TextEditInFrame {
public:
    TextEditInFrame();
    ~TextEditInFrame();
    TextEditInFrame(const TextEditInFrame&) = delete;
    TextEditInFrame& operator=(const TextEditInFrame&) = delete;

    // Gives the control the focus until it edits through a platform text edit. Other
    // programs on the display may take the window's focus at any moment (the test
    // programs run side by side), and a frame without it opens no edit: focus again.
    bool focusControl();

    HostWindow host;
    CFrame* frame{nullptr};
    CTextEdit* control{nullptr};
    // Null when the frame did not open.
    Win32Frame* platform{nullptr};
};

// The pixels of a width x height region of a DC at (x, y), 0x00RRGGBB, row by row.
std::vector<uint32_t> captureDC(HDC source, int x, int y, int width, int height);
// The window's client pixels as GDI reads them.
std::vector<uint32_t> captureWindow(HWND window, int width, int height);
// Whether each channel lies within the tolerance.
bool nearColor(uint32_t pixel, uint32_t expected, int tolerance = 8);
// Writes 0x00RRGGBB pixels as a PNG file through the platform bitmap.
bool writePNG(const std::vector<uint32_t>& pixels, int width, int height, const std::string& path);

} // namespace LYRGUI::Win32Test
