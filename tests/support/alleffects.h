#pragma once
// Every effect of the bundle by name, with its processor and controller creation
// functions, for tests that hold all nine to one rule.
#include <array>

#include "source/classlist.h"
#include "tests/support/effecthost.h"

namespace LYR3::Testing {

struct EffectClasses {
    const char* name;
    CreateFunction processor;
    CreateFunction controller;
};

inline constexpr std::array<EffectClasses, 9> kAllEffects{{
    {"Quarnel", Corvane::Lyr::Quarnel::createProcessorObject, Corvane::Lyr::Quarnel::createControllerObject},
    {"Pemmet", Corvane::Lyr::Pemmet::createProcessorObject, Corvane::Lyr::Pemmet::createControllerObject},
    {"Sulvadra", Corvane::Lyr::Sulvadra::createProcessorObject, Corvane::Lyr::Sulvadra::createControllerObject},
    {"Brisano", Corvane::Lyr::Brisano::createProcessorObject, Corvane::Lyr::Brisano::createControllerObject},
    {"Tarrow", Corvane::Lyr::Tarrow::createProcessorObject, Corvane::Lyr::Tarrow::createControllerObject},
    {"Dravik", Corvane::Lyr::Dravik::createProcessorObject, Corvane::Lyr::Dravik::createControllerObject},
    {"Fennoch", Corvane::Lyr::Fennoch::createProcessorObject, Corvane::Lyr::Fennoch::createControllerObject},
    {"Wexmoor", Corvane::Lyr::Wexmoor::createProcessorObject, Corvane::Lyr::Wexmoor::createControllerObject},
    {"Halvix", Corvane::Lyr::Halvix::createProcessorObject, Corvane::Lyr::Halvix::createControllerObject},
}};

// White noise from a fixed seed, so every run hears the same signal.
inline Signal whiteNoise(int32_t channels, int32_t samples, uint32_t seed = 12345, double level = 0.5)
{
    Signal s(channels, std::vector<double>(samples));
    uint32_t x = seed ? seed : 1;
    for (auto& channel : s)
        for (double& v : channel) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            v = level * (double(x) / 2147483648.0 - 1.0);
        }
    return s;
}

inline bool allFinite(const Signal& s)
{
    for (const auto& channel : s)
        for (double v : channel)
            if (!(v - v == 0.0))
                return false;
    return true;
}

} // namespace LYR3::Testing
