#pragma once
// Program data forwarded by the processor ("OnSetProgramData"): its values go to the
// parameters by id, then the host is asked to restart with flag 4.
#include <memory>

#include "framework/controller/componenthandler.h"
#include "framework/controller/parametercontainer.h"
#include "framework/messages/messageids.h"
#include "framework/messages/messaging.h"

namespace Corvane::Lyr {

// The listener: reads "DataPoints" (must lie in 0..2^32-1) and the binary "Data"
// (both required), sets parameter i, when present, to float i for every i below both
// "DataPoints" and the number of floats "Data" holds (values limited to 0..1), then
// restarts with flag 4 through the handler attached at the time of the message.
LYR3::MessageCallback makeLegacyProgramListDataListener(std::shared_ptr<LYR3::Controller::ParameterContainer> container,
                                                        LYR3::ComponentHandler handler);

// Registers the listener for "OnSetProgramData" on the adapter. Registered from
// onInitialize, it is replaced (not doubled) by a later initialize.
template <class Adapter>
LYR3::ListenerHandle registerLegacyProgramListDataMessageListener(
    const LYR3::Messaging<Adapter>& messaging, std::shared_ptr<LYR3::Controller::ParameterContainer> container,
    const LYR3::ComponentHandler& handler) {
    LYR3::MessageCallback listener = makeLegacyProgramListDataListener(std::move(container), handler);
    if constexpr (requires(Adapter& a) { a.addTrackedListener(LYR3::MessageIds::kOnSetProgramData, listener); })
        return messaging.adapter().addTrackedListener(LYR3::MessageIds::kOnSetProgramData, std::move(listener));
    else
        return messaging.addListener(LYR3::MessageIds::kOnSetProgramData, std::move(listener));
}

} // namespace Corvane::Lyr
