#pragma once
// Messages made through the host's factory, and sending them the way every sender in
// the bundle does.
#include <utility>

#include "framework/messages/message.h"
#include "framework/messages/messagehandlerbase.h"

namespace LYR3 {

// A new host message with id set (id may be null). Never fails: without a host
// context, a host factory or a created object the result lacks those fields.
Message createHostMessage(MessageHandlerBase& handler, const char* id);

// Creates a message, lets fill set its attributes when the message has a store, and
// hands it to the peer. When the host makes no message, nothing is delivered: an empty
// notification would tell the peer of a change it cannot read.
template <class Fill>
void sendHostMessage(MessageHandlerBase& handler, const char* id, Fill&& fill)
{
    const Message message = createHostMessage(handler, id);
    if (!message.message())
        return;
    if (message.attributes())
        std::forward<Fill>(fill)(message);
    handler.sendMessage(message);
}

} // namespace LYR3
