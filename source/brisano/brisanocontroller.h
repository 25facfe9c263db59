#pragma once
// Brisano's edit controller: the 274 host parameters (globals, 8 patterns of 16 cutoff
// and resonance steps in the pattern units, three read-only outputs), Hard Clip and
// Sync Rate locked while Filter Mode and Sync Enable say so, the processor's state and
// its program data.
#include <cstdint>
#include <memory>
#include <span>

#include "framework/controller/editcontroller.h"
#include "framework/controller/unitinfosupport.h"
#include "framework/controller/functionparameterlistener.h"

namespace Corvane::Lyr::Brisano {

class Controller : public LYR3::Controller::EditController<Controller>, public LYR3::Controller::UnitInfoSupport {
public:
    using Parameter = LYR3::Controller::Parameter;

    ~Controller() override;
    bool initParameters(const std::shared_ptr<LYR3::Controller::ParameterContainer>& container) override;
    bool registerUnits(LYR3::Controller::Unit& root) override;
    bool onInitialize() override;
    bool loadComponentState(LYR3::IO::IBStreamWrapper& stream, LYR3::IAttributeStore* attributes) override;
    LYR3::InterfacePtr<LYR3::IPlugView> createView(LYR3::StringView name) override;

    // Legacy Filter Mode (below 0.5) locks Hard Clip: read-only and not automatable.
    void updateHardClipControl(double filterMode);
    // Sync Rate is read-only while Sync Enable is off.
    void updateSyncRateAccess(double syncEnable);

    // The payload's block blockIndex and tail into the parameters (listeners told, the
    // host not).
    void readProgramData(std::span<const uint8_t> payload, int32_t blockIndex);
    void onSetProgramData(const LYR3::Message& message);

private:
    std::shared_ptr<LYR3::Controller::ParameterListener> filterModeListener_;
    std::shared_ptr<LYR3::Controller::ParameterListener> syncEnableListener_;
};

} // namespace Corvane::Lyr::Brisano
