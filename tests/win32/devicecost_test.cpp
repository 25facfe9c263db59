// What drawing on a device costs under Wine after its gradients: as much as before. Wine
// draws everything several times slower on a device that has made a gradient brush, so
// linear gradients fill from rows of their colours there.
#include <windows.h>
#include <d3d11.h>

#include <algorithm>
#include <chrono>

#include "lyrgui/lib/platform/iplatformgradient.h"
#include "lyrgui/lib/platform/iplatformgraphicspath.h"
#include "lyrgui/lib/platform/win32/direct2d/d2dgraphicsdevice.h"
#include "lyrgui/lib/platform/win32/direct2d/d2dwindowbitmap.h"
#include "lyrgui/lib/platform/win32/win32factory.h"
#include "tests/win32/win32test.h"

namespace LYRGUI::Win32Test {
namespace {

using DeviceCostTest = Win32Test;

// A device of the test's own: the process's shared one may have drawn with gradient
// brushes in earlier tests.
std::shared_ptr<D2DGraphicsDevice> freshDevice(ID2D1Factory* factory)
{
    ComPtr<ID3D11Device> d3d;
    ComPtr<IDXGIDevice> dxgi;
    ComPtr<ID2D1Factory1> factory1;
    ComPtr<ID2D1Device> device;
    if (!factory || FAILED(D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, D3D11_CREATE_DEVICE_BGRA_SUPPORT,
                                             nullptr, 0, D3D11_SDK_VERSION, &d3d, nullptr, nullptr)) ||
        FAILED(d3d.As(&dxgi)) || FAILED(factory->QueryInterface(IID_PPV_ARGS(&factory1))) ||
        FAILED(factory1->CreateDevice(dxgi.Get(), &device)))
        return nullptr;
    return std::make_shared<D2DGraphicsDevice>(device.Get());
}

class Surface {
public:
    Surface(const std::shared_ptr<D2DGraphicsDevice>& device)
        : bitmap(D2DWindowBitmap::create(device, kWidth, kHeight)), dc(CreateCompatibleDC(nullptr))
    {
        HDC screen = GetDC(nullptr);
        pixels = CreateCompatibleBitmap(screen, kWidth, kHeight);
        ReleaseDC(nullptr, screen);
        kept = SelectObject(dc, pixels);
    }
    ~Surface()
    {
        SelectObject(dc, kept);
        DeleteObject(pixels);
        DeleteDC(dc);
    }
    bool valid() const { return bitmap && pixels; }
    D2DGraphicsDeviceContext& context() { return *bitmap->getContext(); }

    // Milliseconds to draw 200 small rectangles and show them, the least of five tries.
    double rectangles()
    {
        double least = 1e9;
        for (int round = 0; round < 5; ++round) {
            const auto start = std::chrono::steady_clock::now();
            context().setClipRect(CRect(0, 0, kWidth, kHeight));
            context().beginDraw();
            context().setFillColor(CColor(200, 100, 50));
            for (int i = 0; i < 200; ++i) {
                const double x = (i % 10) * 40;
                const double y = (i / 10) * 15;
                context().drawRect(CRect(x, y, x + 30, y + 10), DeviceDrawStyle::Filled);
            }
            context().endDraw();
            bitmap->show(dc, RECT{0, 0, kWidth, kHeight});
            least = std::min(least, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        return least;
    }

    static constexpr int kWidth = 400;
    static constexpr int kHeight = 300;

private:
    std::unique_ptr<D2DWindowBitmap> bitmap;
    HDC dc;
    HBITMAP pixels{nullptr};
    HGDIOBJ kept{nullptr};
};

TEST_F(DeviceCostTest, LinearGradientsLeaveTheDevicesLaterDrawingAsCheapAsBefore)
{
    if (!Win32Factory::runsUnderWine())
        GTEST_SKIP() << "a cost of Wine's drawing";
    const D2DLinearGradientFill kept = setD2DLinearGradientFill(D2DLinearGradientFill::ColourRow);
    const std::shared_ptr<D2DGraphicsDevice> device = freshDevice(factory().getD2DFactory());
    ASSERT_TRUE(device);
    Surface surface(device);
    ASSERT_TRUE(surface.valid());
    surface.rectangles(); // the renderer's first use of each kind of drawing
    const double before = surface.rectangles();

    auto path = surface.context().getGraphicsPathFactory()->createPath(PathFillMode::Winding);
    path->addRect(CRect(0, 0, 100, 40));
    path->finishBuilding();
    auto gradient = factory().createGradient();
    gradient->addColorStop(0., CColor(255, 0, 0));
    gradient->addColorStop(1., CColor(0, 0, 255));
    surface.context().setClipRect(CRect(0, 0, Surface::kWidth, Surface::kHeight));
    surface.context().beginDraw();
    EXPECT_TRUE(surface.context().fillLinearGradient(*path, *gradient, CPoint(0, 0), CPoint(0, 40), false, nullptr));
    EXPECT_TRUE(surface.context().fillLinearGradient(*path, *gradient, CPoint(0, 0), CPoint(100, 0), false, nullptr));
    surface.context().endDraw();

    const double after = surface.rectangles();
    // A slower device costs four to five times as much; the margin is for a busy machine.
    EXPECT_LT(after, 2.5 * before + 5.) << "before " << before << " ms, after " << after << " ms";
    setD2DLinearGradientFill(kept);
}

} // namespace
} // namespace LYRGUI::Win32Test
