#pragma once
// The native test platform: a manual clock, timers fired by advancing it, UTF-8
// strings, fixed-metric fonts, memory bitmaps, the common gradient, recording paths
// and device contexts, and recording platform frames. Options let tests make any
// creation fail.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lyrgui/lib/platform/iplatformfactory.h"
#include "tests/gui/support/recordingdevicecontext.h"
#include "tests/gui/support/recordingpath.h"
#include "tests/gui/support/recordingplatformframe.h"
#include "tests/gui/support/testbitmap.h"
#include "tests/gui/support/testfont.h"

namespace LYRGUI::TestPlatform {

class TestTimer;

class TestPlatformFactory : public IPlatformFactory {
public:
    static constexpr uint64_t kStartTicks = 1'000'000;

    explicit TestPlatformFactory(PlatformInstanceHandle instance);
    ~TestPlatformFactory() noexcept override;

    // The creator handed to setPlatformFactoryCreator.
    static std::unique_ptr<IPlatformFactory> create(PlatformInstanceHandle instance);
    // The installed factory (which must be a test factory).
    static TestPlatformFactory& get();

    // Called from every test factory's destructor, when set.
    static std::function<void(TestPlatformFactory&)> onDestroy;
    static int liveCount();

    uint64_t getTicks() const override { return ticks; }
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
    const IPlatformGraphicsDeviceFactory& getGraphicsDeviceFactory() const override;
    const Win32Factory* asWin32Factory() const override { return nullptr; }

    // The clock and the timers: advancing fires every timer that falls due, in time
    // order, each at its due time. Timers may be stopped, started or destroyed from
    // inside their own callback.
    void advance(uint64_t milliseconds);
    int runningTimerCount() const;
    const std::vector<TestTimer*>& timers() const { return timerList; }

    // A recording device context on the test device.
    std::shared_ptr<RecordingDeviceContext> makeDeviceContext() const;
    RecordingPathFactory& pathFactory() const { return *paths; }
    TestDeviceFactory& deviceFactory() const { return *devices; }
    TestDevice& testDevice() const { return *device; }

    // Bitmaps that createBitmap finds by name (or "#id" for an integer id).
    void addBitmapResource(const std::string& name, const CPoint& pixelSize,
                           double scaleFactor = 1.);

    PlatformInstanceHandle getInstance() const { return instance; }
    int getSerial() const { return serial; }

    // Options.
    bool failTimers{false};
    bool failStrings{false};
    bool failFonts{false};
    bool failGradients{false};
    bool failFrames{false};
    bool failBitmaps{false};
    PixelByteOrder nextPixelFormat{PixelByteOrder::BGRA};
    // Metrics of new fonts; the defaults derive from the size.
    std::optional<double> fontCapHeight;
    std::optional<double> fontCharWidth;

    // Counters.
    mutable int stringsCreated{0};
    mutable int fontsCreated{0};
    mutable int timersCreated{0};
    mutable int gradientsCreated{0};
    mutable std::vector<std::string> bitmapRequests;
    mutable SharedPointer<RecordingPlatformFrame> lastFrame;

private:
    friend class TestTimer;
    void registerTimer(TestTimer* timer);
    void unregisterTimer(TestTimer* timer);

    PlatformInstanceHandle instance;
    int serial;
    uint64_t ticks{kStartTicks};
    std::vector<TestTimer*> timerList;
    std::shared_ptr<RecordingPathFactory> paths;
    std::shared_ptr<TestDevice> device;
    std::unique_ptr<TestDeviceFactory> devices;
    struct BitmapResource {
        CPoint pixelSize;
        double scaleFactor;
    };
    std::map<std::string, BitmapResource> bitmapResources;
    mutable SharedPointer<IDataPackage> clipboard;
};

} // namespace LYRGUI::TestPlatform
