#include "framework/messages/messagelistenerlist.h"

#include <algorithm>

namespace LYR3 {

void MessageListenerList::add(const ListenerHandle& handle)
{
    if (dispatching)
        pendingAdditions.push_back(handle);
    else
        listeners.push_back({handle, true});
}

void MessageListenerList::remove(const ListenerHandle& handle)
{
    if (dispatching) {
        auto pending = std::find(pendingAdditions.begin(), pendingAdditions.end(), handle);
        if (pending != pendingAdditions.end()) {
            pendingAdditions.erase(pending);
            return;
        }
    }
    auto it = std::find_if(listeners.begin(), listeners.end(),
                           [&](const Entry& e) { return e.alive && e.handle == handle; });
    if (it == listeners.end())
        return;
    // During a dispatch the walked sequence must not move: the entry is only marked.
    if (dispatching)
        it->alive = false;
    else
        listeners.erase(it);
}

size_t MessageListenerList::size() const
{
    return static_cast<size_t>(
        std::count_if(listeners.begin(), listeners.end(), [](const Entry& e) { return e.alive; }));
}

void MessageListenerList::settle()
{
    listeners.erase(std::remove_if(listeners.begin(), listeners.end(), [](const Entry& e) { return !e.alive; }),
                    listeners.end());
    for (auto& h : pendingAdditions)
        listeners.push_back({std::move(h), true});
    pendingAdditions.clear();
}

void MessageListenerList::notifyAll(const Message& message)
{
    if (listeners.empty())
        return;
    // Restores the flag, and settles after the outermost dispatch, also when a listener
    // throws, so the list stays usable.
    struct Pass {
        MessageListenerList& list;
        bool wasDispatching;
        ~Pass()
        {
            list.dispatching = wasDispatching;
            if (!wasDispatching)
                list.settle();
        }
    } pass{*this, dispatching};
    dispatching = true;
    const size_t count = listeners.size();
    for (size_t i = 0; i < count; ++i) {
        if (!listeners[i].alive)
            continue;
        // Holds the callback while it runs, in case it removes itself.
        ListenerHandle running = listeners[i].handle;
        (*running)(message);
    }
}

} // namespace LYR3
