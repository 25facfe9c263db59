/*
 * Converts between a normalized level and decibels, as text for display and entry and as plain
 * numbers. The plain conversions neither cut off at -199 dB nor limit their result; only the text
 * functions do.
 */
#include "source/pemmet/decibeltext.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "framework/controller/numbertext.h"

namespace Corvane::Lyr::Pemmet {

int32_t formatDecibels(double normalized, LYR3::String128& text)
{
    double d = std::log10(normalized);
    d = 20.0 * d;
    const bool minusInfinity = d <= -199.0;
    if (minusInfinity)
        d = -std::numeric_limits<double>::infinity();
    // to_chars writes the classic form on every runtime, "-inf" included.
    char buffer[400];
    const auto written = std::to_chars(buffer, buffer + sizeof(buffer), d, std::chars_format::fixed, 2);
    std::string utf8(buffer, written.ptr);
    // Pads 0.5 to " -6.02" and 1.0 to "  0.00"; "-inf" stays at four characters.
    if (!minusInfinity && utf8.size() < 6)
        utf8.insert(0, 6 - utf8.size(), ' ');
    LYR3::Controller::writeText128(utf8, text);
    return 0;
}

int32_t parseValueText(const char16_t* text, double& normalized)
{
    const auto utf8 = LYR3::Controller::inputText(text);
    if (!utf8)
        return 1;
    const auto decibels = LYR3::Controller::parseDouble(*utf8);
    if (!decibels || std::isnan(*decibels))
        return 1;
    // Unlike the range texts, numbers beyond the bounds are limited, not refused.
    const double x = std::pow(10.0, *decibels / 20.0);
    // An entry of 6 gives about 1.995 and is stored as 1; -6 gives about 0.501.
    normalized = x < 0.0 ? 0.0 : (x > 1.0 ? 1.0 : x);
    return 0;
}

double decibelsToPlain(double normalized)
{
    return 20.0 * std::log10(normalized);
}

double decibelsToNormalized(double plain)
{
    return std::pow(10.0, plain / 20.0);
}

} // namespace Corvane::Lyr::Pemmet
