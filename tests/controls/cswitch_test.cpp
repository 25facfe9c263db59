#include "lyrgui/lib/controls/crockerswitch.h"
#include "lyrgui/lib/controls/cswitch.h"

#include "tests/controls/controltestsupport.h"

namespace LYRGUI::TestPlatform {
namespace {

class SwitchTest : public ControlTest {
protected:
    template <class T>
    T* add(T* view)
    {
        frame->addView(view);
        log.clear();
        return view;
    }
    KeyboardEvent repeatKey(CView* view, VirtualKey virt)
    {
        auto event = makeKeyEvent(EventType::KeyDown, virt);
        event.isRepeat = true;
        view->onKeyboardEvent(event);
        return event;
    }
};

TEST_F(SwitchTest, zonesOfAVerticalSwitchMapToEvenlySpacedValues)
{
    auto strip = plainBitmap("strip", 30, 500);
    auto* sw = add(new CVerticalSwitch(CRect(0, 0, 30, 100), &listener, 2, strip));
    EXPECT_EQ(sw->getNumSubPixmaps(), 5);
    EXPECT_EQ(sw->calculateStep(), 20.);
    struct Case {
        double y;
        float value;
        const char* offset;
    };
    for (const Case& c : {Case{5, 0.f, "(0,0)"}, Case{45, 0.5f, "(0,200)"}, Case{99, 1.f, "(0,400)"},
                          Case{-30, 0.f, "(0,0)"}, Case{300, 1.f, "(0,400)"}}) {
        down(sw, 10, c.y);
        up(sw, 10, c.y);
        EXPECT_EQ(sw->getValue(), c.value) << c.y;
        EXPECT_EQ(drawCalls(sw, {"drawBitmap"}),
                  (std::vector<std::string>{std::string("drawBitmap(strip@1,(0,0,30,100),") +
                                            c.offset + ",1,0)"}));
    }
    sw->setInverseBitmap(true);
    down(sw, 10, 5);
    up(sw, 10, 5);
    EXPECT_EQ(sw->getValue(), 1.f) << "the first zone is the maximum when inverse";
    EXPECT_EQ(count("listener.begin"), 6);
    EXPECT_EQ(count("listener.end"), 6);
}

TEST_F(SwitchTest, arrowsStepOneSubImageAndStopAtTheEnds)
{
    auto strip = plainBitmap("strip", 150, 30);
    auto* sw = add(new CHorizontalSwitch(CRect(0, 0, 30, 30), &listener, 2, strip));
    EXPECT_EQ(sw->getNumSubPixmaps(), 5);
    sw->setValue(0.5f);
    EXPECT_TRUE(key(sw, VirtualKey::Left).isConsumed());
    EXPECT_EQ(sw->getValue(), 0.25f);
    EXPECT_EQ(roundNumbers(log), (Log{"listener.begin", "editor.begin(2)", "listener.value(0.25)",
                                      "editor.end(2)", "listener.end"}));
    sw->setValue(1.f);
    EXPECT_FALSE(key(sw, VirtualKey::Right).isConsumed()) << "at the last index";
    EXPECT_FALSE(key(sw, VirtualKey::Up).isConsumed());
    EXPECT_FALSE(key(sw, VirtualKey::Left, EventType::KeyDown, ModifierKey::Shift).isConsumed());
    sw->setValue(0.f);
    EXPECT_FALSE(key(sw, VirtualKey::Left).isConsumed());
}

TEST_F(SwitchTest, fewerThanTwoSubImagesOrNoneGiveTheMinimum)
{
    auto single = plainBitmap("single", 30, 30);
    auto* one = add(new CHorizontalSwitch(CRect(0, 0, 30, 30), &listener, 2, single));
    auto* none = add(new CVerticalSwitch(CRect(0, 40, 30, 40), &listener, 3, single));
    auto* bare = add(new CVerticalSwitch(CRect(0, 50, 30, 80), &listener, 4, 0, 0., 0, nullptr));
    for (CSwitchBase* sw : {static_cast<CSwitchBase*>(one), static_cast<CSwitchBase*>(none),
                            static_cast<CSwitchBase*>(bare)}) {
        down(sw, 20, sw->getViewRect().top + 20);
        up(sw, 20, sw->getViewRect().top + 20);
        EXPECT_EQ(sw->getValue(), 0.f);
        key(sw, VirtualKey::Right);
        key(sw, VirtualKey::Down);
        drawCalls(sw);
    }
    EXPECT_EQ(none->getNumSubPixmaps(), 0);
}

TEST_F(SwitchTest, aMultiFrameSwitchPicksItsFrame)
{
    auto frames = frameBitmap("frames", 30, 20, 4);
    auto* sw = add(new CHorizontalSwitch(CRect(0, 0, 30, 20), &listener, 2, frames));
    EXPECT_EQ(sw->calculateStep(), 7.5);
    down(sw, 16, 10);
    up(sw, 16, 10);
    EXPECT_FLOAT_EQ(sw->getValue(), 2.f / 3.f);
    EXPECT_EQ(drawCalls(sw, {"drawBitmap"}),
              (std::vector<std::string>{"drawBitmap(frames@1,(0,0,30,20),(0,40),1,0)"}));
}

class RockerTest : public SwitchTest {
protected:
    CRockerSwitch* addRocker(int32_t style = CRockerSwitch::kHorizontal)
    {
        return add(new CRockerSwitch(CRect(0, 0, 40, 20), &listener, 8, nullptr, style));
    }
};

TEST_F(RockerTest, aPressHoldsAnEndAndTheReleaseSpringsBackUnannounced)
{
    auto* rocker = addRocker();
    EXPECT_EQ(rocker->getValue(), 0.f);
    down(rocker, 5, 10);
    EXPECT_EQ(rocker->getValue(), -1.f);
    move(rocker, 35, 10);
    EXPECT_EQ(rocker->getValue(), 1.f);
    move(rocker, 35, 40);
    EXPECT_EQ(rocker->getValue(), 0.f) << "outside the view: the value at the press";
    move(rocker, 35, 10);
    up(rocker, 35, 10);
    EXPECT_EQ(rocker->getValue(), 0.f);
    EXPECT_EQ(log, (Log{"listener.begin", "editor.begin(8)", "listener.value(-1)", "listener.value(1)",
                        "listener.value(0)", "listener.value(1)", "editor.end(8)", "listener.end"}));
}

TEST_F(RockerTest, aWheelNotchHoldsAnEndUntil200msPass)
{
    auto* rocker = addRocker();
    wheelAt(rocker, 0., 1.);
    EXPECT_EQ(rocker->getValue(), -1.f);
    platform().advance(150);
    wheelAt(rocker, 0., 1.);
    platform().advance(199);
    EXPECT_EQ(rocker->getValue(), -1.f);
    EXPECT_TRUE(rocker->isEditing());
    platform().advance(1);
    EXPECT_EQ(rocker->getValue(), 0.f);
    EXPECT_FALSE(rocker->isEditing());
    EXPECT_FALSE(rocker->isSpringPending());
    EXPECT_EQ(log, (Log{"listener.begin", "editor.begin(8)", "listener.value(-1)", "listener.value(0)",
                        "editor.end(8)", "listener.end"}));
    EXPECT_FALSE(wheelAt(rocker, 1., 0.).isConsumed());
}

TEST_F(RockerTest, aListenerMayRemoveTheRockerAsItSpringsBack)
{
    auto* rocker = addRocker();
    wheelAt(rocker, 0., 1.);
    listener.onValue = [&](CControl* control) { frame->removeView(control); };
    platform().advance(200);
    EXPECT_EQ(frame->getNbViews(), 0u);
    EXPECT_EQ(count("listener.end"), 1);
    EXPECT_EQ(platform().runningTimerCount(), 0);
}

TEST_F(RockerTest, theSpringClosesOnlyALevelItOpened)
{
    auto* rocker = addRocker();
    down(rocker, 5, 10);
    wheelAt(rocker, 0., -1.);
    platform().advance(300);
    EXPECT_TRUE(rocker->isEditing()) << "the press's level stays open";
    up(rocker, 5, 10);
    EXPECT_FALSE(rocker->isEditing());
    EXPECT_EQ(count("listener.begin"), 1);
    EXPECT_EQ(count("listener.end"), 1);
}

TEST_F(RockerTest, aHeldKeyWithRepeatsIsOneBracket)
{
    auto* rocker = addRocker(CRockerSwitch::kVertical);
    EXPECT_TRUE(key(rocker, VirtualKey::Down).isConsumed());
    EXPECT_EQ(rocker->getValue(), 1.f);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(repeatKey(rocker, VirtualKey::Down).isConsumed());
    EXPECT_TRUE(key(rocker, VirtualKey::Down, EventType::KeyUp).isConsumed());
    EXPECT_EQ(rocker->getValue(), 0.f);
    EXPECT_FALSE(rocker->isEditing());
    EXPECT_EQ(count("listener.begin"), 1);
    EXPECT_EQ(count("listener.end"), 1);
    EXPECT_FALSE(key(rocker, VirtualKey::Left).isConsumed()) << "not a key of its style";
}

TEST_F(RockerTest, losingTheFocusOrTheFrameWithAKeyHeldClosesItsLevel)
{
    auto* rocker = addRocker();
    frame->setFocusView(rocker);
    key(rocker, VirtualKey::Left);
    frame->setFocusView(nullptr);
    EXPECT_FALSE(rocker->isEditing());
    EXPECT_EQ(rocker->getValue(), 0.f);
    EXPECT_EQ(count("editor.end(8)"), 1);

    log.clear();
    key(rocker, VirtualKey::Right);
    wheelAt(rocker, 0., 1.);
    frame->removeView(rocker, false);
    EXPECT_EQ(count("editor.end(8)"), 1);
    EXPECT_EQ(count("listener.end"), 1);
    EXPECT_EQ(platform().runningTimerCount(), 0);
    EXPECT_EQ(rocker->getValue(), 0.f) << "back at rest, as its listeners hear";
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(Log(log.end() - 3, log.end()),
              (Log{"listener.value(0)", "editor.end(8)", "listener.end"}));

    // A held mouse button springs back unannounced, as its release does.
    frame->addView(rocker);
    down(rocker, 5, 10);
    log.clear();
    frame->removeView(rocker, false);
    EXPECT_EQ(rocker->getValue(), 0.f);
    EXPECT_EQ(log, (Log{"editor.end(8)", "listener.end"}));
    rocker->release();
}

TEST_F(RockerTest, aPlainBitmapShowsTheImageOfEachPosition)
{
    auto strip = plainBitmap("rocker", 40, 60);
    auto* rocker = add(new CRockerSwitch(CRect(0, 0, 40, 20), &listener, 8, strip, CPoint(0, 0)));
    for (const auto& [value, offset] : {std::pair{-1.f, "(0,0)"}, std::pair{0.f, "(0,20)"},
                                        std::pair{1.f, "(0,40)"}}) {
        rocker->setValue(value);
        EXPECT_EQ(drawCalls(rocker, {"drawBitmap"}),
                  (std::vector<std::string>{std::string("drawBitmap(rocker@1,(0,0,40,20),") + offset +
                                            ",1,0)"}));
    }
}

} // namespace
} // namespace LYRGUI::TestPlatform
