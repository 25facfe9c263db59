/*
 * Pairs an id string with one attribute store, created in the constructor; attributes and store
 * both reach that same object.
 */
#pragma once
// The host's message object: an id and an attribute store.
#include <string>

#include "tools/hostobjects/attributestore.h"

namespace LYR3::Host {

class HostMessage
    : public QIM::ImplementsImpl<QIM::Detail::QueryInterfaceEnd<QIM::Detail::RefCounted>, QIM::Directly<IHostMessage>> {
public:
    static InterfacePtr<HostMessage> make() { return InterfacePtr<HostMessage>::adopt(new HostMessage); }

    // The pointer goes into id_, so a later setMessageId can leave it dangling.
    const char* messageId() override { return id_.c_str(); }
    // Assigning null to a std::string is undefined.
    void setMessageId(const char* id) override { id_ = id ? id : ""; }
    IAttributeStore* attributes() override { return store_.get(); }

    AttributeStore& store() const { return *store_; }

private:
    HostMessage() : store_(AttributeStore::make()) {}
    std::string id_;
    InterfacePtr<AttributeStore> store_;
};

} // namespace LYR3::Host
