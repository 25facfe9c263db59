#pragma once
// The platform side of an OpenGL view: a disabled child window of the frame's window
// with its own device context and WGL rendering context. A critical section guards
// the context so that a renderer on another thread may bracket its work with
// lockContext and unlockContext.
#include <windows.h>

#include "lyrgui/lib/platform/iplatformopenglview.h"

namespace LYRGUI {

class Win32Frame;

// The WGL calls the view makes, replaceable so that a failing driver can be shown.
struct WGLFunctions {
    HGLRC(WINAPI* createContext)(HDC) = nullptr;
    BOOL(WINAPI* deleteContext)(HGLRC) = nullptr;
    BOOL(WINAPI* makeCurrent)(HDC, HGLRC) = nullptr;
    HGLRC(WINAPI* getCurrentContext)() = nullptr;

    static WGLFunctions system();
};

class Win32OpenGLView : public IPlatformOpenGLView {
public:
    explicit Win32OpenGLView(Win32Frame* frame, const WGLFunctions& wgl = WGLFunctions::system());
    ~Win32OpenGLView() noexcept override;

    bool init(OpenGLViewCallback* view, OpenGLPixelFormat* pixelFormat) override;
    void remove() override;
    void invalidRect(const CRect& rect) override;
    void viewSizeChanged(const CRect& visibleSize) override;
    bool makeContextCurrent() override;
    bool lockContext() override;
    bool unlockContext() override;
    void swapBuffers() override;

    HWND getWindow() const { return window; }
    HDC getDeviceContext() const { return deviceContext; }
    HGLRC getRenderingContext() const { return renderingContext; }

    // The pixel format descriptor init asks for.
    static PIXELFORMATDESCRIPTOR pixelFormatFor(const OpenGLPixelFormat* pixelFormat);
    // The registered class name, empty while no view exists.
    static const wchar_t* getWindowClassName();
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    Win32Frame* frame;
    OpenGLViewCallback* view{nullptr};
    HWND window{nullptr};
    HDC deviceContext{nullptr};
    HGLRC renderingContext{nullptr};
    CRITICAL_SECTION lock;
    WGLFunctions wgl;
};

} // namespace LYRGUI
