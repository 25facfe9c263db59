#pragma once
// A controller's handle on the host's component handler, held without a reference.
// Copies share one slot with the controller, so a copy taken before the host attaches
// (or replaces) its handler still reaches the one attached at the time of each call;
// once the controller is gone its copies reach nothing.
#include <cstdint>
#include <memory>

#include "framework/base/interfaceptr.h"
#include "framework/interfaces/icomponenthandler.h"

namespace LYR3 {

namespace Controller {
template <class C>
class EditControllerAdapter;
}

class ComponentHandler {
public:
    ComponentHandler() : slot_(std::make_shared<IComponentHandler*>(nullptr)) {}

    IComponentHandler* get() const { return *slot_; }
    explicit operator bool() const { return get() != nullptr; }

    // The handler's calls; without a handler nothing is sent and kResultFalse answered.
    int32_t beginEdit(ParamID id) const;
    int32_t performEdit(ParamID id, double normalizedValue) const;
    int32_t endEdit(ParamID id) const;
    int32_t restartComponent(int32_t flags) const;

    // An extension interface of the handler (the context-menu host, for example), with
    // a reference for the caller; empty without a handler or when it lacks I.
    template <class I>
    InterfacePtr<I> queryInterface() const {
        return InterfacePtr<I>::query(get());
    }

private:
    template <class C>
    friend class Controller::EditControllerAdapter;
    void attach(IComponentHandler* handler) const { *slot_ = handler; }

    std::shared_ptr<IComponentHandler*> slot_;
};

} // namespace LYR3
