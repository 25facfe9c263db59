#pragma once
// Pemmet's edit controller: Drive, Mix, Output in decibels, the read-only meter Vu and
// Bypass; it loads the processor's state and receives its program data.
#include "framework/controller/describedcontroller.h"

namespace Corvane::Lyr::Pemmet {

extern const LYR3::Controller::ControllerDescription kControllerDescription;

class Controller : public LYR3::Controller::DescribedController<Controller, kControllerDescription> {
public:
    // In pemmeteditor.cpp.
    LYR3::InterfacePtr<LYR3::IPlugView> createView(LYR3::StringView name) override;
};

} // namespace Corvane::Lyr::Pemmet
