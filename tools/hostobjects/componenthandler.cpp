/*
 * Answers interface queries for the recording handler and counts its recorded calls by kind.
 */
#include "tools/hostobjects/componenthandler.h"

#include <algorithm>

namespace LYR3::Host {

int32_t RecordingComponentHandler::queryInterface(const IdBytes iid, void** obj) {
    // The menu host is a separate object, so the reference handed to the caller is counted on it
    // and not on this handler.
    if (obj && menuHost_ && FUID::equal(iid, IContextMenuHost::iid.data())) {
        *obj = menuHost_.get();
        menuHost_->addRef();
        return kResultOk;
    }
    return ImplementsImpl::queryInterface(iid, obj);
}

size_t RecordingComponentHandler::count(Kind kind) const {
    return static_cast<size_t>(std::count_if(calls_.begin(), calls_.end(), [kind](const Call& c) { return c.kind == kind; }));
}

} // namespace LYR3::Host
