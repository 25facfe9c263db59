/*
 * Opens real windows for the tests, records what a platform frame reports and reads pixels back.
 * TextEditInFrame opens a whole CFrame with a text edit inside a host window, while TestFrame
 * opens a bare Win32Frame whose events and paint calls go to its RecordingFrameCallback. Both pump
 * messages after opening, so that what window creation queued is handled before a test goes on.
 * Pixels travel as rows of 0x00RRGGBB values: captureDC fetches them, nearColor compares them and
 * writePNG stores them.
 */
#include "tests/win32/testframe.h"

#include <algorithm>
#include <fstream>

#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/controls/ctextedit.h"
#include "lyrgui/lib/platform/iplatformbitmap.h"
#include "lyrgui/lib/platform/iplatformgraphicsdevice.h"
#include "lyrgui/lib/platform/win32/win32factory.h"
#include "tests/support/dcpixels.h"
#include "tests/win32/win32test.h"

namespace LYRGUI::Win32Test {

// The host window is declared before the frame, so it exists when the frame opens in it. If
// opening fails, control and platform stay null and a test has to check platform first.
TextEditInFrame::TextEditInFrame() : frame(new CFrame(CRect(0, 0, 200, 80), nullptr))
{
    if (!frame->open(host.window))
        return;
    control = new CTextEdit(CRect(10, 20, 150, 50), nullptr, 0, "start");
    frame->addView(control);
    platform = dynamic_cast<Win32Frame*>(frame->getPlatformFrame());
    // The frame takes part in focus once its window has it.
    if (platform)
        SetFocus(platform->getHWND());
    pumpMessages();
}

bool focusUntilActive(CFrame& frame, HWND window)
{
    return pumpUntil([&] {
        if (!frame.isActive())
            SetFocus(window);
        return frame.isActive();
    });
}

bool TextEditInFrame::focusControl()
{
    if (!platform)
        return false;
    return pumpUntil([this] {
        // Focus on a child window counts as well: the native edit is a child of the frame's
        // window, and pulling the focus away from it would end the edit that is wanted here.
        if (GetFocus() != platform->getHWND() && !IsChild(platform->getHWND(), GetFocus()))
            SetFocus(platform->getHWND());
        if (!control->getPlatformTextEdit()) {
            // Clearing the focus view first makes the next call a real change, even if the control
            // was the focus view without having an edit.
            frame->setFocusView(nullptr);
            frame->setFocusView(control);
        }
        return control->getPlatformTextEdit() != nullptr;
    });
}

TextEditInFrame::~TextEditInFrame()
{
    // A running edit ends here, while the frame and its window still stand. The host window is
    // destroyed after this body, as a member.
    frame->setFocusView(nullptr);
    frame->close();
}

void RecordingFrameCallback::platformDrawRects(
    const std::shared_ptr<IPlatformGraphicsDeviceContext>& context, double scaleFactor,
    const std::vector<CRect>& rects)
{
    lastContext = context;
    scaleFactors.push_back(scaleFactor);
    for (const CRect& r : rects) {
        drawnRects.push_back(r);
        if (draw && context)
            draw(*context, r);
    }
}

void RecordingFrameCallback::platformOnEvent(Event& event)
{
    RecordedEvent r;
    r.type = event.type;
    // Records are plain structs: their type tells their kind.
    switch (event.type) {
    // Button and move events hold the pointer fields too, so they add their click count and fall
    // through to the shared part. Kinds that match no case are recorded with their type alone.
    case EventType::MouseDown:
    case EventType::MouseMove:
    case EventType::MouseUp: {
        auto& e = static_cast<MouseButtonEvent&>(event);
        r.clickCount = e.clickCount;
        [[fallthrough]];
    }
    case EventType::MouseEnter:
    case EventType::MouseExit: {
        auto& e = static_cast<PointerEvent&>(event);
        r.modifiers = e.modifiers;
        r.position = e.mousePosition;
        r.buttons = e.buttonState;
        break;
    }
    case EventType::MouseWheel: {
        auto& e = static_cast<MouseWheelEvent&>(event);
        r.modifiers = e.modifiers;
        r.position = e.mousePosition;
        r.deltaX = e.deltaX;
        r.deltaY = e.deltaY;
        r.wheelFlags = e.wheelFlags;
        break;
    }
    case EventType::KeyDown:
    case EventType::KeyUp: {
        auto& e = static_cast<KeyboardEvent&>(event);
        r.modifiers = e.modifiers;
        r.virt = e.virt;
        r.character = e.character;
        r.isRepeat = e.isRepeat;
        break;
    }
    default:
        break;
    }
    events.push_back(r);
    if (consume)
        event.consume();
    event.flags |= extraFlags;
}

TestFrame::TestFrame(const CRect& size, HWND parent)
{
    const Win32Factory* factory = getWin32Factory();
    if (!factory)
        return;
    auto created = factory->createFrame(&callback, size, parent, PlatformType::HWND, nullptr);
    platformFrame = SharedPointer<Win32Frame>(dynamic_cast<Win32Frame*>(created.get()));
    pumpMessages();
}

TestFrame::~TestFrame()
{
    // The frame is told of the closing while the callback, declared before it, is still alive.
    // Pumping afterwards keeps leftover messages from reaching the next test.
    if (platformFrame)
        platformFrame->onFrameClosed();
    platformFrame = nullptr;
    pumpMessages();
}

void TestFrame::paintNow() const
{
    if (!window())
        return;
    // FALSE leaves the background unerased. UpdateWindow sends WM_PAINT directly, so painting is
    // done on return.
    InvalidateRect(window(), nullptr, FALSE);
    UpdateWindow(window());
}

std::vector<uint32_t> captureDC(HDC source, int x, int y, int width, int height)
{
    std::vector<uint32_t> pixels = LYR3::Testing::dcPixels(source, x, y, width, height);
    // Unreadable: black, as large as asked, so a test fails on its pixels rather than its indices.
    pixels.resize(static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)), 0u);
    return pixels;
}

