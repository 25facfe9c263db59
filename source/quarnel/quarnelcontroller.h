#pragma once
// Quarnel's edit controller: six host parameters, the four Mode buttons of the editor as
// UI-only parameters in a radio group with Mode, program data and the processor's state.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "framework/controller/describedcontroller.h"
#include "framework/controller/paramgrouphandler.h"

namespace LYRGUI {
class CFrame;
struct CPoint;
} // namespace LYRGUI

namespace Corvane::Lyr::Quarnel {

extern const LYR3::Controller::ControllerDescription kControllerDescription;

class Controller : public LYR3::Controller::DescribedController<Controller, kControllerDescription> {
public:
    using Base = LYR3::Controller::DescribedController<Controller, kControllerDescription>;
    using Parameter = LYR3::Controller::Parameter;

    bool initParameters(const std::shared_ptr<LYR3::Controller::ParameterContainer>& container) override;
    bool onInitialize() override;
    bool onTerminate() override;
    LYR3::InterfacePtr<LYR3::IPlugView> createView(LYR3::StringView name) override;
    // The editor's parameter finder: the control under the point through the frame's deep
    // search; a control tagged with one of the UI-only ids answers the list parameter.
    static bool findParameter(const LYRGUI::CPoint& where, const LYRGUI::CFrame* frame, LYR3::ParamID& id);
    // Tags 1000 to 1003 (the Mode buttons) stand for Mode; other tags for nothing.
    static std::optional<LYR3::ParamID> parameterForControlTag(int32_t tag);

    // The Mode buttons, ids 1000 to 1003; the host never sees them.
    const std::shared_ptr<std::vector<Parameter>>& uiParameters() const { return uiParameters_; }

private:
    std::shared_ptr<std::vector<Parameter>> uiParameters_;
    ParamGroupHandler modeGroup_; // after the buttons: it leaves them first
};

} // namespace Corvane::Lyr::Quarnel
