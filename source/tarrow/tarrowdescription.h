#pragma once
// Tarrow's processor and editor as data: defaults, ramp times, buses, legacy program state and
// controller.
#include <cstdint>

#include "framework/editor/effecteditor.h"
#include "framework/processor/effectdescription.h"
#include "source/classlist.h"
#include "source/tarrow/tarrowparameters.h"

namespace Corvane::Lyr::Tarrow {

// Only Bypass is smoothed over more than the ramps' 8 samples: a hundredth of a second.
inline constexpr LYR3::Processor::RampTime kRampTimes[] = {{kBypassId, 100}};

inline const LYR3::Processor::EffectDescription kDescription{
    .defaults = kProcessorDefaults,
    .rampTimes = kRampTimes,
    .chunkId = kChunkId,
    .bypassId = kBypassId,
    // Seven values and the header's bypass flag; an eighth value is replaced by the flag and
    // later ones are dropped, so a state never reaches ids the effect does not have.
    .programValueCount = kParameterCount,
    // The event input only declares where the notes come from: the kernel reads them from
    // the process data whether or not the host activated the bus.
    .eventInputName = "Event Input",
    .controllerClassId = kControllerClassId,
};

// The template of the shared UI description that the editor opens.
inline constexpr LYR3::UI::EffectEditor kEditor{"Tarrow", kChunkId};

} // namespace Corvane::Lyr::Tarrow
