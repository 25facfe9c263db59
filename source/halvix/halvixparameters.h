#pragma once
// Halvix's parameter ids, chunk id and the processor's own defaults (the controller
// declares others), shared by the processor, its kernel and the controller.
#include <cstdint>

#include "framework/state/legacyprogramchunk.h"

namespace Corvane::Lyr::Halvix {

inline constexpr uint32_t kAttackId = 0;
inline constexpr uint32_t kDecayId = 1;
inline constexpr uint32_t kLfoAmountId = 2;
inline constexpr uint32_t kOscEnvAmountId = 3;
inline constexpr uint32_t kFrequencyId = 4;
inline constexpr uint32_t kRollOffId = 5;
inline constexpr uint32_t kSpeedId = 6;
inline constexpr uint32_t kLfoEnvAmountId = 7;
inline constexpr uint32_t kMixId = 8;
inline constexpr uint32_t kOutputId = 9;
inline constexpr uint32_t kLockId = 10;
inline constexpr uint32_t kUnusedId11 = 11; // smoothed and saved, but names no parameter
inline constexpr uint32_t kInvertStereoId = 12;
inline constexpr uint32_t kUnusedId13 = 13; // smoothed and saved, but names no parameter
inline constexpr uint32_t kOscWaveformId = 14;
inline constexpr uint32_t kRangeId = 15;
inline constexpr uint32_t kLfoWaveformId = 16;
inline constexpr uint32_t kBypassId = 17;
inline constexpr uint32_t kRampCount = 18;
// The state's program holds one float per id below Bypass.
inline constexpr uint32_t kStateValueCount = 17;

inline constexpr uint32_t kChunkId = LYR3::fourCharCode("HLVX");

// The processor's starting values, by id; they differ from what the controller declares.
inline constexpr double kProcessorDefaults[kRampCount] = {
    0.8, 0.5, 0.0, 0.5, 0.5, 0.5, 0.5, 0.0, 1.0, 0.7, 0.0, 0.0, 0.0, 0.0, 0.27, 0.5, 0.52, 0.0,
};

// The editor's waveform buttons: four per list, never seen by the host.
inline constexpr uint32_t kFirstOscWaveformButtonId = 1000;
inline constexpr uint32_t kFirstLfoWaveformButtonId = 1004;
inline constexpr uint32_t kWaveformButtonCount = 4;

} // namespace Corvane::Lyr::Halvix
