/*
 * Drives views through a CFrame and lets tests compare what reached them as lines of text.
 * FrameTest opens the frame, takes the platform's newest recording frame as its counterpart, and
 * feeds events into platformOnEvent; the logging views append to a Log they can share, so one
 * vector shows the order across views. Set-up runs from base to derived class and tear-down the
 * other way, because the frame is created through the platform.
 */
#pragma once
// Shared helpers of the view, frame and animation tests: a fixture with an open
// frame on the recording platform, views that log what reaches them, and event
// builders.
#include <functional>
#include <string>
#include <vector>

#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/controlqueries.h"
#include "lyrgui/lib/cview.h"
#include "lyrgui/lib/cviewcontainer.h"
#include "tests/gui/support/callformat.h"
#include "tests/gui/support/guitest.h"

namespace LYRGUI::TestPlatform {

using Log = std::vector<std::string>;

// A view that logs its legacy handlers and answers what the test sets.
class LoggingView : public CView {
public:
    // The log is borrowed: it must outlive the view, and null turns logging off.
    LoggingView(const CRect& size, Log* log, std::string name)
        : CView(size), log(log), name(std::move(name))
    {
    }
    // A clone shares the log, name and answers, so its entries look the same as those of its
    // source.
    LoggingView(const LoggingView&) = default;

    MouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override
    {
        record("down", where, buttons);
        return downResult;
    }
    MouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override
    {
        record("up", where, buttons);
        return upResult;
    }
    MouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override
    {
        record("moved", where, buttons);
        return movedResult;
    }
    MouseEventResult onMouseCancel() override
    {
        if (log)
            log->push_back(name + ".cancel");
        return cancelResult;
    }
    MouseEventResult onMouseEntered(CPoint& where, const CButtonState&) override
    {
        if (log)
            log->push_back(name + ".enter" + fmt(where));
        return kMouseEventHandled;
    }
    MouseEventResult onMouseExited(CPoint& where, const CButtonState&) override
    {
        if (log)
            log->push_back(name + ".exit" + fmt(where));
        return kMouseEventHandled;
    }
    bool onWheel(const CPoint& where, CMouseWheelAxis axis, float distance,
                 const CButtonState& buttons) override
    {
        if (log)
            log->push_back(name + ".wheel(" + std::to_string(static_cast<int>(axis)) + "," +
                           fmt(distance) + "," + std::to_string(static_cast<int32_t>(buttons)) +
                           ")" + fmt(where));
        return wheelResult;
    }
    int32_t onKeyDown(LegacyKeyCode code) override
    {
        // The mask keeps the low 32 bits, so that a code with its high bit set is not logged as a
        // negative number.
        if (log)
            log->push_back(name + ".keyDown(" + std::to_string(code & 0xffffffffu) + ")");
        return keyResult;
    }
    int32_t onKeyUp(LegacyKeyCode) override
    {
        if (log)
            log->push_back(name + ".keyUp");
        return keyResult;
    }
    void onFocusGained() override
    {
        if (log)
            log->push_back(name + ".focusGained");
        // The base handler still runs, after the entry, so whatever it triggers is logged later.
        CView::onFocusGained();
    }
    void onFocusLost() override
    {
        if (log)
            log->push_back(name + ".focusLost");
        CView::onFocusLost();
    }
    void onIdle() override
    {
        if (log)
            log->push_back(name + ".idle");
        // Calling an empty std::function would throw. CView::onIdle is not called from here.
        if (idleAction)
            idleAction();
    }
    CBaseObject* clone() const override { return new LoggingView(*this); }

    // Unless a test changes them, presses, moves and releases are answered as handled and a cancel
    // as not handled, while the wheel gets false and keys get -1.
    MouseEventResult downResult{kMouseEventHandled};
    MouseEventResult upResult{kMouseEventHandled};
    MouseEventResult movedResult{kMouseEventHandled};
    MouseEventResult cancelResult{kMouseEventNotHandled};
    bool wheelResult{false};
    int32_t keyResult{-1};
    std::function<void()> idleAction;

private:
    // A press on view "a" with a button state of 1 is logged as "a.down", the position and "[1]".
    void record(const char* what, const CPoint& where, const CButtonState& buttons)
    {
        if (log)
            log->push_back(name + "." + what + fmt(where) + "[" +
                           std::to_string(static_cast<int32_t>(buttons)) + "]");
    }

