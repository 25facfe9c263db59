#pragma once
// Sulvadra's edit controller: nine host parameters with their texts, the processor's
// state and the program data it forwards.
#include <memory>

#include "framework/controller/editcontroller.h"

namespace Corvane::Lyr::Sulvadra {

class Controller : public LYR3::Controller::EditController<Controller> {
public:
    bool initParameters(const std::shared_ptr<LYR3::Controller::ParameterContainer>& container) override;
    bool onInitialize() override;
    bool loadComponentState(LYR3::IO::IBStreamWrapper& stream, LYR3::IAttributeStore* attributes) override;
    LYR3::InterfacePtr<LYR3::IPlugView> createView(LYR3::StringView name) override;
};

} // namespace Corvane::Lyr::Sulvadra
