#include "framework/processor/parameterhandover.h"

#include <memory>

namespace LYR3::Processor {

ParameterHandOver::~ParameterHandOver()
{
    delete pendingParameters.exchange(nullptr);
    freeChain(consumedParameters.exchange(nullptr));
}

void ParameterHandOver::freeChain(PublishedParameters* chain)
{
    while (chain) {
        PublishedParameters* next = chain->next;
        delete chain;
        chain = next;
    }
}

void ParameterHandOver::reclaim()
{
    freeChain(consumedParameters.exchange(nullptr));
}

void ParameterHandOver::publish(const ParameterValueMap& values)
{
    reclaim();
    auto fresh = std::make_unique<PublishedParameters>();
    fresh->values = values;
    ParameterValueMap copy = values;
    fresh->generation = publishedGeneration + 1;
    latest.swap(copy);
    ++publishedGeneration;
    delete pendingParameters.exchange(fresh.release());
}

const ParameterValueMap* ParameterHandOver::unapplied() const
{
    return appliedGeneration.load(std::memory_order_acquire) == publishedGeneration ? nullptr : &latest;
}

PublishedParameters* ParameterHandOver::take()
{
    // A plain load first: nearly every block finds nothing, and the exchange is a locked
    // bus operation.
    if (!pendingParameters.load(std::memory_order_acquire))
        return nullptr;
    return pendingParameters.exchange(nullptr);
}

void ParameterHandOver::park(PublishedParameters* map)
{
    if (!map)
        return;
    // Parking follows the block that played the values, so a save that sees this number
    // finds them in the ramps.
    appliedGeneration.store(map->generation, std::memory_order_release);
    // Only the audio thread pushes and the UI thread only takes the whole chain, so
    // a retry happens only when the UI thread took the chain in between.
    PublishedParameters* head = consumedParameters.load();
    do {
        map->next = head;
    } while (!consumedParameters.compare_exchange_weak(head, map));
}

} // namespace LYR3::Processor
