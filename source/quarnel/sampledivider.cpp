/*
 * Turns the normalized divider into text and back through the header's mapping, so that shown and
 * stored values agree.
 */
#include "source/quarnel/sampledivider.h"

#include <optional>
#include <string>

#include "framework/base/funknown.h"
#include "framework/controller/numbertext.h"

namespace Corvane::Lyr::Quarnel {

int32_t formatSampleDivider(double x, LYR3::String128& text)
{
    return LYR3::Controller::writeText128(LYR3::Controller::formatInteger(sampleDivider(x)), text) ? LYR3::kResultOk
                                                                                                    : LYR3::kResultFalse;
}

// A parsed 10.7 is cut to 10 and stored as sqrt(9 / 64) = 0.375, which formats as 10 again.
int32_t parseSampleDivider(const char16_t* text, double& x)
{
    const std::optional<std::string> utf8 = LYR3::Controller::inputText(text);
    if (!utf8)
        return LYR3::kResultFalse;
    const std::optional<double> v = LYR3::Controller::parseDouble(*utf8);
    // NaN has to stop here: std::clamp would hand it on unchanged to the truncation.
    if (!v || std::isnan(*v))
        return LYR3::kResultFalse;
    // Limit before truncating: a huge or infinite divider means the largest one.
    x = std::clamp(sampleDividerNormalized(*v), 0.0, 1.0);
    return LYR3::kResultOk;
}

} // namespace Corvane::Lyr::Quarnel
