#pragma once
// The host context handed to initialize: a host factory that makes message objects.
#include <cstdint>
#include <string>

#include "framework/base/implementsimpl.h"
#include "framework/base/interfaceptr.h"
#include "framework/interfaces/ihostapplication.h"

namespace LYR3::Host {

class HostContext
    : public QIM::ImplementsImpl<QIM::Detail::QueryInterfaceEnd<QIM::Detail::RefCounted>, QIM::Directly<IHostFactory>> {
public:
    static InterfacePtr<HostContext> make(std::string name = "lyrhost") {
        return InterfacePtr<HostContext>::adopt(new HostContext(std::move(name)));
    }

    int32_t hostName(String128 name) override;
    // Makes an IHostMessage for its class id; other classes answer kResultFalse.
    int32_t createInstance(const IdBytes classId, const IdBytes iid, void** obj) override;

    // Lets a test make every later creation fail.
    void setRefuseCreation(bool refuse) { refuse_ = refuse; }
    int32_t messagesCreated() const { return created_; }

private:
    explicit HostContext(std::string name) : name_(std::move(name)) {}
    std::string name_;
    bool refuse_ = false;
    int32_t created_ = 0;
};

} // namespace LYR3::Host
