#include "framework/controller/parameterlistener.h"

#include <algorithm>

namespace LYR3::Controller {

void ParameterListenerList::add(IParameterListener* listener) {
    if (!listener)
        return;
    if (busy_)
        pendingAdditions_.push_back(listener);
    else
        listeners_.push_back({listener, true});
}

void ParameterListenerList::remove(IParameterListener* listener) {
    if (!listener)
        return;
    if (busy_) {
        auto pending = std::find(pendingAdditions_.begin(), pendingAdditions_.end(), listener);
        if (pending != pendingAdditions_.end()) {
            pendingAdditions_.erase(pending);
            return;
        }
    }
    auto it = std::find_if(listeners_.begin(), listeners_.end(),
                           [&](const Entry& e) { return e.alive && e.listener == listener; });
    if (it == listeners_.end())
        return;
    // A listener may be destroyed right after it is removed: during a pass the entry is
    // marked so that the walk never reaches it, and goes when the pass ends.
    if (busy_)
        it->alive = false;
    else
        listeners_.erase(it);
}

size_t ParameterListenerList::size() const {
    return static_cast<size_t>(
        std::count_if(listeners_.begin(), listeners_.end(), [](const Entry& e) { return e.alive; }));
}

bool ParameterListenerList::contains(const IParameterListener* listener) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [&](const Entry& e) { return e.alive && e.listener == listener; });
}

void ParameterListenerList::notify(Slot slot, const Parameter& parameter) {
    if (listeners_.empty())
        return;
    // Restores the flag and, for the outermost pass, settles the list, also when a
    // listener throws: the list must not stay busy for good.
    struct Pass {
        ParameterListenerList& list;
        bool wasBusy;
        ~Pass() {
            list.busy_ = wasBusy;
            if (!wasBusy)
                list.settle();
        }
    } pass{*this, busy_};
    busy_ = true;
    // The sequence does not move during the pass: removals only mark, additions wait.
    const size_t count = listeners_.size();
    for (size_t i = 0; i < count; ++i)
        if (listeners_[i].alive)
            (listeners_[i].listener->*slot)(parameter);
}

void ParameterListenerList::settle() {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [](const Entry& e) { return !e.alive; }),
                     listeners_.end());
    for (IParameterListener* l : pendingAdditions_)
        listeners_.push_back({l, true});
    pendingAdditions_.clear();
}

} // namespace LYR3::Controller
