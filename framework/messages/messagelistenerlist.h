#pragma once
// The listeners of one message id. A listener removed while the list dispatches is
// not called again, not even later in that pass; additions wait until the outermost
// dispatch ends.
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
    // Removes the first live entry of handle (or its addition waiting in this dispatch).
    void remove(const ListenerHandle& handle);
    void notifyAll(const Message& message);

    // Live listeners, without the additions still waiting.
    size_t size() const;
    bool isDispatching() const { return dispatching; }

private:
    struct Entry {
        ListenerHandle handle;
        bool alive = true;
    };

    void settle();

    std::vector<Entry> listeners;
    std::vector<ListenerHandle> pendingAdditions;
    bool dispatching = false;
};

} // namespace LYR3
