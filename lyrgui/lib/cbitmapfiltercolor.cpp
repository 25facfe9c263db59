#include <cstdint>

#include "lyrgui/lib/cbitmap.h"
#include "lyrgui/lib/cbitmapfilterstandard.h"
#include "lyrgui/lib/platform/iplatformfactory.h"
#include "lyrgui/lib/platform/platformfactory.h"

namespace LYRGUI::BitmapFilter::Standard {
namespace {

uint8_t scaleByAlpha(uint8_t channel, uint8_t alpha)
{
    return static_cast<uint8_t>((static_cast<uint32_t>(channel) * alpha + 127u) / 255u);
}

} // namespace

CColor premultiplied(const CColor& color)
{
    return CColor(scaleByAlpha(color.red, color.alpha), scaleByAlpha(color.green, color.alpha),
                  scaleByAlpha(color.blue, color.alpha), color.alpha);
}

SharedPointer<CBitmap> makeBitmapLike(const CBitmap& input)
{
    const auto& platformBitmap = input.getPlatformBitmap();
    IPlatformFactory* factory = getPlatformFactory();
    if (!platformBitmap || !factory)
        return nullptr;
    auto bitmap = factory->createBitmapWithSize(platformBitmap->getSize());
    if (!bitmap)
        return nullptr;
    bitmap->setScaleFactor(platformBitmap->getScaleFactor());
    return SharedPointer<CBitmap>::adopt(new CBitmap(bitmap));
}

// --- Grayscale ---

Grayscale::Grayscale()
    : SimpleFilter("A Grayscale Filter", [](CColor& color, SimpleFilter&) {
          const float v = static_cast<float>(color.red) * 0.3f +
                          static_cast<float>(color.green) * 0.59f +
                          static_cast<float>(color.blue) * 0.11f;
          const auto gray = static_cast<uint8_t>(v);
          color.red = gray;
          color.green = gray;
          color.blue = gray;
      })
{
}

// --- ReplaceColor ---

ReplaceColor::ReplaceColor() : SimpleFilter("A Replace Color Filter", &ReplaceColor::processPixel)
{
    registerProperty("InputColor", Property::fromColor(CColor(255, 255, 255, 255)));
    registerProperty("OutputColor", Property::fromColor(CColor(255, 255, 255, 0)));
}

bool ReplaceColor::run(bool replaceInputBitmap)
{
    const Property& in = getProperty("InputColor");
    const Property& out = getProperty("OutputColor");
    if (in.getType() != Property::kColor || out.getType() != Property::kColor)
        return false;
    inputColor = in.getColor();
    outputColor = out.getColor();
    return SimpleFilter::run(replaceInputBitmap);
}

void ReplaceColor::processPixel(CColor& color, SimpleFilter& filter)
{
    // The pixels are premultiplied: so are the colour compared and the one written.
    auto& self = static_cast<ReplaceColor&>(filter);
    if (color == premultiplied(self.inputColor))
        color = premultiplied(self.outputColor);
}

// --- SetColor ---

SetColor::SetColor() : SimpleFilter("A Set Color Filter", &SetColor::processPixel)
{
    registerProperty("IgnoreAlphaColorValue", Property::fromInteger(1));
    registerProperty("InputColor", Property::fromColor(CColor(255, 255, 255, 255)));
}

bool SetColor::run(bool replaceInputBitmap)
{
    const Property& in = getProperty("InputColor");
    const Property& ignore = getProperty("IgnoreAlphaColorValue");
    if (in.getType() != Property::kColor || ignore.getType() != Property::kInteger)
        return false;
    color = in.getColor();
    ignoreAlpha = ignore.getInteger() > 0;
    return SimpleFilter::run(replaceInputBitmap);
}

void SetColor::processPixel(CColor& pixel, SimpleFilter& filter)
{
    auto& self = static_cast<SetColor&>(filter);
    CColor result = self.color;
    if (self.ignoreAlpha)
        result.alpha = pixel.alpha;
    pixel = premultiplied(result);
}

} // namespace LYRGUI::BitmapFilter::Standard
