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
    delete pendingParameters.exchange(fresh.release());
}

PublishedParameters* ParameterHandOver::take()
{
    return pendingParameters.exchange(nullptr);
}

void ParameterHandOver::park(PublishedParameters* map)
{
    if (!map)
        return;
    // Only the audio thread pushes and the UI thread only takes the whole chain, so
    // a retry happens only when the UI thread took the chain in between.
    PublishedParameters* head = consumedParameters.load();
    do {
        map->next = head;
    } while (!consumedParameters.compare_exchange_weak(head, map));
}

} // namespace LYR3::Processor
