#pragma once

#include <cstdint>

#include "framework/controller/lfo/lfowaveformbuttons.h"
#include "framework/state/legacyprogramchunk.h"

namespace Corvane::Lyr::Wexmoor {

// Parameter ids shared by the processor and the controller; ids 0 to 9 are also the
// positions of the saved program's values.
enum ParameterId : uint32_t {
    kPitchId = 0,
    kDepthId = 1,
    kWaveformId = 2,
    kSyncId = 3,
    kSpeedId = 4,
    kInputLevelId = 5,
    kOutputId = 6,
    kMixId = 7,
    kEnableLfoId = 8,
    kMonoStereoId = 9,
    kBypassId = 10,
};

inline constexpr int kParameterCount = 11;
// The saved program holds ids 0 to 9; Bypass travels as the chunk's bypass flag.
inline constexpr int kProgramValueCount = 10;
inline constexpr uint32_t kChunkId = LYR3::fourCharCode("Wxm3");

// What a new processor runs with, by id (a new controller shows other values).
inline constexpr double kProcessorDefaults[kParameterCount] = {0.0, 0.1, 0.0, 0.0, 0.0, 1.0,
                                                               1.0, 1.0, 1.0, 1.0, 0.0};

// The editor's waveform buttons, in Waveform's list order (the saw pair swapped): the set
// the LFO effects share.
inline constexpr const auto& kWaveformButtonIds = kLfoWaveformButtonIds;

} // namespace Corvane::Lyr::Wexmoor
