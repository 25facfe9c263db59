#pragma once
// Fennoch's parameter ids, chunk id and the processor's own defaults (the controller
// declares others), shared by the processor, its kernel and the controller.
#include <cstdint>

#include "framework/state/legacyprogramchunk.h"

namespace Corvane::Lyr::Fennoch {

inline constexpr uint32_t kFeedbackId = 0;
inline constexpr uint32_t kSharpnessId = 1;
inline constexpr uint32_t kToneId = 2;
inline constexpr uint32_t kSyncId = 3;
inline constexpr uint32_t kSpeedId = 4;
inline constexpr uint32_t kOutputId = 5;
inline constexpr uint32_t kMixId = 6;
inline constexpr uint32_t kEnableSpeedId = 7;
inline constexpr uint32_t kMonoStereoId = 8;
inline constexpr uint32_t kBypassId = 9;
inline constexpr uint32_t kParameterCount = 10;
// The saved program holds ids 0 to 8; Bypass travels as the header's bypass flag.
inline constexpr uint32_t kProgramValueCount = 9;

inline constexpr uint32_t kChunkId = LYR3::fourCharCode("Fen3");

// What a new processor plays until the host sends values or a state.
inline constexpr double kProcessorDefaults[kParameterCount] = {0.8, 0.5, 0.75, 1.0, 0.3, 1.0, 1.0, 1.0, 1.0, 0.0};

} // namespace Corvane::Lyr::Fennoch
