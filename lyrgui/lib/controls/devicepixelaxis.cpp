#include "lyrgui/lib/controls/devicepixelaxis.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "lyrgui/lib/cdrawcontext.h"

namespace LYRGUI {

DevicePixelAxis::DevicePixelAxis(const CDrawContext& context, Axis axis, double across)
{
    const AffineMatrix& m = context.getCurrentTransform();
    const double factor = context.getScaleFactor();
    const bool vertical = axis == Axis::kVertical;
    // How one user unit along the axis moves in device space, and how the other axis
    // leaks into it.
    const double along = vertical ? m.m22 : m.m11;
    const double sideways = vertical ? m.m12 : m.m21;
    if (sideways == 0.) {
        scale = along * factor;
        offset = (across * (vertical ? m.m21 : m.m12) + (vertical ? m.dy : m.dx)) * factor;
    } else {
        // A turned axis meets the pixel grid at no fixed phase: its length is what counts.
        scale = std::hypot(along, sideways) * factor;
        offset = 0.;
    }
    size = scale == 0. ? std::numeric_limits<double>::infinity() : 1. / std::fabs(scale);
}

bool DevicePixelAxis::thinnerThanPixel(double extent) const { return std::fabs(extent) < size; }

double DevicePixelAxis::pixelOf(double coordinate) const { return std::floor(coordinate * scale + offset); }

int64_t DevicePixelAxis::nextInOtherPixel(double origin, double extent, int64_t index, int64_t end) const
{
    if (index + 1 >= end)
        return end;
    const double start = origin + static_cast<double>(index) * extent;
    const double u = start * scale + offset;
    const double du = extent * scale;
    if (!std::isfinite(u) || !std::isfinite(du))
        return index + 1;
    if (du == 0.)
        return end;
    const double pixel = std::floor(u);
    // The distance to the pixel's edge the parts move toward, in parts.
    const double steps = du > 0. ? std::ceil((pixel + 1. - u) / du) : std::floor((u - pixel) / -du) + 1.;
    const double room = static_cast<double>(end - index);
    int64_t next = index + static_cast<int64_t>(std::clamp(std::isnan(steps) ? 1. : steps, 1., room));
    const auto pixelAt = [&](int64_t i) { return pixelOf(origin + static_cast<double>(i) * extent); };
    // Rounding may put the estimate a part off either way.
    for (int n = 0; n < 4 && next < end && pixelAt(next) == pixel; ++n)
        ++next;
    for (int n = 0; n < 4 && next - 1 > index && pixelAt(next - 1) != pixel; ++n)
        --next;
    return next;
}

} // namespace LYRGUI
