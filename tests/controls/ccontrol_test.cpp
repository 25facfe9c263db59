/*
 * Checks the base behaviour of a control: its value and bounds, its listeners, edit brackets,
 * copying, the reset click and the focus ring. Setting a value or a bound is silent, and listeners
 * hear of a value only through valueChanged, so many tests end by checking that the log is empty
 * or holds an exact sequence. The log is shared by the main listener, further listeners, the frame
 * editor and the control itself, which makes the order between them visible. Controls that need
 * mouse events or the frame editor are placed in the frame, while the others work detached.
 */
#include "lyrgui/lib/controls/ccontrol.h"

#include <cmath>
#include <limits>

#include "lyrgui/lib/cgraphicspath.h"
#include "tests/controls/controltestsupport.h"
#include "tests/gui/support/recordingpath.h"

namespace LYRGUI::TestPlatform {
namespace {

// Used only as an input. NaN compares unequal to itself, so it could not serve as an expected
// value.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Pins the starting values that other tests rely on without setting them, such as the range from 0
// to 1. A new control is dirty because it has not been drawn yet.
TEST_F(ControlTest, aNewControlStartsWithTheDocumentedValueModelAndIsDirty)
{
    auto* control = make<TestControl>(CRect(0, 0, 10, 10), &listener, 3);
    EXPECT_EQ(control->getValue(), 0.f);
    EXPECT_EQ(control->getMin(), 0.f);
    EXPECT_EQ(control->getMax(), 1.f);
    EXPECT_EQ(control->getDefaultValue(), 0.5f);
    EXPECT_EQ(control->getWheelInc(), 0.1f);
    EXPECT_EQ(control->getTag(), 3);
    EXPECT_EQ(control->getListener(), &listener);
    EXPECT_TRUE(control->isDirty());
    EXPECT_FALSE(control->isEditing());
    EXPECT_FALSE(control->getTransparency());
    EXPECT_TRUE(control->getMouseEnabled());
    EXPECT_FALSE(control->focusDrawnOnTop());
    EXPECT_TRUE(log.empty());
}

// One row: the bounds, the value that is set and the value that should remain.
struct ClampCase {
    float minValue;
    float maxValue;
    float input;
    float expected;
};

class ControlClampTest : public ControlTest, public ::testing::WithParamInterface<ClampCase> {};

// The bounds are set before the value, so the clamp under test is the one in setValue.
TEST_P(ControlClampTest, setValueKeepsTheValueWithinTheBoundsAndTellsNobody)
{
    const ClampCase c = GetParam();
    auto* control = make<TestControl>(CRect(0, 0, 10, 10), &listener);
    control->setMin(c.minValue);
    control->setMax(c.maxValue);
    control->setValue(c.input);
    EXPECT_EQ(control->getValue(), c.expected);
    EXPECT_TRUE(log.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, ControlClampTest,
    ::testing::Values(ClampCase{0.f, 1.f, 0.25f, 0.25f}, ClampCase{0.f, 1.f, -3.f, 0.f},
                      ClampCase{0.f, 1.f, 7.f, 1.f}, ClampCase{10.f, 20.f, 15.f, 15.f},
                      ClampCase{10.f, 20.f, 0.f, 10.f},
                      // the upper bound wins when the bounds are crossed, and takes NaN
                      ClampCase{5.f, 2.f, 3.f, 2.f}, ClampCase{5.f, 2.f, 9.f, 2.f},
                      ClampCase{0.f, 1.f, kNaN, 1.f},
                      ClampCase{0.f, 1.f, std::numeric_limits<float>::infinity(), 1.f}));

// One row: the bounds, a position from 0 to 1 that may lie outside that range, and the plain value
// it should give.
struct NormalizedCase {
    float minValue;
    float maxValue;
    float normalized;
    float expectedValue;
};

class ControlNormalizedTest : public ControlTest,
                              public ::testing::WithParamInterface<NormalizedCase> {};

TEST_P(ControlNormalizedTest, setValueNormalizedMapsTheClampedPositionIntoTheRange)
{
    const NormalizedCase c = GetParam();
    auto* control = make<TestControl>(CRect(0, 0, 10, 10));
    control->setMin(c.minValue);
    control->setMax(c.maxValue);
    control->setValueNormalized(c.normalized);
    EXPECT_EQ(control->getValue(), c.expectedValue);
}

// The position is clamped first, so 2 counts as 1 and gives 20. Within -1 to 1, 0.25 gives -1 +
// 0.25 * 2 = -0.5.
INSTANTIATE_TEST_SUITE_P(
    Ranges, ControlNormalizedTest,
    ::testing::Values(NormalizedCase{10.f, 20.f, 2.f, 20.f}, NormalizedCase{10.f, 20.f, -1.f, 10.f},
                      NormalizedCase{10.f, 20.f, 0.5f, 15.f}, NormalizedCase{10.f, 20.f, kNaN, 20.f},
                      NormalizedCase{-1.f, 1.f, 0.25f, -0.5f},
                      // an empty range is its minimum, without an assertion
                      NormalizedCase{4.f, 4.f, 0.7f, 4.f}));

TEST_F(ControlTest, getValueNormalizedIsThePositionInTheRangeAndZeroForAnEmptyRange)
{
    auto* control = make<TestControl>(CRect(0, 0, 10, 10));
    control->setMin(10.f);
    control->setMax(20.f);
    control->setValue(15.f);
    EXPECT_EQ(control->getValueNormalized(), 0.5f);
    // Raising the minimum to the maximum empties the range and pulls the value from 15 to 20. The
    // position is then 0 by rule, since the formula would divide by zero.
    control->setMin(20.f);
    EXPECT_EQ(control->getValue(), 20.f);
    EXPECT_EQ(control->getValueNormalized(), 0.f);
}

TEST_F(ControlTest, changingTheBoundsPullsTheValueInAtOnceWithoutTellingListeners)
{
    auto* control = make<TestControl>(CRect(0, 0, 10, 10), &listener);
    control->setValue(0.75f);
    // The value of 0.75 lies above the new maximum and is cut to 0.25 at once, without waiting for
    // the next setValue.
    control->setMax(0.25f);
    EXPECT_EQ(control->getValue(), 0.25f);
    control->setMin(-1.f);
    control->setMax(1.f);
    EXPECT_EQ(control->getValue(), 0.25f) << "widening does not move the value";
    // Raising the minimum works the same way from below: 0.25 becomes 0.5.
    control->setMin(0.5f);
    EXPECT_EQ(control->getValue(), 0.5f);
    EXPECT_TRUE(log.empty());
}

// A control whose bounds come from elsewhere: the clamps read them through the
// overridden operations.
class FixedRangeControl : public TestControl {
public:
    using TestControl::TestControl;
    // These replace the stored bounds, so a clamp that read the fields directly would still use 0
    // to 1 and fail the test.
    float getMin() const override { return -2.f; }
    float getMax() const override { return 2.f; }
};

TEST_F(ControlTest, clampsReadTheBoundsThroughTheOverridableOperations)
{
    auto* control = make<FixedRangeControl>(CRect(0, 0, 10, 10));
    control->setValue(-5.f);
    // With the stored bounds the result would be 0 instead of -2.
    EXPECT_EQ(control->getValue(), -2.f);
    control->setValueNormalized(0.75f);
    // -2 + 0.75 * 4 = 1, and the way back is (1 + 2) / 4 = 0.75.
    EXPECT_EQ(control->getValue(), 1.f);
    EXPECT_EQ(control->getValueNormalized(), 0.75f);
}

TEST_F(ControlTest, theDefaultValueIsNotClamped)
{
    auto* control = make<TestControl>(CRect(0, 0, 10, 10));
    // 3 lies above the maximum of 1 and is kept as it is.
    control->setDefaultValue(3.f);
    EXPECT_EQ(control->getDefaultValue(), 3.f);
}

TEST_F(ControlTest, valueChangedTellsTheMainListenerThenTheOthersAtEveryCall)
{
    RecordingListener sub1(&log, "sub1");
    RecordingListener sub2(&log, "sub2");
    auto* control = make<TestControl>(CRect(0, 0, 10, 10), &listener);
    control->registerControlListener(&sub1);
    control->registerControlListener(&sub2);
    control->setValue(0.25f);
    // Two calls without a change in between: both are passed on, so valueChanged does not compare
    // with an earlier value.
    control->valueChanged();
    control->valueChanged();
    EXPECT_EQ(log, (Log{"listener.value(0.25)", "sub1.value(0.25)", "sub2.value(0.25)",
                        "listener.value(0.25)", "sub1.value(0.25)", "sub2.value(0.25)"}));
    log.clear();
    control->unregisterControlListener(&sub1);
    // Removing a listener that is already gone has no effect.
    control->unregisterControlListener(&sub1);
    // Without a main listener, the further ones are still told.
    control->setListener(nullptr);
    control->valueChanged();
    EXPECT_EQ(log, (Log{"sub2.value(0.25)"}));
}

TEST_F(ControlTest, listenersMayComeAndGoWhileTheyAreTold)
{
    RecordingListener leaving(&log, "leaving");
    RecordingListener late(&log, "late");
    RecordingListener staying(&log, "staying");
    auto* control = make<TestControl>(CRect(0, 0, 10, 10));
    // The first listener removes itself and adds another from inside its own call, which changes
    // the list while it is being walked.
    leaving.onValue = [&](CControl* c) {
        c->unregisterControlListener(&leaving);
        c->registerControlListener(&late);
    };
    control->registerControlListener(&leaving);
    control->registerControlListener(&staying);
    control->valueChanged();
    // The removal must not make the walk skip the next listener, and the one added during the
    // round has to wait for the next round.
    EXPECT_EQ(log, (Log{"leaving.value(0)", "staying.value(0)"}));
    log.clear();
    control->valueChanged();
    EXPECT_EQ(log, (Log{"staying.value(0)", "late.value(0)"}));
}

TEST_F(ControlTest, registeringTheMainListenerAgainIsReportedAndThenToldTwice)
{
    auto* control = make<TestControl>(CRect(0, 0, 10, 10), &listener);
    control->registerControlListener(&listener);
    // The assertion only reports the double registration and does not refuse it, so the listener
    // is told twice below.
    EXPECT_EQ(takeAssertions(), (std::vector<std::string>{"listener != subListener"}));
    control->valueChanged();
    EXPECT_EQ(log, (Log{"listener.value(0)", "listener.value(0)"}));
}

TEST_F(ControlTest, setTagTellsOnlyTheMainListenerBeforeAndAfter)
{
    RecordingListener sub(&log, "sub");
    auto* control = make<TestControl>(CRect(0, 0, 10, 10), &listener, 1);
    control->registerControlListener(&sub);
    control->setTag(42);
    EXPECT_EQ(control->getTag(), 42);
    // The main listener is called once with the old tag and once with the new one. The further
    // listener hears nothing of tags.
    EXPECT_EQ(log, (Log{"listener.tagWill(1)", "listener.tagDid(42)"}));
}

TEST_F(ControlTest, onlyTheOutermostEditBracketReachesListenersAndTheFrameEditor)
{
    RecordingListener sub(&log, "sub");
    auto* control = addControl(CRect(10, 10, 60, 60), 7);
    control->registerControlListener(&sub);
    control->startEdit();
    // Edits nest: the inner start only raises the counter, and it takes two ends to close the
    // bracket.
    control->startEdit();
    EXPECT_TRUE(control->isEditing());
    EXPECT_EQ(log, (Log{"listener.begin", "sub.begin", "editor.begin(7)"}));
    log.clear();
    control->finishEdit();
    EXPECT_TRUE(control->isEditing());
    EXPECT_TRUE(log.empty());
    control->finishEdit();
    EXPECT_FALSE(control->isEditing());
    // The end goes to the frame editor first, the reverse of the start, so the editor's bracket
    // lies inside the listeners' bracket.
    EXPECT_EQ(log, (Log{"editor.end(7)", "listener.end", "sub.end"}));
    log.clear();
    control->finishEdit();
    EXPECT_TRUE(log.empty()) << "a surplus end is ignored";
    control->startEdit();
    EXPECT_EQ(log, (Log{"listener.begin", "sub.begin", "editor.begin(7)"}))
        << "the counter did not go below zero";
    control->finishEdit();
}

TEST_F(ControlTest, aDetachedControlBracketsWithoutAFrame)
{
    auto* control = make<TestControl>(CRect(0, 0, 10, 10), &listener, 5);
    control->startEdit();
    control->finishEdit();
    // The control is in no frame, so there are no editor entries, but the listener still gets both
    // calls.
    EXPECT_EQ(log, (Log{"listener.begin", "listener.end"}));
    // Neither a listener nor a frame: each of these calls has to cope with both being absent.
    auto* bare = make<TestControl>(CRect(0, 0, 10, 10));
    bare->startEdit();
    bare->valueChanged();
    bare->setTag(2);
    bare->finishEdit();
    // The log still holds only the two entries from the first control.
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(ControlTest, setDirtyMovesTheOldValueSoThatItSurelyDiffers)
{
    auto* control = make<TestControl>(CRect(0, 0, 10, 10));
    // Lowers the minimum so that -1 is an allowed value. The second half needs it, as the default
    // minimum of 0 would clamp it.
    control->setMin(-2.f);
    control->setValue(0.25f);
    control->setDirty(false);
    EXPECT_EQ(control->getOldValue(), 0.25f);
    EXPECT_FALSE(control->isDirty());
    control->setDirty(true);
    // A control is dirty while its old value differs from the current one. Marking it dirty
    // therefore sets the old value to -1, which differs from 0.25.
    EXPECT_EQ(control->getOldValue(), -1.f);
    EXPECT_TRUE(control->isDirty());
    control->setValue(-1.f);
    control->setDirty(true);
    // Here the value itself is -1, so the old value has to become 0 instead, or the control would
    // look clean.
    EXPECT_EQ(control->getOldValue(), 0.f);
    control->setDirty(false);
    control->setValue(0.5f);
    EXPECT_TRUE(control->isDirty()) << "a changed value needs drawing";
    control->setOldValue(0.5f);
    EXPECT_FALSE(control->isDirty());
}

// The copy starts with no open edit. Otherwise it would wait for an end that is only sent to the
// original.
TEST_F(ControlTest, aCopyKeepsTheValueModelButNotTheFurtherListenersOrAnOpenEdit)
{
    RecordingListener sub(&log, "sub");
    auto* control = make<TestControl>(CRect(0, 0, 10, 10), &listener, 9);
    control->setMin(-1.f);
    control->setMax(3.f);
    control->setValue(2.f);
    control->setDefaultValue(1.5f);
    control->setWheelInc(0.25f);
    control->setOldValue(0.5f);
    control->registerControlListener(&sub);
    control->startEdit();
    log.clear();

    // The clone arrives with a reference that belongs to the caller. Adopting takes it over
    // without adding another, so the copy is released at the end of the test.
    auto copy = SharedPointer<CBaseObject>::adopt(control->clone()).cast<TestControl>();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getMin(), -1.f);
    EXPECT_EQ(copy->getMax(), 3.f);
    EXPECT_EQ(copy->getValue(), 2.f);
    EXPECT_EQ(copy->getDefaultValue(), 1.5f);
    EXPECT_EQ(copy->getWheelInc(), 0.25f);
    EXPECT_EQ(copy->getOldValue(), 0.5f);
    EXPECT_EQ(copy->getTag(), 9);
    EXPECT_EQ(copy->getListener(), &listener);
    EXPECT_FALSE(copy->isEditing());
    copy->valueChanged();
    // Only the main listener is told by the copy, because the further one stayed with the
    // original.
    EXPECT_EQ(log, (Log{"listener.value(2)"}));
    // Closes the bracket the original opened before it was copied.
    control->finishEdit();
}

// --- Reset to the default value ---

class ResetTest : public ControlTest {
protected:
    // Puts a control where click() will hit it, with its value at 0.75 and its default at 0.25. It
    // is marked clean, so that a dirty flag seen afterwards comes from the click.
    TestControl* resetControl()
    {
        auto* control = addControl(CRect(10, 10, 60, 60), 7);
        control->setDefaultValue(0.25f);
        control->setValue(0.75f);
        control->setDirty(false);
        log.clear();
        return control;
    }
    // Returns the event as it is after sending, so that tests can look at its consumed state and
    // flags.
    MouseButtonEvent click(uint32_t buttons, uint32_t modifiers)
    {
        auto event = makeMouseEvent(EventType::MouseDown, CPoint(20, 20), buttons, modifiers);
        send(event);
        return event;
    }
};

TEST_F(ResetTest, controlClickResetsToTheDefaultInsideOneBracketAndSwallowsThePress)
{
    auto* control = resetControl();
    const auto event = click(MouseButton::Left, ModifierKey::Control);
    // The listener is asked about the modifier click first. Only when it declines does the reset
    // follow, with one value report inside one bracket.
    EXPECT_EQ(log, (Log{"listener.modifierClick(34)", "listener.begin", "editor.begin(7)",
                        "listener.value(0.25)", "editor.end(7)", "listener.end"}));
    EXPECT_EQ(control->getValue(), 0.25f);
    EXPECT_TRUE(control->isDirty());
    EXPECT_FALSE(control->isEditing());
    EXPECT_TRUE(event.isConsumed());
    EXPECT_TRUE(event.flags & EventFlags::NoFollowUpEvents);
}

TEST_F(ResetTest, controlClickOnAControlAtItsDefaultIsSwallowedSilently)
{
    auto* control = resetControl();
    // The value already equals the default, so no bracket is opened and no value is sent. The
    // press is swallowed all the same and does not reach the control.
    control->setValue(0.25f);
    const auto event = click(MouseButton::Left, ModifierKey::Control);
    EXPECT_EQ(log, (Log{"listener.modifierClick(34)"}));
    EXPECT_TRUE(event.isConsumed());
    EXPECT_TRUE(event.flags & EventFlags::NoFollowUpEvents);
}

TEST_F(ResetTest, aListenerThatTakesTheModifierClickPreventsTheReset)
{
    auto* control = resetControl();
    // A non-zero answer means the listener has dealt with the click, and the value stays at 0.75.
    listener.modifierClickAnswer = 1;
    click(MouseButton::Left, ModifierKey::Control);
    EXPECT_EQ(log, (Log{"listener.modifierClick(34)"}));
    EXPECT_EQ(control->getValue(), 0.75f);
}

struct NoResetCase {
    uint32_t buttons;
    uint32_t modifiers;
};

class NoResetTest : public ResetTest, public ::testing::WithParamInterface<NoResetCase> {};

TEST_P(NoResetTest, otherClicksReachTheControlsOwnHandler)
{
    auto* control = resetControl();
    click(GetParam().buttons, GetParam().modifiers);
    // Stops the test here if nothing was logged, because back() on an empty log is undefined.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "control.down");
    EXPECT_EQ(control->getValue(), 0.75f);
    EXPECT_FALSE(control->isEditing());
}

// The buttons and modifiers have to match exactly: an additional Shift, an additional right button
// or another modifier each turn the reset into an ordinary click.
INSTANTIATE_TEST_SUITE_P(
    Clicks, NoResetTest,
    ::testing::Values(NoResetCase{MouseButton::Left, 0},
                      NoResetCase{MouseButton::Left, ModifierKey::Control | ModifierKey::Shift},
                      NoResetCase{MouseButton::Right, ModifierKey::Control},
                      NoResetCase{MouseButton::Left | MouseButton::Right, ModifierKey::Control},
                      NoResetCase{MouseButton::Left, ModifierKey::Alt}));

TEST_F(ResetTest, theResetModifierIsReadFromTheLibraryWideSetting)
{
    // The setting is shared by all controls, so it is saved here and put back before the
    // expectation, whatever its outcome.
    const int32_t saved = CControl::defaultValueModifier;
    CControl::defaultValueModifier = CButtonState::kAlt;
    auto* control = resetControl();
    click(MouseButton::Left, ModifierKey::Alt);
    CControl::defaultValueModifier = saved;
    EXPECT_EQ(control->getValue(), 0.25f);
}

// --- Queries and focus ---

TEST_F(ControlTest, theViewCoreCountsControlsAndAsksTheirListenerAboutModifierClicks)
{
    auto* control = addControl(CRect(10, 10, 60, 60));
    auto* plain = new CView(CRect(100, 100, 150, 150));
    frame->addView(plain);
    EXPECT_TRUE(isControlView(frame->getViewAt(CPoint(20, 20))));
    EXPECT_FALSE(isControlView(frame->getViewAt(CPoint(120, 120))));
    EXPECT_FALSE(isControlView(nullptr));

    // The answer of the listener is passed through unchanged. A control without a listener and a
    // view that is not a control both give 0.
    listener.modifierClickAnswer = 5;
    EXPECT_EQ(controlModifierClick(control, CButtonState(CButtonState::kLeft)), 5);
    control->setListener(nullptr);
    EXPECT_EQ(controlModifierClick(control, CButtonState(CButtonState::kLeft)), 0);
    EXPECT_EQ(controlModifierClick(plain, CButtonState(CButtonState::kLeft)), 0);
}

TEST_F(ControlTest, aClickedControlThatWantsFocusTakesItUnlikeAPlainView)
{
    auto* control = addControl(CRect(10, 10, 60, 60));
    control->setWantsFocus(true);
    auto* plain = new LoggingView(CRect(100, 100, 150, 150), nullptr, "plain");
    plain->setWantsFocus(true);
    frame->addView(plain);
    // Starts with nothing focused, so that the first check shows that the click on the plain view
    // left the focus alone.
    frame->setFocusView(nullptr);

    auto onPlain = makeMouseEvent(EventType::MouseDown, CPoint(120, 120));
    send(onPlain);
    EXPECT_EQ(frame->getFocusView(), nullptr);
    auto onControl = makeMouseEvent(EventType::MouseDown, CPoint(20, 20));
    send(onControl);
    EXPECT_EQ(frame->getFocusView(), control);
}

class FocusPathTest : public ControlTest {
protected:
    std::string focusPath(CControl& control, bool& answer)
    {
        // The empty deleter keeps the shared pointer from deleting the path factory, which belongs
        // to the platform.
        auto path = adoptNew<CGraphicsPath>(
            std::shared_ptr<IPlatformGraphicsPathFactory>(&platform().pathFactory(), [](auto*) {}));
        answer = control.getFocusPath(*path);
        // Yields null when the path is not a recording one, and the text is then "none" instead of
        // a crash.
        auto* recorded = dynamic_cast<RecordingPath*>(path->getPlatformPath(PathFillMode::EvenOdd));
        return recorded ? recorded->joined() : "none";
    }
};

TEST_F(FocusPathTest, theRingIsTheVisibleRectAndTheRectGrownByTheFocusWidth)
{
    auto* control = addControl(CRect(10, 10, 60, 40));
    control->setWantsFocus(true);
    frame->setFocusWidth(3.);
    bool answer = false;
    // The outer rectangle is the inner one grown by 3 on each side: 10 - 3 = 7, 60 + 3 = 63 and 40
    // + 3 = 43. Filled by the even-odd rule, only the band between the two is painted.
    EXPECT_EQ(focusPath(*control, answer), "rect((10,10,60,40)) rect((7,7,63,43)) finish");
    EXPECT_TRUE(answer);
}

TEST_F(FocusPathTest, aControlThatDoesNotWantFocusOrIsHiddenAddsNothing)
{
    auto* control = addControl(CRect(10, 10, 60, 40));
    bool answer = false;
    // Nothing is added to the path, yet the answer is still true, so the answer alone does not
    // tell whether there is a ring.
    EXPECT_EQ(focusPath(*control, answer), "finish");
    EXPECT_TRUE(answer);

    auto* outside = addControl(CRect(300, 300, 350, 350));
    outside->setWantsFocus(true);
    // Set back to false so that the next check cannot pass on the earlier answer.
    answer = false;
    EXPECT_EQ(focusPath(*outside, answer), "finish") << "nothing of it is visible";
    EXPECT_TRUE(answer);
}

} // namespace
} // namespace LYRGUI::TestPlatform
