#pragma once
// Member definitions of EditController<C>; included by editcontroller.h.
#include "framework/adapters/editcontrolleradapter.h"
#include "framework/controller/loadedvalues.h"
#include "framework/controller/viewcreation.h"
#include "framework/state/frameworkstaterecord.h"
#include "framework/state/programstatereader.h"

namespace LYR3::Controller {

template <class C>
bool EditController<C>::loadComponentState(IO::IBStreamWrapper& stream, IAttributeStore*) {
    return loadFrameworkStateRecord(stream);
}

template <class C>
bool EditController<C>::loadFrameworkStateRecord(IO::IStream& stream) {
    const std::optional<ParameterValueMap> values = readFrameworkStateRecord(stream);
    if (!values)
        return false;
    applyLoadedValues(*container_, *values);
    componentHandler_.restartComponent(kRestartParamValuesChanged);
    return true;
}

template <class C>
bool EditController<C>::loadProgramComponentState(IO::IBStreamWrapper& stream, uint32_t chunkId,
                                                  ParamID bypassId, size_t maxValues,
                                                  ParameterValueMap initial) {
    const IO::StreamResult start = stream.tell();
    if (readProgramState(stream, chunkId, bypassId, maxValues, initial)) {
        applyLoadedValues(*container_, initial);
        componentHandler_.restartComponent(kRestartParamValuesChanged);
        return true;
    }
    if (!start.ok() || !stream.seek(IO::kSeekFromStart, start.value).ok())
        return false;
    return loadFrameworkStateRecord(stream);
}

template <class C>
InterfacePtr<IPlugView> EditController<C>::createView(StringView name) {
    return createFrameworkView(name);
}

template <class C>
ListenerHandle EditController<C>::addMessageListener(std::string_view id, MessageCallback callback) {
    return adapter_->addTrackedListener(id, std::move(callback));
}

} // namespace LYR3::Controller