    Log* log;
    std::string name;
};

// A container that logs enter and exit like LoggingView.
class LoggingContainer : public CViewContainer {
public:
    LoggingContainer(const CRect& size, Log* log, std::string name)
        : CViewContainer(size), log(log), name(std::move(name))
    {
    }
    MouseEventResult onMouseEntered(CPoint& where, const CButtonState&) override
    {
        if (log)
            log->push_back(name + ".enter" + fmt(where));
        return kMouseEventHandled;
    }
    MouseEventResult onMouseExited(CPoint& where, const CButtonState&) override
    {
        if (log)
            log->push_back(name + ".exit" + fmt(where));
        return kMouseEventHandled;
    }
    // Logs no key code, unlike LoggingView, so the expected entries differ between the two.
    int32_t onKeyDown(LegacyKeyCode) override
    {
        if (log)
            log->push_back(name + ".keyDown");
        return keyResult;
    }
    int32_t keyResult{-1};

private:
    Log* log;
    std::string name;
};

inline MouseButtonEvent makeMouseEvent(EventType type, const CPoint& where,
                                       uint32_t buttons = MouseButton::Left,
                                       uint32_t modifiers = 0)
{
    MouseButtonEvent event;
    // Comes first, so that the values set below are the ones that stay.
    Event::init(event);
    event.type = type;
    event.mousePosition = where;
    event.buttonState = buttons;
    event.modifiers = modifiers;
    // Set for moves and releases too; a test of double clicks has to change it on the returned
    // event.
    event.clickCount = 1;
    return event;
}

inline KeyboardEvent makeKeyEvent(EventType type, VirtualKey virt, uint32_t modifiers = 0,
                                  uint32_t character = 0)
{
    KeyboardEvent event;
    Event::init(event);
    event.type = type;
    event.virt = virt;
    event.modifiers = modifiers;
    event.character = character;
    return event;
}

inline MouseWheelEvent makeWheelEvent(const CPoint& where, double dx, double dy,
                                      uint32_t modifiers = 0, uint32_t wheelFlags = 0)
{
    MouseWheelEvent event;
    Event::init(event);
    event.type = EventType::MouseWheel;
    event.mousePosition = where;
    event.deltaX = dx;
    event.deltaY = dy;
    event.modifiers = modifiers;
    event.wheelFlags = wheelFlags;
    return event;
}

// The library started, with the library-wide switches at their start values.
class ViewTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        immediateInvalidation = false;
        CFrame::kDefaultKnobMode = 0;
        // View tests see no control layer; what the controls installed at load comes
        // back afterwards, for the control tests in the same program.
        loadedQueries = setControlQueries({});
    }
    void TearDown() override
    {
        setControlQueries(loadedQueries);
        // Reset again, so that a test which switched it on does not affect the next one.
        immediateInvalidation = false;
        GuiTest::TearDown();
    }

    ControlQueries loadedQueries;

    // A view the test owns: one reference, released at the end of the test.
    template <class T, class... Args>
    T* make(Args&&... args)
    {
        auto* view = new T(std::forward<Args>(args)...);
        owned.emplace_back(view);
        // The new view starts with one reference and owned adds a second; dropping the first
        // leaves owned as the holder, so the returned pointer is valid at least until owned is
        // emptied.
        view->release();
        return view;
    }

    std::vector<SharedPointer<CView>> owned;
};

// A frame of 200 x 200 opened on the recording platform, with keyboard focus.
class FrameTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        frame = new CFrame(CRect(0, 0, 200, 200), nullptr);
        // The address of parentWindow serves as the native parent. On failure the assertion leaves
        // SetUp with platformFrame still null and frame set for TearDown to close.
        ASSERT_TRUE(frame->open(&parentWindow));
        // Read directly after open, since a further createFrame replaces lastFrame.
        platformFrame = platform().lastFrame;
        frame->platformOnActivate(true);
        // Drops what opening and activating recorded, so that tests find just their own calls.
        platformFrame->clearRecords();
    }
    void TearDown() override
    {
        // Released while the frame and the platform still exist.
        owned.clear();
        // A test that closes the frame itself must set the pointer to null, or it is closed a
        // second time here.
        if (frame)
            frame->close();
        frame = nullptr;
        platformFrame = nullptr;
        ViewTest::TearDown();
    }

    // The event goes by reference, so a test that needs to know whether it was consumed calls
    // this; mouse drops its event.
    void send(Event& event) { frame->platformOnEvent(event); }
    void mouse(EventType type, const CPoint& where, uint32_t buttons = MouseButton::Left)
    {
        auto event = makeMouseEvent(type, where, buttons);
        send(event);
    }

    // Adds a new view and hands its creation reference to the tree, which
    // releases it with the container's own when the view is removed with release.
    template <class T, class... Args>
    T* add(CViewContainer* parent, Args&&... args)
    {
        auto* view = new T(std::forward<Args>(args)...);
        parent->addView(view);
        return view;
    }

    int parentWindow{0};
    CFrame* frame{nullptr};
    RecordingPlatformFrame* platformFrame{nullptr};
    Log log;
};

} // namespace LYRGUI::TestPlatform
