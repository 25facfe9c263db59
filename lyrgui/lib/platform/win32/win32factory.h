#pragma once
// The platform factory of Windows: it makes every platform object the portable
// library asks for and owns the process-wide Direct2D, DirectWrite and WIC
// factories and the registry of Direct2D devices. Nothing COM-based is made while the
// library starts: each factory is made on its first use, on the thread that uses it
// (the host's UI thread), and one that could not be made is tried again on the next.
// It also chooses how frames' pixels reach the screen.
#include <windows.h>
#include <d2d1_1.h>
#include <dwrite.h>
#include <wincodec.h>

#include <optional>
#include <string>

#include "lyrgui/lib/platform/composition/directcomposition.h"
#include "lyrgui/lib/platform/iplatformfactory.h"
#include "lyrgui/lib/platform/paintpath.h"
#include "lyrgui/lib/platform/win32/direct2d/d2dgraphicsdevice.h"
#include "lyrgui/lib/platform/win32/textenginewarmup.h"
#include "lyrgui/lib/platform/win32/win32support.h"

namespace LYRGUI {

class Win32Factory : public IPlatformFactory {
public:
    explicit Win32Factory(HINSTANCE instance);
    ~Win32Factory() noexcept override;

    // The creator installed with setPlatformFactoryCreator.
    static std::unique_ptr<IPlatformFactory> create(PlatformInstanceHandle instance);

    uint64_t getTicks() const override;
    SharedPointer<IPlatformFrame> createFrame(IPlatformFrameCallback* frame, const CRect& size,
                                              void* parent, PlatformType parentType,
                                              PlatformFrameConfig* config) const override;
    SharedPointer<IPlatformFont> createFont(const Utf8Text& name, double size,
                                            int32_t style) const override;
    bool getAllFontFamilies(const std::function<bool(const Utf8Text&)>& proc) const override;
    SharedPointer<IPlatformBitmap> createBitmap(const ResourceDescription& desc) const override;
    SharedPointer<IPlatformBitmap> createBitmapWithSize(const CPoint& size) const override;
    SharedPointer<IPlatformBitmap> createBitmapFromPath(const char* utf8Path) const override;
    SharedPointer<IPlatformBitmap> createBitmapFromMemory(const void* data,
                                                          uint32_t dataSize) const override;
    std::vector<uint8_t> createMemoryPNGRepresentation(
        const SharedPointer<IPlatformBitmap>& bitmap) const override;
    std::unique_ptr<IPlatformResourceInputStream> createResourceInputStream(
        const ResourceDescription& desc) const override;
    SharedPointer<IPlatformString> createString(const char* utf8String) const override;
    SharedPointer<IPlatformTimer> createTimer(IPlatformTimerCallback* callback) const override;
    bool setClipboard(const SharedPointer<IDataPackage>& data) const override;
    SharedPointer<IDataPackage> getClipboard() const override;
    std::unique_ptr<IPlatformGradient> createGradient() const override;
    std::shared_ptr<IPlatformFileSelector> createFileSelector(FileSelectorStyle style,
                                                              IPlatformFrame* frame) const override;
    const IPlatformGraphicsDeviceFactory& getGraphicsDeviceFactory() const override
    {
        return graphicsDeviceFactory;
    }
    const Win32Factory* asWin32Factory() const override { return this; }

    HINSTANCE getInstance() const { return instance; }
    ID2D1Factory* getD2DFactory() const;
    IDWriteFactory* getDWriteFactory() const;
    // On a thread without COM this initialises COM (the apartment OLE makes) and balances
    // it when the factory goes, on that thread.
    IWICImagingFactory* getWICImagingFactory() const;
    D2DGraphicsDeviceFactory& getD2DGraphicsDeviceFactory() const { return graphicsDeviceFactory; }
    // Null when composition is not available: frames then paint the classic way.
    DirectComposition::Factory* getDirectCompositionFactory() const;
    void disableDirectComposition();
    // Tests: frames made from now on compose through this one (over a fake device).
    void setDirectCompositionFactory(std::unique_ptr<DirectComposition::Factory> factory);

    // How a new frame that does not compose gets its pixels to the screen: a window render
    // target where one is known to display, under Wine a bitmap copied with GDI (a window
    // render target on a child window shows nothing there). The environment variable
    // LYRGUI_PAINT_PATH ("window", "copy", "gdi") or the override (for tests) force one.
    PaintPath classicPaintPath() const;
    void setPaintPathOverride(std::optional<PaintPath> path) { paintPathOverride = path; }
    static bool runsUnderWine();
    // The one device of the copied-bitmap path, made on first use; null when there is no
    // Direct3D device to make it on.
    std::shared_ptr<D2DGraphicsDevice> getSharedDevice() const;
    // Lets the shared device go when it is that one (lost, or it failed to draw), with what was
    // made on it: its bitmaps' copies and tiles, its gradient rows. The next getSharedDevice
    // makes a new one.
    void releaseSharedDevice(const D2DGraphicsDevice* device) const;

    // A trailing backslash is added; the private fonts are rebuilt from its Fonts folder.
    void setResourceBasePath(const std::string& path);
    // Ends with a backslash; none while no path is set.
    std::optional<std::string> getResourceBasePath() const;

    void setUseD2DHardwareRenderer(bool state) { hardwareRenderer = state; }
    bool useD2DHardwareRenderer() const { return hardwareRenderer; }
    void setUseGenericTextEdit(bool state) { genericTextEdit = state; }
    bool useGenericTextEdit() const { return genericTextEdit; }

    // The device context of a window that paints through a window render target.
    std::shared_ptr<IPlatformGraphicsDeviceContext> createDeviceContextForWindow(HWND window) const;

private:
    HINSTANCE instance;
    mutable ComPtr<ID2D1Factory> d2dFactory;
    mutable ComPtr<IDWriteFactory> dwriteFactory;
    mutable ComPtr<IWICImagingFactory> wicFactory;
    mutable D2DGraphicsDeviceFactory graphicsDeviceFactory;
    mutable std::unique_ptr<DirectComposition::Factory> directCompositionFactory;
    mutable bool compositionTried{false};
    mutable ComPtr<IUnknown> sharedD3DDevice;
    mutable std::shared_ptr<D2DGraphicsDevice> sharedDevice;
    mutable TextEngineWarmUp textEngineWarmUp;
    // The thread whose COM holds a count of ours (taken with the WIC factory), 0 while none does.
    mutable DWORD comThread{0};
    std::optional<PaintPath> paintPathOverride;
    std::string resourceBasePath;
    bool hardwareRenderer{false};
    bool genericTextEdit{false};
};

// Each through the installed platform factory; null when it is not a Win32Factory.
const Win32Factory* getWin32Factory();
HINSTANCE getModuleInstance();
ID2D1Factory* getD2DFactory();
IDWriteFactory* getDWriteFactory();
IWICImagingFactory* getWICImagingFactory();

} // namespace LYRGUI
