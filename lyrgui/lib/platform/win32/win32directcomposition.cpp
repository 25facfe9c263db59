/*
 * Puts the system's DirectComposition, loaded at run time, behind the portable composition
 * interfaces. createFactory wraps the Direct2D factory in a Device, whose init builds a chain of
 * Direct3D, DXGI, Direct2D and composition devices. The targets, visuals, surfaces and animations
 * all come from that last device. The wrappers cast the interfaces they are given straight back to
 * the classes here, so objects of another implementation must not be passed in. Changes gather in
 * the composition device until commit sends them to the screen together.
 */
#include "lyrgui/lib/platform/win32/win32directcomposition.h"

#include <d3d11_1.h>

#include <algorithm>
#include <dcomp.h>
#include <dxgi.h>

#include "lyrgui/lib/platform/win32/direct2d/d2dgraphicscontext.h"
#include "lyrgui/lib/platform/win32/direct2d/d2dgraphicsdevice.h"
#include "lyrgui/lib/platform/win32/win32factory.h"
#include "lyrgui/lib/platform/win32/win32support.h"

// Not in every SDK's headers: the visual's opacity lives on its third version. Overloads
// in the vtable order this compiler gives them.
#undef INTERFACE
#define INTERFACE IDCompositionVisual3
// Calls go through the position in the vtable, so entries that nothing here calls must stay as
// well. Removing or moving one would make SetOpacity land in a different method.
DECLARE_INTERFACE_IID_(IDCompositionVisual3, IDCompositionVisualDebug, "2775F462-B6C1-4015-B0BE-B3E7D6A4976D")
{
    STDMETHOD(SetDepthMode)(THIS_ DCOMPOSITION_DEPTH_MODE) PURE;
    STDMETHOD(SetOffsetZ)(THIS_ IDCompositionAnimation*) PURE;
    STDMETHOD(SetOffsetZ)(THIS_ float) PURE;
    STDMETHOD(SetOpacity)(THIS_ IDCompositionAnimation*) PURE;
    STDMETHOD(SetOpacity)(THIS_ float) PURE;
    STDMETHOD(SetTransform)(THIS_ IDCompositionTransform3D*) PURE;
    STDMETHOD(SetTransform)(THIS_ const D2D_MATRIX_4X4_F&) PURE;
    STDMETHOD(SetVisible)(THIS_ BOOL) PURE;
};
#undef INTERFACE
// Gives __uuidof the interface's ID. It must stay equal to the string in the declaration above.
__CRT_UUID_DECL(IDCompositionVisual3, 0x2775f462, 0xb6c1, 0x4015, 0xb0, 0xbe, 0xb3, 0xe7, 0xd6, 0xa4, 0x97, 0x6d);

namespace LYRGUI::DirectComposition {
namespace {

using CreateDevice2Proc = HRESULT(WINAPI*)(IUnknown*, REFIID, void**);

// Loaded on first use and kept until the process ends.
struct CompositionLibrary {
    HMODULE module{nullptr};
    // Null when the library or its export is missing, which makes this the one test for whether
    // composition can be used.
    CreateDevice2Proc createDevice2{nullptr};

    static const CompositionLibrary& get()
    {
        // The static is set up once, even when several threads come here together. A failed load
        // is remembered too and not tried again.
        static const CompositionLibrary library = [] {
            CompositionLibrary l;
            l.module = LoadLibraryA("dcomp.dll");
            if (l.module)
                l.createDevice2 = reinterpret_cast<CreateDevice2Proc>(
                    reinterpret_cast<void*>(GetProcAddress(l.module, "DCompositionCreateDevice2")));
            return l;
        }();
        return library;
    }
};

// Lives for a single draw call. It holds the context without a reference of its own, so the draw
// function must not keep it.
class Drawing : public ISurfaceDrawing {
public:
    explicit Drawing(ID2D1DeviceContext* context) : context(context) {}

