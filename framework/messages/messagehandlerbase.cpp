#include "framework/messages/messagehandlerbase.h"

#include <string>

namespace LYR3 {

ListenerHandle MessageHandlerBase::addListener(std::string_view id, MessageCallback callback)
{
    if (!callback)
        return nullptr;
    auto handle = std::make_shared<MessageCallback>(std::move(callback));
    listeners.findOrCreate(id).add(handle);
    return handle;
}

void MessageHandlerBase::removeListener(std::string_view id, const ListenerHandle& handle)
{
    if (MessageListenerList* list = listeners.find(id))
        list->remove(handle);
}

void MessageHandlerBase::dispatch(IHostMessage* message)
{
    const Message m(message ? message->attributes() : nullptr, message);
    const char* raw = message ? message->messageId() : nullptr;
    const std::string id = raw ? raw : "";
    if (MessageListenerList* list = listeners.find(id))
        list->notifyAll(m);
}

} // namespace LYR3
