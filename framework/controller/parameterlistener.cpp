#include "framework/controller/parameterlistener.h"

#include <algorithm>

namespace LYR3::Controller {

void ParameterListenerList::add(IParameterListener* listener) {
    if (!listener)
        return;
    if (busy_)
        pendingAdditions_.push_back(listener);
    else
        listeners_.push_back(listener);
}

void ParameterListenerList::remove(IParameterListener* listener) {
    if (!listener)
        return;
    if (busy_)
        pendingRemovals_.push_back(listener);
    else
        eraseFirst(listener);
}

bool ParameterListenerList::contains(const IParameterListener* listener) const {
    return std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end();
}

void ParameterListenerList::eraseFirst(IParameterListener* listener) {
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it != listeners_.end())
        listeners_.erase(it);
}

void ParameterListenerList::notify(Slot slot, const Parameter& parameter) {
    if (listeners_.empty())
        return;
    // Restores the flag and, for the outermost pass, applies the waiting changes, also
    // when a listener throws: the list must not stay busy for good.
    struct Pass {
        ParameterListenerList& list;
        bool wasBusy;
        ~Pass() {
            list.busy_ = wasBusy;
            if (!wasBusy)
                list.applyPending();
        }
    } pass{*this, busy_};
    busy_ = true;
    // The sequence cannot change during the pass: additions and removals are deferred.
    for (size_t i = 0; i < listeners_.size(); ++i)
        (listeners_[i]->*slot)(parameter);
}

void ParameterListenerList::applyPending() {
    for (IParameterListener* l : pendingAdditions_)
        listeners_.push_back(l);
    pendingAdditions_.clear();
    for (IParameterListener* l : pendingRemovals_)
        eraseFirst(l);
    pendingRemovals_.clear();
}

} // namespace LYR3::Controller
