#pragma once
// The listeners of one message id. Additions and removals made while the list
// dispatches (by its own listeners) wait until the outermost dispatch ends.
#include <functional>
#include <memory>
#include <vector>

#include "framework/messages/message.h"

namespace LYR3 {

using MessageCallback = std::function<void(const Message&)>;
// Two handles are the same listener when they share one callback object.
using ListenerHandle = std::shared_ptr<MessageCallback>;

class MessageListenerList {
public:
    void add(const ListenerHandle& handle);
    void remove(const ListenerHandle& handle);
    void notifyAll(const Message& message);

    size_t size() const { return listeners.size(); }
    bool isDispatching() const { return dispatching; }

private:
    void eraseFirst(const ListenerHandle& handle);

    std::vector<ListenerHandle> listeners;
    std::vector<ListenerHandle> pendingAdditions;
    std::vector<ListenerHandle> pendingRemovals;
    bool dispatching = false;
};

} // namespace LYR3
