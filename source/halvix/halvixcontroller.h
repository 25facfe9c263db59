#pragma once
// Halvix's edit controller: sixteen host parameters in an order of their own, grouped in
// the units Env, Oscillator and LFO; the editor's eight waveform buttons as UI-only
// parameters in two radio groups with OSC Waveform and LFO Waveform; the processor's
// 'HLVX' state and the program data it forwards.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "framework/controller/describedcontroller.h"
#include "framework/controller/paramgrouphandler.h"
#include "framework/controller/unitinfosupport.h"
#include "framework/state/legacyprogramchunk.h"

namespace LYRGUI {
class CFrame;
struct CPoint;
} // namespace LYRGUI

namespace Corvane::Lyr::Halvix {

// The units, their ids four-character codes.
inline constexpr int32_t kEnvUnitId = static_cast<int32_t>(LYR3::fourCharCode("env "));
inline constexpr int32_t kOscUnitId = static_cast<int32_t>(LYR3::fourCharCode("osc "));
inline constexpr int32_t kLfoUnitId = static_cast<int32_t>(LYR3::fourCharCode("lfo "));

extern const LYR3::Controller::ControllerDescription kControllerDescription;

class Controller : public LYR3::Controller::DescribedController<Controller, kControllerDescription>,
                   public LYR3::Controller::UnitInfoSupport {
public:
    using Base = LYR3::Controller::DescribedController<Controller, kControllerDescription>;
    using Parameter = LYR3::Controller::Parameter;

    bool initParameters(const std::shared_ptr<LYR3::Controller::ParameterContainer>& container) override;
    bool registerUnits(LYR3::Controller::Unit& root) override;
    bool onInitialize() override;
    bool onTerminate() override;
    LYR3::InterfacePtr<LYR3::IPlugView> createView(LYR3::StringView name) override; // halvixeditor.cpp
    // The editor's parameter finder: the control under the point through the frame's deep
    // search; a control tagged with one of the UI-only ids answers the list parameter.
    static bool findParameter(const LYRGUI::CPoint& where, const LYRGUI::CFrame* frame, LYR3::ParamID& id);

    // The host parameter a control with this tag stands for when the editor finds no
    // control bound to a host parameter: the waveform lists for their buttons
    // (halvixeditor.cpp).
    static std::optional<LYR3::ParamID> parameterForControlTag(int32_t tag);

    // The waveform buttons, ids 1000 to 1007 in id order; the host never sees them.
    const std::shared_ptr<std::vector<Parameter>>& editorParameters() const { return editorParameters_; }

private:
    std::shared_ptr<std::vector<Parameter>> editorParameters_;
    // After the buttons: they leave them first.
    ParamGroupHandler oscWaveformGroup_;
    ParamGroupHandler lfoWaveformGroup_;
};

} // namespace Corvane::Lyr::Halvix
