#pragma once
// Tarrow's edit controller: eight parameters in the root unit, the processor's 'aTrw'
// state and the program data it forwards.
#include "framework/controller/describedcontroller.h"

namespace Corvane::Lyr::Tarrow {

extern const LYR3::Controller::ControllerDescription kControllerDescription;

class Controller : public LYR3::Controller::DescribedController<Controller, kControllerDescription> {
public:
    LYR3::InterfacePtr<LYR3::IPlugView> createView(LYR3::StringView name) override; // tarroweditor.cpp
};

} // namespace Corvane::Lyr::Tarrow
