#include "framework/messages/message.h"

namespace LYR3 {

Message::Message(IAttributeStore* attributes, IHostMessage* message)
    : attributes_(InterfacePtr<IAttributeStore>::share(attributes))
    , message_(InterfacePtr<IHostMessage>::share(message))
{
}

const char* Message::messageId() const
{
    const char* id = message_ ? message_->messageId() : nullptr;
    return id ? id : "";
}

bool Message::setInteger(const char* key, int64_t value) const
{
    return attributes_ && attributes_->setInteger(key, value) == kResultOk;
}

std::optional<int64_t> Message::getInteger(const char* key) const
{
    int64_t v = 0;
    if (!attributes_ || attributes_->getInteger(key, &v) != kResultOk)
        return std::nullopt;
    return v;
}

std::optional<uint32_t> Message::getUInt32(const char* key) const
{
    const auto v = getInteger(key);
    if (!v || static_cast<uint64_t>(*v) > 0xffffffffull)
        return std::nullopt;
    return static_cast<uint32_t>(*v);
}

bool Message::setBinary(const char* key, const void* data, uint32_t size) const
{
    return attributes_ && attributes_->setBinary(key, data, size) == kResultOk;
}

std::optional<std::span<const uint8_t>> Message::getBinary(const char* key) const
{
    const void* data = nullptr;
    uint32_t size = 0;
    if (!attributes_ || attributes_->getBinary(key, &data, &size) != kResultOk)
        return std::nullopt;
    if (!data)
        return std::span<const uint8_t>{};
    return std::span<const uint8_t>(static_cast<const uint8_t*>(data), size);
}

} // namespace LYR3
