#pragma once
// Lock-free hand-over of parameter maps from the UI thread (state loads, program
// imports) to the audio thread. Maps are allocated and freed on the UI thread only:
// the audio thread takes the pending map with one exchange and, once applied, parks it
// in the consumed slot, from which the next publication frees it.
#include <atomic>
#include <cstdint>

#include "framework/state/parametervaluemap.h"

namespace LYR3::Processor {

struct PublishedParameters {
    ParameterValueMap values;
    uint64_t generation = 0;
    // Consumed maps form a chain, so a map parked while an older one still waits (two
    // loads racing one block) is kept for the UI thread instead of being lost.
    PublishedParameters* next = nullptr;
};

class ParameterHandOver {
public:
    ParameterHandOver() = default;
    ParameterHandOver(const ParameterHandOver&) = delete;
    ParameterHandOver& operator=(const ParameterHandOver&) = delete;
    ~ParameterHandOver();

    // UI thread: frees what the audio thread has finished with, then publishes a copy of
    // values, freeing a pending map that was never taken.
    void publish(const ParameterValueMap& values);
    // UI thread: frees every consumed map.
    void reclaim();

    // Audio thread: the pending map, or null; the caller owns it until it parks it.
    PublishedParameters* take();
    // Audio thread: hands a taken map back for the UI thread to free.
    void park(PublishedParameters* map);

    bool hasPending() const { return pendingParameters.load() != nullptr; }

    // UI thread: the values of the newest publication while the audio thread has not
    // applied it yet (a save right after a load, or no processing at all), else null.
    const ParameterValueMap* unapplied() const;

private:
    static void freeChain(PublishedParameters* chain);

    // UI thread only: a copy of the newest publication and its number.
    ParameterValueMap latest;
    uint64_t publishedGeneration = 0;
    // Written by the audio thread once a publication's values are in the ramps.
    std::atomic<uint64_t> appliedGeneration{0};

    std::atomic<PublishedParameters*> pendingParameters{nullptr};
    std::atomic<PublishedParameters*> consumedParameters{nullptr};
};

} // namespace LYR3::Processor
