#pragma once
// Halvix's processor and editor as data: defaults, ramp times, buses, legacy program state and
// controller.
#include <cstdint>

#include "framework/editor/effecteditor.h"
#include "framework/processor/effectdescription.h"
#include "source/classlist.h"
#include "source/halvix/halvixparameters.h"

namespace Corvane::Lyr::Halvix {

// The order in which the ramps come to rest at their defaults.
inline constexpr uint32_t kDefaultOrder[kRampCount] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 14, 15, 16, 17, 11, 13};

// Bypass over a tenth of a second (the kernel steps it twice, so a change takes half
// that), Mix and Output over a hundredth; every other id keeps its 8 samples.
inline constexpr LYR3::Processor::RampTime kRampTimes[] = {{kBypassId, 10}, {kMixId, 100}, {kOutputId, 100}};

inline const LYR3::Processor::EffectDescription kDescription{
    .defaults = kProcessorDefaults,
    .defaultOrder = kDefaultOrder,
    .rampTimes = kRampTimes,
    .chunkId = kChunkId,
    .bypassId = kBypassId,
    // Seventeen values and the header's bypass flag; values beyond the seventeenth are
    // dropped, so a state never reaches ids the effect does not have.
    .programValueCount = kStateValueCount,
    .controllerClassId = kControllerClassId,
};

// The template of the shared UI description that the editor opens.
inline constexpr LYR3::UI::EffectEditor kEditor{"Halvix", kChunkId};

} // namespace Corvane::Lyr::Halvix
