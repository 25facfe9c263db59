#include "lyrgui/lib/platform/win32/win32factory.h"

#include <d3d11.h>
#include <shlwapi.h>

#include "lyrgui/lib/assertion.h"
#include "lyrgui/lib/platform/idatapackage.h"
#include "lyrgui/lib/platform/iplatformresourceinputstream.h"
#include "lyrgui/lib/platform/platformfactory.h"
#include "lyrgui/lib/platform/win32/direct2d/d2dbitmap.h"
#include "lyrgui/lib/platform/win32/direct2d/d2dbitmapcache.h"
#include "lyrgui/lib/platform/win32/direct2d/d2dfont.h"
#include "lyrgui/lib/platform/win32/direct2d/d2dgradient.h"
#include "lyrgui/lib/platform/win32/direct2d/d2dgraphicscontext.h"
#include "lyrgui/lib/platform/win32/direct2d/d2dwindowbitmap.h"
#include "lyrgui/lib/platform/win32/vistafileselector.h"
#include "lyrgui/lib/platform/win32/win32directcomposition.h"
#include "lyrgui/lib/platform/win32/win32dataobject.h"
#include "lyrgui/lib/platform/win32/win32frame.h"
#include "lyrgui/lib/platform/win32/win32resourcestream.h"
#include "lyrgui/lib/platform/win32/winstring.h"
#include "lyrgui/lib/platform/win32/wintimer.h"
#include "lyrgui/lib/startphases.h"

