/*
 * Stores four edges and derives width, height and corners from them. The methods that modify a
 * rectangle work in place and return it, so calls can be chained, as setSize does. The
 * constructors and setters accept edges in the wrong order; normalize swaps them, isEmpty counts
 * such a rectangle as empty, and clipTo never leaves one behind.
 */
#pragma once
// A rectangle in GUI coordinates: left, top, right, bottom (doubles).
#include <algorithm>
#include <cmath>

#include "lyrgui/lib/cpoint.h"

namespace LYRGUI {

struct CRect {
    double left{0.};
    double top{0.};
    double right{0.};
    double bottom{0.};

    constexpr CRect() = default;
    constexpr CRect(double left, double top, double right, double bottom)
        : left(left), top(top), right(right), bottom(bottom)
    {
    }
    // The second point is a size and not a corner: origin (10, 20) with size (30, 40) gives right
    // 40 and bottom 60.
    constexpr CRect(const CPoint& origin, const CPoint& size)
        : left(origin.x), top(origin.y), right(origin.x + size.x), bottom(origin.y + size.y)
    {
    }

    constexpr double getWidth() const { return right - left; }
    constexpr double getHeight() const { return bottom - top; }
    // The left edge is the anchor and the right edge moves; a negative width inverts the
    // rectangle.
    constexpr CRect& setWidth(double width)
    {
        right = left + width;
        return *this;
    }
    constexpr CRect& setHeight(double height)
    {
        bottom = top + height;
        return *this;
    }
    constexpr CPoint getSize() const { return CPoint(getWidth(), getHeight()); }
    constexpr CRect& setSize(const CPoint& size) { return setWidth(size.x).setHeight(size.y); }

    constexpr CPoint getTopLeft() const { return CPoint(left, top); }
    constexpr CPoint getTopRight() const { return CPoint(right, top); }
    constexpr CPoint getBottomLeft() const { return CPoint(left, bottom); }
    constexpr CPoint getBottomRight() const { return CPoint(right, bottom); }
    constexpr CPoint getCenter() const
    {
        return CPoint(left + getWidth() * 0.5, top + getHeight() * 0.5);
    }
    // Moves two edges and leaves the others, so the size changes: (0, 0, 10, 10) with (4, 4)
    // becomes 6 by 6. Use moveTo to keep the size.
    constexpr CRect& setTopLeft(const CPoint& p)
    {
        left = p.x;
        top = p.y;
        return *this;
    }
    constexpr CRect& setBottomRight(const CPoint& p)
    {
        right = p.x;
        bottom = p.y;
        return *this;
    }

    constexpr CRect& offset(double dx, double dy)
    {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
        return *this;
    }
    constexpr CRect& offset(const CPoint& delta) { return offset(delta.x, delta.y); }
    // Keeps the size, moves the top-left corner to (x, y).
    constexpr CRect& moveTo(double x, double y) { return offset(x - left, y - top); }
    constexpr CRect& moveTo(const CPoint& p) { return moveTo(p.x, p.y); }
    // Applies to both sides, so the width shrinks by twice dx. No limit is applied: a width of 10
    // from 0 inset by 6 gives left 6 and right 4.
    constexpr CRect& inset(double dx, double dy)
    {
        left += dx;
        right -= dx;
        top += dy;
        bottom -= dy;
        return *this;
    }
    constexpr CRect& extend(double dx, double dy) { return inset(-dx, -dy); }

    // Left not beyond right, top not beyond bottom.
    constexpr CRect& normalize()
    {
        if (left > right)
            std::swap(left, right);
        if (top > bottom)
            std::swap(top, bottom);
        return *this;
    }

    // Zero width or height is enough, and an inverted axis counts too.
    constexpr bool isEmpty() const { return right <= left || bottom <= top; }

    // Intersection. An axis whose result is inverted collapses onto its left or top
    // edge, so a clipped rectangle is never inverted.
    constexpr CRect& clipTo(const CRect& bounds)
    {
        left = std::max(left, bounds.left);
        top = std::max(top, bounds.top);
        right = std::min(right, bounds.right);
        bottom = std::min(bottom, bounds.bottom);
        // Without overlap the edges have crossed: 0 to 10 clipped to 20 to 30 gives left 20 and
        // right 10, and right is then set to 20 for zero width.
        if (right < left)
            right = left;
        if (bottom < top)
            bottom = top;
        return *this;
    }

    // Empty rectangles are not skipped: joining 5 to 10 with a default rectangle gives 0 to 10.
    constexpr CRect& unionWith(const CRect& other)
    {
        left = std::min(left, other.left);
        top = std::min(top, other.top);
        right = std::max(right, other.right);
        bottom = std::max(bottom, other.bottom);
        return *this;
    }

    // Half-open: the left and top edges are inside, the right and bottom are not.
    constexpr bool contains(const CPoint& p) const
    {
        // Neighbours from 0 to 10 and from 10 to 20 therefore never both claim the point at 10.
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    constexpr bool contains(const CRect& other) const
    {
        // Edges may coincide here, so a rectangle contains itself.
        return other.left >= left && other.right <= right && other.top >= top &&
               other.bottom <= bottom;
    }
    constexpr bool intersects(const CRect& other) const
    {
        // Strict comparisons: rectangles that merely share an edge do not intersect.
        return right > other.left && left < other.right && bottom > other.top &&
               top < other.bottom;
    }

    // Grows the rectangle outwards to whole units.
    CRect& roundOut()
    {
        // Left and top go down, right and bottom go up, so 0.2 to 9.1 becomes 0 to 10 and nothing
        // is cut off.
        left = std::floor(left);
        top = std::floor(top);
        right = std::ceil(right);
        bottom = std::ceil(bottom);
        return *this;
    }

    constexpr bool operator==(const CRect& other) const
    {
        return left == other.left && top == other.top && right == other.right &&
               bottom == other.bottom;
    }
    constexpr bool operator!=(const CRect& other) const { return !(*this == other); }
};

} // namespace LYRGUI
