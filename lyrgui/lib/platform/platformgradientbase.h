#pragma once
// The common platform gradient: keeps the stops and tells its subclass after each
// change.
#include "lyrgui/lib/platform/iplatformgradient.h"

namespace LYRGUI {

class PlatformGradientBase : public IPlatformGradient {
public:
    void setColorStops(const GradientColorStopMap& colorStopMap) override
    {
        colorStops = colorStopMap;
        changed();
    }
    void addColorStop(double offset, const CColor& color) override
    {
        // A multimap inserts after the stops of equal key.
        colorStops.emplace(offset, color);
        changed();
    }
    const GradientColorStopMap& getColorStops() const override { return colorStops; }

protected:
    virtual void changed() {}

private:
    GradientColorStopMap colorStops;
};

} // namespace LYRGUI
