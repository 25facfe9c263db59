#pragma once
// Listeners that may register and unregister while the list is being notified:
// during a pass entries are only marked dead and additions wait behind the walked
// entries, so the walked positions never change under the walk. A listener's
// registrations are found through an index, so that leaving a long list costs no walk.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "lyrgui/lib/keyedslots.h"

namespace LYRGUI {

template <typename T>
class ListenerList {
public:
    // Duplicates are not detected: a listener added twice is called twice.
    void add(T* listener)
    {
        entries.append(listener, kAlive);
        if (busy)
            ++pendingAdditions;
        else
            walkedEnd = entries.size();
    }

    // Takes out the oldest registration (a dead one during a pass counts too).
    void remove(T* listener)
    {
        if (busy) {
            // A listener registered during this pass and removed again must not be
            // appended when the list settles: its owner may be gone by then.
            const size_t pending = entries.last(listener);
            if (pending != Slots::npos && pending >= walkedEnd) {
                entries.take(pending);
                --pendingAdditions;
                return;
            }
        }
        const size_t at = entries.first(listener);
        if (at == Slots::npos)
            return;
        if (busy) {
            if (entries.value(at) == kAlive) {
                entries.value(at) = kDead;
                killed.push_back(at);
            }
            return;
        }
        entries.take(at);
        entries.closeUp();
        walkedEnd = entries.size();
    }

    // Calls every live listener, oldest first.
    template <typename Proc>
    void forEach(Proc&& proc)
    {
        if (isEmpty())
            return;
        const bool wasBusy = busy;
        busy = true;
        const std::size_t end = walkedEnd;
        for (std::size_t i = 0; i < end; ++i) {
            if (entries.used(i) && entries.value(i) == kAlive)
                proc(entries.key(i));
        }
        busy = wasBusy;
        if (!wasBusy)
            settle();
    }

    // Calls live listeners newest first; proc answers true to end the pass.
    template <typename Proc>
    void forEachReverse(Proc&& proc)
    {
        if (isEmpty())
            return;
        const bool wasBusy = busy;
        busy = true;
        for (std::size_t i = walkedEnd; i-- > 0;) {
            if (entries.used(i) && entries.value(i) == kAlive && proc(entries.key(i)))
                break;
        }
        busy = wasBusy;
        if (!wasBusy)
            settle();
    }

    // Entries dead in a running pass count until it ends; waiting additions do not.
    bool isEmpty() const { return entries.count() == pendingAdditions; }

private:
    using Slots = KeyedSlots<T, uint8_t>;
    static constexpr uint8_t kDead = 0;
    static constexpr uint8_t kAlive = 1;

    // Dead entries out, and the waiting additions, already behind the others in the
    // order of registration, become entries.
    void settle()
    {
        for (std::size_t at : killed)
            entries.take(at);
        killed.clear();
        pendingAdditions = 0;
        entries.closeUp();
        walkedEnd = entries.size();
    }

    // Positions from walkedEnd on hold the additions waiting for the pass to end.
    Slots entries;
    std::vector<std::size_t> killed;
    std::size_t walkedEnd{0};
    std::size_t pendingAdditions{0};
    bool busy{false};
};

} // namespace LYRGUI
