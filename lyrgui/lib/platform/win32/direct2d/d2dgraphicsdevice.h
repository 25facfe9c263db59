#pragma once
// The graphics device over one ID2D1Device, and the registry of the devices in use.
// Contexts hold their device counted, so a device removed from the registry stays
// alive while a context still draws on it.
#include <d2d1_1.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "lyrgui/lib/platform/iplatformgraphicsdevice.h"
#include "lyrgui/lib/platform/win32/win32support.h"

namespace LYRGUI {

class D2DGraphicsDevice : public IPlatformGraphicsDevice,
                          public std::enable_shared_from_this<D2DGraphicsDevice> {
public:
    explicit D2DGraphicsDevice(ID2D1Device* device) : device(device) {}

    // A context drawing into a D2DBitmap; null for any other bitmap or on failure.
    std::shared_ptr<IPlatformGraphicsDeviceContext> createBitmapContext(
        const SharedPointer<IPlatformBitmap>& bitmap) const override;

    ID2D1Device* getD2DDevice() const { return device.Get(); }

    // Tests: the device of the next drawing pass is lost from that pass on, as one lost to a
    // driver reset is: each pass on it ends with D2DERR_RECREATE_TARGET and nothing drawn on
    // it can be read back.
    static void loseNextDrawingDevice();
    // Tests: the same for the devices of the next that many drawing passes on devices not
    // lost yet, as a reset that outlasts a few new devices.
    static void loseDrawingDevices(int32_t passes);
    // Tests: the next that many devices asked for cannot be made, as while a driver resets.
    static void refuseNewDevices(int32_t count);
    // Whether the device about to be made is refused by the above (each refusal counts).
    static bool refusesNewDevice();
    // What a drawing pass on this device ended with: Direct2D's answer, or the loss above.
    HRESULT passResult(HRESULT endDrawResult) const;
    bool isLost() const { return lost.load(std::memory_order_relaxed); }
    // Drops the gradient rows: a lost device's bitmaps are of no use.
    void releaseGradientRows() const;

    // A row (or a column) of those stops' colours, one bitmap of this device made through
    // the render target, kept for the next fill with the same stops; null when none can be made.
    ComPtr<ID2D1Bitmap> gradientRow(const std::vector<D2D1_GRADIENT_STOP>& stops, bool column,
                                    ID2D1RenderTarget* renderTarget) const;

private:
    struct GradientRow {
        std::vector<D2D1_GRADIENT_STOP> stops;
        bool column;
        ComPtr<ID2D1Bitmap> bitmap;
    };

    ComPtr<ID2D1Device> device;
    mutable std::atomic<bool> lost{false};
    mutable std::mutex rowsMutex;
    mutable std::vector<GradientRow> rows;
};

// The pixels of a gradient row: as many as make it smooth at any length.
inline constexpr uint32_t kGradientRowLength = 256;
// The stops' colours as a bitmap of the render target's device, kGradientRowLength
// pixels wide and one high, or the other way round; null on failure.
ComPtr<ID2D1Bitmap> makeGradientRow(const std::vector<D2D1_GRADIENT_STOP>& stops, bool column,
                                    ID2D1RenderTarget* renderTarget);

class D2DGraphicsDeviceFactory : public IPlatformGraphicsDeviceFactory {
public:
    // The first device registered, or null.
    std::shared_ptr<IPlatformGraphicsDevice> getDeviceForScreen(
        PlatformScreenId screen) const override;

    void addDevice(const std::shared_ptr<D2DGraphicsDevice>& device);
    std::shared_ptr<D2DGraphicsDevice> findDevice(ID2D1Device* d2dDevice) const;
    // Erases the first entry of that device, keeping the order of the others, and drops what
    // was made on it: its bitmaps' copies and tiles in the bitmap cache, its gradient rows.
    void removeDevice(ID2D1Device* d2dDevice);
    size_t deviceCount() const { return devices.size(); }

private:
    std::vector<std::shared_ptr<D2DGraphicsDevice>> devices;
};

} // namespace LYRGUI
