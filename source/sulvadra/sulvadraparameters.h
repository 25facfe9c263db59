#pragma once
// Sulvadra's parameter ids and defaults, shared by its processor and its controller.
#include <cstdint>

namespace Corvane::Lyr::Sulvadra {

enum ParameterId : uint32_t {
    kSpeedId = 0,
    kCrackleId = 1,
    kDistortId = 2,
    kEqId = 3,
    kNoiseId = 4,
    kAcId = 5,
    kAcFreqId = 6,
    kMixId = 7,
    kBypassId = 8,
};

inline constexpr uint32_t kParameterCount = 9;
// The program holds one value per id below Bypass.
inline constexpr uint32_t kProgramValueCount = 8;

// Normalized defaults, indexed by id; processor and controller start from the same ones.
inline constexpr double kDefaults[kParameterCount] = {0.33, 0.2, 0.3, 0.2, 0.2, 0.2, 0.0, 0.5, 0.0};

// Legacy program chunk id "Sulv".
inline constexpr uint32_t kChunkId = 0x53756C76;

} // namespace Corvane::Lyr::Sulvadra
