#pragma once
// Where user coordinates along one axis of a draw land in device pixels, through the
// context's transform and scale factor. Views that draw many equal parts side by side
// draw one part per device pixel where the parts are thinner than one: the others
// would land on the same pixels again.
#include <cstdint>

namespace LYRGUI {

class CDrawContext;

class DevicePixelAxis {
public:
    enum class Axis { kHorizontal, kVertical };

    // `across`: the coordinate on the other axis, where the parts lie.
    DevicePixelAxis(const CDrawContext& context, Axis axis, double across);

    // One device pixel in user units along the axis; infinite when the axis collapses.
    double pixelSize() const { return size; }
    // Whether parts of this extent are thinner than a device pixel.
    bool thinnerThanPixel(double extent) const;
    // The device pixel a coordinate starts in (only equality means anything).
    double pixelOf(double coordinate) const;
    // Of the parts that start at origin + i * extent, the first after `index` and
    // before `end` that starts in another device pixel than part `index`; `end` when
    // none does.
    int64_t nextInOtherPixel(double origin, double extent, int64_t index, int64_t end) const;

private:
    // Device coordinate = user coordinate * scale + offset.
    double scale{1.};
    double offset{0.};
    double size{1.};
};

} // namespace LYRGUI
