#pragma once
// Brisano's processor and editor as data: ramp times, the audio buses and the "MIDI Input" event bus,
// the transport it needs and its controller. Its defaults (with the step tables) and its
// 'BRSN' payload state are its own.
#include <cstdint>

#include "framework/editor/effecteditor.h"
#include "framework/processor/effectdescription.h"
#include "source/brisano/brisanoparameters.h"
#include "source/classlist.h"

namespace Corvane::Lyr::Brisano {

// Bypass too is smoothed over a hundredth of a second, like the levels.
inline constexpr LYR3::Processor::RampTime kRampTimes[] = {
    {kBypassId, 100}, {kOutputId, 100}, {kMixId, 100}, {kFilterTypeId, 100}, {kHardClipId, 100}};

inline const LYR3::Processor::EffectDescription kDescription{
    .rampTimes = kRampTimes,
    .chunkId = kChunkId,
    .bypassId = kBypassId,
    .eventInputName = "MIDI Input",
    .processContextRequirements = kContextRequirements,
    .controllerClassId = kControllerClassId,
};

// The template of the shared UI description that the editor opens.
inline constexpr LYR3::UI::EffectEditor kEditor{"Brisano", kChunkId};

} // namespace Corvane::Lyr::Brisano
