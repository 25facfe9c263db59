// The test platform itself: what later GUI tests rely on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lyrgui/lib/clyrguitimer.h"
#include "lyrgui/lib/platform/iplatformframecallback.h"
#include "tests/gui/support/guitest.h"
#include "tests/gui/support/testtimer.h"

namespace LYRGUI::TestPlatform {
namespace {

using TestPlatformTest = GuiTest;

// Adds up rectangles over all draw calls and remembers the last context as a bare address, good
// for comparing but not for use once the context is gone. Drags and drops are refused.
class NullCallback : public IPlatformFrameCallback {
public:
    void platformDrawRects(const std::shared_ptr<IPlatformGraphicsDeviceContext>& context, double,
                           const std::vector<CRect>& rects) override
    {
        drawn += static_cast<int>(rects.size());
        lastContext = context.get();
    }
    void platformOnEvent(Event& event) override { event.consume(); }
    DragOperation platformDragEnter(DragEventData) override { return DragOperation::None; }
    DragOperation platformDragMove(DragEventData) override { return DragOperation::None; }
    void platformDragLeave(DragEventData) override {}
    bool platformDrop(DragEventData) override { return false; }
    void platformOnActivate(bool) override {}
    void platformOnWindowActivate(bool) override {}
    void platformScaleFactorChanged(double) override {}
    int drawn{0};
    IPlatformGraphicsDeviceContext* lastContext{nullptr};
};

TEST_F(TestPlatformTest, TimersOfDifferentPeriodsFireInTimeOrder)
{
    std::string order;
    // The constructor is enough to set the timer running: the test never calls start.
    auto fast = adoptNew<CLYRGUITimer>([&](CLYRGUITimer*) { order += "f"; }, 10);
    auto slow = adoptNew<CLYRGUITimer>([&](CLYRGUITimer*) { order += "S"; }, 25);
    // One large step, so that the order comes from advance itself and not from the test's calls.
    // The fast timer fires five times, the slow one twice.
    platform().advance(50);
    // 10, 20, 25, 30, 40, then both at 50: the older timer first.
    EXPECT_EQ(order, "ffSfffS");
}

TEST_F(TestPlatformTest, FramesKeepTheirCallbackUntilClosedAndRecordInvalidRects)
{
    NullCallback callback;
    int parent = 0;
    SharedPointer<IPlatformFrame> frame =
        platform().createFrame(&callback, CRect(0., 0., 100., 50.), &parent, PlatformType::HWND, nullptr);
    ASSERT_NE(frame, nullptr);
    // The same object as frame, seen through its recording type.
    RecordingPlatformFrame* recording = platform().lastFrame;
    EXPECT_EQ(recording->getCallback(), &callback);
    EXPECT_EQ(frame->getNativeHandle(), &parent);
    frame->invalidRect(CRect(1., 2., 3., 4.));
    EXPECT_EQ(recording->invalidRects(), std::vector<CRect>{CRect(1., 2., 3., 4.)});
    CRect size;
    EXPECT_TRUE(frame->getSize(size));
    EXPECT_EQ(size, CRect(0., 0., 100., 50.));

    auto device = platform().makeDeviceContext();
    // Goes through the stored callback as a repaint would; one rectangle is passed, so drawn
    // becomes 1.
    recording->getCallback()->platformDrawRects(device, 1., {CRect(0., 0., 10., 10.)});
    EXPECT_EQ(callback.drawn, 1);
    EXPECT_EQ(callback.lastContext, device.get());

    frame->onFrameClosed();
    // Both frame and lastFrame still hold the object, so it can be asked after closing; it must
    // have dropped the callback, which lives on the test's stack.
    EXPECT_EQ(recording->getCallback(), nullptr);
    EXPECT_EQ(recording->calls().back(), "onFrameClosed");

    platform().failFrames = true;
    EXPECT_EQ(platform().createFrame(&callback, CRect(), &parent, PlatformType::HWND, nullptr), nullptr);
}

TEST_F(TestPlatformTest, BitmapContextsDrawIntoTheirTarget)
{
    auto bitmap = adoptNew<TestBitmap>("target", CPoint(8., 8.));
    auto device = platform().getGraphicsDeviceFactory().getDeviceForScreen(0);
    ASSERT_NE(device, nullptr);
    auto context = device->createBitmapContext(bitmap.get());
    auto* recording = dynamic_cast<RecordingDeviceContext*>(context.get());
    ASSERT_NE(recording, nullptr);
    // The context has to refer to the bitmap itself and not to a copy.
    EXPECT_EQ(recording->getTarget().get(), bitmap.get());
    // Switched on the concrete factory and seen through the interface, as both calls reach one
    // object.
    platform().deviceFactory().hasDevice = false;
    EXPECT_EQ(platform().getGraphicsDeviceFactory().getDeviceForScreen(0), nullptr);
}

} // namespace
} // namespace LYRGUI::TestPlatform
