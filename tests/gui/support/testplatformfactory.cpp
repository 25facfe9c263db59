/*
 * Hands the library in-memory objects instead of native ones, so that a test can provoke, count
 * and inspect what the library asks of its platform. Creation methods with a fail option return
 * null while it is set; what they note about successful or requested objects sits in mutable
 * members, because they are const. Timers enter and leave timerList through their own constructor
 * and destructor, and advance moves ticks from one due time to the next to fire them.
 */
#include "tests/gui/support/testplatformfactory.h"

#include <algorithm>

#include "lyrgui/lib/platform/idatapackage.h"
#include "lyrgui/lib/platform/iplatformresourceinputstream.h"
#include "lyrgui/lib/platform/platformfactory.h"
#include "tests/gui/support/callformat.h"
#include "tests/gui/support/testgradient.h"
#include "tests/gui/support/teststring.h"
#include "tests/gui/support/testtimer.h"

namespace LYRGUI::TestPlatform {
namespace {
int gLiveFactories = 0;
// Only ever raised, so that factories made one after the other in the same program have different
// serials; the first gets 1.
int gFactorySerial = 0;
} // namespace

std::function<void(TestPlatformFactory&)> TestPlatformFactory::onDestroy;

// Members are initialised in the order the class declares them: paths, then device, which needs
// paths, then devices, which needs device. The declarations must keep that order.
TestPlatformFactory::TestPlatformFactory(PlatformInstanceHandle instance)
    : instance(instance), serial(++gFactorySerial),
      paths(std::make_shared<RecordingPathFactory>()),
      device(std::make_shared<TestDevice>(paths)),
      devices(std::make_unique<TestDeviceFactory>(device))
{
    ++gLiveFactories;
}

TestPlatformFactory::~TestPlatformFactory() noexcept
{
    // The hook runs while the members are still alive and before the count drops, so it can
    // inspect this factory, and liveCount still includes it.
    if (onDestroy)
        onDestroy(*this);
    --gLiveFactories;
}

std::unique_ptr<IPlatformFactory> TestPlatformFactory::create(PlatformInstanceHandle instance)
{
    return std::make_unique<TestPlatformFactory>(instance);
}

TestPlatformFactory& TestPlatformFactory::get()
{
    // The reference form of dynamic_cast throws std::bad_cast if another kind of factory is
    // installed.
    return dynamic_cast<TestPlatformFactory&>(*getPlatformFactory());
}

int TestPlatformFactory::liveCount() { return gLiveFactories; }

SharedPointer<IPlatformFrame> TestPlatformFactory::createFrame(IPlatformFrameCallback* frame,
                                                               const CRect& size, void* parent,
                                                               PlatformType, PlatformFrameConfig*) const
{
    if (failFrames)
        return nullptr;
    // Keeping a reference here lets a test inspect the frame after the library let go of it, until
    // the next successful createFrame replaces it.
    lastFrame = adoptNew<RecordingPlatformFrame>(frame, size, parent);
    return lastFrame;
}

SharedPointer<IPlatformFont> TestPlatformFactory::createFont(const Utf8Text& name, double size,
                                                             int32_t style) const
{
    if (failFonts)
        return nullptr;
    ++fontsCreated;
    // A font of size 10 without overrides gets 8, 2, 0, 7 and 5. The overrides are absolute and do
    // not scale with the size.
    const TestFontMetrics metrics{size * 0.8, size * 0.2, 0., fontCapHeight.value_or(size * 0.7),
                                  fontCharWidth.value_or(size * 0.5)};
    return adoptNew<TestFont>(name.getString(), size, style, metrics);
}

bool TestPlatformFactory::getAllFontFamilies(const std::function<bool(const Utf8Text&)>& proc) const
{
    for (const char* family : {"Arial", "Symbol"}) {
        if (!proc(family))
            break;
    }
    return true;
}

void TestPlatformFactory::addBitmapResource(const std::string& name, const CPoint& pixelSize,
                                            double scaleFactor)
{
    bitmapResources[name] = {pixelSize, scaleFactor};
}

SharedPointer<IPlatformBitmap> TestPlatformFactory::createBitmap(const ResourceDescription& desc) const
{
    std::string name;
    if (desc.type == ResourceDescription::kByName)
        name = desc.u.name ? desc.u.name : "";
    else if (desc.type == ResourceDescription::kById)
        name = "#" + std::to_string(desc.u.id);
    // Noted before the lookup, so a request that finds nothing is listed too. An id of 7 appears
    // as "#7", a null name as an empty one.
    bitmapRequests.push_back(name);
    const auto it = bitmapResources.find(name);
    if (it == bitmapResources.end())
        return nullptr;
    auto bitmap = adoptNew<TestBitmap>(name, it->second.pixelSize, nextPixelFormat);
    bitmap->setScaleFactor(it->second.scaleFactor);
    return bitmap;
}

SharedPointer<IPlatformBitmap> TestPlatformFactory::createBitmapWithSize(const CPoint& size) const
{
    const std::string name = fmt(size.x) + "x" + fmt(size.y);
    bitmapRequests.push_back(name);
    if (failBitmaps)
        return nullptr;
    return adoptNew<TestBitmap>(name, size, nextPixelFormat);
}

SharedPointer<IPlatformBitmap> TestPlatformFactory::createBitmapFromPath(const char*) const
{
    return nullptr;
}

SharedPointer<IPlatformBitmap> TestPlatformFactory::createBitmapFromMemory(const void*, uint32_t) const
{
    return nullptr;
}

std::vector<uint8_t> TestPlatformFactory::createMemoryPNGRepresentation(
    const SharedPointer<IPlatformBitmap>&) const
{
    return {};
}

std::unique_ptr<IPlatformResourceInputStream> TestPlatformFactory::createResourceInputStream(
    const ResourceDescription&) const
{
    return nullptr;
}

SharedPointer<IPlatformString> TestPlatformFactory::createString(const char* utf8String) const
{
    if (failStrings)
        return nullptr;
    ++stringsCreated;
    return adoptNew<TestString>(utf8String);
}

SharedPointer<IPlatformTimer> TestPlatformFactory::createTimer(IPlatformTimerCallback* callback) const
{
    if (failTimers)
        return nullptr;
    ++timersCreated;
    // The new timer adds itself to timerList, which needs a non-const factory although creation is
    // const.
    return adoptNew<TestTimer>(const_cast<TestPlatformFactory&>(*this), callback);
}

bool TestPlatformFactory::setClipboard(const SharedPointer<IDataPackage>& data) const
{
    clipboard = data;
    return true;
}

SharedPointer<IDataPackage> TestPlatformFactory::getClipboard() const { return clipboard; }

std::unique_ptr<IPlatformGradient> TestPlatformFactory::createGradient() const
{
    if (failGradients)
        return nullptr;
    ++gradientsCreated;
    return std::make_unique<TestGradient>();
}

std::shared_ptr<IPlatformFileSelector> TestPlatformFactory::createFileSelector(
    FileSelectorStyle, IPlatformFrame*) const
{
    return nullptr;
}

const IPlatformGraphicsDeviceFactory& TestPlatformFactory::getGraphicsDeviceFactory() const
{
    return *devices;
}

std::shared_ptr<RecordingDeviceContext> TestPlatformFactory::makeDeviceContext() const
{
    return std::make_shared<RecordingDeviceContext>(device);
}

// The list owns nothing: a timer's destructor has to take its pointer out again. Appending keeps
// creation order, which decides between timers due at the same time.
void TestPlatformFactory::registerTimer(TestTimer* timer) { timerList.push_back(timer); }

void TestPlatformFactory::unregisterTimer(TestTimer* timer)
{
    timerList.erase(std::remove(timerList.begin(), timerList.end(), timer), timerList.end());
}

int TestPlatformFactory::runningTimerCount() const
{
    return static_cast<int>(std::count_if(timerList.begin(), timerList.end(),
                                          [](const TestTimer* t) { return t->isRunning(); }));
}

void TestPlatformFactory::advance(uint64_t milliseconds)
{
    const uint64_t target = ticks + milliseconds;
    // The list is searched afresh for each firing, because a callback may add, stop or destroy
    // timers. The strict comparison of due times lets the earlier entry win a tie.
    for (;;) {
        TestTimer* next = nullptr;
        for (TestTimer* timer : timerList) {
            if (timer->isRunning() && timer->getDue() <= target &&
                (!next || timer->getDue() < next->getDue()))
                next = timer;
        }
        if (!next)
            break;
        // The callback sees the clock at its own due time, not at the target.
        ticks = std::max(ticks, next->getDue());
        // The callback may destroy the timer's owner; the platform timer stays whole.
        SharedPointer<TestTimer> keep(next);
        next->fireAndReschedule();
    }
    ticks = target;
}

} // namespace LYRGUI::TestPlatform
