#pragma once
// A colour gradient: an ordered list of colour stops held by a platform gradient,
// which the device turns into a brush.
#include <cstdint>
#include <memory>
#include <utility>

#include "lyrgui/lib/ccolor.h"
#include "lyrgui/lib/ireference.h"
#include "lyrgui/lib/platform/iplatformgradient.h"
#include "lyrgui/lib/sharedpointer.h"

namespace LYRGUI {

class CGradient : public AtomicReferenceCounted {
public:
    using ColorStopMap = GradientColorStopMap;

    // Null when the platform makes no gradient.
    static SharedPointer<CGradient> create(const ColorStopMap& colorStopMap);
    // Two stops; both stay when the offsets are equal, the first one first.
    static SharedPointer<CGradient> create(double color1Start, double color2Start,
                                           const CColor& color1, const CColor& color2);

    explicit CGradient(std::unique_ptr<IPlatformGradient>&& platformGradient) noexcept;

    // Inserted after the stops of equal offset.
    void addColorStop(double start, const CColor& color);
    void addColorStop(const std::pair<double, CColor>& colorStop);
    const ColorStopMap& getColorStops() const;
    // Counts stops added to any gradient after it was made, so that whoever keeps
    // gradients by their stops knows when to look again.
    static uint64_t stopEdits() { return editedStops; }

    IPlatformGradient* getPlatformGradient() const { return platformGradient.get(); }

private:
    std::unique_ptr<IPlatformGradient> platformGradient;
    static inline uint64_t editedStops{0};
};

} // namespace LYRGUI
