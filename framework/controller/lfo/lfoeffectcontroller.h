#pragma once
// The controller side the LFO effects (Dravik, Wexmoor) share: the five waveform buttons
// as UI-only parameters in a radio group with Waveform, Speed switching between Hz and
// note values with Sync, MonoStereo locked to "Mono" unless the processor has two
// channels, and the editor's tag mapping and parameter finder, over the described
// controller's parameter table, program data and state. Each effect gives its table and
// constants in one LfoControllerDescription.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "framework/controller/channelcountfollower.h"
#include "framework/controller/describedcontroller.h"
#include "framework/controller/paramgrouphandler.h"
#include "framework/controller/parametertable.h"
#include "framework/controller/lfo/lfowaveformbuttons.h"
#include "framework/controller/lfo/syncspeedlistener.h"
#include "framework/controller/lfo/temposyncspeed.h"
#include "framework/editor/parameterfinder.h"
#include "framework/messages/messageids.h"

namespace Corvane::Lyr {

// What makes one LFO effect's controller its own: the described controller's fields
// (parameter table, state chunk), where the shared part finds its parameters, and the top
// of Speed's free range.
struct LfoControllerDescription {
    struct Ids {
        LYR3::ParamID waveform;
        LYR3::ParamID sync;
        LYR3::ParamID speed;
        LYR3::ParamID monoStereo;
    };

    LYR3::Controller::ParameterTable parameters; // in the host's order
    uint32_t chunkId;
    LYR3::ParamID bypassId;
    size_t stateValueCount;
    Ids ids;
    double maxSpeedHz;
    // Sync starts between its two states, so whatever first sets it counts as a change
    // and gives Speed its form.
    bool syncStartsBetweenStates;
};

template <class C, const LfoControllerDescription& D>
class LfoEffectController : public LYR3::Controller::DescribedController<C, D> {
public:
    using Base = LYR3::Controller::DescribedController<C, D>;
    using Parameter = LYR3::Controller::Parameter;

    bool initParameters(const std::shared_ptr<LYR3::Controller::ParameterContainer>& container) override {
        LYR3::Controller::declareParameters(*container, D.parameters, [&](Parameter& p) {
            if (p.id() != D.ids.sync)
                return;
            if (D.syncStartsBetweenStates)
                p.setNormalizedValue(0.5);
            // Before Sync goes into the container, so Speed is rebuilt before the host
            // hears of a Sync edit.
            syncListener_.attach(p, container, [this](double x) { updateSpeedParameter(x); });
        });
        uiParameters_ = setupLfoWaveformButtons(waveformGroup_, container->parameterById(D.ids.waveform));
        return true;
    }

    bool onInitialize() override {
        waveformGroup_.attach();
        const bool initialized = Base::onInitialize();
        this->addMessageListener(LYR3::MessageIds::kChannelCount,
                                 makeChannelCountFollower(this->parameters(), D.ids.monoStereo));
        return initialized;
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
        return lfoWaveformForControlTag(tag, D.ids.waveform);
    }

    // Speed's form follows Sync's normalized value x: note values above 0.5, else Hz.
    void updateSpeedParameter(double x) {
        updateSyncedSpeedForm(*this->parameters(), D.ids.speed, x, D.maxSpeedHz, this->componentHandler());
    }

    // The waveform buttons in Waveform's list order (ids 1000, 1001, 1003, 1002, 1004);
    // the host never sees them.
    const std::shared_ptr<std::vector<Parameter>>& uiParameters() const { return uiParameters_; }

private:
    std::shared_ptr<std::vector<Parameter>> uiParameters_;
    ParamGroupHandler waveformGroup_; // after the buttons: it leaves them first
    SyncSpeedListener syncListener_;
};

} // namespace Corvane::Lyr
