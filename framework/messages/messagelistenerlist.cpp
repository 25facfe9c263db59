#include "framework/messages/messagelistenerlist.h"

#include <algorithm>

namespace LYR3 {

void MessageListenerList::add(const ListenerHandle& handle)
{
    (dispatching ? pendingAdditions : listeners).push_back(handle);
}

void MessageListenerList::remove(const ListenerHandle& handle)
{
    if (dispatching)
        pendingRemovals.push_back(handle);
    else
        eraseFirst(handle);
}

void MessageListenerList::eraseFirst(const ListenerHandle& handle)
{
    auto it = std::find(listeners.begin(), listeners.end(), handle);
    if (it != listeners.end())
        listeners.erase(it);
}

void MessageListenerList::notifyAll(const Message& message)
{
    if (listeners.empty())
        return;
    const bool wasDispatching = dispatching;
    {
        // Restores the flag also when a listener throws, so the list stays usable.
        struct Restore {
            bool& flag;
            bool value;
            ~Restore() { flag = value; }
        } restore{dispatching, wasDispatching};
        dispatching = true;
        // The sequence cannot change inside this loop: changes are deferred.
        for (size_t i = 0; i < listeners.size(); ++i) {
            MessageCallback callback = *listeners[i];
            callback(message);
        }
    }
    if (wasDispatching)
        return; // the outer dispatch applies the pending changes
    for (auto& h : pendingAdditions)
        listeners.push_back(std::move(h));
    pendingAdditions.clear();
    for (const auto& h : pendingRemovals)
        eraseFirst(h);
    pendingRemovals.clear();
}

} // namespace LYR3