    std::shared_ptr<IPlatformGraphicsDeviceContext> createGraphicsContext(const AffineMatrix& baseTransform) override
    {
        const Win32Factory* factory = getWin32Factory();
        if (!factory)
            return nullptr;
        ComPtr<ID2D1Device> d2dDevice;
        context->GetDevice(&d2dDevice);
        if (!d2dDevice)
            return nullptr;
        // The wrapper is looked up by the Direct2D device behind the context, so all drawing on
        // one device shares one D2DGraphicsDevice.
        D2DGraphicsDeviceFactory& devices = factory->getD2DGraphicsDeviceFactory();
        std::shared_ptr<D2DGraphicsDevice> device = devices.findDevice(d2dDevice.Get());
        if (!device) {
            // A device made after a loss is registered on first use.
            device = std::make_shared<D2DGraphicsDevice>(d2dDevice.Get());
            devices.addDevice(device);
        }
        return std::make_shared<D2DGraphicsDeviceContext>(device, context, baseTransform);
    }

private:
    ID2D1DeviceContext* context;
};

class Surface : public ICompositionSurface {
public:
    explicit Surface(ComPtr<IDCompositionVirtualSurface> surface) : surface(std::move(surface)) {}

    bool resize(int32_t width, int32_t height) override
    {
        // Negative sizes become 0, because -1 cast to UINT would ask for 4294967295 pixels.
        return SUCCEEDED(surface->Resize(static_cast<UINT>(std::max(width, 0)), static_cast<UINT>(std::max(height, 0))));
    }

    // Opens the rectangle for an update, lets the function paint it and closes the update. The
    // rectangle is in surface coordinates, while the offset says where its top left corner lies in
    // the context. With left 100, top 50 and an offset of (8, 8), the surface point (100, 50) is
    // painted at (8, 8).
    bool draw(int32_t left, int32_t top, int32_t right, int32_t bottom, const DrawFunction& function) override
    {
        const RECT rect = {left, top, right, bottom};
        ComPtr<ID2D1DeviceContext> context;
        POINT offset = {};
        if (FAILED(surface->BeginDraw(&rect, __uuidof(ID2D1DeviceContext),
                                      reinterpret_cast<void**>(context.GetAddressOf()), &offset)) ||
            !context)
            return false;
        {
            Drawing drawing(context.Get());
            // The function has to be finished with the context, and with graphics contexts made
            // from it, when it returns, because EndDraw ends their use.
            function(drawing, CRect(left, top, right, bottom), offset.x, offset.y);
        }
        return SUCCEEDED(surface->EndDraw());
    }

    IDCompositionVirtualSurface* get() const { return surface.Get(); }

private:
    ComPtr<IDCompositionVirtualSurface> surface;
};

class Animation : public ICompositionAnimation {
public:
    explicit Animation(ComPtr<IDCompositionAnimation> animation) : animation(std::move(animation)) {}
    // Drops the segments added so far, so that the same object can be given a new curve.
    bool reset() override { return SUCCEEDED(animation->Reset()); }
    // Adds a segment that starts beginOffset seconds into the animation and has the value constant
    // + linear*t + quadratic*t² + cubic*t³, with t counted from the segment's start. Segments have
    // to be added in rising order of their start. A constant of 0 and a linear of 2 from offset 0,
    // closed by end(0.5, 1), rises from 0 to 1 in half a second.
    bool addCubic(double beginOffset, float constant, float linear, float quadratic, float cubic) override
    {
        return SUCCEEDED(animation->AddCubic(beginOffset, constant, linear, quadratic, cubic));
    }
    bool end(double endOffset, float endValue) override { return SUCCEEDED(animation->End(endOffset, endValue)); }
    IDCompositionAnimation* get() const { return animation.Get(); }

private:
    ComPtr<IDCompositionAnimation> animation;
};

class Visual : public ICompositionVisual {
public:
    explicit Visual(ComPtr<IDCompositionVisual2> visual) : visual(std::move(visual)) {}
    // The root of a target is set through the base interface, so the newer visual is handed out as
    // that.
    IDCompositionVisual* getBase() const { return visual.Get(); }

