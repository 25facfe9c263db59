/*
 * Keeps parameter points in one queue per id, found by a linear search over the list. Writing
 * through add or addParameterData makes a missing queue, while queue and lastValue leave the list
 * unchanged.
 */
#include "tools/hostobjects/parameterchanges.h"

namespace LYR3::Host {

int32_t ParamValueQueue::readPoint(int32_t index, int32_t* sampleOffset, double* value) {
    if (index < 0 || static_cast<size_t>(index) >= points_.size() || !sampleOffset || !value)
        return kInvalidArgument;
    *sampleOffset = points_[static_cast<size_t>(index)].sampleOffset;
    *value = points_[static_cast<size_t>(index)].value;
    return kResultOk;
}

int32_t ParamValueQueue::addPoint(int32_t sampleOffset, double value, int32_t* index) {
    // Points stay in the order of arrival and are not sorted by sampleOffset.
    points_.push_back({sampleOffset, value});
    if (index)
        *index = static_cast<int32_t>(points_.size() - 1);
    return kResultOk;
}

IParamValueQueue* ParameterChanges::parameterData(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= queues_.size())
        return nullptr;
    return queues_[static_cast<size_t>(index)].get();
}

IParamValueQueue* ParameterChanges::addParameterData(ParamID id, int32_t* index) {
    // The search keeps ids unique: adding ids 7, 9 and 7 makes two queues, and the third call
    // answers index 0.
    for (size_t i = 0; i < queues_.size(); ++i) {
        if (queues_[i]->parameterId() == id) {
            if (index)
                *index = static_cast<int32_t>(i);
            return queues_[i].get();
        }
    }
    queues_.push_back(std::make_unique<ParamValueQueue>(id));
    if (index)
        *index = static_cast<int32_t>(queues_.size() - 1);
    // The queue has its own heap object, so this pointer survives growth of queues_, but not
    // clear.
    return queues_.back().get();
}

void ParameterChanges::add(ParamID id, int32_t sampleOffset, double value) {
    addParameterData(id, nullptr)->addPoint(sampleOffset, value, nullptr);
}

const ParamValueQueue* ParameterChanges::queue(ParamID id) const {
    for (const auto& q : queues_)
        if (q->parameterId() == id)
            return q.get();
    return nullptr;
}

std::optional<double> ParameterChanges::lastValue(ParamID id) const {
    const ParamValueQueue* q = queue(id);
    if (!q || q->points().empty())
        return std::nullopt;
    // Last means added last: offset 100 with 0.2, then offset 50 with 0.9, gives 0.9.
    return q->points().back().value;
}

} // namespace LYR3::Host
