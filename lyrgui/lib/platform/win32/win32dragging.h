#pragma once
// OLE drag and drop of a frame window: its drop target, the drop source and the
// dragging session, which runs the modal drag loop with a picture of the dragged
// item following the mouse and tells the drag callback how it went.
#include <windows.h>
#include <ole2.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lyrgui/lib/cbitmap.h"
#include "lyrgui/lib/dragging.h"
#include "lyrgui/lib/platform/idatapackage.h"

namespace LYRGUI {

class Win32Frame;

class CDropTarget : public IDropTarget {
public:
    explicit CDropTarget(Win32Frame* frame) : frame(frame) {}
    virtual ~CDropTarget() noexcept;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return ++count; }
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* dataObject, DWORD keyState, POINTL point,
                                        DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragOver(DWORD keyState, POINTL point, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragLeave() override;
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* dataObject, DWORD keyState, POINTL point,
                                   DWORD* effect) override;

private:
    DragEventData eventData() const;

    ULONG count{0};
    Win32Frame* frame;
    IDataPackage* package{nullptr};
    DWORD lastEffect{DROPEFFECT_NONE};
};

class Win32DropSource : public IDropSource {
public:
    virtual ~Win32DropSource() noexcept = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return ++count; }
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escapePressed, DWORD keyState) override;
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }

private:
    std::atomic<ULONG> count{1};
};

// The one mouse hook of the process: its functions run for every mouse message of
// this thread.
class Win32MouseHook {
public:
    Win32MouseHook();
    ~Win32MouseHook() noexcept;
    void add(std::function<void()> function) { functions.push_back(std::move(function)); }
    bool installed() const { return hook != nullptr; }
    static Win32MouseHook* current();

private:
    static LRESULT CALLBACK procedure(int code, WPARAM wParam, LPARAM lParam);
    HHOOK hook{nullptr};
    std::vector<std::function<void()>> functions;
};

// The semi-transparent picture of a dragged item.
class Win32DragImageWindow {
public:
    Win32DragImageWindow(const SharedPointer<CBitmap>& picture, const CPoint& offset);
    ~Win32DragImageWindow() noexcept;

    void setPicture(const SharedPointer<CBitmap>& newPicture, const CPoint& newOffset);
    void moveToMouse();
    HWND getWindow() const { return window; }
    double getScaleFactor() const { return scaleFactor; }

private:
    static LRESULT CALLBACK procedure(HWND w, UINT message, WPARAM wParam, LPARAM lParam);
    void paint();

    SharedPointer<CBitmap> picture;
    CPoint offset;
    std::wstring className;
    HWND window{nullptr};
    double scaleFactor{2.0};
};

class Win32DraggingSession : public IDraggingSession {
public:
    explicit Win32DraggingSession(Win32Frame* frame) : frame(frame) {}
    ~Win32DraggingSession() noexcept;

    bool doDrag(const DragDescription& description, const SharedPointer<IDragCallback>& callback);
    bool setBitmap(const SharedPointer<CBitmap>& bitmap, const CPoint& offset) override;

    Win32DragImageWindow* getImageWindow() const { return imageWindow.get(); }
    Win32MouseHook* getMouseHook() const { return mouseHook.get(); }

    // The effective DPI of a monitor; 96 when it cannot be read. Tests replace it.
    using DpiProvider = UINT (*)(HMONITOR monitor);
    static DpiProvider setDpiProvider(DpiProvider provider);
    static UINT monitorDpi(HMONITOR monitor);

private:
    Win32Frame* frame;
    std::unique_ptr<Win32DragImageWindow> imageWindow;
    std::unique_ptr<Win32MouseHook> mouseHook;
};

} // namespace LYRGUI