    bool setOffsetX(float x) override { return SUCCEEDED(visual->SetOffsetX(x)); }
    bool setOffsetY(float y) override { return SUCCEEDED(visual->SetOffsetY(y)); }
    bool setTransform(const AffineMatrix& m) override
    {
        // The values are filled in by position: m11 and m12, then m21 and m22, then the
        // translation in the third row. Swapping m12 and m21 would turn rotations the other way.
        const D2D_MATRIX_3X2_F matrix = {{{static_cast<FLOAT>(m.m11), static_cast<FLOAT>(m.m12),
                                           static_cast<FLOAT>(m.m21), static_cast<FLOAT>(m.m22),
                                           static_cast<FLOAT>(m.dx), static_cast<FLOAT>(m.dy)}}};
        return SUCCEEDED(visual->SetTransform(matrix));
    }
    bool setContent(ICompositionSurface* surface) override
    {
        auto* s = static_cast<Surface*>(surface);
        // A null surface is allowed and takes the present content off the visual.
        return SUCCEEDED(visual->SetContent(s ? s->get() : nullptr));
    }
    // The reference is a visual that is already a child of this one, and the new child goes in
    // front of it or behind it. It may be null when no sibling is meant.
    bool addVisual(ICompositionVisual& child, bool insertAbove, ICompositionVisual* reference) override
    {
        auto* ref = static_cast<Visual*>(reference);
        return SUCCEEDED(visual->AddVisual(static_cast<Visual&>(child).visual.Get(), insertAbove ? TRUE : FALSE,
                                           ref ? ref->visual.Get() : nullptr));
    }
    bool removeVisual(ICompositionVisual& child) override
    {
        return SUCCEEDED(visual->RemoveVisual(static_cast<Visual&>(child).visual.Get()));
    }
    bool setOpacity(float opacity) override
    {
        // The opacity needs the third interface version, which is asked for on each call. Where
        // the system does not offer it, the call returns false and the visual stays as it was.
        ComPtr<IDCompositionVisual3> third;
        return SUCCEEDED(visual.As(&third)) && SUCCEEDED(third->SetOpacity(opacity));
    }
    bool setOpacity(ICompositionAnimation& animation) override
    {
        ComPtr<IDCompositionVisual3> third;
        // The visual takes its opacity from the curve of the animation instead of a fixed number.
        return SUCCEEDED(visual.As(&third)) && SUCCEEDED(third->SetOpacity(static_cast<Animation&>(animation).get()));
    }

private:
    ComPtr<IDCompositionVisual2> visual;
};

class Target : public ICompositionTarget {
public:
    explicit Target(ComPtr<IDCompositionTarget> target) : target(std::move(target)) {}
    bool setRoot(ICompositionVisual* visual) override
    {
        // A null visual detaches the tree from the window.
        return SUCCEEDED(target->SetRoot(visual ? static_cast<Visual*>(visual)->getBase() : nullptr));
    }

private:
    ComPtr<IDCompositionTarget> target;
};

// Tied to the Direct2D device it was created with, which is why its surfaces can hand out a
// Direct2D context for drawing.
class SurfaceFactory : public ICompositionSurfaceFactory {
public:
    explicit SurfaceFactory(ComPtr<IDCompositionSurfaceFactory> factory) : factory(std::move(factory)) {}
    std::shared_ptr<ICompositionSurface> createVirtualSurface(int32_t width, int32_t height) override
    {
        ComPtr<IDCompositionVirtualSurface> surface;
        // Premultiplied BGRA is a format that Direct2D can draw to with transparency. A virtual
        // surface gets memory for the parts drawn, so a large size is not costly in itself.
        if (FAILED(factory->CreateVirtualSurface(static_cast<UINT>(std::max(width, 0)),
                                                 static_cast<UINT>(std::max(height, 0)), DXGI_FORMAT_B8G8R8A8_UNORM,
                                                 DXGI_ALPHA_MODE_PREMULTIPLIED, &surface)))
            return nullptr;
        return std::make_shared<Surface>(std::move(surface));
    }

private:
    ComPtr<IDCompositionSurfaceFactory> factory;
};

class Device : public ICompositionDevice {
public:
    explicit Device(ComPtr<ID2D1Factory1> d2dFactory) : d2dFactory(std::move(d2dFactory)) {}

