#pragma once
// Fennoch's edit controller: ten host parameters (MonoStereo listed before Enable Speed),
// Speed switching between Hz and note values with Sync, MonoStereo locked to "Mono"
// unless the processor has two channels, program data and the processor's state.
#include <cstdint>
#include <memory>

#include "framework/controller/describedcontroller.h"
#include "framework/controller/lfo/syncspeedlistener.h"

namespace Corvane::Lyr::Fennoch {

extern const LYR3::Controller::ControllerDescription kControllerDescription;

class Controller : public LYR3::Controller::DescribedController<Controller, kControllerDescription> {
public:
    using Base = LYR3::Controller::DescribedController<Controller, kControllerDescription>;
    using Parameter = LYR3::Controller::Parameter;

    bool initParameters(const std::shared_ptr<LYR3::Controller::ParameterContainer>& container) override;
    bool onInitialize() override;
    LYR3::InterfacePtr<LYR3::IPlugView> createView(LYR3::StringView name) override;

    // Speed's form follows Sync's normalized value x: note values above 0.5, else Hz.
    void updateSpeedParameter(double x);

private:
    SyncSpeedListener syncListener_;
};

} // namespace Corvane::Lyr::Fennoch
