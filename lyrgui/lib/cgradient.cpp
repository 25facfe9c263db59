/*
 * Makes reference-counted gradients whose stops live in an object of the platform. Both create
 * functions end in the one that takes a map, which gets that object from the platform factory and
 * gives null if there is no factory or no gradient. Stops added later go to the same object and
 * are counted for all gradients together.
 */
#include "lyrgui/lib/cgradient.h"

#include "lyrgui/lib/platform/iplatformfactory.h"
#include "lyrgui/lib/platform/platformfactory.h"

namespace LYRGUI {

SharedPointer<CGradient> CGradient::create(const ColorStopMap& colorStopMap)
{
    IPlatformFactory* factory = getPlatformFactory();
    if (!factory)
        return nullptr;
    std::unique_ptr<IPlatformGradient> platformGradient = factory->createGradient();
    if (!platformGradient)
        return nullptr;
    platformGradient->setColorStops(colorStopMap);
    return adoptNew<CGradient>(std::move(platformGradient));
}

SharedPointer<CGradient> CGradient::create(double color1Start, double color2Start,
                                           const CColor& color1, const CColor& color2)
{
    ColorStopMap map;
    map.emplace(color1Start, color1);
    map.emplace(color2Start, color2);
    return create(map);
}

CGradient::CGradient(std::unique_ptr<IPlatformGradient>&& platformGradient) noexcept
    : platformGradient(std::move(platformGradient))
{
}

void CGradient::addColorStop(double start, const CColor& color)
{
    if (!platformGradient)
        return;
    platformGradient->addColorStop(start, color);
    // Stops handed over by create do not pass here and are not counted.
    ++editedStops;
}

void CGradient::addColorStop(const std::pair<double, CColor>& colorStop)
{
    addColorStop(colorStop.first, colorStop.second);
}

const CGradient::ColorStopMap& CGradient::getColorStops() const
{
    static const ColorStopMap empty;
    return platformGradient ? platformGradient->getColorStops() : empty;
}

} // namespace LYRGUI
