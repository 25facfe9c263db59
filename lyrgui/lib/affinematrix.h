#pragma once
// A 2x3 affine transform: (x, y) maps to (x m11 + y m12 + dx, x m21 + y m22 + dy).
#include <cmath>

#include "lyrgui/lib/cpoint.h"
#include "lyrgui/lib/crect.h"

namespace LYRGUI {

struct AffineMatrix {
    double m11{1.};
    double m12{0.};
    double m21{0.};
    double m22{1.};
    double dx{0.};
    double dy{0.};

    constexpr AffineMatrix() = default;
    constexpr AffineMatrix(double m11, double m12, double m21, double m22, double dx, double dy)
        : m11(m11), m12(m12), m21(m21), m22(m22), dx(dx), dy(dy)
    {
    }

    static constexpr AffineMatrix translation(double x, double y)
    {
        return AffineMatrix(1., 0., 0., 1., x, y);
    }
    static constexpr AffineMatrix scaling(double sx, double sy)
    {
        return AffineMatrix(sx, 0., 0., sy, 0., 0.);
    }
    // Degrees; positive angles turn +x towards +y (clockwise on screen).
    static AffineMatrix rotation(double degrees)
    {
        const double a = degrees * (3.14159265358979323846 / 180.);
        const double c = std::cos(a);
        const double s = std::sin(a);
        return AffineMatrix(c, -s, s, c, 0., 0.);
    }

    constexpr CPoint transform(const CPoint& p) const
    {
        return CPoint(p.x * m11 + p.y * m12 + dx, p.x * m21 + p.y * m22 + dy);
    }
    // Maps the top-left and bottom-right corners only; the result is not normalised.
    constexpr CRect transform(const CRect& r) const
    {
        const CPoint tl = transform(r.getTopLeft());
        const CPoint br = transform(r.getBottomRight());
        return CRect(tl.x, tl.y, br.x, br.y);
    }

    // This transform after `first`: `first` applies to a point before this one.
    constexpr AffineMatrix operator*(const AffineMatrix& first) const
    {
        return AffineMatrix(m11 * first.m11 + m12 * first.m21, m11 * first.m12 + m12 * first.m22,
                            m21 * first.m11 + m22 * first.m21, m21 * first.m12 + m22 * first.m22,
                            m11 * first.dx + m12 * first.dy + dx,
                            m21 * first.dx + m22 * first.dy + dy);
    }

    constexpr double determinant() const { return m11 * m22 - m12 * m21; }

    // The inverse, or the identity when the determinant is 0.
    constexpr AffineMatrix inverted() const
    {
        const double det = determinant();
        if (det == 0.)
            return AffineMatrix();
        return AffineMatrix(m22 / det, -m12 / det, -m21 / det, m11 / det,
                            (m12 * dy - m22 * dx) / det, (m21 * dx - m11 * dy) / det);
    }

    constexpr bool isIdentity() const { return *this == AffineMatrix(); }

    constexpr bool operator==(const AffineMatrix& o) const
    {
        return m11 == o.m11 && m12 == o.m12 && m21 == o.m21 && m22 == o.m22 && dx == o.dx &&
               dy == o.dy;
    }
    constexpr bool operator!=(const AffineMatrix& o) const { return !(*this == o); }
};

} // namespace LYRGUI
