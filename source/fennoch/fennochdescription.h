#pragma once
// Fennoch's processor and editor as data: defaults, ramp times, buses, legacy program state and
// controller.
#include <cstdint>

#include "framework/editor/effecteditor.h"
#include "framework/processor/effectdescription.h"
#include "source/classlist.h"
#include "source/fennoch/fennochparameters.h"

namespace Corvane::Lyr::Fennoch {

inline constexpr LYR3::Processor::RampTime kRampTimes[] = {{kBypassId, 10}, {kOutputId, 100}, {kMixId, 100}, {kToneId, 100}};

inline const LYR3::Processor::EffectDescription kDescription{
    .defaults = kProcessorDefaults,
    .rampTimes = kRampTimes,
    .chunkId = kChunkId,
    .bypassId = kBypassId,
    // Values past the ninth name no ramp; Bypass comes from the header's flag.
    .programValueCount = kProgramValueCount,
    .reportsChannelCount = true,
    .processContextRequirements = LYR3::Processor::kTempoSyncedRequirements,
    .controllerClassId = kControllerClassId,
};

// The template of the shared UI description that the editor opens.
inline constexpr LYR3::UI::EffectEditor kEditor{"Fennoch", kChunkId};

} // namespace Corvane::Lyr::Fennoch
