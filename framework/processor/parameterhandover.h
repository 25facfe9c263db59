#pragma once
// Lock-free hand-over of parameter maps from the UI thread (state loads, program
// imports) to the audio thread. Maps are allocated and freed on the UI thread only:
// the audio thread takes the pending map with one exchange and, once applied, parks it
// in the consumed slot, from which the next publication frees it.
#include <atomic>

#include "framework/state/parametervaluemap.h"

namespace LYR3::Processor {

struct PublishedParameters {
    ParameterValueMap values;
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

private:
    static void freeChain(PublishedParameters* chain);

    std::atomic<PublishedParameters*> pendingParameters{nullptr};
    std::atomic<PublishedParameters*> consumedParameters{nullptr};
};

} // namespace LYR3::Processor
