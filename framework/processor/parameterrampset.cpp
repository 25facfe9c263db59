#include "framework/processor/parameterrampset.h"

#include <algorithm>

namespace LYR3::Processor {

ParameterRamp& ParameterRampSet::findOrCreate(uint32_t id)
{
    // Room first, so that a failed allocation leaves the map and the arrays alike.
    byId.reserve(ramps.size() + 1);
    changed.reserve(ramps.size() + 1);
    if (id < kDirectIds && direct.size() < kDirectIds)
        direct.resize(kDirectIds, nullptr);
    auto [it, created] = ramps.try_emplace(id);
    if (created) {
        if (changed.size() < ramps.size())
            changed.resize(ramps.size());
        if (id < kDirectIds) {
            direct[id] = &it->second;
        } else {
            const auto at = std::lower_bound(byId.begin(), byId.end(), id,
                                             [](const ChangedRamp& e, uint32_t key) { return e.id < key; });
            byId.insert(at, ChangedRamp{id, &it->second});
        }
    }
    return it->second;
}

ParameterRamp& ParameterRampSet::setDefault(uint32_t id, double value)
{
    ParameterRamp& ramp = findOrCreate(id);
    ramp.defaultValue = value;
    ramp.setImmediate(value);
    return ramp;
}

ParameterRamp* ParameterRampSet::findSorted(uint32_t id)
{
    const auto at = std::lower_bound(byId.begin(), byId.end(), id,
                                     [](const ChangedRamp& e, uint32_t key) { return e.id < key; });
    return at == byId.end() || at->id != id ? nullptr : at->ramp;
}

bool ParameterRampSet::isChanged(uint32_t id) const
{
    for (int64_t i = 0; i < count; ++i)
        if (changed[static_cast<size_t>(i)].id == id)
            return true;
    return false;
}

void ParameterRampSet::markChanged(uint32_t id, ParameterRamp& ramp)
{
    if (isChanged(id))
        return;
    // The storage holds one entry per ramp, and an id is listed at most once.
    if (static_cast<size_t>(count) >= changed.size())
        return;
    changed[static_cast<size_t>(count)] = ChangedRamp{id, &ramp};
    ++count;
}

void ParameterRampSet::removeChangedAt(int64_t index)
{
    if (index < 0 || index >= count)
        return;
    for (int64_t i = index; i + 1 < count; ++i)
        changed[static_cast<size_t>(i)] = changed[static_cast<size_t>(i + 1)];
    --count;
    changed[static_cast<size_t>(count)] = ChangedRamp{};
}

void ParameterRampSet::reserveChanged()
{
    changed.resize(ramps.size());
    if (static_cast<size_t>(count) > changed.size())
        count = static_cast<int64_t>(changed.size());
}

void ParameterRampSet::clear()
{
    ramps.clear();
    byId.clear();
    direct.clear();
    changed.clear();
    count = 0;
}

ParameterRamp& rampMapTryEmplace(ParameterRampSet& set, uint32_t id)
{
    return set.findOrCreate(id);
}

} // namespace LYR3::Processor
