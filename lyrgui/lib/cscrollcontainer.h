#pragma once
// The inner container of a scroll view: it holds the content views and moves them
// when the scroll offset changes, follows the size of a single child, and can
// scroll while a drag moves near its edges.
#include "lyrgui/lib/cviewcontainer.h"
#include "lyrgui/lib/idroptarget.h"

namespace LYRGUI {

class CScrollContainer : public CViewContainer {
public:
    CScrollContainer(const CRect& size, const CRect& containerSize);
    CScrollContainer(const CScrollContainer& other);
    ~CScrollContainer() noexcept override;

    MessageResult notify(CBaseObject* sender, MessageId message) override;
    CBaseObject* clone() const override;
    bool isDirty() const override;
    SharedPointer<IDropTarget> getDropTarget() override;
    bool onAttached(CView* parent) override;

    // x is 0 or negative when scrolled right, y 0 or positive when scrolled down.
    // Rounded to whole pixels and clamped to the container size; the redraw flag is
    // not used.
    void setScrollOffset(CPoint offset, bool redraw = false);
    const CPoint& getScrollOffset() const { return offset; }
    // Clamps the current offset again.
    void setContainerSize(const CRect& containerSize);
    const CRect& getContainerSize() const { return containerSize; }
    void setAutoDragScroll(bool state) { autoDragScroll = state; }
    bool isInScrolling() const { return inScrolling; }

    // Wraps the container's own drop target, scrolling on every move near an edge.
    class DropTarget : public IDropTarget, public PlainReferenceCounted {
    public:
        DropTarget(CScrollContainer* container, const SharedPointer<IDropTarget>& wrapped);
        ~DropTarget() noexcept override;
        DragOperation onDragEnter(DragEventData data) override;
        DragOperation onDragMove(DragEventData data) override;
        void onDragLeave(DragEventData data) override;
        bool onDrop(DragEventData data) override;

    private:
        CScrollContainer* container;
        SharedPointer<IDropTarget> wrapped;
    };

private:
    void followSingleChild();

    CRect containerSize;
    CPoint offset;
    bool autoDragScroll{false};
    bool inScrolling{false};
};

// How far a point (in the container's parent coordinates) lies inside the 10-pixel
// bands along the container's edges; true when it does.
bool getAutoScrollOffset(const CScrollContainer& container, const CPoint& where, float& dx,
                         float& dy);
// Scrolls the container's scroll view by that depth.
void autoScrollForPoint(CScrollContainer& container, const CPoint& where);

} // namespace LYRGUI
