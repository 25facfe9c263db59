#pragma once
// Children side by side (horizontal) or stacked (vertical) with a draggable
// separator between each pair of neighbours. Dragging moves the boundary within the
// limits a controller gives; resizing spreads the change by one of four methods;
// the controller can store the views' sizes and restore them.
#include <cstdint>

#include "lyrgui/lib/cviewcontainer.h"

namespace LYRGUI {

class CSplitView;
class IController;

class ISplitViewSeparatorDrawer {
public:
    enum Flags : uint32_t {
        kMouseOver = 1u << 0,
        kMouseDown = 1u << 1,
    };
    virtual ~ISplitViewSeparatorDrawer() noexcept = default;
    virtual void drawSeparator(CDrawContext* context, const CRect& size, int32_t flags,
                               int32_t index, CSplitView* splitView) = 0;
};

class ISplitViewController {
public:
    virtual ~ISplitViewController() noexcept = default;
    // A negative minimum or maximum means no limit; both start at -1.
    virtual bool getSubViewSizeConstraint(int32_t index, double& minSize, double& maxSize,
                                          CSplitView* splitView) = 0;
    virtual ISplitViewSeparatorDrawer* getSeparatorDrawer(CSplitView* splitView) = 0;
    virtual bool storeSubViewSize(int32_t index, const double& size, CSplitView* splitView) = 0;
    virtual bool restoreSubViewSize(int32_t index, double& size, CSplitView* splitView) = 0;
};

class CSplitView : public CViewContainer {
public:
    enum Style : int32_t {
        kHorizontal = 0,
        kVertical = 1,
    };
    enum ResizeMethod : int32_t {
        kResizeFirstView = 0,
        kResizeSecondView = 1,
        kResizeLastView = 2,
        kResizeAllViews = 3,
    };
    // The controllers a view may carry are classes of the UI description, above this
    // library: it installs how one is seen as a split-view controller. Null until then.
    using ControllerQuery = ISplitViewController* (*)(IController* controller);
    static ControllerQuery setControllerQuery(ControllerQuery query);

    CSplitView(const CRect& size, int32_t style = kHorizontal, double separatorWidth = 10.,
               ISplitViewSeparatorDrawer* separatorDrawer = nullptr);
    ~CSplitView() noexcept override;

    // Resizes the children by the resize method, then applies the limits again.
    void setViewRect(const CRect& rect, bool invalidate = true) override;
    bool sizeToContent() override { return false; }
    bool onRemoved(CView* parent) override;
    bool onAttached(CView* parent) override;
    // Always appends, with a separator before every view but the first.
    bool addView(CView* view, CView* before = nullptr) override;
    // Takes the separator next to the view along.
    bool removeView(CView* view, bool release = true) override;

    // A plain store: the children are not laid out again.
    virtual void setStyle(int32_t style);
    virtual void setResizeMethod(int32_t method);
    virtual void setSeparatorWidth(double width);

    int32_t getStyle() const { return style; }
    int32_t getResizeMethod() const { return resizeMethod; }
    double getSeparatorWidth() const { return separatorWidth; }
    bool addViewToSeparator(int32_t separatorIndex, CView* view);
    // True when the separator moved.
    bool requestNewSeparatorSize(CView* separator, const CRect& rect);
    ISplitViewController* getController() const;
    ISplitViewSeparatorDrawer* getDrawer() const;

private:
    int32_t style;
    int32_t resizeMethod{kResizeLastView};
    double separatorWidth;
    ISplitViewSeparatorDrawer* separatorDrawer;
};

class CSplitViewSeparatorView : public CViewContainer {
public:
    CSplitViewSeparatorView(const CRect& size, int32_t style, int32_t index);

    void drawUpdateRect(CDrawContext* context, const CRect& updateRect) override;
    void onMouseDownEvent(MouseButtonEvent& event) override;
    void onMouseMoveEvent(MouseButtonEvent& event) override;
    void onMouseUpEvent(MouseButtonEvent& event) override;
    void onMouseEnterEvent(PointerEvent& event) override;
    void onMouseExitEvent(PointerEvent& event) override;
    bool onRemoved(CView* parent) override;
    // The whole separator counts as hit.
    bool hitTestChildren(const CPoint& where, const Event& event) const override;

    // The separator's position among the separators, from its place in the split
    // view (so a removed view never leaves it naming the wrong neighbours).
    int32_t getIndex() const;
    uint32_t getFlags() const { return flags; }

private:
    bool childUnderPointer(const CPoint& where, const Event& event) const;
    void dragMove(MouseButtonEvent& event);

    CPoint lastMousePos;
    CRect startSize;
    int32_t style;
    int32_t index;
    uint32_t flags{0};
};

} // namespace LYRGUI
