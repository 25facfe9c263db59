#pragma once
// An ordered sequence of slots, each a key pointer and a value, in which the slots of
// one key are found without a walk. Taking a value out only empties its slot, and the
// sequence closes up (on request) once the empty slots are as many as the others: a
// removal costs the same at any length, and a walk by position never visits more than
// twice the slots in use. Positions stay put until closeUp, so a walk by position may
// take values out and append behind itself.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace LYRGUI {

template <typename Key, typename Value>
class KeyedSlots {
public:
    static constexpr size_t npos = SIZE_MAX;

    // Positions, empty ones included.
    size_t size() const { return slots.size(); }
    // Slots in use.
    size_t count() const { return slots.size() - emptied; }
    bool empty() const { return count() == 0; }

    bool used(size_t at) const { return slots[at].used; }
    Key* key(size_t at) const { return slots[at].key; }
    Value& value(size_t at) { return slots[at].value; }
    const Value& value(size_t at) const { return slots[at].value; }

    size_t append(Key* key, Value value)
    {
        const size_t at = slots.size();
        slots.push_back({key, std::move(value), kNone, kNone, true});
        if (indexed)
            link(at);
        else if (slots.size() > kLinearLimit)
            buildIndex();
        return at;
    }

    // The oldest and the newest slot of the key in use, npos when none.
    size_t first(Key* key) const
    {
        if (indexed) {
            const auto it = chains.find(key);
            return it == chains.end() ? npos : it->second.first;
        }
        for (size_t at = 0; at < slots.size(); ++at)
            if (slots[at].used && slots[at].key == key)
                return at;
        return npos;
    }
    size_t last(Key* key) const
    {
        if (indexed) {
            const auto it = chains.find(key);
            return it == chains.end() ? npos : it->second.last;
        }
        for (size_t at = slots.size(); at-- > 0;)
            if (slots[at].used && slots[at].key == key)
                return at;
        return npos;
    }
    // The next slot of the same key after a slot in use, npos when none.
    size_t next(size_t at) const
    {
        if (indexed)
            return toPosition(slots[at].next);
        Key* key = slots[at].key;
        for (size_t i = at + 1; i < slots.size(); ++i)
            if (slots[i].used && slots[i].key == key)
                return i;
        return npos;
    }

    // Empties a slot in use and hands back its value.
    Value take(size_t at)
    {
        Slot& slot = slots[at];
        if (indexed)
            unlink(at);
        slot.used = false;
        ++emptied;
        return std::exchange(slot.value, Value{});
    }

    // Closes the sequence up, keeping the order, once the empty slots are at least as
    // many as the others; answers whether positions changed.
    bool closeUp()
    {
        if (emptied == 0 || emptied * 2 < slots.size())
            return false;
        // Moved down in place; the index keeps its keys and learns the new positions.
        std::vector<uint32_t> moved(indexed ? slots.size() : 0, kNone);
        size_t to = 0;
        for (size_t from = 0; from < slots.size(); ++from) {
            if (!slots[from].used)
                continue;
            if (indexed)
                moved[from] = static_cast<uint32_t>(to);
            if (to != from)
                slots[to] = std::move(slots[from]);
            ++to;
        }
        slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(to), slots.end());
        if (slots.capacity() > 4 * slots.size() + 64)
            slots.shrink_to_fit();
        emptied = 0;
        if (indexed) {
            const auto remap = [&](uint32_t link) { return link == kNone ? kNone : moved[link]; };
            for (Slot& slot : slots) {
                slot.previous = remap(slot.previous);
                slot.next = remap(slot.next);
            }
            for (auto& entry : chains) {
                entry.second.first = moved[entry.second.first];
                entry.second.last = moved[entry.second.last];
            }
        }
        return true;
    }

    void clear()
    {
        slots.clear();
        chains.clear();
        emptied = 0;
        indexed = false;
    }

private:
    // Up to this many positions a look along the slots is as cheap as the index.
    static constexpr size_t kLinearLimit = 16;
    static constexpr uint32_t kNone = UINT32_MAX;

    struct Slot {
        Key* key;
        Value value;
        uint32_t previous;
        uint32_t next;
        bool used;
    };
    struct Chain {
        uint32_t first;
        uint32_t last;
    };

    static size_t toPosition(uint32_t link) { return link == kNone ? npos : link; }

    void link(size_t at)
    {
        const auto position = static_cast<uint32_t>(at);
        auto [it, inserted] = chains.try_emplace(slots[at].key, Chain{position, position});
        if (!inserted) {
            slots[it->second.last].next = position;
            slots[at].previous = it->second.last;
            it->second.last = position;
        }
    }

    void unlink(size_t at)
    {
        Slot& slot = slots[at];
        const auto it = chains.find(slot.key);
        if (slot.previous == kNone)
            it->second.first = slot.next;
        else
            slots[slot.previous].next = slot.next;
        if (slot.next == kNone)
            it->second.last = slot.previous;
        else
            slots[slot.next].previous = slot.previous;
        if (it->second.first == kNone)
            chains.erase(it);
        slot.previous = slot.next = kNone;
    }

    void buildIndex()
    {
        indexed = true;
        chains.reserve(slots.size());
        for (size_t at = 0; at < slots.size(); ++at)
            if (slots[at].used)
                link(at);
    }

    std::vector<Slot> slots;
    std::unordered_map<Key*, Chain> chains;
    size_t emptied{0};
    bool indexed{false};
};

} // namespace LYRGUI
