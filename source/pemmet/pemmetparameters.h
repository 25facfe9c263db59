#pragma once

#include <cstdint>

#include "framework/state/legacyprogramchunk.h"

// Pemmet's parameter ids and defaults and its state's chunk id, shared by its processor
// and controller.

namespace Corvane::Lyr::Pemmet {

inline constexpr uint32_t kChunkId = LYR3::fourCharCode("Pemm");

inline constexpr uint32_t kDriveId = 0;
inline constexpr uint32_t kMixId = 1;
inline constexpr uint32_t kOutputId = 2;
inline constexpr uint32_t kVuId = 3;
inline constexpr uint32_t kBypassId = 4;

inline constexpr double kDriveDefault = 0.260004;
inline constexpr double kMixDefault = 1.0;
inline constexpr double kOutputDefault = 0.501135;
inline constexpr double kVuProcessorDefault = 0.0;  // the processor's own value, never metered
inline constexpr double kVuControllerDefault = 0.5; // what the host reads in the description
inline constexpr double kBypassDefault = 0.0;

} // namespace Corvane::Lyr::Pemmet
