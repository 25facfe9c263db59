#pragma once
// The base of an effect whose LFO follows the host's tempo and transport and whose
// controller locks MonoStereo unless there are exactly two channels (Dravik, Fennoch,
// Wexmoor): stereo main buses, equal arrangements of up to six channels reported to the
// controller, and the transport it asks the host for.
#include "framework/interfaces/icomponent.h"
#include "framework/processor/audioeffect.h"
#include "framework/processor/channelcountmessage.h"
#include "framework/processor/stereomainbuses.h"

namespace LYR3::Processor {

template <class E>
class TempoSyncedEffect : public AudioEffect<E> {
public:
    bool setupBuses(BusHandler& buses) override {
        addStereoMainBuses(buses);
        return true;
    }

    bool checkBusArrangements(const Arrangements& inputs, const Arrangements& outputs) override {
        if (!this->acceptEqualArrangements(inputs, outputs, 6))
            return false;
        // The controller locks MonoStereo unless there are exactly two channels.
        sendChannelCount(*this);
        return true;
    }

    void setProcessContextRequirements() override {
        this->processContextRequirements = kNeedProjectTimeMusic | kNeedTempo | kNeedTransportState;
    }

protected:
    TempoSyncedEffect() = default;
};

} // namespace LYR3::Processor
