// Dragging out of a frame: the modal drag loop dropping onto another frame under
// the cursor, what the drag callback hears, and the drag image window's size and
// place at another DPI.
#include <windows.h>

#include "lyrgui/lib/cdropsource.h"
#include "lyrgui/lib/platform/win32/win32dragging.h"
#include "tests/win32/testframe.h"
#include "tests/win32/win32test.h"

namespace LYRGUI::Win32Test {
namespace {

using DraggingTest = Win32Test;

// Replies to enter and move with `answer` but accepts whatever is dropped, so the outcome of a
// drag depends on `answer` alone. The dropped bytes are copied during the call, and `dropped`
// stays as it was unless the package holds exactly one entry.
class DropReceiver : public RecordingFrameCallback {
public:
    DragOperation platformDragEnter(DragEventData) override
    {
        calls.push_back("enter");
        return answer;
    }
    DragOperation platformDragMove(DragEventData) override
    {
        calls.push_back("move");
        return answer;
    }
    void platformDragLeave(DragEventData) override { calls.push_back("leave"); }
    bool platformDrop(DragEventData data) override
    {
        calls.push_back("drop");
        if (data.drag && data.drag->getCount() == 1) {
            const void* buffer = nullptr;
            IDataPackage::DataType type;
            const uint32_t size = data.drag->getData(0, buffer, type);
            dropped.assign(static_cast<const char*>(buffer), size);
        }
        return true;
    }
    DragOperation answer{DragOperation::Copy};
    std::vector<std::string> calls;
    std::string dropped;
};

// Keeps the order of the calls and the final operation. Since `cleanBeforeEnd` starts as false, a
// drag that never reports its end fails the check on it.
class RecordingDragCallback : public IDragCallback, public AtomicReferenceCounted {
public:
    void dragWillBegin(IDraggingSession*, const CPoint&) override { calls.push_back("begin"); }
    void dragMoved(IDraggingSession*, const CPoint&) override { calls.push_back("moved"); }
    void dragEnded(IDraggingSession* session, const CPoint&, DragOperation operation) override
    {
        calls.push_back("ended");
        result = operation;
        auto* s = dynamic_cast<Win32DraggingSession*>(session);
        // Looks at the session from inside the last call, the only moment that shows the order of
        // the clean-up: image window and mouse hook must be gone before the callback hears of the
        // end. A session of another type counts as not clean.
        cleanBeforeEnd = s && !s->getImageWindow() && !s->getMouseHook() && !Win32MouseHook::current();
    }
    std::vector<std::string> calls;
    DragOperation result{DragOperation::Copy};
    bool cleanBeforeEnd{false};
};

// The rectangle gives both size and place, but they are applied separately: the frame is created
// at the origin and then moved. (300, 300, 420, 380) becomes a frame of 120 by 80 whose corner is
// put at (300, 300).
struct OwnFrame {
    OwnFrame(IPlatformFrameCallback* callback, const CRect& size)
    {
        auto created = getWin32Factory()->createFrame(callback, CRect(0, 0, size.getWidth(), size.getHeight()),
                                                      GetDesktopWindow(), PlatformType::HWND, nullptr);
        frame = SharedPointer<Win32Frame>(dynamic_cast<Win32Frame*>(created.get()));
        // Topmost: the display is shared with the other test programs, whose windows
        // (drop targets among them) would otherwise come up over the frames mid-drag.
        SetWindowPos(frame->getHWND(), HWND_TOPMOST, static_cast<int>(size.left), static_cast<int>(size.top), 0, 0,
                     SWP_NOSIZE | SWP_NOACTIVATE);
        pumpMessages();
    }
    ~OwnFrame()
    {
        frame->onFrameClosed();
        frame = nullptr;
        pumpMessages();
    }
    SharedPointer<Win32Frame> frame;
};

TEST_F(DraggingTest, TextDraggedOutOfOneFrameDropsOnAnotherUnderTheCursor)
{
    const struct {
        DragOperation answer;
        DragOperation result;
        int32_t legacy;
    } cases[] = {{DragOperation::Copy, DragOperation::Copy, 2}, {DragOperation::Move, DragOperation::Move, 1},
                 {DragOperation::None, DragOperation::None, 0}};
    for (const auto& c : cases) {
        RecordingFrameCallback sourceCallback;
        DropReceiver receiver;
        receiver.answer = c.answer;
        OwnFrame source(&sourceCallback, CRect(0, 0, 100, 60));
        OwnFrame target(&receiver, CRect(300, 300, 420, 380));
        // The drop goes to whatever window is under the cursor, so the rest means nothing unless
        // the target is on top there. The point (350, 340) lies inside the target and well away
        // from the source, which ends at (100, 60).
        ASSERT_EQ(WindowFromPoint(POINT{350, 340}), target.frame->getHWND());
        SetCursorPos(350, 340);
        pumpMessages();

        auto callback = adoptNew<RecordingDragCallback>();
        DragDescription description;
        // The 12 bytes leave out the terminator, and the receiver must get exactly these.
        description.data = CDropSource::create("dragged text", 12, IDataPackage::DataType::Text);
        description.bitmap = adoptNew<CBitmap>(20., 10.);
        description.bitmapOffset = CPoint(-4, -4);
        // Set before the drag so that the check afterwards shows the frame's cursor coming through
        // it unchanged.
        source.frame->setMouseCursor(CursorType::PointingHand);
        // No button is held: the first query of the drop source drops.
        EXPECT_TRUE(source.frame->doDrag(description, callback));
        EXPECT_EQ(source.frame->getCursor(), static_cast<int32_t>(CursorType::PointingHand));
        ASSERT_FALSE(callback->calls.empty());
        EXPECT_EQ(callback->calls.front(), "begin");
        EXPECT_EQ(callback->calls.back(), "ended");
        EXPECT_EQ(callback->result, c.result);
        EXPECT_TRUE(callback->cleanBeforeEnd) << "hook and image window gone first";
        ASSERT_FALSE(receiver.calls.empty());
        EXPECT_EQ(receiver.calls.front(), "enter");
        if (c.answer != DragOperation::None) {
            EXPECT_EQ(receiver.calls.back(), "drop");
            EXPECT_EQ(receiver.dropped, "dragged text");
        } else {
            // When the target answers None, OLE ends the drag over it without a drop, so the last
            // call may be anything but that.
            EXPECT_NE(receiver.calls.back(), "drop");
        }
        receiver.calls.clear();
        // Drags the same data a second time, now without a bitmap or a callback, and expects the
        // result as a number: 2 for copy, 1 for move, 0 for none.
        EXPECT_EQ(source.frame->doLegacyDrag(description.data, CPoint(), nullptr), c.legacy);
    }
}

UINT dpi144(HMONITOR) { return 144; }

TEST_F(DraggingTest, TheDragImageFollowsTheMouseScaledByTheMonitorsDpi)
{
    SetCursorPos(200, 200);
    auto bitmap = adoptNew<CBitmap>(20., 10.);
    const struct {
        Win32DraggingSession::DpiProvider provider;
        double scale;
        RECT expected;
    } cases[] = {{nullptr, 1.0, RECT{204, 206, 224, 216}}, {&dpi144, 1.5, RECT{206, 209, 236, 224}}};
    for (const auto& c : cases) {
        const auto previous = Win32DraggingSession::setDpiProvider(c.provider);
        {
            // The inner block destroys the window while the provider it was made with is still
            // set; the previous one is put back only afterwards.
            Win32DragImageWindow image(bitmap, CPoint(4, 6));
            ASSERT_TRUE(image.getWindow());
            EXPECT_EQ(image.getScaleFactor(), c.scale);
            RECT r = {};
            GetWindowRect(image.getWindow(), &r);
            EXPECT_EQ(r.left, c.expected.left);
            EXPECT_EQ(r.top, c.expected.top);
            EXPECT_EQ(r.right, c.expected.right);
            EXPECT_EQ(r.bottom, c.expected.bottom);
            // Comparing with the mask itself requires all of its bits to be set, while other style
            // bits are free to vary.
            EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(image.getWindow(), GWL_EXSTYLE)) & 0x20800A8u, 0x20800A8u);
            wchar_t name[80];
            GetClassNameW(image.getWindow(), name, 80);
            // Searching backwards from position 0 matches only at the start, so the class name
            // needs this prefix and may end in anything.
            EXPECT_EQ(std::wstring(name).rfind(L"LYRGUI DragBitmap Window ", 0), 0u);
            SetCursorPos(210, 220);
            image.moveToMouse();
            GetWindowRect(image.getWindow(), &r);
            EXPECT_EQ(r.left, 210 + static_cast<LONG>(4 * c.scale));
            EXPECT_EQ(r.top, 220 + static_cast<LONG>(6 * c.scale));
            // The next case calculates from (200, 200) again, so the cursor has to return there.
            SetCursorPos(200, 200);
            UpdateWindow(image.getWindow());
        }
        Win32DraggingSession::setDpiProvider(previous);
    }
    // Wine's DWM may refuse to extend the frame: that is only reported.
    takeAssertions();
}

} // namespace
} // namespace LYRGUI::Win32Test
