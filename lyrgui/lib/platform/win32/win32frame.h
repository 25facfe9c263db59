#pragma once
// The platform frame of Windows: the child window of one frame. Its window
// procedure turns messages into event records for the frame callback; it paints
// through a composed root visual, else the way the platform factory chose when the
// first paint came (a Direct2D window render target, or a Direct2D bitmap copied with
// GDI), else with GDI alone; it keeps the window's cursor and shows tooltips.
#include <windows.h>

#include <memory>
#include <optional>
#include <vector>

#include "lyrgui/lib/platform/composition/directcomposition.h"
#include "lyrgui/lib/platform/iplatformframe.h"
#include "lyrgui/lib/platform/iplatformframecallback.h"
#include "lyrgui/lib/platform/win32/direct2d/d2dwindowbitmap.h"

namespace LYRGUI {

class Win32ViewLayer;

class IWin32PlatformFrame {
public:
    virtual HWND getHWND() const = 0;

protected:
    ~IWin32PlatformFrame() noexcept = default;
};

// A native edit field inside the frame's window. The frame answers its change
// notifications and colour requests only while it is registered and alive, so a
// foreign window's handle in a message never reaches it.
class IWin32NativeEdit {
public:
    virtual HWND getEditWindow() const = 0;
    virtual CColor getEditFontColor() const = 0;
    virtual CColor getEditBackColor() const = 0;
    virtual HBRUSH getEditBackBrush() const = 0;

protected:
    ~IWin32NativeEdit() noexcept = default;
};

class Win32Frame : public IPlatformFrame, public IWin32PlatformFrame {
public:
    // Platform type 3 adopts the given window; any other makes a child window in it.
    static constexpr int32_t kAdoptWindow = 3;

    Win32Frame(IPlatformFrameCallback* callback, const CRect& size, HWND parent, int32_t platformType);
    ~Win32Frame() noexcept override;

    bool getGlobalPosition(CPoint& pos) const override;
    bool setSize(const CRect& newSize) override;
    bool getSize(CRect& size) const override;
    bool getCurrentMousePosition(CPoint& mousePosition) const override;
    bool getCurrentMouseButtons(CButtonState& buttons) const override;
    bool getCurrentModifiers(uint32_t& modifiers) const override;
    bool setMouseCursor(CursorType type) override;
    bool invalidRect(const CRect& rect) override;
    bool scrollRect(const CRect& src, const CPoint& distance) override;
    bool showTooltip(const CRect& rect, const char* utf8Text) override;
    bool hideTooltip() override;
    void* getNativeHandle() const override { return window; }
    HWND getHWND() const override { return window; }
    SharedPointer<IPlatformTextEdit> createPlatformTextEdit(IPlatformTextEditCallback* textEdit) override;
    SharedPointer<IPlatformOptionMenu> createPlatformOptionMenu() override;
    SharedPointer<IPlatformOpenGLView> createPlatformOpenGLView() override;
    SharedPointer<IPlatformViewLayer> createPlatformViewLayer(IPlatformViewLayerDelegate* drawDelegate,
                                                              IPlatformViewLayer* parentLayer) override;
    bool doDrag(const DragDescription& dragDescription,
                const SharedPointer<IDragCallback>& callback) override;
    int32_t doLegacyDrag(IDataPackage* source, const CPoint& offset, CBitmap* dragBitmap) override;
    void onFrameClosed() override;
    std::optional<Utf8Text> convertCurrentKeyEventToText() override;
    bool setGenericOptionMenuTheme(bool enable, const GenericOptionMenuTheme* theme) override;
    // Composition from the start; otherwise what the first paint chose, kept for the frame's life.
    PaintPath getPaintPath() const override { return rootVisual ? PaintPath::Composition : paintPath; }

    void addNativeEdit(IWin32NativeEdit* edit);
    void removeNativeEdit(IWin32NativeEdit* edit);

