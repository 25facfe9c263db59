#include "framework/controller/componenthandler.h"

namespace LYR3 {

int32_t ComponentHandler::beginEdit(ParamID id) const {
    IComponentHandler* h = get();
    return h ? h->beginEdit(id) : kResultFalse;
}

int32_t ComponentHandler::performEdit(ParamID id, double normalizedValue) const {
    IComponentHandler* h = get();
    return h ? h->performEdit(id, normalizedValue) : kResultFalse;
}

int32_t ComponentHandler::endEdit(ParamID id) const {
    IComponentHandler* h = get();
    return h ? h->endEdit(id) : kResultFalse;
}

int32_t ComponentHandler::restartComponent(int32_t flags) const {
    IComponentHandler* h = get();
    return h ? h->restartComponent(flags) : kResultFalse;
}

} // namespace LYR3
