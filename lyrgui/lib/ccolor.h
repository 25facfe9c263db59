#pragma once
// A colour of four 8-bit channels (red, green, blue, alpha) and its conversions to
// and from HSL, HSV and the text form "#rrggbbaa".
#include <cstdint>
#include <string>

namespace LYRGUI {

struct CColor {
    uint8_t red{0};
    uint8_t green{0};
    uint8_t blue{0};
    uint8_t alpha{0};

    constexpr CColor() = default;
    constexpr CColor(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 255)
        : red(red), green(green), blue(blue), alpha(alpha)
    {
    }

    constexpr bool operator==(const CColor& o) const
    {
        return red == o.red && green == o.green && blue == o.blue && alpha == o.alpha;
    }
    constexpr bool operator!=(const CColor& o) const { return !(*this == o); }
};

// Channel setters from a normalised value in [0, 1]: round(v x 255), halves away
// from zero. A value outside (or NaN) is reported and then clamped.
void colorSetNormRed(CColor& color, double v);
void colorSetNormGreen(CColor& color, double v);
void colorSetNormBlue(CColor& color, double v);

// Hue in degrees [0, 360), saturation, lightness and value in [0, 1]. The setters
// leave alpha unchanged.
void colorToHSL(const CColor& color, double& hue, double& saturation, double& lightness);
void colorFromHSL(CColor& color, double hue, double saturation, double lightness);
void colorToHSV(const CColor& color, double& hue, double& saturation, double& value);
void colorFromHSV(CColor& color, double hue, double saturation, double value);

// (largest channel) / 2 + (smallest channel) / 2, each an integer division.
uint8_t colorLightness(const CColor& color);

// "#" and exactly eight more characters.
bool isColorString(const char* text);
// Reads "#rrggbbaa" (hex digits of either case); false leaves the colour unchanged.
bool parseColorString(CColor& color, const char* text);
// "#rrggbbaa" in lower case.
std::string colorToString(const CColor& color);

} // namespace LYRGUI
