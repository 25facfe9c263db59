/*
 * Drives a step view inside a test frame with mouse, key and clock input and with direct setters,
 * then checks step values, rectangles, draw calls and edit brackets. One fixture adds the view to
 * the frame and hands it a single recorder, which logs control calls as text and step edits as
 * index and value pairs. Parameterised fixtures derive from it and run one body over a table of
 * cases. Fades progress when a test advances the platform clock, so their lengths can be worked
 * out exactly. Tests that count brackets after preparing values clear the log first, since the
 * setters notify the listener too.
 */
#include "source/brisano/stepview/stepview.h"

#include <cmath>

#include "lyrgui/lib/animation/animationtimer.h"
#include "lyrgui/lib/animation/animator.h"
#include "source/brisano/stepview/istepviewlistener.h"
#include "source/brisano/stepview/myanimation.h"
#include "tests/controls/controltestsupport.h"

namespace LYRGUI::TestPlatform {
namespace {

using Corvane::Lyr::Brisano::IStepViewListener;
using Corvane::Lyr::Brisano::MyAnimation;
using Corvane::Lyr::Brisano::StepView;

// The control listener and the step listener in one, as the step controller is.
class StepLog : public RecordingListener, public IStepViewListener {
public:
    using RecordingListener::RecordingListener;
    // Kept apart from the text log, so clearing the log leaves earlier edits in place: a test that
    // compares the whole list must count the edits made by its own setup.
    void onStepValueEdited(uint32_t index, float value) override { edits.emplace_back(index, value); }
    std::vector<std::pair<uint32_t, float>> edits;
};

class StepViewTest : public ControlTest {
protected:
    // 16 steps at (0, 0, 160, 100) in the frame, without a bitmap unless given.
    StepView* addSteps(CBitmap* bitmap = nullptr, const CRect& size = CRect(0, 0, 160, 100), uint32_t count = 16)
    {
        // The view gets one listener pointer and no other registration, so both kinds of calls
        // have to reach the recorder through it. The rectangle is empty at construction and set
        // only after the view is in the frame, so the layout the tests read comes from
        // setViewRect. The returned pointer is borrowed from the frame.
        auto* view = new StepView(CRect(), &steps, -1, bitmap, count);
        frame->addView(view);
        view->setViewRect(size);
        return view;
    }
    // A snapshot by value, so it can be compared with the values after a later operation.
    static std::vector<float> values(const StepView& view)
    {
        std::vector<float> out;
        for (uint32_t i = 0; i < view.getStepCount(); ++i)
            out.push_back(view.getStepValue(i));
        return out;
    }
    // Goes through the public setter, so each step whose value changes is also reported to the
    // listener.
    static void setAll(StepView& view, float value)
    {
        for (uint32_t i = 0; i < view.getStepCount(); ++i)
            view.setStepValue(i, value);
    }
    // One period is 16 ms: the fade test below counts 200 ms and one tick as 216 ms.
    void tick(int n = 1) { platform().advance(uint64_t(n) * Animation::Detail::Timer::kPeriod); }

