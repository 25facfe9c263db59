// Keyboard focus, modal view sessions and window activation of the frame.
#include "tests/gui/support/viewtestsupport.h"

namespace LYRGUI::TestPlatform {
namespace {

// Passes each message on to the base class after logging it, so the recording leaves the
// container's own handling in place. Only the two focus messages are logged; others would add
// entries that the tests compare against an exact list.
class NoticeContainer : public CViewContainer {
public:
    NoticeContainer(const CRect& size, Log* log) : CViewContainer(size), log(log) {}
    MessageResult notify(CBaseObject* sender, MessageId message) override
    {
        if (message == kMsgNewFocusView || message == kMsgOldFocusView)
            log->push_back(std::string(message));
        return CViewContainer::notify(sender, message);
    }
    Log* log;
};

// Keeps the raw pointers of each change in call order, new view first and old view second. They
// are there to be compared, so they hold no reference and must not be followed once a view may be
// gone.
class FocusObserver : public IFocusViewObserver {
public:
    void onFocusViewChanged(CFrame*, CView* newView, CView* oldView) override
    {
        changes.emplace_back(newView, oldView);
    }
    std::vector<std::pair<CView*, CView*>> changes;
};

// Opts in through observesWindowActivation, whose answer is constant here, and writes each state
// it is told as one log entry.
class ActivationView : public CView {
public:
    ActivationView(const CRect& size, Log* log) : CView(size), log(log) {}
    bool observesWindowActivation() const override { return true; }
    void onWindowActivationChanged(bool active) override
    {
        log->push_back(active ? "active" : "inactive");
    }
    Log* log;
};

using FrameFocusTest = FrameTest;

TEST_F(FrameFocusTest, focusRequestsWaitForTheWindowsKeyboardFocus)
{
    // The frame has to be inactive before the request below, or the focus would move at once and
    // nothing would be left waiting.
    frame->platformOnActivate(false);
    auto* container = add<NoticeContainer>(frame, CRect(0, 0, 100, 100), &log);
    auto* view = add<LoggingView>(container, CRect(0, 0, 10, 10), &log, "V");
    view->setWantsFocus(true);
    // While inactive the request is only remembered: getFocusView stays null and neither the
    // container nor the view hears anything. The activation that follows carries it out.
    frame->setFocusView(view);
    EXPECT_EQ(frame->getFocusView(), nullptr);
    EXPECT_TRUE(log.empty());
    frame->platformOnActivate(true);
    EXPECT_EQ(frame->getFocusView(), view);
    // The order counts: the container is notified first, then the view itself learns that it
    // gained the focus. Losing it runs in the same order below.
    EXPECT_EQ(log, (Log{"kMsgNewFocusView", "V.focusGained"}));

    log.clear();
    frame->platformOnActivate(false);
    EXPECT_EQ(frame->getFocusView(), nullptr);
    EXPECT_EQ(log, (Log{"kMsgOldFocusView", "V.focusLost"}));
    frame->platformOnActivate(true);
    EXPECT_EQ(frame->getFocusView(), view) << "the same view gets the focus back";
}

TEST_F(FrameFocusTest, aDetachedViewIsNotRememberedForLater)
{
    frame->platformOnActivate(false);
    auto* loose = new CView(CRect(0, 0, 10, 10));
    frame->setFocusView(loose);
    // Gives up the test's own reference before the activation. Had the frame remembered this view,
    // which was never in its tree, the next line would work with a pointer to a view that may be
    // deleted.
    loose->release();
    frame->platformOnActivate(true);
    EXPECT_EQ(frame->getFocusView(), nullptr);
}

TEST_F(FrameFocusTest, gainingFocusWithoutASavedViewFocusesTheFirstThatWantsIt)
{
    // Nothing was focused or requested earlier, so the frame has no saved view and must search. A
    // comes first but does not want the focus; B is the first that does.
    frame->platformOnActivate(false);
    add<LoggingView>(frame, CRect(0, 0, 10, 10), &log, "A");
    auto* b = add<LoggingView>(frame, CRect(0, 0, 10, 10), &log, "B");
    b->setWantsFocus(true);
    frame->platformOnActivate(true);
    EXPECT_EQ(frame->getFocusView(), b);
}

// Four requests give three changes. Asking for a again while it holds the focus is no change, and
// asking for the loose view is reported as a move from b to null.
TEST_F(FrameFocusTest, observersHearEveryChange)
{
    FocusObserver observer;
    frame->registerFocusViewObserver(&observer);
    auto* a = add<LoggingView>(frame, CRect(0, 0, 10, 10), &log, "A");
    auto* b = add<LoggingView>(frame, CRect(0, 0, 10, 10), &log, "B");
    frame->setFocusView(a);
    frame->setFocusView(a);
    frame->setFocusView(b);
    auto* loose = make<CView>(CRect());
    frame->setFocusView(loose);
    // An assertion that stops the test, since the lines below index the first three entries.
    ASSERT_EQ(observer.changes.size(), 3u);
    using Change = std::pair<CView*, CView*>;
    EXPECT_EQ(observer.changes[0], Change(a, nullptr));
    EXPECT_EQ(observer.changes[1], Change(b, a));
    EXPECT_EQ(observer.changes[2], Change(nullptr, b)) << "a detached view cannot hold the focus";
    // The observer lives on the stack and the frame holds its address, so it must be taken off
    // before the test returns.
    frame->unregisterFocusViewObserver(&observer);
}

TEST_F(FrameFocusTest, removingTheFocusViewWhileInactiveClearsItSilently)
{
    auto* view = add<LoggingView>(frame, CRect(0, 0, 10, 10), &log, "V");
    view->setWantsFocus(true);
    frame->setFocusView(view);
    // Off, on and off again: the view loses the focus, gets it back and loses it once more, ending
    // as the saved view of an inactive frame.
    frame->platformOnActivate(false);
    frame->platformOnActivate(true);
    frame->platformOnActivate(false);
    // Drops the entries of the earlier focus changes, so whatever the log holds at the end came
    // from the removal or the last activation.
    log.clear();
    frame->removeView(view, true);
    // With the removed view forgotten and no other view to choose, activation finds nothing to
    // focus and logs nothing.
    frame->platformOnActivate(true);
    EXPECT_EQ(frame->getFocusView(), nullptr);
    EXPECT_TRUE(log.empty());
}

// A focus change under way drops nested requests; the view it drops must still not
// be left as the focus view when it leaves the tree.
TEST_F(FrameFocusTest, aViewRemovedWhileTheFocusMovesLeavesNoFocusPointer)
{
    // Both views sit directly under the frame. Moving the focus from the first to the second calls
    // the listener in mid-change, and the listener then takes the second, the target of the move,
    // out of the tree.
    auto* old = add<LoggingView>(frame, CRect(0, 0, 10, 10), &log, "Old");
    auto* next = add<LoggingView>(frame, CRect(0, 0, 10, 10), &log, "Next");
    old->setWantsFocus(true);
    frame->setFocusView(old);
    struct RemoveOnFocusLost : ViewListenerAdapter {
        void onViewFocusLost(CView*) override { frame->removeView(victim, true); }
        CFrame* frame;
        CView* victim;
    } listener;
    // Neither pointer of the listener has an initial value, so both are set before it is
    // registered and can be called.
    listener.frame = frame;
    listener.victim = next;
    old->registerViewListener(&listener);
    frame->setFocusView(next);
    // The target left before the change was complete, so the result is no focus view rather than a
    // pointer to the removed one.
    EXPECT_EQ(frame->getFocusView(), nullptr);
    old->unregisterViewListener(&listener);
}

TEST_F(FrameFocusTest, focusRingSettingsHaveDefaults)
{
    EXPECT_FALSE(frame->focusDrawingEnabled());
    EXPECT_EQ(frame->getFocusColor(), CColor(255, 0, 0, 255));
    EXPECT_EQ(frame->getFocusWidth(), 2.);
    frame->setFocusDrawingEnabled(true);
    frame->setFocusWidth(1.5);
    EXPECT_TRUE(frame->focusDrawingEnabled());
    EXPECT_EQ(frame->getFocusWidth(), 1.5);
    frame->setFocusDrawingEnabled(false);
    EXPECT_FALSE(frame->focusDrawingEnabled());
}

// Sessions form a stack with rising numbers. With 1 and 2 open, ending 1 fails and leaves the top
// view as it was; ending 2 uncovers 1, which can then be ended.
TEST_F(FrameFocusTest, modalSessionsStackAndOnlyTheTopEnds)
{
    auto* attached = add<CView>(frame, CRect());
    // A view that already has a place in the tree is refused, and the refusal is an empty
    // optional, not a number.
    EXPECT_FALSE(frame->beginModalViewSession(attached).has_value());
    const auto first = frame->beginModalViewSession(new CView(CRect(0, 0, 50, 50)));
    const auto second = frame->beginModalViewSession(new CView(CRect(0, 0, 50, 50)));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*first, 1u);
    EXPECT_EQ(*second, 2u);
    CView* top = frame->getModalView();
    EXPECT_FALSE(frame->endModalViewSession(*first));
    EXPECT_EQ(frame->getModalView(), top);
    EXPECT_TRUE(frame->endModalViewSession(*second));
    EXPECT_NE(frame->getModalView(), nullptr);
    EXPECT_TRUE(frame->endModalViewSession(*first));
    EXPECT_EQ(frame->getModalView(), nullptr);
    // Both modal views have left the frame with their sessions; the one still counted is the view
    // attached at the start.
    EXPECT_EQ(frame->getNbViews(), 1u);
    // The stack is empty again, yet the count goes on from 2 to 3, so an old number can never end
    // a later session.
    EXPECT_EQ(*frame->beginModalViewSession(new CView(CRect())), 3u) << "never reused";
}

TEST_F(FrameFocusTest, aModalContainerConfinesFocusAndTabWrapsInsideIt)
{
    auto* outside = add<LoggingView>(frame, CRect(0, 0, 10, 10), &log, "Out");
    outside->setWantsFocus(true);
    auto* modal = new CViewContainer(CRect(0, 0, 100, 100));
    auto* first = add<LoggingView>(modal, CRect(0, 0, 10, 10), &log, "M1");
    auto* second = add<LoggingView>(modal, CRect(20, 0, 30, 10), &log, "M2");
    first->setWantsFocus(true);
    second->setWantsFocus(true);
    const auto session = frame->beginModalViewSession(modal);
    ASSERT_TRUE(session);
    EXPECT_EQ(frame->getFocusView(), first) << "the focus moves into the modal view";
    // The outside view wants the focus and is attached, but the open session still refuses it and
    // the current focus view stays.
    frame->setFocusView(outside);
    EXPECT_EQ(frame->getFocusView(), first);
    frame->setFocusView(second);
    EXPECT_EQ(frame->getFocusView(), second);
    // Tab goes forward from M2. It is the last in the modal container, so the search starts again
    // at M1 instead of reaching the view outside.
    auto tab = makeKeyEvent(EventType::KeyDown, VirtualKey::Tab);
    send(tab);
    EXPECT_TRUE(tab.isConsumed());
    EXPECT_EQ(frame->getFocusView(), first) << "from the last to the first, never outside";
    frame->endModalViewSession(*session);
}

TEST_F(FrameFocusTest, aModalViewTakesEveryMouseDownAndItsGesture)
{
    auto* behind = add<LoggingView>(frame, CRect(0, 0, 200, 200), &log, "Behind");
    auto* modal = new LoggingView(CRect(50, 50, 100, 100), &log, "M");
    const auto session = frame->beginModalViewSession(modal);
    log.clear();
    // The point (10,10) is outside the modal view, which starts at 50, and on top of the view
    // behind. The whole gesture still goes to the modal view.
    mouse(EventType::MouseDown, CPoint(10, 10));
    mouse(EventType::MouseMove, CPoint(12, 12));
    mouse(EventType::MouseUp, CPoint(14, 14));
    EXPECT_EQ(log, (Log{"M.down(10,10)[2]", "M.moved(12,12)[2]", "M.up(14,14)[2]"}));

    log.clear();
    modal->setMouseEnabled(false);
    // Now the point is inside both views. The disabled modal view does not take the click, and it
    // must not fall through to the one behind either.
    mouse(EventType::MouseDown, CPoint(60, 60));
    mouse(EventType::MouseUp, CPoint(60, 60));
    EXPECT_TRUE(log.empty()) << "an unusable modal view swallows the clicks";
    (void)behind;
    frame->endModalViewSession(*session);
}

TEST_F(FrameFocusTest, hitTestsUnderAModalViewOnlySeeIt)
{
    add<CView>(frame, CRect(0, 0, 200, 200));
    auto* modal = new CViewContainer(CRect(50, 50, 100, 100));
    auto* inner = add<CView>(modal, CRect(0, 0, 10, 10));
    const auto session = frame->beginModalViewSession(modal);
    // The full-size view lies under this point, but outside the modal container the answer is
    // null.
    EXPECT_EQ(frame->getViewAt(CPoint(10, 10), kGetViewDeep), nullptr);
    // In the container's coordinates the point is (5,5), inside the inner view. Without the deep
    // option, the next check gets the container itself.
    EXPECT_EQ(frame->getViewAt(CPoint(55, 55), kGetViewDeep), inner);
    EXPECT_EQ(frame->getViewAt(CPoint(55, 55)), modal);
    // Local point (20,20) is inside the container and past its 10 by 10 child.
    EXPECT_EQ(frame->getContainerAt(CPoint(70, 70), kGetViewNone), modal);
    CViewContainer::ViewList views;
    EXPECT_FALSE(frame->getViewsAt(CPoint(10, 10), views));
    EXPECT_TRUE(frame->getViewsAt(CPoint(55, 55), views, kGetViewDeep | kGetViewIncludeContainers));
    // The two are the container and its child; the view behind is not collected.
    EXPECT_EQ(views.size(), 2u);
    frame->endModalViewSession(*session);
}

TEST_F(FrameFocusTest, theLegacyModalViewStaysWithItsCaller)
{
    auto view = SharedPointer<CView>::adopt(new CView(CRect(0, 0, 10, 10)));
    EXPECT_TRUE(frame->setModalView(view));
    EXPECT_EQ(frame->getModalView(), view.get());
    // A second view is refused while the first is set; passing null ends the session and makes
    // room again.
    EXPECT_FALSE(frame->setModalView(make<CView>(CRect())));
    EXPECT_TRUE(frame->setModalView(nullptr));
    EXPECT_EQ(frame->getModalView(), nullptr);
    // Back to the caller's single reference: setting and clearing the modal view neither used it
    // up nor left one behind.
    EXPECT_EQ(view->getReferenceCount(), 1);
    EXPECT_FALSE(view->isAttached());
}

TEST_F(FrameFocusTest, endingALegacySessionThatIsNotOnTopReportsAndLeaksNothing)
{
    // Keeps the pointer clear of both 10 by 10 views, whose reference counts are compared exactly
    // below.
    platformFrame->mousePosition = CPoint(150, 150);
    auto legacy = SharedPointer<CView>::adopt(new CView(CRect(0, 0, 10, 10)));
    ASSERT_TRUE(frame->setModalView(legacy));
    auto* top = new CView(CRect(0, 0, 10, 10));
    ASSERT_TRUE(frame->beginModalViewSession(top));
    // The test's own reference, which keeps the view alive after its session ends so that its
    // count can still be read.
    top->retain();
    frame->endLegacyModalViewSession();
    // The condition is compared as text, so it must match the asserted expression character for
    // character, spaces included.
    EXPECT_EQ(takeAssertions(),
              std::vector<std::string>{
                  "pImpl->modalViewSessionStack.top ().identifier == *pImpl->legacyModalViewSessionID"});
    EXPECT_EQ(frame->getModalView(), top);
    EXPECT_EQ(top->getReferenceCount(), 4) << "no reference taken for a session that goes on";
    // The record is gone: the session now ends like any other, giving up a reference.
    legacy->retain();
    // Ends both sessions, the top one first. Of the four references on the top view the test's own
    // is left, and the extra one on the legacy view pays for the reference its session gives up.
    frame->endAllModalViewSessions();
    EXPECT_EQ(frame->getModalView(), nullptr);
    EXPECT_EQ(top->getReferenceCount(), 1);
    top->release();
    EXPECT_EQ(legacy->getReferenceCount(), 1);
}

TEST_F(FrameFocusTest, windowActivationObserversHearTheStateOnJoiningAndOnChanges)
{
    add<ActivationView>(frame, CRect(), &log);
    frame->platformOnWindowActivate(true);
    frame->platformOnWindowActivate(true);
    frame->platformOnWindowActivate(false);
    // One view, three entries: the first comes from joining a frame whose window is not active,
    // and the repeated activation adds none.
    EXPECT_EQ(log, (Log{"inactive", "active", "inactive"}));
}

} // namespace
} // namespace LYRGUI::TestPlatform
