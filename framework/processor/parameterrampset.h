#pragma once
// The ramps of one effect, by parameter id, with the list of ramps that are moving.
// Ramps are created on the UI thread only (initialize, set-up, activation); the audio
// thread looks them up, queues values and walks the changed list without allocating.
#include <cstdint>
#include <map>
#include <vector>

#include "framework/processor/parameterramp.h"

namespace LYR3::Processor {

class ParameterRampSet {
public:
    using RampMap = std::map<uint32_t, ParameterRamp>; // node-based: references stay valid

    struct ChangedRamp {
        uint32_t id = 0;
        ParameterRamp* ramp = nullptr;
    };

    ParameterRampSet() = default;
    // The look-up array points into the map's nodes: a copy would point into the original.
    ParameterRampSet(const ParameterRampSet&) = delete;
    ParameterRampSet& operator=(const ParameterRampSet&) = delete;

    // UI thread. The ramp of id, created (length 8, value 0, settled) when missing. The
    // changed list's storage keeps one entry per ramp, so audio-side appends never allocate.
    ParameterRamp& findOrCreate(uint32_t id);
    // UI thread: creates the ramp when missing, remembers value as its default and
    // settles it there.
    ParameterRamp& setDefault(uint32_t id, double value);

    // Any thread; no allocation.
    ParameterRamp* find(uint32_t id)
    {
        if (id < kDirectIds)
            return id < direct.size() ? direct[id] : nullptr;
        return findSorted(id);
    }
    const ParameterRamp* find(uint32_t id) const { return const_cast<ParameterRampSet*>(this)->find(id); }
    size_t size() const { return ramps.size(); }
    RampMap::iterator begin() { return ramps.begin(); }
    RampMap::iterator end() { return ramps.end(); }
    RampMap::const_iterator begin() const { return ramps.begin(); }
    RampMap::const_iterator end() const { return ramps.end(); }

    // Audio thread: appends {id, ramp} unless id is listed already.
    void markChanged(uint32_t id, ParameterRamp& ramp);
    int64_t changedCount() const { return count; }
    const ChangedRamp& changedAt(int64_t index) const { return changed[static_cast<size_t>(index)]; }
    bool isChanged(uint32_t id) const;
    // Removes the entry at index, keeping the order of the others.
    void removeChangedAt(int64_t index);
    void clearChanged() { count = 0; }

    // UI thread: sizes the changed list to the number of ramps (new entries {0, none}).
    void reserveChanged();
    // UI thread: removes every ramp and empties the changed list.
    void clear();

private:
    ParameterRamp* findSorted(uint32_t id);

    RampMap ramps;
    // The audio thread looks a ramp up for every parameter the host moves in every block.
    // Effects number most parameters from 0: those ids index their ramp directly; the few
    // others are binary-searched in one sorted array instead of the map's nodes.
    static constexpr uint32_t kDirectIds = 128;
    std::vector<ParameterRamp*> direct;
    std::vector<ChangedRamp> byId; // ids from kDirectIds on
    std::vector<ChangedRamp> changed;
    int64_t count = 0;
};

// The ramp of id in the set, created when missing (UI thread): findOrCreate under the
// name the kernels' constructors know it by.
ParameterRamp& rampMapTryEmplace(ParameterRampSet& set, uint32_t id);

} // namespace LYR3::Processor
