#pragma once
// The step view's highlight animation runs linearly and hands on the milliseconds the
// animation engine measured at each tick, so that the fades are timed by the same
// reading that ends the animation. An empty callback does nothing.
#include <cstdint>
#include <functional>

#include "lyrgui/lib/animation/timingfunctions.h"

namespace Corvane::Lyr::Brisano {

class HighlightTiming : public LYRGUI::Animation::LinearTimingFunction {
public:
    using Callback = std::function<void(uint32_t milliseconds)>;

    HighlightTiming(uint32_t length, Callback measured)
        : LinearTimingFunction(length), measured(std::move(measured))
    {
    }

    float getPosition(uint32_t milliseconds) override
    {
        if (measured)
            measured(milliseconds);
        return LinearTimingFunction::getPosition(milliseconds);
    }

private:
    Callback measured;
};

} // namespace Corvane::Lyr::Brisano
