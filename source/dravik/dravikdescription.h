#pragma once
// Dravik's processor and editor as data: defaults, ramp times, buses, legacy program state and
// controller.
#include <cstdint>

#include "framework/editor/effecteditor.h"
#include "framework/processor/effectdescription.h"
#include "source/classlist.h"
#include "source/dravik/dravikparameters.h"

namespace Corvane::Lyr::Dravik {

inline constexpr LYR3::Processor::RampTime kRampTimes[] = {{kBypassId, 10}, {kInputLevelId, 100}, {kOutputLevelId, 100}, {kMixId, 100}};

inline const LYR3::Processor::EffectDescription kDescription{
    .defaults = kDefaults,
    .rampTimes = kRampTimes,
    .chunkId = kChunkId,
    .bypassId = kBypassId,
    .programValueCount = kProgramValueCount,
    .reportsChannelCount = true,
    .processContextRequirements = LYR3::Processor::kTempoSyncedRequirements,
    .controllerClassId = kControllerClassId,
};

// The template of the shared UI description that the editor opens.
inline constexpr LYR3::UI::EffectEditor kEditor{"Dravik", kChunkId};

} // namespace Corvane::Lyr::Dravik
