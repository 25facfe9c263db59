/*
 * A plain pair of coordinates with componentwise arithmetic that also works in constant
 * expressions.
 */
#pragma once
// A point in GUI coordinates (doubles).

namespace LYRGUI {

struct CPoint {
    double x{0.};
    double y{0.};

    constexpr CPoint() = default;
    constexpr CPoint(double x, double y) : x(x), y(y) {}

    // Changes this point and returns it, so calls chain; the compound operators go through here.
    constexpr CPoint& offset(double dx, double dy)
    {
        x += dx;
        y += dy;
        return *this;
    }
    constexpr CPoint& operator+=(const CPoint& other) { return offset(other.x, other.y); }
    constexpr CPoint& operator-=(const CPoint& other) { return offset(-other.x, -other.y); }
    constexpr CPoint operator+(const CPoint& other) const { return CPoint(x + other.x, y + other.y); }
    constexpr CPoint operator-(const CPoint& other) const { return CPoint(x - other.x, y - other.y); }
    constexpr CPoint operator-() const { return CPoint(-x, -y); }
    // Exact, without tolerance: 0.1 + 0.2 differs from 0.3, and NaN is unequal to itself.
    constexpr bool operator==(const CPoint& other) const { return x == other.x && y == other.y; }
    constexpr bool operator!=(const CPoint& other) const { return !(*this == other); }
};

} // namespace LYRGUI
