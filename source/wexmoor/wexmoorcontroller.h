#pragma once
// Wexmoor's edit controller: eleven host parameters (Waveform first), the five waveform
// buttons of the editor as UI-only parameters in a radio group with Waveform, Speed
// switching between Hz and note values with Sync, MonoStereo locked to "Mono" unless the
// processor has two channels, program data and the processor's state.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "framework/controller/editcontroller.h"
#include "framework/controller/paramgrouphandler.h"
#include "framework/dsp/syncspeedlistener.h"

namespace LYRGUI {
class CFrame;
struct CPoint;
} // namespace LYRGUI

namespace Corvane::Lyr::Wexmoor {

// What the editor's UI description relies on.
inline constexpr const char* kEditorTemplateName = "Wexmoor";
inline constexpr const char* kCurveControllerName = "CurveController";
inline constexpr const char* kMonoStereoControllerName = "MonoStereoController";

class Controller : public LYR3::Controller::EditController<Controller> {
public:
    using Parameter = LYR3::Controller::Parameter;

    bool initParameters(const std::shared_ptr<LYR3::Controller::ParameterContainer>& container) override;
    bool onInitialize() override;
    bool onTerminate() override;
    bool loadComponentState(LYR3::IO::IBStreamWrapper& stream, LYR3::IAttributeStore* attributes) override;
    LYR3::InterfacePtr<LYR3::IPlugView> createView(LYR3::StringView name) override;
    // The editor's parameter finder: the control under the point through the frame's deep
    // search; a control tagged with one of the UI-only ids answers the list parameter.
    static bool findParameter(const LYRGUI::CPoint& where, const LYRGUI::CFrame* frame, LYR3::ParamID& id);

    // The parameter a host is told lies under a control with this tag when the editor
    // finds no control bound to a host parameter there: Waveform for its buttons.
    static std::optional<LYR3::ParamID> parameterForControlTag(int32_t tag);

    // Speed's form follows Sync's normalized value s: note values above 0.5, else Hz.
    void updateSpeedParameter(double s);

    // The waveform buttons in Waveform's list order (ids 1000, 1001, 1003, 1002, 1004);
    // the host never sees them.
    const std::shared_ptr<std::vector<Parameter>>& uiParameters() const { return uiParameters_; }

private:
    std::shared_ptr<std::vector<Parameter>> uiParameters_;
    ParamGroupHandler waveformGroup_; // after the buttons: it leaves them first
    SyncSpeedListener syncListener_;
};

} // namespace Corvane::Lyr::Wexmoor
