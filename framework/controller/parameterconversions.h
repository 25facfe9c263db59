#pragma once
// The five conversion families that the parameter builders install: continuous range,
// stepped, list, on/off and power taper. Each function keeps its own copy of its
// arguments; list and on/off texts are shared among the family's functions.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/controller/parameter.h"

namespace LYR3::Controller::Conversions {

struct Family {
    ToPlainFunction toPlain;
    ToNormalizedFunction toNormalized;
    ToStringFunction toString;
    FromStringFunction fromString;
};

using SharedTexts = std::shared_ptr<const std::vector<std::u16string>>;
using SharedText = std::shared_ptr<const std::u16string>;

Family continuous(double min, double max, int32_t precision);
Family stepped(int32_t count, int32_t offset);
Family list(SharedTexts texts);
Family onOff(SharedText offText, SharedText onText);
Family powerTaper(const PowerTaper* taper, int32_t precision);

// The entry index of a list of n texts for x, min(trunc(n * x), n - 1), saturating.
int32_t listIndex(double x, int32_t n);

} // namespace LYR3::Controller::Conversions