    // Each device is made from the one before, so the order is fixed. False can leave the earlier
    // members already set, and the create functions then still depend on whether compositionDevice
    // is there.
    bool init() override
    {
        if (!recreateDevice())
            return false;
        ComPtr<IDXGIDevice> dxgi;
        if (FAILED(d3dDevice.As(&dxgi)))
            return false;
        dxgiDevice = dxgi;
        ComPtr<ID2D1Device> d2d;
        // Made on the DXGI side of the Direct3D device, so that both work on the same graphics
        // resources.
        if (FAILED(d2dFactory->CreateDevice(dxgiDevice.Get(), &d2d)))
            return false;
        d2dDevice = d2d;
        const CompositionLibrary& library = CompositionLibrary::get();
        if (!library.createDevice2)
            return false;
        ComPtr<IDCompositionDesktopDevice> composition;
        if (FAILED(library.createDevice2(d2dDevice.Get(), __uuidof(IDCompositionDesktopDevice),
                                         reinterpret_cast<void**>(composition.GetAddressOf()))) ||
            !composition)
            return false;
        compositionDevice = composition;
        return true;
    }

    // Replaces only the Direct3D device and its context; the devices built on them come from init.
    // The members are assigned after both newer interfaces were found, so a failure leaves the
    // former pair in place.
    bool recreateDevice() override
    {
        // Ordered from the highest level down, because the first one the hardware supports is
        // taken. The number 7 in the call below has to follow the length of this list.
        static const D3D_FEATURE_LEVEL levels[] = {D3D_FEATURE_LEVEL_11_1, D3D_FEATURE_LEVEL_11_0,
                                                   D3D_FEATURE_LEVEL_10_1, D3D_FEATURE_LEVEL_10_0,
                                                   D3D_FEATURE_LEVEL_9_3,  D3D_FEATURE_LEVEL_9_2,
                                                   D3D_FEATURE_LEVEL_9_1};
        ComPtr<ID3D11Device> device;
        ComPtr<ID3D11DeviceContext> context;
        // The BGRA flag is a condition for using the device with Direct2D.
        if (FAILED(D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr,
                                     D3D11_CREATE_DEVICE_BGRA_SUPPORT |
                                         D3D11_CREATE_DEVICE_PREVENT_INTERNAL_THREADING_OPTIMIZATIONS,
                                     levels, 7, D3D11_SDK_VERSION, &device, nullptr, &context)))
            return false;
        ComPtr<ID3D11Device1> device1;
        ComPtr<ID3D11DeviceContext1> context1;
        if (FAILED(device.As(&device1)) || FAILED(context.As(&context1)))
            return false;
        d3dDevice = device1;
        d3dContext = context1;
        return true;
    }

    // Before a device exists this is false: having none does not count as a loss.
    bool isDeviceRemoved() override { return d3dDevice && d3dDevice->GetDeviceRemovedReason() != S_OK; }

    void releaseLostDevice() override
    {
        // Unregisters the Direct2D device while its pointer is still at hand, so later lookups do
        // not find the wrapper of a lost device.
        if (d2dDevice)
            if (const Win32Factory* factory = getWin32Factory())
                factory->getD2DGraphicsDeviceFactory().removeDevice(d2dDevice.Get());
        d3dContext = nullptr;
        d3dDevice = nullptr;
        // From here on the create functions return null and commit returns false, until init has
        // built a new device.
        compositionDevice = nullptr;
    }

