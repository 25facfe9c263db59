#pragma once
// The platform factory of Windows: it makes every platform object the portable
// library asks for and owns the process-wide Direct2D, DirectWrite and WIC
// factories and the registry of Direct2D devices. A factory that could not be made
// stays null; WIC is tried again on use, since it fails on a thread without COM.
#include <windows.h>
#include <d2d1_1.h>
#include <dwrite.h>
#include <wincodec.h>

#include <optional>
#include <string>

#include "lyrgui/lib/platform/composition/directcomposition.h"
#include "lyrgui/lib/platform/iplatformfactory.h"
#include "lyrgui/lib/platform/win32/direct2d/d2dgraphicsdevice.h"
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
    ID2D1Factory* getD2DFactory() const { return d2dFactory.Get(); }
    IDWriteFactory* getDWriteFactory() const { return dwriteFactory.Get(); }
    // Made again when missing (the first try may have run before COM existed).
    IWICImagingFactory* getWICImagingFactory() const;
    D2DGraphicsDeviceFactory& getD2DGraphicsDeviceFactory() const { return graphicsDeviceFactory; }
    // Null when composition is not available: frames then paint through window render targets.
    DirectComposition::Factory* getDirectCompositionFactory() const { return directCompositionFactory.get(); }
    void disableDirectComposition() { directCompositionFactory = nullptr; }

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
    ComPtr<ID2D1Factory> d2dFactory;
    ComPtr<IDWriteFactory> dwriteFactory;
    mutable ComPtr<IWICImagingFactory> wicFactory;
    mutable D2DGraphicsDeviceFactory graphicsDeviceFactory;
    std::unique_ptr<DirectComposition::Factory> directCompositionFactory;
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
