#pragma once
// A container that shows one of several alternative views at a time, chosen by
// index, and may animate the change. A view-switch controller makes the view for an
// index.
//
// Ownership: the container holds one reference to its controller and releases it
// when it goes or gets another one (a controller that is not reference counted is
// never released). A copy of the container shares the controller and holds its own
// reference. The controller points back at one container, not owned; a container
// that goes takes that pointer with it, and the next container attached takes it up.
#include <cstdint>

#include "lyrgui/lib/cviewcontainer.h"

namespace LYRGUI {

class UIViewSwitchContainer;

class IViewSwitchController {
public:
    explicit IViewSwitchController(UIViewSwitchContainer* switchContainer)
        : switchContainer(switchContainer)
    {
    }
    virtual ~IViewSwitchController() noexcept = default;

    // A new view (one reference for the caller) or null.
    virtual CView* createViewForIndex(int32_t index) = 0;
    virtual void switchContainerAttached() = 0;
    virtual void switchContainerRemoved() = 0;

    UIViewSwitchContainer* getSwitchContainer() const { return switchContainer; }

protected:
    UIViewSwitchContainer* switchContainer;

private:
    friend class UIViewSwitchContainer;
};

class UIViewSwitchContainer : public CViewContainer {
public:
    enum AnimationStyle : int32_t {
        kFadeInOut = 0,
        kMoveInOut = 1,
        kPushInOut = 2,
    };
    enum TimingFunction : int32_t {
        kLinear = 0,
        kEasyIn = 1,
        kEasyOut = 2,
        kEasyInOut = 3,
        kEasy = 4,
    };
    static constexpr const char* kAnimationName = "UIViewSwitchContainer::setCurrentViewIndex";

    explicit UIViewSwitchContainer(const CRect& size);
    UIViewSwitchContainer(const UIViewSwitchContainer& other);
    ~UIViewSwitchContainer() noexcept override;

    CBaseObject* clone() const override;
    // Drops whatever children it had, then lets the controller choose.
    bool onAttached(CView* parent) override;
    bool onRemoved(CView* parent) override;

    // Takes over the caller's reference.
    void setController(IViewSwitchController* controller);
    IViewSwitchController* getController() const;

    void setCurrentViewIndex(int32_t index);
    int32_t getCurrentViewIndex() const;

    // Milliseconds; 0 switches at once.
    void setAnimationTime(uint32_t milliseconds);
    uint32_t getAnimationTime() const;
    void setAnimationStyle(int32_t style);
    int32_t getAnimationStyle() const;
    void setTimingFunction(int32_t function);
    int32_t getTimingFunction() const;

private:
    void releaseController();

    IViewSwitchController* controller{nullptr};
    int32_t currentViewIndex{-1};
    uint32_t animationTime{120};
    int32_t animationStyle{kFadeInOut};
    int32_t timingFunction{kLinear};
};

} // namespace LYRGUI
