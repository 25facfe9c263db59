#pragma once
// The colour stops of a gradient, held by the platform so that the device can make
// a brush of them.
#include "lyrgui/lib/ccolor.h"
#include "lyrgui/lib/platform/platformfwd.h"

namespace LYRGUI {

class IPlatformGradient {
public:
    // Replaces the list with a copy.
    virtual void setColorStops(const GradientColorStopMap& colorStopMap) = 0;
    // Inserted after the stops of equal offset.
    virtual void addColorStop(double offset, const CColor& color) = 0;
    virtual const GradientColorStopMap& getColorStops() const = 0;
    virtual ~IPlatformGradient() noexcept = default;
};

} // namespace LYRGUI