    StepLog steps{&log, "steps"};
};

// Each indicator is 160 / 16 = 10 wide, and the gaps come on top: step i starts at 1 + 11 * i, so
// step 3 starts at 34. The last indicator therefore ends at 176, past the right edge of the 160
// pixel view. Vertically the 7 pixel indicator travels 100 - 7 = 93 pixels: value 0 puts its top
// at 93, value 1 at 0 and value 0.5 at 46.5.
TEST_F(StepViewTest, withoutABitmapIndicatorsShareTheWidthOnePixelApart)
{
    StepView* view = addSteps();
    EXPECT_EQ(view->getIndicatorWidth(), 10);
    EXPECT_EQ(view->getIndicatorHeight(), 7);
    EXPECT_EQ(view->getStep(0).rect, CRect(1, 93, 11, 100));
    EXPECT_EQ(view->getStep(3).rect, CRect(34, 93, 44, 100));
    view->setStepValue(3, 1.f);
    EXPECT_EQ(view->getStep(3).rect, CRect(34, 0, 44, 7));
    view->setStepValue(3, 0.5f);
    EXPECT_EQ(view->getStep(3).rect, CRect(34, 46.5, 44, 53.5));
}

// With a width of 8 the pitch is 9, so step 2 starts at 10 + 1 + 2 * 9 = 29 and ends at 37. Step 3
// starts at 38, which leaves 37.5 in the gap. The hit test looks at x alone here: y is 0, above
// the view's top of 20, and step 2 is still found.
TEST_F(StepViewTest, aBitmapGivesTheIndicatorSize)
{
    auto bitmap = plainBitmap("indicator", 8, 6);
    StepView* view = addSteps(bitmap, CRect(10, 20, 170, 120));
    EXPECT_EQ(view->getIndicatorWidth(), 8);
    EXPECT_EQ(view->getIndicatorHeight(), 6);
    EXPECT_EQ(view->getStep(2).rect, CRect(29, 114, 37, 120));
    EXPECT_EQ(view->stepIndexAt(CPoint(37, 0)), 2) << "edges count";
    EXPECT_EQ(view->stepIndexAt(CPoint(37.5, 0)), -1) << "between indicators";
    EXPECT_EQ(view->stepIndexAt(CPoint(5, 0)), -1);
}

TEST_F(StepViewTest, drawsThePlayingColumnTheRangeBarsTheFadingLineAndTheIndicators)
{
    auto bitmap = plainBitmap("indicator", 8, 6);
    StepView* view = addSteps(bitmap, CRect(0, 0, 160, 100), 2);
    // With one active step, step 1 lies beyond the active ones and its bitmap is expected at 0.4
    // opacity instead of 1.
    view->setActiveStepCount(1);
    // The bar reaches 10 pixels past the indicator on both sides, 0.1 of the height of 100: step 0
    // spans 47 to 53, so its bar runs from 37 to 63.
    view->setRandomRange(0.1);
    view->setStepValue(0, 0.5f); // rect (1, 47, 9, 53)
    // The line goes through the middle of where an indicator with this value would sit: the top is
    // at 94 * 0.75 = 70.5, and half the indicator height makes it 73.5.
    view->setStepActualValue(0, 0.25f);
    // A view starts with step 0 playing, so the playing step has to leave 0 before setting it to 0
    // is a change that starts a fade.
    view->setPlayingStep(1);
    view->setPlayingStep(0);
    // The fade starts at the next animation tick; only then is the line's opacity 1.
    tick();
    EXPECT_EQ(roundNumbers(drawCalls(view, {"drawRect", "fillLinear", "setGlobalAlpha", "drawLine", "drawBitmap"})),
              (std::vector<std::string>{
                  "drawRect((1,0,9,100),1)",
                  "fillLinearGradient(path{rect((0,0,8,26)) finish},{0:rgba(0,255,0,255),1:rgba(0,0,255,255)},"
                  "(1,37),(1,63),winding,[1,0,0,1,1,37])",
                  "setGlobalAlpha(1)", "drawLine((1,73.5),(9,73.5))",
                  "drawBitmap(indicator@1,(1,47,9,53),(0,0),1,0)",
                  "fillLinearGradient(path{rect((0,0,8,26)) finish},{0:rgba(0,255,0,255),1:rgba(0,0,255,255)},"
                  "(10,84),(10,110),winding,[1,0,0,1,10,84])",
                  "drawBitmap(indicator@1,(10,94,18,100),(0,0),0.4,0)"}));
}

TEST_F(StepViewTest, theFocusStepIsFilledOnlyWhileTheViewHasTheFocus)
{
    auto bitmap = plainBitmap("indicator", 8, 6);
    StepView* view = addSteps(bitmap, CRect(0, 0, 160, 100), 2);
    // Without a playing step no column is filled, so a drawRect found later can come only from the
    // focus step. Setting -1 also reports an assertion, which the next line takes away.
    view->setPlayingStep(-1);
    takeAssertions();
    EXPECT_TRUE(drawCalls(view, {"drawRect"}).empty());
    view->setWantsFocus(true);
    frame->setFocusView(view);
    EXPECT_EQ(drawCalls(view, {"drawRect"}), (std::vector<std::string>{"drawRect((1,94,9,100),1)"}));
}

struct PressCase {
    const char* what;
    int32_t buttons;
    // Three samples are enough to tell the modes apart: the pressed step, its neighbour and the
    // far end.
    std::vector<float> after; // steps 0, 1, 15 after a press at (5, 25) from all at 0.2
    // False where the press does its whole work at once or does nothing; then no edit stays open
    // for the release to end.
    bool editRuns;
};

class StepPressTest : public StepViewTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(StepPressTest, thePressAndItsModifiersChooseTheMode)
{
    const PressCase c = GetParam();
    StepView* view = addSteps();
    setAll(*view, 0.2f);
    log.clear();
    const MouseEventResult result = down(view, 5, 25, c.buttons);
    // A press that leaves no edit running asks for no further events, so a drag cannot follow it.
    EXPECT_EQ(result, c.editRuns ? kMouseEventHandled : kMouseDownEventHandledButNoMoreEvents);
    EXPECT_EQ(view->isEditing(), c.editRuns);
    const std::vector<float> v = values(*view);
    EXPECT_NEAR(v[0], c.after[0], 1e-6);
    EXPECT_NEAR(v[1], c.after[1], 1e-6);
    EXPECT_NEAR(v[15], c.after[2], 1e-6);
    up(view, 5, 25, c.buttons);
    // The release is sent in each case, also where no edit runs. Brackets must balance, and one
    // press with its release may open one at most.
    EXPECT_EQ(count("steps.begin"), count("steps.end"));
    EXPECT_LE(count("steps.begin"), 1);
}

// Short name for the left button, to keep the table of modifier combinations below readable.
constexpr int32_t L = CButtonState::kLeft;

// The drawn value is 1 - 25 / 100 = 0.75, taken from the full height of the view and not from the
// indicator's travel. The ramps run over 16 steps, so neighbours differ by 1 / 15: step 1 gets 1 /
// 15 rising and 14 / 15 falling. Grabbing all steps changes no value at the press itself, as the
// pointer has not moved yet.
INSTANTIATE_TEST_SUITE_P(
    Modes, StepPressTest,
    ::testing::Values(PressCase{"right", CButtonState::kRight, {0.2f, 0.2f, 0.2f}, false},
                      PressCase{"two_buttons", L | CButtonState::kRight, {0.2f, 0.2f, 0.2f}, false},
                      PressCase{"draw", L, {0.75f, 0.2f, 0.2f}, true},
                      PressCase{"shift_draws", L | CButtonState::kShift, {0.75f, 0.2f, 0.2f}, true},
                      PressCase{"control_resets", L | CButtonState::kControl, {0.5f, 0.5f, 0.5f}, false},
                      PressCase{"alt_rises", L | CButtonState::kAlt, {0.f, 1.f / 15, 1.f}, false},
                      PressCase{"alt_shift_falls", L | CButtonState::kAlt | CButtonState::kShift, {1.f, 14.f / 15, 0.f}, false},
                      PressCase{"alt_control_grabs_all", L | CButtonState::kAlt | CButtonState::kControl,
                                {0.2f, 0.2f, 0.2f}, true}),
    [](const auto& info) { return std::string(info.param.what); });

// A drag picks its step by dividing the width evenly, not by the indicator rectangles: x = 159
// gives 159 / 10, step 15, though the indicator drawn there belongs to step 14, which starts at
// 155. Step 1, which the pointer jumps over between 5 and 25, gets no value.
TEST_F(StepViewTest, aDragSetsEachStepUnderThePointerAndTheFocusFollows)
{
    StepView* view = addSteps();
    down(view, 5, 50);
    move(view, 25, 25);
    move(view, 159, 100);
    up(view, 159, 100);
    EXPECT_EQ(view->getFocusStep(), 15);
    EXPECT_FLOAT_EQ(view->getStepValue(0), 0.5f);
    EXPECT_FLOAT_EQ(view->getStepValue(2), 0.75f);
    EXPECT_FLOAT_EQ(view->getStepValue(15), 0.f);
    // Step 15 was already 0, so drawing 0 there is no change and is not reported.
    EXPECT_EQ(steps.edits, (std::vector<std::pair<uint32_t, float>>{{0, 0.5f}, {2, 0.75f}}));
}

// The rise from y = 50 to y = 25 is 25 / 100 = 0.25 and is added to the value of each step. Step 0
// would reach 1.15 and is kept at 1. The sideways move from 50 to 80 has no effect in this mode.
TEST_F(StepViewTest, altControlMovesEveryStepByThePointersRise)
{
    StepView* view = addSteps();
    view->setStepValue(0, 0.9f);
    view->setStepValue(1, 0.1f);
    const int32_t buttons = L | CButtonState::kAlt | CButtonState::kControl;
    down(view, 50, 50, buttons);
    move(view, 80, 25, buttons);
    EXPECT_FLOAT_EQ(view->getStepValue(0), 1.f);
    EXPECT_FLOAT_EQ(view->getStepValue(1), 0.35f);
    EXPECT_FLOAT_EQ(view->getStepValue(2), 0.25f);
    up(view, 80, 25, buttons);
}

// Both the step under the pointer and its value are derived from the view's size. One side at half
// a pixel is enough to leave the values alone; the two sizes try the width and the height
// separately.
TEST_F(StepViewTest, aViewUnderOnePixelChangesNothingOnADrag)
{
    for (const CRect& size : {CRect(0, 0, 0.5, 100), CRect(0, 0, 160, 0.5)}) {
        StepView* view = addSteps(nullptr, size);
        down(view, 0, 0);
        move(view, 0.2, 0.2);
        up(view, 0.2, 0.2);
        EXPECT_EQ(values(*view), std::vector<float>(16, 0.f));
    }
}

struct KeyCase {
    const char* what;
    VirtualKey key;
    uint32_t modifiers;
    // The step expected to hold the focus, which also selects the step whose value is compared.
    int32_t focusAfter;
    float focusValueAfter;
    bool consumed;
};

class StepKeyTest : public StepViewTest, public ::testing::WithParamInterface<KeyCase> {};

// The focus starts on step 0 at 0.95 (step 15 at 0.05).
TEST_P(StepKeyTest, keysMoveTheFocusAndStepItsValue)
{
    const KeyCase c = GetParam();
    StepView* view = addSteps();
    view->setStepValue(0, 0.95f);
    view->setStepValue(15, 0.05f);
    KeyboardEvent event = key(view, c.key, EventType::KeyDown, c.modifiers);
    EXPECT_EQ(event.isConsumed(), c.consumed);
    EXPECT_EQ(view->getFocusStep(), c.focusAfter);
    EXPECT_NEAR(view->getStepValue(uint32_t(c.focusAfter)), c.focusValueAfter, 1e-6);
    // The release ends the edit that an arrow key may have begun; for the keys that begin none it
    // must leave the view idle as well.
    key(view, c.key, EventType::KeyUp, c.modifiers);
    EXPECT_FALSE(view->isEditing());
}

// Up and Down move the value by 0.1, and Shift makes the step 0.01: 0.95 becomes 0.85 with Down
// and 0.96 with Shift and Up, while plain Up is kept at 1. Left and Right move only the focus.
// Escape is consumed only when there is an edit to cancel, so otherwise it stays available to
// others.
INSTANTIATE_TEST_SUITE_P(Keys, StepKeyTest,
                         ::testing::Values(KeyCase{"up_stops_at_one", VirtualKey::Up, 0, 0, 1.f, true},
                                           KeyCase{"shift_up_is_fine", VirtualKey::Up, ModifierKey::Shift, 0, 0.96f, true},
                                           KeyCase{"down", VirtualKey::Down, 0, 0, 0.85f, true},
                                           KeyCase{"left_wraps", VirtualKey::Left, 0, 15, 0.05f, true},
                                           KeyCase{"right", VirtualKey::Right, 0, 1, 0.f, true},
                                           KeyCase{"escape_without_edit", VirtualKey::Escape, 0, 0, 0.95f, false},
                                           KeyCase{"other", VirtualKey::Space, 0, 0, 0.95f, false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(StepViewTest, rightOnTheLastStepWrapsAndCharactersAreLeftAlone)
{
    StepView* view = addSteps();
    // From step 0 Left goes round to step 15, and Right then has to go round to 0 again.
    key(view, VirtualKey::Left);
    key(view, VirtualKey::Right);
    EXPECT_EQ(view->getFocusStep(), 0);
    // The virtual key alone would raise the value; the character that comes with it makes the view
    // ignore the event.
    auto typed = makeKeyEvent(EventType::KeyDown, VirtualKey::Up, 0, 'a');
    view->onKeyboardEvent(typed);
    EXPECT_FALSE(typed.isConsumed());
    EXPECT_EQ(view->getStepValue(0), 0.f);
}

TEST_F(StepViewTest, escapeDuringADragRestoresTheValuesAndEndsTheEdit)
{
    StepView* view = addSteps();
    setAll(*view, 0.3f);
    log.clear();
    // The press and the move draw 0.9 into steps 0 and 2, so there are two steps to restore. No
    // release follows: Escape itself has to close the bracket.
    down(view, 5, 10);
    move(view, 25, 10);
    EXPECT_TRUE(key(view, VirtualKey::Escape).isConsumed());
    EXPECT_EQ(values(*view), std::vector<float>(16, 0.3f));
    EXPECT_FALSE(view->isEditing());
    EXPECT_EQ(log.back(), "steps.end");
}

TEST_F(StepViewTest, aKeyEditEndsWhenTheViewLosesTheFocusOrLeavesTheTree)
{
    StepView* view = addSteps();
    view->setWantsFocus(true);
    frame->setFocusView(view);
    key(view, VirtualKey::Up);
    EXPECT_TRUE(view->isEditing());
    // The key has not been released yet, so losing the focus is what closes the bracket here.
    frame->setFocusView(nullptr);
    EXPECT_FALSE(view->isEditing());
    EXPECT_EQ(count("steps.begin"), 1);
    EXPECT_EQ(count("steps.end"), 1);

    down(view, 5, 5);
    // Removing the view makes the frame give up its reference; this extra one keeps the object
    // valid for the checks that follow and is released at the end.
    view->retain();
    frame->removeView(view);
    EXPECT_FALSE(view->isEditing());
    EXPECT_EQ(count("steps.end"), 2);
    view->release();
}

TEST_F(StepViewTest, aPressDuringARunningEditJoinsItAndOneReleaseEndsIt)
{
    StepView* view = addSteps();
    down(view, 5, 50);
    down(view, 25, 50); // the first release went elsewhere
    up(view, 25, 50);
    EXPECT_FALSE(view->isEditing());
    // The same with mixed input: the key begins the edit, the press joins it and the mouse release
    // ends it. The late key release finds no edit and must not send a second end.
    key(view, VirtualKey::Up);
    down(view, 5, 50);
    up(view, 5, 50);
    EXPECT_FALSE(view->isEditing());
    key(view, VirtualKey::Up, EventType::KeyUp);
    EXPECT_EQ(count("steps.begin"), 2);
    EXPECT_EQ(count("steps.end"), 2);
}

// Each call changes up to 16 values but opens and closes one bracket, so three calls give three of
// each. The linear fill runs from 0 to 1 or, with false, from 1 to 0.
TEST_F(StepViewTest, bulkOperationsRunInOneBracketEach)
{
    StepView* view = addSteps();
    view->fillStepsLinear(true);
    EXPECT_FLOAT_EQ(view->getStepValue(0), 0.f);
    EXPECT_FLOAT_EQ(view->getStepValue(15), 1.f);
    view->fillStepsLinear(false);
    EXPECT_FLOAT_EQ(view->getStepValue(0), 1.f);
    view->resetSteps();
    EXPECT_EQ(values(*view), std::vector<float>(16, 0.5f));
    EXPECT_EQ(count("steps.begin"), 3);
    EXPECT_EQ(count("steps.end"), 3);
}

TEST_F(StepViewTest, randomizeTakesItsNumbersFromTheGivenSource)
{
    StepView* view = addSteps();
    // The extremes of the source land on the ends of the range, never past 1.
    const uint32_t draws[] = {0u, 0xFFFFFFFFu, 0x80000000u};
    // The source repeats three numbers, so steps 0, 1 and 2 receive the lowest, the highest and
    // the middle one.
    size_t next = 0;
    view->setRandomSource([&] { return draws[next++ % 3]; });
    view->randomizeSteps(false);
    const std::vector<float> v = values(*view);
    EXPECT_FLOAT_EQ(v[0], 0.f);
    // The largest 32-bit number rounds up to 2^32 when converted to float, and dividing that by
    // 2^32 would give exactly 1. The value must stay just below.
    EXPECT_LT(v[1], 1.f);
    EXPECT_GT(v[1], 0.9999f);
    EXPECT_FLOAT_EQ(v[2], 0.5f);
    // The first pass ends with the counter off a multiple of three; without this, step 0 would not
    // get the lowest number again.
    next = 0;
    view->randomizeSteps(true);
    const std::vector<float> slight = values(*view);
    EXPECT_FLOAT_EQ(slight[0], 0.f);            // 0 - 0.1, kept at the bottom
    EXPECT_NEAR(slight[1], 1.f, 1e-6f);         // 1 + 0.1, kept at the top
    EXPECT_NEAR(slight[2], 0.5f, 1e-6f);        // the middle of the source moves nothing
}

TEST_F(StepViewTest, randomizeStaysInRangeAndSlightlyWithinATenth)
{
    StepView* view = addSteps();
    uint32_t state = 12345u;
    // A generator with a fixed start value gives the same numbers on each run, so a failure can be
    // repeated. The unsigned arithmetic wraps at 2^32 by definition.
    view->setRandomSource([&] { return state = state * 1664525u + 1013904223u; });
    for (int round = 0; round < 20; ++round) {
        view->randomizeSteps(false);
        for (float v : values(*view)) {
            EXPECT_GE(v, 0.f);
            EXPECT_LT(v, 1.f);
        }
        // Taken after the full randomization, so the tenth is measured against the values the
        // slight one started from.
        const std::vector<float> before = values(*view);
        view->randomizeSteps(true);
        const std::vector<float> after = values(*view);
        for (size_t i = 0; i < after.size(); ++i) {
            EXPECT_LE(std::fabs(after[i] - before[i]), 0.1f + 1e-6f);
            EXPECT_GE(after[i], 0.f);
            EXPECT_LE(after[i], 1.f);
        }
    }
}

// The second call repeats the value and is silent. The third is cut to 1 before it is reported, so
// the listener sees the stored value and not the 7 passed in.
TEST_F(StepViewTest, valuesPushedInReachTheListenerToo)
{
    StepView* view = addSteps();
    view->setStepValue(4, 0.4f);
    view->setStepValue(4, 0.4f);
    view->setStepValue(4, 7.f);
    EXPECT_EQ(steps.edits, (std::vector<std::pair<uint32_t, float>>{{4, 0.4f}, {4, 1.f}}));
}

// Steps run from 0 to 15, so 16 is the first invalid index. The four calls report one assertion
// each; reading gives 0 and the playing step stays at 0. The value -1 differs: it is reported once
// as well, yet it is accepted and means that no step plays.
TEST_F(StepViewTest, indicesPastTheLastStepAreReportedAndChangeNothing)
{
    StepView* view = addSteps();
    view->setStepValue(16, 0.5f);
    EXPECT_EQ(view->getStepValue(99), 0.f);
    view->setStepActualValue(16, 0.5f);
    view->setPlayingStep(16);
    EXPECT_EQ(view->getPlayingStep(), 0);
    EXPECT_EQ(takeAssertions(), std::vector<std::string>(4, "idx < steps.size ()"));
    view->setPlayingStep(-1);
    EXPECT_EQ(view->getPlayingStep(), -1);
    EXPECT_EQ(takeAssertions().size(), 1u);
}

TEST_F(StepViewTest, theHighlightFadesOverTheActiveCyclePlusOneStep)
{
    StepView* view = addSteps();
    view->setActiveStepCount(3);
    view->setPlayingStep(2); // first change: 100 ms a step, 400 ms
    tick();
    EXPECT_FLOAT_EQ(view->getStep(2).highlightOpacity, 1.f);
    // With the tick before it this makes 216 ms since the change. The next fade lasts that long
    // for each of the three active steps plus one: 216 * 4 = 864 ms, half of which is 432.
    platform().advance(200);
    EXPECT_NEAR(view->getStep(2).highlightOpacity, 0.5f, 0.05f);
    view->setPlayingStep(3); // 216 ms after the last change: 864 ms
    tick();
    platform().advance(432);
    EXPECT_NEAR(view->getStep(3).highlightOpacity, 0.5f, 0.05f);
    platform().advance(1000);
    EXPECT_EQ(view->getStep(2).highlightOpacity, 0.f);
    EXPECT_EQ(view->getStep(3).highlightOpacity, 0.f);
}

// No time passes between the changes, so the second fade has a length of zero. It must still show
// full opacity at the first tick and be gone two ticks later.
TEST_F(StepViewTest, twoChangesInOneMillisecondStillShowTheHighlightForATick)
{
    StepView* view = addSteps();
    view->setPlayingStep(1);
    view->setPlayingStep(2);
    tick();
    EXPECT_FLOAT_EQ(view->getStep(2).highlightOpacity, 1.f);
    tick(2);
    EXPECT_EQ(view->getStep(2).highlightOpacity, 0.f);
}

struct CloseChangesCase {
    const char* what;
    // Milliseconds before each playing-step change; step k + 1 plays at the k-th.
    std::vector<uint64_t> gaps;
};

class StepCloseChangesTest : public StepViewTest, public ::testing::WithParamInterface<CloseChangesCase> {};

// Changes inside one animation tick start their fades together at that tick: the
// animation runs until the longest of them has ended.
TEST_P(StepCloseChangesTest, everyStepsHighlightEndsAfterChangesInsideOneTick)
{
    const CloseChangesCase c = GetParam();
    StepView* view = addSteps();
    view->setActiveStepCount(16);
    for (size_t k = 0; k < c.gaps.size(); ++k) {
        platform().advance(c.gaps[k]);
        // Wraps after step 15, so long lists of gaps go round the view more than once.
        view->setPlayingStep(int32_t((k + 1) % 16));
    }
    const uint32_t last = uint32_t(c.gaps.size() % 16);
    tick();
    EXPECT_FLOAT_EQ(view->getStep(last).highlightOpacity, 1.f);
    // Longer than the longest fade in the table: a first change counts 100 ms a step, and 16
    // active steps plus one make 1700 ms.
    platform().advance(10000);
    for (uint32_t i = 0; i < view->getStepCount(); ++i)
        EXPECT_EQ(view->getStep(i).highlightOpacity, 0.f) << "step " << i;
}

std::vector<uint64_t> steadyThenTwoClose()
{
    // At 33 ms a step the fades last 33 * 17 = 561 ms, while the closing gap of 2 ms gives only 34
    // ms. The short fade must not end the animation under the longer ones still running.
    std::vector<uint64_t> gaps(90, 33);
    gaps.push_back(33);
    gaps.push_back(2);
    return gaps;
}

INSTANTIATE_TEST_SUITE_P(Timings, StepCloseChangesTest,
                         ::testing::Values(CloseChangesCase{"same_millisecond", {0, 0}},
                                           CloseChangesCase{"five_ms_apart", {0, 5}},
                                           CloseChangesCase{"three_4ms_apart", {0, 4, 4}},
                                           CloseChangesCase{"steady_33ms_then_33_and_2", steadyThenTwoClose()}),
                         [](const auto& info) { return std::string(info.param.what); });

struct SteppedClockCase {
    const char* what;
    // Milliseconds before each playing-step change; step k + 1 plays at the k-th.
    std::vector<uint64_t> gaps;
};

class StepSteppedClockTest : public StepViewTest, public ::testing::WithParamInterface<SteppedClockCase> {};

// Where the clock moves in 16 ms steps, it may move between the animation's reading at a
// tick and anything the view reads in the same tick: the fade started there must still
// end with its animation.
TEST_P(StepSteppedClockTest, everyStepsHighlightIsOffWhenTheAnimationEnds)
{
    const SteppedClockCase c = GetParam();
    StepView* view = addSteps();
    view->setActiveStepCount(15);
    // The platform's clock, one step on from the first reading after the last change.
    bool stepNext = false;
    uint64_t stepped = 0;
    view->setClock([&] {
        const uint64_t t = platform().getTicks();
        if (stepNext) {
            stepNext = false;
            // The shifted time is remembered, and the larger of the two is returned, so the clock
            // stands still until the platform catches up and never runs backwards.
            stepped = t + Animation::Detail::Timer::kPeriod;
        }
        return std::max(t, stepped);
    });
    for (size_t k = 0; k < c.gaps.size(); ++k) {
        platform().advance(c.gaps[k]);
        view->setPlayingStep(int32_t(k + 1));
    }
    // Armed only after the last change, so the jump falls into the tick where the fade starts and
    // leaves the measured gaps between changes alone.
    stepNext = true;
    const uint32_t last = uint32_t(c.gaps.size());
    tick();
    EXPECT_FLOAT_EQ(view->getStep(last).highlightOpacity, 1.f);
    int ticks = 1;
    // The bound turns an animation that never ends into a failed check instead of a hanging test.
    while (frame->getAnimator()->hasAnimations() && ticks < 100000) {
        tick();
        ++ticks;
    }
    EXPECT_FALSE(frame->getAnimator()->hasAnimations());
    // Guards against an animation that stops early: the first change gives 100 ms * 16 = 1600 ms,
    // about 100 ticks.
    EXPECT_GT(ticks, 90);
    for (uint32_t i = 0; i < view->getStepCount(); ++i)
        EXPECT_EQ(view->getStep(i).highlightOpacity, 0.f) << "step " << i;
}

INSTANTIATE_TEST_SUITE_P(Timings, StepSteppedClockTest,
                         ::testing::Values(SteppedClockCase{"one_change", {0}},
                                           SteppedClockCase{"a_longer_second_change", {0, 300}},
                                           SteppedClockCase{"a_shorter_second_change", {0, 40}}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(StepViewTest, aControlClickThroughTheFrameResetsTheSteps)
{
    StepView* view = addSteps();
    setAll(*view, 0.2f);
    log.clear();
    // Sent as an event and not with the direct press helper, so the Control modifier has to
    // survive the translation into the view's button state. The reset opens and closes its bracket
    // within the press; no release is needed.
    auto press = makeMouseEvent(EventType::MouseDown, CPoint(5, 25), MouseButton::Left, ModifierKey::Control);
    send(press);
    EXPECT_TRUE(press.isConsumed());
    EXPECT_EQ(values(*view), std::vector<float>(16, 0.5f));
    EXPECT_EQ(count("steps.begin"), 1);
    EXPECT_EQ(count("steps.end"), 1);
    EXPECT_FALSE(view->isEditing());
    // Control with Shift is no reset: the press draws.
    auto draw = makeMouseEvent(EventType::MouseDown, CPoint(5, 25), MouseButton::Left,
                               ModifierKey::Control | ModifierKey::Shift);
    send(draw);
    EXPECT_NEAR(view->getStepValue(0), 0.75f, 1e-6);
    auto release = makeMouseEvent(EventType::MouseUp, CPoint(5, 25), MouseButton::Left);
    send(release);
    EXPECT_FALSE(view->isEditing());
}

TEST(MyAnimationTest, anEmptyCallbackDoesNothingAndAFullOneSeesEveryPosition)
{
    // The three notifications have to check for an empty callback before calling it.
    MyAnimation empty{MyAnimation::Callback()};
    EXPECT_NO_THROW(empty.onAnimationStart(nullptr, "0"));
    EXPECT_NO_THROW(empty.onAnimationStep(nullptr, "0", 0.5f));
    EXPECT_NO_THROW(empty.onAnimationEnd(nullptr, "0", true));
    std::vector<float> seen;
    MyAnimation full([&](float p) { seen.push_back(p); });
    full.onAnimationStart(nullptr, "0");
    full.onAnimationStep(nullptr, "0", 0.25f);
    // The end reports position 1 even with the last argument false, so the receiver always gets a
    // final position.
    full.onAnimationEnd(nullptr, "0", false);
    EXPECT_EQ(seen, (std::vector<float>{0.f, 0.25f, 1.f}));
}

TEST_F(StepViewTest, aCopyTakesTheStepsAndTheirValues)
{
    StepView* view = addSteps();
    view->setStepValue(5, 0.6f);
    // The new object comes with a reference of its own, which the pointer takes over. The local
    // name below hides the fixture's recorder.
    auto copy = SharedPointer<CBaseObject>::adopt(view->clone());
    auto* steps = dynamic_cast<StepView*>(copy.get());
    ASSERT_NE(steps, nullptr);
    EXPECT_FLOAT_EQ(steps->getStepValue(5), 0.6f);
    EXPECT_EQ(steps->getStep(5).rect, view->getStep(5).rect);
}

} // namespace
} // namespace LYRGUI::TestPlatform
