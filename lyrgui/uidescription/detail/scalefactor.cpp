/*
 * Reads the scale factor out of a file name and, separately, cuts the scale suffix off a name that
 * ends in 'x', without checking that a number stands before it.
 */
#include "lyrgui/uidescription/detail/scalefactor.h"

#include <cmath>

#include "lyrgui/uidescription/detail/numbertext.h"

namespace LYRGUI::Detail {

std::optional<double> scaleFactorFromFileName(std::string_view name, std::string_view separators)
{
    if (name.size() < 2)
        return std::nullopt;
    const size_t x = name.rfind("x.");
    if (x == std::string_view::npos)
        return std::nullopt;
    // The order of the separators counts: the first one whose last occurrence lies before the 'x'
    // decides alone. In "a#b_2x.png" the '#' is taken, "b_2" is no number, and the "_2" is not
    // tried.
    for (const char separator : separators) {
        const size_t s = name.rfind(separator);
        if (s == std::string_view::npos || s >= x)
            continue;
        double factor = 0.;
        if (!extractStreamDouble(name.substr(s + 1, x - s - 1), factor))
            factor = 0.;
        // A factor of 0 is none; so is one that no bitmap can have.
        if (factor > 0. && std::isfinite(factor))
            return factor;
        return std::nullopt;
    }
    return std::nullopt;
}

std::string baseNameOfScaledName(std::string_view name)
{
    if (name.empty() || name.back() != 'x')
        return {};
    size_t s = name.rfind('#');
    if (s == std::string_view::npos)
        s = name.rfind('_');
    if (s == std::string_view::npos)
        return {};
    return std::string(name.substr(0, s));
}

} // namespace LYRGUI::Detail
