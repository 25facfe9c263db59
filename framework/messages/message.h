#pragma once
// A message between the processor and the controller: the host's message object and
// its attribute store, each held with a reference of its own.
#include <cstdint>
#include <optional>
#include <span>

#include "framework/base/interfaceptr.h"
#include "framework/interfaces/iconnectionpoint.h"

namespace LYR3 {

class Message {
public:
    Message() = default;
    // Adds a reference to each object given.
    Message(IAttributeStore* attributes, IHostMessage* message);

    IAttributeStore* attributes() const { return attributes_.get(); }
    IHostMessage* message() const { return message_.get(); }
    // The id of the host message; empty without one.
    const char* messageId() const;

    // Attribute access; every call answers false / nothing without an attribute store.
    bool setInteger(const char* key, int64_t value) const;
    std::optional<int64_t> getInteger(const char* key) const;
    // An integer attribute as receivers accept it: read, and within 0 to 4294967295.
    std::optional<uint32_t> getUInt32(const char* key) const;
    bool setBinary(const char* key, const void* data, uint32_t size) const;
    // Valid until the attribute changes or the message goes.
    std::optional<std::span<const uint8_t>> getBinary(const char* key) const;

private:
    InterfacePtr<IAttributeStore> attributes_;
    InterfacePtr<IHostMessage> message_;
};

} // namespace LYR3
