#pragma once
// Sulvadra's processor and editor as data: defaults, ramp times, buses, legacy program state and
// controller.
#include <cstdint>

#include "framework/editor/effecteditor.h"
#include "framework/processor/effectdescription.h"
#include "source/classlist.h"
#include "source/sulvadra/sulvadraparameters.h"

namespace Corvane::Lyr::Sulvadra {

// Levels glide over 10 ms, Bypass over 100 ms (heard in half of it); the rest keep 8 samples.
inline constexpr LYR3::Processor::RampTime kRampTimes[] = {{kBypassId, 10}, {kCrackleId, 100}, {kAcId, 100}, {kMixId, 100}};

inline const LYR3::Processor::EffectDescription kDescription{
    .defaults = kDefaults,
    .rampTimes = kRampTimes,
    .chunkId = kChunkId,
    .bypassId = kBypassId,
    // Ids 0 to 7 from the program, Bypass from the header's flag; nothing beyond.
    .programValueCount = kProgramValueCount,
    .controllerClassId = kControllerClassId,
};

// The template of the shared UI description that the editor opens.
inline constexpr LYR3::UI::EffectEditor kEditor{"Sulvadra", kChunkId};

} // namespace Corvane::Lyr::Sulvadra
