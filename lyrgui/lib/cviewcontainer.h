#pragma once
// A view holding an ordered list of children: it owns them, hands its attachment
// to them, draws them clipped to what needs repainting, finds the child under a
// point, resizes children with itself, and routes events, focus and drags to them.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "lyrgui/lib/ccolor.h"
#include "lyrgui/lib/cview.h"
#include "lyrgui/lib/iviewcontainerlistener.h"

namespace LYRGUI {

// Point queries.
enum GetViewOptions : uint32_t {
    kGetViewNone = 0,
    kGetViewDeep = 1u << 0,
    kGetViewMouseEnabled = 1u << 1,
    kGetViewIncludeContainers = 1u << 2,
    kGetViewIncludeInvisible = 1u << 3,
};

class CViewContainer : public CView {
public:
    // Children leave from the front one by one when all go: a deque keeps that linear.
    using ViewList = std::deque<SharedPointer<CView>>;

    explicit CViewContainer(const CRect& size);
    // Copies the container's own settings and clones every child; see clone.
    CViewContainer(const CViewContainer& other);
    ~CViewContainer() noexcept override;

    void beforeDelete() override;
    MessageResult notify(CBaseObject* sender, MessageId message) override;
    CBaseObject* clone() const override;
    void draw(CDrawContext* context) override;
    void drawUpdateRect(CDrawContext* context, const CRect& updateRect) override;
    // Draws each rectangle (in parent coordinates) as drawUpdateRect would with the
    // context clipped to it, walking the children once for all of them.
    void drawUpdateRects(CDrawContext* context, const std::vector<CRect>& updateRects);
    bool isDirty() const override;
    void invalidateRect(const CRect& rect) override;
    void invalid() override;
    void onMouseDownEvent(MouseButtonEvent& event) override;
    void onMouseMoveEvent(MouseButtonEvent& event) override;
    void onMouseUpEvent(MouseButtonEvent& event) override;
    void onMouseCancelEvent(Event& event) override;
    void onMouseWheelEvent(MouseWheelEvent& event) override;
    void onZoomGestureEvent(ZoomGestureEvent& event) override;
    bool onWheel(const CPoint& where, CMouseWheelAxis axis, float distance,
                 const CButtonState& buttons) override;
    SharedPointer<IDropTarget> getDropTarget() override;
    void setViewRect(const CRect& rect, bool invalidate = true) override;
    void onParentSizeChanged() override;
    CPoint& frameToLocal(CPoint& point) const override;
    CPoint& localToFrame(CPoint& point) const override;
    bool sizeToContent() override;
    bool onRemoved(CView* parent) override;
    bool onAttached(CView* parent) override;
    const CViewContainer* asViewContainer() const override { return this; }
    CViewContainer* asViewContainer() override { return this; }

    // Before the given child, or on top (at the end) without one. Takes a reference.
    virtual bool addView(CView* view, CView* before = nullptr);
    // With release the caller also gives up the reference it handed to the container.
    virtual bool removeView(CView* view, bool release = true);
    virtual bool removeAll(bool release = true);
    virtual bool isChild(CView* view, bool deep) const;
    virtual bool hasChildren() const;
    virtual uint32_t getNbViews() const;
    virtual CView* getView(uint32_t index) const;
    // The point is in the container's parent coordinates.
    virtual CView* getViewAt(const CPoint& where, uint32_t options = kGetViewNone) const;
    virtual CViewContainer* getContainerAt(const CPoint& where,
                                           uint32_t options = kGetViewDeep) const;
    virtual bool getViewsAt(const CPoint& where, ViewList& views,
                            uint32_t options = kGetViewDeep) const;
    virtual bool changeViewZOrder(CView* view, uint32_t newIndex);
    virtual bool hitTestChildren(const CPoint& where, const Event& event) const;
    virtual void enableChildAutosizing(bool state);
    virtual void setBackgroundColor(const CColor& color);
    virtual CColor getBackgroundColor() const;
    virtual void setBackgroundOffset(const CPoint& offset);
    virtual CPoint getBackgroundOffset() const;
    // The rectangle is in local coordinates.
    virtual void drawBackgroundRect(CDrawContext* context, const CRect& rect);
    virtual void setBackgroundColorDrawStyle(int32_t style);
    virtual bool focusNextView(CView* oldFocus, bool reverse = false);
    virtual bool invalidateDirtyViews();
    // The part of a local rectangle that the ancestors leave visible.
    virtual CRect getVisiblePartOfRect(const CRect& rect) const;
    virtual bool isChildVisibleInRect(CView* child, const CRect& rect) const;

    const ViewList& getChildren() const;
    // The child's position in getChildren, or the number of children for a view that is
    // none; found without a walk of the list.
    std::size_t indexOfChild(const CView* view) const;
    bool isChild(CView* view) const { return isChild(view, false); }
    const AffineMatrix& getTransform() const;
    void setTransform(const AffineMatrix& matrix);
    int32_t getBackgroundColorDrawStyle() const;
    void registerViewContainerListener(IViewContainerListener* listener);
    void unregisterViewContainerListener(IViewContainerListener* listener);

    // The child of the current mouse gesture; a replaced one is told with a cancel.
    // Only a child is remembered, so the pointer never outlives the child.
    CView* getMouseDownView() const;
    void setMouseDownView(CView* view);
    // Forgets it without telling it.
    void clearMouseDownView();

    CRect getLastFocusRect() const;
    void setLastFocusRect(const CRect& rect);
    bool addViewWithArea(CView* view, const CRect& mouseableArea, bool mouseEnabled = true);

    // Routes wheel and zoom events to the children under the pointer.
    void dispatchToViewUnderMouse(PositionEvent& event);

    // A point in the parent's coordinates, in the children's.
    CPoint toLocal(const CPoint& where) const;

private:
    void drawParts(CDrawContext* context, const CRect* updateRects, size_t count, bool clippedToEach);

    struct Impl;
    std::unique_ptr<Impl> pImpl;
};

} // namespace LYRGUI
