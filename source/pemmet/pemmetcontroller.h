#pragma once

#include <memory>

#include "framework/controller/editcontroller.h"

// Pemmet's edit controller: Drive, Mix, Output in decibels, the read-only meter Vu and
// Bypass; it loads the processor's state and receives its program data.

namespace Corvane::Lyr::Pemmet {

class Controller : public LYR3::Controller::EditController<Controller>
{
public:
    bool initParameters(const std::shared_ptr<LYR3::Controller::ParameterContainer>& container) override;
    bool onInitialize() override;
    bool loadComponentState(LYR3::IO::IBStreamWrapper& stream, LYR3::IAttributeStore* attributes) override;
    // In pemmeteditor.cpp.
    LYR3::InterfacePtr<LYR3::IPlugView> createView(LYR3::StringView name) override;
};

} // namespace Corvane::Lyr::Pemmet
