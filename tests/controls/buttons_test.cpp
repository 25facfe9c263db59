/*
 * Sends mouse and key events to buttons, check boxes, movie views and automatic animations, and
 * compares what comes out of them. Three things are observed: the shared log of listener and frame
 * editor calls, the value of the control, and the recorded draw calls. A control is added to the
 * frame before events reach it, and the log is cleared after that, so that only the gesture is
 * recorded. In the draw calls the last point is the offset into the bitmap, which tells which
 * image was chosen. Animations run on the platform's test clock, which moves only when a test
 * advances it.
 */
#include <functional>
#include <limits>

#include "lyrgui/lib/controls/cautoanimation.h"
#include "lyrgui/lib/controls/ccheckbox.h"
#include "lyrgui/lib/controls/ckickbutton.h"
#include "lyrgui/lib/controls/cmoviebitmap.h"
#include "lyrgui/lib/controls/cmoviebutton.h"
#include "lyrgui/lib/controls/conoffbutton.h"
#include "lyrgui/lib/controls/ctextbutton.h"
#include "tests/controls/controltestsupport.h"

namespace LYRGUI::TestPlatform {
namespace {

// The three ways of operating a button that the table below tries on each kind.
enum class Gesture { PressReleaseInside, PressReleaseOutside, ReturnDownUp };

// Adds a helper that plays one gesture on a fresh control and boils the log down to a short list.
class ButtonTest : public ControlTest {
protected:
    // The listener's value reports and the brackets of one gesture.
    Log run(CControl* control, Gesture gesture)
    {
        frame->addView(control);
        log.clear();
        switch (gesture) {
        case Gesture::PressReleaseInside:
            down(control, 5, 5);
            up(control, 5, 5);
            break;
        case Gesture::PressReleaseOutside:
            // The press lands inside the control, which is 20 by 20, and the pointer is outside it
            // at 50,50 before the button is released.
            down(control, 5, 5);
            move(control, 50, 50);
            up(control, 50, 50);
            break;
        case Gesture::ReturnDownUp:
            key(control, VirtualKey::Return);
            key(control, VirtualKey::Return, EventType::KeyUp);
            break;
        }
        Log values;
        // Only entries that begin with the prefix count. "listener.value(" has 15 characters, so
        // "listener.value(1)" with its 17 gives substr(15, 1), which is "1".
        for (const std::string& entry : log)
            if (entry.rfind("listener.value", 0) == 0)
                values.push_back(entry.substr(15, entry.size() - 16));
        // The bracket counts are always appended, so a gesture that reports no value still shows
        // whether exactly one edit was opened and closed.
        values.push_back("begin " + std::to_string(count("listener.begin")) + " end " +
                         std::to_string(count("listener.end")));
        EXPECT_FALSE(control->isEditing());
        frame->removeView(control);
        return values;
    }
};

// Runs each button kind through each gesture. The kinds differ mainly in what a release outside
// does: the movie button reports 1 and then takes it back, the kick button reports only 0, and the
// others report nothing.
TEST_F(ButtonTest, oneGestureTableForEveryTwoStateButton)
{
    const CRect r(0, 0, 20, 20);
    struct Case {
        const char* name;
        // A factory rather than a finished control, so that a row gets its own fresh object at the
        // moment it is run.
        std::function<CControl*()> make;
        Gesture gesture;
        Log expected;
    };
    const Case cases[] = {
        {"kick inside", [&] { return new CKickButton(r, &listener, 1, nullptr); },
         Gesture::PressReleaseInside, {"1", "0", "begin 1 end 1"}},
        {"kick outside", [&] { return new CKickButton(r, &listener, 1, nullptr); },
         Gesture::PressReleaseOutside, {"0", "begin 1 end 1"}},
        {"kick return", [&] { return new CKickButton(r, &listener, 1, nullptr); },
         Gesture::ReturnDownUp, {"1", "0", "begin 1 end 1"}},
        {"on/off inside", [&] { return new COnOffButton(r, &listener, 1); },
         Gesture::PressReleaseInside, {"1", "begin 1 end 1"}},
        {"on/off outside", [&] { return new COnOffButton(r, &listener, 1); },
         Gesture::PressReleaseOutside, {"begin 1 end 1"}},
        {"on/off return", [&] { return new COnOffButton(r, &listener, 1); },
         Gesture::ReturnDownUp, {"1", "begin 1 end 1"}},
        {"movie inside", [&] { return new CMovieButton(r, &listener, 1, nullptr); },
         Gesture::PressReleaseInside, {"1", "begin 1 end 1"}},
        {"movie outside", [&] { return new CMovieButton(r, &listener, 1, nullptr); },
         Gesture::PressReleaseOutside, {"1", "0", "begin 1 end 1"}},
        {"movie return", [&] { return new CMovieButton(r, &listener, 1, nullptr); },
         Gesture::ReturnDownUp, {"1", "begin 1 end 1"}},
        {"check inside", [&] { return new CCheckBox(r, &listener, 1); },
         Gesture::PressReleaseInside, {"1", "begin 1 end 1"}},
        {"check outside", [&] { return new CCheckBox(r, &listener, 1); },
         Gesture::PressReleaseOutside, {"begin 1 end 1"}},
        {"check return", [&] { return new CCheckBox(r, &listener, 1); },
         Gesture::ReturnDownUp, {"1", "begin 1 end 1"}},
        {"text kick inside", [&] { return new CTextButton(r, &listener, 1, "t"); },
         Gesture::PressReleaseInside, {"1", "0", "begin 1 end 1"}},
        {"text kick outside", [&] { return new CTextButton(r, &listener, 1, "t"); },
         Gesture::PressReleaseOutside, {"begin 1 end 1"}},
        {"text kick return", [&] { return new CTextButton(r, &listener, 1, "t"); },
         Gesture::ReturnDownUp, {"1", "0", "begin 1 end 1"}},
        {"text on/off inside",
         [&] { return new CTextButton(r, &listener, 1, "t", CTextButton::kOnOffStyle); },
         Gesture::PressReleaseInside, {"1", "begin 1 end 1"}},
        {"text on/off outside",
         [&] { return new CTextButton(r, &listener, 1, "t", CTextButton::kOnOffStyle); },
         Gesture::PressReleaseOutside, {"begin 1 end 1"}},
        {"text on/off return",
         [&] { return new CTextButton(r, &listener, 1, "t", CTextButton::kOnOffStyle); },
         Gesture::ReturnDownUp, {"1", "begin 1 end 1"}},
    };
    // The row's name is attached to a failure, since all rows share this one expectation.
    for (const Case& c : cases)
        EXPECT_EQ(run(c.make(), c.gesture), c.expected) << c.name;
}

TEST_F(ButtonTest, otherButtonsAndModifiersStartNothing)
{
    auto* kick = new CKickButton(CRect(0, 0, 20, 20), &listener, 1, nullptr);
    auto* box = new CCheckBox(CRect(0, 30, 20, 50), &listener, 2);
    auto* movie = new CMovieButton(CRect(0, 60, 20, 80), &listener, 3, nullptr);
    frame->addView(kick);
    frame->addView(box);
    frame->addView(movie);
    log.clear();
    // Both controls ignore the right button but answer differently: the kick button leaves the
    // event to others, while the check box ends it.
    EXPECT_EQ(down(kick, 5, 5, CButtonState::kRight), kMouseEventNotHandled);
    EXPECT_EQ(down(box, 5, 35, CButtonState::kRight), kMouseDownEventHandledButNoMoreEvents);
    // Return counts only without modifiers, so Shift leaves the event unconsumed.
    EXPECT_FALSE(key(movie, VirtualKey::Return, EventType::KeyDown, ModifierKey::Shift).isConsumed());
    EXPECT_FALSE(key(kick, VirtualKey::Return, EventType::KeyUp).isConsumed())
        << "a key-up without its down";
    // Checked before the next press, which is meant to work and does write to the log.
    EXPECT_TRUE(log.empty());
    // Shift does not stop a left click on a check box, unlike Return with Shift on the movie
    // button.
    EXPECT_EQ(down(box, 5, 35, CButtonState::kLeft | CButtonState::kShift), kMouseEventHandled);
    up(box, 5, 35);
    EXPECT_EQ(box->getValue(), 1.f);
}

TEST_F(ButtonTest, aMixedCheckBoxDrawsItsBarAndBecomesTheMaximum)
{
    auto* box = new CCheckBox(CRect(0, 0, 100, 20), &listener, 1, "title");
    frame->addView(box);
    box->setValue(0.5f);
    // At 0.5, between off and on, the box shows a bar, a horizontal line at y 10, halfway down the
    // height of 20.
    EXPECT_EQ(drawCalls(box, {"drawLine", "drawString"}),
              (std::vector<std::string>{"drawLine((3,10),(9,10))",
                                        "drawString(title,(16,14),rgba(255,255,255,255),aa,Arial/12)"}));
    down(box, 5, 5);
    up(box, 5, 5);
    // The click takes the mixed state to the maximum, not to 0.
    EXPECT_EQ(box->getValue(), 1.f);
    EXPECT_TRUE(box->sizeToContent());
    // Fitting the box to its title shrinks the width from 100 to 55.
    EXPECT_EQ(box->getViewRect().right, 20. + 5. + 30.);
    box->setTitle("");
    EXPECT_FALSE(box->sizeToContent());
}

// A press can be cut short by a loss of focus or by removal from the frame. In each case the
// button has to return to 0 and close its edit, or the host would be left with an open one.
TEST_F(ButtonTest, aKickButtonLosingTheFocusOrTheTreeMidPressLetsGo)
{
    auto* kick = new CKickButton(CRect(0, 0, 20, 20), &listener, 1, nullptr);
    frame->addView(kick);
    frame->setFocusView(kick);
    log.clear();
    key(kick, VirtualKey::Return);
    // A second key-down without a key-up in between, as when a key repeats. It adds neither a
    // bracket nor a value to the log.
    key(kick, VirtualKey::Return);
    // The key-up goes to whichever view has the focus by then.
    frame->setFocusView(nullptr);
    EXPECT_FALSE(kick->isEditing());
    EXPECT_EQ(kick->getValue(), 0.f);
    // The listener hears of the start before the frame editor and of the end after it, and the
    // value is back at 0 before the bracket closes.
    EXPECT_EQ(log, (Log{"listener.begin", "editor.begin(1)", "listener.value(1)", "listener.value(0)",
                        "editor.end(1)", "listener.end"}));
    // The key-up arrives after the edit was already closed and must not close it a second time.
    // The log was not cleared, so the count is still 1.
    key(kick, VirtualKey::Return, EventType::KeyUp);
    EXPECT_EQ(count("listener.end"), 1);

    // Removed with Return or the button held, it lets go as well.
    log.clear();
    key(kick, VirtualKey::Return);
    // With false the view stays usable after its removal: its value is read and it is added again
    // below.
    frame->removeView(kick, false);
    EXPECT_EQ(kick->getValue(), 0.f);
    EXPECT_EQ(log, (Log{"listener.begin", "editor.begin(1)", "listener.value(1)", "listener.value(0)",
                        "editor.end(1)", "listener.end"}));
    frame->addView(kick);
    log.clear();
    down(kick, 5, 5);
    frame->removeView(kick, false);
    EXPECT_EQ(kick->getValue(), 0.f) << "the pressed look was never sent";
    // A mouse press on a kick button reports nothing until the release, so there is no 1 to take
    // back and the bracket is empty. With Return the 1 had already been sent.
    EXPECT_EQ(log, (Log{"listener.begin", "editor.begin(1)", "editor.end(1)", "listener.end"}));
    frame->addView(kick);
}

TEST_F(ButtonTest, sixImagesOfACheckBoxBitmapByValueAndPress)
{
    // The bitmap is 72 high and holds six images of 12 each. The first three are off, mixed and
    // on, and a press moves 36 further down.
    auto six = plainBitmap("six", 12, 72);
    auto* box = new CCheckBox(CRect(0, 0, 20, 20), &listener, 1, nullptr, six);
    frame->addView(box);
    struct Case {
        float value;
        bool pressed;
        const char* offset;
    };
    // The pressed row comes last and starts from value 0, so its offset is 0 + 36.
    for (const Case& c : {Case{0.f, false, "(0,0)"}, Case{0.5f, false, "(0,12)"},
                          Case{1.f, false, "(0,24)"}, Case{0.f, true, "(0,36)"}}) {
        box->setValue(c.value);
        if (c.pressed)
            down(box, 5, 5);
        // Drawn while the button is still held, since the release ends the pressed look.
        EXPECT_EQ(drawCalls(box, {"drawBitmap"}),
                  (std::vector<std::string>{std::string("drawBitmap(six@1,(0,0,12,12),") + c.offset +
                                            ",1,0)"}));
        // Released outside, so the value stays as it was and the edit is closed.
        if (c.pressed)
            up(box, 50, 50);
    }
}

TEST_F(ButtonTest, aCheckBoxRemovedMidPressComesBackUnpressed)
{
    auto six = plainBitmap("six", 12, 72);
    auto* box = new CCheckBox(CRect(0, 0, 20, 20), &listener, 1, nullptr, six);
    frame->addView(box);
    down(box, 5, 5);
    frame->removeView(box, false);
    frame->addView(box);
    // Offset 0 is the unpressed image. Had the press survived the removal, the offset would be 36.
    EXPECT_EQ(drawCalls(box, {"drawBitmap"}),
              (std::vector<std::string>{"drawBitmap(six@1,(0,0,12,12),(0,0),1,0)"}));
}

TEST_F(ButtonTest, aMovieBitmapShowsTheSubImageOfItsValue)
{
    auto strip = plainBitmap("strip", 20, 200);
    auto* movie = new CMovieBitmap(CRect(0, 0, 20, 20), &listener, 1, strip);
    frame->addView(movie);
    // A strip 200 high in a view 20 high gives ten images.
    EXPECT_EQ(movie->getNumSubPixmaps(), 10);
    // The last image starts at 9 * 20 = 180. The full value 1 stays on it instead of running off
    // the end of the strip.
    for (const auto& [value, offset] : {std::pair{0.95f, "(0,180)"}, std::pair{1.f, "(0,180)"},
                                        std::pair{0.5f, "(0,100)"}, std::pair{0.f, "(0,0)"}}) {
        movie->setValue(value);
        EXPECT_EQ(drawCalls(movie, {"drawBitmap"}),
                  (std::vector<std::string>{std::string("drawBitmap(strip@1,(0,0,20,20),") + offset +
                                            ",1,0)"}));
    }
    // The top and bottom of this view are both 30. A height of zero gives no images at all, and
    // drawing such a view merely has to return.
    auto* empty = new CMovieBitmap(CRect(0, 30, 20, 30), &listener, 1, strip);
    frame->addView(empty);
    EXPECT_EQ(empty->getNumSubPixmaps(), 0);
    drawCalls(empty);
    // Counts a document may give.
    for (const int32_t count : {std::numeric_limits<int32_t>::min(), -1, std::numeric_limits<int32_t>::max()}) {
        // Negative and huge counts still have to lead to one draw call. Which part of the strip is
        // shown is left open.
        movie->setNumSubPixmaps(count);
        movie->setValue(0.5f);
        EXPECT_EQ(drawCalls(movie, {"drawBitmap"}).size(), 1u) << count;
    }
    auto* movieButton = new CMovieButton(CRect(0, 0, 20, 20), &listener, 1, strip);
    frame->addView(movieButton);
    movieButton->setValue(0.99f);
    // 0.99 still shows the first image. The movie bitmap above shows its last one at 0.95 already,
    // so the two do not choose their image in the same way.
    EXPECT_EQ(drawCalls(movieButton, {"drawBitmap"}),
              (std::vector<std::string>{"drawBitmap(strip@1,(0,0,20,20),(0,0),1,0)"}));
}

TEST_F(ButtonTest, anAutoAnimationStepsItsPlainStripOnTheClock)
{
    auto strip = plainBitmap("strip", 20, 80);
    auto* anim = new CAutoAnimation(CRect(0, 0, 20, 20), &listener, 1, strip);
    frame->addView(anim);
    anim->setAnimationTime(50);
    EXPECT_TRUE(drawCalls(anim, {"drawBitmap"}).empty()) << "stopped: nothing drawn";
    // A left click starts the animation, and another one further down stops it.
    EXPECT_EQ(down(anim, 5, 5), kMouseDownEventHandledButNoMoreEvents);
    EXPECT_TRUE(anim->isAnimating());
    std::vector<float> values;
    for (int i = 0; i < 5; ++i) {
        // Moves the clock by exactly one period, so that each pass makes one step.
        platform().advance(50);
        values.push_back(anim->getValue());
    }
    // With a plain strip the value is itself the offset in pixels. It grows by the image height of
    // 20 and starts over after 40, so offset 60 is not reached although the strip is 80 high.
    EXPECT_EQ(values, (std::vector<float>{20.f, 40.f, 0.f, 20.f, 40.f}));
    EXPECT_EQ(drawCalls(anim, {"drawBitmap"}),
              (std::vector<std::string>{"drawBitmap(strip@1,(0,0,20,20),(0,40),1,0)"}));
    anim->setAnimationTime(0);
    platform().advance(50);
    EXPECT_EQ(anim->getValue(), 0.f) << "a time of 0 leaves the old timer running";
    frame->removeView(anim, false);
    // Removal stops the timer but not the wish to animate, which is why adding the view again
    // starts it once more.
    EXPECT_EQ(platform().runningTimerCount(), 0);
    anim->setAnimationTime(30);
    frame->addView(anim);
    EXPECT_TRUE(anim->hasTimer()) << "attached again, it resumes";
    // A right click does not toggle the animation, so the left click that follows is the one that
    // stops it.
    EXPECT_EQ(down(anim, 5, 5, CButtonState::kRight), kMouseEventNotHandled);
    down(anim, 5, 5);
    EXPECT_FALSE(anim->isAnimating());
    EXPECT_EQ(platform().runningTimerCount(), 0);
}

TEST_F(ButtonTest, anAutoAnimationCountsFramesOfAMultiFrameBitmap)
{
    auto frames = frameBitmap("frames", 20, 20, 4);
    auto* anim = new CAutoAnimation(CRect(0, 0, 20, 20), &listener, 1, nullptr);
    frame->addView(anim);
    anim->setBackground(frames);
    // Setting the background adjusts the maximum to the number of frames in the bitmap.
    EXPECT_EQ(anim->getMax(), 4.f);
    anim->setAnimationTime(10);
    anim->startAnimation();
    std::vector<float> values;
    std::vector<std::string> offsets;
    // Six ticks cover the full round of five values and one step of the next.
    for (int i = 0; i < 6; ++i) {
        platform().advance(10);
        values.push_back(anim->getValue());
        // Uses at(), so a tick that draws nothing throws and fails the test instead of reading
        // past the end.
        offsets.push_back(drawCalls(anim, {"drawBitmap"}).at(0));
    }
    EXPECT_EQ(values, (std::vector<float>{1.f, 2.f, 3.f, 4.f, 0.f, 1.f}));
    // Here the value is a frame number, not a pixel offset: frame 3 starts at 3 * 20 = 60. The
    // value still goes up to 4, one past the last frame.
    EXPECT_EQ(offsets[2], "drawBitmap(frames@1,(0,0,20,20),(0,60),1,0)");
    EXPECT_EQ(offsets[3], offsets[2]) << "3 and 4 both show the last frame";
    // The loop ended at 1, so one step back gives 0 and the next wraps round to the maximum of 4.
    anim->previousFrame();
    EXPECT_EQ(anim->getValue(), 0.f);
    anim->previousFrame();
    EXPECT_EQ(anim->getValue(), 4.f);
}

TEST_F(ButtonTest, anAutoAnimationOfADocumentSizedImageHeightShowsItsFirstImage)
{
    auto strip = plainBitmap("strip", 20, 80);
    auto* anim = new CAutoAnimation(CRect(0, 0, 20, 20), &listener, 1, strip);
    frame->addView(anim);
    // From a document: the plain steps then write an offset that is no number of
    // pixels at all.
    anim->setHeightOfOneImage(-1e300);
    anim->setAnimationTime(10);
    anim->startAnimation();
    platform().advance(10);
    // The unusable offset falls back to 0, and the bitmap is still drawn once.
    EXPECT_EQ(drawCalls(anim, {"drawBitmap"}),
              (std::vector<std::string>{"drawBitmap(strip@1,(0,0,20,20),(0,0),1,0)"}));
}

} // namespace
} // namespace LYRGUI::TestPlatform
