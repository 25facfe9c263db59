/*
 * Holds parameter points in arrays of fixed size, so nothing is allocated after construction. The
 * count_ members mark how much of each array is live, and entries past them are leftovers to be
 * overwritten. addParameterData() finds or opens a queue by id, while setOnlyPoint() writes one by
 * position.
 */
#include "tools/benchhost/fixedparameterchanges.h"

namespace Bench {

int32_t FixedParameterChanges::Queue::readPoint(int32_t index, int32_t* sampleOffset, double* value)
{
    if (index < 0 || static_cast<size_t>(index) >= count_ || !sampleOffset || !value)
        return LYR3::kInvalidArgument;
    *sampleOffset = points_[static_cast<size_t>(index)].offset;
    *value = points_[static_cast<size_t>(index)].value;
    return LYR3::kResultOk;
}

int32_t FixedParameterChanges::Queue::addPoint(int32_t sampleOffset, double value, int32_t* index)
{
    if (count_ == kPoints)
        return LYR3::kResultFalse;
    points_[count_] = {sampleOffset, value};
    if (index)
        *index = static_cast<int32_t>(count_);
    ++count_;
    return LYR3::kResultOk;
}

LYR3::IParamValueQueue* FixedParameterChanges::parameterData(int32_t index)
{
    return index >= 0 && static_cast<size_t>(index) < count_ ? &queues_[static_cast<size_t>(index)] : nullptr;
}

LYR3::IParamValueQueue* FixedParameterChanges::addParameterData(LYR3::ParamID id, int32_t* index)
{
    for (size_t i = 0; i < count_; ++i) {
        if (queues_[i].id_ == id) {
            if (index)
                *index = static_cast<int32_t>(i);
            return &queues_[i];
        }
    }
    if (count_ == kQueues)
        return nullptr;
    Queue& q = queues_[count_];
    q.id_ = id;
    // clear() resets just the outer count, so a reused queue still has its old point count here.
    q.count_ = 0;
    if (index)
        *index = static_cast<int32_t>(count_);
    ++count_;
    return &q;
}

void FixedParameterChanges::add(LYR3::ParamID id, int32_t sampleOffset, double value)
{
    if (LYR3::IParamValueQueue* q = addParameterData(id, nullptr))
        q->addPoint(sampleOffset, value, nullptr);
}

// The id is not looked up, so the caller keeps one index per parameter. An index above count_
// would bring stale queues to life and is ignored; index == count_ appends.
void FixedParameterChanges::setOnlyPoint(size_t index, LYR3::ParamID id, int32_t sampleOffset, double value)
{
    if (index > count_ || index >= kQueues)
        return;
    Queue& q = queues_[index];
    q.id_ = id;
    q.count_ = 1;
    q.points_[0] = {sampleOffset, value};
    if (index == count_)
        ++count_;
}

} // namespace Bench
