/*
 * Shows a second view modally through the frame when the control is pressed, and takes it away
 * when that view reports a click. openSplash starts the session and records it in sessionOpen and
 * sessionID; the view's valueChanged comes back to onValueChanged, which calls the virtual
 * closeSplash. The plain kind ends the session there, while the animated kind keeps it open until
 * its closing fade calls finishClosing. A splash screen owns one reference to splashView, and
 * onRemoved ends a session still open when the control leaves.
 */
#include "lyrgui/lib/controls/csplashscreen.h"

#include "lyrgui/lib/animation/animations.h"
#include "lyrgui/lib/animation/timingfunctions.h"
#include "lyrgui/lib/cbitmap.h"
#include "lyrgui/lib/cdrawcontext.h"
#include "lyrgui/lib/cframe.h"

namespace LYRGUI {
namespace {

// A splash view that listens to the splash screen leaving must forget it.
void stopListening(CView* view, IControlListener* listener)
{
    // The splash view may be a plain CView without a listener, and a listener set by someone else
    // is left in place.
    if (auto* control = dynamic_cast<CControl*>(view); control && control->getListener() == listener)
        control->setListener(nullptr);
}

} // namespace

CDefaultSplashScreenView::CDefaultSplashScreenView(const CRect& size, IControlListener* listener,
                                                   int32_t tag, CBitmap* background,
                                                   const CPoint& offset)
    : CControl(size, listener, tag, background), offset(offset)
{
}

CDefaultSplashScreenView::~CDefaultSplashScreenView() noexcept = default;

void CDefaultSplashScreenView::draw(CDrawContext* context)
{
    if (CBitmap* bitmap = getDrawBackground())
        context->drawBitmap(bitmap, getViewRect(), offset, 1.f);
    setDirty(false);
}

MouseEventResult CDefaultSplashScreenView::onMouseDown(CPoint&, const CButtonState& buttons)
{
    if (!buttons.isLeftButton())
        return kMouseEventNotHandled;
    // The value itself is not changed; the call serves as the click signal that reaches
    // CSplashScreen::onValueChanged.
    valueChanged();
    return kMouseDownEventHandledButNoMoreEvents;
}

CSplashScreen::CSplashScreen(const CRect& size, IControlListener* listener, int32_t tag,
                             CBitmap* background, const CRect& toDisplay, const CPoint& offset)
    : CControl(size, listener, tag, background), splashArea(toDisplay), offset(offset)
{
    // The reference from new is kept in the raw pointer and given back in the destructor.
    splashView = new CDefaultSplashScreenView(toDisplay, this, 0, background, offset);
}

// The view's listener is not touched here. A click closes the splash only if the view reports to
// this object, so the creator has to set that up, as CAnimationSplashScreen does.
CSplashScreen::CSplashScreen(const CRect& size, IControlListener* listener, int32_t tag,
                             CView* view)
    : CControl(size, listener, tag, nullptr), splashView(view)
{
}

CSplashScreen::CSplashScreen(const CSplashScreen& other)
    : CControl(other), splashArea(other.splashArea), offset(other.offset)
{
    // Each splash screen releases its own view, so the copy needs a clone. sessionOpen and
    // sessionID keep their defaults: a session of the original stays with the original.
    if (other.splashView) {
        splashView = static_cast<CView*>(other.splashView->clone());
        // The copied view would report to the original.
        if (auto* control = dynamic_cast<CControl*>(splashView);
            control && control->getListener() == &other)
            control->setListener(this);
    }
}

CSplashScreen::~CSplashScreen() noexcept
{
    if (splashView) {
        // Another holder may keep the view alive after the release, and it must not report to a
        // destroyed listener.
        stopListening(splashView, this);
        splashView->release();
    }
}

// The plain splash screen is an invisible click area, so there is nothing to paint.
void CSplashScreen::draw(CDrawContext*) { setDirty(false); }

bool CSplashScreen::hitTestEvent(const CPoint& where, const Event& event)
{
    if (!CControl::hitTestEvent(where, event))
        return false;
    // Mouse events hit only while the left button alone is down. A move with no button held
    // misses, even inside the area; other event types hit wherever the base class says so.
    switch (event.type) {
    case EventType::MouseDown:
    case EventType::MouseMove:
    case EventType::MouseUp:
    case EventType::MouseEnter:
    case EventType::MouseExit:
        return static_cast<const PointerEvent&>(event).buttonState == MouseButton::Left;
    default: return true;
    }
}

void CSplashScreen::openSplash()
{
    // A press toggles: with a range of 0 to 1, a value of 0 becomes 1 and may open the splash,
    // while 1 becomes 0 and stops at the test below.
    CControl::setValue(getValue() != getMax() ? getMax() : getMin());
    CFrame* frame = getFrame();
    if (getValue() != getMax() || sessionOpen || !splashView || !frame)
        return;
    if (auto id = frame->beginModalViewSession(splashView)) {
        sessionOpen = true;
        sessionID = *id;
        // The frame releases one reference when the session ends.
        splashView->retain();
        // Called after the session is recorded, so a listener that closes the splash at once finds
        // it open.
        valueChanged();
    }
}

MouseEventResult CSplashScreen::onMouseDown(CPoint&, const CButtonState& buttons)
{
    if (!(buttons & CButtonState::kLeft))
        return kMouseEventNotHandled;
    openSplash();
    return kMouseDownEventHandledButNoMoreEvents;
}

void CSplashScreen::onValueChanged(CControl* control)
{
    // closeSplash is virtual and sets the value to the minimum first, so the listener hears the
    // closed value even while an animated splash is still fading.
    if (control && control == splashView) {
        closeSplash();
        valueChanged();
    }
}

void CSplashScreen::endSession()
{
    if (!sessionOpen)
        return;
    CFrame* frame = getFrame();
    // The session is marked closed before the frame is called, so a nested call from there returns
    // at the check above instead of ending it twice.
    sessionOpen = false;
    const uint32_t id = sessionID;
    sessionID = 0;
    if (frame)
        frame->endModalViewSession(id);
}

void CSplashScreen::closeSplash()
{
    CControl::setValue(getMin());
    if (getFrame() && sessionOpen) {
        // The view is invalidated while the session still has it in the frame, so its area is
        // repainted.
        splashView->invalid();
        endSession();
    }
}

bool CSplashScreen::onRemoved(CView* parent)
{
    // Runs before the base class handles the removal, because endSession needs getFrame() to reach
    // the session.
    if (sessionOpen) {
        CControl::setValue(getMin());
        endSession();
    }
    return CControl::onRemoved(parent);
}

CRect CSplashScreen::getSplashRect() const
{
    return splashView ? splashView->getViewRect() : getViewRect();
}

CBitmap* CSplashScreen::getSplashBitmap() const
{
    return splashView ? splashView->getBackground() : nullptr;
}

CAnimationSplashScreen::CAnimationSplashScreen(const CRect& size, int32_t tag, CBitmap* background,
                                               CBitmap* splashBitmap)
    : CSplashScreen(size, nullptr, tag,
                    new CDefaultSplashScreenView(CRect(), nullptr, 0, splashBitmap, CPoint())),
      alive(std::make_shared<CAnimationSplashScreen*>(this))
{
    // The base is not built yet when the view is created in the initializer list, so the view
    // starts without a listener and gets it here. The cast holds because that view is a
    // CDefaultSplashScreenView.
    static_cast<CControl*>(splashView)->setListener(this);
    setBackground(background);
}

// A running fade holds a share of the same cell, so clearing the cell's content reaches it, where
// dropping this share would not.
CAnimationSplashScreen::~CAnimationSplashScreen() noexcept { *alive = nullptr; }

void CAnimationSplashScreen::draw(CDrawContext* context)
{
    // Skips CSplashScreen::draw, which paints nothing; this kind has a visible background of its
    // own.
    CView::draw(context);
    setDirty(false);
}

MouseEventResult CAnimationSplashScreen::onMouseDown(CPoint&, const CButtonState& buttons)
{
    MouseEventResult result = kMouseEventNotHandled;
    if (buttons & CButtonState::kLeft) {
        openSplash();
        result = kMouseDownEventHandledButNoMoreEvents;
    }
    // openSplash may have toggled the value to the minimum, and then there is no view to fade in.
    if (splashView && getValue() == getMax())
        createAnimation(animationIndex, animationTime, splashView, false);
    return result;
}

bool CAnimationSplashScreen::createAnimation(uint32_t index, uint32_t time, CView* view,
                                             bool closing)
{
    // Index 0 is the one animation there is. False tells closeSplash that no fade will finish the
    // job, so it has to end the session itself.
    if (!isAttached() || index != 0 || !view)
        return false;
    if (!closing) {
        // Presses on this control are blocked from the opening until finishClosing, the direct
        // close or onRemoved enables them again.
        setMouseEnabled(false);
        view->setAlpha(0.f);
        view->addAnimation(kAnimationName, new Animation::AlphaValueAnimation(1.f, false),
                           new Animation::PowerTimingFunction(time, 2.f), nullptr, false);
        return true;
    }
    // A second click during the fade would start closing again.
    view->setMouseEnabled(false);
    view->addAnimation(
        kAnimationName, new Animation::AlphaValueAnimation(0.f, false),
        new Animation::PowerTimingFunction(time, 2.f),
        [guard = alive](CView*, const char*, Animation::IAnimationTarget*) {
            if (CAnimationSplashScreen* self = *guard)
                self->finishClosing();
        },
        false);
    return true;
}

void CAnimationSplashScreen::finishClosing()
{
    // Ending the session can lead to the last reference being dropped; this one keeps the object
    // whole for the final call.
    SharedPointer<CAnimationSplashScreen> hold(this);
    if (splashView) {
        splashView->invalid();
        // Undoes the block set for the closing fade, so the view can be clicked when it is shown
        // again.
        splashView->setMouseEnabled(true);
    }
    if (sessionOpen && getFrame())
        endSession();
    setMouseEnabled(true);
}

void CAnimationSplashScreen::closeSplash()
{
    CControl::setValue(getMin());
    CFrame* frame = getFrame();
    // If the frame's modal view is another one or none, only the value is reset.
    if (!frame || frame->getModalView() != splashView)
        return;
    // Once the fade has started, the session stays open until finishClosing ends it.
    if (createAnimation(animationIndex, animationTime, splashView, true))
        return;
    splashView->invalid();
    endSession();
    setMouseEnabled(true);
}

bool CAnimationSplashScreen::onRemoved(CView* parent)
{
    // A fade still running must not finish a splash screen that has left.
    *alive = nullptr;
    // The old cell stays null for fades already started, while the fresh one lets a splash screen
    // that is attached again finish its next fade.
    alive = std::make_shared<CAnimationSplashScreen*>(this);
    if (splashView)
        splashView->setMouseEnabled(true);
    const bool result = CSplashScreen::onRemoved(parent);
    setMouseEnabled(true);
    return result;
}

void CAnimationSplashScreen::setSplashBitmap(CBitmap* bitmap)
{
    if (splashView)
        splashView->setBackground(bitmap);
}

void CAnimationSplashScreen::setSplashRect(const CRect& rect)
{
    if (!splashView)
        return;
    splashView->setViewRect(rect, true);
    // The clickable area is set together with the view rectangle, so that clicks land where the
    // picture is drawn.
    splashView->setMouseableArea(rect);
}

bool CAnimationSplashScreen::sizeToContent()
{
    if (splashView) {
        if (CBitmap* bitmap = splashView->getBackground()) {
            CRect r = splashView->getViewRect();
            r.right = r.left + bitmap->getWidth();
            r.bottom = r.top + bitmap->getHeight();
            if (CFrame* frame = getFrame()) {
                // Centres the picture in the frame: 200 by 100 at the origin in a frame of 800 by
                // 600 moves by 300 and 250. Without a frame the top left corner stays where it
                // was.
                const CPoint frameCenter = frame->getViewRect().getCenter();
                const CPoint center = r.getCenter();
                r.offset(frameCenter.x - center.x, frameCenter.y - center.y);
            }
            splashView->setViewRect(r, true);
            splashView->setMouseableArea(r);
        }
    }
    // The control itself takes its own background's size and keeps its top left corner; without a
    // bitmap its size is unchanged.
    if (CBitmap* own = getBackground()) {
        CRect r = getViewRect();
        r.right = r.left + own->getWidth();
        r.bottom = r.top + own->getHeight();
        setViewRect(r, true);
        setMouseableArea(r);
    }
    return true;
}

} // namespace LYRGUI
