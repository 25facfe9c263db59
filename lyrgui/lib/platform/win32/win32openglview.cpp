#include "lyrgui/lib/platform/win32/win32openglview.h"

#include <cmath>
#include <cwchar>

#include "lyrgui/lib/platform/win32/win32factory.h"
#include "lyrgui/lib/platform/win32/win32frame.h"

namespace LYRGUI {
namespace {

wchar_t gClassName[64] = {};
int gClassUseCount = 0;

} // namespace

WGLFunctions WGLFunctions::system()
{
    WGLFunctions f;
    f.createContext = &wglCreateContext;
    f.deleteContext = &wglDeleteContext;
    f.makeCurrent = &wglMakeCurrent;
    f.getCurrentContext = &wglGetCurrentContext;
    return f;
}

const wchar_t* Win32OpenGLView::getWindowClassName() { return gClassName; }

Win32OpenGLView::Win32OpenGLView(Win32Frame* frame, const WGLFunctions& wgl) : frame(frame), wgl(wgl)
{
    if (++gClassUseCount == 1) {
        HINSTANCE instance = getModuleInstance();
        swprintf(gClassName, sizeof(gClassName) / sizeof(gClassName[0]), L"LYRGUI_OpenGL_%p",
                 static_cast<void*>(instance));
        WNDCLASSW wc = {};
        wc.style = CS_GLOBALCLASS | CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = &Win32OpenGLView::windowProc;
        wc.hInstance = instance;
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = gClassName;
        RegisterClassW(&wc);
    }
    InitializeCriticalSection(&lock);
}

Win32OpenGLView::~Win32OpenGLView() noexcept
{
    // A window left by a missing remove must not reach the freed view.
    if (window && IsWindow(window))
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    DeleteCriticalSection(&lock);
    if (--gClassUseCount == 0) {
        UnregisterClassW(gClassName, getModuleInstance());
        gClassName[0] = 0;
    }
}

PIXELFORMATDESCRIPTOR Win32OpenGLView::pixelFormatFor(const OpenGLPixelFormat* pixelFormat)
{
    PIXELFORMATDESCRIPTOR pfd = {};
    pfd.nSize = sizeof(PIXELFORMATDESCRIPTOR);
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = 24;
    pfd.cDepthBits = 32;
    pfd.cStencilBits = 0;
    pfd.iLayerType = PFD_MAIN_PLANE;
    if (pixelFormat) {
        pfd.cDepthBits = static_cast<BYTE>(pixelFormat->depthBufferSize & 0xFF);
        pfd.cStencilBits = static_cast<BYTE>(pixelFormat->stencilBufferSize & 0xFF);
        if (!(pixelFormat->flags & OpenGLPixelFormat::kDoubleBuffered))
            pfd.dwFlags &= ~static_cast<DWORD>(PFD_DOUBLEBUFFER);
    }
    return pfd;
}

bool Win32OpenGLView::init(OpenGLViewCallback* callback, OpenGLPixelFormat* pixelFormat)
{
    if (window || !frame || !frame->getHWND())
        return false;
    window = CreateWindowExW(0, gClassName, L"Window", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0,
                             frame->getHWND(), nullptr, getModuleInstance(), nullptr);
    if (!window)
        return false;
    // Mouse input goes to the frame's window.
    EnableWindow(window, FALSE);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    deviceContext = GetDC(window);
    if (deviceContext) {
        const PIXELFORMATDESCRIPTOR pfd = pixelFormatFor(pixelFormat);
        const int format = ChoosePixelFormat(deviceContext, &pfd);
        if (format && SetPixelFormat(deviceContext, format, &pfd)) {
            // A failing driver still leaves a view, one that never paints.
            renderingContext = wgl.createContext(deviceContext);
            view = callback;
            return true;
        }
    }
    remove();
    return false;
}

void Win32OpenGLView::remove()
{
    if (!window)
        return;
    if (renderingContext) {
        if (wgl.getCurrentContext() == renderingContext)
            wgl.makeCurrent(nullptr, nullptr);
        wgl.deleteContext(renderingContext);
        renderingContext = nullptr;
    }
    if (deviceContext)
        ReleaseDC(window, deviceContext);
    deviceContext = nullptr;
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    DestroyWindow(window);
    window = nullptr;
    view = nullptr;
}

void Win32OpenGLView::invalidRect(const CRect& rect)
{
    if (!window)
        return;
    const RECT r = {static_cast<LONG>(rect.left), static_cast<LONG>(rect.top),
                    static_cast<LONG>(std::ceil(rect.right)), static_cast<LONG>(std::ceil(rect.bottom))};
    InvalidateRect(window, &r, TRUE);
}

void Win32OpenGLView::viewSizeChanged(const CRect& visibleSize)
{
    if (!window)
        return;
    EnterCriticalSection(&lock);
    SetWindowPos(window, HWND_TOP, static_cast<int>(visibleSize.left), static_cast<int>(visibleSize.top),
                 static_cast<int>(visibleSize.right - visibleSize.left),
                 static_cast<int>(visibleSize.bottom - visibleSize.top), SWP_NOCOPYBITS | SWP_DEFERERASE);
    LeaveCriticalSection(&lock);
}

bool Win32OpenGLView::makeContextCurrent()
{
    if (!deviceContext || !renderingContext)
        return false;
    return wgl.makeCurrent(deviceContext, renderingContext) != FALSE;
}

bool Win32OpenGLView::lockContext()
{
    EnterCriticalSection(&lock);
    return true;
}

bool Win32OpenGLView::unlockContext()
{
    LeaveCriticalSection(&lock);
    return true;
}

void Win32OpenGLView::swapBuffers()
{
    if (!deviceContext)
        return;
    // Some drivers swap only while the context is current: swap first, then leave
    // no context current on the device context.
    if (renderingContext && wgl.getCurrentContext() != renderingContext)
        wgl.makeCurrent(deviceContext, renderingContext);
    SwapBuffers(deviceContext);
    wgl.makeCurrent(deviceContext, nullptr);
}

LRESULT CALLBACK Win32OpenGLView::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<Win32OpenGLView*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self)
        return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
    case WM_PAINT: {
        EnterCriticalSection(&self->lock);
        if (self->renderingContext && self->deviceContext &&
            self->wgl.makeCurrent(self->deviceContext, self->renderingContext)) {
            RECT r = {};
            GetUpdateRect(window, &r, FALSE);
            if (self->view)
                self->view->drawOpenGL(CRect(r.left, r.top, r.right, r.bottom));
        }
        LeaveCriticalSection(&self->lock);
        break;
    }
    case WM_ERASEBKGND:
        return 1;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace LYRGUI
