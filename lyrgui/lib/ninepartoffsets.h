#pragma once
// The widths of the left and right columns and the heights of the top and bottom
// rows of a nine-part tiled bitmap, in user units.
#include <array>

#include "lyrgui/lib/crect.h"

namespace LYRGUI {

struct NinePartOffsets {
    enum Part {
        kTopLeft = 0,
        kTop,
        kTopRight,
        kLeft,
        kCenter,
        kRight,
        kBottomLeft,
        kBottom,
        kBottomRight,
        kPartCount
    };
    using PartRects = std::array<CRect, kPartCount>;

    double left{0.};
    double top{0.};
    double right{0.};
    double bottom{0.};

    constexpr NinePartOffsets() = default;
    constexpr NinePartOffsets(double left, double top, double right, double bottom)
        : left(left), top(top), right(right), bottom(bottom)
    {
    }

    // The nine parts of a rectangle, row by row, each normalised. Offsets larger than
    // the rectangle make the centre span between the two inner edges.
    PartRects calcPartRects(const CRect& rect) const;

    constexpr bool operator==(const NinePartOffsets& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    constexpr bool operator!=(const NinePartOffsets& o) const { return !(*this == o); }
};

} // namespace LYRGUI
