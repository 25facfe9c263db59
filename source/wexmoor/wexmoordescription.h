#pragma once
// Wexmoor's processor and editor as data: defaults, ramp times, buses, legacy program state and
// controller.
#include <cstdint>

#include "framework/editor/effecteditor.h"
#include "framework/processor/effectdescription.h"
#include "source/classlist.h"
#include "source/wexmoor/wexmoorparameters.h"

namespace Corvane::Lyr::Wexmoor {

// Waveform first: a new kernel replays the ramps in this order.
inline constexpr uint32_t kDefaultOrder[] = {kWaveformId, kPitchId, kDepthId, kSyncId, kSpeedId, kInputLevelId,
                                             kOutputId, kMixId, kEnableLfoId, kMonoStereoId, kBypassId};

inline constexpr LYR3::Processor::RampTime kRampTimes[] = {{kBypassId, 10}, {kInputLevelId, 100}, {kOutputId, 100}, {kMixId, 100}};

inline const LYR3::Processor::EffectDescription kDescription{
    .defaults = kProcessorDefaults,
    .defaultOrder = kDefaultOrder,
    .rampTimes = kRampTimes,
    .chunkId = kChunkId,
    .bypassId = kBypassId,
    .programValueCount = kProgramValueCount,
    .reportsChannelCount = true,
    .processContextRequirements = LYR3::Processor::kTempoSyncedRequirements,
    .controllerClassId = kControllerClassId,
};

// The template of the shared UI description that the editor opens.
inline constexpr LYR3::UI::EffectEditor kEditor{"Wexmoor", kChunkId};

} // namespace Corvane::Lyr::Wexmoor
