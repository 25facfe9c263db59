#include "lyrgui/lib/platform/win32/win32dragging.h"

#include <dwmapi.h>
#include <shellscalingapi.h>

#include <cstdio>

#include "lyrgui/lib/assertion.h"
#include "lyrgui/lib/cdrawcontext.h"
#include "lyrgui/lib/platform/win32/win32dataobject.h"
#include "lyrgui/lib/platform/win32/win32factory.h"
#include "lyrgui/lib/platform/win32/win32frame.h"

namespace LYRGUI {
namespace {

constexpr const char* kSourceFile = "lyrgui/lib/platform/win32/win32dragging";

DWORD effectFor(DragOperation operation)
{
    switch (operation) {
    case DragOperation::Copy: return DROPEFFECT_COPY;
    case DragOperation::Move: return DROPEFFECT_MOVE;
    default: return DROPEFFECT_NONE;
    }
}

// Looked up once per process; only the monitor's DPI is used here.
struct DpiFunctions {
    using GetDpiForMonitorProc = HRESULT(WINAPI*)(HMONITOR, MONITOR_DPI_TYPE, UINT*, UINT*);
    FARPROC getDpiForWindow{nullptr};
    FARPROC enableNonClientDpiScaling{nullptr};
    FARPROC setProcessDpiAwarenessContext{nullptr};
    FARPROC adjustWindowRectExForDpi{nullptr};
    GetDpiForMonitorProc getDpiForMonitor{nullptr};
    FARPROC setProcessDpiAwareness{nullptr};

    DpiFunctions()
    {
        if (HMODULE user = GetModuleHandleW(L"User32.dll")) {
            getDpiForWindow = GetProcAddress(user, "GetDpiForWindow");
            enableNonClientDpiScaling = GetProcAddress(user, "EnableNonClientDpiScaling");
            setProcessDpiAwarenessContext = GetProcAddress(user, "SetProcessDpiAwarenessContext");
            adjustWindowRectExForDpi = GetProcAddress(user, "AdjustWindowRectExForDpi");
        }
        if (HMODULE shcore = LoadLibraryW(L"Shcore.dll")) {
            getDpiForMonitor =
                reinterpret_cast<GetDpiForMonitorProc>(GetProcAddress(shcore, "GetDpiForMonitor"));
            setProcessDpiAwareness = GetProcAddress(shcore, "SetProcessDpiAwareness");
        }
    }
    static const DpiFunctions& get()
    {
        static const DpiFunctions functions;
        return functions;
    }
};

UINT systemMonitorDpi(HMONITOR monitor)
{
    const DpiFunctions& f = DpiFunctions::get();
    if (!f.getDpiForMonitor)
        return 96;
    UINT dpiX = 96, dpiY = 96;
    if (FAILED(f.getDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpiX, &dpiY)))
        return 96;
    if (dpiX != dpiY)
        reportAssertion(kSourceFile, LYRGUI_STRINGIFY(__LINE__), "dpiX == dpiY", nullptr);
    return dpiX;
}

Win32DraggingSession::DpiProvider gDpiProvider = &systemMonitorDpi;
Win32MouseHook* gCurrentHook = nullptr;

} // namespace

// --- CDropTarget ---

CDropTarget::~CDropTarget() noexcept
{
    if (package)
        package->release();
}

