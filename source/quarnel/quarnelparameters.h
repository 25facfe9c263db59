#pragma once
// Quarnel's parameter ids and defaults, shared by its processor and its controller.

#include <cstdint>

namespace Corvane::Lyr::Quarnel {

enum ParameterId : uint32_t {
    kModeId = 0,
    kDepthId = 1,
    kSampleDividerId = 2,
    kMixId = 3,
    kOutputId = 4,
    kBypassId = 5,
};

inline constexpr uint32_t kParameterCount = 6;

// Normalized defaults, indexed by id.
inline constexpr double kDefaults[kParameterCount] = {0.0, 0.5, 0.0, 1.0, 1.0, 0.0};

// The four radio buttons of the editor stand for the Mode entries; the host never sees them.
inline constexpr uint32_t kFirstModeButtonId = 1000;
inline constexpr uint32_t kModeCount = 4;

// Legacy program chunk id "AH90".
inline constexpr uint32_t kChunkId = 0x41483930;

} // namespace Corvane::Lyr::Quarnel
