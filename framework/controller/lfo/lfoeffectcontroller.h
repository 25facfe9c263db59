#pragma once
// The controller side the LFO effects (Dravik, Wexmoor) share: the five waveform buttons
// as UI-only parameters in a radio group with Waveform, Speed switching between Hz and
// note values with Sync, MonoStereo locked to "Mono" unless the processor has two
// channels, the program-data listener, and the editor's tag mapping and parameter finder.
// Each effect keeps its own parameter table and state reading.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "framework/controller/channelcountfollower.h"
#include "framework/controller/editcontroller.h"
#include "framework/controller/paramgrouphandler.h"
#include "framework/controller/programdatalistener.h"
#include "framework/controller/lfo/lfowaveformbuttons.h"
#include "framework/controller/lfo/syncspeedlistener.h"
#include "framework/controller/lfo/temposyncspeed.h"
#include "framework/editor/parameterfinder.h"
#include "framework/messages/messageids.h"

namespace Corvane::Lyr {

// What the editor's UI description relies on, the same in every LFO effect.
inline constexpr const char* kCurveControllerName = "CurveController";
inline constexpr const char* kMonoStereoControllerName = "MonoStereoController";

// Where an LFO effect keeps the parameters the shared part works on.
struct LfoControllerLayout {
    LYR3::ParamID waveformId;
    LYR3::ParamID speedId;
    LYR3::ParamID monoStereoId;
    double maxSpeedHz;
};

template <class C, LfoControllerLayout L>
class LfoEffectController : public LYR3::Controller::EditController<C> {
public:
    using Parameter = LYR3::Controller::Parameter;

    bool onInitialize() override {
        waveformGroup_.attach();
        registerLegacyProgramListDataMessageListener(this->messaging(), this->parameters(), this->componentHandler());
        this->addMessageListener(LYR3::MessageIds::kChannelCount,
                                 makeChannelCountFollower(this->parameters(), L.monoStereoId));
        return true;
    }

    bool onTerminate() override {
        waveformGroup_.detach();
        return true;
    }

    // The editor's parameter finder: the control under the point through the frame's deep
    // search; a control tagged with one of the UI-only ids answers the list parameter.
    static bool findParameter(const LYRGUI::CPoint& where, const LYRGUI::CFrame* frame, LYR3::ParamID& id) {
        return LYR3::UI::findParameterByControlTag(where, frame, id, parameterForControlTag);
    }

    // The parameter a host is told lies under a control with this tag when the editor
    // finds no control bound to a host parameter there: Waveform for its buttons.
    static std::optional<LYR3::ParamID> parameterForControlTag(int32_t tag) {
        return lfoWaveformForControlTag(tag, L.waveformId);
    }

    // Speed's form follows Sync's normalized value x: note values above 0.5, else Hz.
    void updateSpeedParameter(double x) {
        updateSyncedSpeedForm(*this->parameters(), L.speedId, x, L.maxSpeedHz, this->componentHandler());
    }

    // The waveform buttons in Waveform's list order (ids 1000, 1001, 1003, 1002, 1004);
    // the host never sees them.
    const std::shared_ptr<std::vector<Parameter>>& uiParameters() const { return uiParameters_; }

protected:
    // Call on Sync before it goes into the container, so Speed is rebuilt before the host
    // hears of a Sync edit.
    void attachSyncListener(Parameter& sync, const std::shared_ptr<LYR3::Controller::ParameterContainer>& container) {
        syncListener_.attach(sync, container, [this](double x) { updateSpeedParameter(x); });
    }

    // Call once Waveform is in the container.
    void setupWaveformButtons(const std::shared_ptr<LYR3::Controller::ParameterContainer>& container) {
        uiParameters_ = setupLfoWaveformButtons(waveformGroup_, container->parameterById(L.waveformId));
    }

private:
    std::shared_ptr<std::vector<Parameter>> uiParameters_;
    ParamGroupHandler waveformGroup_; // after the buttons: it leaves them first
    SyncSpeedListener syncListener_;
};

} // namespace Corvane::Lyr
