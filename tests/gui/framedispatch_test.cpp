// The frame's routing of events: views under the mouse, capture, observers, hooks,
// the focus chain and Tab.
#include <map>

#include "tests/gui/support/viewtestsupport.h"

namespace LYRGUI::TestPlatform {
namespace {

// Sends events to a frame and compares the order in which views, observers, hooks and listeners
// hear of them. The recording helpers and the logging views append to one shared log, so the order
// across all of them can be checked as a single list. Tests clear that log once their set-up has
// been routed, and read the frame's mouse views, mouse down view and focus view for the state left
// behind. Observers, hooks and listeners are locals that are registered by pointer, so a test
// unregisters them before they go out of scope.
class RecordingObserver : public IMouseObserver {
public:
    RecordingObserver(Log* log, std::string name) : log(log), name(std::move(name)) {}
    void onMouseEntered(CView*, CFrame*) override { log->push_back(name + ".entered"); }
    void onMouseExited(CView*, CFrame*) override { log->push_back(name + ".exited"); }
    void onMouseEvent(MouseButtonEvent& event, CFrame*) override
    {
        // The number of the event type goes into the entry: a mouse down reads "O.event1" and a
        // move "O.event2".
        log->push_back(name + ".event" + std::to_string(static_cast<int>(event.type)));
        if (consume)
            event.consume();
    }
    Log* log;
    std::string name;
    // Can be switched in the middle of a test, to take one event and let the next one pass.
    bool consume{false};
};

// Writes just its name for a key event, so the log shows which hooks were asked and in what order.
class RecordingHook : public IKeyboardHook {
public:
    RecordingHook(Log* log, std::string name) : log(log), name(std::move(name)) {}
    void onKeyboardEvent(KeyboardEvent& event, CFrame*) override
    {
        log->push_back(name);
        if (consume)
            event.consume();
    }
    Log* log;
    std::string name;
    bool consume{false};
};

using FrameDispatchTest = FrameTest;

// Only the enter and exit entries of the log.
Log crossings(const Log& log)
{
    Log out;
    for (const auto& entry : log) {
        // Matches by part of the name, so an observer's "entered" and "exited" would be kept as
        // well.
        if (entry.find(".enter") != std::string::npos || entry.find(".exit") != std::string::npos)
            out.push_back(entry);
    }
    return out;
}

// Points in the log are relative to the view's parent: with P at (10,10), a move to (15,15) is
// (5,5) for C1. P stays tracked while the mouse goes from C1 to C2, so it hears neither an exit
// nor an enter.
TEST_F(FrameDispatchTest, movingBetweenSiblingsExitsOneAndEntersTheOther)
{
    auto* p = add<LoggingContainer>(frame, CRect(10, 10, 110, 110), &log, "P");
    add<LoggingView>(p, CRect(0, 0, 40, 40), &log, "C1");
    add<LoggingView>(p, CRect(50, 0, 90, 40), &log, "C2");
    mouse(EventType::MouseMove, CPoint(15, 15), 0);
    EXPECT_EQ(crossings(log), (Log{"P.enter(15,15)", "C1.enter(5,5)"}));
    log.clear();
    mouse(EventType::MouseMove, CPoint(65, 15), 0);
    EXPECT_EQ(crossings(log), (Log{"C1.exit(55,5)", "C2.enter(55,5)"}));
    log.clear();
    // Inside P but below both children, which end at 40: (55,80) is (45,70) within P.
    mouse(EventType::MouseMove, CPoint(55, 80), 0);
    EXPECT_EQ(crossings(log), Log{"C2.exit(45,70)"}) << "back in the tracked parent: no enter";
    ASSERT_EQ(frame->getMouseViews().size(), 1u);
    EXPECT_EQ(frame->getMouseViews()[0], p);
    log.clear();
    mouse(EventType::MouseMove, CPoint(150, 150), 0);
    EXPECT_EQ(crossings(log), Log{"P.exit(150,150)"}) << "the frame's background empties the list";
    EXPECT_TRUE(frame->getMouseViews().empty());
}

// Logs the two calls a listener gets from the view it is registered with, as opposed to an
// observer registered with the frame.
class LoggingMouseListener : public ViewMouseListenerAdapter {
public:
    explicit LoggingMouseListener(Log* log) : log(log) {}
    void onViewMouseEntered(CView*) override { log->push_back("listener.entered"); }
    void onViewMouseExited(CView*) override { log->push_back("listener.exited"); }
    Log* log;
};

// On an enter the view comes first, then its listener, then the frame's observer; on an exit the
// view, the observer and then the listener.
TEST_F(FrameDispatchTest, theViewsListenersHearAnEnterFirstAndAnExitLast)
{
    RecordingObserver observer(&log, "O");
    LoggingMouseListener listener(&log);
    frame->registerMouseObserver(&observer);
    auto* view = add<LoggingView>(frame, CRect(0, 0, 50, 50), &log, "V");
    view->registerViewMouseListener(&listener);
    mouse(EventType::MouseMove, CPoint(10, 10), 0);
    // Outside the view, so it gets the exit but no move; the observer still sees the move itself.
    mouse(EventType::MouseMove, CPoint(100, 100), 0);
    // The views under the mouse are brought up to date before the observers see the move.
    EXPECT_EQ(log, (Log{"V.enter(10,10)", "listener.entered", "O.entered", "O.event2",
                        "V.moved(10,10)[0]", "V.exit(100,100)", "O.exited", "listener.exited",
                        "O.event2"}));
    view->unregisterViewMouseListener(&listener);
    frame->unregisterMouseObserver(&observer);
}

// V lies at (15,15) in the frame, so (17,17) is (2,2) inside it and (7,7) in its parent B. Enters
// run from the outside in and exits from the inside out.
TEST_F(FrameDispatchTest, enteringANestedViewEntersEveryLevelOutermostFirst)
{
    auto* a = add<LoggingContainer>(frame, CRect(0, 0, 150, 150), &log, "A");
    auto* b = add<LoggingContainer>(a, CRect(10, 10, 60, 60), &log, "B");
    add<LoggingView>(b, CRect(5, 5, 15, 15), &log, "V");
    add<LoggingView>(a, CRect(100, 0, 120, 20), &log, "S");
    mouse(EventType::MouseMove, CPoint(17, 17), 0);
    EXPECT_EQ(crossings(log), (Log{"A.enter(17,17)", "B.enter(17,17)", "V.enter(7,7)"}));
    log.clear();
    // The exit point may lie outside the view's parent: 105 - 10 and 5 - 10 give (95,-5). A holds
    // both S and B, so it is not left.
    mouse(EventType::MouseMove, CPoint(105, 5), 0);
    EXPECT_EQ(crossings(log), (Log{"V.exit(95,-5)", "B.exit(105,5)", "S.enter(105,5)"}));
}

TEST_F(FrameDispatchTest, enteringThreeLevelsBelowTheInnermostTrackedContainer)
{
    auto* a = add<LoggingContainer>(frame, CRect(0, 0, 150, 150), &log, "A");
    auto* b = add<LoggingContainer>(a, CRect(50, 50, 140, 140), &log, "B");
    auto* c = add<LoggingContainer>(b, CRect(0, 0, 80, 80), &log, "C");
    auto* v = add<LoggingView>(c, CRect(0, 0, 20, 20), &log, "V");
    // Only A is under this point, so the next move has to add three levels at once.
    mouse(EventType::MouseMove, CPoint(10, 10), 0);
    log.clear();
    mouse(EventType::MouseMove, CPoint(55, 55), 0);
    EXPECT_EQ(crossings(log), (Log{"B.enter(55,55)", "C.enter(5,5)", "V.enter(5,5)"}));
    // The list runs from the outermost view to the innermost, which is the order of the enters.
    const auto& views = frame->getMouseViews();
    ASSERT_EQ(views.size(), 4u);
    EXPECT_EQ(views[0], a);
    EXPECT_EQ(views[1], b);
    EXPECT_EQ(views[2], c);
    EXPECT_EQ(views[3], v);
}

// B and V both leave the list, so the observer hears two exits, while the views themselves are
// told nothing. A, which was not removed, stays tracked.
TEST_F(FrameDispatchTest, removingAViewUnderTheMouseTellsObserversWithoutExitEvents)
{
    RecordingObserver observer(&log, "O");
    frame->registerMouseObserver(&observer);
    auto* a = add<LoggingContainer>(frame, CRect(0, 0, 100, 100), &log, "A");
    auto* b = add<LoggingContainer>(a, CRect(0, 0, 50, 50), &log, "B");
    add<LoggingView>(b, CRect(0, 0, 10, 10), &log, "V");
    mouse(EventType::MouseMove, CPoint(5, 5), 0);
    log.clear();
    a->removeView(b, true);
    EXPECT_EQ(log, (Log{"O.exited", "O.exited"}));
    ASSERT_EQ(frame->getMouseViews().size(), 1u);
    EXPECT_EQ(frame->getMouseViews()[0], a);
    frame->unregisterMouseObserver(&observer);
}

TEST_F(FrameDispatchTest, aConsumedMouseDownCapturesTheFollowingMovesAndTheUp)
{
    auto* view = add<LoggingView>(frame, CRect(0, 0, 50, 50), &log, "V");
    add<LoggingView>(frame, CRect(100, 100, 150, 150), &log, "W");
    // The 0 stands for no button held, which makes this a hover rather than a drag.
    mouse(EventType::MouseMove, CPoint(10, 10), 0);
    mouse(EventType::MouseDown, CPoint(10, 10));
    EXPECT_EQ(frame->getMouseDownView(), view);
    // Over W, yet the capturing view V gets the move and W hears nothing.
    mouse(EventType::MouseMove, CPoint(120, 120));
    auto exit = makeMouseEvent(EventType::MouseExit, CPoint(300, 300), 0);
    send(exit);
    // During a capture the exit is taken by the frame, although no view is told of it.
    EXPECT_TRUE(exit.isConsumed());
    EXPECT_EQ(frame->getMouseViews().size(), 1u) << "the capture freezes the mouse views";
    mouse(EventType::MouseUp, CPoint(130, 130));
    EXPECT_EQ(frame->getMouseDownView(), nullptr);
    Log expected{"V.enter(10,10)",      "V.moved(10,10)[0]", "V.down(10,10)[2]",
                 "V.moved(120,120)[2]", "V.up(130,130)[2]"};
    EXPECT_EQ(log, expected);
}

TEST_F(FrameDispatchTest, aMouseDownWithoutFollowUpsIsNotRemembered)
{
    auto* view = add<LoggingView>(frame, CRect(0, 0, 50, 50), &log, "V");
    // The view takes the click but asks for nothing further, which the frame passes on as a flag
    // on the event.
    view->downResult = kMouseDownEventHandledButNoMoreEvents;
    auto down = makeMouseEvent(EventType::MouseDown, CPoint(10, 10));
    send(down);
    EXPECT_TRUE(down.isConsumed());
    EXPECT_TRUE(down.flags & EventFlags::NoFollowUpEvents);
    EXPECT_EQ(frame->getMouseDownView(), nullptr);
    log.clear();
    mouse(EventType::MouseUp, CPoint(10, 10));
    // Without a capture the mouse up is not sent to the view, even though it is right under the
    // pointer.
    EXPECT_TRUE(log.empty());
}

// The gesture's child removed in the middle of the gesture: nothing is left
// pointing at it.
TEST_F(FrameDispatchTest, removingTheCapturingViewMidGestureIsSafe)
{
    auto* container = add<CViewContainer>(frame, CRect(0, 0, 100, 100));
    auto* view = add<LoggingView>(container, CRect(0, 0, 50, 50), &log, "V");
    mouse(EventType::MouseDown, CPoint(10, 10));
    // The container keeps a mouse down view of its own, apart from the frame's, and both have to
    // be cleared.
    ASSERT_EQ(container->getMouseDownView(), view);
    container->removeView(view, true);
    EXPECT_EQ(container->getMouseDownView(), nullptr);
    // The frame still gets the rest of the gesture after the view is gone, so these two must not
    // reach for it.
    mouse(EventType::MouseMove, CPoint(20, 20));
    mouse(EventType::MouseUp, CPoint(20, 20));
    EXPECT_EQ(frame->getMouseDownView(), nullptr);
}

// A hovered view that takes its own container out of the tree while the hover move
// is still on its way to the outer views.
TEST_F(FrameDispatchTest, removingViewsDuringAHoverMoveIsSafe)
{
    struct Remover : CView {
        Remover(const CRect& r, CFrame* frame) : CView(r), frame(frame) {}
        // The parent owns this view, so removing it may end this object while its own method is
        // running. Nothing of the object is used after that call. "Not handled" makes the routing
        // go on to the outer views, one of which has just been removed.
        MouseEventResult onMouseMoved(CPoint&, const CButtonState&) override
        {
            if (CView* parent = getParentView())
                frame->removeView(parent, true);
            return kMouseEventNotHandled;
        }
        CFrame* frame;
    };
    auto* container = add<LoggingContainer>(frame, CRect(0, 0, 100, 100), &log, "A");
    add<Remover>(container, CRect(0, 0, 50, 50), frame);
    mouse(EventType::MouseMove, CPoint(10, 10), 0);
    // The first move already emptied the frame; this one shows that no removed view is still
    // tracked.
    mouse(EventType::MouseMove, CPoint(11, 10), 0);
    EXPECT_EQ(frame->getNbViews(), 0u);
    EXPECT_TRUE(frame->getMouseViews().empty());
}

// Consuming does not stop the round of observers: O2 is still told after O1 took the event. Only
// the views are skipped, so the log has no second "V.down".
TEST_F(FrameDispatchTest, everyObserverSeesTheMouseDownAndAConsumedOneReachesNoView)
{
    RecordingObserver first(&log, "O1");
    RecordingObserver second(&log, "O2");
    frame->registerMouseObserver(&first);
    frame->registerMouseObserver(&second);
    auto* view = add<LoggingView>(frame, CRect(0, 0, 50, 50), &log, "V");
    mouse(EventType::MouseDown, CPoint(10, 10));
    ASSERT_EQ(frame->getMouseDownView(), view);
    log.clear();
    first.consume = true;
    auto down = makeMouseEvent(EventType::MouseDown, CPoint(10, 10));
    send(down);
    EXPECT_TRUE(down.isConsumed());
    EXPECT_EQ(log, (Log{"O1.event1", "O2.event1"}));
    EXPECT_EQ(frame->getMouseDownView(), view) << "the previous capture is not cleared";
    // The mouse up has to pass the observers again to end the capture that is still in place.
    first.consume = false;
    mouse(EventType::MouseUp, CPoint(10, 10));
    frame->unregisterMouseObserver(&first);
    frame->unregisterMouseObserver(&second);
}

TEST_F(FrameDispatchTest, aClickEndsTextEditingBeforeItIsRouted)
{
    // Static, because the query below captures nothing and has to find the view some other way.
    static CView* textEdit = nullptr;
    ControlQueries queries;
    queries.isTextEdit = [](const CView* view) { return view == textEdit; };
    setControlQueries(queries);
    textEdit = add<LoggingView>(frame, CRect(0, 0, 50, 50), &log, "T");
    textEdit->setWantsFocus(true);
    frame->setFocusView(textEdit);
    ASSERT_EQ(frame->getFocusView(), textEdit);
    // On the empty background, away from the text view: any click outside it ends the editing.
    mouse(EventType::MouseDown, CPoint(150, 150));
    EXPECT_EQ(frame->getFocusView(), nullptr);
    mouse(EventType::MouseUp, CPoint(150, 150));
    // The static outlives this test while the view does not, so the pointer is cleared.
    textEdit = nullptr;
}

// H2 was registered last, so it is asked first, and as it takes the key, H1 is not asked at all.
TEST_F(FrameDispatchTest, keyboardHooksAreAskedNewestFirst)
{
    RecordingHook older(&log, "H1");
    RecordingHook newer(&log, "H2");
    frame->registerKeyboardHook(&older);
    frame->registerKeyboardHook(&newer);
    auto* a = add<LoggingView>(frame, CRect(0, 0, 10, 10), &log, "A");
    auto* b = add<LoggingView>(frame, CRect(0, 0, 10, 10), &log, "B");
    a->setWantsFocus(true);
    b->setWantsFocus(true);
    frame->setFocusView(a);
    // Drops whatever setting the focus has logged, leaving only what the key causes.
    log.clear();
    newer.consume = true;
    auto tab = makeKeyEvent(EventType::KeyDown, VirtualKey::Tab);
    send(tab);
    EXPECT_TRUE(tab.isConsumed());
    EXPECT_EQ(log, Log{"H2"});
    EXPECT_EQ(frame->getFocusView(), a) << "a Tab taken by a hook moves nothing";
    frame->unregisterKeyboardHook(&older);
    frame->unregisterKeyboardHook(&newer);
}

// One key press with the name of the view that should hold the focus afterwards and whether the
// key counts as taken.
struct TabCase {
    EventType type;
    uint32_t modifiers;
    const char* focusAfter;
    bool consumed;
};

class TabTest : public FrameTest, public ::testing::WithParamInterface<TabCase> {};

// The focus starts on B, which has a neighbour either way: Tab goes on to C, Shift+Tab back to A.
// With Control or Alt held, or on a key up, nothing moves and the key is left unconsumed.
TEST_P(TabTest, tabMovesTheFocusOnlyWithoutOrWithShift)
{
    const TabCase c = GetParam();
    auto* a = add<LoggingView>(frame, CRect(0, 0, 10, 10), &log, "A");
    auto* b = add<LoggingView>(frame, CRect(0, 0, 10, 10), &log, "B");
    // Stands between B and C without wanting the focus, so Tab has to step over it.
    auto* other = add<LoggingView>(frame, CRect(0, 0, 10, 10), &log, "X");
    auto* c2 = add<LoggingView>(frame, CRect(0, 0, 10, 10), &log, "C");
    for (auto* v : {a, b, c2})
        v->setWantsFocus(true);
    (void)other;
    frame->setFocusView(b);
    auto key = makeKeyEvent(c.type, VirtualKey::Tab, c.modifiers);
    send(key);
    EXPECT_EQ(key.isConsumed(), c.consumed);
    // X is left out on purpose: no case may end there, and a name that is not listed makes at()
    // throw.
    const std::map<std::string, CView*> names{{"A", a}, {"B", b}, {"C", c2}};
    EXPECT_EQ(frame->getFocusView(), names.at(c.focusAfter));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TabTest,
    ::testing::Values(TabCase{EventType::KeyDown, 0, "C", true},
                      TabCase{EventType::KeyDown, ModifierKey::Shift, "A", true},
                      TabCase{EventType::KeyDown, ModifierKey::Control, "B", false},
                      TabCase{EventType::KeyDown, ModifierKey::Shift | ModifierKey::Alt, "B", false},
                      TabCase{EventType::KeyUp, 0, "B", false}));

// The focus is given up rather than passed back to A, and the key stays unconsumed although the
// focus changed.
TEST_F(FrameDispatchTest, tabFromTheLastFocusViewClearsTheFocusWithoutWrapping)
{
    auto* a = add<LoggingView>(frame, CRect(0, 0, 10, 10), &log, "A");
    auto* b = add<LoggingView>(frame, CRect(0, 0, 10, 10), &log, "B");
    a->setWantsFocus(true);
    b->setWantsFocus(true);
    frame->setFocusView(b);
    auto tab = makeKeyEvent(EventType::KeyDown, VirtualKey::Tab);
    send(tab);
    EXPECT_FALSE(tab.isConsumed());
    EXPECT_EQ(frame->getFocusView(), nullptr);
}

// The focus view and its parent are both mouse-disabled, so the key passes them by without a log
// entry. Outer is the first enabled ancestor and takes it.
TEST_F(FrameDispatchTest, keysWalkFromTheFocusViewUpItsMouseEnabledAncestors)
{
    auto* outer = add<LoggingContainer>(frame, CRect(0, 0, 100, 100), &log, "Outer");
    auto* inner = add<LoggingContainer>(outer, CRect(0, 0, 50, 50), &log, "Inner");
    auto* focus = add<LoggingView>(inner, CRect(0, 0, 10, 10), &log, "F");
    focus->setWantsFocus(true);
    frame->setFocusView(focus);
    focus->setMouseEnabled(false);
    inner->setMouseEnabled(false);
    // Makes Outer report the key as handled, which is what consumes the event.
    outer->keyResult = 1;
    log.clear();
    auto key = makeKeyEvent(EventType::KeyDown, VirtualKey::None, 0, 'x');
    send(key);
    EXPECT_TRUE(key.isConsumed());
    EXPECT_EQ(log, Log{"Outer.keyDown"});
}

// The views share one rectangle and are tried from the top, the last one added. Hidden is
// invisible and skipped, Glass sees the wheel but does not handle it, and Below takes it.
TEST_F(FrameDispatchTest, wheelGoesToTheViewUnderThePointerAndRefreshesTheMouseViews)
{
    auto* below = add<LoggingView>(frame, CRect(0, 0, 100, 100), &log, "Below");
    auto* glass = add<LoggingView>(frame, CRect(0, 0, 100, 100), &log, "Glass");
    auto* hidden = add<LoggingView>(frame, CRect(0, 0, 100, 100), &log, "Hidden");
    hidden->setVisible(false);
    glass->setTransparency(true);
    below->wheelResult = true;
    auto wheel = makeWheelEvent(CPoint(10, 10), 0., 1.);
    send(wheel);
    EXPECT_TRUE(wheel.isConsumed());
    // The enter comes after the wheel has been delivered, and only for Glass, the topmost visible
    // view, although Below handled the event.
    EXPECT_EQ(log, (Log{"Glass.wheel(1,1,0)(10,10)", "Below.wheel(1,1,0)(10,10)",
                        "Glass.enter(10,10)"}));
}

} // namespace
} // namespace LYRGUI::TestPlatform
