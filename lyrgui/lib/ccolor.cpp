/*
 * Converts 8-bit colours to and from HSL, HSV and hex text. The colour models work on doubles in
 * [0, 1] and return to bytes through one rounding helper, except for the greys and blacks that the
 * HSV path sets directly. A hue is first wrapped in degrees and then picks one of six 60-degree
 * sectors; in the other direction the largest channel decides where the hue is measured from.
 */
#include "lyrgui/lib/ccolor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "lyrgui/lib/assertion.h"

namespace LYRGUI {
namespace {

// NaN counts as 0, so no conversion below ever sees an unrepresentable value.
double clamp01(double v) { return v >= 0. ? (v <= 1. ? v : 1.) : 0.; }

uint8_t byteFromNormalized(double v)
{
    LYRGUI_ASSERT_TEXT(v >= 0. && v <= 1., "v >= 0. && v <= 1.", nullptr);
    return static_cast<uint8_t>(std::round(clamp01(v) * 255.));
}

// A finite hue into [0, 360] (360 itself stays); fmod so that a huge hue costs
// nothing. Infinite hues become NaN and end in black below.
double wrapHue(double h)
{
    if (h > 360.)
        h = std::fmod(h, 360.);
    else if (h < 0.) {
        // fmod keeps the sign of its first argument, so -390 becomes -30 and is then raised to
        // 330.
        h = std::fmod(h, 360.);
        if (h < 0.)
            h += 360.;
    }
    return h;
}

void setRGB(CColor& color, double r, double g, double b)
{
    // Clamped before the setters, so that a small rounding error such as 1.0000000001 does not
    // trip their assertion.
    colorSetNormRed(color, clamp01(r));
    colorSetNormGreen(color, clamp01(g));
    colorSetNormBlue(color, clamp01(b));
}

} // namespace

void colorSetNormRed(CColor& color, double v) { color.red = byteFromNormalized(v); }
void colorSetNormGreen(CColor& color, double v) { color.green = byteFromNormalized(v); }
void colorSetNormBlue(CColor& color, double v) { color.blue = byteFromNormalized(v); }

// Builds the strongest channel c and the second one x, then shifts all three by m to reach the
// lightness. Hue 30, saturation 1 and lightness 0.5 give h = 0.5, c = 1, x = 0.5 and m = 0, so the
// colour is 255, 128, 0.
void colorFromHSL(CColor& color, double h, double s, double l)
{
    h = wrapHue(h) / 60.;
    const double c = (1. - std::fabs(2. * l - 1.)) * s;
    const double x = (1. - std::fabs(std::fmod(h, 2.) - 1.)) * c;
    double r = 0., g = 0., b = 0.;
    if (h >= 0. && h < 1.) {
        r = c;
        g = x;
    } else if (h >= 1. && h < 2.) {
        r = x;
        g = c;
    } else if (h >= 2. && h < 3.) {
        g = c;
        b = x;
    } else if (h >= 3. && h < 4.) {
        g = x;
        b = c;
    } else if (h >= 4. && h < 5.) {
        r = x;
        b = c;
    } else {
        // Hue 360 lands here too: h is 6 and x is 0, which gives the same colour as hue 0.
        r = c;
        b = x;
    }
    const double m = l - c / 2.;
    setRGB(color, m + r, m + g, m + b);
}

void colorFromHSV(CColor& color, double h, double s, double v)
{
    if (!(v > 0.)) {
        // Also a NaN value: black rather than an undefined conversion.
        color.red = color.green = color.blue = 0;
        return;
    }
    v = std::min(v, 1.);
    if (s <= 0.) {
        // Without saturation the three channels equal the value, truncated here rather than
        // rounded: 0.5 gives 127.
        const auto grey = static_cast<uint8_t>(v * 255.);
        color.red = color.green = color.blue = grey;
        return;
    }
    h = wrapHue(h);
    // NaN fails this test and so never reaches the integer conversion below.
    if (!(h >= 0. && h <= 360.)) {
        color.red = color.green = color.blue = 0;
        return;
    }
    // The sector, 0 to 6, with f as the fraction inside it. Hue 90 at full saturation and value
    // gives i = 1, f = 0.5, p = 0 and q = 0.5, so the colour is 128, 255, 0.
    const int i = static_cast<int>(std::floor(h / 60.));
    s = std::min(s, 1.);
    const double f = h / 60. - i;
    const double p = (1. - s) * v;
    const double q = (1. - f * s) * v;
    const double t = (1. - (1. - f) * s) * v;
    double r = 0., g = 0., b = 0.;
    switch (i) {
    case 0:
    // Reached by hue 360 alone; f is 0 there, so the result equals that of hue 0.
    case 6: r = v; g = t; b = p; break;
    case 1: r = q; g = v; b = p; break;
    case 2: r = p; g = v; b = t; break;
    case 3: r = p; g = q; b = v; break;
    case 4: r = t; g = p; b = v; break;
    case 5: r = v; g = p; b = q; break;
    default: break;
    }
    setRGB(color, r, g, b);
}

void colorToHSL(const CColor& color, double& hue, double& saturation, double& lightness)
{
    const double r = color.red / 255.;
    const double g = color.green / 255.;
    const double b = color.blue / 255.;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    lightness = (max + min) / 2.;
    // A grey has no hue, and leaving here keeps d and the divisors below from being zero.
    if (max == min) {
        hue = 0.;
        saturation = 0.;
        return;
    }
    const double d = max - min;
    double h;
    // Around red the hue runs from -60 to 60 degrees, and a negative one gains 360 below: 255, 0,
    // 128 gives about -30 and ends near 330.
    if (max == r)
        h = std::fmod((g - b) / d, 6.);
    else if (max == g)
        h = (b - r) / d + 2.;
    else
        h = (r - g) / d + 4.;
    h *= 60.;
    if (h < 0.)
        h += 360.;
    hue = h;
    // The divisor is the widest spread possible at this lightness, so a fully saturated colour
    // gives 1.
    saturation = lightness <= 0.5 ? d / (2. * lightness) : d / (2. - 2. * lightness);
}

void colorToHSV(const CColor& color, double& hue, double& saturation, double& value)
{
    const uint8_t maxByte = std::max({color.red, color.green, color.blue});
    value = maxByte / 255.;
    if (maxByte == 0) {
        saturation = 0.;
        hue = 0.;
        return;
    }
    // Dividing by the value makes the largest channel 1, so the saturation is 1 minus the
    // smallest: 200, 100, 100 gives 0.5.
    const double r = (color.red / 255.) / value;
    const double g = (color.green / 255.) / value;
    const double b = (color.blue / 255.) / value;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    saturation = max - min;
    if (saturation == 0.) {
        hue = 0.;
        return;
    }
    // Stretches the channels over [0, 1], so that a difference of two spans one sector: 100, 200,
    // 100 becomes 0, 1, 0 and hue 120.
    const double r2 = (r - min) / saturation;
    const double g2 = (g - min) / saturation;
    const double b2 = (b - min) / saturation;
    const double max2 = std::max({r2, g2, b2});
    double h;
    if (max2 == r2)
        h = (g2 - b2) * 60.;
    else if (max2 == g2)
        h = (b2 - r2) * 60. + 120.;
    else
        h = (r2 - g2) * 60. + 240.;
    if (h < 0.)
        h += 360.;
    hue = h;
}

uint8_t colorLightness(const CColor& color)
{
    const uint8_t maxByte = std::max({color.red, color.green, color.blue});
    const uint8_t minByte = std::min({color.red, color.green, color.blue});
    // Halving first keeps the sum within 254, and each odd channel loses its half: 255 and 1 give
    // 127 + 0.
    return static_cast<uint8_t>(maxByte / 2 + minByte / 2);
}

bool isColorString(const char* text)
{
    // Tests the mark and the length alone, not whether the rest are hex digits.
    return text && text[0] == '#' && std::strlen(text) == 9;
}

bool parseColorString(CColor& color, const char* text)
{
    if (!isColorString(text))
        return false;
    uint8_t channels[4];
    for (int i = 0; i < 4; ++i) {
        const char pair[3] = {text[1 + 2 * i], text[2 + 2 * i], 0};
        // strtol stops at the first character that is no hex digit, so a pair such as "zz" gives 0
        // instead of a failure.
        channels[i] = static_cast<uint8_t>(std::strtol(pair, nullptr, 16) & 0xff);
    }
    color.red = channels[0];
    color.green = channels[1];
    color.blue = channels[2];
    color.alpha = channels[3];
    return true;
}

std::string colorToString(const CColor& color)
{
    char text[16];
    // Same channel order as parseColorString reads, so the text converts back to an equal colour.
    std::snprintf(text, sizeof(text), "#%02x%02x%02x%02x", color.red, color.green, color.blue,
                  color.alpha);
    return text;
}

} // namespace LYRGUI
