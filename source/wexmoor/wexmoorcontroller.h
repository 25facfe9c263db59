#pragma once
// Wexmoor's edit controller: eleven host parameters (Waveform first), the five waveform
// buttons of the editor as UI-only parameters in a radio group with Waveform, Speed
// switching between Hz and note values with Sync, MonoStereo locked to "Mono" unless the
// processor has two channels, program data and the processor's state.
// The shared LFO-effect part is in LfoEffectController.

#include <memory>

#include "framework/controller/lfo/lfoeffectcontroller.h"
#include "source/wexmoor/wexmoorparameterids.h"

namespace Corvane::Lyr::Wexmoor {

// What the editor's UI description relies on.
inline constexpr const char* kEditorTemplateName = "Wexmoor";

// The top of Speed's range while free-running.
inline constexpr double kMaxSpeedHz = 10.0;
inline constexpr LfoControllerLayout kControllerLayout{kWaveformId, kSpeedId, kMonoStereoId, kMaxSpeedHz};

class Controller : public LfoEffectController<Controller, kControllerLayout> {
public:
    bool initParameters(const std::shared_ptr<LYR3::Controller::ParameterContainer>& container) override;
    bool loadComponentState(LYR3::IO::IBStreamWrapper& stream, LYR3::IAttributeStore* attributes) override;
    LYR3::InterfacePtr<LYR3::IPlugView> createView(LYR3::StringView name) override;
};

} // namespace Corvane::Lyr::Wexmoor
