#pragma once
// Base of the processor and controller adapters: the table of listeners for incoming
// messages, dispatched by message id. The adapter supplies the host context and the
// sending to its connected peer.
#include <string_view>

#include "framework/base/funknown.h"
#include "framework/messages/message.h"
#include "framework/messages/messagelistenerlist.h"
#include "framework/messages/messagelistenermap.h"

namespace LYR3 {

class MessageHandlerBase {
public:
    // The host context the adapter was initialised with; null before and after.
    virtual FUnknown* hostContext() = 0;
    // Hands the message to the connected peer; without a peer nothing happens.
    virtual void sendMessage(const Message& message) = 0;

    // Registers callback (never empty) for messages with this id; the table keeps it
    // for the adapter's life unless removed.
    ListenerHandle addListener(std::string_view id, MessageCallback callback);
    void removeListener(std::string_view id, const ListenerHandle& handle);
    // Calls the listeners of the message's id (the empty id without a message).
    void dispatch(IHostMessage* message);

    const MessageListenerMap& listenerMap() const { return listeners; }

protected:
    MessageHandlerBase() = default;
    MessageHandlerBase(const MessageHandlerBase&) = delete;
    MessageHandlerBase& operator=(const MessageHandlerBase&) = delete;
    ~MessageHandlerBase() = default;

private:
    MessageListenerMap listeners;
};

} // namespace LYR3