std::vector<uint32_t> captureWindow(HWND window, int width, int height)
{
    HDC source = GetDC(window);
    std::vector<uint32_t> pixels = captureDC(source, 0, 0, width, height);
    ReleaseDC(window, source);
    return pixels;
}

bool nearColor(uint32_t pixel, uint32_t expected, int tolerance)
{
    // Compares blue, green and red in turn; the top byte is ignored. With tolerance 8, 0x0800F8 is
    // near 0x0000FF: red differs by 8 and blue by 7.
    for (int shift : {0, 8, 16}) {
        const int a = static_cast<int>((pixel >> shift) & 0xFF);
        const int b = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - b) > tolerance)
            return false;
    }
    return true;
}

bool writePNG(const std::vector<uint32_t>& pixels, int width, int height, const std::string& path)
{
    const Win32Factory* factory = getWin32Factory();
    auto bitmap = factory->createBitmapWithSize(CPoint(width, height));
    {
        // The pixel lock lives in this inner block, so it is released before the bitmap is
        // encoded.
        auto access = bitmap ? bitmap->lockPixels(true) : nullptr;
        if (!access)
            return false;
        for (int y = 0; y < height; ++y) {
            // A row may be longer than width * 4 bytes, so the row start is found in bytes before
            // the cast. Captured pixels have a zero top byte, which would mean transparent; it is
            // set to opaque below.
            auto* row = reinterpret_cast<uint32_t*>(access->getAddress() + y * access->getBytesPerRow());
            for (int x = 0; x < width; ++x)
                row[x] = pixels[static_cast<size_t>(y) * width + x] | 0xFF000000u;
        }
    }
    const std::vector<uint8_t> png = factory->createMemoryPNGRepresentation(bitmap);
    if (png.empty())
        return false;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(out);
}

} // namespace LYRGUI::Win32Test
