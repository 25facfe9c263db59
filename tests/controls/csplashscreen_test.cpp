#include "lyrgui/lib/controls/csplashscreen.h"

#include "tests/controls/controltestsupport.h"

namespace LYRGUI::TestPlatform {
namespace {

class SplashScreenTest : public ControlTest {
protected:
    void clickAt(const CPoint& where, uint32_t buttons = MouseButton::Left)
    {
        auto downEvent = makeMouseEvent(EventType::MouseDown, where, buttons);
        send(downEvent);
        auto upEvent = makeMouseEvent(EventType::MouseUp, where, buttons);
        send(upEvent);
    }
};

TEST_F(SplashScreenTest, aClickShowsTheSplashViewModallyAndAClickOnItClosesIt)
{
    auto bitmap = plainBitmap("splash", 100, 50);
    auto* splash = new CSplashScreen(CRect(0, 0, 20, 20), &listener, 6, bitmap,
                                     CRect(50, 50, 150, 100), CPoint(3, 4));
    frame->addView(splash);
    EXPECT_EQ(splash->getSplashRect(), CRect(50, 50, 150, 100));
    EXPECT_EQ(splash->getSplashBitmap(), bitmap.get());
    EXPECT_TRUE(drawCalls(splash).empty()) << "an invisible click area";
    EXPECT_EQ(down(splash, 5, 5, CButtonState::kRight), kMouseEventNotHandled);
    EXPECT_EQ(splash->getValue(), 0.f);

    clickAt(CPoint(5, 5));
    EXPECT_EQ(splash->getValue(), 1.f);
    EXPECT_EQ(frame->getModalView(), splash->getSplashView());
    const auto calls = drawCalls(splash->getSplashView(), {"drawBitmap"});
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NE(calls[0].find(fmt(CPoint(3, 4))), std::string::npos);
    clickAt(CPoint(60, 60));
    EXPECT_EQ(splash->getValue(), 0.f);
    EXPECT_EQ(frame->getModalView(), nullptr);
    EXPECT_FALSE(splash->getSplashView()->isAttached());
    EXPECT_EQ(splash->getSplashView()->getReferenceCount(), 1);
    EXPECT_EQ(log, (Log{"listener.value(1)", "listener.value(0)"}));

    auto event = makeMouseEvent(EventType::MouseDown, CPoint(5, 5), MouseButton::Right);
    EXPECT_FALSE(splash->hitTestEvent(CPoint(5, 5), event));
}

TEST_F(SplashScreenTest, aRefusedSessionSendsNothing)
{
    auto* view = new CDefaultSplashScreenView(CRect(50, 50, 60, 60), nullptr, 0, nullptr);
    auto* splash = new CSplashScreen(CRect(0, 0, 20, 20), &listener, 6, view);
    static_cast<CControl*>(view)->setListener(splash);
    frame->addView(splash);
    view->retain();
    frame->addView(view);
    EXPECT_EQ(down(splash, 5, 5), kMouseDownEventHandledButNoMoreEvents);
    EXPECT_EQ(splash->getValue(), 1.f);
    EXPECT_FALSE(splash->isSessionOpen());
    EXPECT_TRUE(log.empty());
    down(splash, 5, 5);
    EXPECT_EQ(splash->getValue(), 0.f) << "the next click toggles back";
    frame->removeView(view);
}

TEST_F(SplashScreenTest, removalWhileShownEndsTheSessionAndTheListening)
{
    auto bitmap = plainBitmap("splash", 100, 50);
    auto* splash = new CSplashScreen(CRect(0, 0, 20, 20), &listener, 6, bitmap,
                                     CRect(50, 50, 150, 100));
    frame->addView(splash);
    clickAt(CPoint(5, 5));
    SharedPointer<CView> splashView(splash->getSplashView());
    frame->removeView(splash);
    EXPECT_EQ(frame->getModalView(), nullptr);
    EXPECT_FALSE(splashView->isAttached());
    EXPECT_EQ(splashView->getReferenceCount(), 1) << "only the test holds it";
    clickAt(CPoint(60, 60));
    EXPECT_EQ(static_cast<CControl*>(splashView.get())->getListener(), nullptr);
    static_cast<CControl*>(splashView.get())->valueChanged();
}

TEST_F(SplashScreenTest, theAnimatedKindFadesInAndOut)
{
    auto background = plainBitmap("button", 30, 10);
    auto bitmap = plainBitmap("splash", 100, 50);
    auto* splash = new CAnimationSplashScreen(CRect(0, 0, 20, 20), 2, background, bitmap);
    splash->setListener(&listener);
    frame->addView(splash);
    EXPECT_TRUE(splash->sizeToContent());
    EXPECT_EQ(splash->getSplashRect(), CRect(50, 75, 150, 125));
    EXPECT_EQ(splash->getViewRect(), CRect(0, 0, 30, 10));
    CView* view = splash->getSplashView();

    clickAt(CPoint(5, 5));
    EXPECT_FALSE(splash->getMouseEnabled());
    EXPECT_EQ(view->getAlpha(), 0.f);
    // Measured from the first animation tick.
    platform().advance(266);
    EXPECT_NEAR(view->getAlpha(), 0.25f, 0.02f);
    platform().advance(300);
    EXPECT_EQ(view->getAlpha(), 1.f);
    EXPECT_FALSE(splash->getMouseEnabled()) << "only the close gives the mouse back";

    clickAt(CPoint(100, 100));
    EXPECT_EQ(splash->getValue(), 0.f);
    EXPECT_FALSE(view->getMouseEnabled());
    EXPECT_EQ(frame->getModalView(), view) << "still fading out";
    platform().advance(600);
    EXPECT_EQ(view->getAlpha(), 0.f);
    EXPECT_EQ(frame->getModalView(), nullptr);
    EXPECT_TRUE(splash->getMouseEnabled());
    EXPECT_TRUE(view->getMouseEnabled());
    EXPECT_EQ(log, (Log{"listener.value(1)", "listener.value(0)"}));

    // A click during the fade-in starts the fade-out at once.
    clickAt(CPoint(5, 5));
    platform().advance(100);
    const float reached = view->getAlpha();
    ASSERT_GT(reached, 0.f);
    clickAt(CPoint(100, 100));
    EXPECT_EQ(view->getAlpha(), reached) << "the fade-in ended without its end alpha";
    platform().advance(100);
    EXPECT_LT(view->getAlpha(), reached);
    platform().advance(600);
    EXPECT_EQ(frame->getModalView(), nullptr);
}

TEST_F(SplashScreenTest, anAnimatedSplashRemovedMidFadeIsNotCalledBack)
{
    auto bitmap = plainBitmap("splash", 100, 50);
    auto* splash = new CAnimationSplashScreen(CRect(0, 0, 20, 20), 2, nullptr, bitmap);
    frame->addView(splash);
    splash->setSplashRect(CRect(50, 50, 150, 100));
    clickAt(CPoint(5, 5));
    platform().advance(600);
    clickAt(CPoint(100, 70));
    platform().advance(100);
    frame->removeView(splash);
    EXPECT_EQ(frame->getModalView(), nullptr);
    platform().advance(600);
    clickAt(CPoint(100, 70));
}

TEST_F(SplashScreenTest, anotherAnimationIndexOpensAndClosesAtOnce)
{
    auto bitmap = plainBitmap("splash", 100, 50);
    auto* splash = new CAnimationSplashScreen(CRect(0, 0, 20, 20), 2, nullptr, bitmap);
    splash->setAnimationIndex(1);
    frame->addView(splash);
    splash->setSplashRect(CRect(50, 50, 150, 100));
    clickAt(CPoint(5, 5));
    EXPECT_EQ(frame->getModalView(), splash->getSplashView());
    EXPECT_EQ(splash->getSplashView()->getAlpha(), 1.f);
    clickAt(CPoint(100, 70));
    EXPECT_EQ(frame->getModalView(), nullptr);
    EXPECT_TRUE(splash->getMouseEnabled());
    auto copy = SharedPointer<CBaseObject>::adopt(splash->clone());
    auto* plain = dynamic_cast<CSplashScreen*>(copy.get());
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(dynamic_cast<CAnimationSplashScreen*>(plain), nullptr);
    EXPECT_EQ(static_cast<CControl*>(plain->getSplashView())->getListener(), plain);
}

} // namespace
} // namespace LYRGUI::TestPlatform
