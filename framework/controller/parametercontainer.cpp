#include "framework/controller/parametercontainer.h"

namespace LYR3::Controller {

ParameterContainer::~ParameterContainer() {
    for (auto& [id, parameter] : parameters_)
        parameter.removeListener(this);
}

Parameter* ParameterContainer::addParameter(Parameter&& parameter) {
    const ParamID id = parameter.id();
    if (parameters_.count(id) != 0)
        return nullptr;
    parameter.addListener(this);
    ids_.push_back(id);
    auto [it, inserted] = parameters_.emplace(id, std::move(parameter));
    return &it->second;
}

Parameter* ParameterContainer::parameterById(ParamID id) {
    auto it = parameters_.find(id);
    return it == parameters_.end() ? nullptr : &it->second;
}

const Parameter* ParameterContainer::parameterById(ParamID id) const {
    auto it = parameters_.find(id);
    return it == parameters_.end() ? nullptr : &it->second;
}

ParamID ParameterContainer::idAt(int32_t index) const {
    if (index < 0 || index >= parameterCount())
        return kNoParamId;
    return ids_[size_t(index)];
}

IComponentHandler* ParameterContainer::componentHandler() const {
    return provider_ ? provider_() : nullptr;
}

void ParameterContainer::onBeginEdit(const Parameter& parameter) {
    if (IComponentHandler* h = componentHandler())
        h->beginEdit(parameter.id());
}

void ParameterContainer::onEndEdit(const Parameter& parameter) {
    if (IComponentHandler* h = componentHandler())
        h->endEdit(parameter.id());
}

void ParameterContainer::onValueChanged(const Parameter& parameter) {
    // Values set by the controller itself (state, program data, the host) stay local.
    if (!parameter.isEditing())
        return;
    if (IComponentHandler* h = componentHandler())
        h->performEdit(parameter.id(), parameter.normalizedValue());
}

void ParameterContainer::onInfoChanged(const Parameter&) {
    if (IComponentHandler* h = componentHandler())
        h->restartComponent(kRestartParamTitlesChanged);
}

} // namespace LYR3::Controller