HRESULT STDMETHODCALLTYPE CDropTarget::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDropTarget) {
        *object = static_cast<IDropTarget*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE CDropTarget::Release()
{
    const ULONG left = --count;
    if (left == 0)
        delete this;
    return left;
}

DragEventData CDropTarget::eventData() const
{
    DragEventData data;
    data.drag = package;
    frame->getCurrentMousePosition(data.pos);
    frame->getCurrentModifiers(data.modifiers);
    return data;
}

HRESULT STDMETHODCALLTYPE CDropTarget::DragEnter(IDataObject* dataObject, DWORD, POINTL, DWORD* effect)
{
    DWORD result = DROPEFFECT_NONE;
    if (dataObject && frame) {
        if (package)
            package->release();
        package = new Win32DataPackage(dataObject);
        if (IPlatformFrameCallback* callback = frame->getFrameCallback())
            result = effectFor(callback->platformDragEnter(eventData()));
    }
    lastEffect = result;
    if (effect)
        *effect = result;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CDropTarget::DragOver(DWORD, POINTL, DWORD* effect)
{
    DWORD result = DROPEFFECT_NONE;
    if (package) {
        if (IPlatformFrameCallback* callback = frame->getFrameCallback())
            result = effectFor(callback->platformDragMove(eventData()));
    }
    lastEffect = result;
    if (effect)
        *effect = result;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CDropTarget::DragLeave()
{
    if (package) {
        if (IPlatformFrameCallback* callback = frame->getFrameCallback())
            callback->platformDragLeave(eventData());
        package->release();
        package = nullptr;
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CDropTarget::Drop(IDataObject*, DWORD, POINTL, DWORD* effect)
{
    if (package) {
        bool accepted = false;
        if (IPlatformFrameCallback* callback = frame->getFrameCallback())
            accepted = callback->platformDrop(eventData());
        package->release();
        package = nullptr;
        // The source learns what the drop did: the last answered effect, or none when
        // the frame refused it (OLE hands in every effect the source allows).
        if (effect)
            *effect = accepted ? lastEffect : DROPEFFECT_NONE;
    }
    return S_OK;
}

// --- Win32DropSource ---

HRESULT STDMETHODCALLTYPE Win32DropSource::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDropSource) {
        *object = static_cast<IDropSource*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE Win32DropSource::Release()
{
    const ULONG left = --count;
    if (left == 0)
        delete this;
    return left;
}

HRESULT STDMETHODCALLTYPE Win32DropSource::QueryContinueDrag(BOOL escapePressed, DWORD keyState)
{
    if (escapePressed)
        return DRAGDROP_S_CANCEL;
    if (keyState & (MK_LBUTTON | MK_RBUTTON))
        return S_OK;
    return DRAGDROP_S_DROP;
}

// --- Win32MouseHook ---

Win32MouseHook::Win32MouseHook()
{
    hook = SetWindowsHookExW(WH_MOUSE, &Win32MouseHook::procedure, getModuleInstance(),
                             GetCurrentThreadId());
    gCurrentHook = this;
}

Win32MouseHook::~Win32MouseHook() noexcept
{
    if (hook)
        UnhookWindowsHookEx(hook);
    if (gCurrentHook == this)
        gCurrentHook = nullptr;
}

Win32MouseHook* Win32MouseHook::current() { return gCurrentHook; }

LRESULT CALLBACK Win32MouseHook::procedure(int code, WPARAM wParam, LPARAM lParam)
{
    if (Win32MouseHook* hook = gCurrentHook) {
        // A function may add another: walk by index.
        for (size_t i = 0; i < hook->functions.size(); ++i)
            hook->functions[i]();
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// --- Win32DragImageWindow ---

Win32DragImageWindow::Win32DragImageWindow(const SharedPointer<CBitmap>& picture, const CPoint& offset)
    : picture(picture), offset(offset)
{
    wchar_t name[64];
    std::swprintf(name, 64, L"LYRGUI DragBitmap Window %p", static_cast<void*>(this));
    className = name;
    HINSTANCE instance = getModuleInstance();
    WNDCLASSW wc = {};
    wc.lpfnWndProc = &Win32DragImageWindow::procedure;
    wc.hInstance = instance;
    wc.lpszClassName = className.c_str();
    RegisterClassW(&wc);

    POINT cursor = {};
    GetCursorPos(&cursor);
    const POINT where{cursor.x + static_cast<LONG>(offset.x * scaleFactor),
                      cursor.y + static_cast<LONG>(offset.y * scaleFactor)};
    scaleFactor = Win32DraggingSession::monitorDpi(MonitorFromPoint(where, MONITOR_DEFAULTTONEAREST)) / 96.;
    const CPoint size = picture ? picture->getSize() : CPoint();
    window = CreateWindowExW(WS_EX_COMPOSITED | WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT |
                                 WS_EX_TOPMOST,
                             className.c_str(), L"", WS_POPUP, -1000, -1000,
                             static_cast<int>(size.x * scaleFactor),
                             static_cast<int>(size.y * scaleFactor), nullptr, nullptr, instance,
                             nullptr);
    if (!window)
        return;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    const MARGINS margins{-1, 0, 0, 0};
    const HRESULT res = DwmExtendFrameIntoClientArea(window, &margins);
    if (res != S_OK)
        reportAssertion(kSourceFile, LYRGUI_STRINGIFY(__LINE__), "res == ((HRESULT)0L)", nullptr);
    SetLayeredWindowAttributes(window, 0, 255, LWA_ALPHA);
    moveToMouse();
    ShowWindow(window, SW_SHOWNOACTIVATE);
}

Win32DragImageWindow::~Win32DragImageWindow() noexcept
{
    if (window) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        DestroyWindow(window);
    }
    UnregisterClassW(className.c_str(), getModuleInstance());
}

void Win32DragImageWindow::setPicture(const SharedPointer<CBitmap>& newPicture, const CPoint& newOffset)
{
    picture = newPicture;
    offset = newOffset;
    moveToMouse();
    if (window)
        InvalidateRect(window, nullptr, FALSE);
}

void Win32DragImageWindow::moveToMouse()
{
    if (!window)
        return;
    POINT p = {};
    GetCursorPos(&p);
    p.x += static_cast<LONG>(offset.x * scaleFactor);
    p.y += static_cast<LONG>(offset.y * scaleFactor);
    const CPoint size = picture ? picture->getSize() : CPoint();
    SetWindowPos(window, nullptr, p.x, p.y, static_cast<int>(size.x * scaleFactor),
                 static_cast<int>(size.y * scaleFactor),
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
}

void Win32DragImageWindow::paint()
{
    PAINTSTRUCT ps;
    BeginPaint(window, &ps);
    const Win32Factory* factory = getWin32Factory();
    auto device = factory ? factory->createDeviceContextForWindow(window) : nullptr;
    if (device && picture) {
        RECT client = {};
        GetClientRect(window, &client);
        const CRect rect(0, 0, client.right, client.bottom);
        auto context = adoptNew<CDrawContext>(device, rect, 1.);
        context->beginDraw();
        context->clearRect(rect);
        context->setGlobalAlpha(0.9f);
        {
            CDrawContext::TransformScope scale(*context, AffineMatrix::scaling(scaleFactor, scaleFactor));
            picture->draw(context.get(), CRect(CPoint(), picture->getSize()), CPoint(), 1.f);
        }
        context->endDraw();
    }
    EndPaint(window, &ps);
}

LRESULT CALLBACK Win32DragImageWindow::procedure(HWND w, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<Win32DragImageWindow*>(GetWindowLongPtrW(w, GWLP_USERDATA));
    switch (message) {
    case WM_PAINT:
        if (self) {
            self->paint();
            return 0;
        }
        break;
    case WM_ERASEBKGND:
    case WM_NCCALCSIZE:
    case WM_NCHITTEST:
        return 0;
    case WM_GETMINMAXINFO:
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = POINT{1, 1};
        break;
    case WM_DPICHANGED:
        if (self) {
            self->scaleFactor = HIWORD(wParam) / 96.;
            self->moveToMouse();
        }
        break;
    default:
        break;
    }
    return DefWindowProcW(w, message, wParam, lParam);
}

// --- Win32DraggingSession ---

Win32DraggingSession::DpiProvider Win32DraggingSession::setDpiProvider(DpiProvider provider)
{
    const DpiProvider previous = gDpiProvider;
    gDpiProvider = provider ? provider : &systemMonitorDpi;
    return previous;
}

UINT Win32DraggingSession::monitorDpi(HMONITOR monitor) { return gDpiProvider(monitor); }

Win32DraggingSession::~Win32DraggingSession() noexcept = default;

bool Win32DraggingSession::setBitmap(const SharedPointer<CBitmap>& bitmap, const CPoint& offset)
{
    if (!imageWindow && bitmap) {
        imageWindow = std::make_unique<Win32DragImageWindow>(bitmap, offset);
        if (!mouseHook)
            mouseHook = std::make_unique<Win32MouseHook>();
        Win32DragImageWindow* image = imageWindow.get();
        mouseHook->add([image] { image->moveToMouse(); });
    }
    if (imageWindow)
        imageWindow->setPicture(bitmap, offset);
    return true;
}

bool Win32DraggingSession::doDrag(const DragDescription& description,
                                  const SharedPointer<IDragCallback>& callback)
{
    if (!frame)
        return false;
    const int32_t cursor = frame->getCursor();
    frame->setMouseCursor(CursorType::Forbidden);
    if (callback) {
        mouseHook = std::make_unique<Win32MouseHook>();
        CPoint start;
        frame->getCurrentMousePosition(start);
        callback->dragWillBegin(this, start);
        auto last = std::make_shared<CPoint>(start);
        IDragCallback* target = callback.get();
        Win32Frame* source = frame;
        mouseHook->add([this, last, target, source] {
            CPoint position;
            source->getCurrentMousePosition(position);
            if (position != *last) {
                target->dragMoved(this, position);
                *last = position;
            }
        });
    }
    setBitmap(description.bitmap, description.bitmapOffset);

    auto* dataObject = new Win32DataObject(description.data);
    auto* dropSource = new Win32DropSource;
    DWORD effect = DROPEFFECT_NONE;
    const HRESULT result =
        DoDragDrop(dataObject, dropSource, DROPEFFECT_COPY | DROPEFFECT_MOVE, &effect);

    mouseHook.reset();
    imageWindow.reset();
    frame->setMouseCursor(static_cast<CursorType>(cursor));
    if (callback) {
        CPoint end;
        frame->getCurrentMousePosition(end);
        DragOperation operation = DragOperation::None;
        // A drop that no target took is no copy.
        if (result == DRAGDROP_S_DROP && effect != DROPEFFECT_NONE)
            operation = effect == DROPEFFECT_MOVE ? DragOperation::Move : DragOperation::Copy;
        callback->dragEnded(this, end, operation);
    }
    dataObject->Release();
    dropSource->Release();
    return true;
}

} // namespace LYRGUI
