#pragma once

#include <cstdint>

#include "framework/controller/lfo/lfowaveformbuttons.h"
#include "framework/state/legacyprogramchunk.h"

namespace Corvane::Lyr::Dravik {

// Parameter ids shared by the processor and the controller (and the saved state's order).
enum ParameterId : uint32_t {
    kWaveformId = 0,
    kDepthId = 1,
    kSyncId = 2,
    kSpeedId = 3,
    kInputLevelId = 4,
    kOutputLevelId = 5,
    kMixId = 6,
    kMonoStereoId = 7,
    kUseFixedSquareWaveId = 8,
    kBypassId = 9,
};

inline constexpr int kParameterCount = 10;
// The saved program holds ids 0 to 8; Bypass travels as the chunk's bypass flag.
inline constexpr int kProgramValueCount = 9;
inline constexpr uint32_t kChunkId = LYR3::fourCharCode("Drv3");

// Normalized defaults, indexed by id, for the processor and the controller.
inline constexpr double kDefaults[kParameterCount] = {0.5, 1.0, 1.0, 0.0, 1.0, 1.0, 1.0, 1.0, 1.0, 0.0};

// The editor's waveform buttons, in Waveform's list order (the saw pair swapped): the set
// the LFO effects share.
inline constexpr const auto& kWaveformButtonIds = kLfoWaveformButtonIds;

} // namespace Corvane::Lyr::Dravik
