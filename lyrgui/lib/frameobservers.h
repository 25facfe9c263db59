#pragma once
// The observers a frame tells of pointer, keyboard, scale, focus and view-tree
// changes.
#include "lyrgui/lib/events.h"

namespace LYRGUI {

class CFrame;
class CView;

class IMouseObserver {
public:
    virtual ~IMouseObserver() noexcept = default;
    virtual void onMouseEntered(CView* view, CFrame* frame) = 0;
    virtual void onMouseExited(CView* view, CFrame* frame) = 0;
    // Sees every mouse down, move and up first; may consume it.
    virtual void onMouseEvent(MouseButtonEvent& event, CFrame* frame) = 0;
};

class IKeyboardHook {
public:
    virtual ~IKeyboardHook() noexcept = default;
    // Sees every key event first; may consume it.
    virtual void onKeyboardEvent(KeyboardEvent& event, CFrame* frame) = 0;
};

class IScaleFactorChangedListener {
public:
    virtual ~IScaleFactorChangedListener() noexcept = default;
    virtual void onScaleFactorChanged(CFrame* frame, double newScaleFactor) = 0;
};

class IFocusViewObserver {
public:
    virtual ~IFocusViewObserver() noexcept = default;
    virtual void onFocusViewChanged(CFrame* frame, CView* newFocusView, CView* oldFocusView) = 0;
};

class IViewTreeObserver {
public:
    virtual ~IViewTreeObserver() noexcept = default;
    virtual void onViewAdded(CFrame* frame, CView* view) = 0;
    virtual void onViewRemoved(CFrame* frame, CView* view) = 0;
};

} // namespace LYRGUI
