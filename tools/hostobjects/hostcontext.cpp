/*
 * Answers the host's name and makes message objects on request, counting those that were handed
 * out.
 */
#include "tools/hostobjects/hostcontext.h"

#include "framework/base/textfield.h"
#include "tools/hostobjects/hostmessage.h"

namespace LYR3::Host {

int32_t HostContext::hostName(String128 name) {
    if (!name)
        return kInvalidArgument;
    return copyToString128(name_, name) ? kResultOk : kResultFalse;
}

int32_t HostContext::createInstance(const IdBytes classId, const IdBytes iid, void** obj) {
    if (!obj)
        return kInvalidArgument;
    *obj = nullptr;
    if (refuse_ || !FUID::equal(classId, IHostMessage::iid.data()))
        return kResultFalse;
    // The local pointer drops its reference on return; the caller's comes from queryInterface, so
    // a message whose query fails is destroyed here and not counted.
    auto message = HostMessage::make();
    const int32_t r = message->queryInterface(iid, obj);
    if (r == kResultOk)
        ++created_;
    return r;
}

} // namespace LYR3::Host
