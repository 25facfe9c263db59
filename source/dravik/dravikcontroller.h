#pragma once
// Dravik's edit controller: the LFO effects' controller over Dravik's description
// (dravikcontroller.cpp): ten host parameters, the five waveform buttons of the editor as
// UI-only parameters in a radio group with Waveform, Speed switching between Hz and note
// values with Sync, MonoStereo locked to "Mono" unless the processor has two channels,
// program data and the processor's state.
#include "framework/controller/lfo/lfoeffectcontroller.h"

namespace Corvane::Lyr::Dravik {

extern const LfoControllerDescription kControllerDescription;

class Controller : public LfoEffectController<Controller, kControllerDescription> {
public:
    LYR3::InterfacePtr<LYR3::IPlugView> createView(LYR3::StringView name) override;
};

} // namespace Corvane::Lyr::Dravik
