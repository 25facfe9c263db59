#pragma once
// Listeners of a parameter and the list that calls them. The list tolerates listeners
// that add or remove listeners, or change parameters, from inside a notification.
#include <cstddef>
#include <vector>

namespace LYR3::Controller {

class Parameter;

class IParameterListener {
public:
    virtual ~IParameterListener() = default;
    virtual void onBeginEdit(const Parameter& parameter) = 0;
    virtual void onEndEdit(const Parameter& parameter) = 0;
    virtual void onValueChanged(const Parameter& parameter) = 0;
    virtual void onInfoChanged(const Parameter& parameter) = 0;
};

// All four operations empty: derive and override what is needed.
class ParameterListenerAdapter : public IParameterListener {
public:
    void onBeginEdit(const Parameter&) override {}
    void onEndEdit(const Parameter&) override {}
    void onValueChanged(const Parameter&) override {}
    void onInfoChanged(const Parameter&) override {}
};

// The listeners of one parameter, not owned: each listener removes itself before it
// goes. A listener removed while the list notifies is not called again, not even later
// in that pass; additions wait until the outermost pass ends.
class ParameterListenerList {
public:
    using Slot = void (IParameterListener::*)(const Parameter&);

    ParameterListenerList() = default;
    ParameterListenerList(ParameterListenerList&&) noexcept = default;
    ParameterListenerList& operator=(ParameterListenerList&&) noexcept = default;
    ParameterListenerList(const ParameterListenerList&) = delete;
    ParameterListenerList& operator=(const ParameterListenerList&) = delete;

    // A listener added twice is called twice.
    void add(IParameterListener* listener);
    // Removes the first live equal entry (or its addition waiting in this pass); a
    // listener that is not there is passed over.
    void remove(IParameterListener* listener);
    void notify(Slot slot, const Parameter& parameter);

    // Live listeners, without the additions still waiting.
    size_t size() const;
    bool contains(const IParameterListener* listener) const;
    bool isBusy() const { return busy_; }

private:
    struct Entry {
        IParameterListener* listener;
        bool alive;
    };

    void settle();

    std::vector<Entry> listeners_;
    std::vector<IParameterListener*> pendingAdditions_;
    bool busy_ = false;
};

} // namespace LYR3::Controller