    // The pointer is lent without a reference, so it must not be released by the caller.
    void* getGraphicsDevice() const override { return d2dDevice.Get(); }

    std::shared_ptr<ICompositionTarget> createTargetForWindow(WindowHandle window) override
    {
        ComPtr<IDCompositionTarget> target;
        // FALSE places the visuals behind the window's child windows rather than over them.
        if (!compositionDevice ||
            FAILED(compositionDevice->CreateTargetForHwnd(static_cast<HWND>(window), FALSE, &target)))
            return nullptr;
        return std::make_shared<Target>(std::move(target));
    }

    std::shared_ptr<ICompositionVisual> createVisual() override
    {
        ComPtr<IDCompositionVisual2> visual;
        if (!compositionDevice || FAILED(compositionDevice->CreateVisual(&visual)))
            return nullptr;
        return std::make_shared<Visual>(std::move(visual));
    }

    std::shared_ptr<ICompositionSurfaceFactory> createSurfaceFactory() override
    {
        ComPtr<IDCompositionSurfaceFactory> factory;
        // Needs both devices, since the surfaces belong to the composition device but are drawn
        // with the Direct2D one.
        if (!compositionDevice || !d2dDevice ||
            FAILED(compositionDevice->CreateSurfaceFactory(d2dDevice.Get(), &factory)))
            return nullptr;
        return std::make_shared<SurfaceFactory>(std::move(factory));
    }

    std::shared_ptr<ICompositionAnimation> createAnimation() override
    {
        ComPtr<IDCompositionAnimation> animation;
        if (!compositionDevice || FAILED(compositionDevice->CreateAnimation(&animation)))
            return nullptr;
        return std::make_shared<Animation>(std::move(animation));
    }

    // Without this call, changes to visuals and targets and finished surface drawings do not show.
    bool commit() override { return compositionDevice && SUCCEEDED(compositionDevice->Commit()); }

    // Gives the size in pixels; on failure width and height keep their values.
    bool getClientSize(WindowHandle window, int32_t& width, int32_t& height) override
    {
        RECT r = {};
        if (!GetClientRect(static_cast<HWND>(window), &r))
            return false;
        width = r.right - r.left;
        height = r.bottom - r.top;
        return true;
    }

private:
    // Kept so that init can make a Direct2D device again. Members are destroyed from last to
    // first, so the composition device goes before the devices it was built on.
    ComPtr<ID2D1Factory1> d2dFactory;
    ComPtr<ID3D11Device1> d3dDevice;
    ComPtr<ID3D11DeviceContext1> d3dContext;
    ComPtr<IDXGIDevice> dxgiDevice;
    ComPtr<ID2D1Device> d2dDevice;
    ComPtr<IDCompositionDesktopDevice> compositionDevice;
};

} // namespace

// The first call loads the library; later ones only read the stored result.
bool isCompositionLibraryAvailable() { return CompositionLibrary::get().createDevice2 != nullptr; }

// Returns null when the library is missing or when the Direct2D factory lacks the newer interface,
// which is needed to create a device from DXGI. The Device keeps its own reference to the factory.
std::unique_ptr<Factory> createFactory(ID2D1Factory* d2dFactory)
{
    if (!d2dFactory || !isCompositionLibraryAvailable())
        return nullptr;
    ComPtr<ID2D1Factory1> factory1;
    if (FAILED(d2dFactory->QueryInterface(__uuidof(ID2D1Factory1), reinterpret_cast<void**>(factory1.GetAddressOf()))))
        return nullptr;
    return Factory::create(std::make_unique<Device>(std::move(factory1)));
}

} // namespace LYRGUI::DirectComposition
