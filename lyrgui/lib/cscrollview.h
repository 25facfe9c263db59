#pragma once
// A window onto a larger content area: an inner scroll container holds the content
// views and up to two scrollbars set the offset. Views added to the scroll view go
// into the inner container. It can follow the focus, scroll while a drag nears its
// edge, hide bars that are not needed and lay them over the content.
#include <cstdint>

#include "lyrgui/lib/controls/icontrollistener.h"
#include "lyrgui/lib/cscrollcontainer.h"
#include "lyrgui/lib/cviewcontainer.h"
#include "lyrgui/lib/iviewlistener.h"

namespace LYRGUI {

class CScrollbar;

class CScrollView : public CViewContainer, public IControlListener, public ViewListenerAdapter {
public:
    enum Style : int32_t {
        kHorizontalScrollbar = 1 << 0,
        kVerticalScrollbar = 1 << 1,
        kDontDrawFrame = 1 << 2,
        kAutoDragScrolling = 1 << 3,
        kOverlayScrollbars = 1 << 4,
        kFollowFocusView = 1 << 5,
        kAutoHideScrollbars = 1 << 6,
    };

    CScrollView(const CRect& size, const CRect& containerSize, int32_t style,
                double scrollbarWidth = 16., CBitmap* background = nullptr);
    // Bars first, the inner container last; the copies are not watched as views.
    CScrollView(const CScrollView& other);
    ~CScrollView() noexcept override;

    void beforeDelete() override;
    MessageResult notify(CBaseObject* sender, MessageId message) override;
    CBaseObject* clone() const override;
    void onMouseWheelEvent(MouseWheelEvent& event) override;
    void setViewRect(const CRect& rect, bool invalidate = true) override;
    void setAutosizeFlags(int32_t flags) override;
    // Forwarded to the inner container.
    bool addView(CView* view, CView* before = nullptr) override;
    bool removeView(CView* view, bool release = true) override;
    bool removeAll(bool release = true) override;
    uint32_t getNbViews() const override;
    CView* getView(uint32_t index) const override;
    bool changeViewZOrder(CView* view, uint32_t newIndex) override;
    // The background over the whole view, whatever the rectangle.
    void drawBackgroundRect(CDrawContext* context, const CRect& rect) override;

    virtual void setContainerSize(const CRect& containerSize, bool keepVisibleArea = false);
    // The rectangle in the scroll view's coordinates.
    virtual void makeRectVisible(const CRect& rect);
    virtual void recalculateSubViews();

    const CRect& getContainerSize() const { return containerSize; }
    void setStyle(int32_t style);
    int32_t getStyle() const { return style; }
    int32_t getActiveScrollbars() const { return activeScrollbarStyle; }
    void setScrollbarWidth(double width);
    double getScrollbarWidth() const { return scrollbarWidth; }
    CPoint getScrollOffset() const;
    void resetScrollOffset();
    // The shown part of the content, at (0, 0).
    CRect getVisibleRect() const;
    CScrollbar* getHorizontalScrollbar() const { return hsb; }
    CScrollbar* getVerticalScrollbar() const { return vsb; }
    CScrollContainer* getScrollContainer() const { return sc; }

    // --- IControlListener ---
    void onValueChanged(CControl* control) override;
    // --- IViewListener ---
    void onViewSizeChanged(CView* view, const CRect& oldSize) override;
    void onViewWillDelete(CView* view) override;

private:
    void releaseScrollbars();
    void applyBarValue(CScrollbar* bar, float value);

    CRect containerSize;
    double scrollbarWidth;
    int32_t style;
    int32_t activeScrollbarStyle{0};
    bool recalculating{false};
    CScrollContainer* sc{nullptr};
    CScrollbar* vsb{nullptr};
    CScrollbar* hsb{nullptr};
};

} // namespace LYRGUI
