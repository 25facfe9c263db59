#pragma once
// Sulvadra's edit controller: nine host parameters with their texts, the processor's
// state and the program data it forwards.
#include "framework/controller/describedcontroller.h"

namespace Corvane::Lyr::Sulvadra {

extern const LYR3::Controller::ControllerDescription kControllerDescription;

class Controller : public LYR3::Controller::DescribedController<Controller, kControllerDescription> {
public:
    LYR3::InterfacePtr<LYR3::IPlugView> createView(LYR3::StringView name) override;
};

} // namespace Corvane::Lyr::Sulvadra
