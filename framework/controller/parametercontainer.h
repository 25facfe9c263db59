#pragma once
// Owns the parameters an edit controller shows the host, in the order of addition, and
// forwards user edits to the host's component handler: begin, perform and end edit
// (perform only between begin and end) and a restart with flag 16 on every change of
// a parameter's description.
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "framework/controller/parameter.h"
#include "framework/controller/parameterlistener.h"
#include "framework/interfaces/icomponenthandler.h"

namespace LYR3::Controller {

class ParameterContainer : public ParameterListenerAdapter {
public:
    using HandlerProvider = std::function<IComponentHandler*()>;
    static constexpr ParamID kNoParamId = 0xffffffffu;

    ParameterContainer() = default;
    ParameterContainer(const ParameterContainer&) = delete;
    ParameterContainer& operator=(const ParameterContainer&) = delete;
    // Leaves every parameter's listener list before the parameters go.
    ~ParameterContainer() override;

    // Adds the container to the parameter's listeners, appends its id and moves it in;
    // answers the stored parameter, whose address stays for the container's life. An id
    // already present is refused: nothing changes, the argument is left as it was and
    // the answer is null.
    Parameter* addParameter(Parameter&& parameter);
    Parameter* parameterById(ParamID id);
    const Parameter* parameterById(ParamID id) const;
    // The id at that position of the host's order; kNoParamId outside 0..count-1.
    ParamID idAt(int32_t index) const;
    int32_t parameterCount() const { return int32_t(ids_.size()); }

    // Replaces any earlier provider; empty or answering null drops edits and restarts.
    void setHandlerProvider(HandlerProvider provider) { provider_ = std::move(provider); }
    // The handler the provider answers now, or null.
    IComponentHandler* componentHandler() const;

    void onBeginEdit(const Parameter& parameter) override;
    void onEndEdit(const Parameter& parameter) override;
    void onValueChanged(const Parameter& parameter) override;
    void onInfoChanged(const Parameter& parameter) override;

private:
    std::unordered_map<ParamID, Parameter> parameters_;
    std::vector<ParamID> ids_;
    HandlerProvider provider_;
};

} // namespace LYR3::Controller
