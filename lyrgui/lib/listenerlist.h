#pragma once
// Listeners that may register and unregister while the list is being notified:
// during a pass entries are only marked dead and additions wait, so the walked
// sequence never changes under the walk.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace LYRGUI {

template <typename T>
class ListenerList {
public:
    // Duplicates are not detected: a listener added twice is called twice.
    void add(T* listener)
    {
        if (busy)
            pendingAdditions.push_back(listener);
        else
            entries.push_back({true, listener});
    }

    void remove(T* listener)
    {
        if (busy) {
            // A listener registered during this pass and removed again must not be
            // appended when the list settles: its owner may be gone by then.
            auto pending = std::find(pendingAdditions.rbegin(), pendingAdditions.rend(), listener);
            if (pending != pendingAdditions.rend()) {
                pendingAdditions.erase(std::next(pending).base());
                return;
            }
        }
        auto it = std::find_if(entries.begin(), entries.end(),
                               [&](const Entry& e) { return e.listener == listener; });
        if (it == entries.end())
            return;
        if (busy)
            it->alive = false;
        else
            entries.erase(it);
    }

    // Calls every live listener, oldest first.
    template <typename Proc>
    void forEach(Proc&& proc)
    {
        if (entries.empty())
            return;
        const bool wasBusy = busy;
        busy = true;
        const std::size_t count = entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (entries[i].alive)
                proc(entries[i].listener);
        }
        busy = wasBusy;
        if (!wasBusy)
            settle();
    }

    // Calls live listeners newest first; proc answers true to end the pass.
    template <typename Proc>
    void forEachReverse(Proc&& proc)
    {
        if (entries.empty())
            return;
        const bool wasBusy = busy;
        busy = true;
        for (std::size_t i = entries.size(); i-- > 0;) {
            if (entries[i].alive && proc(entries[i].listener))
                break;
        }
        busy = wasBusy;
        if (!wasBusy)
            settle();
    }

    bool isEmpty() const { return entries.empty(); }

private:
    struct Entry {
        bool alive;
        T* listener;
    };

    void settle()
    {
        if (std::any_of(entries.begin(), entries.end(), [](const Entry& e) { return !e.alive; })) {
            entries.erase(std::remove_if(entries.begin(), entries.end(),
                                         [](const Entry& e) { return !e.alive; }),
                          entries.end());
        }
        auto additions = std::move(pendingAdditions);
        pendingAdditions.clear();
        for (T* listener : additions)
            add(listener);
    }

    std::vector<Entry> entries;
    std::vector<T*> pendingAdditions;
    bool busy{false};
};

} // namespace LYRGUI
