#pragma once
// Pemmet's processor and editor as data: defaults, ramp times, buses, legacy program state and
// controller.
#include <cstddef>
#include <cstdint>

#include "framework/editor/effecteditor.h"
#include "framework/processor/effectdescription.h"
#include "source/classlist.h"
#include "source/pemmet/pemmetparameters.h"

namespace Corvane::Lyr::Pemmet {

// Normalized defaults by id; Vu's is the processor's own value, never metered.
inline constexpr double kProcessorDefaults[] = {kDriveDefault, kMixDefault, kOutputDefault, kVuProcessorDefault,
                                               kBypassDefault};

// 10 ms glides for Drive, Mix and Output, 100 ms for Bypass; Vu keeps its 8 samples.
inline constexpr LYR3::Processor::RampTime kRampTimes[] = {{kBypassId, 10}, {kMixId, 100}, {kOutputId, 100}, {kDriveId, 100}};

inline const LYR3::Processor::EffectDescription kDescription{
    .defaults = kProcessorDefaults,
    .rampTimes = kRampTimes,
    .chunkId = kChunkId,
    .bypassId = kBypassId,
    // Every stored value lands on the id of its index, without an upper limit.
    .programValueCount = SIZE_MAX,
    .controllerClassId = kControllerClassId,
};

// The template of the shared UI description that the editor opens.
inline constexpr LYR3::UI::EffectEditor kEditor{"Pemmet", kChunkId};

} // namespace Corvane::Lyr::Pemmet
