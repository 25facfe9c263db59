#pragma once
// What effect code holds to register listeners on an adapter and to send through it.
#include <string_view>
#include <utility>

#include "framework/messages/hostmessage.h"
#include "framework/messages/messagehandlerbase.h"

namespace LYR3 {

template <class Adapter = MessageHandlerBase>
class Messaging {
public:
    explicit Messaging(Adapter& adapter) : adapter_(&adapter) {}

    ListenerHandle addListener(std::string_view id, MessageCallback callback) const
    {
        return handler().addListener(id, std::move(callback));
    }
    void removeListener(std::string_view id, const ListenerHandle& handle) const
    {
        handler().removeListener(id, handle);
    }
    template <class Fill>
    void send(const char* id, Fill&& fill) const
    {
        sendHostMessage(handler(), id, std::forward<Fill>(fill));
    }

    Adapter& adapter() const { return *adapter_; }
    MessageHandlerBase& handler() const { return *adapter_; }

private:
    Adapter* adapter_;
};

} // namespace LYR3
