/*
 * Obtains the host's factory from the handler's context, has it create a message, and wraps that
 * message and its attribute store in a Message.
 */
#include "framework/messages/hostmessage.h"

#include "framework/base/interfaceptr.h"
#include "framework/interfaces/ihostapplication.h"

namespace LYR3 {

Message createHostMessage(MessageHandlerBase& handler, const char* id)
{
    auto factory = InterfacePtr<IHostFactory>::query(handler.hostContext());
    if (!factory)
        return {};
    void* obj = nullptr;
    // Success without an object also counts as failure, so created is non-null below.
    if (factory->createInstance(IHostMessage::iid, IHostMessage::iid, &obj) != kResultOk || !obj)
        return {};
    // The factory's reference goes when created does; the message holds its own.
    auto created = InterfacePtr<IHostMessage>::adopt(static_cast<IHostMessage*>(obj));
    Message message(created->attributes(), created.get());
    if (id)
        created->setMessageId(id);
    return message;
}

} // namespace LYR3
