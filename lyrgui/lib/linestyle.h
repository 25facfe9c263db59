#pragma once
// How lines are stroked: end caps, corner joins and dashes.
#include <cstdint>
#include <vector>

namespace LYRGUI {

class LineStyle {
public:
    enum LineCap : int32_t { kLineCapFlat = 0, kLineCapRound = 1, kLineCapSquare = 2 };
    enum LineJoin : int32_t { kLineJoinMiter = 0, kLineJoinRound = 1, kLineJoinBevel = 2 };
    // Alternating dash and gap lengths; empty is a solid line. The device passes
    // them on unscaled, so they usually count in multiples of the line width.
    using DashLengths = std::vector<double>;

    LineStyle(LineCap cap = kLineCapFlat, LineJoin join = kLineJoinMiter, double dashPhase = 0.,
              const DashLengths& dashLengths = {});
    LineStyle(LineCap cap, LineJoin join, double dashPhase, DashLengths&& dashLengths) noexcept;
    // Copies count doubles; a count of 0 or a null pointer gives no dashes.
    LineStyle(LineCap cap, LineJoin join, double dashPhase, uint32_t count,
              const double* dashLengths);
    LineStyle(const LineStyle&) = default;
    LineStyle(LineStyle&&) noexcept = default;
    LineStyle& operator=(const LineStyle&) = default;
    LineStyle& operator=(LineStyle&&) noexcept = default;

    LineCap getLineCap() const { return lineCap; }
    LineJoin getLineJoin() const { return lineJoin; }
    double getDashPhase() const { return dashPhase; }
    const DashLengths& getDashLengths() const { return dashLengths; }
    DashLengths& getDashLengths() { return dashLengths; }
    void setLineCap(LineCap cap) { lineCap = cap; }
    void setLineJoin(LineJoin join) { lineJoin = join; }
    void setDashPhase(double phase) { dashPhase = phase; }
    void setDashLengths(const DashLengths& lengths) { dashLengths = lengths; }

    // Fields compared as doubles: a NaN phase or dash makes a style unequal to every
    // style, itself included.
    bool operator==(const LineStyle& other) const;
    bool operator!=(const LineStyle& other) const { return !(*this == other); }

private:
    LineCap lineCap;
    LineJoin lineJoin;
    double dashPhase;
    DashLengths dashLengths;
};

// Cap and join 0, no dashes: the default for plain outlines.
extern const LineStyle kLineStyleSolid;
// Cap and join 0, dashes {1, 1}.
extern const LineStyle kLineStyleOnOffDash;

} // namespace LYRGUI
