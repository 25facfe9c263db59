#include "lyrgui/uidescription/uiviewswitchcontainer.h"

#include "lyrgui/lib/animation/animations.h"
#include "lyrgui/lib/animation/timingfunctions.h"
#include "lyrgui/lib/ireference.h"

namespace LYRGUI {

namespace {

void retainController(IViewSwitchController* controller)
{
    if (auto* counted = dynamic_cast<IReference*>(controller))
        counted->retain();
}

Animation::ITimingFunction* makeTimingFunction(int32_t function, uint32_t length)
{
    using Animation::CubicBezierTimingFunction;
    switch (function) {
    case UIViewSwitchContainer::kEasyIn:
        return new CubicBezierTimingFunction(CubicBezierTimingFunction::easeIn(length));
    case UIViewSwitchContainer::kEasyOut:
        return new CubicBezierTimingFunction(CubicBezierTimingFunction::easeOut(length));
    case UIViewSwitchContainer::kEasyInOut:
        return new CubicBezierTimingFunction(CubicBezierTimingFunction::easeInOut(length));
    case UIViewSwitchContainer::kEasy:
        return new CubicBezierTimingFunction(CubicBezierTimingFunction::ease(length));
    default:
        return new Animation::LinearTimingFunction(length);
    }
}

} // namespace

UIViewSwitchContainer::UIViewSwitchContainer(const CRect& size) : CViewContainer(size) {}

UIViewSwitchContainer::UIViewSwitchContainer(const UIViewSwitchContainer& other)
    : CViewContainer(other), controller(other.controller), currentViewIndex(other.currentViewIndex),
      animationTime(other.animationTime), animationStyle(other.animationStyle),
      timingFunction(other.timingFunction)
{
    retainController(controller);
}

UIViewSwitchContainer::~UIViewSwitchContainer() noexcept { releaseController(); }

CBaseObject* UIViewSwitchContainer::clone() const { return new UIViewSwitchContainer(*this); }

void UIViewSwitchContainer::releaseController()
{
    IViewSwitchController* old = controller;
    controller = nullptr;
    if (!old)
        return;
    // A copy may still share it: it must not keep pointing here.
    if (old->switchContainer == this)
        old->switchContainer = nullptr;
    if (auto* counted = dynamic_cast<IReference*>(old))
        counted->release();
}

void UIViewSwitchContainer::setController(IViewSwitchController* newController)
{
    if (newController == controller)
        return;
    releaseController();
    controller = newController;
}

IViewSwitchController* UIViewSwitchContainer::getController() const { return controller; }

int32_t UIViewSwitchContainer::getCurrentViewIndex() const { return currentViewIndex; }

void UIViewSwitchContainer::setAnimationTime(uint32_t milliseconds) { animationTime = milliseconds; }
uint32_t UIViewSwitchContainer::getAnimationTime() const { return animationTime; }
void UIViewSwitchContainer::setAnimationStyle(int32_t style) { animationStyle = style; }
int32_t UIViewSwitchContainer::getAnimationStyle() const { return animationStyle; }
void UIViewSwitchContainer::setTimingFunction(int32_t function) { timingFunction = function; }
int32_t UIViewSwitchContainer::getTimingFunction() const { return timingFunction; }

void UIViewSwitchContainer::setCurrentViewIndex(int32_t index)
{
    if (!controller || index == currentViewIndex)
        return;
    CView* view = controller->createViewForIndex(index);
    if (!view)
        return;
    if (view->getAutosizeFlags() & CView::kAutosizeAll) {
        const CRect rect(0, 0, getViewRect().getWidth(), getViewRect().getHeight());
        view->setViewRect(rect, true);
        view->setMouseableArea(rect);
    }
    bool animated = false;
    if (isAttached() && animationTime != 0) {
        removeAnimation(kAnimationName);
        using Exchange = Animation::ExchangeViewAnimation;
        CView* shown = getNbViews() > 0 ? getView(0) : nullptr;
        const bool forward = index > currentViewIndex;
        Exchange::AnimationStyle style = Exchange::kAlphaValueFade;
        bool known = true;
        switch (animationStyle) {
        case kFadeInOut:
            style = Exchange::kAlphaValueFade;
            break;
        case kMoveInOut:
            style = forward ? Exchange::kPushInFromRight : Exchange::kPushInFromLeft;
            break;
        case kPushInOut:
            style = forward ? Exchange::kPushInOutFromRight : Exchange::kPushInOutFromLeft;
            break;
        default:
            known = false;
            break;
        }
        if (shown && known) {
            // The animation adds the new view now, handing the container our reference,
            // and removes the old one at its end.
            addAnimation(kAnimationName, new Exchange(shown, view, style),
                         makeTimingFunction(timingFunction, animationTime), Animation::DoneFunction{});
            animated = true;
        }
    }
    if (!animated) {
        removeAll();
        if (!addView(view))
            view->release();
    }
    currentViewIndex = index;
    invalid();
}

bool UIViewSwitchContainer::onAttached(CView* parent)
{
    const bool attached = CViewContainer::onAttached(parent);
    removeAll();
    // Nothing is shown any more, so whatever index comes next must build its view.
    currentViewIndex = -1;
    if (attached && controller) {
        // A copy whose original went, or is not attached, takes the shared controller up.
        if (!controller->switchContainer || !controller->switchContainer->isAttached())
            controller->switchContainer = this;
        if (controller->switchContainer == this)
            controller->switchContainerAttached();
    }
    return attached;
}

bool UIViewSwitchContainer::onRemoved(CView* parent)
{
    if (!isAttached())
        return false;
    removeAnimation(kAnimationName);
    const bool removed = CViewContainer::onRemoved(parent);
    if (removed && controller && controller->switchContainer == this)
        controller->switchContainerRemoved();
    removeAll();
    // Attached again it starts empty and must show its page anew.
    currentViewIndex = -1;
    return removed;
}

} // namespace LYRGUI
