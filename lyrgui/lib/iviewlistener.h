#pragma once
// What a view tells those who watch it: its size, attachment, focus and deletion,
// every event before the view itself, and its mouse gestures.
#include <cstdint>

#include "lyrgui/lib/cbuttonstate.h"
#include "lyrgui/lib/cpoint.h"
#include "lyrgui/lib/crect.h"

namespace LYRGUI {

class CView;
struct Event;

// Answers of the older mouse handlers and of the view mouse listeners.
enum MouseEventResult : int32_t {
    kMouseEventNotImplemented = 0,
    kMouseEventHandled = 1,
    kMouseEventNotHandled = 2,
    // A mouse down that wants no further moves and ups of its gesture.
    kMouseDownEventHandledButNoMoreEvents = 3,
    // A mouse move that wants no further events of its gesture.
    kMouseMoveEventHandledButNoMoreEvents = 4,
};

class IViewListener {
public:
    virtual ~IViewListener() noexcept = default;
    virtual void onViewSizeChanged(CView* view, const CRect& oldSize) = 0;
    virtual void onViewAttached(CView* view) = 0;
    virtual void onViewRemoved(CView* view) = 0;
    virtual void onViewFocusLost(CView* view) = 0;
    virtual void onViewFocusGained(CView* view) = 0;
    virtual void onViewWillDelete(CView* view) = 0;
    virtual void onViewMouseEnabledChanged(CView* view, bool state) = 0;
};

class ViewListenerAdapter : public IViewListener {
public:
    void onViewSizeChanged(CView*, const CRect&) override {}
    void onViewAttached(CView*) override {}
    void onViewRemoved(CView*) override {}
    void onViewFocusLost(CView*) override {}
    void onViewFocusGained(CView*) override {}
    void onViewWillDelete(CView*) override {}
    void onViewMouseEnabledChanged(CView*, bool) override {}
};

class IViewEventListener {
public:
    virtual ~IViewEventListener() noexcept = default;
    virtual void onViewEvent(CView* view, Event& event) = 0;
};

class ViewEventListenerAdapter : public IViewEventListener {
public:
    void onViewEvent(CView*, Event&) override {}
};

class IViewMouseListener {
public:
    virtual ~IViewMouseListener() noexcept = default;
    virtual MouseEventResult onViewMouseDown(CView* view, CPoint pos, CButtonState buttons) = 0;
    virtual MouseEventResult onViewMouseUp(CView* view, CPoint pos, CButtonState buttons) = 0;
    virtual MouseEventResult onViewMouseMoved(CView* view, CPoint pos, CButtonState buttons) = 0;
    virtual MouseEventResult onViewMouseCancel(CView* view) = 0;
    virtual void onViewMouseEntered(CView* view) = 0;
    virtual void onViewMouseExited(CView* view) = 0;
    virtual void onViewMouseEnabledChanged(CView* view, bool state) = 0;
};

class ViewMouseListenerAdapter : public IViewMouseListener {
public:
    MouseEventResult onViewMouseDown(CView*, CPoint, CButtonState) override
    {
        return kMouseEventNotImplemented;
    }
    MouseEventResult onViewMouseUp(CView*, CPoint, CButtonState) override
    {
        return kMouseEventNotImplemented;
    }
    MouseEventResult onViewMouseMoved(CView*, CPoint, CButtonState) override
    {
        return kMouseEventNotImplemented;
    }
    MouseEventResult onViewMouseCancel(CView*) override { return kMouseEventNotImplemented; }
    void onViewMouseEntered(CView*) override {}
    void onViewMouseExited(CView*) override {}
    void onViewMouseEnabledChanged(CView*, bool) override {}
};

} // namespace LYRGUI
