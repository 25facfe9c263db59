/*
 * Drives knobs by simulated mouse, wheel and key input and checks the value, the begin and end
 * notifications around an edit, and the recorded draw calls. Most tests take a vector knob of 100
 * x 100 from addKnob, act on it and read the log, which both the listener and the frame's editor
 * write to. CFrame's static knob mode decides between circular and linear drags, so tests that
 * depend on linear drags set it before the press. The film strip tests at the end check how a
 * value picks a picture, and the last one feeds extreme settings into both kinds of knob.
 */
#include "lyrgui/lib/controls/cknob.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "lyrgui/lib/controls/fineeditmodifier.h"
#include "tests/controls/controltestsupport.h"

namespace LYRGUI::TestPlatform {
namespace {

// Shift turns on the fine edit, at a slower rate, and Alt swaps circular and linear dragging.
constexpr int32_t kShiftLeft = CButtonState::kLeft | CButtonState::kShift;
constexpr int32_t kAltLeft = CButtonState::kLeft | CButtonState::kAlt;

class KnobTest : public ControlTest {
protected:
    // A 100 x 100 vector knob at the frame's origin, drawn once so that its old
    // value is its value.
    CKnob* addKnob(int32_t tag = 5)
    {
        auto* knob = new CKnob(CRect(0, 0, 100, 100), &listener, tag, nullptr, nullptr);
        frame->addView(knob);
        knob->setDirty(false);
        log.clear();
        return knob;
    }
    // A point on the circle of radius 40 around the centre, at an angle in degrees.
    static CPoint onDial(double degrees)
    {
        // Since y grows downwards, angles run clockwise on screen: 0 is right, 90 is the bottom
        // and 270 the top, so onDial(270) is (50, 10).
        const double a = degrees * std::numbers::pi / 180.;
        return CPoint(50. + 40. * std::cos(a), 50. + 40. * std::sin(a));
    }
};

TEST_F(KnobTest, theHandleSweepsFromLowerLeftOverTheTopToLowerRight)
{
    auto* knob = addKnob();
    struct Case {
        float value;
        double x;
        double y;
    };
    // The handle runs on a radius of 50 - 3 = 47, with 3 being the default inset. Both ends of the
    // sweep lie on a diagonal, where x and y are each 47 * sqrt(0.5), about 33.2, away from the
    // centre.
    const double r = 47. * std::sqrt(0.5);
    for (const Case& c : {Case{0.f, 50.5 - r, 50.5 + r}, Case{0.5f, 50.5, 3.5},
                          Case{1.f, 50.5 + r, 50.5 + r}}) {
        knob->setValue(c.value);
        CPoint p;
        knob->valueToPoint(p);
        EXPECT_NEAR(p.x, c.x, 1e-4) << c.value;
        EXPECT_NEAR(p.y, c.y, 1e-4) << c.value;
        // Handle positions are centred on 50.5, but points are read around 50. The handle is
        // therefore moved to that centre, and pulled inwards to 0.8 of the radius, which leaves
        // the angle and so the value unchanged.
        CPoint onCircle(50. + (p.x - 50.5) * 0.8, 50. + (p.y - 50.5) * 0.8);
        EXPECT_NEAR(knob->valueFromPoint(onCircle), c.value, 1e-5);
    }
}

// An ordinary drag covers the whole range in 200 pixels, a fine one in 300. Moving up from 50 to
// -50 is 100 pixels, which gives 0.5 or 1/3.
TEST_F(KnobTest, linearDragsMoveByDistanceOverRangeAndTheFineEditNeverJumps)
{
    CFrame::kDefaultKnobMode = 2;
    struct Step {
        double y;
        int32_t buttons;
        float expected;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"100 px up", {{0., CButtonState::kLeft, 0.25f}, {-50., CButtonState::kLeft, 0.5f}}},
        {"fine from the start", {{-50., kShiftLeft, 1.f / 3.f}}},
        // The switch takes effect from the move that brings it, at the old rate up
        // to that point.
        {"fine half way", {{0., CButtonState::kLeft, 0.25f}, {-1., kShiftLeft, 0.255f},
                           {-50., kShiftLeft, 0.255f + 49.f / 300.f}}},
        {"fine released again", {{0., kShiftLeft, 1.f / 6.f}, {-1., CButtonState::kLeft, 0.17f},
                                 {-50., CButtonState::kLeft, 0.17f + 49.f / 200.f}}},
    };
    auto* knob = addKnob();
    for (const Case& c : cases) {
        knob->setValue(0.f);
        const int32_t first = c.steps.front().buttons;
        ASSERT_EQ(down(knob, 50, 50, first), kMouseEventHandled);
        for (const Step& step : c.steps)
            move(knob, 50, step.y, step.buttons);
        // The value is compared after the last step of a case; the earlier numbers show how it
        // gets there.
        EXPECT_NEAR(knob->getValue(), c.steps.back().expected, 1e-5) << c.name;
        up(knob, 50, c.steps.back().y, c.steps.back().buttons);
        EXPECT_FALSE(knob->isEditing());
    }
    // The log runs through all four cases, so each drag has contributed exactly one begin and one
    // end.
    EXPECT_EQ(count("listener.begin"), 4);
    EXPECT_EQ(count("listener.end"), 4);
}

// The dial runs from 135 degrees over 270 to 45, leaving a gap at the bottom. At 40 degrees the
// value is 265 / 270, about 0.98, and at 140 it is 5 / 270, about 0.02.
TEST_F(KnobTest, aCircularDragAcrossTheGapSticksAtTheEndItApproached)
{
    auto* knob = addKnob();
    const CPoint nearMax = onDial(40.);
    down(knob, nearMax.x, nearMax.y);
    move(knob, nearMax.x, nearMax.y + 1.);
    EXPECT_GT(knob->getValue(), 0.9f);
    const CPoint nearMin = onDial(140.);
    move(knob, nearMin.x, nearMin.y);
    // Following the pointer would drop the value by far more than half the range in one move, so
    // it goes to the near end, 1, instead.
    EXPECT_EQ(knob->getValue(), 1.f);
    const CPoint top = onDial(270.);
    move(knob, top.x, top.y);
    // The top stands for 0.5, just half the range away from 1, which is close enough for the knob
    // to follow.
    EXPECT_NEAR(knob->getValue(), 0.5f, 1e-5) << "within half the range it follows again";
    up(knob, top.x, top.y);
}

TEST_F(KnobTest, altSwapsCircularAndLinearInEveryKnobMode)
{
    // From the bottom to the top: circular ends at 0.5 (straight up), linear at 80 / 200.
    struct Case {
        int32_t mode;
        int32_t buttons;
        float expected;
    };
    for (const Case& c : {Case{0, CButtonState::kLeft, 0.5f}, Case{0, kAltLeft, 0.4f},
                          Case{1, CButtonState::kLeft, 0.5f}, Case{1, kAltLeft, 0.4f},
                          Case{2, CButtonState::kLeft, 0.4f}, Case{2, kAltLeft, 0.5f}}) {
        CFrame::kDefaultKnobMode = c.mode;
        // A fresh knob starts at 0 in each case; the linear result of 0.4 counts from there.
        auto* knob = addKnob();
        down(knob, 50, 90, c.buttons);
        move(knob, 50, 10, c.buttons);
        EXPECT_NEAR(knob->getValue(), c.expected, 1e-5) << c.mode << " " << c.buttons;
        up(knob, 50, 10, c.buttons);
        frame->removeView(knob);
    }
}

TEST_F(KnobTest, escapeDuringALinearDragRestoresTheValueAtThePress)
{
    CFrame::kDefaultKnobMode = 2;
    auto* knob = addKnob();
    knob->setValue(0.2f);
    knob->setDirty(false);
    down(knob, 50, 50);
    move(knob, 50, -50);
    // The 100 pixels add 0.5 to the 0.2 the drag began with.
    EXPECT_NEAR(knob->getValue(), 0.7f, 1e-5);
    const auto escape = key(knob, VirtualKey::Escape);
    EXPECT_TRUE(escape.isConsumed());
    EXPECT_FLOAT_EQ(knob->getValue(), 0.2f);
    // Escape closes the edit itself, without waiting for the mouse button to go up.
    EXPECT_FALSE(knob->isEditing());
    EXPECT_EQ(log.back(), "listener.end");
    EXPECT_FALSE(key(knob, VirtualKey::Escape).isConsumed()) << "nothing left to cancel";
}

TEST_F(KnobTest, wheelAndArrowsStepByTheWheelIncrementAndATenthWhenFine)
{
    auto* knob = addKnob(9);
    wheelAt(knob, 0., 1.);
    EXPECT_FLOAT_EQ(knob->getValue(), 0.1f);
    wheelAt(knob, 0., 1., ModifierKey::Shift);
    EXPECT_FLOAT_EQ(knob->getValue(), 0.11f);
    // Both wheel turns share one edit, because the second came while the first was still open.
    EXPECT_EQ(count("listener.begin"), 1);
    // The platform's clock is moved by hand. The edit closes 500 ms after the last turn, so it is
    // still open at 499.
    platform().advance(499);
    EXPECT_TRUE(knob->isEditing());
    platform().advance(1);
    EXPECT_EQ(log.back(), "listener.end");

    log.clear();
    EXPECT_TRUE(key(knob, VirtualKey::Right).isConsumed());
    EXPECT_FLOAT_EQ(knob->getValue(), 0.21f);
    key(knob, VirtualKey::Down, EventType::KeyDown, ModifierKey::Shift);
    EXPECT_FLOAT_EQ(knob->getValue(), 0.2f);
    // A key press, unlike the wheel, ends its edit at once, so each key has its own begin and end.
    // The editor's pair lies inside the listener's.
    EXPECT_EQ(roundNumbers(log),
              (Log{"listener.begin", "editor.begin(9)", "listener.value(0.21)", "editor.end(9)",
                   "listener.end", "listener.begin", "editor.begin(9)", "listener.value(0.2)",
                   "editor.end(9)", "listener.end"}));
    EXPECT_FALSE(key(knob, VirtualKey::Home).isConsumed());
}

TEST_F(KnobTest, aWheelTurnDuringADragLeavesOneBracketForEveryone)
{
    CFrame::kDefaultKnobMode = 2;
    auto* knob = addKnob(3);
    RecordingListener sub{&log, "sub"};
    knob->registerControlListener(&sub);
    down(knob, 50, 50);
    move(knob, 50, 40);
    // The drag has already opened the edit, so the wheel changes the value inside it without a
    // second begin.
    wheelAt(knob, 0., 1.);
    // Longer than the 500 ms after which a wheel edit closes by itself.
    platform().advance(600);
    EXPECT_TRUE(knob->isEditing()) << "the wheel's timer did not end the drag";
    move(knob, 50, 30);
    up(knob, 50, 30);
    EXPECT_EQ(count("editor.begin(3)"), 1);
    EXPECT_EQ(count("listener.begin"), 1);
    EXPECT_EQ(count("sub.begin"), 1);
    EXPECT_EQ(count("editor.end(3)"), 1);
    EXPECT_EQ(count("listener.end"), 1);
    EXPECT_EQ(count("sub.end"), 1);
    // The additional listener is the last to hear of the end.
    EXPECT_EQ(log.back(), "sub.end");
}

TEST_F(KnobTest, aKnobRemovedMidDragEndsItsEditThereAndForgetsTheGesture)
{
    CFrame::kDefaultKnobMode = 2;
    auto* knob = addKnob(3);
    down(knob, 50, 50);
    move(knob, 50, 40);
    log.clear();
    // Passing false keeps the knob alive outside the frame, so that it can be used and added again
    // below.
    frame->removeView(knob, false);
    // The removal itself closes the open edit, so neither the editor nor the listener is left
    // waiting for an end.
    EXPECT_EQ(log, (Log{"editor.end(3)", "listener.end"}));
    EXPECT_EQ(move(knob, 50, 20), kMouseEventNotHandled);
    frame->addView(knob);
    EXPECT_EQ(move(knob, 50, 20), kMouseEventNotHandled) << "no gesture survives the removal";
    EXPECT_FALSE(knob->isEditing());
}

TEST_F(KnobTest, boundsBelowTheValueClampItAndRedraw)
{
    auto* knob = addKnob();
    knob->setValue(0.8f);
    knob->setDirty(false);
    knob->setMax(0.3f);
    EXPECT_FLOAT_EQ(knob->getValue(), 0.3f);
    EXPECT_TRUE(knob->isDirty());
    // The log was last cleared in addKnob, so neither setValue nor the clamping by setMax has
    // notified the listener.
    EXPECT_TRUE(log.empty());
}

TEST_F(KnobTest, aCopyKeepsEveryLookAndNoGesture)
{
    auto* knob = addKnob();
    knob->setCoronaColor(CColor(1, 2, 3, 4));
    knob->setCoronaOutlineWidthAdd(7.);
    knob->setCoronaDashDotLengths({3., 4.});
    knob->setDrawStyle(CKnob::kCoronaDrawing);
    knob->setStartAngle(1.f);
    // The clone is a new object that the caller owns; adopt takes over that reference without
    // adding another.
    auto copy = SharedPointer<CKnob>::adopt(static_cast<CKnob*>(knob->clone()));
    EXPECT_EQ(copy->getCoronaColor(), CColor(1, 2, 3, 4));
    EXPECT_EQ(copy->getCoronaOutlineWidthAdd(), 7.);
    EXPECT_EQ(copy->getCoronaDashDotLengths(), (LineStyle::DashLengths{3., 4.}));
    EXPECT_EQ(copy->getDrawStyle(), CKnob::kCoronaDrawing);
    EXPECT_EQ(copy->getAngleStart(), 1.f);
    // Never set in this test: 3 is the default inset, which the copy has as well.
    EXPECT_EQ(copy->getInsetValue(), 3.);
    EXPECT_TRUE(copy->wantsFocus());
}

TEST_F(KnobTest, aCoronaKnobDrawsItsArcFromTheStartAngleAndItsHandleLine)
{
    auto* knob = addKnob();
    knob->setDrawStyle(CKnob::kCoronaDrawing);
    knob->setValue(0.5f);
    const auto calls = drawCalls(knob, {"drawGraphicsPath", "drawLine", "setLineStyle"});
    // At 0.5 the arc ends at 135 + 0.5 * 270 = 270 degrees, the top, where the handle points too.
    // The handle is two lines, the second one pixel further right and up.
    EXPECT_EQ(roundNumbers(calls),
              (std::vector<std::string>{
                  "setLineStyle(style(1,0,0,{}))",
                  "drawGraphicsPath(path{arc((0,0,100,100),135,270,cw) finish},2,none)",
                  "setLineStyle(style(1,0,0,{}))", "drawLine((49.5,3.5),(49,50))",
                  "drawLine((50.5,2.5),(50,49))"}));
    // Drawing clears the dirty mark.
    EXPECT_FALSE(knob->isDirty());
}

TEST_F(KnobTest, aHandleBitmapIsAllThatIsDrawnAndSetsTheInset)
{
    auto handle = plainBitmap("handle", 10, 6);
    auto* knob = new CKnob(CRect(0, 0, 100, 100), &listener, 1, nullptr, handle,
                           CPoint(), CKnob::kCoronaDrawing);
    frame->addView(knob);
    // The bitmap replaces the default inset of 3, so the handle now runs on a radius of 50 - 7.5 =
    // 42.5.
    EXPECT_EQ(knob->getInsetValue(), 7.5);
    knob->setValue(0.5f);
    // At the top the handle's centre is at y 50.5 - 42.5 = 8, and half its height of 6 puts its
    // upper edge at 5. No path is drawn although the corona style is set.
    EXPECT_EQ(drawCalls(knob, {"drawBitmap", "drawGraphicsPath"}),
              (std::vector<std::string>{"drawBitmap(handle@1,(45,5,55,11),(0,0),1,0)"}));
}

class AnimKnobTest : public KnobTest {};

TEST_F(AnimKnobTest, aFilmStripShowsTheFrameOfTheValueAndItsMirrorWhenInverse)
{
    auto frames = frameBitmap("frames", 30, 20, 10);
    auto* knob = new CAnimKnob(CRect(0, 0, 30, 20), &listener, 1, frames);
    frame->addView(knob);
    EXPECT_EQ(knob->getNumSubPixmaps(), 10);
    EXPECT_EQ(knob->getHeightOfOneImage(), 20.);
    knob->setValue(0.95f);
    // An offset of 180 is picture 9, the last of ten that are 20 high.
    EXPECT_EQ(drawCalls(knob, {"drawBitmap"}),
              (std::vector<std::string>{"drawBitmap(frames@1,(0,0,30,20),(0,180),1,0)"}));
    // The mirror of picture 9 is picture 0, so the offset goes back to the start.
    knob->setInverseBitmap(true);
    EXPECT_EQ(drawCalls(knob, {"drawBitmap"}),
              (std::vector<std::string>{"drawBitmap(frames@1,(0,0,30,20),(0,0),1,0)"}));
}

TEST_F(AnimKnobTest, aPlainStripSnapsToWholeSubImages)
{
    auto strip = plainBitmap("strip", 30, 200);
    auto* knob = new CAnimKnob(CRect(0, 0, 30, 20), &listener, 1, strip);
    frame->addView(knob);
    // The count comes from the sizes: a strip 200 high in a knob 20 high holds 10 pictures.
    EXPECT_EQ(knob->getNumSubPixmaps(), 10);
    struct Case {
        float value;
        bool inverse;
        const char* offset;
    };
    // The value is spread over the 9 steps between the pictures and rounded down: 0.95 * 9 = 8.55
    // gives picture 8, at 160. The last picture is reached at 1. Inverse mirrors the value first,
    // so 0.95 becomes 0.05 and gives picture 0.
    for (const Case& c : {Case{0.f, false, "(0,0)"}, Case{0.95f, false, "(0,160)"},
                          Case{1.f, false, "(0,180)"}, Case{0.95f, true, "(0,0)"},
                          Case{0.f, true, "(0,180)"}}) {
        knob->setValue(c.value);
        knob->setInverseBitmap(c.inverse);
        EXPECT_EQ(drawCalls(knob, {"drawBitmap"}),
                  (std::vector<std::string>{std::string("drawBitmap(strip@1,(0,0,30,20),") +
                                            c.offset + ",1,0)"}))
            << c.value << " " << c.inverse;
    }
    // A new picture height changes the count to 200 / 40 = 5, and sizeToContent then takes the
    // size of one picture.
    knob->setHeightOfOneImage(40.);
    EXPECT_EQ(knob->getNumSubPixmaps(), 5);
    EXPECT_TRUE(knob->sizeToContent());
    EXPECT_EQ(knob->getViewRect(), CRect(0, 0, 30, 40));
}

TEST_F(AnimKnobTest, documentSizedValuesNeitherHangNorMisconvert)
{
    auto strip = plainBitmap("strip", 30, 200);
    // With a count of 0 there is no picture to choose, so the strip is drawn from its top whatever
    // the value is.
    auto* anim = new CAnimKnob(CRect(0, 0, 30, 20), &listener, 1, 0, 0.5, strip);
    frame->addView(anim);
    anim->setValue(0.7f);
    EXPECT_EQ(drawCalls(anim, {"drawBitmap"}),
              (std::vector<std::string>{"drawBitmap(strip@1,(0,0,30,20),(0,0),1,0)"}));
    // Neither a negative nor a huge count may upset the arithmetic; the knob still draws its
    // bitmap exactly once.
    for (const int32_t count : {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
        anim->setHeightOfOneImage(20.);
        anim->setNumSubPixmaps(count);
        EXPECT_EQ(drawCalls(anim, {"drawBitmap"}).size(), 1u) << count;
    }
    anim->setHeightOfOneImage(0.);
    // A knob of height 0 cannot divide the strip into pictures, so the count becomes 0.
    auto* empty = new CAnimKnob(CRect(0, 0, 30, 0), &listener, 1, strip);
    frame->addView(empty);
    EXPECT_EQ(empty->getNumSubPixmaps(), 0);
    drawCalls(empty);

    auto* knob = addKnob();
    // 1e300 is beyond the range of a float and becomes infinity on common platforms.
    knob->setAngleStart(static_cast<float>(1e300));
    knob->setAngleRange(1e30f);
    // An inset of 50 is half the knob's size and leaves a radius of 0 for the handle.
    knob->setInsetValue(50.);
    down(knob, 70, 70);
    move(knob, 20, 30);
    // Both comparisons are false for a NaN, so the pair also proves that the value is still a
    // number.
    EXPECT_GE(knob->getValue(), 0.f);
    EXPECT_LE(knob->getValue(), 1.f);
    up(knob, 20, 30);
    drawCalls(knob);
    // A finite angle this large does not change when a full turn is added or subtracted, so a loop
    // that brings it into range turn by turn would never end.
    knob->setAngleStart(1e30f);
    down(knob, 70, 70);
    move(knob, 20, 30);
    up(knob, 20, 30);

    CFrame::kDefaultKnobMode = 2;
    // Equal bounds leave a range of 0, and the drag has to stay at 4 without producing a NaN.
    knob->setMin(4.f);
    knob->setMax(4.f);
    knob->setZoomFactor(0.f);
    down(knob, 50, 50, kShiftLeft);
    move(knob, 50, 0, kShiftLeft);
    EXPECT_EQ(knob->getValue(), 4.f);
    up(knob, 50, 0);
    knob->setMin(0.f);
    knob->setMax(1.f);
    knob->setValue(0.f);
    down(knob, 50, 50, kShiftLeft);
    move(knob, 50, 0, kShiftLeft);
    // The zoom factor is still 0 here. The 50 pixels count as in an ordinary drag, 50 / 200,
    // although Shift is held.
    EXPECT_FLOAT_EQ(knob->getValue(), 0.25f) << "a zoom of 0 does not slow the drag to nothing";
    up(knob, 50, 0);
    drawCalls(knob);
}

} // namespace
} // namespace LYRGUI::TestPlatform