namespace LYRGUI {
namespace {

// The Windows layer supplies the platform of every program it is linked into.
const bool gCreatorInstalled = (setPlatformFactoryCreator(&Win32Factory::create), true);

// CLSID_WICImagingFactory1.
const CLSID kWICImagingFactory1 = {0xcacaf262, 0x9370, 0x4615, {0xa1, 0x3b, 0x9f, 0x55, 0x39, 0xda, 0x4c, 0x0a}};

ComPtr<IWICImagingFactory> makeWICFactory()
{
    ComPtr<IWICImagingFactory> factory;
    if (FAILED(CoCreateInstance(kWICImagingFactory1, nullptr, CLSCTX_INPROC_SERVER,
                                __uuidof(IWICImagingFactory), &factory)))
        return nullptr;
    return factory;
}

std::optional<PaintPath> paintPathFromEnvironment()
{
    char value[16] = {};
    const DWORD n = GetEnvironmentVariableA("LYRGUI_PAINT_PATH", value, sizeof(value));
    if (n == 0 || n >= sizeof(value))
        return std::nullopt;
    const std::string text(value, n);
    if (text == "window")
        return PaintPath::WindowTarget;
    if (text == "copy")
        return PaintPath::CopiedBitmap;
    if (text == "gdi")
        return PaintPath::GdiOnly;
    return std::nullopt;
}

SharedPointer<IPlatformBitmap> bitmapFromStream(IStream* stream)
{
    if (!stream)
        return nullptr;
    auto bitmap = adoptNew<D2DBitmap>();
    if (!bitmap->loadFromStream(stream))
        return nullptr;
    return bitmap;
}

} // namespace

Win32Factory::Win32Factory(HINSTANCE instance) : instance(instance)
{
    (void)gCreatorInstalled;
    D2DBitmapCache::create();
}

Win32Factory::~Win32Factory() noexcept
{
    textEngineWarmUp.join();
    D2DBitmapCache::terminate();
    D2DFont::releasePrivateFontCollection();
    // The devices first, then the composition that made one of them.
    sharedDevice = nullptr;
    graphicsDeviceFactory = D2DGraphicsDeviceFactory();
    directCompositionFactory = nullptr;
    sharedD3DDevice = nullptr;
    wicFactory = nullptr;
    dwriteFactory = nullptr;
    d2dFactory = nullptr;
    if (comThread && comThread == GetCurrentThreadId())
        CoUninitialize();
}

ID2D1Factory* Win32Factory::getD2DFactory() const
{
    if (!d2dFactory) {
        const StartPhaseScope phase(StartPhase::Device);
        D2D1CreateFactory(D2D1_FACTORY_TYPE_MULTI_THREADED, __uuidof(ID2D1Factory), nullptr,
                          reinterpret_cast<void**>(d2dFactory.GetAddressOf()));
    }
    return d2dFactory.Get();
}

IDWriteFactory* Win32Factory::getDWriteFactory() const
{
    if (!dwriteFactory) {
        const StartPhaseScope phase(StartPhase::Fonts);
        DWriteCreateFactory(DWRITE_FACTORY_TYPE_SHARED, __uuidof(IDWriteFactory),
                            reinterpret_cast<IUnknown**>(dwriteFactory.GetAddressOf()));
    }
    return dwriteFactory.Get();
}

IWICImagingFactory* Win32Factory::getWICImagingFactory() const
{
    if (wicFactory)
        return wicFactory.Get();
    const StartPhaseScope phase(StartPhase::Bitmaps);
    // The factory lives in this thread's apartment for as long as the library runs: one
    // count of it is ours, kept until the factory goes, so neither the frames' OLE nor the
    // host's can end it under the factory. On a thread without COM this makes the
    // apartment OleInitialize would have made (a host that calls OleInitialize later finds
    // it); a host in the multithreaded apartment keeps its own.
    if (!comThread && SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
        comThread = GetCurrentThreadId();
    wicFactory = makeWICFactory();
    return wicFactory.Get();
}

DirectComposition::Factory* Win32Factory::getDirectCompositionFactory() const
{
    if (compositionTried)
        return directCompositionFactory.get();
    compositionTried = true;
    // Wine's composition library only answers that it composes nothing, after a device
    // of its own was made for it (about 150 ms): frames there copy their pixels anyway.
    if (runsUnderWine())
        return nullptr;
    const StartPhaseScope phase(StartPhase::Device);
    directCompositionFactory = DirectComposition::createFactory(getD2DFactory());
    if (directCompositionFactory) {
        auto* device = static_cast<ID2D1Device*>(directCompositionFactory->getDevice());
        if (!device)
            reportAssertion("lyrgui/lib/platform/win32/win32factory", LYRGUI_STRINGIFY(__LINE__), "device",
                            "if there's a direct composition factory it must have a device");
        else
            graphicsDeviceFactory.addDevice(std::make_shared<D2DGraphicsDevice>(device));
    }
    return directCompositionFactory.get();
}

void Win32Factory::disableDirectComposition()
{
    compositionTried = true;
    directCompositionFactory = nullptr;
}

void Win32Factory::setDirectCompositionFactory(std::unique_ptr<DirectComposition::Factory> factory)
{
    compositionTried = true;
    directCompositionFactory = std::move(factory);
}

bool Win32Factory::runsUnderWine()
{
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

PaintPath Win32Factory::classicPaintPath() const
{
    if (paintPathOverride)
        return *paintPathOverride;
    if (const std::optional<PaintPath> forced = paintPathFromEnvironment())
        return *forced;
    return runsUnderWine() ? PaintPath::CopiedBitmap : PaintPath::WindowTarget;
}

std::shared_ptr<D2DGraphicsDevice> Win32Factory::getSharedDevice() const
{
    if (sharedDevice)
        return sharedDevice;
    const StartPhaseScope phase(StartPhase::Device);
    ComPtr<ID2D1Factory1> factory1;
    if (!getD2DFactory() || FAILED(d2dFactory.As(&factory1)) || D2DGraphicsDevice::refusesNewDevice())
        return nullptr;
    // Only Wine makes this device, and its text engine starts slowly: begun now, it is
    // ready by the time the device is.
    textEngineWarmUp.start(getDWriteFactory());
    ComPtr<ID3D11Device> d3d;
    const UINT flags = D3D11_CREATE_DEVICE_BGRA_SUPPORT;
    if (FAILED(D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, flags, nullptr, 0,
                                 D3D11_SDK_VERSION, &d3d, nullptr, nullptr)) &&
        FAILED(D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_WARP, nullptr, flags, nullptr, 0,
                                 D3D11_SDK_VERSION, &d3d, nullptr, nullptr)))
        return nullptr;
    ComPtr<IDXGIDevice> dxgi;
    ComPtr<ID2D1Device> d2dDevice;
    if (FAILED(d3d.As(&dxgi)) || FAILED(factory1->CreateDevice(dxgi.Get(), &d2dDevice)))
        return nullptr;
    sharedD3DDevice = d3d;
    sharedDevice = std::make_shared<D2DGraphicsDevice>(d2dDevice.Get());
    graphicsDeviceFactory.addDevice(sharedDevice);
    D2DWindowBitmap::warmUp(sharedDevice, d2dFactory.Get());
    return sharedDevice;
}

void Win32Factory::releaseSharedDevice(const D2DGraphicsDevice* device) const
{
    if (!device || device != sharedDevice.get())
        return;
    graphicsDeviceFactory.removeDevice(sharedDevice->getD2DDevice());
    sharedDevice = nullptr;
    sharedD3DDevice = nullptr;
}

std::unique_ptr<IPlatformFactory> Win32Factory::create(PlatformInstanceHandle instance)
{
    return std::make_unique<Win32Factory>(static_cast<HINSTANCE>(instance));
}

uint64_t Win32Factory::getTicks() const { return GetTickCount64(); }

SharedPointer<IPlatformFrame> Win32Factory::createFrame(IPlatformFrameCallback* frame,
                                                        const CRect& size, void* parent,
                                                        PlatformType parentType,
                                                        PlatformFrameConfig*) const
{
    return SharedPointer<IPlatformFrame>::adopt(
        new Win32Frame(frame, size, static_cast<HWND>(parent), static_cast<int32_t>(parentType)));
}

SharedPointer<IPlatformFont> Win32Factory::createFont(const Utf8Text& name, double size,
                                                      int32_t style) const
{
    return SharedPointer<IPlatformFont>::adopt(new D2DFont(name.getString(), size, style));
}

bool Win32Factory::getAllFontFamilies(const std::function<bool(const Utf8Text&)>& proc) const
{
    return D2DFont::getAllFontFamilies(proc);
}

SharedPointer<IPlatformBitmap> Win32Factory::createBitmap(const ResourceDescription& desc) const
{
    auto bitmap = adoptNew<D2DBitmap>();
    if (!bitmap->loadFromResource(desc))
        return nullptr;
    return bitmap;
}

SharedPointer<IPlatformBitmap> Win32Factory::createBitmapWithSize(const CPoint& size) const
{
    return adoptNew<D2DBitmap>(size);
}

SharedPointer<IPlatformBitmap> Win32Factory::createBitmapFromPath(const char* utf8Path) const
{
    const std::wstring path = toWide(utf8Path);
    ComPtr<IStream> stream;
    if (path.empty() || FAILED(SHCreateStreamOnFileEx(path.c_str(), STGM_READ | STGM_SHARE_DENY_WRITE,
                                                      0, FALSE, nullptr, &stream)))
        return nullptr;
    return bitmapFromStream(stream.Get());
}

SharedPointer<IPlatformBitmap> Win32Factory::createBitmapFromMemory(const void* data,
                                                                    uint32_t dataSize) const
{
    if (!data || dataSize == 0)
        return nullptr;
    ComPtr<IStream> stream;
    stream.Attach(SHCreateMemStream(static_cast<const BYTE*>(data), dataSize));
    return bitmapFromStream(stream.Get());
}

std::vector<uint8_t> Win32Factory::createMemoryPNGRepresentation(
    const SharedPointer<IPlatformBitmap>& bitmap) const
{
    if (auto* win32Bitmap = dynamic_cast<Win32BitmapBase*>(bitmap.get()))
        return win32Bitmap->createMemoryPNGRepresentation();
    return {};
}

std::unique_ptr<IPlatformResourceInputStream> Win32Factory::createResourceInputStream(
    const ResourceDescription& desc) const
{
    if (resourceBasePath.empty())
        return createWinResourceInputStream(desc);
    if (desc.type != ResourceDescription::kByName || !isConfinedResourceName(desc.u.name))
        return nullptr;
    return createFileResourceInputStream((resourceBasePath + desc.u.name).c_str());
}

SharedPointer<IPlatformString> Win32Factory::createString(const char* utf8String) const
{
    return SharedPointer<IPlatformString>::adopt(new WinString(utf8String));
}

SharedPointer<IPlatformTimer> Win32Factory::createTimer(IPlatformTimerCallback* callback) const
{
    return SharedPointer<IPlatformTimer>::adopt(new WinTimer(callback));
}

bool Win32Factory::setClipboard(const SharedPointer<IDataPackage>& data) const
{
    auto* dataObject = new Win32DataObject(data);
    const HRESULT result = OleSetClipboard(dataObject);
    dataObject->Release();
    return result == S_OK;
}

SharedPointer<IDataPackage> Win32Factory::getClipboard() const
{
    ComPtr<IDataObject> dataObject;
    if (OleGetClipboard(&dataObject) != S_OK)
        return nullptr;
    return adoptNew<Win32DataPackage>(dataObject.Get());
}

std::unique_ptr<IPlatformGradient> Win32Factory::createGradient() const
{
    return std::make_unique<D2DGradient>();
}

std::shared_ptr<IPlatformFileSelector> Win32Factory::createFileSelector(FileSelectorStyle style,
                                                                        IPlatformFrame* frame) const
{
    auto* win32Frame = dynamic_cast<Win32Frame*>(frame);
    return VistaFileSelector::create(style, win32Frame ? win32Frame->getHWND() : nullptr);
}

void Win32Factory::setResourceBasePath(const std::string& path)
{
    resourceBasePath = path;
    if (!resourceBasePath.empty() && resourceBasePath.back() != '\\')
        resourceBasePath += '\\';
    D2DFont::setPrivateFontPath(resourceBasePath);
}

std::optional<std::string> Win32Factory::getResourceBasePath() const
{
    if (resourceBasePath.empty())
        return std::nullopt;
    return resourceBasePath;
}

std::shared_ptr<IPlatformGraphicsDeviceContext> Win32Factory::createDeviceContextForWindow(
    HWND window) const
{
    const StartPhaseScope phase(StartPhase::Device);
    if (!getD2DFactory() || D2DGraphicsDevice::refusesNewDevice())
        return nullptr;
    RECT client = {};
    GetClientRect(window, &client);
    const D2D1_RENDER_TARGET_PROPERTIES props = D2D1::RenderTargetProperties(
        hardwareRenderer ? D2D1_RENDER_TARGET_TYPE_HARDWARE : D2D1_RENDER_TARGET_TYPE_SOFTWARE,
        D2D1::PixelFormat(DXGI_FORMAT_UNKNOWN, D2D1_ALPHA_MODE_PREMULTIPLIED));
    const D2D1_HWND_RENDER_TARGET_PROPERTIES windowProps = D2D1::HwndRenderTargetProperties(
        window,
        D2D1::SizeU(static_cast<UINT32>(client.right - client.left),
                    static_cast<UINT32>(client.bottom - client.top)),
        D2D1_PRESENT_OPTIONS_RETAIN_CONTENTS);
    ComPtr<ID2D1HwndRenderTarget> renderTarget;
    if (FAILED(d2dFactory->CreateHwndRenderTarget(props, windowProps, &renderTarget)))
        return nullptr;
    renderTarget->SetDpi(96.f, 96.f);
    ComPtr<ID2D1DeviceContext> context;
    if (FAILED(renderTarget.As(&context)))
        return nullptr;
    ComPtr<ID2D1Device> d2dDevice;
    context->GetDevice(&d2dDevice);
    std::shared_ptr<D2DGraphicsDevice> device = graphicsDeviceFactory.findDevice(d2dDevice.Get());
    if (!device && d2dDevice) {
        graphicsDeviceFactory.addDevice(std::make_shared<D2DGraphicsDevice>(d2dDevice.Get()));
        device = graphicsDeviceFactory.findDevice(d2dDevice.Get());
    }
    LYRGUI_ASSERT_TEXT(device, "device", nullptr);
    if (!device)
        return nullptr;
    return std::make_shared<D2DGraphicsDeviceContext>(device, context.Get(), AffineMatrix());
}

// --- free functions ---

const Win32Factory* getWin32Factory()
{
    IPlatformFactory* factory = getPlatformFactory();
    return factory ? factory->asWin32Factory() : nullptr;
}

HINSTANCE getModuleInstance()
{
    const Win32Factory* factory = getWin32Factory();
    return factory ? factory->getInstance() : nullptr;
}

ID2D1Factory* getD2DFactory()
{
    const Win32Factory* factory = getWin32Factory();
    return factory ? factory->getD2DFactory() : nullptr;
}

IDWriteFactory* getDWriteFactory()
{
    const Win32Factory* factory = getWin32Factory();
    return factory ? factory->getDWriteFactory() : nullptr;
}

IWICImagingFactory* getWICImagingFactory()
{
    const Win32Factory* factory = getWin32Factory();
    return factory ? factory->getWICImagingFactory() : nullptr;
}

} // namespace LYRGUI
