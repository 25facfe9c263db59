/*
 * The factory hands out one shared device, the device makes contexts for bitmaps, and each context
 * writes to a log of its own. Shared ownership runs from context to device to path factory; the
 * device refers back to its last context only weakly, so no cycle keeps them alive. The public
 * flags are switches for a test to set before the calls they affect: they decide what is handed
 * out or answered, and a recorded call is logged whatever its answer.
 */
#pragma once
// A platform device context that logs every call with its arguments, and the test
// device and device factory around it.
#include <memory>
#include <string>
#include <vector>

#include "lyrgui/lib/platform/iplatformgraphicsdevice.h"

namespace LYRGUI::TestPlatform {

class RecordingPathFactory;
// Declared ahead because TestDevice holds a weak pointer to a context, while the context class is
// defined further down.
class RecordingDeviceContext;

// Create it with std::make_shared or otherwise hold it in a shared_ptr, as createBitmapContext
// needs shared_from_this.
class TestDevice : public IPlatformGraphicsDevice, public std::enable_shared_from_this<TestDevice> {
public:
    explicit TestDevice(std::shared_ptr<RecordingPathFactory> pathFactory);
    std::shared_ptr<IPlatformGraphicsDeviceContext> createBitmapContext(
        const SharedPointer<IPlatformBitmap>& bitmap) const override;
    const std::shared_ptr<RecordingPathFactory>& getPathFactory() const { return pathFactory; }

    // Bitmap contexts: how many were made, the last one (while it lives), and an
    // option to make none.
    mutable int bitmapContextsCreated{0};
    // Mutable, like the counter, because createBitmapContext is const. Lock it before use and
    // expect null once the context is gone.
    mutable std::weak_ptr<RecordingDeviceContext> lastBitmapContext;
    bool failBitmapContexts{false};

private:
    std::shared_ptr<RecordingPathFactory> pathFactory;
};

class TestDeviceFactory : public IPlatformGraphicsDeviceFactory {
public:
    explicit TestDeviceFactory(std::shared_ptr<TestDevice> device) : device(std::move(device)) {}
    // The screen id is ignored: whatever the screen, the answer is the same device, or null while
    // hasDevice is false.
    std::shared_ptr<IPlatformGraphicsDevice> getDeviceForScreen(PlatformScreenId) const override
    {
        return hasDevice ? device : nullptr;
    }
    bool hasDevice{true};

private:
    std::shared_ptr<TestDevice> device;
};

// One object implements both interfaces, so ordinary and extension calls land in the same log in
// the order they were made.
class RecordingDeviceContext : public IPlatformGraphicsDeviceContext,
                               public IPlatformGraphicsDeviceContextBitmapExt {
public:
    // The bitmap, when set, is the target of a bitmap context.
    RecordingDeviceContext(std::shared_ptr<const TestDevice> device,
                           SharedPointer<IPlatformBitmap> target = nullptr);

    // Dereferences the pointer unchecked, so a context has to be constructed with a device.
    const IPlatformGraphicsDevice& getDevice() const override { return *device; }
    std::shared_ptr<IPlatformGraphicsPathFactory> getGraphicsPathFactory() const override;

    bool beginDraw() override;
    bool endDraw() override;
    bool drawLine(LineSegment line) override;
    bool drawLines(const LineSegments& lines) override;
    bool drawPolygon(const PolygonPoints& polygon, DeviceDrawStyle style) override;
    bool drawRect(const CRect& rect, DeviceDrawStyle style) override;
    bool drawArc(const CRect& rect, double startAngle, double endAngle,
                 DeviceDrawStyle style) override;
    bool drawEllipse(const CRect& rect, DeviceDrawStyle style) override;
    bool drawPoint(const CPoint& point, const CColor& color) override;
    bool drawBitmap(IPlatformBitmap& bitmap, const CRect& dest, const CPoint& offset, double alpha,
                    BitmapQuality quality) override;
    bool clearRect(const CRect& rect) override;
    bool drawGraphicsPath(IPlatformGraphicsPath& path, DevicePathDrawMode mode,
                          const AffineMatrix* transformation) override;
    bool fillLinearGradient(IPlatformGraphicsPath& path, const IPlatformGradient& gradient,
                            const CPoint& startPoint, const CPoint& endPoint, bool evenOdd,
                            const AffineMatrix* transformation) override;
    bool fillRadialGradient(IPlatformGraphicsPath& path, const IPlatformGradient& gradient,
                            const CPoint& center, double radius, const CPoint& originOffset,
                            bool evenOdd, const AffineMatrix* transformation) override;
    void saveGlobalState() override;
    void restoreGlobalState() override;
    void setLineStyle(const LineStyle& style) override;
    void setLineWidth(double width) override;
    void setDrawMode(int32_t mode) override;
    void setClipRect(const CRect& clip) override;
    void setFillColor(const CColor& color) override;
    void setFrameColor(const CColor& color) override;
    void setGlobalAlpha(double alpha) override;
    void setTransformMatrix(const AffineMatrix& matrix) override;
    IPlatformGraphicsDeviceContextBitmapExt* asBitmapExt() override;

    bool drawBitmapNinePartTiled(IPlatformBitmap& bitmap, const CRect& dest,
                                 const NinePartOffsets& offsets, double alpha,
                                 BitmapQuality quality) override;
    bool fillRectWithBitmap(IPlatformBitmap& bitmap, const CRect& srcRect, const CRect& dstRect,
                            double alpha, BitmapQuality quality) override;

    // Public, so code outside the class can put marks of its own between the logged calls.
    void record(std::string call) { log.push_back(std::move(call)); }
    // Refers to the live log: later calls add to it and clearCalls empties it, so copy it to keep
    // a snapshot.
    const std::vector<std::string>& calls() const { return log; }
    // Empties the log only; the save depth and the answer flags stay as they are.
    void clearCalls() { log.clear(); }
    // The calls whose names start with the prefix.
    std::vector<std::string> callsStartingWith(const std::string& prefix) const;
    // Saves not yet restored: two saves and one restore give 1, and balanced calls give 0.
    int savedStateDepth() const { return stateDepth; }
    // Null for a context constructed without a bitmap.
    const SharedPointer<IPlatformBitmap>& getTarget() const { return target; }

    // What drawPoint answers (false like a device that cannot draw single points).
    bool drawPointAnswer{false};
    // Whether the bitmap extension is offered, and what its operations answer.
    bool offerBitmapExt{false};
    // Returned by both extension methods after logging; with false, a test can see what its caller
    // does when the extension declines.
    bool bitmapExtAnswer{true};

private:
    // Const, so the context cannot switch the device's options, though its mutable records can
    // still change.
    std::shared_ptr<const TestDevice> device;
    SharedPointer<IPlatformBitmap> target;
    std::vector<std::string> log;
    int stateDepth{0};
};

} // namespace LYRGUI::TestPlatform
