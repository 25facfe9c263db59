#pragma once
// Tarrow's parameter ids, chunk id and the processor's own defaults (the controller
// declares others), shared by the processor, its kernel and the controller.
#include <cstdint>

#include "framework/state/legacyprogramchunk.h"

namespace Corvane::Lyr::Tarrow {

inline constexpr uint32_t kAttackId = 0;
inline constexpr uint32_t kHoldId = 1;
inline constexpr uint32_t kReleaseId = 2;
inline constexpr uint32_t kModeId = 3;
inline constexpr uint32_t kNoteToAttackId = 4;
inline constexpr uint32_t kNoteToReleaseId = 5;
inline constexpr uint32_t kVelocityToVcaId = 6;
inline constexpr uint32_t kBypassId = 7;
inline constexpr uint32_t kParameterCount = 8;

inline constexpr uint32_t kChunkId = LYR3::fourCharCode("aTrw");

// Until the host sends values, the processor gates with the shortest lengths, holds until
// a note-off and lets velocity set the whole level.
inline constexpr double kProcessorDefaults[kParameterCount] = {0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 1.0, 0.0};
inline constexpr double kControllerDefault = 0.5; // every parameter but Bypass

} // namespace Corvane::Lyr::Tarrow
