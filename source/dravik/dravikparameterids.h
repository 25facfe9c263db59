#pragma once

#include <cstdint>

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

// The editor's waveform buttons, in Waveform's list order (the saw pair swapped).
inline constexpr uint32_t kWaveformButtonIds[5] = {1000, 1001, 1003, 1002, 1004};
inline constexpr uint32_t kFirstWaveformButtonId = 1000;
inline constexpr uint32_t kLastWaveformButtonId = 1004;

} // namespace Corvane::Lyr::Dravik
