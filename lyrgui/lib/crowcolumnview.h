#pragma once
// Children one after another, as rows (top to bottom) or columns (left to right),
// with a margin around and a spacing between them; each placed in an equal-size
// cell, stretched to it, or the whole group aligned to one of nine positions.
#include <cstdint>

#include "lyrgui/lib/cautolayoutcontainerview.h"

namespace LYRGUI {

class CRowColumnView : public CAutoLayoutContainerView {
public:
    enum Style : int32_t {
        kRowStyle = 0,
        kColumnStyle = 1,
    };
    // The index is the position in the "equal-size-layout" names.
    enum LayoutStyle : int32_t {
        kLeftTopEqualy = 0,
        kCenterEqualy = 1,
        kRightBottomEqualy = 2,
        kStretchEqualy = 3,
        kTopLeft = 4,
        kTopCenter = 5,
        kTopRight = 6,
        kMiddleLeft = 7,
        kMiddleCenter = 8,
        kMiddleRight = 9,
        kBottomLeft = 10,
        kBottomCenter = 11,
        kBottomRight = 12,
    };
    enum Flags : uint32_t {
        kAnimateViewResizing = 1u << 0,
        kHideClippedSubViews = 1u << 1,
    };

    CRowColumnView(const CRect& size, int32_t style = kRowStyle,
                   int32_t layoutStyle = kLeftTopEqualy, double spacing = 0.,
                   const CRect& margin = CRect());
    CRowColumnView(const CRowColumnView& other) = default;
    ~CRowColumnView() noexcept override;

    MessageResult notify(CBaseObject* sender, MessageId message) override;
    // The children it resizes tell it one by one; it lays them out once after.
    void setViewRect(const CRect& rect, bool invalidate = true) override;
    CBaseObject* clone() const override;
    // Fits the children plus margins and a spacing after each, keeping the origin.
    bool sizeToContent() override;
    void layoutViews() override;

    // Each lays out again when attached and the value changed.
    void setStyle(int32_t style);
    void setLayoutStyle(int32_t layoutStyle);
    void setSpacing(double spacing);
    void setMargin(const CRect& margin);
    void setAnimateViewResizing(bool state);
    void setHideClippedSubviews(bool state);
    void setViewResizeAnimationTime(uint32_t milliseconds) { viewResizeAnimationTime = milliseconds; }

    int32_t getStyle() const { return style; }
    int32_t getLayoutStyle() const { return layoutStyle; }
    double getSpacing() const { return spacing; }
    const CRect& getMargin() const { return margin; }
    bool isAnimateViewResizing() const { return (flags & kAnimateViewResizing) != 0; }
    bool isHideClippedSubviews() const { return (flags & kHideClippedSubViews) != 0; }
    uint32_t getViewResizeAnimationTime() const { return viewResizeAnimationTime; }

private:
    class ResizeAnimation;

    // Whether the child's resize animation already runs toward the rect.
    bool isAnimatingTo(CView* child, const CRect& rect) const;

    int32_t style;
    int32_t layoutStyle;
    double spacing;
    // Insets: left, top, right, bottom.
    CRect margin;
    uint32_t flags{0};
    bool layoutGuard{false};
    uint32_t viewResizeAnimationTime{200};
    // The child that one of its resize animations moves without changing its size:
    // the layout depends on the children's sizes only, so its move lays out nothing.
    CView* movingChild{nullptr};
};

} // namespace LYRGUI