    // The theme that makes option menus generic; null while they are native.
    const GenericOptionMenuTheme* getGenericOptionMenuTheme() const { return genericOptionMenuTheme.get(); }
    int32_t getCursor() const { return cursor; }
    // Null once the frame is closed.
    IPlatformFrameCallback* getFrameCallback() const { return frameCallback; }
    HWND getTooltipWindow() const { return tooltipWindow; }
    HWND getOldFocusWindow() const { return oldFocusWindow; }
    bool paintsThroughComposition() const { return static_cast<bool>(rootVisual); }
    const std::vector<Win32ViewLayer*>& getViewLayers() const { return viewLayers; }
    // The window's device context; made by the first paint, dropped by setSize.
    const std::shared_ptr<IPlatformGraphicsDeviceContext>& getDeviceContext() const
    {
        return deviceContext;
    }
    // The copied-bitmap path's bitmap; made by the first paint, dropped by setSize.
    const D2DWindowBitmap* getWindowBitmap() const { return windowBitmap.get(); }

    // The registered class name, empty while no frame window exists.
    static const wchar_t* getWindowClassName();
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT onMouseDown(HWND window, UINT message, WPARAM wParam, LPARAM lParam, int32_t clickCount);
    LRESULT onMouseUp(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT onMouseMove(HWND window, WPARAM wParam, LPARAM lParam);
    LRESULT onMouseWheel(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT onMouseLeave(HWND window);
    LRESULT onKey(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void paint(HWND window);
    // Past the retries after a lost device: GDI (or the classic paths) paint, and a timer
    // tries a device again until one draws.
    bool waitingForDevice() const;
    // Runs the retry timer exactly while waiting for a device.
    void updateRetryTimer(HWND window);
    void stopRetryTimer();
    // Draws the update rectangles into the root visual; false when its commit failed.
    bool paintComposed(HWND window, HRGN region);
    // False when its device failed to draw or show (lost or reset): that device and what was
    // made on it are dropped, and the window is to be drawn again on a new one.
    bool paintClassic(HWND window, HDC dc, HRGN region);
    // The update region's rectangles drawn into the context, each cleared first; false when
    // the pass failed.
    bool drawRegion(const std::shared_ptr<IPlatformGraphicsDeviceContext>& context, HRGN region, const RECT& box);
    static void paintWithGdi(HDC dc, const RECT& box);
    std::vector<CRect> splitRegion(HRGN region);
    IWin32NativeEdit* findNativeEdit(HWND edit) const;
    // Drops the window's context and its device from the registry and the bitmap cache.
    void releaseDeviceContext();

    struct Message {
        HWND window;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };

    IPlatformFrameCallback* frameCallback;
    HWND parentWindow{nullptr};
    HWND window{nullptr};
    HWND tooltipWindow{nullptr};
    HWND oldFocusWindow{nullptr};
    std::shared_ptr<IPlatformGraphicsDeviceContext> deviceContext;
    std::shared_ptr<D2DWindowBitmap> windowBitmap;
    PaintPath paintPath{PaintPath::Undecided};
    // Paints in a row whose device failed (or could not be made after one drew); a device that
    // keeps failing leaves the window to GDI instead of painting again without end.
    int32_t failedPaints{0};
    // Composed paints in a row whose commit failed; past the same limit the classic paths paint.
    int32_t failedCommits{0};
    // Set while the device retry timer runs.
    bool retryTimerOn{false};
    std::optional<Message> currentMessage;
    std::vector<IWin32NativeEdit*> nativeEdits;
    // Owned by the frame alone; a shared pointer deletes a type this header does not define.
    std::shared_ptr<GenericOptionMenuTheme> genericOptionMenuTheme;
    std::shared_ptr<DirectComposition::IVisual> rootVisual;
    std::vector<Win32ViewLayer*> viewLayers;
    bool inPaint{false};
    bool mouseInside{false};
    bool ownsWindow{false};
    std::vector<uint8_t> regionData;
    int32_t cursor{0};
};

} // namespace LYRGUI
