#pragma once
// Quarnel's processor and editor as data: defaults, ramp times, buses, legacy program state and
// controller.
#include <cstdint>

#include "framework/editor/effecteditor.h"
#include "framework/processor/effectdescription.h"
#include "source/classlist.h"
#include "source/quarnel/quarnelparameters.h"

namespace Corvane::Lyr::Quarnel {

// Levels glide over 10 ms, the divider over 5 ms; Mode keeps its 8 samples.
inline constexpr LYR3::Processor::RampTime kRampTimes[] = {{kBypassId, 100}, {kOutputId, 100}, {kMixId, 100}, {kDepthId, 100}, {kSampleDividerId, 200}};

inline const LYR3::Processor::EffectDescription kDescription{
    .defaults = kDefaults,
    .rampTimes = kRampTimes,
    .chunkId = kChunkId,
    .bypassId = kBypassId,
    .programValueCount = kParameterCount,
    .controllerClassId = kControllerClassId,
};

// The template of the shared UI description that the editor opens.
inline constexpr LYR3::UI::EffectEditor kEditor{"Quarnel", kChunkId};

} // namespace Corvane::Lyr::Quarnel
